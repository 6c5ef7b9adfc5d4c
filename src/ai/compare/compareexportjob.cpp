#include "ai/compare/compareexportjob.h"

#include "ai/export/exportpicture.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/resendingrequest.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "message/snapcomparemessages.h"
#include "message/snapmessages.h"
#include "message/telvarerrorcode.h"
#include "util/atomicfile.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QImage>

namespace {

int g_noticeTimeoutMs = 30 * 1000;
constexpr int kPlatformPage = 100;
constexpr int kNvrPage = 20;

QString tk(const char *key)
{
    return AppLanguageTr::translate(QString::fromLatin1(key));
}

bool idCardColumn()
{
    return AppConfigHelper::instance()->getOEMConfig().idCard;
}

} // namespace

void WriteExcelInThread::saveExcel(QString file, CompareExcelRows excelList, bool isWritePic)
{
    qDebug() << "WriteExcelInThread ThreadID = " << QThread::currentThreadId();
    ExcelWriteOptions options;
    options.textFormat = true;
    options.verticalCentre = true;
    options.columnWidths = ExcelWriteOptions::fittedWidths(excelList);
    if (isWritePic && !excelList.isEmpty()) {
        const int column = excelList.front().size() - 1;
        options.columnWidths[column] = 13.5;
        options.rowHeights[0] = 15.0;
        options.defaultRowHeight = 75.0;
        for (int r = 1; r < excelList.size(); ++r) {
            QList<QVariant> &row = excelList[r];
            if (column >= row.size())
                continue;
            ExcelPicture picture;
            // A file that cannot be read gives an empty picture: the cell
            // keeps its text ("TK_DownloadFailed" or the path).
            if (ImageFile::tryLoad(row.at(column).toString(), picture.image)) {
                picture.size = QSize(95, 100);
                row[column] = QVariant::fromValue(picture);
            }
        }
    }
    QString error;
    const bool ok = ExcelHelper::writeWorkbook(file, excelList, options, &error);
    if (!ok)
        qWarning().noquote() << "WriteExcelInThread: not written:" << error;
    emit saveExcelWithImgFinished(file, ok);
}

void CompareExportJob::setNoticeTimeout(int ms)
{
    g_noticeTimeoutMs = ms;
}

CompareExportJob::CompareExportJob(QWidget *page)
    : QObject(page), m_page(page), m_progress(new DevProgressDialog(page)), m_noticeTimer(new QTimer(this))
{
    qRegisterMetaType<CompareExcelRows>("CompareExcelRows");
    m_noticeTimer->setSingleShot(true);
    connect(m_noticeTimer, &QTimer::timeout, this, [this] {
        // The recorder did not announce the rest of the page: those results
        // are rows without pictures, and the next page follows.
        const QList<int> waiting = m_waitingKeys.values();
        m_waitingKeys.clear();
        for (const int item : waiting)
            markPicture(item, false);
        if (!m_pagesDone)
            fetchPage();
        checkComplete();
    });
    connect(DAXClientSnapManager::instance(), &DAXClientSnapManager::signalNvrMulitObectDataDownloadNotifyMessage, this,
            &CompareExportJob::onNotices);
}

CompareExportJob::~CompareExportJob()
{
    stop();
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
    delete m_writer;
}

int CompareExportJob::pageSize() const
{
    return m_conditions.mode == 1 ? kNvrPage : kPlatformPage;
}

QString CompareExportJob::pictureFolder() const
{
    return exportPictureFolder(m_path);
}

void CompareExportJob::start(const CompareConditions &conditions, ComparePictureMode mode, const QString &path)
{
    stop();
    const QFileInfo target(path);
    if (path.isEmpty() || !QFileInfo(target.absolutePath()).isDir() || !QFileInfo(target.absolutePath()).isWritable()
        || (target.exists() && !target.isWritable())) {
        emit finished(path, false, tk("TK_SeleteFileOpenFaile"));
        return;
    }
    m_conditions = conditions;
    m_mode = mode;
    m_path = path;
    m_running = true;
    m_pagesDone = false;
    m_nextPage = 1;
    m_total = m_lost = m_picDone = m_picFailed = m_pagesRequested = 0;
    m_nvrSearchId = 0;
    m_items.clear();
    ++m_generation;
    if (mode != ComparePictureMode::NoPixmap && !OwnerOnly::makeMissingDirs(pictureFolder())) {
        m_running = false;
        emit finished(path, false, tk("TK_SeleteFileOpenFaile"));
        return;
    }
    fetchPage();
}

void CompareExportJob::stop()
{
    if (m_ticket)
        ClientRequest::cancel(m_ticket);
    m_ticket = 0;
    if (m_resend)
        m_resend->cancel();
    // The pictures of a stopped export are not waited for.
    FileRequest::cancelAll(this);
    m_waitingKeys.clear();
    m_noticeTimer->stop();
    m_fetching = false;
    m_writing = false;
    m_rows.clear();
    if (m_running && m_progress->isVisible())
        m_progress->close();
    m_running = false;
    ++m_generation;
}

