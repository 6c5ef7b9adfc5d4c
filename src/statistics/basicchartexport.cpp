// Export of the chart tab: a one-page A4 PDF picture of the tab, or, for the
// over-temperature statistics of organisations, a workbook with the three
// charts and a per-channel table. A file is replaced only by a complete new
// one: both writers write beside the target and rename at the end.

#include "statistics/basicchart.h"

#include "ui_basicchart.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/excel/excelengine.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/statistics/daxclientstatisticsmanager.h"
#include "clientlib/core/clientrequest.h"
#include "statistics/models/overtempchannelmodel.h"
#include "statistics/services/statisticsqueryservice.h"
#include "statistics/tempresultexportwidget.h"
#include "util/atomicfile.h"

#include <QtCore/QDebug>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QSaveFile>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace {

// exportExcel results besides those of the workbook: the file dialog was
// cancelled, or the workbook could not be written.
constexpr int kExportCancelled = 1;
// Covers a chart, sheet or table that did not go in as well as a failed Save; writeWorkbook
// reports it in its last step.
constexpr int kExportWriteFailed = -1;
constexpr int kExportTableFailed = -3;
// Reported when the engine is not valid after Open; finishExcel gives it a message of its own.
constexpr int kExportNoEnvironment = -12;
// Steps of the workbook export shown by its progress bar.
constexpr int kExcelSteps = 8;

} // namespace

// Returns an empty string when the choice was cancelled, and both exports test for that.
// exportPathAsker, when set, answers in place of the file dialog and gets the same proposal and
// filter.
QString BasicChart::askExportPath(const QString &filter, const QString &suffix)
{
    // The time is written with hyphens because a colon is not allowed in Windows file names.
    const QString defaultName = QStringLiteral("StatisticCharts_")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    // The proposal is a full path with its extension, in the last folder used.
    const QString proposed = FileChooser::proposedPath(defaultName + suffix);
    QString path = exportPathAsker ? exportPathAsker(proposed, filter)
                                   : FileChooser::getSaveFileName(this, AppLanguageTr::translate("TK_SaveImportResult"),
                                                                  proposed, filter);
    if (path.isEmpty())
        return path;
    // A typed "report" becomes "report.pdf", while "report.txt" keeps the extension it has.
    if (QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

void BasicChart::on_pushButtonExport_clicked()
{
    // Service type 9 alone offers a choice of format; the others go straight to the PDF. A false
    // return with failed still false means the user cancelled, so no message appears.
    if (serviceType != 9) {
        bool failed = false;
        if (exportPdf(&failed))
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1, 0);
        else if (failed)
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportFailed"), this, 2, 0);
        return;
    }
    if (!exportModeDialog) {
        exportModeDialog = new TempResultExportWidget(this);
        exportModeDialog->setObjectName(QStringLiteral("TempResultExportWidget"));
    }
    // The dialog is kept between exports, so its old connections are dropped before it is tied to
    // the loop of this call.
    disconnect(exportModeDialog, nullptr, nullptr, nullptr);
    QEventLoop loop;
    // The value carried by signalConfirm becomes the return value of loop.exec() below, and 0
    // leaves without exporting.
    connect(exportModeDialog, &TempResultExportWidget::signalConfirm, &loop, &QEventLoop::exit);
    exportModeDialog->showZNDialog();
    const int code = loop.exec(QEventLoop::DialogExec);
    // Other events run inside the nested loop, so the pointer is tested again before the dialog is
    // asked for its mode.
    if (code == 0 || !exportModeDialog)
        return;
    if (exportModeDialog->getExportMode() == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool failed = false;
        if (exportPdf(&failed))
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1, 0);
        else if (failed)
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportFailed"), this, 2, 0);
        QApplication::restoreOverrideCursor();
    } else {
        // The workbook needs the channel table from the server: the export
        // goes on when it comes, and finishExcel shows the result.
        exportExcel();
    }
}

