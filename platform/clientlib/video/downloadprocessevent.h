#pragma once

// Events a record download worker (WorkThread) posts to the object that
// asked for the download: progress (2014) and failure (2015).

#include <QtCore/QEvent>
#include <QtCore/QString>

// Base of the client library's own posted events.
class OstrelEvent : public QEvent
{
public:
    explicit OstrelEvent(int type) : QEvent(QEvent::Type(type)) {}
};

class DownloadProcessChangeEvent : public OstrelEvent
{
public:
    static constexpr int EventType = 2014;

    // reachedTime: how far the file holds the recording; percent 0..100,
    // 100 once the finished file is in place.
    DownloadProcessChangeEvent(const QString &channelUid, const QString &beginTime, const QString &endTime,
                               const QString &reachedTime, int percent);

    void getDownloadPorcessInfo(QString &channelUid, QString &beginTime, QString &endTime, QString &reachedTime,
                                int &percent) const;

private:
    QString m_channelUid;
    QString m_beginTime;
    QString m_endTime;
    QString m_reachedTime;
    int m_percent;
};

class DownloadProcessFailedEvent : public OstrelEvent
{
public:
    static constexpr int EventType = 2015;

    // key: the task key (channel UID, "_", begin, "_", end); code: a
    // negative error code; stopWorker: whether the receiver should stop
    // the worker (a worker that failed has ended its thread already).
    DownloadProcessFailedEvent(const QString &key, const int &code, const bool &stopWorker);

    void getErrorInfo(QString &key, int &code, bool &stopWorker) const;

private:
    QString m_key;
    int m_code;
    bool m_stopWorker;
};
