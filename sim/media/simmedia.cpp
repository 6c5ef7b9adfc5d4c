// The media service on gst-rtsp-server. Its GLib main loop runs in a thread
// of its own; every table below is shared with the simulator's thread and
// guarded by one mutex.

#include "sim/media/simmedia.h"

#include "sim/media/private/simmediapicture_p.h"
#include "sim/simlog.h"
#include "sim/media/simoutletview.h"
#include "sim/media/simptzview.h"
#include "sim/media/simrecordservice.h"

#include "dm/telvarenums.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>

// GLib names a member "signals", which Qt's keyword macro would rewrite.
#undef signals
#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

// How long a handed-out address may be opened (a player reopens it for a
// local recording while it plays).
constexpr qint64 kGrantLifetimeMs = 2 * 60 * 60 * 1000;
// The path every stream lives under: /play/<token>.
constexpr const char *kMount = "/play";
// Encoders cost CPU: at most this many plays at once, and per user. A play
// takes its place at PLAY; a connection that described (or set up) a stream
// without playing it holds one of a few places of their own for a short
// while, then it is closed. A user's unplayed places are enough for a page of
// 16 windows opening at once.
constexpr int kMaxPipelines = 96;
constexpr int kMaxPipelinesPerUser = 40;
constexpr int kMaxUnplayed = 48;
constexpr int kMaxUnplayedPerUser = 16;
constexpr guint kUnplayedMs = 5000;

// Pipelines alive per user. Shared with the pipelines themselves, which may
// be released by GStreamer after the service is gone.
struct PipelineCount
{
    std::mutex mutex;
    std::map<std::string, int> perUser;
    int total = 0;
};

struct PipelineRef
{
    std::shared_ptr<PipelineCount> count;
    std::string user;
};

void pipelineGone(gpointer data, GObject *)
{
    auto *ref = static_cast<PipelineRef *>(data);
    {
        std::lock_guard<std::mutex> lock(ref->count->mutex);
        --ref->count->total;
        if (--ref->count->perUser[ref->user] <= 0)
            ref->count->perUser.erase(ref->user);
    }
    delete ref;
}

// Our players send no request bodies. Before a request has shown a live
// token none is read at all, and after it a small one: a body announced
// larger is refused (413) without being read, whatever its length says.
constexpr guint kMaxBodyBytesBeforeToken = 0;
constexpr guint kMaxBodyBytes = 4096;

// A pause followed by a teardown within this time is part of a stop.
constexpr guint kPauseSettleMs = 400;
// Channel names drawn into the picture are cut to this.
constexpr int kMaxNameChars = 48;

QString tokenOfPath(const char *abspath)
{
    // "/play/<token>" or "/play/<token>/stream=0".
    const QStringList parts = QString::fromUtf8(abspath ? abspath : "").split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.size() >= 2 ? parts.at(1) : QString();
}

// What the picture's text needs, owned by the pad probe.
struct OsdState
{
    QString name;
    bool live = true;
    qint64 position = 0; // recorded: seconds since the epoch at the first frame
    double speed = 1.0;  // record seconds per second; below 0 backwards
    qint64 lastShown = -1;
};

GstPadProbeReturn drawTime(GstPad *pad, GstPadProbeInfo *info, gpointer data)
{
    auto *osd = static_cast<OsdState *>(data);
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    qint64 seconds;
    if (osd->live) {
        seconds = QDateTime::currentSecsSinceEpoch();
    } else {
        const GstClockTime pts = buffer ? GST_BUFFER_PTS(buffer) : GST_CLOCK_TIME_NONE;
        const double elapsed = GST_CLOCK_TIME_IS_VALID(pts) ? double(pts) / GST_SECOND : 0.0;
        // Backwards the time shown is the second being played: it leaves
        // the starting second at once.
        seconds = osd->speed >= 0 ? osd->position + qint64(std::floor(elapsed * osd->speed))
                                  : osd->position - qint64(std::ceil(elapsed * -osd->speed));
    }
    if (seconds != osd->lastShown) {
        osd->lastShown = seconds;
        const QString text = osd->name + QLatin1Char('\n')
                + QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (GstElement *overlay = gst_pad_get_parent_element(pad)) {
            g_object_set(overlay, "text", text.toUtf8().constData(), nullptr);
            gst_object_unref(overlay);
        }
    }
    return GST_PAD_PROBE_OK;
}

void freeOsd(gpointer data)
{
    delete static_cast<OsdState *>(data);
}

