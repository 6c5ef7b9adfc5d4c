#include "ai/export/exportpersons.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonimportmanager.h"
#include "clientlib/core/filerequest.h"
#include "message/telvarerrorcode.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/filechooser.h"
#include "message/aimessages.h"
#include "sdk/daxsdk.h"
#include "util/atomicfile.h"
#include "util/safepath.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr int kPageSize = 100;
// A recorder answers twenty persons a page at most.
constexpr int kRecorderPageSize = 20;
// Persons whose pictures are queued per turn of the event loop: each needs
// its folder made, which costs a few file system calls.
constexpr int kQueuePerTurn = 200;
// A download the transfer thread refuses is offered again this many times.
constexpr int kMaxOffers = 5;
const char *const kForever = "1970-01-01 00:00:00";

int g_inactivityMs = 20000;
int g_retryMs = 3000;

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

class ExportPersons::Private
{
public:
    // Asking: the person types, the libraries and the first page are asked
    // for while the dialog stays open.
    enum class Stage { Idle, Asking, Fetching, Receiving, Queueing, Downloading, Writing };

    // One queued picture.
    struct Download
    {
        ExportPicTag tag;
        QString local;
        QString remote;
        int offers = 0;
    };
    // How far one person's pictures are.
    struct PersonState
    {
        int pending = 0;
        bool failed = false;
        bool counted = false;
        QString folder; // relative to the workbook; empty without pictures
    };

    // Form.
    QLabel *icon = nullptr;
    QLabel *title = nullptr;
    QPushButton *close = nullptr;
    QPushButton *templet = nullptr;
    QPushButton *exportButton = nullptr;
    QFrame *line = nullptr;
    QPushButton *cancel = nullptr;

    bool guardian = false;
    QHash<int, QString> groups;
    QList<int> ids;

    Stage stage = Stage::Idle;
    QString exportPath;
    QString askedPath; // the workbook of an export still asking
    QString picRoot; // absolute "<workbook folder>/pic"
    QMap<int, QString> typeNames;
    std::vector<TelvarPersonGroup> libraries;
    int rootId = -99999;
    TelvarGetArchiveRequestMessage request;
    int pageCount = 0;
    int nextPage = 2;
    int failedPages = 0;
    int serverTotal = 0;
    std::vector<TelvarArchive> fetched;
    std::map<int, TelvarArchiveAccessInfo> access;
    std::map<int, std::vector<std::string>> faces;

    size_t queued = 0; // persons of fetched whose pictures are queued
    QHash<int, PersonState> persons;
    // Keyed by the user data handed to the transfer thread: an event whose
    // key is not here (an earlier export's, or a picture already settled)
    // changes nothing.
    QHash<quintptr, Download> downloads;
    quintptr nextKey = 1;
    QList<quintptr> refused;
    int total = 0;
    int succeeded = 0;
    int failed = 0;

    QTimer *step = nullptr;
    QTimer *inactivity = nullptr;
    QTimer *retry = nullptr;
    QPointer<DevProgressDialog> progress;
    QThread *writer = nullptr;

    // A recorder's libraries instead of platform ones.
    bool recorder = false;
    int deviceId = -99999;
    std::vector<ST_MSGFaceDatabaseInfo> recorderLibraries;
    // The page whose batches are awaited (0: none), and its query.
    int awaitedPage = 0;
    quint64 ticket = 0;
    QHash<QString, int> typeCodes;

    // What an earlier export left; the type names are loaded before this.
    void reset()
    {
        fetched.clear();
        access.clear();
        faces.clear();
        persons.clear();
        downloads.clear();
        refused.clear();
        queued = 0;
        total = succeeded = failed = 0;
        failedPages = 0;
        nextPage = 2;
        pageCount = 0;
        serverTotal = 0;
        awaitedPage = 0;
        typeCodes.clear();
    }
};

