#pragma once

// One person's archive and trend, read-only, turned into a health report
// printed or written as a PDF.

#include "clientlib/widgets/zndialog.h"

#include <functional>

class QPrinter;
class QLabel;
class QPushButton;
class HealthBaseInfoWidget;
class HealthChartViewWidget;
class PersonHealthArchive;

class HealthSearchMoreInfoDlg : public ZNDialog
{
    Q_OBJECT
public:
    // Answers instead of the print dialog (true: print on the printer as
    // set up); an empty one restores the dialog.
    using PrintDialogHandler = std::function<bool(QPrinter &printer)>;
    static void setPrintDialogHandler(PrintDialogHandler handler);

    explicit HealthSearchMoreInfoDlg(QWidget *parent = nullptr);
    ~HealthSearchMoreInfoDlg() override;

    void showMoreInfo(int personId);
    // Writes the report as a PDF; false when cancelled or not written (the
    // reason shown).
    bool exportHealthReport();
    static QString buildReportHtml(const PersonHealthArchive &archive, const QString &picturePath,
                                   const QString &trendPath);
    HealthBaseInfoWidget *baseInfo() const { return m_baseInfo; }
    HealthChartViewWidget *chartView() const { return m_chart; }

    void initForm() override;
    void retranslateUi() override;

Q_SIGNALS:
    void reportWritten(const QString &path);
    void reportPrinted();

public Q_SLOTS:
    void on_pushButtonPrint_clicked();
    void on_pushButtonHealthExport_clicked();
    void on_pushButton_clicked();

private:
    // The report of what the two views show now; empty (the reason shown)
    // without a person.
    QString currentReport();

    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    HealthBaseInfoWidget *m_baseInfo = nullptr;
    HealthChartViewWidget *m_chart = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_export = nullptr;
};
