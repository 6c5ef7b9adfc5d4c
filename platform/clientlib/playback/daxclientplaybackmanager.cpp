/*
 * Answers which recordings a channel has, by month through an asynchronous request or by segment
 * through a blocking one. Both first turn the channel uid into a device id with deviceOfChannel,
 * which reads an index guarded by m_indexLock. Only the GUI thread fills that index, from the
 * session's device cache, and stamps it with the client handle it was read under. A lookup under
 * another handle fails instead of using old channels. A caller about to query from another thread
 * should therefore call ensureChannelIndex or syncChannelIndex in the GUI thread first.
 */
#include "clientlib/playback/daxclientplaybackmanager.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "dm/devicerecords.h"
#include "message/playbackmessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QThread>

namespace {

constexpr int kNoSegments = -5021;

// False as well when no application object exists, so nothing counts as the GUI thread then.
bool inGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

DAXClientPlaybackManager *DAXClientPlaybackManager::instance()
{
    // Function-local static: its creation is guarded, whichever thread comes first.
    static DAXClientPlaybackManager *manager = new DAXClientPlaybackManager;
    return manager;
}

DAXClientPlaybackManager::DAXClientPlaybackManager()
{
    // The first instance() call may come from a worker. The object must still live in the GUI
    // thread, because the connection and the queued call below run syncChannelIndex in the thread
    // it belongs to.
    if (QCoreApplication::instance() && !inGuiThread())
        moveToThread(QCoreApplication::instance()->thread());
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &DAXClientPlaybackManager::syncChannelIndex);
    // The first fill waits for the GUI event loop, so a worker's query made before that can still
    // find no channel.
    QMetaObject::invokeMethod(this, &DAXClientPlaybackManager::syncChannelIndex, Qt::QueuedConnection);
}

void DAXClientPlaybackManager::syncChannelIndex()
{
    Q_ASSERT(inGuiThread());
    // Built in a local hash without the lock, so readers on other threads wait only for the swap.
    // The old content is freed after the lock is released, since the locker is destroyed before
    // index.
    QHash<QString, ChannelEntry> index;
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        // Looked up now and stored with the channel, because a worker may not ask the device cache
        // later.
        const bool deviceKnown = SessionDevices::getDevicesById(deviceId) != nullptr;
        for (const TelvarChannel &channel : channels)
            index.insert(QString::fromStdString(channel.get_channel_uid()), {channel.get_device_id(), deviceKnown});
    }
    QWriteLocker lock(&m_indexLock);
    m_channelIndex.swap(index);
    m_indexHandle = ClientSession::getCurClientHandle();
}

void DAXClientPlaybackManager::ensureChannelIndex()
{
    if (!inGuiThread())
        return;
    {
        // The inner block releases the read lock before syncChannelIndex takes the write lock on
        // the same object; holding both would deadlock.
        QReadLocker lock(&m_indexLock);
        if (m_indexHandle == getCurClientHandle())
            return;
    }
    syncChannelIndex();
}

int DAXClientPlaybackManager::deviceOfChannel(const QString &uid, int *deviceId)
{
    // In the GUI thread every lookup rereads the channels first. Other threads rely on what was
    // last stored.
    if (inGuiThread())
        syncChannelIndex();
    const int handle = getCurClientHandle();
    QReadLocker lock(&m_indexLock);
    if (m_indexHandle != handle) {
        // Read in an earlier session: its channels are not this session's.
        lock.unlock();
        // The reread is only queued, so this call still reports an unknown channel while a later
        // one can succeed.
        QMetaObject::invokeMethod(this, &DAXClientPlaybackManager::syncChannelIndex, Qt::QueuedConnection);
        return -1;
    }
    const auto it = m_channelIndex.constFind(uid);
    if (it == m_channelIndex.constEnd())
        return -1;
    if (!it->deviceKnown)
        return -2;
    *deviceId = it->deviceId;
    return 0;
}

