#pragma once

// The state of the media service, for its files: simmedia.cpp (the loop,
// the factory's pipelines, start and stop) and simmediaclients.cpp (the
// addresses handed out and the clients that play them).

#include "sim/media/simmedia.h"
#include "sim/media/simoutletview.h"
#include "sim/media/simptzview.h"

#include <QtCore/QString>

// GLib names a member "signals", which Qt's keyword macro would rewrite.
#undef signals
#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

#include <atomic>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>

class SimRecordService;
class SimTalkService;

namespace simmediaprivate {

// The path every stream lives under: /play/<token>.
inline constexpr const char *kMount = "/play";
// How long a handed-out address may be opened (a player reopens it for a
// local recording while it plays).
inline constexpr qint64 kGrantLifetimeMs = 2 * 60 * 60 * 1000;
// Encoders cost CPU: at most this many plays at once, and per user. A play
// takes its place at PLAY; a connection that described (or set up) a stream
// without playing it holds one of a few places of their own for a short
// while, then it is closed. A user's unplayed places are enough for a page of
// 16 windows opening at once.
inline constexpr int kMaxPipelines = 96;
inline constexpr int kMaxPipelinesPerUser = 40;
inline constexpr int kMaxUnplayed = 48;
inline constexpr int kMaxUnplayedPerUser = 16;
inline constexpr guint kUnplayedMs = 5000;

// Pipelines alive per user. Shared with the pipelines themselves, which may
// be released by GStreamer after the service is gone.
struct PipelineCount
{
    std::mutex mutex;
    std::map<std::string, int> perUser;
    int total = 0;
};

// Our players send no request bodies. Before a request has shown a live
// token none is read at all, and after it a small one: a body announced
// larger is refused (413) without being read, whatever its length says.
constexpr guint kMaxBodyBytesBeforeToken = 0;
constexpr guint kMaxBodyBytes = 4096;

// A pause followed by a teardown within this time is part of a stop.
constexpr guint kPauseSettleMs = 400;

// The services alive in this process. GStreamer calls back from the RTSP
// server's client threads, which outlive a service's loop; a callback runs
// only while its service is registered here, and a service leaves the
// registry (waiting for any callback under way) before it is torn down.
std::recursive_mutex &liveServicesMutex();
std::set<const void *> &liveServices();
// The token of "/play/<token>" or "/play/<token>/stream=0".
QString tokenOfPath(const char *abspath);

} // namespace simmediaprivate

class SimMediaService::Private
{
public:
    struct Grant
    {
        SimPlayGrant play;
        qint64 expiresMs = 0;
        std::list<std::string>::iterator byAge;   // its place in byAge
        std::list<std::string>::iterator ofUser;  // its place in byUser[play.user]
    };
    struct Client
    {
        std::string token;
        bool paused = false;
        bool stopped = false;
        // A player that stops pauses first: a pause counts once it held a while.
        quint64 pauseSerial = 0;
        // The user whose place this connection holds: while described and
        // not yet played (unplayed), or while it plays (placed).
        std::string user;
        bool unplayed = false;
        bool placed = false;
        quint64 unplayedSerial = 0;
    };
    // Places of plays, under the mutex.
    int placesTaken = 0;
    std::map<std::string, int> placesPerUser;
    quint64 serial = 0;
    QString address;
    std::atomic<quint16> port{0};
    SimMediaLimits limits;
    mutable std::mutex mutex;
    // The addresses handed out, by token; beside them the tokens in the
    // order they were handed out, which is the order they expire in (one
    // lifetime for all), and each user's in the same order, so that a
    // hand-out drops what expired and what is over the user's bound from
    // the fronts of two lists rather than looking at every address.
    std::unordered_map<std::string, Grant> grants;
    std::list<std::string> byAge;
    std::unordered_map<std::string, std::list<std::string>> byUser;
    std::map<GstRTSPClient *, Client> clients;
    std::deque<SimMediaEvent> events;
    int open = 0;
    std::shared_ptr<simmediaprivate::PipelineCount> pipelines = std::make_shared<simmediaprivate::PipelineCount>();
    // Shared with the pipelines, which may outlive the service.
    std::shared_ptr<SimPtzViews> ptzViews = std::make_shared<SimPtzViews>();
    std::shared_ptr<SimOutletViews> outletViews = std::make_shared<SimOutletViews>();
    // Record downloads (play type 2), started on first use.
    std::unique_ptr<SimRecordService> record;
    std::mutex recordMutex;
    std::unique_ptr<SimTalkService> talk;
    mutable std::mutex talkMutex;


    // Each handed-out address is a mount point of its own.
    GstRTSPMountPoints *mounts = nullptr;
    GstRTSPMediaFactory *factory = nullptr;
    GMainContext *context = nullptr;
    GMainLoop *loop = nullptr;
    GstRTSPServer *server = nullptr;
    guint sourceId = 0;
    std::thread thread;
    bool started = false;
    // Under the mutex.
    void note(const QString &op, const SimPlayGrant *play);
    // Under the mutex: forgets the address; a stream playing it plays on.
    void dropGrant(std::unordered_map<std::string, Grant>::iterator it);
    // Under the mutex: whether a stream plays the address now. The streams
    // are bounded (simmediaprivate::kMaxPipelines + simmediaprivate::kMaxUnplayed), so this does not grow with
    // the addresses held.
    bool playing(const std::string &token) const;
    const Grant *liveGrant(const std::string &token) const;
    GstElement *createElement(const GstRTSPUrl *url);
    // A client is known (and held) from its first request until it closes.
    Client &known(GstRTSPClient *client);
    // A client that named a live token may send small bodies. The reading
    // connection holds the limit it was attached with: raise it there.
    static void admitBodies(GstRTSPClient *client);
    // In the loop's thread, at shutdown.
    void forgetClients();
    void clientRequest(GstRTSPClient *client, GstRTSPContext *ctx, const char *what);
    // Under the mutex.
    void schedulePause(GstRTSPClient *client, Client &c);
    // Under the mutex.
    void stopClient(Client &c);
    // Before a DESCRIBE or SETUP makes a pipeline: a connection that has not
    // played yet holds one of the few unplayed places, which it loses (and is
    // closed) when it does not play soon.
    GstRTSPStatusCode admitUnplayed(GstRTSPClient *client, GstRTSPContext *ctx);
    // Under the mutex.
    void closeUnlessPlayed(GstRTSPClient *client, quint64 unplayedSerial);
    // Before a PLAY: the first one of a connection takes a place.
    GstRTSPStatusCode takePlace(GstRTSPClient *client, GstRTSPContext *ctx);
    // Under the mutex.
    void releasePlace(Client &c);
    void clientClosed(GstRTSPClient *client);
};
