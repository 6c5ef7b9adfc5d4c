/*
 * Each method locks for itself, so an isEmpty() answer can be stale by the next call; a consumer
 * should go by what pop() returns.
 */
#include "video/timeline/recordqueryqueue.h"

bool RecordQueryQueue::push(const RecordInfoBySegment &query)
{
    QMutexLocker lock(&m_lock);
    m_queries.append(query);
    return true;
}

bool RecordQueryQueue::pop(RecordInfoBySegment &query)
{
    QMutexLocker lock(&m_lock);
    if (m_queries.isEmpty())
        return false;
    query = m_queries.takeFirst();
    return true;
}

void RecordQueryQueue::clear()
{
    QMutexLocker lock(&m_lock);
    m_queries.clear();
}

void RecordQueryQueue::removeByChannelUid(const QString &channelUid)
{
    QMutexLocker lock(&m_lock);
    for (int i = 0; i < m_queries.size(); ++i) {
        if (m_queries.at(i).getChannelUID() == channelUid) {
            m_queries.remove(i);
            // Returning at once leaves later duplicates queued and avoids stepping over the
            // element that moved into this index.
            return;
        }
    }
}

bool RecordQueryQueue::isEmpty()
{
    QMutexLocker lock(&m_lock);
    return m_queries.isEmpty();
}