// The services alive in this process. GStreamer calls back from the RTSP
// server's client threads, which outlive a service's loop; a callback runs
// only while its service is registered here, and a service leaves the
// registry (waiting for any callback under way) before it is torn down.
std::recursive_mutex &liveServicesMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

std::set<const void *> &liveServices()
{
    static std::set<const void *> services;
    return services;
}

} // namespace

// ---- the media factory: one pipeline per opened address ----

struct KvMediaFactory
{
    GstRTSPMediaFactory parent;
    SimMediaService::Private *owner;
};

struct KvMediaFactoryClass
{
    GstRTSPMediaFactoryClass parent_class;
};

G_DEFINE_TYPE(KvMediaFactory, kv_media_factory, GST_TYPE_RTSP_MEDIA_FACTORY)

static GstElement *kvCreateElement(GstRTSPMediaFactory *factory, const GstRTSPUrl *url);

static void kv_media_factory_class_init(KvMediaFactoryClass *klass)
{
    GST_RTSP_MEDIA_FACTORY_CLASS(klass)->create_element = kvCreateElement;
}

static void kv_media_factory_init(KvMediaFactory *factory)
{
    factory->owner = nullptr;
}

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
    std::shared_ptr<PipelineCount> pipelines = std::make_shared<PipelineCount>();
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
    void note(const QString &op, const SimPlayGrant *play)
    {
        SimMediaEvent e;
        e.timeMs = QDateTime::currentMSecsSinceEpoch();
        e.op = op;
        if (play) {
            e.channelId = play->channelId;
            e.channelUid = play->channelUid;
            e.streamId = play->streamId;
            e.playType = play->playType;
            e.user = play->user;
            e.position = play->position;
            e.speedIndex = play->speedIndex;
        }
        qInfo().noquote() << "kelvane-sim: media" << op << "channel" << e.channelId << "stream" << e.streamId
                          << (e.playType == 16 ? "recorded" : e.playType == 2 ? "download" : "live") << "user" << simLogText(e.user);
        if (events.size() >= kEventsKept)
            events.pop_front();
        events.push_back(std::move(e));
    }

    // Under the mutex: forgets the address; a stream playing it plays on.
    void dropGrant(std::unordered_map<std::string, Grant>::iterator it)
    {
        if (mounts)
            gst_rtsp_mount_points_remove_factory(
                    mounts, (QLatin1String(kMount) + QLatin1Char('/') + QString::fromStdString(it->first)).toUtf8().constData());
        byAge.erase(it->second.byAge);
        const auto user = byUser.find(it->second.play.user);
        if (user != byUser.end()) {
            user->second.erase(it->second.ofUser);
            if (user->second.empty())
                byUser.erase(user);
        }
        grants.erase(it);
    }

    // Under the mutex: whether a stream plays the address now. The streams
    // are bounded (kMaxPipelines + kMaxUnplayed), so this does not grow with
    // the addresses held.
    bool playing(const std::string &token) const
    {
        return std::any_of(clients.begin(), clients.end(),
                           [&token](const auto &c) { return c.second.token == token && !c.second.stopped; });
    }

    const Grant *liveGrant(const std::string &token) const
    {
        const auto it = grants.find(token);
        if (it == grants.end() || it->second.expiresMs < QDateTime::currentMSecsSinceEpoch())
            return nullptr;
        return &it->second;
    }

    GstElement *createElement(const GstRTSPUrl *url)
    {
        const std::string token = tokenOfPath(url ? url->abspath : nullptr).toStdString();
        SimPlayGrant play;
        {
            std::lock_guard<std::mutex> lock(mutex);
            const Grant *grant = liveGrant(token);
            // A download's token fetches its bytes from the record service only.
            if (!grant || grant->play.playType == 2) {
                note(QStringLiteral("refused"), nullptr);
                return nullptr;
            }
            play = grant->play;
            {
                std::lock_guard<std::mutex> count(pipelines->mutex);
                // Places are taken at DESCRIBE and PLAY; this only bounds the
                // pipelines a client could make around them.
                if (pipelines->total >= kMaxPipelines + kMaxUnplayed
                    || pipelines->perUser[play.user] >= kMaxPipelinesPerUser + kMaxUnplayedPerUser) {
                    note(QStringLiteral("refused"), &play);
                    return nullptr;
                }
            }
            // A continued play was logged when its address was handed out.
            if (play.change.isEmpty())
                note(QStringLiteral("open"), &play);
        }
        const bool live = play.playType != 16;
        const int fps = frameRate(play.streamId);
        const double speed = speedOfIndex(play.speedIndex);
        QString frames;
        if (!live) {
            // Backwards the stream ends at the start, with its first second shown.
            const qint64 left = qMax<qint64>(0, play.reverse ? play.position - play.start : play.end - play.position);
            frames = QStringLiteral(" num-buffers=%1")
                             .arg(qMax<qint64>(1, qint64(std::ceil(left / speed * fps)) + (play.reverse ? fps : 0)));
        }
        const SimPicture picture = simMediaPictureOf(play.mediaAbility);
        // Sound only where the camera has it, and only live.
        const QString sound = live && (play.mediaAbility & TelvarMediaAudio) ? QLatin1Char(' ') + simMediaAudioBranch()
                                                                            : QString();
        // A turning camera's live picture is a window over a larger scene.
        const bool turns = live && ptzViews->find(play.channelId);
        // A decoder outlet's live picture is the wall screen it feeds.
        const bool outlet = live && !turns && outletViews->find(play.channelId);
        const int width = frameWidth(play.streamId), height = frameHeight(play.streamId);
        const QString source =
                turns    ? simptz::sourceLaunch(width, height, fps)
                : outlet ? simoutlet::sourceLaunch(width, height, fps)
                         : simMediaPictureSource(picture, play.streamId, QStringLiteral("is-live=true") + frames)
                                   + QStringLiteral(" ! ");
        // Small pictures and the cheapest encoder settings: sixteen windows
        // play at once on an ordinary machine. One encoding thread a stream,
        // as the record slices have: left to itself x264 starts about one a
        // core for each stream, each with frames of its own and the
        // allocator's per-thread caches (an in-process simulator's three
        // streams were a third of a monitoring page's threads).
        const QString launch =
                QStringLiteral("( %1"
                               "textoverlay name=osd font-desc=\"Sans Bold %2\" valignment=top halignment=left "
                               "shaded-background=true ! "
                               "x264enc tune=zerolatency speed-preset=ultrafast key-int-max=%3 bitrate=%4 threads=1 ! "
                               "rtph264pay name=pay0 pt=96 config-interval=-1%5 )")
                        .arg(source)
                        .arg(play.streamId == 2 ? 10 : 18)
                        .arg(fps)
                        .arg(play.streamId == 2 ? 192 : 768)
                        .arg(sound);
        GError *error = nullptr;
        GstElement *bin = gst_parse_launch(launch.toUtf8().constData(), &error);
        if (!bin) {
            qWarning().noquote() << "kelvane-sim: media pipeline:" << (error ? error->message : "unknown error");
            g_clear_error(&error);
            return nullptr;
        }
        g_clear_error(&error);
        {
            std::lock_guard<std::mutex> count(pipelines->mutex);
            ++pipelines->total;
            ++pipelines->perUser[play.user];
        }
        g_object_weak_ref(G_OBJECT(bin), pipelineGone, new PipelineRef{pipelines, play.user});
        if (turns)
            simptz::follow(bin, ptzViews, play.channelId, width, height);
        else if (outlet)
            simoutlet::follow(bin, outletViews, play.channelId, width, height);
        else
            simMediaAttachPicture(bin, picture, play.streamId);
        if (GstElement *overlay = gst_bin_get_by_name(GST_BIN(bin), "osd")) {
            auto *osd = new OsdState;
            osd->name = play.channelName.left(kMaxNameChars);
            osd->live = live;
            osd->position = play.position;
            osd->speed = play.reverse ? -speed : speed;
            GstPad *pad = gst_element_get_static_pad(overlay, "video_sink");
            gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, drawTime, osd, freeOsd);
            gst_object_unref(pad);
            gst_object_unref(overlay);
        }
        return bin;
    }

    // A client is known (and held) from its first request until it closes.
    Client &known(GstRTSPClient *client)
    {
        const auto it = clients.find(client);
        if (it != clients.end())
            return it->second;
        g_object_ref(client);
        return clients[client];
    }

    // A client that named a live token may send small bodies. The reading
    // connection holds the limit it was attached with: raise it there.
    static void admitBodies(GstRTSPClient *client)
    {
        gst_rtsp_client_set_content_length_limit(client, kMaxBodyBytes);
        if (GstRTSPConnection *connection = gst_rtsp_client_get_connection(client))
            gst_rtsp_connection_set_content_length_limit(connection, kMaxBodyBytes);
    }

    // In the loop's thread, at shutdown.
    void forgetClients()
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto &[client, c] : clients) {
            g_signal_handlers_disconnect_by_data(client, this);
            g_object_unref(client);
        }
        clients.clear();
    }

    void clientRequest(GstRTSPClient *client, GstRTSPContext *ctx, const char *what)
    {
        const std::string token = tokenOfPath(ctx && ctx->uri ? ctx->uri->abspath : nullptr).toStdString();
        std::lock_guard<std::mutex> lock(mutex);
        Client &c = known(client);
        if (c.token.empty())
            c.token = token;
        const Grant *grant = liveGrant(c.token);
        if (grant)
            admitBodies(client);
        const QString op = QString::fromLatin1(what);
        if (op == QLatin1String("describe")) {
            return;
        } else if (op == QLatin1String("play")) {
            if (!c.stopped && c.paused && grant) {
                if (c.pauseSerial) {
                    // Resumed before the pause was noted: note both.
                    c.pauseSerial = 0;
                    note(QStringLiteral("pause"), &grant->play);
                }
                note(QStringLiteral("resume"), &grant->play);
            }
            if (!c.paused && !c.stopped)
                ++open;
            c.paused = false;
        } else if (op == QLatin1String("pause")) {
            if (!c.paused && !c.stopped && grant)
                schedulePause(client, c);
            c.paused = true;
        } else if (op == QLatin1String("teardown")) {
            stopClient(c);
            releasePlace(c);
        }
    }

    // Under the mutex.
    void schedulePause(GstRTSPClient *client, Client &c)
    {
        c.pauseSerial = ++serial;
        struct Pending
        {
            Private *d;
            GstRTSPClient *client;
            quint64 serial;
        };
        auto *pending = new Pending{this, client, c.pauseSerial};
        GSource *timer = g_timeout_source_new(kPauseSettleMs);
        g_source_set_callback(
                timer,
                [](gpointer data) -> gboolean {
                    auto *p = static_cast<Pending *>(data);
                    std::lock_guard<std::mutex> lock(p->d->mutex);
                    const auto it = p->d->clients.find(p->client);
                    if (it != p->d->clients.end() && it->second.pauseSerial == p->serial && !it->second.stopped) {
                        it->second.pauseSerial = 0;
                        if (const Grant *grant = p->d->liveGrant(it->second.token))
                            p->d->note(QStringLiteral("pause"), &grant->play);
                    }
                    return G_SOURCE_REMOVE;
                },
                pending, [](gpointer data) { delete static_cast<Pending *>(data); });
        g_source_attach(timer, context);
        g_source_unref(timer);
    }

    // Under the mutex.
    void stopClient(Client &c)
    {
        if (c.stopped)
            return;
        c.stopped = true;
        c.pauseSerial = 0;
        if (const Grant *grant = liveGrant(c.token)) {
            note(QStringLiteral("stop"), &grant->play);
            open = qMax(0, open - 1);
        }
    }

    // Before a DESCRIBE or SETUP makes a pipeline: a connection that has not
    // played yet holds one of the few unplayed places, which it loses (and is
    // closed) when it does not play soon.
    GstRTSPStatusCode admitUnplayed(GstRTSPClient *client, GstRTSPContext *ctx)
    {
        const std::string token = tokenOfPath(ctx && ctx->uri ? ctx->uri->abspath : nullptr).toStdString();
        std::lock_guard<std::mutex> lock(mutex);
        const Grant *grant = liveGrant(token);
        if (!grant)
            return GST_RTSP_STS_OK; // refused when the pipeline is made
        Client &c = known(client);
        if (c.unplayed || c.placed)
            return GST_RTSP_STS_OK;
        int all = 0, mine = 0;
        for (const auto &[other, o] : clients) {
            if (o.unplayed) {
                ++all;
                mine += o.user == grant->play.user;
            }
        }
        c.unplayedSerial = ++serial;
        // A refused connection has nothing more to wait for either.
        closeUnlessPlayed(client, c.unplayedSerial);
        if (all >= kMaxUnplayed || mine >= kMaxUnplayedPerUser) {
            note(QStringLiteral("refused"), &grant->play);
            return GST_RTSP_STS_SERVICE_UNAVAILABLE;
        }
        c.user = grant->play.user;
        c.unplayed = true;
        return GST_RTSP_STS_OK;
    }

    // Under the mutex.
    void closeUnlessPlayed(GstRTSPClient *client, quint64 unplayedSerial)
    {
        struct Pending
        {
            Private *d;
            GstRTSPClient *client;
            quint64 serial;
        };
        GSource *timer = g_timeout_source_new(kUnplayedMs);
        g_source_set_callback(
                timer,
                [](gpointer data) -> gboolean {
                    auto *p = static_cast<Pending *>(data);
                    std::lock_guard<std::recursive_mutex> live(liveServicesMutex());
                    if (!liveServices().count(p->d))
                        return G_SOURCE_REMOVE;
                    GstRTSPClient *idle = nullptr;
                    {
                        std::lock_guard<std::mutex> lock(p->d->mutex);
                        const auto it = p->d->clients.find(p->client);
                        if (it != p->d->clients.end() && !it->second.placed
                            && it->second.unplayedSerial == p->serial)
                            idle = GST_RTSP_CLIENT(g_object_ref(p->client));
                    }
                    // Closing calls back (closed), which takes the mutex.
                    if (idle) {
                        gst_rtsp_client_close(idle);
                        g_object_unref(idle);
                    }
                    return G_SOURCE_REMOVE;
                },
                new Pending{this, client, unplayedSerial}, [](gpointer data) { delete static_cast<Pending *>(data); });
        g_source_attach(timer, context);
        g_source_unref(timer);
    }

    // Before a PLAY: the first one of a connection takes a place.
    GstRTSPStatusCode takePlace(GstRTSPClient *client, GstRTSPContext *ctx)
    {
        const std::string token = tokenOfPath(ctx && ctx->uri ? ctx->uri->abspath : nullptr).toStdString();
        std::lock_guard<std::mutex> lock(mutex);
        Client &c = known(client);
        if (c.placed)
            return GST_RTSP_STS_OK;
        const Grant *grant = liveGrant(c.token.empty() ? token : c.token);
        if (!grant)
            return GST_RTSP_STS_OK; // nothing of this connection plays
        const std::string &user = grant->play.user;
        if (placesTaken >= kMaxPipelines || placesPerUser[user] >= kMaxPipelinesPerUser) {
            note(QStringLiteral("refused"), &grant->play);
            return GST_RTSP_STS_NOT_ENOUGH_BANDWIDTH;
        }
        ++placesTaken;
        ++placesPerUser[user];
        c.user = user;
        c.placed = true;
        c.unplayed = false;
        return GST_RTSP_STS_OK;
    }

    // Under the mutex.
    void releasePlace(Client &c)
    {
        c.unplayed = false;
        if (!c.placed)
            return;
        c.placed = false;
        --placesTaken;
        if (--placesPerUser[c.user] <= 0)
            placesPerUser.erase(c.user);
    }

    void clientClosed(GstRTSPClient *client)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = clients.find(client);
        if (it == clients.end())
            return;
        releasePlace(it->second);
        // A client that only asked for a description never played.
        if (!it->second.token.empty())
            stopClient(it->second);
        g_signal_handlers_disconnect_by_data(client, this);
        clients.erase(it);
        g_object_unref(client);
    }
};

