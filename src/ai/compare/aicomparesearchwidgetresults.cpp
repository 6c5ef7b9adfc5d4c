#include "ai/compare/aicomparesearchwidget.h"
#include "common/search/searchpageshell.h"

#include "ai/compare/aicomparesearchexport.h"
#include "ai/compare/compareexportjob.h"
#include "ai/compare/comparetablewidget.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/thermal/thermalchannels.h"
#include "clientlib/core/resendingrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/calendarpluginpopup.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/aimessages.h"
#include "message/snapcomparemessages.h"
#include "message/snapmessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

// The comparison record search's results: the pages of the platform's and of a
// recorder's records, and the pictures of their rows.

namespace {

int g_pictureTimeoutMs = 30 * 1000;

} // namespace

void AICompareSearchWidget::setPictureTimeout(int ms)
{
    g_pictureTimeoutMs = ms;
}


bool AICompareSearchWidget::takePage(TelvarGetSnapCompareResultResponseMessage &answer)
{
    m_shell->showPages(answer.get_page_count(), answer.get_page_no(), answer.get_page_size(), answer.get_total_count());
    m_vecResults = answer.get_results();
    if (m_vecResults.empty()) {
        m_grid->updateDataFromCache();
        endSearch(true);
        tip(AppLanguageTr::translate("TK_DataError"), 2);
        return false;
    }
    // Cells need the grid's columns: a page not shown yet lays it out first.
    if (m_grid->table()->columnCount() == 0)
        m_grid->updateDataFromCache();
    m_cellsLeft = int(m_vecResults.size());
    m_pictureTimer->start(g_pictureTimeoutMs);
    return true;
}

void AICompareSearchWidget::showPlatformPage(TelvarGetSnapCompareResultResponseMessage &answer)
{
    m_requestTicket = 0;
    m_awaitingAnswer = false;
    qDebug() << "AICompareSearchWidget::slotGoToPage() pageNum " << answer.get_page_no() << " pageSize "
             << answer.get_page_size() << " pageCount " << answer.get_page_count();
    if (!takePage(answer))
        return;
    bool reachable = true;
    for (int i = 0; i < int(m_vecResults.size()) && reachable; ++i) {
        const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(m_vecResults[size_t(i)].get_iauServerUid());
        if (handle <= 0) {
            qWarning().noquote() << "AICompareSearchWidget::startDownloadPic() getIAUServerHandle Error"
                                 << QString::fromStdString(m_vecResults[size_t(i)].get_iauServerUid());
            tip(AppLanguageTr::translate("TK_ConnectIAUFaile!"), 2);
            reachable = false;
            // The rest of the page is not fetched: its cells do not come.
            m_cellsLeft = int(m_tasks.size());
            break;
        }
        startDownloadPic(i);
    }
    checkFinished();
}

void AICompareSearchWidget::startDownloadPic(int index)
{
    const SnapCompareResult &r = m_vecResults[size_t(index)];
    auto *ai = DAXClientAIAlarmManager::instance();
    PictureTask task;
    task.result = std::make_shared<SnapCompareResult>(r);
    task.index = index;
    QList<QPair<QString, QString>> files;
    const QString snapUrl = QString::fromStdString(r.get_snap().get_snapPicUrl());
    // A server path that would lead out of the cache is a failed picture.
    task.snapPath = SnapCache::localPath(snapUrl);
    files.append({task.snapPath, snapUrl});
    const QString personUrl = QString::fromStdString(r.get_archive().get_personPicUrl());
    task.stranger = r.get_archive().get_personId() <= 0 || personUrl.isEmpty();
    if (task.stranger) {
        qDebug() << "AICompareSearchWidget::startDownloadPic no person info find" << r.get_snap().get_similarity();
        task.libPath = QString::fromLatin1(kCompareNoPerson);
    } else {
        task.libPath = SnapCache::localPath(personUrl);
        files.append({task.libPath, personUrl});
    }
    queueTask(task, ai->getIAUServerHandle(r.get_iauServerUid()), files);
}

