#pragma once

#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QHash>
#include <QtCore/QReadWriteLock>
#include <QtCore/QString>

#include <functional>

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

    // ---- play addresses (daxclientplayurl.cpp) ----
    // The address a player opens for a channel: live (play type 32) on the
    // main (1) or secondary (2) stream, or recorded (16) between start and end
    // ("yyyy-MM-dd hh:mm:ss") from playTime at a speed index (0..6, 3 normal).
    // The server hands it out only to a session with the right to the
    // channel; it carries a token the media service checks. Empty on failure
    // (errorCode set when given). continueUrl: the address of the play this
    // one continues (a seek or speed change), so the server logs it as such;
    // reason "resume" marks the reopening after a pause. reverse: recorded
    // play backwards from playTime to startTime. frameUrl, when given, gets
    // the address of a recorded play's single frames.
    QString organizePlayUrlByChannelId(const int &channelId, const int &streamId, const int &playType,
                                       const QString &startTime = QString(), const QString &endTime = QString(),
                                       const QString &playTime = QString(), int speedIndex = 3,
                                       int *errorCode = nullptr, const QString &continueUrl = QString(),
                                       const QString &reason = QString(), bool reverse = false,
                                       QString *frameUrl = nullptr);
    // The same for a window opening a channel, without waiting: done runs
    // later on this thread with the address (and a recorded play's frame
    // address), or empty ones and the error code, never after context is gone.
    void askPlayUrl(QObject *context, int channelId, int streamId, int playType, const QString &startTime,
                    const QString &endTime, const QString &playTime, int speedIndex, bool reverse,
                    std::function<void(const QString &url, const QString &frameUrl, int errorCode)> done);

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
