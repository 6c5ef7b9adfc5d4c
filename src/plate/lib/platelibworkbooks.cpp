#include "plate/lib/platelibworkbooks.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "plate/lib/licenseplatelibtrreview.h"
#include "plate/lib/platelibrules.h"
#include "plate/lib/platesheets.h"
#include "plate/platelogkinds.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QFutureWatcher>
#include <QtCore/QTimer>

// An import under way: the plates still to send, the result rows so far,
// the rows refused before sending, and the counts.
struct PlateLibWorkbooks::ImportRun
{
    QString path;
    std::vector<TelvarArchive> plates;
    size_t next = 0;
    ExcelDataList results;
    ExcelDataList refused;
    int total = 0;
    int failed = 0;
    int added = 0;
};

PlateLibWorkbooks::PlateLibWorkbooks(BaseWidget *page, LicensePlateLibTrreView *tree)
    : QObject(page), m_page(page), m_tree(tree)
{
}

PlateLibWorkbooks::~PlateLibWorkbooks() = default;

void PlateLibWorkbooks::showProgress(int total, int failed, int succeeded)
{
    if (!m_progress) {
        m_progress = new DevProgressDialog(m_page);
        m_progress->setObjectName(QStringLiteral("platesProgress"));
        m_progress->showAddProcessBar(0, total);
    }
    m_progress->changeProcess(total, failed, succeeded);
}

void PlateLibWorkbooks::endProgress()
{
    if (!m_progress)
        return;
    m_progress->hide();
    m_progress->deleteLater();
    m_progress = nullptr;
}

void PlateLibWorkbooks::exportLibrary(const QString &path, int libraryId, bool includeSub)
{
    if (m_transferring)
        return;
    m_transferring = true;
    m_libraryId = libraryId;
    m_includeSub = includeSub;
    m_exported.clear();
    m_exportTotal = 0;
    fetchExportPage(path, 1);
}

// The library's plates, 100 a request, one after the other; a page refused
// fails the whole export (a sheet missing plates is never reported written).
void PlateLibWorkbooks::fetchExportPage(const QString &path, int page)
{
    TelvarGetArchiveRequestMessage request;
    request.setListGroupID({m_libraryId});
    request.page_no = page;
    request.page_size = 100;
    request.include_sub = m_includeSub ? 1 : 0;
    request.user_id = ClientSession::getCurUserId();
    request.with_faces = 0;
    request.with_access = 0;
    ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this, path, page](TelvarGetArchiveResponseMessage &answer) {
                if (page == 1)
                    m_exportTotal = answer.get_total_count();
                for (TelvarArchive &p : answer.archives)
                    m_exported.push_back(std::move(p));
                showProgress(m_exportTotal, 0, int(m_exported.size()));
                Q_EMIT exportPageAnswered(int(m_exported.size()));
                if (page < answer.get_page_count()) {
                    fetchExportPage(path, page + 1);
                    return;
                }
                // Written off the GUI thread: a large sheet takes a while.
                ExcelDataList rows{PlateSheets::headerRow()};
                const std::vector<TelvarArchiveGroup> libraries = m_tree->libraries();
                for (const TelvarArchive &p : m_exported)
                    rows << PlateSheets::plateRow(p, libraries);
                m_exported.clear();
                auto *watcher = new QFutureWatcher<bool>(this);
                connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
                    const bool ok = watcher->result();
                    watcher->deleteLater();
                    endProgress();
                    m_transferring = false;
                    ZNMessageBoxFlowDownWidget::showMessage(
                            AppLanguageTr::translate(ok ? "TK_ExportSuccess" : "TK_SeleteFileOpenFaile"), m_page,
                            ok ? 1 : 2, 0);
                    Q_EMIT exportFinished(ok);
                });
                watcher->setFuture(QtConcurrent::run([path, rows] {
                    return ExcelHelper::writeWorkbook(path, rows, ExcelWriteOptions());
                }));
            },
            [this](const ClientRequestError &error) {
                m_exported.clear();
                endProgress();
                m_transferring = false;
                m_page->setTips(AppLanguageTr::translate("TK_GetPersonFailed") + error.text(), 2);
                Q_EMIT exportFinished(false);
            });
}