bool DAXClientPlaybackManager::queryRecordDate(RecordInfoByData &info)
{
    TelvarQueryRecordDateRequestMessage request;
    if (!recordDateRequest(info, request))
        return false;
    // True means only that the request was handed on; success or timeout shows later at the sender
    // object.
    sendAsyncMessage(request, info.getSenderObiect(), 0);
    return true;
}

bool DAXClientPlaybackManager::recordDateRequest(const RecordInfoByData &info,
                                                 TelvarQueryRecordDateRequestMessage &request)
{
    int deviceId = 0;
    const int found = deviceOfChannel(info.getChannelUID(), &deviceId);
    if (found == -1) {
        qDebug() << "The value of getChannelByUid is NULL";
        return false;
    }
    if (found == -2) {
        qDebug() << "The value of getDevicesByUid is NULL";
        return false;
    }
    // Filling starts only after both checks, which keeps the caller's request untouched on
    // failure.
    request.set_device_id(deviceId);
    request.setChannelUID(info.getChannelUID().toStdString());
    request.set_stream_id(info.getStreamID());
    request.set_year(info.getYear());
    request.set_month(info.getMonth());
    request.setListRecordType(info.getRecordTypeList());
    return true;
}

int DAXClientPlaybackManager::queryRecordBySegment(RecordInfoBySegment &segment)
{
    int deviceId = 0;
    const int found = deviceOfChannel(segment.getChannelUID(), &deviceId);
    if (found == -1) {
        qDebug() << "The value of getChannelByUid is NULL";
        return -1;
    }
    if (found == -2) {
        qDebug() << "The value of getDevicesByUid is NULL";
        return -1;
    }
    TelvarRecord query;
    query.set_device_id(deviceId);
    query.set_precision(segment.getPrecision());
    query.setChannelUID(segment.getChannelUID().toStdString());
    query.set_stream_id(segment.getStreamID());
    query.setBeginTime(segment.getBeginTime().toStdString());
    query.setEndTime(segment.getEndTime().toStdString());
    query.setListRecordType(segment.getRecordTypeList());
    query.setListAlarmType(segment.getRecordAlarmTypeList());
    const RecordPageInfo page = segment.getPageInfo();
    TelvarRecordQueryRequestMessage request;
    // Pages count from 1, so an unset or negative page number asks for the first page. The page
    // size is passed on as given.
    request.set_page_no(qMax(page.nPageNo, 1));
    request.set_page_size(page.nPageSize);
    request.setRecord(query);

    TelvarRecordQueryResponseMessage response;
    m_nLastResult = DAX_SendReqAndRecvResp(getCurClientHandle(), request, response);
    if (m_nLastResult != 0) {
        qDebug().noquote() << "queryRecordBySegment error " << m_nLastResult;
        return m_nLastResult;
    }
    std::vector<TelvarRecord> records;
    response.get(records);
    // A successful but empty answer gets its own code, so callers can tell it from a failure. The
    // list is emptied, while the page info keeps its earlier values.
    if (records.empty()) {
        segment.clearRecordList();
        return kNoSegments;
    }
    // Replaces the requested paging with the server's own figures, including the page and total
    // counts the caller needs to ask for further pages.
    segment.setPageInfo({response.get_page_no(), response.get_page_count(), response.get_page_size(),
                         response.get_total_count()});
    QVector<RecordList> list;
    list.reserve(int(records.size()));
    // The third text names the channel: the players are handed a channel's
    // segments without anything else to tell whose they are.
    const QString channelUid = segment.getChannelUID();
    for (const TelvarRecord &r : records) {
        list.push_back({QString::fromStdString(r.get_begin_time()), QString::fromStdString(r.get_end_time()),
                        channelUid, r.get_record_type(), r.get_alarm_type(), r.get_file_size(), r.get_stream_id()});
    }
    segment.setRecordList(list);
    return 0;
}
