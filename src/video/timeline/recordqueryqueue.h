#pragma once

// Pending record queries of a CameraRecordInfoThread, oldest first. The
// owner's GUI thread pushes, the worker pops; every operation holds the lock
// for its whole duration. Duplicates are kept: a channel queued twice is
// queried twice, and the later answer wins.

#include "clientlib/playback/recordqueryinfo.h"

#include <QtCore/QMutex>
#include <QtCore/QVector>

class RecordQueryQueue
{
public:
    RecordQueryQueue() = default;
    virtual ~RecordQueryQueue() = default;

    bool push(const RecordInfoBySegment &query);
    // False with query untouched when nothing is pending.
    bool pop(RecordInfoBySegment &query);
    void clear();
    // Drops the oldest pending query of the channel, if any.
    void removeByChannelUid(const QString &channelUid);
    bool isEmpty();

private:
    QVector<RecordInfoBySegment> m_queries;
    QMutex m_lock;
};
