#include "monitor/services/personsnapfeeds.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "message/aimessages.h"
#include "video/kit/live/livework.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

using namespace PersonSnapRules;

namespace {

constexpr int kFaceTarget = 0;

// A picture's pair of the task: its place in the cache, or the placeholder
// where the server's path would lead out of it.
FileTask::File pictureFile(const QString &local, const QString &remote)
{
    if (local.isEmpty())
        return {QLatin1String(kNoPicture), QLatin1String(kNoPicture)};
    return {local, remote};
}

// An analysis device, or a camera whose faces an analysis server compares
// (the thermal cameras that screen the faces passing them).
bool comparedByAnalysis(const TelvarSnapTargetSource &source)
{
    if (DeviceTypes::isAIDevice(source.get_device_type()))
        return true;
    const TelvarChannel *channel = SessionDevices::getChannelByUid(QString::fromStdString(source.get_channel_uid()));
    const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
    return device && device->get_iau_id() > 0;
}

} // namespace

PersonSnapFeeds::PersonSnapFeeds(QObject *parent) : QObject(parent)
{
    // Pictures come over the analysis servers' connections: the feeds wait
    // until the session knows them rather than ask for them on the spot.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this] {
        m_serversKnown = true;
        if (m_queryWanted)
            searchStrangers();
    });
}

PersonSnapFeeds::~PersonSnapFeeds()
{
    release();
}

QString PersonSnapFeeds::localFacePath(const QString &serverPath)
{
    return DAXClientPersonLibManager::convertToLocalRegistAbsPath(serverPath);
}

QString PersonSnapFeeds::facePictureOf(const TempGroupInfo &record)
{
    const QString local = localFacePath(firstFacePictures(record).second.value(0));
    return local.isEmpty() ? QLatin1String(kNoPicture) : local;
}

void PersonSnapFeeds::release()
{
    if (m_released)
        return;
    m_released = true;
    ClientRequest::cancel(m_query);
    m_query = 0;
    FileRequest::cancelAll(this);
    m_strangerTasks.clear();
    m_compareTasks.clear();
}

void PersonSnapFeeds::processCompareNotifies(const TelvarCompareNotifyMessageList &notices, bool live)
{
    LiveWork::Scope work("monitor", LiveWork::Notice);
    for (const TelvarCompareNotifyMessage &notice : notices)
        processCompareNotify(notice, live);
}

void PersonSnapFeeds::processCompareNotify(const TelvarCompareNotifyMessage &notice, bool live)
{
    const TelvarSnapTargetInfo snapshot = notice.getSnapTarget();
    const TelvarSnapTargetSource &source = snapshot.get_source();
    if (!comparedByAnalysis(source) || source.get_target_type() != kFaceTarget)
        return;
    qInfo().noquote() << "URL:" << QString::fromStdString(source.get_snap_url());
    const std::vector<TelvarArchiveCompareInfo> &results = notice.getListArchive();
    // A face that matched no archive comes without results: it is one
    // comparison with nobody.
    if (results.empty()) {
        compareNotifyReceived(snapshot, TelvarArchiveCompareInfo(), live);
        return;
    }
    for (const TelvarArchiveCompareInfo &result : results)
        compareNotifyReceived(snapshot, result, live);
}

bool PersonSnapFeeds::serversKnown()
{
    return m_serversKnown;
}

void PersonSnapFeeds::compareNotifyReceived(TelvarSnapTargetInfo snapshot, TelvarArchiveCompareInfo compareInfo,
                                            bool live)
{
    if (m_released || (m_intakeOpen && !m_intakeOpen()))
        return;
    TelvarSnapTargetSource source = snapshot.get_source();
    // Only an over-temperature ever enters the list: other faces are not fetched.
    if (!isOverTemperature(source) || !serversKnown())
        return;
    const QString snapUrl = QString::fromStdString(source.get_snap_url());
    FileTask task;
    task.files << pictureFile(SnapCache::localPath(snapUrl), snapUrl);
    source.snap_url = task.files.first().local.toStdString();
    snapshot.source = source;
    const QString archiveUrl = QString::fromStdString(compareInfo.get_archive_image_url());
    if (!archiveUrl.isEmpty() && compareInfo.get_archive_id() != telvar::kUnsetInt) {
        task.files << pictureFile(SnapCache::localPath(archiveUrl), archiveUrl);
    } else {
        qDebug() << "no register scores " << compareInfo.get_score();
        task.files << FileTask::File{QLatin1String(kNoPicture), QLatin1String(kNoPicture)};
        compareInfo.score = 0.0f;
    }
    compareInfo.archive_image_url = task.files.at(1).local.toStdString();
    qDebug() << "PersonSnapStatistic::compareNotifyReceived " << "sourceurl " << task.files.first().local
             << "personurl " << task.files.at(1).local << "scores " << compareInfo.get_score();
    SnapComparesMessage record;
    record.snapTarget = snapshot;
    record.compareInfo = compareInfo;
    record.dataSource = 1;
    record.live = live;
    const QString serverUid = QString::fromStdString(source.get_server_uid());
    long handle = 0;
    if (ClientSession::getLoginServerUid() != source.get_server_uid()) {
        handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(serverUid);
        if (handle <= 0)
            emit tipRequested(AppLanguageTr::translate(QStringLiteral("TK_ConnectIAUFaile!")) + serverUid, 2);
    }
    task.clientHandle = int(qMax(0L, handle));
    // A picture in the cache already is taken as it is.
    task.reuse = true;
    auto ticket = std::make_shared<FileRequest::Ticket>(0);
    *ticket = FileRequest::download(
            task, this, [this, ticket, record] { compareTaskEnded(*ticket, record, true); },
            [this, ticket, record](const FileRequestError &) { compareTaskEnded(*ticket, record, false); });
    m_compareTasks.insert(*ticket);
}

