// The media service on gst-rtsp-server. Its GLib main loop runs in a thread
// of its own; every table below is shared with the simulator's thread and
// guarded by one mutex.

#include "sim/media/simmedia.h"
#include "sim/media/private/simmedia_p.h"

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

struct PipelineRef
{
    std::shared_ptr<simmediaprivate::PipelineCount> count;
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

// Channel names drawn into the picture are cut to this.
constexpr int kMaxNameChars = 48;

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

} // namespace

namespace simmediaprivate {

QString tokenOfPath(const char *abspath)
{
    // "/play/<token>" or "/play/<token>/stream=0".
    const QStringList parts = QString::fromUtf8(abspath ? abspath : "").split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.size() >= 2 ? parts.at(1) : QString();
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

} // namespace simmediaprivate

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

GstElement *SimMediaService::Private::createElement(const GstRTSPUrl *url)
{
    const std::string token = simmediaprivate::tokenOfPath(url ? url->abspath : nullptr).toStdString();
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
            if (pipelines->total >= simmediaprivate::kMaxPipelines + simmediaprivate::kMaxUnplayed
                || pipelines->perUser[play.user] >= simmediaprivate::kMaxPipelinesPerUser + simmediaprivate::kMaxUnplayedPerUser) {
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


static GstElement *kvCreateElement(GstRTSPMediaFactory *factory, const GstRTSPUrl *url)
{
    auto *self = reinterpret_cast<KvMediaFactory *>(factory);
    std::lock_guard<std::recursive_mutex> live(simmediaprivate::liveServicesMutex());
    if (!self->owner || !simmediaprivate::liveServices().count(self->owner))
        return nullptr;
    return self->owner->createElement(url);
}

namespace {

void onDescribe(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(simmediaprivate::liveServicesMutex());
    if (simmediaprivate::liveServices().count(data))
        static_cast<SimMediaService::Private *>(data)->clientRequest(client, ctx, "describe");
}
void onPlay(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(simmediaprivate::liveServicesMutex());
    if (simmediaprivate::liveServices().count(data))
        static_cast<SimMediaService::Private *>(data)->clientRequest(client, ctx, "play");
}
void onPause(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(simmediaprivate::liveServicesMutex());
    if (simmediaprivate::liveServices().count(data))
        static_cast<SimMediaService::Private *>(data)->clientRequest(client, ctx, "pause");
}
void onTeardown(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(simmediaprivate::liveServicesMutex());
    if (simmediaprivate::liveServices().count(data))
        static_cast<SimMediaService::Private *>(data)->clientRequest(client, ctx, "teardown");
}
GstRTSPStatusCode onPreDescribe(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(simmediaprivate::liveServicesMutex());
    if (!simmediaprivate::liveServices().count(data))
        return GST_RTSP_STS_OK;
    return static_cast<SimMediaService::Private *>(data)->admitUnplayed(client, ctx);
}
GstRTSPStatusCode onPrePlay(GstRTSPClient *client, GstRTSPContext *ctx, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(simmediaprivate::liveServicesMutex());
    if (!simmediaprivate::liveServices().count(data))
        return GST_RTSP_STS_OK;
    return static_cast<SimMediaService::Private *>(data)->takePlace(client, ctx);
}
void onClosed(GstRTSPClient *client, gpointer data)
{
    std::lock_guard<std::recursive_mutex> live(simmediaprivate::liveServicesMutex());
    if (simmediaprivate::liveServices().count(data))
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
    std::lock_guard<std::recursive_mutex> live(simmediaprivate::liveServicesMutex());
    simmediaprivate::liveServices().insert(d.get());
}

SimMediaService::~SimMediaService()
{
    // Its connections call back into the tables below.
    d->record.reset();
    d->talk.reset();
    {
        std::lock_guard<std::recursive_mutex> live(simmediaprivate::liveServicesMutex());
        simmediaprivate::liveServices().erase(d.get());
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
    gst_rtsp_server_set_content_length_limit(d->server, simmediaprivate::kMaxBodyBytesBeforeToken);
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