void AICompareSearchWidget::queueTask(PictureTask task, long handle, const QList<QPair<QString, QString>> &files)
{
    // The snapshot first, then the library face.
    FileTask transfer;
    transfer.clientHandle = int(handle);
    for (int i = 0; i < files.size(); ++i) {
        const auto &f = files.at(i);
        if (f.first.isEmpty()) {
            // A refused path is a failed picture: the placeholder, no download.
            (i == 0 ? task.snapPath : task.libPath) = QString::fromLatin1(kCompareUnloaded);
            continue;
        }
        if (QFileInfo::exists(f.first))
            continue; // in the cache already
        if (std::none_of(transfer.files.begin(), transfer.files.end(),
                         [&](const FileTask::File &t) { return t.local == f.first; }))
            transfer.files.append(FileTask::File{f.first, f.second});
    }
    const quint64 key = ++m_nextTask;
    m_tasks.insert(key, task);
    if (transfer.files.isEmpty()) {
        // Cached: the cell is filled on a later turn of the event loop, one
        // cell a turn, so a page of cached pictures never holds the loop.
        QTimer::singleShot(0, this, [this, key] {
            const auto it = m_tasks.find(key);
            if (it == m_tasks.end())
                return;
            const PictureTask done = it.value();
            m_tasks.erase(it);
            fillCell(done);
        });
        return;
    }
    FileRequest::download(
            transfer, this, [this, key] { picturesEnded(key, 0); },
            [this, key](const FileRequestError &error) { picturesEnded(key, error.code()); });
}

void AICompareSearchWidget::picturesEnded(quint64 key, int code)
{
    const auto it = m_tasks.find(key);
    // A task of an older search, or one timed out: dropped.
    if (it == m_tasks.end())
        return;
    PictureTask &task = it.value();
    if (code != 0) {
        // The first failure's code names the placeholder of every picture missing.
        const QString placeholder = task.recorder ? QString::fromLatin1(kCompareUnloaded)
                                    : code == TelvarError::FileMissingOnServer
                                            ? QString::fromLatin1(kCompareNoPhoto)
                                            : QString::fromLatin1(kCompareUnloaded);
        if (task.recorder) {
            task.snapPath = placeholder;
            if (!task.stranger)
                task.libPath = placeholder;
        } else {
            if (!QFileInfo::exists(task.snapPath))
                task.snapPath = placeholder;
            if (!task.stranger && !QFileInfo::exists(task.libPath))
                task.libPath = placeholder;
        }
    }
    const PictureTask done = task;
    m_tasks.erase(it);
    fillCell(done);
}

void AICompareSearchWidget::fillCell(const PictureTask &task)
{
    int row = 0;
    int column = 0;
    if (!m_grid->getRowAndColumnByIndex(task.index, row, column)) {
        qCritical() << "AICompareSearchWidget::setTemperatureCompareInfo() getRowAndColumnByIndex error,index:" << task.index;
    } else {
        CompareUnitInfo info = compareUnitInfo(*task.result, task.recorder, task.stranger, task.snapPath, task.libPath,
                                               m_vecPersonGroups);
        info.row = row;
        info.column = column;
        m_grid->setUnitInfo(info);
        m_grid->addDataToCache(info);
    }
    --m_cellsLeft;
    checkFinished();
}

void AICompareSearchWidget::checkFinished()
{
    if (m_searching && !m_awaitingAnswer && m_cellsLeft <= 0 && m_tasks.isEmpty())
        endSearch(true);
}

void AICompareSearchWidget::endSearch(bool ok)
{
    const bool wasSearching = m_searching;
    m_searching = false;
    m_pictureTimer->stop();
    m_tasks.clear();
    FileRequest::cancelAll(this);
    m_mapKeyIndex.clear();
    m_earlyNotices.clear();
    m_cellsLeft = 0;
    setControlsEnabled(true);
    if (!wasSearching)
        return;
    if (ok && !m_vecResults.empty())
        slotSearchSuccess();
    emit searchEnded(ok);
}