static GstElement *kvCreateElement(GstRTSPMediaFactory *factory, const GstRTSPUrl *url)
{
    auto *self = reinterpret_cast<KvMediaFactory *>(factory);
    std::lock_guard<std::recursive_mutex> live(liveServicesMutex());
    if (!self->owner || !liveServices().count(self->owner))
        return nullptr;
    return self->owner->createElement(url);
}

namespace {

void onDescribe(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(liveServicesMutex());
    if (liveServices().count(data))
        static_cast<SimMediaService::Private *>(data)->clientRequest(client, ctx, "describe");
}
void onPlay(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(liveServicesMutex());
    if (liveServices().count(data))
        static_cast<SimMediaService::Private *>(data)->clientRequest(client, ctx, "play");
}
void onPause(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(liveServicesMutex());
    if (liveServices().count(data))
        static_cast<SimMediaService::Private *>(data)->clientRequest(client, ctx, "pause");
}
void onTeardown(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(liveServicesMutex());
    if (liveServices().count(data))
        static_cast<SimMediaService::Private *>(data)->clientRequest(client, ctx, "teardown");
}
GstRTSPStatusCode onPreDescribe(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(liveServicesMutex());
    if (!liveServices().count(data))
        return GST_RTSP_STS_OK;
    return static_cast<SimMediaService::Private *>(data)->admitUnplayed(client, ctx);
}
GstRTSPStatusCode onPrePlay(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(liveServicesMutex());
    if (!liveServices().count(data))
        return GST_RTSP_STS_OK;
    return static_cast<SimMediaService::Private *>(data)->takePlace(client, ctx);
}
void onClosed(GstRTSPClient *client, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(liveServicesMutex());
    if (liveServices().count(data))
        static_cast<SimMediaService::Private *>(data)->clientClosed(client);
}

void onClientConnected(GstRTSPServer *, GstRTSPClient *client, gpointer data)
{
    g_signal_connect(client, "pre-describe-request", G_CALLBACK(onPreDescribe), data);
    g_signal_connect(client, "pre-setup-request", G_CALLBACK(onPreDescribe), data);
    g_signal_connect(client, "pre-play-request", G_CALLBACK(onPrePlay), data);
    g_signal_connect(client, "describe-request", G_CALLBACK(onDescribe), data);
    g_signal_connect(client, "play-request", G_CALLBACK(onPlay), data);
    g_signal_connect(client, "pause-request", G_CALLBACK(onPause), data);
    g_signal_connect(client, "teardown-request", G_CALLBACK(onTeardown), data);
    g_signal_connect(client, "closed", G_CALLBACK(onClosed), data);
}

GstRTSPFilterResult removeClient(GstRTSPServer *, GstRTSPClient *, gpointer)
{
    return GST_RTSP_FILTER_REMOVE;
}

gboolean shutDown(gpointer data)
{
    auto *d = static_cast<SimMediaService::Private *>(data);
    // Nothing of the server may call back into the service once it is gone:
    // clients close (and say so) on their own time while they are released.
    g_signal_handlers_disconnect_by_data(d->server, d);
    d->forgetClients();
    reinterpret_cast<KvMediaFactory *>(d->factory)->owner = nullptr;
    gst_rtsp_server_client_filter(d->server, removeClient, nullptr);
    g_main_loop_quit(d->loop);
    return G_SOURCE_REMOVE;
}

} // namespace

