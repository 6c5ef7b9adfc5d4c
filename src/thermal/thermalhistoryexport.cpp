// The temperature history page's export: in the list view a workbook of
// every record of the conditions on screen, asked 100 at a time (one page
// after another, a short pause between them, the total taken from the first
// answer) and written on a WriteExcelThread; in the curve view a one-page
// pdf report of the chart. Both go to a temporary file renamed when whole;
// a failure leaves no file and says so.

#include "thermal/thermalhistorytemperaturewidget_p.h"

#include "thermal/historytemperaturecurve.h"
#include "thermal/models/thermalhistoryrows.h"
#include "thermal/writeexcelthread.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/thermal/daxclientthermalhistorymanager.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/charts/znchartview.h"
#include "message/thermalmessages.h"
#include "util/atomicfile.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtCharts/QLineSeries>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

constexpr int kExportPageSize = 100;
// Between two pages: the server is not asked back to back. The page waits
// in the event loop, not asleep, so the pause only spaces the requests.
constexpr int kExportPauseMs = 150;

} // namespace

void ThermalHistoryTemperatureWidget::slot_Export()
{
    if (isExporting())
        return;
    if (d->viewMode == 1) {
        QString path;
        const bool written = d->exportPdf(&path);
        if (!path.isEmpty()) {
            d->lastExportPath = path;
            d->lastExportWritten = written;
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(written ? "TK_ExportSuccess"
                                                                                     : "TK_ExportFailed"),
                                                    this, written ? 1 : 2);
            Q_EMIT exportDone(written, path);
        }
        return;
    }
    d->startListExport();
}

void ThermalHistoryTemperatureWidget::Private::startListExport()
{
    if (pageTool->getTotalCount() == 0) {
        // Nothing listed, nothing to export.
        q->setTips(AppLanguageTr::translate("TK_NoRecords"), 1);
        return;
    }
    const QString proposed = QStringLiteral("ThermalHistoryTemperatureExport_%1.xlsx")
                                     .arg(WallClock::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString file = FileChooser::getSaveFileName(q, AppLanguageTr::translate("TK_SaveImportResult"),
                                                      FileChooser::proposedPath(proposed),
                                                      QStringLiteral("*.xlsx *.xls"));
    if (file.isEmpty()) {
        qDebug() << "ThermalHistoryTemperatureWidget: export cancelled";
        return;
    }
    TelvarQueryHistAreaTemp query;
    if (!listQuery(query))
        return;
    delete exporting.query;
    exporting = Export();
    exporting.query = new TelvarQueryHistAreaTemp(query);
    exporting.running = true;
    exporting.fileName = QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".xlsx") : file;
    exporting.page = 1;
    exporting.generation = ++listGeneration;
    pushButtonExport->setEnabled(false);
    fetchExportPage();
}

void ThermalHistoryTemperatureWidget::Private::fetchExportPage()
{
    TelvarGetThermalHistoryAreaTemperatureRequestMessage request;
    TelvarQueryHistAreaTemp query = *exporting.query;
    if (!cameraMode)
        query.setSearchId(searchId);
    thermalHistoryRequest(request, query, exporting.page, kExportPageSize);
    exporting.requested += kExportPageSize;
    const int generation = exporting.generation;
    DAXClientThermalHistoryManager *manager = DAXClientThermalHistoryManager::instance();
    manager->getThermalHistoryInfo(request, q, [this, generation, manager](
                                                       const DAXClientThermalHistoryManager::HistoryAnswer &answer,
                                                       std::vector<ST_MsgGetThermalHistAreaTemp> &records) {
        if (!exporting.running || generation != exporting.generation)
            return;
        searchId = answer.searchId;
        if (!answer.ok) {
            // A page lost would leave a workbook that looks whole: nothing is written.
            finishExport(false,
                         AppLanguageTr::translate("TK_ExportFailed") + QLatin1Char(' ') + ClientRequestError(answer.code).text(),
                         2);
            return;
        }
        if (exporting.total < 0) {
            // The set of the conditions now, not of the last list search.
            exporting.total = manager->pageInfo().totalCount;
            if (exporting.total == 0) {
                finishExport(false, AppLanguageTr::translate("TK_NoRecords"), 2);
                return;
            }
            progress->showAddProcessBar(0, exporting.total);
        }
        // The workbook's rows a page at a time, so that no single turn of
        // the event loop makes them all.
        const QList<QList<QVariant>> rows = thermalhistory::workbookRows(thermalhistory::tableRows(
                exporting.page, kExportPageSize, thermalhistory::temperatureUnit(), records, true, deviceFallbackName()));
        if (exporting.workbook.isEmpty())
            exporting.workbook << rows.first();
        exporting.workbook.append(thermalhistory::workbookCells(rows.mid(1)));
        exporting.received += int(records.size());
        if (exporting.requested < exporting.total && !records.empty()) {
            progress->changeProcess(exporting.total, exporting.requested - exporting.received, exporting.received);
            ++exporting.page;
            QTimer::singleShot(kExportPauseMs, q, [this, generation] {
                if (exporting.running && generation == exporting.generation)
                    fetchExportPage();
            });
            return;
        }
        progress->changeProcess(exporting.total, exporting.total - exporting.received, exporting.received);
        qDebug() << "ThermalHistoryTemperature::dataProcess ";
        const QList<QList<QVariant>> workbook = exporting.workbook;
        exporting.workbook.clear();
        startExcelWriter(workbook);
    });
}

