/*
 * Keeps a list of registered channels, each with its query and newest answer, and a queue of
 * queries waiting to run. The owner's calls copy the current window into a query, push it and wake
 * the worker; run repeats queryRecord, which pops a query, gathers its pages and puts the result
 * back into the list. m_camerasLock guards the list, while m_pauseLock guards the sleeping and the
 * flag that ends an idle. Removing a channel from the list is enough to have its running query's
 * answer discarded.
 */
#include "video/timeline/camerarecordinfothread.h"

#include "clientlib/playback/daxclientplaybackmanager.h"
#include "video/timeline/recordtime.h"

#include <QtCore/QDebug>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QMetaType>

namespace {

// A page of this many segments means more may follow.
constexpr int kFullPage = 100;
constexpr int kDefaultPageSize = 500;
constexpr int kNoSegments = -5021;
constexpr unsigned long kQueryPauseMs = 1000;
constexpr unsigned long kPagePauseMs = 5;

} // namespace

CameraRecordInfoThread::CameraRecordInfoThread()
{
    // The signals carry this type from the worker to another thread, and a queued delivery needs
    // it registered.
    qRegisterMetaType<RecordInfoBySegment>("RecordInfoBySegment");
}

CameraRecordInfoThread::~CameraRecordInfoThread()
{
    if (isRunning() && m_running.load()) {
        m_running.store(false);
        {
            // The wake is sent under the lock so that it cannot fall between the worker's test of
            // m_running and its sleep, where it would be lost and the full pause waited out.
            QMutexLocker lock(&m_pauseLock);
            m_wake.wakeAll();
        }
        wait();
        quit();
    }
}

// Takes effect for queries queued from now on; one already in the queue keeps the window text it
// was given.
void CameraRecordInfoThread::setBeginTime(quint32 time)
{
    m_begin.store(time);
}

void CameraRecordInfoThread::setEndTime(quint32 time)
{
    m_end.store(time);
}

void CameraRecordInfoThread::setSpanTime(quint32 seconds)
{
    m_span.store(seconds);
}

bool CameraRecordInfoThread::addCamera(const QString &channelUid, int streamId, int precision,
                                       const std::vector<int> &recordTypes, const std::vector<int> &alarmTypes)
{
    if (hasCamera(channelUid))
        return false;
    RecordInfoBySegment query;
    query.setChannelUID(channelUid);
    query.setStreamID(streamId);
    query.setPrecision(precision);
    query.setRecordTypeList(recordTypes);
    query.setRecordAlarmTypeList(alarmTypes);
    query.setBeginTime(recordtime::toText(m_begin.load()));
    query.setEndTime(recordtime::toText(m_end.load()));
    RecordPageInfo page = query.getPageInfo();
    if (page.nPageSize < 1)
        page.nPageSize = kDefaultPageSize;
    query.setPageInfo(page);
    // Runs on the caller's thread before the push, so the worker cannot take the query ahead of
    // it.
    DAXClientPlaybackManager::instance()->ensureChannelIndex();
    m_queue.push(query);
    {
        QMutexLocker lock(&m_camerasLock);
        m_cameras.append(query);
    }
    wakeForQuery();
    return true;
}

bool CameraRecordInfoThread::hasCamera(const QString &channelUid)
{
    QMutexLocker lock(&m_camerasLock);
    for (const RecordInfoBySegment &camera : qAsConst(m_cameras)) {
        if (camera.getChannelUID() == channelUid)
            return true;
    }
    return false;
}

// Copies the entry under the lock, so the caller's copy is not touched by later answers. Without a
// match info is left as it was.
bool CameraRecordInfoThread::getCameraRecordInfo(const QString &channelUid, RecordInfoBySegment &info)
{
    QMutexLocker lock(&m_camerasLock);
    for (const RecordInfoBySegment &camera : qAsConst(m_cameras)) {
        if (camera.getChannelUID() == channelUid) {
            info = camera;
            return true;
        }
    }
    return false;
}

// Leaves the queue alone; cancelPendingQuery takes out what still waits there. addCamera refuses
// duplicates, so the first match is the only one.
void CameraRecordInfoThread::removeCamera(const QString &channelUid)
{
    QMutexLocker lock(&m_camerasLock);
    for (int i = 0; i < m_cameras.size(); ++i) {
        if (m_cameras.at(i).getChannelUID() == channelUid) {
            m_cameras.remove(i);
            return;
        }
    }
}