SimMediaService::SimMediaService(const QString &listenAddress, const SimMediaLimits &limits) : d(new Private)
{
    d->address = listenAddress.isEmpty() ? QStringLiteral("127.0.0.1") : listenAddress;
    d->limits = limits;
    std::lock_guard<std::recursive_mutex> live(liveServicesMutex());
    liveServices().insert(d.get());
}

SimMediaService::~SimMediaService()
{
    // Its connections call back into the tables below.
    d->record.reset();
    d->talk.reset();
    {
        std::lock_guard<std::recursive_mutex> live(liveServicesMutex());
        liveServices().erase(d.get());
    }
    if (!d->started)
        return;
    g_main_context_invoke(d->context, shutDown, d.get());
    if (d->thread.joinable())
        d->thread.join();
    if (GSource *source = g_main_context_find_source_by_id(d->context, d->sourceId))
        g_source_destroy(source);
    g_object_unref(d->mounts);
    g_object_unref(d->factory);
    g_object_unref(d->server);
    g_main_loop_unref(d->loop);
    g_main_context_unref(d->context);
}

bool SimMediaService::ensureStarted(QString *error)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->started)
        return true;
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
    if (!gst_element_factory_find("x264enc") || !gst_element_factory_find("rtph264pay")
        || !gst_element_factory_find("textoverlay")) {
        if (error)
            *error = QStringLiteral("the media service needs x264enc, rtph264pay and textoverlay (GStreamer plug-ins)");
        return false;
    }
    d->context = g_main_context_new();
    d->loop = g_main_loop_new(d->context, FALSE);
    d->server = gst_rtsp_server_new();
    gst_rtsp_server_set_address(d->server, d->address.toUtf8().constData());
    gst_rtsp_server_set_service(d->server, "0");
    // The server hands its limit to every client it makes (after telling of
    // the client): none before a token, raised per client once one was shown.
    gst_rtsp_server_set_content_length_limit(d->server, kMaxBodyBytesBeforeToken);
    auto *factory = static_cast<KvMediaFactory *>(g_object_new(kv_media_factory_get_type(), nullptr));
    factory->owner = d.get();
    gst_rtsp_media_factory_set_shared(GST_RTSP_MEDIA_FACTORY(factory), FALSE);
    d->factory = GST_RTSP_MEDIA_FACTORY(factory);
    d->mounts = gst_rtsp_server_get_mount_points(d->server);
    g_signal_connect(d->server, "client-connected", G_CALLBACK(onClientConnected), d.get());
    // Clients are served in the loop's own thread, where the service's timers
    // and revocations close them. With the library's default (a thread of its
    // own for clients) a close from the loop's thread took the connection's
    // streams from under a read the client's thread had begun, and that
    // thread then spun on the closed connection for seconds.
    if (GstRTSPThreadPool *pool = gst_rtsp_server_get_thread_pool(d->server)) {
        gst_rtsp_thread_pool_set_max_threads(pool, 0);
        g_object_unref(pool);
    }
    d->sourceId = gst_rtsp_server_attach(d->server, d->context);
    if (d->sourceId == 0) {
        if (error)
            *error = QStringLiteral("the media service cannot listen on %1").arg(d->address);
        g_object_unref(d->mounts);
        g_object_unref(d->factory);
        g_object_unref(d->server);
        g_main_loop_unref(d->loop);
        g_main_context_unref(d->context);
        d->server = nullptr;
        return false;
    }
    d->port = quint16(gst_rtsp_server_get_bound_port(d->server));
    d->thread = std::thread([ctx = d->context, loop = d->loop] {
        g_main_context_push_thread_default(ctx);
        g_main_loop_run(loop);
        g_main_context_pop_thread_default(ctx);
    });
    d->started = true;
    qInfo().noquote() << "kelvane-sim: media service on rtsp://" + d->address + ":" + QString::number(d->port);
    return true;
}