void AICompareSearchWidget::slotSearchSuccess()
{
    tip(AppLanguageTr::translate("TK_SearchFinished"), 1);
}

void AICompareSearchWidget::slotSearchFailed(const QString &text)
{
    tip(AppLanguageTr::translate("TK_SearchFailed") + text, 2);
}

void AICompareSearchWidget::showNvrPage(TelvarGetSnapCompareResultResponseMessage &answer)
{
    m_awaitingAnswer = false;
    m_nNvrSearchId = answer.get_nvr_search_id();
    if (!takePage(answer))
        return;
    for (int i = 0; i < int(m_vecResults.size()); ++i)
        m_mapKeyIndex.insert(QString::fromStdString(m_vecResults[size_t(i)].get_snap().get_snapPicUrl()), i);
    qInfo() << "AICompareSearchWidget::slotGoToPage(),NVR Mode,PageNum: " << answer.get_page_no()
                << "PageSize: " << answer.get_page_size() << "ResponseSize: " << m_vecResults.size();
    std::vector<ST_MSGNvrMulitObectDataIndex> early;
    early.swap(m_earlyNotices);
    if (!early.empty())
        slot_nvrMulitObectDataDownloadNotifyMessage(early);
}

void AICompareSearchWidget::slot_nvrMulitObectDataDownloadNotifyMessage(std::vector<ST_MSGNvrMulitObectDataIndex> infolist)
{
    if (m_nSearchMode != 1 || !m_searching)
        return;
    if (m_awaitingAnswer) {
        // The page's answer is still on its way; its notices wait for it
        // (bounded by one page's worth).
        for (const ST_MSGNvrMulitObectDataIndex &r : infolist)
            if (m_earlyNotices.size() < 200)
                m_earlyNotices.push_back(r);
        return;
    }
    for (const ST_MSGNvrMulitObectDataIndex &r : infolist) {
        const QString key = QString::fromStdString(r.get_key_id());
        const auto it = m_mapKeyIndex.find(key);
        if (it == m_mapKeyIndex.end()) {
            qCritical().noquote() << "AICompareSearchWidget::slot_nvrMulitObectDataDownloadNotifyMessage() query,keyid: "
                                  << key.left(64) << "error,not find!!!!!!!";
            continue;
        }
        if (r.get_pic_urls().empty()) {
            qCritical().noquote() << "AICompareSearchWidget::slot_nvrMulitObectDataDownloadNotifyMessage() query,url empty ??????"
                                  << "keyid:" << key.left(64);
            continue;
        }
        const int index = it.value();
        // One cell per result: a key announced twice is filled once.
        m_mapKeyIndex.erase(it);
        startNvrDownloadPic(r, index);
    }
}

void AICompareSearchWidget::startNvrDownloadPic(const ST_MSGNvrMulitObectDataIndex &record, int index)
{
    PictureTask task;
    task.result = std::make_shared<SnapCompareResult>(m_vecResults[size_t(index)]);
    task.index = index;
    task.recorder = true;
    task.stranger = record.get_person_text().empty();
    const std::vector<std::string> &urls = record.get_pic_urls();
    QList<QPair<QString, QString>> files;
    const QString snapUrl = QString::fromStdString(urls.front());
    task.snapPath = SnapCache::localPath(snapUrl);
    files.append({task.snapPath, snapUrl});
    if (task.stranger) {
        task.libPath = QString::fromLatin1(kCompareNoPerson);
    } else {
        const QString libUrl = QString::fromStdString(urls.size() >= 2 ? urls[1] : urls.front());
        task.libPath = SnapCache::localPath(libUrl);
        files.append({task.libPath, libUrl});
    }
    queueTask(task, ClientSession::getCurClientHandle(), files);
}