void CameraRecordInfoThread::cancelPendingQuery(const QString &channelUid)
{
    m_queue.removeByChannelUid(channelUid);
}

void CameraRecordInfoThread::clearAll()
{
    {
        // With the list emptied, an answer still under way finds no entry and is not reported.
        QMutexLocker lock(&m_camerasLock);
        m_cameras.clear();
    }
    if (!m_queue.isEmpty())
        m_queue.clear();
}

// Takes no lock itself: QMutex is not recursive, and requeryAll already holds m_camerasLock, so
// locking here would block forever.
bool CameraRecordInfoThread::requeryCamera(const QString &channelUid)
{
    const QString begin = recordtime::toText(m_begin.load());
    const QString end = recordtime::toText(m_end.load());
    DAXClientPlaybackManager::instance()->ensureChannelIndex();
    for (RecordInfoBySegment &camera : m_cameras) {
        if (camera.getChannelUID() != channelUid)
            continue;
        camera.setBeginTime(begin);
        camera.setEndTime(end);
        m_queue.push(camera);
    }
    wakeForQuery();
    return true;
}

void CameraRecordInfoThread::requeryAll()
{
    QMutexLocker lock(&m_camerasLock);
    QStringList uids;
    for (const RecordInfoBySegment &camera : qAsConst(m_cameras))
        uids << camera.getChannelUID();
    for (const QString &uid : qAsConst(uids))
        requeryCamera(uid);
}

// With the 3/2 span window a span of 3600 reaches 5400 seconds to each side of the centre. Entries
// keep their old record lists until the new answers replace them.
void CameraRecordInfoThread::resetQueryWindow(quint32 centre, quint32 span, int precision)
{
    const quint32 half = recordtime::halfWindow(span);
    m_begin.store(centre - half);
    m_end.store(centre + half);
    const QString begin = recordtime::toText(m_begin.load());
    const QString end = recordtime::toText(m_end.load());
    RecordPageInfo firstPage;
    firstPage.nPageNo = 1;
    firstPage.nPageCount = 0;
    firstPage.nPageSize = kDefaultPageSize;
    firstPage.nTotalCount = 0;
    DAXClientPlaybackManager::instance()->ensureChannelIndex();
    QMutexLocker lock(&m_camerasLock);
    for (RecordInfoBySegment &camera : m_cameras) {
        camera.setPrecision(precision);
        camera.setBeginTime(begin);
        camera.setEndTime(end);
        // An earlier answer may have left its own page counts in the stored query, so paging
        // starts afresh.
        camera.setPageInfo(firstPage);
        m_queue.push(camera);
    }
    wakeForQuery();
}

bool CameraRecordInfoThread::needRequery(quint32 t, bool wholeSpanMargin)
{
    QMutexLocker lock(&m_camerasLock);
    if (!m_cameras.isEmpty()) {
        const RecordInfoBySegment &first = m_cameras.constFirst();
        const quint32 begin = recordtime::fromText(first.getBeginTime());
        const quint32 end = recordtime::fromText(first.getEndTime());
        // Ruling out times at or beyond the edges first also keeps the unsigned subtractions below
        // from wrapping.
        if (t <= begin || t >= end)
            return true;
        const quint32 span = m_span.load();
        if (wholeSpanMargin) {
            if (quint32(t - span) < begin || quint32(t + span) > end)
                return true;
        } else {
            // For a window from 10:00 to 13:00 and a span of 3600 the margin is 900 seconds: 12:46
            // is 840 from the end and asks again, 12:40 is 1200 away and does not.
            const quint32 quarter = span >> 2;
            if (quint32(t - begin) < quarter || quint32(end - t) < quarter)
                return true;
        }
    }
    // Inside the margins one channel with records is enough to answer false.
    for (const RecordInfoBySegment &camera : qAsConst(m_cameras)) {
        if (!camera.getRecordList().isEmpty())
            return false;
    }
    return true;
}

bool CameraRecordInfoThread::isQueryQueueEmpty()
{
    return m_queue.isEmpty();
}

int CameraRecordInfoThread::requestPage(RecordInfoBySegment &query)
{
    return DAXClientPlaybackManager::instance()->queryRecordBySegment(query);
}