// Returns true only after the finished PDF has taken the place of the target. On false, failed
// tells a write error (true) from a cancelled dialog (false); it may be null.
bool BasicChart::exportPdf(bool *failed)
{
    if (failed)
        *failed = false;
    const QString path = askExportPath(QStringLiteral("*.pdf"), QStringLiteral(".pdf"));
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    // restrictFile works on the open file before any PDF data goes in, and its failure ends the
    // export just as a failed open does. Returning without commit() leaves an existing target as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || !OwnerOnly::restrictFile(file)) {
        qWarning() << "BasicChart::exportPdf cannot write" << path << file.errorString();
        if (failed)
            *failed = true;
        return false;
    }
    // Stays false if the painter cannot start on the writer, so that case ends as a failure too.
    bool ok = false;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        if (painter.isActive()) {
            const QPixmap picture = grab(rect());
            // Whole-number scale that fits the picture to the page width: a viewport 9000 wide and
            // a picture 1200 wide give 7. The top offset is divided by it because the painter
            // multiplies it again: 1000 / 7 = 142, drawn at 994. The lower bound of 1 keeps a
            // picture wider than the page from giving 0, which would also break that division.
            const int scale = picture.width() > 0 ? std::max(1, painter.viewport().width() / picture.width()) : 1;
            painter.scale(scale, scale);
            painter.drawPixmap(10, 1000 / scale, picture);
            // Ending the painter completes the PDF data, so it has to come before commit(); the
            // enclosing block also destroys painter and writer first.
            ok = painter.end();
        }
    }
    // commit() is skipped when painting failed, so a partial PDF never replaces the target.
    ok = ok && file.commit();
    if (!ok) {
        file.cancelWriting();
        qWarning() << "BasicChart::exportPdf failed" << path;
        if (failed)
            *failed = true;
    }
    return ok;
}

