// Export of the chart tab: a one-page A4 PDF picture of the tab, or, for the
// over-temperature statistics of organisations, a workbook with the three
// charts and a per-channel table. A file is replaced only by a complete new
// one: both writers write beside the target and rename at the end.

#include "statistics/basicchart.h"

#include "ui_basicchart.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/excel/excelengine.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/statistics/daxclientstatisticsmanager.h"
#include "statistics/tempresultexportwidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <algorithm>

namespace {

// exportExcel results besides those of the workbook: the file dialog was
// cancelled, or the workbook could not be written.
constexpr int kExportCancelled = 1;
constexpr int kExportWriteFailed = -1;
constexpr int kExportTableFailed = -3;
constexpr int kExportNoEnvironment = -12;

} // namespace

QString BasicChart::askExportPath(const QString &filter, const QString &suffix)
{
    const QString defaultName = QStringLiteral("StatisticCharts_")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    QString path = exportPathAsker ? exportPathAsker(defaultName, filter)
                                   : QFileDialog::getSaveFileName(this, AppLanguageTr::translate("TK_SaveImportResult"),
                                                                  defaultName, filter);
    if (path.isEmpty())
        return path;
    if (QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

void BasicChart::on_pushButtonExport_clicked()
{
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
    disconnect(exportModeDialog, nullptr, nullptr, nullptr);
    QEventLoop loop;
    connect(exportModeDialog, &TempResultExportWidget::signalConfirm, &loop, &QEventLoop::exit);
    exportModeDialog->showZNDialog();
    const int code = loop.exec(QEventLoop::DialogExec);
    if (code == 0 || !exportModeDialog)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (exportModeDialog->getExportMode() == 0) {
        bool failed = false;
        if (exportPdf(&failed))
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1, 0);
        else if (failed)
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportFailed"), this, 2, 0);
    } else {
        const int result = exportExcel();
        if (result == 0)
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1, 0);
        else if (result == kExportNoEnvironment)
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExcelEnvironmentError"), this, 2, 0);
        else if (result != kExportCancelled && result != kExportTableFailed)
            // The failed channel table has shown its own message already.
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportFailed"), this, 2, 0);
    }
    QApplication::restoreOverrideCursor();
}

bool BasicChart::exportPdf(bool *failed)
{
    if (failed)
        *failed = false;
    const QString path = askExportPath(QStringLiteral("*.pdf"), QStringLiteral(".pdf"));
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "BasicChart::exportPdf cannot write" << path << file.errorString();
        if (failed)
            *failed = true;
        return false;
    }
    bool ok = false;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        if (painter.isActive()) {
            const QPixmap picture = grab(rect());
            const int scale = picture.width() > 0 ? std::max(1, painter.viewport().width() / picture.width()) : 1;
            painter.scale(scale, scale);
            painter.drawPixmap(10, 1000 / scale, picture);
            ok = painter.end();
        }
    }
    ok = ok && file.commit();
    if (!ok) {
        file.cancelWriting();
        qWarning() << "BasicChart::exportPdf failed" << path;
        if (failed)
            *failed = true;
    }
    return ok;
}

