#include "ai/export/exportpersons.h"
#include "ai/export/exportpersons_p.h"
#include "ai/export/personexportrows.h"

ExportPersons::ExportPersons(QWidget *parent) : ZNDialog(parent), d(new Private)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("ExportPersons"));
    resize(355, 324);
    d->ui.build(this);
    QMetaObject::connectSlotsByName(this);
    initForm();
}

ExportPersons::~ExportPersons()
{
    // The writer holds its own copy of the rows; it only has to end.
    if (d->writer) {
        d->writer->wait();
        delete d->writer;
    }
}

void ExportPersons::initForm()
{
    d->ui.applyStyles();
    if (!d->inactivity) {
        d->inactivity = new QTimer(this);
        d->inactivity->setSingleShot(true);
        connect(d->inactivity, &QTimer::timeout, this, &ExportPersons::importTimeout);
        d->pictures = new ExportPictureQueue(this);
        // Every report of a picture tells the export it is still moving.
        connect(d->pictures, &ExportPictureQueue::moved, this, [this] {
            if (d->inactivity->isActive())
                d->inactivity->start(Private::inactivityMs);
        });
        connect(d->pictures, &ExportPictureQueue::progress, this, [this](int total, int failed, int succeeded) {
            if (d->progress)
                d->progress->changeProcess(total, failed, succeeded);
        });
        connect(d->pictures, &ExportPictureQueue::drained, this, [this] { wirteExcel(true); });
    }
    retranslateUi();
}

void ExportPersons::retranslateUi()
{
    d->ui.retranslate();
}

void ExportPersons::setShowGuardian(bool show)
{
    d->guardian = show;
}

void ExportPersons::setGroupMap(const QHash<int, QString> &groups)
{
    d->groups = groups;
    d->ids = groups.keys();
    std::sort(d->ids.begin(), d->ids.end());
}

QHash<int, QString> ExportPersons::groupMap() const
{
    return d->groups;
}

QList<int> ExportPersons::groupIds() const
{
    return d->ids;
}

void ExportPersons::setInactivityMs(int ms)
{
    Private::inactivityMs = ms;
}

void ExportPersons::setRetryMs(int ms)
{
    ExportPictureQueue::setRetryMs(ms);
}

bool ExportPersons::isExporting() const
{
    return d->stage != Private::Stage::Idle;
}

DevProgressDialog *ExportPersons::progressDialog() const
{
    return d->progress.data();
}

QString ExportPersons::exportPath() const
{
    return d->exportPath;
}

int ExportPersons::pendingDownloads() const
{
    return d->pictures->pending();
}

// ---------------------------------------------------------------------------
// The template.

void ExportPersons::on_pushButtonExportPersonsTemplet_clicked()
{
    const QString path = FileChooser::getSaveFileName(this, exportpersons::tr_("TK_SaveImportResult"),
                                                      FileChooser::proposedPath(d->recorder ? QStringLiteral("nvrTempletPersons.xlsx")
                                                                                            : QStringLiteral("templetPersons.xlsx")),
                                                      QStringLiteral("*.xlsx  *.xls"));
    if (path.isEmpty())
        return;
    // The workbook is written beside the chosen file and renamed over it, so
    // a failure leaves what was there.
    QString error;
    ExcelWriteOptions options;
    options.textFormat = true;
    const ExcelDataList rows{personexportrows::headerRow(d->guardian, personexportrows::passwordColumn())};
    options.columnWidths = ExcelWriteOptions::fittedWidths(rows);
    if (!ExcelHelper::writeWorkbook(path, rows, options, &error)) {
        qWarning() << "ExportPersons template not written:" << error;
        setTips(exportpersons::tr_("TK_ExportFailed"), 2);
        return;
    }
    Q_EMIT exportSuccess(true);
    close();
}

// ---------------------------------------------------------------------------
// The export.

void ExportPersons::askPersonTypes()
{
    TelvarGetArchiveTypeRequestMessage request;
    request.kind = 1;
    request.user_id = ClientSession::getCurUserId();
    d->ticket = ClientRequest::send<TelvarGetArchiveTypeResponseMessage>(
            request, this,
            [this](TelvarGetArchiveTypeResponseMessage &answer) {
                d->ticket = 0;
                d->typeNames.clear();
                for (const TelvarPersonType &t : answer.get_types()) {
                    const int code = t.get_type_code() != telvar::kUnsetInt ? t.get_type_code() : t.get_id();
                    d->typeNames.insert(code, AppTranslationHelper::getStringAfterTranslation(t.get_type_name()));
                }
                askLibraries();
            },
            [this](const ClientRequestError &error) {
                d->ticket = 0;
                d->typeNames.clear();
                qDebug() << "ExportPersons::getPersonType failed, error = " << error.text();
                refuseExport(exportpersons::tr_("TK_ExportFailed") + error.text());
            });
}