bool SimMediaService::ensureRecordStarted(QString *error)
{
    std::lock_guard<std::mutex> lock(d->recordMutex);
    if (d->record)
        return true;
    auto record = std::make_unique<SimRecordService>(
            d->address, [this](const std::string &token, SimPlayGrant *out) { return findGrant(token, out); },
            [this](const QString &op, const SimPlayGrant *play) {
                std::lock_guard<std::mutex> tables(d->mutex);
                d->note(op, play);
            });
    if (!record->start(error))
        return false;
    d->record = std::move(record);
    return true;
}

bool SimMediaService::ensureTalkStarted(QString *error)
{
    std::lock_guard<std::mutex> lock(d->talkMutex);
    if (d->talk)
        return true;
    auto talk = std::make_unique<SimTalkService>(d->address, d->limits.talkSilenceMs, d->limits.talkMaxMs);
    if (!talk->start(error))
        return false;
    d->talk = std::move(talk);
    return true;
}

quint16 SimMediaService::talkPort() const
{
    std::lock_guard<std::mutex> lock(d->talkMutex);
    return d->talk ? d->talk->port() : 0;
}

std::string SimMediaService::openTalk(const SimTalkGrant &grant)
{
    std::lock_guard<std::mutex> lock(d->talkMutex);
    return d->talk ? d->talk->open(grant) : std::string();
}