void CameraRecordInfoThread::pause(unsigned long ms)
{
    // The whole time, even when a query is queued meanwhile: the pause after
    // a query is what keeps the worker at one query a second.
    const QDeadlineTimer deadline(qint64(ms), Qt::PreciseTimer);
    QMutexLocker lock(&m_pauseLock);
    // A query queued meanwhile also wakes this wait, so the loop checks the deadline and sleeps
    // on. m_queryQueued stays set, and the next idle returns at once.
    while (m_running.load() && !deadline.hasExpired())
        m_wake.wait(&m_pauseLock, deadline);
}

void CameraRecordInfoThread::idle(unsigned long ms)
{
    const QDeadlineTimer deadline(qint64(ms), Qt::PreciseTimer);
    QMutexLocker lock(&m_pauseLock);
    // The flag is tested before sleeping, so a query pushed after the failed pop is still noticed.
    while (m_running.load() && !m_queryQueued && !deadline.hasExpired())
        m_wake.wait(&m_pauseLock, deadline);
    m_queryQueued = false;
}

void CameraRecordInfoThread::wakeForQuery()
{
    QMutexLocker lock(&m_pauseLock);
    m_queryQueued = true;
    m_wake.wakeAll();
}

bool CameraRecordInfoThread::queryRecord()
{
    RecordInfoBySegment query;
    if (!m_queue.pop(query)) {
        idle(kQueryPauseMs);
        return true;
    }
    if (query.getChannelUID().isEmpty()) {
        qDebug() << "------CameraRecordInfoThread::queryRecord, ChannelUID is NULL";
        return true;
    }
    RecordPageInfo page = query.getPageInfo();
    page.nPageNo = 1;
    query.setPageInfo(page);
    // Kept because the begin moves forward with each page. It is put back before the query is
    // stored, as needRequery reads the window from there.
    const QString beginText = query.getBeginTime();
    const quint32 begin = recordtime::fromText(beginText);
    const quint32 end = recordtime::fromText(query.getEndTime());
    QVector<RecordList> gathered;
    int result = 0;
    for (;;) {
        result = requestPage(query);
        if (result < 0) {
            // A follow-up page that finds nothing ends the paging: the window
            // held an exact multiple of a full page.
            if (result == kNoSegments && !gathered.isEmpty()) {
                // For 200 segments the pages bring 100, 100 and then this code, which counts as
                // success. On the first page the same code is reported as a failure.
                result = 0;
                break;
            }
            pause(kPagePauseMs);
            break;
        }
        const QVector<RecordList> records = query.getRecordList();
        if (records.isEmpty())
            break;
        gathered += records;
        if (records.size() != kFullPage)
            break;
        // The next page starts behind this end. An end outside the window stops the paging, since
        // the begin would otherwise leave the window or move back.
        const quint32 last = recordtime::fromText(records.constLast().strEndTime);
        if (last < begin || last > end)
            break;
        query.setBeginTime(recordtime::toText(last + 1));
        pause(kPagePauseMs);
        if (!m_running.load())
            return true; // stopping: the answer would reach nobody
    }
    // A failure on a later page discards the pages gathered so far, and the channel keeps its
    // former answer.
    if (result >= 0) {
        query.setBeginTime(beginText);
        query.setRecordList(gathered);
        bool registered = false;
        {
            QMutexLocker lock(&m_camerasLock);
            for (int i = 0; i < m_cameras.size(); ++i) {
                if (m_cameras.at(i).getChannelUID() == query.getChannelUID()) {
                    m_cameras.remove(i);
                    registered = true;
                    break;
                }
            }
            // A channel removed while its query ran stays removed.
            if (registered)
                m_cameras.append(query);
        }
        qRegisterMetaType<RecordInfoBySegment>("RecordInfoBySegment");
        // Emitted after the lock is released, so a directly connected slot may call
        // getCameraRecordInfo without blocking itself.
        if (registered)
            Q_EMIT querySuccess(query);
    } else {
        Q_EMIT queryFailed(result, query.getChannelUID());
        qDebug().noquote() << "queryRecordBySegment failed, nRet = " << result;
    }
    pause(kQueryPauseMs);
    return true;
}

// Nothing sets m_running back to true, so an object that was stopped does not work again.
void CameraRecordInfoThread::run()
{
    while (m_running.load())
        queryRecord();
    m_running.store(false);
}