ExportPersons::ExportPersons(QWidget *parent) : ZNDialog(parent), d(new Private)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("ExportPersons"));
    resize(355, 324);
    d->icon = new QLabel(this);
    d->icon->setObjectName(QStringLiteral("label_3"));
    d->icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    d->title = new QLabel(this);
    d->title->setObjectName(QStringLiteral("labeltitle"));
    d->close = new QPushButton(this);
    d->close->setObjectName(QStringLiteral("pushButtonClose"));
    d->close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    d->close->setFocusPolicy(Qt::NoFocus);
    d->templet = new QPushButton(this);
    d->templet->setObjectName(QStringLiteral("pushButtonExportPersonsTemplet"));
    d->exportButton = new QPushButton(this);
    d->exportButton->setObjectName(QStringLiteral("pushButtonExportPersons"));
    // 200 wide, or wider where a translation needs it.
    for (QPushButton *b : {d->templet, d->exportButton}) {
        b->setMinimumSize(200, 35);
        b->setFocusPolicy(Qt::NoFocus);
    }
    d->line = new QFrame(this);
    d->line->setObjectName(QStringLiteral("line"));
    d->line->setFrameShape(QFrame::HLine);
    d->cancel = new QPushButton(this);
    d->cancel->setObjectName(QStringLiteral("pushButtoncancel"));
    d->cancel->setMinimumSize(80, 28);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(d->icon);
    titleRow->addWidget(d->title);
    titleRow->addStretch();
    titleRow->addWidget(d->close);
    auto *actions = new QVBoxLayout;
    actions->setSpacing(16);
    actions->addWidget(d->templet, 0, Qt::AlignHCenter);
    actions->addWidget(d->exportButton, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(d->cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 15);
    layout->addLayout(titleRow);
    layout->addStretch();
    layout->addLayout(actions);
    layout->addStretch();
    layout->addWidget(d->line);
    layout->addLayout(buttons);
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
    AppStyleHelper::updateWidgetStyle(d->title, 7);
    for (QPushButton *b : {d->templet, d->exportButton, d->cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(d->line, 14);
    if (!d->inactivity) {
        d->inactivity = new QTimer(this);
        d->inactivity->setSingleShot(true);
        connect(d->inactivity, &QTimer::timeout, this, &ExportPersons::importTimeout);
        d->step = new QTimer(this);
        d->step->setSingleShot(true);
        d->step->setInterval(0);
        connect(d->step, &QTimer::timeout, this, [this] {
            if (d->stage == Private::Stage::Queueing)
                queueSomePictures();
        });
        d->retry = new QTimer(this);
        d->retry->setSingleShot(true);
        connect(d->retry, &QTimer::timeout, this, [this] { offerRefused(); });
    }
    retranslateUi();
}

void ExportPersons::retranslateUi()
{
    d->title->setText(tr_("TK_ExportPersonnelInfo"));
    d->templet->setText(tr_("TK_ExportTemplet"));
    d->exportButton->setText(tr_("TK_ExportPersonnelInfo"));
    d->cancel->setText(tr_("TK_Cancel"));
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
    g_inactivityMs = ms;
}

void ExportPersons::setRetryMs(int ms)
{
    g_retryMs = ms;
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
    return d->downloads.size();
}

bool ExportPersons::passwordColumn()
{
    return AppConfigHelper::instance()->getOEMConfig().personPasswordHidden == 0;
}

ExcelRow ExportPersons::headerRow(bool guardian, bool withPassword)
{
    ExcelRow row{tr_("TK_Name"), tr_("TK_Gender(1.male  2.female)"), tr_("TK_Birthday(2010-01-01)"),
                 tr_("TK_Number"), tr_("TK_TypeCode"), tr_("TK_FaceLib"), tr_("TK_picPath"), tr_("TK_ValidTime"),
                 tr_(guardian ? "TK_GuardianAccount" : "TK_remark"), tr_("TK_AccessCard")};
    if (withPassword)
        row << tr_("TK_Password");
    return row;
}

QString ExportPersons::cleanName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
            || c == QChar(0x7f))
            out += QLatin1Char('_');
        else
            out += c;
    }
    bool onlyDots = true;
    for (const QChar c : out)
        onlyDots = onlyDots && (c == QLatin1Char('.') || c.isSpace());
    return onlyDots ? QStringLiteral("_") : out;
}

QString ExportPersons::cleanLibraryPath(const QString &path)
{
    QStringList parts;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << cleanName(part);
    return parts.join(QLatin1Char('/'));
}

// ---------------------------------------------------------------------------
// The template.

