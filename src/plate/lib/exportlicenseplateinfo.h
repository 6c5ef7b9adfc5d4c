#pragma once

// The export dialog of the platform plates: save the import template, or
// choose where the current library's plates go (the page runs the export).

#include "clientlib/widgets/zndialog.h"

#include "clientlib/excel/excelhelper.h"

class QLabel;
class QPushButton;

class ExportLicensePlateInfo : public ZNDialog
{
    Q_OBJECT
public:
    explicit ExportLicensePlateInfo(QWidget *parent = nullptr);

    void retranslateUi() override;

protected:
    // The template's rows: the title row alone.
    virtual ExcelDataList templateRows() const;

public Q_SLOTS:
    void on_pushButtonExportLicensePlateInfoTemplet_clicked();
    void on_pushButtonExportLicensePlateInfo_clicked();

Q_SIGNALS:
    void signalStartExportLicensePlate(QString filepath);
    // The template was written.
    void exportSuccess();

private:
    QLabel *m_title;
    QPushButton *m_template;
    QPushButton *m_export;
    QPushButton *m_cancel;
};

// The same dialog for a camera's plate list (its sheet has three columns).
class ExportIPCLicensePlateInfo : public ExportLicensePlateInfo
{
    Q_OBJECT
public:
    explicit ExportIPCLicensePlateInfo(QWidget *parent = nullptr);

protected:
    ExcelDataList templateRows() const override;
};