void CompareExportJob::fetchPage()
{
    if (!m_running || m_fetching)
        return;
    TelvarGetSnapCompareResultRequestMessage request;
    fillCompareRequest(m_conditions, m_nextPage, pageSize(), request);
    ++m_pagesRequested;
    m_fetching = true;
    const auto failed = [this](const ClientRequestError &error) {
        qWarning() << "CompareExportJob: page" << m_nextPage << "failed:" << error.code();
        m_ticket = 0;
        m_fetching = false;
        pageFailed();
    };
    const auto answered = [this](TelvarGetSnapCompareResultResponseMessage &answer) {
        m_ticket = 0;
        m_fetching = false;
        pageAnswered(answer);
    };
    if (m_conditions.mode == 1) {
        request.nvr_search_id = m_nvrSearchId;
        ResendingRequest::Options options;
        options.maxResends = 60;
        m_resend = ResendingRequest::send<TelvarGetSnapCompareResultResponseMessage, TelvarGetSnapCompareResultRequestMessage>(
                request, this,
                [](TelvarGetSnapCompareResultRequestMessage &next, const TelvarGetSnapCompareResultResponseMessage &busy) {
                    next.nvr_search_id = busy.get_nvr_search_id();
                    next.continuation = 1;
                },
                answered, failed, options);
    } else {
        m_ticket = ClientRequest::send<TelvarGetSnapCompareResultResponseMessage>(request, this, answered, failed);
    }
}

void CompareExportJob::pageFailed()
{
    if (!m_running)
        return;
    if (m_total == 0) {
        // Not even the first page: nothing to export.
        end(false, tk("TK_DataError"));
        return;
    }
    m_nvrSearchId = 0;
    const int known = int(m_items.size()) + m_lost;
    m_lost += std::min(pageSize(), std::max(0, m_total - known));
    ++m_nextPage;
    if (int(m_items.size()) + m_lost >= m_total)
        m_pagesDone = true;
    else
        fetchPage();
    progress();
    checkComplete();
}

void CompareExportJob::pageAnswered(TelvarGetSnapCompareResultResponseMessage &answer)
{
    if (!m_running)
        return;
    m_nvrSearchId = answer.get_nvr_search_id();
    const std::vector<SnapCompareResult> &results = answer.get_results();
    if (m_total == 0) {
        m_total = answer.get_total_count();
        if (m_total == 0 || results.empty()) {
            end(false, tk("TK_DataError"));
            return;
        }
        m_progress->showAddProcessBar(0, m_total);
    }
    const int first = int(m_items.size());
    for (const SnapCompareResult &r : results) {
        Item item;
        item.result = std::make_shared<SnapCompareResult>(r);
        m_items.push_back(item);
    }
    ++m_nextPage;
    // A short or empty page is the last, whatever the total said.
    if (int(results.size()) < pageSize() || int(m_items.size()) + m_lost >= m_total) {
        m_pagesDone = true;
        m_total = int(m_items.size()) + m_lost;
    }
    auto *ai = DAXClientAIAlarmManager::instance();
    if (m_mode == ComparePictureMode::NoPixmap) {
        for (int i = first; i < int(m_items.size()); ++i)
            m_items[size_t(i)].done = true;
    } else if (m_conditions.mode == 1) {
        // A recorder names its pictures afterwards; the next page is asked
        // for once this one's are announced.
        for (int i = first; i < int(m_items.size()); ++i)
            m_waitingKeys.insert(QString::fromStdString(m_items[size_t(i)].result->get_snap().get_snapPicUrl()), i);
        if (!m_waitingKeys.isEmpty())
            m_noticeTimer->start(g_noticeTimeoutMs);
    } else {
        for (int i = first; i < int(m_items.size()); ++i) {
            const SnapCompareResult &r = *m_items[size_t(i)].result;
            const long handle = ai->getIAUServerHandle(r.get_iauServerUid());
            const std::string &url = m_mode == ComparePictureMode::BigPixmap ? r.get_snap().get_bigPicUrl()
                                                                             : r.get_snap().get_snapPicUrl();
            if (handle <= 0) {
                qWarning().noquote() << "CompareExportJob: analysis server not reachable"
                                     << QString::fromStdString(r.get_iauServerUid()).left(64);
                markPicture(i, false);
                continue;
            }
            download(i, QString::fromStdString(url), handle);
        }
    }
    if (!m_pagesDone && !(m_conditions.mode == 1 && m_mode != ComparePictureMode::NoPixmap && !m_waitingKeys.isEmpty()))
        fetchPage();
    progress();
    checkComplete();
}