void ExportPersons::on_pushButtonExportPersonsTemplet_clicked()
{
    const QString path = FileChooser::getSaveFileName(this, tr_("TK_SaveImportResult"),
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
    const ExcelDataList rows{headerRow(d->guardian, passwordColumn())};
    options.columnWidths = ExcelWriteOptions::fittedWidths(rows);
    if (!ExcelHelper::writeWorkbook(path, rows, options, &error)) {
        qWarning() << "ExportPersons template not written:" << error;
        setTips(tr_("TK_ExportFailed"), 2);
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
                refuseExport(tr_("TK_ExportFailed") + error.text());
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
    d->request.page_size = kPageSize;
    d->request.user_id = ClientSession::getCurUserId();
    d->ticket = ClientRequest::send<TelvarGetArchiveResponseMessage>(
            d->request, this,
            [this](TelvarGetArchiveResponseMessage &answer) {
                d->ticket = 0;
                d->reset();
                d->exportPath = d->askedPath;
                d->picRoot = QFileInfo(d->exportPath).absolutePath() + QStringLiteral("/pic");
                takePage(answer);
                d->pageCount = answer.get_page_count();
                d->serverTotal = answer.get_total_count();
                if (d->serverTotal <= 0) {
                    qDebug() << "Person is empty";
                    refuseExport(tr_("TK_PersonsEmpty"));
                    return;
                }
                d->nextPage = answer.get_page_no() + 1;
                d->exportButton->setEnabled(true);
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
                refuseExport(tr_("TK_ExportFailed") + error.text());
            });
}

void ExportPersons::doAfterWidgetHide()
{
    if (d->stage != Private::Stage::Asking)
        return;
    ClientRequest::cancel(d->ticket);
    d->ticket = 0;
    d->stage = Private::Stage::Idle;
    d->exportButton->setEnabled(true);
}

void ExportPersons::refuseExport(const QString &tip)
{
    d->stage = Private::Stage::Idle;
    d->exportButton->setEnabled(true);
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
            this, tr_("TK_SaveImportResult"),
            FileChooser::proposedPath((d->recorder ? QStringLiteral("nvrFaceExport_%1.xlsx") : QStringLiteral("FaceExport_%1.xlsx"))
                                              .arg(now.toString(QStringLiteral("yyyyMMdd_hhmmss")))),
            QStringLiteral("*.xlsx *.xls"));
    if (path.isEmpty()) {
        setTips(tr_("TK_PathEmpty"), 2);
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
    d->exportButton->setEnabled(false);
    askPersonTypes();
}

void ExportPersons::fetchNextPage()
{
    if (d->nextPage > d->pageCount)
        return startQueueing();
    // One page per answer: the next is asked once this one is in.
    d->request.page_no = d->nextPage++;
    d->request.page_size = kPageSize;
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

void ExportPersons::startQueueing()
{
    // Every person once, in fetch order: a person shows up twice only when
    // the library changed between two pages.
    std::vector<TelvarArchive> unique;
    unique.reserve(d->fetched.size());
    for (const TelvarArchive &p : d->fetched) {
        if (d->persons.contains(p.get_id()))
            continue;
        d->persons.insert(p.get_id(), Private::PersonState());
        unique.push_back(p);
    }
    d->fetched.swap(unique);
    d->total = int(d->fetched.size());
    d->queued = 0;
    if (!d->progress)
        d->progress = new DevProgressDialog(this);
    d->progress->showAddProcessBar(0, d->total);
    d->stage = Private::Stage::Queueing;
    d->inactivity->start(g_inactivityMs);
    d->step->start();
}

void ExportPersons::settlePerson(int id)
{
    Private::PersonState &state = d->persons[id];
    if (state.counted || state.pending > 0)
        return;
    state.counted = true;
    if (state.failed)
        ++d->failed;
    else
        ++d->succeeded;
}

void ExportPersons::queueSomePictures()
{
    const long handle = ClientSession::getCurClientHandle();
    const size_t end = qMin(d->fetched.size(), d->queued + kQueuePerTurn);
    for (; d->queued < end; ++d->queued) {
        const TelvarArchive &person = d->fetched[d->queued];
        const int id = person.get_id();
        Private::PersonState &state = d->persons[id];
        const auto faces = d->faces.find(id);
        if (faces == d->faces.end() || faces->second.empty()) {
            qWarning() << " slotGetPerson failed! person " << id << " with out face!!";
            settlePerson(id);
            continue;
        }
        const QString library = cleanLibraryPath(d->groups.value(person.get_archive_group_id()));
        const QString folder = cleanName(QString::fromStdString(person.get_name())) + QLatin1Char('_')
                               + cleanName(QString::fromStdString(person.get_certificate_no()));
        const QString relativeFolder =
                QStringLiteral("pic/") + (library.isEmpty() ? folder : library + QLatin1Char('/') + folder);
        const QString base = QFileInfo(d->exportPath).absolutePath();
        const QString absoluteFolder = SafePath::resolve(base, relativeFolder);
        if (absoluteFolder.isEmpty() || !absoluteFolder.startsWith(d->picRoot + QLatin1Char('/'))) {
            state.failed = true;
            settlePerson(id);
            continue;
        }
        const bool made = OwnerOnly::makeMissingDirs(absoluteFolder);
        qDebug() << "ExportPersons mkpath" << made;
        state.folder = relativeFolder;
        for (const std::string &remote : faces->second) {
            const QString server = QString::fromStdString(remote);
            const QString file = cleanName(server.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1));
            const QString local = SafePath::resolve(absoluteFolder, file);
            if (server.isEmpty() || !made || local.isEmpty() || !local.startsWith(absoluteFolder + QLatin1Char('/'))) {
                state.failed = true;
                continue;
            }
            Private::Download download;
            download.tag.KeyID = id;
            download.tag.path = relativeFolder + QLatin1Char('/') + file;
            download.local = local;
            download.remote = server;
            const quintptr key = d->nextKey++;
            d->downloads.insert(key, download);
            ++state.pending;
            offer(key, handle);
        }
        settlePerson(id);
    }
    if (d->progress)
        d->progress->changeProcess(d->total, d->failed, d->succeeded);
    if (d->queued < d->fetched.size()) {
        d->step->start();
        return;
    }
    d->stage = Private::Stage::Downloading;
    if (d->downloads.isEmpty())
        wirteExcel(true);
}

void ExportPersons::offer(quintptr key, long handle)
{
    auto it = d->downloads.find(key);
    if (it == d->downloads.end())
        return;
    ++it->offers;
    qDebug() << "ExportPersons::downloadPic() download pic" << it->local;
    // Every report of a picture tells the export it is still moving.
    FileRequest::download(
            FileTask::file(it->local, it->remote, int(handle)), this,
            [this, key] {
                if (d->downloads.contains(key))
                    d->inactivity->start(g_inactivityMs);
                finishDownload(key, true);
            },
            [this, key](const FileRequestError &error) {
                const auto refused = d->downloads.find(key);
                // Refused (no connection at the moment): offered again from a
                // timer, a few times, before the picture counts as failed.
                if (error.code() == TelvarError::NotLoggedIn && refused != d->downloads.end()
                    && refused->offers < kMaxOffers) {
                    d->refused << key;
                    if (!d->retry->isActive())
                        d->retry->start(g_retryMs);
                    return;
                }
                if (refused != d->downloads.end())
                    d->inactivity->start(g_inactivityMs);
                finishDownload(key, false);
            },
            [this, key](int, int) {
                if (d->downloads.contains(key))
                    d->inactivity->start(g_inactivityMs);
            });
}

void ExportPersons::offerRefused()
{
    const QList<quintptr> keys = d->refused;
    d->refused.clear();
    const long handle = ClientSession::getCurClientHandle();
    for (quintptr key : keys)
        offer(key, handle);
    if (!d->downloads.isEmpty() && d->inactivity->isActive())
        d->inactivity->start(g_inactivityMs);
}

void ExportPersons::finishDownload(quintptr key, bool ok)
{
    const auto it = d->downloads.find(key);
    if (it == d->downloads.end())
        return;
    const ExportPicTag tag = it->tag;
    d->downloads.erase(it);
    Private::PersonState &state = d->persons[tag.KeyID];
    if (!ok) {
        qDebug() << "download fail" << tag.KeyID << tag.path;
        state.failed = true;
    }
    --state.pending;
    settlePerson(tag.KeyID);
    qDebug() << "ExportPersons::processTransEvent, personToAddSuccess = " << d->succeeded << ", state = " << ok
             << ", KeyID = " << tag.KeyID << ", path = " << tag.path;
    if (d->progress)
        d->progress->changeProcess(d->total, d->failed, d->succeeded);
    if (d->stage == Private::Stage::Downloading && d->downloads.isEmpty())
        wirteExcel(true);
}


void ExportPersons::importTimeout()
{
    if (d->stage == Private::Stage::Receiving) {
        // The recorder stopped sending: what came is exported, as a failure.
        qDebug() << "ExportPersons Timeout while receiving";
        ClientRequest::cancel(d->ticket);
        d->ticket = 0;
        d->awaitedPage = 0;
        startQueueing();
        wirteExcel(false);
        return;
    }
    if (d->stage != Private::Stage::Queueing && d->stage != Private::Stage::Downloading)
        return;
    qDebug() << "ExportPersons Timeout ";
    wirteExcel(false);
}

ExcelDataList ExportPersons::buildRows() const
{
    const bool password = passwordColumn();
    ExcelDataList rows;
    rows.reserve(int(d->fetched.size()) + 1);
    rows << headerRow(d->guardian, password);
    for (const TelvarArchive &p : d->fetched) {
        const Private::PersonState state = d->persons.value(p.get_id());
        ExcelRow row;
        row << QString::fromStdString(p.get_name());
        row << (p.get_gender() == 1 || p.get_gender() == 2 ? QString::number(p.get_gender()) : QString());
        row << QString::fromStdString(p.get_birthday()).left(10);
        row << QString::fromStdString(p.get_certificate_no());
        const int type = p.get_archive_type_code();
        if (d->typeNames.contains(type)) {
            row << d->typeNames.value(type);
        } else {
            qDebug() << "archive type don't exist, type code = " << type;
            row << (type == telvar::kUnsetInt ? QString() : QString::number(type));
        }
        if (d->recorder)
            row << d->groups.value(p.get_archive_group_id());
        else
            row << DAXClientPersonImportManager::getComboNodeName(p.get_archive_group_id(), d->rootId, d->libraries);
        row << state.folder;
        const std::string &begin = p.get_valid_time_begin();
        const std::string &end = p.get_valid_time_end();
        const bool permanent = (begin == kForever && end == kForever) || (begin.empty() && end.empty());
        row << (permanent ? QString() : QString::fromStdString(begin) + QLatin1Char('~') + QString::fromStdString(end));
        // The archive keeps no remark: the column stays empty rather than
        // showing a placeholder the import would read back as the remark.
        row << (d->guardian ? QString::fromStdString(DAX_TransDecrypt(p.get_OutGuardian())) : QString());
        const auto access = d->access.find(p.get_id());
        row << (access == d->access.end() ? QString() : QString::fromStdString(access->second.get_card_no()));
        if (password)
            row << (access == d->access.end() ? QString() : QString::fromStdString(access->second.get_password()));
        // After every data column, so the import never reads it as a value.
        if (state.failed || !state.counted)
            row << tr_("TK_DownloadFailed");
        rows << row;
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
    d->retry->stop();
    d->step->stop();
    // Pictures still out count as failed and are not waited for.
    for (auto it = d->downloads.cbegin(); it != d->downloads.cend(); ++it)
        d->persons[it->tag.KeyID].failed = true;
    // Those still moving land later and find no entry.
    d->downloads.clear();
    d->refused.clear();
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

// ---------------------------------------------------------------------------
// A recorder's persons.

void ExportPersons::setRecorderSource(int deviceId, const QStringList &libraryNames, const QList<int> &libraryIds)
{
    d->recorder = true;
    d->deviceId = deviceId;
    d->recorderLibraries.clear();
    QHash<int, QString> groups;
    for (int i = 0; i < libraryNames.size() && i < libraryIds.size(); ++i) {
        ST_MSGFaceDatabaseInfo library;
        library.lib_name = libraryNames.at(i).toStdString();
        library.lib_id = libraryIds.at(i);
        d->recorderLibraries.push_back(library);
        groups.insert(libraryIds.at(i), libraryNames.at(i));
    }
    setGroupMap(groups);
}

bool ExportPersons::isRecorderSource() const
{
    return d->recorder;
}

int ExportPersons::personCount() const
{
    return int(d->fetched.size());
}

void ExportPersons::startRecorderExport(const QString &path)
{
    if (d->recorderLibraries.empty()) {
        setTips(tr_("TK_PersonsEmpty"), 2);
        return;
    }
    d->reset();
    d->typeNames.clear();
    d->exportPath = QFileInfo(path).absoluteFilePath();
    d->picRoot = QFileInfo(d->exportPath).absolutePath() + QStringLiteral("/pic");
    d->stage = Private::Stage::Receiving;
    // The quiet time runs from the first query: a recorder that never
    // answers or stops sending still ends the export.
    d->inactivity->start(g_inactivityMs);
    close();
    if (!d->progress)
        d->progress = new DevProgressDialog(this);
    d->progress->showAddProcessBar(0, 0);
    askRecorderPage(1);
}

void ExportPersons::askRecorderPage(int page)
{
    TelvarGetArchiveRequestMessage request;
    request.page_no = page;
    request.page_size = kRecorderPageSize;
    request.nvr_kind = 2;
    request.export_kind = 5;
    ST_MsgChannelUidInfo device;
    device.device_id = d->deviceId;
    request.setDeviceInfo(device);
    request.user_id = ClientSession::getCurUserId();
    request.setNvrGroupInfoList(d->recorderLibraries);
    d->awaitedPage = 0;
    d->ticket = ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this, page](TelvarGetArchiveResponseMessage &answer) {
                d->ticket = 0;
                if (d->stage != Private::Stage::Receiving)
                    return;
                d->inactivity->start(g_inactivityMs);
                if (page == 1) {
                    d->serverTotal = answer.get_total_count();
                    d->pageCount = answer.get_page_count();
                    if (d->progress)
                        d->progress->showAddProcessBar(0, d->serverTotal);
                    if (d->serverTotal <= 0) {
                        qDebug() << "Person is empty";
                        d->inactivity->stop();
                        d->stage = Private::Stage::Idle;
                        if (d->progress) {
                            d->progress->hide();
                            d->progress->deleteLater();
                            d->progress = nullptr;
                        }
                        setTips(tr_("TK_PersonsEmpty"), 2);
                        Q_EMIT exportSuccess(false);
                        return;
                    }
                }
                if (answer.get_total_count() <= 0 || page > answer.get_page_count()) {
                    // Nothing follows this answer.
                    d->stage = Private::Stage::Fetching;
                    d->nextPage = d->pageCount + 1;
                    startQueueing();
                    return;
                }
                d->awaitedPage = page;
            },
            [this, page](const ClientRequestError &error) {
                d->ticket = 0;
                if (d->stage != Private::Stage::Receiving)
                    return;
                qWarning() << "ExportPersons: recorder page" << page << "failed:" << error.code();
                if (page == 1) {
                    d->inactivity->stop();
                    d->stage = Private::Stage::Idle;
                    if (d->progress) {
                        d->progress->hide();
                        d->progress->deleteLater();
                        d->progress = nullptr;
                    }
                    Q_EMIT exportSuccess(false);
                    return;
                }
                // A page that failed is missing from the workbook, which is
                // then not complete.
                ++d->failedPages;
                if (page < d->pageCount)
                    askRecorderPage(page + 1);
                else
                    startQueueing();
            });
}

void ExportPersons::takeRecorderPerson(const ST_MSGNvrPersonIndex &person)
{
    TelvarArchive p;
    // Every received person is a row of its own, whatever its number.
    p.set_id(int(d->fetched.size()) + 1);
    p.set_name(person.get_person_name());
    p.set_gender(person.get_gender());
    p.set_birthday(person.get_birthday());
    p.set_certificate_no(person.get_person_no());
    const QString type = QString::fromStdString(person.get_type_name());
    if (!type.isEmpty()) {
        if (!d->typeCodes.contains(type)) {
            const int code = d->typeCodes.size() + 1;
            d->typeCodes.insert(type, code);
            d->typeNames.insert(code, type);
        }
        p.set_archive_type_code(d->typeCodes.value(type));
    }
    int group = person.get_lib_id();
    if (!d->groups.contains(group)) {
        // A library the node did not name: known by its name.
        const QString name = QString::fromStdString(person.get_lib_name());
        group = d->groups.key(name, -1 - d->groups.size());
        d->groups.insert(group, name);
    }
    p.set_archive_group_id(group);
    p.set_valid_time_begin(person.get_valid_begin());
    p.set_valid_time_end(person.get_valid_end());
    d->faces.emplace(p.get_id(), person.get_pictures());
    d->fetched.push_back(p);
}

void ExportPersons::nvrArchivesDownloadNotifyMessage(const std::vector<ST_MSGNvrPersonIndex> &batch)
{
    if (!d->recorder || d->stage != Private::Stage::Receiving || d->awaitedPage == 0)
        return;
    d->inactivity->start(g_inactivityMs);
    bool ended = false;
    for (const ST_MSGNvrPersonIndex &person : batch) {
        if (person.get_notify_status() == 2)
            ended = true;
        else
            takeRecorderPerson(person);
    }
    if (d->progress)
        d->progress->changeProcess(d->serverTotal, d->failedPages, int(d->fetched.size()));
    if (!ended)
        return;
    const int page = d->awaitedPage;
    d->awaitedPage = 0;
    if (page < d->pageCount) {
        askRecorderPage(page + 1);
        return;
    }
    d->stage = Private::Stage::Fetching;
    startQueueing();
}
