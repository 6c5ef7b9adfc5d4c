#pragma once

// The export dialog of the comparison record search: the picture mode
// (none, the snapshots in the sheet, the scene pictures beside it; the last
// on the analysis servers only) and, on OK, the workbook's file. The save
// dialog starts in the folder used last (the program's folder at first).

#include "clientlib/widgets/zndialog.h"

#include <functional>

class QDateTime;

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

class AICompareSearchExport : public ZNDialog
{
    Q_OBJECT
public:
    enum ExportImageType { NoPixmap = 0, SmallPixmap = 1, BigPixmap = 2 };
    Q_ENUM(ExportImageType)

    explicit AICompareSearchExport(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    // Hiding the big-picture choice while it is chosen falls back to none.
    void setBigPixmapVisible(bool visible);
    ExportImageType mode() const { return m_mode; }

    // The default file: "<folder>/AICompareSearchExport_<yyyyMMdd_hhmmss>.xlsx".
    static QString defaultFileName(const QString &folder, const QDateTime &now);
    static QString lastFolder();
    // For tests: what the save dialog answers (empty: cancelled); the real
    // dialog when not set.
    static void setSaveFileAsker(std::function<QString(QWidget *, const QString &)> ask);

Q_SIGNALS:
    void sig_exportParamConfirmed(QString exportRsFileName, AICompareSearchExport::ExportImageType type);

public Q_SLOTS:
    void on_pushButtonCancel_2_clicked();
    void on_pushButtonOK_2_clicked();
    void on_pushButtonClose_2_clicked();
    void slotGroupButtonClicked(int id);

private:
    QLabel *m_titlePixmap;
    QLabel *m_title;
    QPushButton *m_close;
    QLabel *m_modeLabel;
    QRadioButton *m_none;
    QRadioButton *m_small;
    QRadioButton *m_big;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QButtonGroup *m_group = nullptr;
    ExportImageType m_mode = NoPixmap;
};