void ExportPersons::askLibraries()
{
    // The library column names each person's library from its top library
    // down; without the libraries it stays empty, as before an export could.
    d->ticket = ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this](TelvarGetPersonGroupListResponseMessage &answer) {
                d->ticket = 0;
                d->libraries = std::move(answer.person_groups);
                // Parents first: shorter codes, then by code.
                std::stable_sort(d->libraries.begin(), d->libraries.end(),
                                 [](const TelvarPersonGroup &a, const TelvarPersonGroup &b) {
                                     return a.get_code().size() != b.get_code().size()
                                                    ? a.get_code().size() < b.get_code().size()
                                                    : a.get_code() < b.get_code();
                                 });
                d->rootId = DAXClientPersonImportManager::getRootName(d->libraries);
                askFirstPage();
            },
            [this](const ClientRequestError &error) {
                d->ticket = 0;
                qDebug() << "ExportPersons: the libraries could not be read" << error.code();
                d->libraries.clear();
                d->rootId = DAXClientPersonImportManager::getRootName(d->libraries);
                askFirstPage();
            });
}

void ExportPersons::askFirstPage()
{
    d->request = TelvarGetArchiveRequestMessage();
    d->request.setListGroupID(std::vector<int>(d->ids.begin(), d->ids.end()));
    d->request.page_no = 1;
    d->request.page_size = exportpersons::kPageSize;
    d->request.user_id = ClientSession::getCurUserId();
    d->ticket = ClientRequest::send<TelvarGetArchiveResponseMessage>(
            d->request, this,
            [this](TelvarGetArchiveResponseMessage &answer) {
                d->ticket = 0;
                d->reset();
                d->exportPath = d->askedPath;
                takePage(answer);
                d->pageCount = answer.get_page_count();
                d->serverTotal = answer.get_total_count();
                if (d->serverTotal <= 0) {
                    qDebug() << "Person is empty";
                    refuseExport(exportpersons::tr_("TK_PersonsEmpty"));
                    return;
                }
                d->nextPage = answer.get_page_no() + 1;
                d->ui.exportButton->setEnabled(true);
                // Past asking before the dialog gives way to the progress.
                d->stage = Private::Stage::Fetching;
                close();
                if (!d->progress)
                    d->progress = new DevProgressDialog(this);
                d->progress->showAddProcessBar(0, d->serverTotal);
                d->progress->changeProcess(d->serverTotal, d->failedPages, int(d->fetched.size()));
                fetchNextPage();
            },
            [this](const ClientRequestError &error) {
                d->ticket = 0;
                qDebug() << "getPersons fail";
                refuseExport(exportpersons::tr_("TK_ExportFailed") + error.text());
            });
}

void ExportPersons::doAfterWidgetHide()
{
    if (d->stage != Private::Stage::Asking)
        return;
    ClientRequest::cancel(d->ticket);
    d->ticket = 0;
    d->stage = Private::Stage::Idle;
    d->ui.exportButton->setEnabled(true);
}

void ExportPersons::refuseExport(const QString &tip)
{
    d->stage = Private::Stage::Idle;
    d->ui.exportButton->setEnabled(true);
    setTips(tip, 2);
}

void ExportPersons::takePage(const TelvarGetArchiveResponseMessage &response)
{
    const std::vector<TelvarArchive> &page = response.get_archives();
    d->fetched.insert(d->fetched.end(), page.begin(), page.end());
    for (const auto &entry : response.get_access())
        d->access.emplace(entry.first, entry.second);
    for (const auto &entry : response.get_faces())
        d->faces.emplace(entry.first, entry.second);
}

