#pragma once

#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QHash>
#include <QtCore/QReadWriteLock>

class RecordInfoByData;
class RecordInfoBySegment;
class TelvarQueryRecordDateRequestMessage;

// Which recordings exist for a channel. queryRecordDate runs in the GUI
// thread; queryRecordBySegment also runs on the playback page's record-index
// thread, so it never touches the client's device cache (which the GUI
// thread changes on notices): it reads a locked index of channel -> device
// that the GUI thread keeps current.
class DAXClientPlaybackManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientPlaybackManager *instance();

    // The answer (TelvarQueryRecordDateResponseMessage, or null on timeout)
    // reaches info's receiver as event 2012. False when the channel or its
    // device is unknown; nothing is sent then.
    bool queryRecordDate(RecordInfoByData &info);
    // The same request filled, for pages that send it through
    // ClientRequest; false (request untouched) when the channel or its
    // device is unknown.
    bool recordDateRequest(const RecordInfoByData &info, TelvarQueryRecordDateRequestMessage &request);
    // 0 with the page's segments in segment (each naming the channel in its
    // third text); -1 unknown channel or device;
    // -5021 no segments (the list is emptied); else the request's error code
    // with segment unchanged. Any thread.
    int queryRecordBySegment(RecordInfoBySegment &segment);
    // GUI thread: rereads the client's channels. The page calls it before it
    // starts its record-index thread; notices and GUI-thread queries do it too.
    void syncChannelIndex();
    // GUI thread (elsewhere nothing): syncChannelIndex when the index was
    // read in another session, or never. Whoever queues a query for another
    // thread calls it first, since that thread cannot read the channels.
    void ensureChannelIndex();

private:
    DAXClientPlaybackManager();
    // 0 with *deviceId, -1 no channel, -2 no device.
    int deviceOfChannel(const QString &uid, int *deviceId);

    struct ChannelEntry
    {
        int deviceId = 0;
        bool deviceKnown = false;
    };
    QReadWriteLock m_indexLock;
    QHash<QString, ChannelEntry> m_channelIndex; // by channel uid
    int m_indexHandle = 0;                       // the session the index was read in
};
