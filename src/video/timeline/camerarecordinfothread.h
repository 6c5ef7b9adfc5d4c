#pragma once

// The record-index worker of a timeline: the owner (GUI thread) registers
// channels and moves the query window; the worker takes the pending queries
// one at a time, asks DAXClientPlaybackManager page by page, joins the pages
// and reports each finished query by value (querySuccess / queryFailed,
// delivered queued to the owner). It never touches widgets.
//
// Pages: the next page is asked for by moving the begin time one second past
// the last segment received; a page of 100 segments counts as full. At most
// one query per second: each is followed by a one-second pause. An empty
// queue is looked at again every second, or as soon as a query is queued, so
// a channel registered while the worker idles is asked at once.

#include "clientlib/playback/recordqueryinfo.h"
#include "video/timeline/recordqueryqueue.h"

#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QVector>
#include <QtCore/QWaitCondition>

#include <atomic>
#include <vector>

class CameraRecordInfoThread : public QThread
{
    Q_OBJECT
public:
    CameraRecordInfoThread();
    // Stops the worker and waits for it: at most the request in flight.
    ~CameraRecordInfoThread() override;

    void setBeginTime(quint32 time);
    void setEndTime(quint32 time);
    quint32 beginTime() const { return m_begin.load(); }
    quint32 endTime() const { return m_end.load(); }
    // Seconds; only needRequery reads it.
    void setSpanTime(quint32 seconds);

    // Registers the channel and queues its first query over the current
    // window; false (nothing queued) when it is registered already.
    bool addCamera(const QString &channelUid, int streamId, int precision, const std::vector<int> &recordTypes,
                   const std::vector<int> &alarmTypes);
    bool hasCamera(const QString &channelUid);
    // The channel's query with its newest answer; false when not registered.
    bool getCameraRecordInfo(const QString &channelUid, RecordInfoBySegment &info);
    void removeCamera(const QString &channelUid);
    void cancelPendingQuery(const QString &channelUid);
    void clearAll();
    // Queues every registered channel again over the current window.
    void requeryAll();
    // Window = centre -/+ 3/2 span; every channel gets the precision, the
    // window and the first page, and is queued again.
    void resetQueryWindow(quint32 centre, quint32 span, int precision);
    // Whether t is too close to the edge of the answered window (a quarter
    // span, or a whole span with wholeSpanMargin), or nothing was answered.
    bool needRequery(quint32 t, bool wholeSpanMargin);
    bool isQueryQueueEmpty();

    // Worker thread: runs one pending query (or idles a second).
    bool queryRecord();

Q_SIGNALS:
    void querySuccess(const RecordInfoBySegment &query);
    void queryFailed(const int &error, const QString &channelUid);

protected:
    void run() override;
    // One page of a query: the playback manager's answer. Tests watch the
    // requests through it.
    virtual int requestPage(RecordInfoBySegment &query);

private:
    // Called with m_camerasLock held.
    bool requeryCamera(const QString &channelUid);
    // Sleeps ms, or less when the thread is being stopped.
    void pause(unsigned long ms);
    // Like pause, but ends as soon as a query is queued.
    void idle(unsigned long ms);
    // Ends the worker's idle (the owner's thread, after a push).
    void wakeForQuery();

    std::atomic<bool> m_running{true};
    std::atomic<quint32> m_begin{0};
    std::atomic<quint32> m_end{0};
    std::atomic<quint32> m_span{3600};
    QMutex m_camerasLock;
    QVector<RecordInfoBySegment> m_cameras; // by m_camerasLock
    RecordQueryQueue m_queue;
    QMutex m_pauseLock;
    QWaitCondition m_wake;
    bool m_queryQueued = false; // by m_pauseLock
};