void CompareExportJob::download(int item, const QString &url, long handle)
{
    // The picture keeps the server path's folders below "pic/", from its
    // first "/"; a path leading out of "pic/" is a failed picture.
    const QString local = exportPicturePath(m_path, url);
    if (local.isEmpty()) {
        qWarning().noquote() << "CompareExportJob: refused picture path" << url.left(128);
        markPicture(item, false);
        return;
    }
    OwnerOnly::makeMissingDirs(QFileInfo(local).absolutePath());
    m_items[size_t(item)].picture = local;
    if (QFileInfo::exists(local)) {
        markPicture(item, true);
        return;
    }
    const auto ended = [this, item](bool ok) {
        markPicture(item, ok);
        checkComplete();
    };
    FileRequest::download(
            FileTask::file(local, url, int(handle)), this, [ended] { ended(true); },
            [ended](const FileRequestError &) { ended(false); });
}

void CompareExportJob::onNotices(std::vector<ST_MSGNvrMulitObectDataIndex> records)
{
    if (!m_running || m_conditions.mode != 1 || m_mode == ComparePictureMode::NoPixmap)
        return;
    bool pageEnded = false;
    for (const ST_MSGNvrMulitObectDataIndex &r : records) {
        pageEnded = pageEnded || r.get_status() == 2;
        const auto it = m_waitingKeys.find(QString::fromStdString(r.get_key_id()));
        if (it == m_waitingKeys.end())
            continue;
        const int item = it.value();
        m_waitingKeys.erase(it);
        if (r.get_pic_urls().empty())
            markPicture(item, false);
        else
            download(item, QString::fromStdString(r.get_pic_urls().front()), ClientSession::getCurClientHandle());
    }
    if (pageEnded || m_waitingKeys.isEmpty()) {
        // Whatever the page did not announce has no picture.
        const QList<int> rest = m_waitingKeys.values();
        m_waitingKeys.clear();
        for (const int item : rest)
            markPicture(item, false);
        m_noticeTimer->stop();
        if (!m_pagesDone)
            fetchPage();
    }
    checkComplete();
}


void CompareExportJob::markPicture(int item, bool ok)
{
    Item &i = m_items[size_t(item)];
    if (i.done)
        return;
    i.done = true;
    i.failed = !ok;
    if (ok)
        ++m_picDone;
    else
        ++m_picFailed;
    progress();
}

void CompareExportJob::progress()
{
    if (!m_running || m_total == 0)
        return;
    if (m_mode == ComparePictureMode::NoPixmap)
        m_progress->changeProcess(m_total, m_lost, int(m_items.size()));
    else
        m_progress->changeProcess(m_total, m_picFailed + m_lost, m_picDone);
}

void CompareExportJob::checkComplete()
{
    if (!m_running || m_writing || !m_pagesDone || m_fetching || FileRequest::pendingCount(this) > 0
        || !m_waitingKeys.isEmpty())
        return;
    for (const Item &i : m_items)
        if (!i.done)
            return;
    write();
}

void CompareExportJob::write()
{
    if (m_items.empty()) {
        end(false, tk("TK_DataError"));
        return;
    }
    m_writing = true;
    m_rows.clear();
    QList<QVariant> header;
    for (const QString &t : compareExportHeader(idCardColumn(), m_mode))
        header << t;
    m_rows << header;
    buildRows(0, m_generation);
}

void CompareExportJob::buildRows(int from, quint64 generation)
{
    if (!m_running || generation != m_generation)
        return;
    // A few hundred rows a turn of the event loop: the GUI thread never
    // waits for a whole month's rows.
    constexpr int kRowsPerTurn = 200;
    const bool idCard = idCardColumn();
    const bool recorder = m_conditions.mode == 1;
    const QString failedText = tk("TK_DownloadFailed");
    const int to = std::min(int(m_items.size()), from + kRowsPerTurn);
    for (int n = from; n < to; ++n) {
        const Item &i = m_items[size_t(n)];
        m_rows << compareExportRow(*i.result, recorder, idCard, m_mode, i.failed ? failedText : i.picture);
    }
    if (to < int(m_items.size())) {
        QTimer::singleShot(0, this, [this, to, generation] { buildRows(to, generation); });
        return;
    }
    if (!m_thread) {
        m_thread = new QThread(this);
        m_writer = new WriteExcelInThread;
        m_writer->moveToThread(m_thread);
        connect(this, &CompareExportJob::saveExcel, m_writer, &WriteExcelInThread::saveExcel);
        connect(m_writer, &WriteExcelInThread::saveExcelWithImgFinished, this, &CompareExportJob::onWritten);
    }
    if (!m_thread->isRunning())
        m_thread->start();
    CompareExcelRows rows;
    rows.swap(m_rows);
    emit saveExcel(m_path, rows, m_mode == ComparePictureMode::SmallPixmap);
}

void CompareExportJob::onWritten(const QString &file, bool ok)
{
    m_writing = false;
    // Another export's workbook (one stopped meanwhile) is not this one's.
    if (!m_running || file != m_path)
        return;
    if (ok)
        qInfo().noquote() << "AICompareSearchWidget Export Path:" << QFileInfo(file).absoluteFilePath();
    end(ok, ok ? tk("TK_Exportcompleted") : tk("TK_SaveFailed"));
}

void CompareExportJob::end(bool ok, const QString &message)
{
    const QString file = m_path;
    stop();
    m_progress->close();
    emit finished(file, ok, message);
}
