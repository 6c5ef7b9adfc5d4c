/*
 * Carries the progress or the failure of a download through Qt's event queue. The constructor
 * copies the values into the event, and one getter per class hands them back together through
 * reference parameters. A receiver can tell the two classes apart by their type numbers, 2014 and
 * 2015.
 */
#include "clientlib/video/downloadprocessevent.h"

DownloadProcessChangeEvent::DownloadProcessChangeEvent(const QString &channelUid, const QString &beginTime,
                                                       const QString &endTime, const QString &reachedTime,
                                                       int percent)
    : OstrelEvent(EventType),
      m_channelUid(channelUid),
      m_beginTime(beginTime),
      m_endTime(endTime),
      m_reachedTime(reachedTime),
      m_percent(percent)
{
}

// Overwrites all five arguments and leaves the event unchanged, so it can be read again.
void DownloadProcessChangeEvent::getDownloadPorcessInfo(QString &channelUid, QString &beginTime, QString &endTime,
                                                        QString &reachedTime, int &percent) const
{
    channelUid = m_channelUid;
    beginTime = m_beginTime;
    endTime = m_endTime;
    reachedTime = m_reachedTime;
    percent = m_percent;
}

DownloadProcessFailedEvent::DownloadProcessFailedEvent(const QString &key, const int &code, const bool &stopWorker)
    : OstrelEvent(EventType), m_key(key), m_code(code), m_stopWorker(stopWorker)
{
}

void DownloadProcessFailedEvent::getErrorInfo(QString &key, int &code, bool &stopWorker) const
{
    key = m_key;
    code = m_code;
    stopWorker = m_stopWorker;
}