int BasicChart::exportExcel()
{
    const QString path = askExportPath(QStringLiteral("*.xlsx"), QStringLiteral(".xlsx"));
    if (path.isEmpty())
        return kExportCancelled;
    if (!exportProgressDialog) {
        exportProgressDialog = new DevProgressDialog(this);
        exportProgressDialog->setObjectName(QStringLiteral("exportProgressDialog"));
    }
    constexpr int kSteps = 8;
    exportProgressDialog->showAddProcessBar(0, kSteps);
    QCoreApplication::processEvents();
    auto step = [this](int n) {
        exportProgressDialog->changeProcess(kSteps, 0, n);
        QCoreApplication::processEvents();
    };
    auto finish = [this](int result) {
        if (exportProgressDialog)
            exportProgressDialog->close();
        return result;
    };

    ExcelEngine excel(path);
    excel.Open(1, false, AppLanguageTr::translate("TK_OrganOvertempStatisticsTable"));
    if (!excel.IsValid())
        return finish(kExportNoEnvironment);
    step(1);
    QList<QList<QVariant>> table;
    if (!getOverTempExportTable(table))
        return finish(kExportTableFailed);
    bool ok = true;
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
    const QString titleHead = ui->lineEdit->text() + QLatin1Char(' ') + selectedBarName + QLatin1Char(' ')
            + QStringLiteral(" (") + getTimeTypeText(queryType) + QStringLiteral(") ");

    step(2);
    {
        QList<QVariant> categories = categoriesOf(barDataList);
        std::vector<ExcelEngine::ChartYValues> series{seriesOf(barDataList, accepted), seriesOf(barDataList2, open)};
        ok = excel.Paint(ExcelEngine::xlColumnClustered, categories, series,
                         AppLanguageTr::translate("TK_TemperatureStatisticsOfDevGroups"), 0, 0, 800, 300) && ok;
    }
    step(3);
    {
        QList<QVariant> categories = categoriesOf(lineDataList);
        std::vector<ExcelEngine::ChartYValues> series{seriesOf(lineDataList, accepted), seriesOf(lineDataList2, open)};
        ok = excel.Paint(ExcelEngine::xlLineMarkers, categories, series,
                         titleHead + AppLanguageTr::translate("TK_TemperatureStatisticsOfNum"), 0, 320, 800, 300) && ok;
    }
    step(4);
    {
        QList<QVariant> categories = categoriesOf(pieDataList);
        std::vector<ExcelEngine::ChartYValues> series{seriesOf(pieDataList, QString())};
        ok = excel.Paint(ExcelEngine::xlPie, categories, series,
                         titleHead + AppLanguageTr::translate("TK_StatisticalDistributionOfBodytemperatureSnapshot"), 0,
                         640, 400, 400) && ok;
    }
    step(5);
    ok = excel.AppendSheet(AppLanguageTr::translate("TK_OverTempExportTable")) && ok;
    step(6);
    ok = excel.SetBatchCellData(table) && ok;
    step(7);
    // Nothing reaches the disk unless every part went in.
    if (ok)
        ok = excel.Save();
    else
        qWarning() << "BasicChart::exportExcel workbook incomplete" << excel.lastError();
    excel.Close();
    step(8);
    return finish(ok ? 0 : kExportWriteFailed);
}

bool BasicChart::getOverTempExportTable(QList<QList<QVariant>> &table)
{
    table.append(QList<QVariant>{AppLanguageTr::translate("TK_Organization"), AppLanguageTr::translate("TK_DevName"),
                  AppLanguageTr::translate("TK_ChannelName"), AppLanguageTr::translate("TK_TotalPersonTemperatureCheck"),
                  AppLanguageTr::translate("TK_TotalPersonAlarm"), AppLanguageTr::translate("TK_TotalProcessIsNormal"),
                  AppLanguageTr::translate("TK_TotalProcessIsOver"),
                  QString(AppLanguageTr::translate("TK_TotalNormalTempPerson") + QLatin1Char('(')
                          + AppLanguageTr::translate("TK_IncludeFalseAlarms") + QLatin1Char(')'))});
    StatisticsQueryOfOrga query = orgaQuery(1, false);
    query.state_from = 1;
    query.state_to = 3;
    TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage request;
    request.setQueryStatisticsOfOrga(query);
    TelvarGetTempAlarmHandleStatisticsOfOrgaChnsResponseMessage response;
    DAXClientStatisticsManager *manager = DAXClientStatisticsManager::instance();
    if (!manager->getTemperatureOfOrgaChns(request, response)) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportFailed") + manager->getLastErrorString(),
                                                this, 2, 0);
        return false;
    }
    const std::vector<TelvarGroup> orgas = DaxClient::instance()->getOrgaList();
    for (const TempAlarmHandleChnRecord &row : response.get_records()) {
        QString orgaName;
        for (const TelvarGroup &g : orgas) {
            if (g.get_id() == row.get_orga_id()) {
                orgaName = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
                break;
            }
        }
        table.append(QList<QVariant>{orgaName, QString::fromStdString(row.get_device_name()), QString::fromStdString(row.get_channel_name()),
                      row.get_checked_persons(), row.get_alarm_persons(), row.get_handled_normal(),
                      row.get_handled_over(), row.get_normal_persons()});
    }
    return true;
}