void PersonSnapFeeds::compareTaskEnded(FileRequest::Ticket ticket, const SnapComparesMessage &record, bool ok)
{
    LiveWork::Scope work("monitor", LiveWork::Picture);
    if (!m_compareTasks.remove(ticket))
        return;
    if (!ok) {
        qDebug() << " PersonSnapStatistic::download fail" << ticket;
        return;
    }
    if (!m_overTemp.add(record))
        return;
    m_snapCache.findData(QString::fromStdString(record.snapTarget.get_source().get_snap_url()));
    m_snapCache.retainOnly(m_overTemp.picturePaths());
    emit listsChanged();
}

void PersonSnapFeeds::searchStrangers()
{
    if (m_released)
        return;
    if (!m_serversKnown) {
        m_queryWanted = true;
        return;
    }
    m_queryWanted = false;
    const QDateTime now = QDateTime::currentDateTime();
    ST_TempGroupRetrievalParam param;
    param.min_occurs = 0;
    param.query_kind = 2;
    param.start_time = QString(now.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")).toStdString();
    param.end_time = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    TelvarGetTemporaryGroupInfoRequestMessage request;
    request.setRetrievalParam(param);
    request.page_no = 1;
    request.page_size = kStrangerPageSize;
    request.user_id = ClientSession::getCurUserId();
    // A new query replaces the one before and the faces still on their way;
    // the rows shown stay until a successful answer replaces them, so a
    // refused or failed query leaves the panel as it was.
    ClientRequest::cancel(m_query);
    for (FileRequest::Ticket t : qAsConst(m_strangerTasks))
        FileRequest::cancel(t);
    m_strangerTasks.clear();
    const quint64 generation = ++m_generation;
    m_query = ClientRequest::send<TelvarGetTemporaryGroupInfoResponseMessage>(
            request, this,
            [this, generation](TelvarGetTemporaryGroupInfoResponseMessage &answer) {
                m_query = 0;
                if (!m_strangerList.isEmpty()) {
                    m_strangerList.clear();
                    emit listsChanged();
                }
                m_faceCache.clear();
                m_strangerInfos = answer.get_temp_groups();
                if (m_strangerInfos.size() > size_t(kStrangerPageSize))
                    m_strangerInfos.resize(kStrangerPageSize);
                for (const TempGroupInfo &record : m_strangerInfos) {
                    const QPair<QString, QStringList> faces = firstFacePictures(record);
                    if (faces.second.isEmpty()) {
                        qDebug() << "PersonSnapStatistic::queryStrangerSnapInfo" << record.get_id() << " without face!";
                        continue;
                    }
                    downloadPic(faces.second.first(), record, generation);
                }
                emit strangerQueryEnded(true);
            },
            [this](const ClientRequestError &error) {
                m_query = 0;
                emit messageRequested(AppLanguageTr::translate(QStringLiteral("TK_GetPersonFailed :")) + error.text(), 2);
                emit strangerQueryEnded(false);
            });
}

void PersonSnapFeeds::downloadPic(const QString &picPath, const TempGroupInfo &record, quint64 generation)
{
    if (picPath.isEmpty()) {
        qDebug() << "PersonSnapStatistic::downloadPic picPath empty";
        emit messageRequested(AppLanguageTr::translate(QStringLiteral("TK_downloadPicFailed")), 2);
        return;
    }
    const QPair<QString, QStringList> faces = firstFacePictures(record);
    if (faces.first.isEmpty() || faces.second.isEmpty())
        return;
    FileTask task;
    const QString local = localFacePath(picPath);
    // The face cache's folders are made by whoever writes into them first.
    if (!local.isEmpty())
        QDir().mkpath(QFileInfo(local).absolutePath());
    task.files << pictureFile(local, picPath);
    if (ClientSession::getLoginServerUid() != faces.first.toStdString()) {
        const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(faces.first);
        if (handle <= 0) {
            qDebug() << "PersonSnapStatistic::downloadPic getIAUServerHandle Error";
            emit messageRequested(AppLanguageTr::translate(QStringLiteral("TK_ConnectIAUFaile! ")) + faces.first, 2);
            return;
        }
        task.clientHandle = int(handle);
    }
    task.reuse = true;
    auto ticket = std::make_shared<FileRequest::Ticket>(0);
    *ticket = FileRequest::download(
            task, this, [this, ticket, generation, record] { strangerTaskEnded(*ticket, generation, record, true); },
            [this, ticket, generation, record](const FileRequestError &error) {
                qDebug() << " PersonSnapStatistic::download fail" << error.code();
                strangerTaskEnded(*ticket, generation, record, false);
            });
    m_strangerTasks.insert(*ticket);
}

void PersonSnapFeeds::strangerTaskEnded(FileRequest::Ticket ticket, quint64 generation, const TempGroupInfo &record,
                                        bool ok)
{
    LiveWork::Scope work("monitor", LiveWork::Picture);
    // A face of an earlier query is not this list's.
    if (!m_strangerTasks.remove(ticket) || generation != m_generation)
        return;
    if (!ok) {
        qDebug() << " PersonSnapStatistic::download fail" << ticket;
        return;
    }
    m_strangerList.append(record);
    m_faceCache.findData(facePictureOf(record));
    emit listsChanged();
}