// Returns before the workbook exists: the channel table is requested here, its answer starts
// writeWorkbook, and finishExcel ends the run. exportFinished is emitted on the cancelled path as
// well.
void BasicChart::exportExcel()
{
    exportPath = askExportPath(QStringLiteral("*.xlsx"), QStringLiteral(".xlsx"));
    if (exportPath.isEmpty()) {
        // The wait cursor is not set yet, so this path bypasses finishExcel, which would restore a
        // cursor that was never overridden.
        Q_EMIT exportFinished(kExportCancelled);
        return;
    }
    if (!exportProgressDialog) {
        exportProgressDialog = new DevProgressDialog(this);
        exportProgressDialog->setObjectName(QStringLiteral("exportProgressDialog"));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    exportProgressDialog->showAddProcessBar(0, kExcelSteps);
    // Shared ownership keeps the engine alive through the request and the timer steps; it goes
    // when the last callback holding it is released.
    auto excel = std::make_shared<ExcelEngine>(exportPath);
    excel->Open(1, false, AppLanguageTr::translate("TK_OrganOvertempStatisticsTable"));
    if (!excel->IsValid()) {
        finishExcel(kExportNoEnvironment);
        return;
    }
    exportProgressDialog->changeProcess(kExcelSteps, 0, 1);
    m_service->channelTable(currentQuery(), m_channelTable, [this, excel](int code) {
        if (code != 0) {
            ZNMessageBoxFlowDownWidget::showMessage(
                    AppLanguageTr::translate("TK_ExportFailed") + ClientRequestError(code).text(), this, 2, 0);
            finishExcel(kExportTableFailed);
            return;
        }
        // Step 1 was the opened engine, so the parts start at 2, with no failure so far.
        writeWorkbook(excel, 2, true);
    });
}

// One part of the workbook per turn of the event loop, so the progress bar
// moves and the window stays responsive while the charts are written.
void BasicChart::writeWorkbook(std::shared_ptr<ExcelEngine> excel, int step, bool ok)
{
    auto seriesOf = [](const QList<NameValue> &list, const QString &name) {
        ExcelEngine::ChartYValues series;
        for (const NameValue &v : list)
            series.values << v.second;
        series.name = name;
        return series;
    };
    auto categoriesOf = [](const QList<NameValue> &list) {
        QList<QVariant> out;
        for (const NameValue &v : list)
            out << v.first;
        return out;
    };
    const QString accepted = AppLanguageTr::translate("TK_AlarmAccepted");
    const QString open = AppLanguageTr::translate("TK_AlarmUnAccepted");
    // The curve and pie titles name the selected bar because they show its details; the bar chart
    // covers all bars and goes without this head.
    const QString titleHead = ui->lineEdit->text() + QLatin1Char(' ') + selectedBarName + QLatin1Char(' ')
            + QStringLiteral(" (") + getTimeTypeText(queryType) + QStringLiteral(") ");
    switch (step) {
    case 2: {
        // Categories come from the first list, and the second series is matched to them by
        // position, so both lists need the same order. The line chart works the same way.
        QList<QVariant> categories = categoriesOf(barDataList);
        std::vector<ExcelEngine::ChartYValues> series{seriesOf(barDataList, accepted), seriesOf(barDataList2, open)};
        // The call stands before "&& ok" so that it runs even after an earlier failure, while ok,
        // once false, stays false.
        ok = excel->Paint(ExcelEngine::xlColumnClustered, categories, series,
                          AppLanguageTr::translate("TK_TemperatureStatisticsOfDevGroups"), 0, 0, 800, 300) && ok;
        break;
    }
    case 3: {
        QList<QVariant> categories = categoriesOf(lineDataList);
        std::vector<ExcelEngine::ChartYValues> series{seriesOf(lineDataList, accepted), seriesOf(lineDataList2, open)};
        // Each chart starts 20 below the previous one: 0 + 300 + 20 = 320, then 320 + 300 + 20 =
        // 640 for the pie.
        ok = excel->Paint(ExcelEngine::xlLineMarkers, categories, series,
                          titleHead + AppLanguageTr::translate("TK_TemperatureStatisticsOfNum"), 0, 320, 800, 300) && ok;
        break;
    }
    case 4: {
        QList<QVariant> categories = categoriesOf(pieDataList);
        std::vector<ExcelEngine::ChartYValues> series{seriesOf(pieDataList, QString())};
        ok = excel->Paint(ExcelEngine::xlPie, categories, series,
                          titleHead + AppLanguageTr::translate("TK_StatisticalDistributionOfBodytemperatureSnapshot"), 0,
                          640, 400, 400) && ok;
        break;
    }
    case 5:
        ok = excel->AppendSheet(AppLanguageTr::translate("TK_OverTempExportTable")) && ok;
        break;
    case 6:
        // The table was filled by the request whose answer started these steps; its sheet was
        // appended in the step before.
        ok = excel->SetBatchCellData(m_channelTable->table()) && ok;
        break;
    case 7:
        // Nothing reaches the disk unless every part went in.
        if (ok)
            ok = excel->Save();
        else
            qWarning() << "BasicChart::exportExcel workbook incomplete" << excel->lastError();
        // Closes the engine whether or not the workbook was saved, before the next step reports
        // the result.
        excel->Close();
        break;
    default:
        if (exportProgressDialog)
            exportProgressDialog->changeProcess(kExcelSteps, 0, kExcelSteps);
        finishExcel(ok ? 0 : kExportWriteFailed);
        return;
    }
    if (exportProgressDialog)
        exportProgressDialog->changeProcess(kExcelSteps, 0, step);
    // The step number and ok travel in the lambda. If step 3 fails, steps 4 to 6 still run, step 7
    // skips Save and step 8 reports kExportWriteFailed. With this as context, the timer does not
    // fire once the tab is destroyed.
    QTimer::singleShot(0, this, [this, excel, step, ok] { writeWorkbook(excel, step + 1, ok); });
}

void BasicChart::finishExcel(int result)
{
    if (exportProgressDialog)
        exportProgressDialog->close();
    // Undoes the one override set in exportExcel, so this method must run exactly once for each
    // export that got past the file dialog.
    QApplication::restoreOverrideCursor();
    if (result == 0)
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1, 0);
    else if (result == kExportNoEnvironment)
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExcelEnvironmentError"), this, 2, 0);
    else if (result != kExportCancelled && result != kExportTableFailed)
        // The failed channel table has shown its own message already.
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportFailed"), this, 2, 0);
    Q_EMIT exportFinished(result);
}