bool SimMediaService::stopTalk(const std::string &token, const std::string &session)
{
    std::lock_guard<std::mutex> lock(d->talkMutex);
    return d->talk && d->talk->stop(token, session);
}

SimTalkReport SimMediaService::talkReport(int channelId) const
{
    std::lock_guard<std::mutex> lock(d->talkMutex);
    return d->talk ? d->talk->report(channelId) : SimTalkReport();
}

quint16 SimMediaService::recordPort() const
{
    std::lock_guard<std::mutex> lock(d->recordMutex);
    return d->record ? d->record->port() : 0;
}

quint64 SimMediaService::recordSlicesEncoded() const
{
    std::lock_guard<std::mutex> lock(d->recordMutex);
    return d->record ? d->record->slicesEncoded() : 0;
}

quint16 SimMediaService::port() const
{
    return d->port;
}

QString SimMediaService::listenAddress() const
{
    return d->address;
}

std::string SimMediaService::grant(const SimPlayGrant &play)
{
    const quint64 a = QRandomGenerator::system()->generate64();
    const quint64 b = QRandomGenerator::system()->generate64();
    const QString hex = QString::number(a, 16).rightJustified(16, QLatin1Char('0'))
            + QString::number(b, 16).rightJustified(16, QLatin1Char('0'));
    const std::string token = hex.toStdString();
    std::lock_guard<std::mutex> lock(d->mutex);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    while (!d->byAge.empty()) {
        const auto oldest = d->grants.find(d->byAge.front());
        if (oldest->second.expiresMs >= now)
            break;
        d->dropGrant(oldest);
    }
    // Over the user's bound: the oldest addresses no stream plays go. A user
    // plays fewer streams at once than the bound, so one is always found
    // among the first few.
    if (const auto held = d->byUser.find(play.user); held != d->byUser.end()) {
        const size_t bound = size_t(qMax(1, d->limits.playAddressesPerUser));
        std::vector<std::string> over;
        for (auto t = held->second.begin();
             t != held->second.end() && held->second.size() - over.size() >= bound; ++t) {
            if (!d->playing(*t))
                over.push_back(*t);
        }
        for (const std::string &t : over)
            d->dropGrant(d->grants.find(t));
    }
    Private::Grant &added = d->grants[token];
    added.play = play;
    added.expiresMs = now + kGrantLifetimeMs;
    added.byAge = d->byAge.insert(d->byAge.end(), token);
    std::list<std::string> &mine = d->byUser[play.user];
    added.ofUser = mine.insert(mine.end(), token);
    if (!play.change.isEmpty()) {
        // The player reopens a paused play to resume it: its pause counts
        // even though the paused connection now ends.
        if (play.change == QLatin1String("resume")) {
            for (auto &[client, c] : d->clients) {
                if (c.token == play.continues && c.pauseSerial && !c.stopped) {
                    c.pauseSerial = 0;
                    if (const Private::Grant *paused = d->liveGrant(c.token))
                        d->note(QStringLiteral("pause"), &paused->play);
                }
            }
        }
        d->note(play.change, &play);
    }
    if (d->mounts) {
        const QString path = QLatin1String(kMount) + QLatin1Char('/') + hex;
        gst_rtsp_mount_points_add_factory(d->mounts, path.toUtf8().constData(),
                                          GST_RTSP_MEDIA_FACTORY(g_object_ref(d->factory)));
    }
    return token;
}