void ExportPersons::on_pushButtonExportPersons_clicked()
{
    if (isExporting()) {
        if (d->progress)
            d->progress->raise();
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    qDebug() << "ExportPersons  currentDateTime" << now.toSecsSinceEpoch();
    QString path = FileChooser::getSaveFileName(
            this, exportpersons::tr_("TK_SaveImportResult"),
            FileChooser::proposedPath((d->recorder ? QStringLiteral("nvrFaceExport_%1.xlsx") : QStringLiteral("FaceExport_%1.xlsx"))
                                              .arg(now.toString(QStringLiteral("yyyyMMdd_hhmmss")))),
            QStringLiteral("*.xlsx *.xls"));
    if (path.isEmpty()) {
        setTips(exportpersons::tr_("TK_PathEmpty"), 2);
        return;
    }
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xlsx");
    if (d->recorder)
        return startRecorderExport(path);
    // The dialog stays open and usable while the export's first questions
    // are out; the button waits for their answers.
    d->askedPath = QFileInfo(path).absoluteFilePath();
    d->stage = Private::Stage::Asking;
    d->ui.exportButton->setEnabled(false);
    askPersonTypes();
}

void ExportPersons::fetchNextPage()
{
    if (d->nextPage > d->pageCount)
        return startQueueing();
    // One page per answer: the next is asked once this one is in.
    d->request.page_no = d->nextPage++;
    d->request.page_size = exportpersons::kPageSize;
    const auto next = [this] {
        if (d->progress)
            d->progress->changeProcess(d->serverTotal, d->failedPages, int(d->fetched.size()));
        fetchNextPage();
    };
    d->ticket = ClientRequest::send<TelvarGetArchiveResponseMessage>(
            d->request, this,
            [this, next](TelvarGetArchiveResponseMessage &answer) {
                d->ticket = 0;
                if (d->stage != Private::Stage::Fetching)
                    return;
                takePage(answer);
                next();
            },
            [this, next](const ClientRequestError &) {
                d->ticket = 0;
                if (d->stage != Private::Stage::Fetching)
                    return;
                ++d->failedPages;
                next();
            });
}

ExcelDataList ExportPersons::buildRows() const
{
    personexportrows::Cells cells;
    cells.typeNames = &d->typeNames;
    cells.guardian = d->guardian;
    cells.password = personexportrows::passwordColumn();
    ExcelDataList rows;
    rows.reserve(int(d->fetched.size()) + 1);
    rows << personexportrows::headerRow(d->guardian, cells.password);
    for (const TelvarArchive &p : d->fetched) {
        const ExportPictureQueue::PersonState state = d->pictures->state(p.get_id());
        cells.library = d->recorder ? d->groups.value(p.get_archive_group_id())
                                    : DAXClientPersonImportManager::getComboNodeName(p.get_archive_group_id(),
                                                                                     d->rootId, d->libraries);
        cells.folder = state.folder;
        const auto access = d->access.find(p.get_id());
        cells.access = access == d->access.end() ? nullptr : &access->second;
        cells.picturesFailed = state.failed || !state.counted;
        rows << personexportrows::personRow(p, cells);
    }
    return rows;
}

void ExportPersons::wirteExcel(const bool &okSoFar)
{
    // A recorder page that never came leaves the workbook incomplete.
    const bool ok = okSoFar && !(d->recorder && d->failedPages > 0);
    if (d->stage == Private::Stage::Idle || d->stage == Private::Stage::Writing)
        return;
    d->stage = Private::Stage::Writing;
    d->inactivity->stop();
    // Pictures still out count as failed and are not waited for.
    d->pictures->stop();
    const ExcelDataList rows = buildRows();
    ExcelWriteOptions options;
    options.textFormat = true;
    options.columnWidths = ExcelWriteOptions::fittedWidths(rows);
    const QString path = d->exportPath;
    auto written = std::make_shared<bool>(false);
    auto error = std::make_shared<QString>();
    // Ten thousand rows take longer than a frame: written on a worker.
    d->writer = QThread::create([rows, options, path, written, error] {
        *written = ExcelHelper::writeWorkbook(path, rows, options, error.get());
    });
    connect(d->writer, &QThread::finished, this, [this, ok, written, error] {
        d->writer->deleteLater();
        d->writer = nullptr;
        if (d->progress) {
            qDebug() << "export completed";
            d->progress->hide();
            d->progress->deleteLater();
            d->progress = nullptr;
        }
        d->stage = Private::Stage::Idle;
        if (!*written)
            qWarning() << "ExportPersons workbook not written:" << *error;
        Q_EMIT exportSuccess(ok && *written);
    });
    d->writer->start();
}

void ExportPersons::on_pushButtonClose_clicked()
{
    close();
}

void ExportPersons::on_pushButtoncancel_clicked()
{
    close();
}