void ThermalHistoryTemperatureWidget::Private::startExcelWriter(const QList<QList<QVariant>> &rows)
{
    writer = new WriteExcelThread(exporting.fileName, rows);
    connect(writer, &WriteExcelThread::exportFinished, q, &ThermalHistoryTemperatureWidget::slot_ExcelFinished,
            Qt::QueuedConnection);
    writer->start();
}

void ThermalHistoryTemperatureWidget::slot_ExcelFinished()
{
    if (!d->writer)
        return;
    d->writer->quit();
    d->writer->wait();
    const bool written = d->writer->succeeded();
    const QString error = d->writer->error();
    delete d->writer;
    d->writer = nullptr;
    d->finishExport(written,
                    written ? AppLanguageTr::translate("TK_Exportcompleted")
                            : AppLanguageTr::translate("TK_ExportFailed") + QLatin1Char(' ') + error,
                    written ? 1 : 2);
}

void ThermalHistoryTemperatureWidget::Private::finishExport(bool written, const QString &message, int kind)
{
    progress->close();
    progress->changeProcess(0, 0, 0);
    const QString path = exporting.fileName;
    exporting.running = false;
    exporting.workbook.clear();
    pushButtonExport->setEnabled(true);
    lastExportPath = path;
    lastExportWritten = written;
    q->setTips(message, kind);
    Q_EMIT q->exportDone(written, path);
}

// The report of the curve view: what it shows (the device and the day), the
// chart's own picture across the page, and which colour is which area. No
// conditions bar, no buttons: a picture of the page would carry both.
void ThermalHistoryTemperatureWidget::Private::drawReport(QPainter &painter)
{
    const QRect page = painter.viewport();
    const int margin = page.width() / 20;
    const int width = page.width() - 2 * margin;
    int y = margin;
    QFont font = q->font();
    font.setPointSizeF(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString title = comboBoxDevCurve->currentText() + QStringLiteral("    ") + lineEditCurve->text();
    const QRect titleAt = painter.boundingRect(QRect(margin, y, width, page.height()), Qt::AlignLeft | Qt::TextWordWrap, title);
    painter.drawText(titleAt, Qt::AlignLeft | Qt::TextWordWrap, title);
    y = titleAt.bottom() + margin / 2;
    const QPixmap chart = curve->chartView()->grab();
    if (!chart.isNull()) {
        const int height = chart.height() * width / std::max(1, chart.width());
        painter.drawPixmap(QRect(margin, y, width, height), chart);
        y += height + margin / 2;
    }
    font.setPointSizeF(10);
    painter.setFont(font);
    const int line = painter.fontMetrics().height();
    int x = margin;
    for (const int area : curve->seriesAreas()) {
        const QtCharts::QLineSeries *series = curve->series(area);
        if (!series || !series->isVisible())
            continue;
        const QString name = series->objectName();
        const int needed = line * 2 + painter.fontMetrics().horizontalAdvance(name) + line;
        if (x > margin && x + needed > margin + width) {
            x = margin;
            y += line * 3 / 2;
        }
        painter.fillRect(QRect(x, y + line / 4, line, line / 2), series->pen().color());
        painter.drawText(QRect(x + line * 3 / 2, y, needed, line), Qt::AlignLeft | Qt::AlignVCenter, name);
        x += needed;
    }
}

bool ThermalHistoryTemperatureWidget::Private::exportPdf(QString *path)
{
    const QString proposed = QStringLiteral("StatisticCharts_%1.pdf")
                                     .arg(WallClock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")));
    QString file = FileChooser::getSaveFileName(q, QStringLiteral("data statistics report"),
                                                FileChooser::proposedPath(proposed), QStringLiteral("*.pdf"));
    if (file.isEmpty())
        return false;
    // The suffix first, so that the file written is the one named.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    *path = file;
    // Written beside it and renamed over it when whole: an existing file
    // stays as it was when the new one cannot be written.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !OwnerOnly::restrictFile(out))
        return false;
    {
        QPdfWriter writer(&out);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter;
        if (!painter.begin(&writer)) {
            out.cancelWriting();
            return false;
        }
        drawReport(painter);
        if (!painter.end()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}