int SimMediaService::grantsOf(const std::string &user) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const auto it = d->byUser.find(user);
    return it == d->byUser.end() ? 0 : int(it->second.size());
}

bool SimMediaService::findGrant(const std::string &token, SimPlayGrant *out) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const Private::Grant *grant = d->liveGrant(token);
    if (grant && out)
        *out = grant->play;
    return grant != nullptr;
}

namespace {

// In the loop's thread: closes a client whose address was revoked.
gboolean closeRevokedClient(gpointer data)
{
    gst_rtsp_client_close(static_cast<GstRTSPClient *>(data));
    return G_SOURCE_REMOVE;
}

} // namespace

int SimMediaService::revokeSession(const std::string &session)
{
    if (session.empty())
        return 0;
    {
        std::lock_guard<std::mutex> talkLock(d->talkMutex);
        if (d->talk)
            d->talk->revokeSession(session);
    }
    std::lock_guard<std::mutex> lock(d->mutex);
    std::set<std::string> revoked;
    for (const auto &[token, grant] : d->grants) {
        if (grant.play.session == session)
            revoked.insert(token);
    }
    if (revoked.empty())
        return 0;
    for (auto &[client, c] : d->clients) {
        if (!revoked.count(c.token))
            continue;
        // Noted as stopped while the grant still names the play.
        d->stopClient(c);
        if (d->started)
            g_main_context_invoke_full(d->context, G_PRIORITY_DEFAULT, closeRevokedClient, g_object_ref(client),
                                       g_object_unref);
    }
    for (const std::string &token : revoked)
        d->dropGrant(d->grants.find(token));
    return int(revoked.size());
}