void PlateLibWorkbooks::importFile(const QString &path)
{
    qDebug() << "PlateLibWorkbooks::importFile() filePath:" << path;
    if (m_transferring)
        return;
    if (!QFileInfo::exists(path)) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteFileNotFound"), m_page, 2, 0);
        return;
    }
    m_transferring = true;
    // Read and checked off the GUI thread; the run comes back whole.
    const std::vector<TelvarArchiveGroup> libraries = m_tree->libraries();
    auto *watcher = new QFutureWatcher<std::shared_ptr<ImportRun>>(this);
    connect(watcher, &QFutureWatcher<std::shared_ptr<ImportRun>>::finished, this, [this, watcher] {
        std::shared_ptr<ImportRun> read = watcher->result();
        watcher->deleteLater();
        if (!read) {
            m_transferring = false;
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteFileOpenFaile"), m_page, 2, 0);
            Q_EMIT importFinished(0, 0, 0);
            return;
        }
        m_import.reset(new ImportRun(std::move(*read)));
        m_import->total = int(m_import->plates.size()) + m_import->refused.size();
        m_import->failed = m_import->refused.size();
        showProgress(m_import->total, m_import->failed, 0);
        importNext();
    });
    watcher->setFuture(QtConcurrent::run([path, libraries]() -> std::shared_ptr<ImportRun> {
        ExcelDataList rows;
        ExcelHelper::readWorkbook(path, rows);
        // The first row is the header.
        if (rows.size() < 2)
            return nullptr;
        auto run = std::make_shared<ImportRun>();
        run->path = path;
        for (int r = 1; r < rows.size(); ++r) {
            QStringList cells;
            for (const QVariant &v : rows.at(r))
                cells << v.toString();
            // A workbook keeps no empty cells at the end of a row: a plate
            // without a remark reads as three cells and is still a plate.
            if (cells.size() == 3)
                cells << QString();
            TelvarArchive plate;
            QString error;
            if (PlateSheets::processLine(cells, libraries, &plate, &error)) {
                run->plates.push_back(plate);
            } else {
                run->refused << PlateSheets::refusedRow(rows.at(r), error);
            }
        }
        return run;
    }));
}

// One add request at a time; a refused plate keeps its reason in the result
// and the others go on.
void PlateLibWorkbooks::importNext()
{
    ImportRun &run = *m_import;
    if (run.next >= run.plates.size()) {
        finishImport();
        return;
    }
    const TelvarArchive plate = run.plates[run.next++];
    TelvarAddArchiveRequestMessage request;
    request.setArchive(plate);
    auto answered = [this, plate](bool ok, const QString &result) {
        ImportRun &r = *m_import;
        r.results << PlateSheets::resultRow(plate, m_tree->libraries(), result);
        if (ok) {
            ++r.added;
        } else {
            ++r.failed;
        }
        showProgress(r.total, r.failed, r.added);
        importNext();
    };
    ClientRequest::send<TelvarAddArchiveResponseMessage>(
            request, this, [answered](TelvarAddArchiveResponseMessage &) { answered(true, AppLanguageTr::translate("TK_Success")); },
            [answered](const ClientRequestError &error) { answered(false, error.text()); });
}

void PlateLibWorkbooks::finishImport()
{
    std::unique_ptr<ImportRun> run = std::move(m_import);
    endProgress();
    m_transferring = false;
    ExcelDataList rows{PlateSheets::resultHeaderRow()};
    rows << run->results << run->refused;
    const int sent = int(run->plates.size());
    const QString name = QStringLiteral("Import_Result_%1").arg(run->path.section(QLatin1Char('/'), -1));
    const QString target = FileChooser::getSaveFileName(m_page, AppLanguageTr::translate("TK_SaveImportResult"),
                                                        FileChooser::proposedPath(name), QStringLiteral("Excel (*.xlsx)"));
    const int added = run->added;
    const int refused = run->refused.size();
    // One import, one entry of the log, once it has stored a plate.
    if (added > 0)
        CuDAXClientLogManager::instance()->addLog(LogKind::ImportPlates, run->path, QLatin1String(PlateLibRules::kLogModule));
    auto done = [this, sent, added, refused](bool written) {
        if (!written) {
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ImportWriteRsFaile"), m_page, 2, 0);
            Q_EMIT importFinished(sent, added, refused);
            return;
        }
        if (sent > 0)
            Q_EMIT platesSent();
        // The counts stay on screen: added of every row read, and the rest.
        const int total = sent + refused;
        QTimer::singleShot(100, this, [this, added, total] {
            ZNMessageBoxFlowDownWidget::showMessage(
                    AppLanguageTr::translate("TK_ImportPlatesCounts").arg(added).arg(total).arg(total - added), m_page,
                    added == total ? 1 : 2, 0);
        });
        Q_EMIT importFinished(sent, added, refused);
    };
    if (target.isEmpty()) {
        done(true);
        return;
    }
    // Written off the GUI thread, as the export is.
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [watcher, target, done] {
        const bool ok = watcher->result();
        watcher->deleteLater();
        if (ok)
            qDebug() << "PlateLibWorkbooks: the import's result is in" << QFileInfo(target).absoluteFilePath();
        done(ok);
    });
    watcher->setFuture(QtConcurrent::run([target, rows] { return ExcelHelper::writeWorkbook(target, rows, ExcelWriteOptions()); }));
}
