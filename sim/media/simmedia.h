#pragma once

// The simulator's media service: RTSP streams of the cameras' live and
// recorded video on gst-rtsp-server, on a port of its own chosen free when
// the service starts (several simulators run side by side). A test pattern
// with the channel's name and a clock drawn in: the wall clock for live
// video, the record time for recorded video (following the requested start,
// seek position and speed). H.264 in RTP, which the client's players decode.
//
// A stream opens only with a token the play-address request handed out to a
// signed-in session that sees the channel; the encoders are bounded (96
// plays at once, 40 per user), a place taken at PLAY. A connection that
// described or set up a stream without playing it holds one of 16 places
// (4 per user) and is closed after 5 s; a DESCRIBE beyond them is refused
// (503), a PLAY beyond the plays' places too (453). Request bodies are read
// only after a request named a live token, and only up to 4 KiB (413).
// Every open, seek, speed change, pause, resume and stop is kept in a log
// that tests read.
//
// The GLib main loop of the RTSP server runs in a thread of its own with its
// own main context; the calls below are safe from any thread.

#include "sim/media/simtalkservice.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <string>
#include <vector>

class SimOutletViews;
class SimPtzViews;

// What the service holds its clients to (SimServerOptions gives them).
struct SimMediaLimits
{
    // A connected talk whose operator sent no sound for this long ends.
    int talkSilenceMs = SimTalkService::kSilenceMs;
    // A connected talk ends after this long.
    int talkMaxMs = SimTalkService::kMaxTalkMs;
    // Play addresses one user holds at once: handing out one more drops the
    // user's oldest that no stream is playing.
    int playAddressesPerUser = 256;
};

struct SimPlayGrant
{
    int channelId = 0;
    std::string channelUid;
    QString channelName;
    int streamId = 1;   // 1 main, 2 secondary
    int playType = 32;  // 32 live, 16 recorded, 2 download of a range
    // Recorded play: seconds since the epoch.
    qint64 start = 0;
    qint64 end = 0;
    qint64 position = 0;
    int speedIndex = 3; // 0 .. 6, 3 normal
    std::string user;
    // The session token of the sign-in that asked for the address: the
    // address lives no longer than that session (revokeSession).
    std::string session;
    // What this play continues: empty for a new play, else "seek", "speed"
    // or "resume" (the kind of change against the play it continues).
    QString change;
    // The token of the play this one continues.
    std::string continues;
    // Recorded play backwards: the record time counts down from position
    // and the stream ends at start.
    bool reverse = false;
    // The channel's media ability (TelvarChannel::media_ability): its
    // picture (plain, fish-eye, four sensors) and whether live video carries
    // its sound.
    int mediaAbility = 0;
};

struct SimMediaEvent
{
    qint64 timeMs = 0;   // since the epoch
    QString op;          // "open", "seek", "speed", "pause", "resume", "stop", "refused", "download"
    int channelId = 0;
    std::string channelUid;
    int streamId = 0;
    int playType = 0;
    std::string user;
    qint64 position = 0; // recorded play: where it starts (seconds since the epoch)
    int speedIndex = 3;
};

class SimMediaService
{
public:
    explicit SimMediaService(const QString &listenAddress, const SimMediaLimits &limits = {});
    ~SimMediaService();
    SimMediaService(const SimMediaService &) = delete;
    SimMediaService &operator=(const SimMediaService &) = delete;

    // Starts the RTSP server on a free port once; true when it runs.
    bool ensureStarted(QString *error = nullptr);
    quint16 port() const;
    // Starts the record download service (sim/media/simrecordservice.h) once;
    // its port, 0 before.
    bool ensureRecordStarted(QString *error = nullptr);
    quint16 recordPort() const;
    // Slices the record service encoded (0 before it started).
    quint64 recordSlicesEncoded() const;
    // The talk endpoint (sim/media/simtalkservice.h), started on first use.
    bool ensureTalkStarted(QString *error = nullptr);
    quint16 talkPort() const;
    // A token for a talk with the channel; empty while its talk is taken.
    std::string openTalk(const SimTalkGrant &grant);
    bool stopTalk(const std::string &token, const std::string &session);
    SimTalkReport talkReport(int channelId) const;
    QString listenAddress() const;

    // Hands out a token for the play, in a time that does not grow with the
    // addresses held; a continued play names the token it continues, which
    // must belong to the same user and channel.
    std::string grant(const SimPlayGrant &play);
    // Addresses the user holds now.
    int grantsOf(const std::string &user) const;
    bool findGrant(const std::string &token, SimPlayGrant *out = nullptr) const;
    // Ends every address handed to the session (SimPlayGrant::session): they
    // open nothing more, downloads get no further slice, and the streams
    // playing them are closed at once; its talks end too. Returns how many
    // addresses ended.
    int revokeSession(const std::string &session);

    // The log keeps the newest kEventsKept events, oldest first: a demo
    // server plays for days, three windows of a monitoring page alone
    // switching channels every ten seconds.
    static constexpr size_t kEventsKept = 4096;
    std::vector<SimMediaEvent> events() const;
    // "op channelId" lines, oldest first: a compact view for tests.
    QStringList eventSummary() const;
    void clearEvents();
    // Streams open now.
    int openStreams() const;
    // The views of the channels whose live picture turns (sim/media/simptzview.h).
    SimPtzViews &ptzViews();
    // What the decoder outlets' live pictures show (sim/media/simoutletview.h).
    SimOutletViews &outletViews();

    // Frames per second and picture size of a stream.
    static int frameRate(int streamId);
    static int frameWidth(int streamId);
    static int frameHeight(int streamId);
    static double speedOfIndex(int speedIndex);

    class Private;

private:
    std::unique_ptr<Private> d;
};