std::vector<SimMediaEvent> SimMediaService::events() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return std::vector<SimMediaEvent>(d->events.begin(), d->events.end());
}

QStringList SimMediaService::eventSummary() const
{
    QStringList lines;
    for (const SimMediaEvent &e : events())
        lines << QStringLiteral("%1 %2").arg(e.op).arg(e.channelId);
    return lines;
}

void SimMediaService::clearEvents()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->events.clear();
}

int SimMediaService::openStreams() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->open;
}

SimPtzViews &SimMediaService::ptzViews()
{
    return *d->ptzViews;
}

SimOutletViews &SimMediaService::outletViews()
{
    return *d->outletViews;
}

int SimMediaService::frameRate(int streamId)
{
    return streamId == 2 ? 10 : 15;
}

int SimMediaService::frameWidth(int streamId)
{
    return streamId == 2 ? 320 : 640;
}

int SimMediaService::frameHeight(int streamId)
{
    return streamId == 2 ? 180 : 360;
}

double SimMediaService::speedOfIndex(int speedIndex)
{
    const int i = qBound(0, speedIndex, 6);
    return std::pow(2.0, i - 3);
}

void simMediaDrawRecordTime(GstElement *overlay, const QString &name, qint64 start)
{
    auto *osd = new OsdState;
    osd->name = name;
    osd->live = false;
    osd->position = start;
    GstPad *pad = gst_element_get_static_pad(overlay, "video_sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, drawTime, osd, freeOsd);
    gst_object_unref(pad);
}
