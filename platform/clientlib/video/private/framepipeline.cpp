#include "clientlib/video/private/framepipeline_p.h"

#include "clientlib/video/streampipeline.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>

#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

gboolean selectVideo(GstElement *, guint, GstCaps *caps, gpointer)
{
    const GstStructure *s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
    const gchar *media = s ? gst_structure_get_string(s, "media") : nullptr;
    return media && g_str_equal(media, "video");
}

std::atomic<int> g_pipelinesAlive{0};

void pipelineFinalised(gpointer, GObject *)
{
    g_pipelinesAlive.fetch_sub(1);
}

} // namespace

// What a pipeline's streaming threads and its worker touch. The pipeline's
// hooks point here, not at the FramePipeline: this lives until the worker
// has stopped the pipeline, however long after the window let it go.
struct FrameStream
{
    ~FrameStream()
    {
        if (frame)
            gst_buffer_unref(frame);
        if (full)
            gst_buffer_unref(full);
        if (fullCaps)
            gst_caps_unref(fullCaps);
    }

    QMutex mutex;
    // Guarded by mutex: the window, null once it let go of the stream; a
    // call or notice for it is posted only while it is set, so the window
    // is never reached after it is gone.
    FramePipeline *owner = nullptr;
    // Guarded by mutex: a pipeline built for the window and not yet taken
    // by it; the window takes it when its ready call comes, or when it goes
    // first (the call then never comes).
    GstElement *built = nullptr;
    GstElement *builtCaps = nullptr;
    GstBuffer *frame = nullptr;
    QSize size;
    // The decoder's last picture, of the stream's own size, and its caps.
    GstBuffer *full = nullptr;
    GstCaps *fullCaps = nullptr;
    QSize fullSize;
    std::atomic<bool> fresh{false}; // a frame the window has not heard of
    std::atomic<quint64> frames{0};
    // The time between the last two frames by their time stamps (us; 0 while
    // unknown), for the frame clock's period; the last time stamp, guarded
    // by mutex.
    std::atomic<qint64> intervalUs{0};
    quint64 lastPts = quint64(-1);
};

namespace {

// On a worker: stops the pipeline (joining its streaming threads) and frees
// it; stream stays alive until then, since the hooks point at it.
void closePipeline(GstElement *pipeline, GstElement *shownCaps, const std::shared_ptr<FrameStream> &stream)
{
    Q_UNUSED(stream);
    if (!pipeline)
        return;
    gst_element_set_state(pipeline, GST_STATE_NULL);
    GstBus *bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    if (shownCaps)
        gst_object_unref(shownCaps);
    gst_object_unref(pipeline);
}

} // namespace

void rtspVideoOnly(GstElement *rtspsrc)
{
    g_signal_connect(rtspsrc, "select-stream", G_CALLBACK(selectVideo), nullptr);
}

// Tells the pipelines of one thread of their new frames, all in one go and
// at most once a period: the windows they update then repaint in one pass
// and one flush to the screen, and a thread with many windows wakes once a
// period instead of once a frame. The period is a whole number of screen
// refreshes, as many as fit in half the time between two frames of the
// thread's fastest stream (at most four): streams of 15 pictures a second
// are told every other refresh, so each pass repaints about twice the
// windows, and no stream brings two pictures within one period, so none is
// skipped. A frame that finds the clock idle for a period is told at once.
//
// While frames keep coming the clock runs, its timer started at every round,
// and the streaming threads post nothing: a round is then one wake-up of the
// thread (the timer's), not two (a posted notice that only starts a timer,
// then the timer). A round that finds no new frame stops the clock; the next
// frame wakes it again.
class FrameClock : public QObject
{
public:
    static FrameClock *attach(FramePipeline *pipeline)
    {
        FrameClock *&clock = current();
        if (!clock)
            clock = new FrameClock;
        clock->m_pipelines.push_back(pipeline);
        return clock;
    }

    // The last pipeline to go takes the clock with it.
    void detach(FramePipeline *pipeline)
    {
        m_pipelines.erase(std::remove(m_pipelines.begin(), m_pipelines.end(), pipeline), m_pipelines.end());
        if (!m_pipelines.empty())
            return;
        current() = nullptr;
        // A window closed from a frame callback: the tick finishes first.
        if (m_ticking)
            m_orphaned = true;
        else
            delete this;
    }

    // Pipelines told in the running round (0 outside one).
    int roundSize() const { return m_roundSize; }

    // From a streaming thread, after it marked its pipeline's frame new.
    // Nothing is posted while the clock runs: its next round finds the frame.
    void arm()
    {
        if (!m_armed.exchange(true))
            QMetaObject::invokeMethod(this, [this] { schedule(); }, Qt::QueuedConnection);
    }

private:
    // About one refresh of a 60 Hz screen.
    static constexpr int kRefreshMs = 16;
    static constexpr int kMostRefreshes = 4;

    // The refreshes that fit in half the shortest time between two frames
    // of the thread's streams (one while none is known).
    int period() const
    {
        qint64 shortest = 0;
        for (const FramePipeline *p : m_pipelines) {
            const qint64 interval = p->m_stream->intervalUs.load();
            if (interval > 0 && (shortest == 0 || interval < shortest))
                shortest = interval;
        }
        return kRefreshMs * int(qBound<qint64>(1, shortest / (2 * kRefreshMs * 1000), kMostRefreshes));
    }

    FrameClock()
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    }

    static FrameClock *&current()
    {
        static thread_local FrameClock *clock = nullptr;
        return clock;
    }

    // The clock was idle and a frame came: a round now if the last one is a
    // period ago, else when the period is over.
    void schedule()
    {
        if (m_timer.isActive())
            return;
        const qint64 since = m_lastRound.isValid() ? m_lastRound.elapsed() : m_periodMs;
        if (since >= m_periodMs)
            tick();
        else
            m_timer.start(int(m_periodMs - since));
    }

    // One round; one that finds no new frame leaves the clock idle.
    void tick()
    {
        // Cleared first: a frame arriving from here on is either told in
        // this round or arms the clock again.
        m_armed.store(false);
        // The pipelines with a new frame, then their callbacks (which may
        // open or close windows).
        std::vector<FramePipeline *> round;
        for (FramePipeline *p : m_pipelines) {
            if (p->m_stream->fresh.exchange(false) && !p->m_silenced && p->m_callbacks.frame)
                round.push_back(p);
        }
        m_ticking = true;
        m_roundSize = int(round.size());
        for (FramePipeline *p : round) {
            if (std::find(m_pipelines.begin(), m_pipelines.end(), p) == m_pipelines.end() || p->m_silenced)
                continue; // gone meanwhile
            p->m_callbacks.frame();
        }
        m_roundSize = 0;
        m_ticking = false;
        if (m_orphaned) {
            delete this;
            return;
        }
        if (round.empty())
            return; // idle: the next frame posts a notice (m_armed is clear)
        // Running: the next round a period after this one's end, however
        // long its repaints took; frames until then need not wake the
        // thread (a notice a frame posted meanwhile finds the timer running).
        m_lastRound.start();
        m_periodMs = period();
        m_timer.start(m_periodMs);
        m_armed.store(true);
    }

    std::vector<FramePipeline *> m_pipelines;
    std::atomic<bool> m_armed{false};
    bool m_ticking = false;
    bool m_orphaned = false;
    int m_roundSize = 0;
    int m_periodMs = kRefreshMs;
    QTimer m_timer;
    QElapsedTimer m_lastRound; // the last round that told a pipeline
};

// Callbacks from GStreamer's threads.
struct FramePipelineHooks
{
    static QSize padSize(GstPad *pad)
    {
        QSize size;
        if (GstCaps *caps = gst_pad_get_current_caps(pad)) {
            int width = 0, height = 0;
            const GstStructure *s = gst_caps_get_structure(caps, 0);
            gst_structure_get_int(s, "width", &width);
            gst_structure_get_int(s, "height", &height);
            gst_caps_unref(caps);
            size = QSize(width, height);
        }
        return size;
    }

    // A picture of the stream's own size going into the scaler, in the
    // decoder's format: kept (a reference, not a copy) with its caps for
    // snapshots.
    static GstPadProbeReturn onFullFrame(GstPad *pad, GstPadProbeInfo *info, gpointer data)
    {
        auto *stream = static_cast<FrameStream *>(data);
        GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        GstCaps *caps = gst_pad_get_current_caps(pad);
        if (!buffer || !caps) {
            if (caps)
                gst_caps_unref(caps);
            return GST_PAD_PROBE_OK;
        }
        int width = 0, height = 0;
        const GstStructure *s = gst_caps_get_structure(caps, 0);
        gst_structure_get_int(s, "width", &width);
        gst_structure_get_int(s, "height", &height);
        gst_buffer_ref(buffer);
        GstBuffer *old;
        GstCaps *oldCaps;
        {
            QMutexLocker lock(&stream->mutex);
            old = stream->full;
            oldCaps = stream->fullCaps;
            stream->full = buffer;
            stream->fullCaps = caps;
            stream->fullSize = QSize(width, height);
        }
        if (old)
            gst_buffer_unref(old);
        if (oldCaps)
            gst_caps_unref(oldCaps);
        return GST_PAD_PROBE_OK;
    }

    static void onHandoff(GstElement *, GstBuffer *buffer, GstPad *pad, gpointer data)
    {
        auto *stream = static_cast<FrameStream *>(data);
        const QSize size = padSize(pad);
        if (size.isEmpty())
            return;
        gst_buffer_ref(buffer);
        GstBuffer *old;
        {
            QMutexLocker lock(&stream->mutex);
            old = stream->frame;
            stream->frame = buffer;
            stream->size = size;
            stream->frames.fetch_add(1);
            // A seek, a pause or a play backwards leaves the interval as it was.
            const GstClockTime pts = GST_BUFFER_PTS(buffer);
            if (GST_CLOCK_TIME_IS_VALID(pts)) {
                if (stream->lastPts != quint64(-1) && pts > stream->lastPts && pts - stream->lastPts < GST_SECOND)
                    stream->intervalUs.store(qint64((pts - stream->lastPts) / GST_USECOND));
                stream->lastPts = pts;
            }
            // The window paints the latest frame when the clock tells it;
            // under the lock, since the window (and with the last one its
            // clock) may be going.
            if (stream->owner && !stream->fresh.exchange(true))
                stream->owner->m_clock->arm();
        }
        if (old)
            gst_buffer_unref(old);
    }

    // Posts call to the window while it holds the stream.
    template<typename Call>
    static void toOwner(FrameStream *stream, Call call)
    {
        QMutexLocker lock(&stream->mutex);
        if (FramePipeline *owner = stream->owner)
            QMetaObject::invokeMethod(owner, [owner, call] { call(owner); }, Qt::QueuedConnection);
    }

    static GstBusSyncReply onBus(GstBus *, GstMessage *message, gpointer data)
    {
        auto *stream = static_cast<FrameStream *>(data);
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError *error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            const QString text = QString::fromUtf8(error ? error->message : "unknown error");
            g_clear_error(&error);
            toOwner(stream, [text](FramePipeline *self) {
                if (!self->m_silenced && self->m_callbacks.error)
                    self->m_callbacks.error(text);
            });
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
            toOwner(stream, [](FramePipeline *self) {
                if (!self->m_silenced && self->m_callbacks.end)
                    self->m_callbacks.end();
            });
        }
        // A message the handler drops is its own to release: each one kept
        // would hold its source, and so the whole pipeline with its buffers.
        gst_message_unref(message);
        return GST_BUS_DROP;
    }

    // On a worker: builds the chain for url and starts it, then hands it to
    // the window, or stops and frees it when the window has let go meanwhile.
    static void build(const std::shared_ptr<FrameStream> &stream, const QByteArray &launch, const QByteArray &url,
                      int latencyMs)
    {
        gst_init(nullptr, nullptr);
        GError *error = nullptr;
        GstElement *pipeline = gst_parse_launch(launch.constData(), &error);
        QString why = pipeline ? QString() : QString::fromUtf8(error ? error->message : "cannot build the pipeline");
        g_clear_error(&error);
        GstElement *shownCaps = nullptr;
        bool started = false;
        if (pipeline) {
            g_pipelinesAlive.fetch_add(1);
            g_object_weak_ref(G_OBJECT(pipeline), &pipelineFinalised, nullptr);
            // The pipeline holds what its hooks point at: a streaming thread
            // that outlives the window's release (an RTSP source's own
            // thread posting at its teardown) still finds it.
            g_object_set_data_full(G_OBJECT(pipeline), "kelvane-frame-stream",
                                   new std::shared_ptr<FrameStream>(stream),
                                   [](gpointer held) { delete static_cast<std::shared_ptr<FrameStream> *>(held); });
            // The address is set as a property, never parsed: nothing in it
            // can change the pipeline.
            GstElement *source = gst_bin_get_by_name(GST_BIN(pipeline), "src");
            g_object_set(source, "location", url.constData(), "latency", guint(latencyMs), nullptr);
            rtspVideoOnly(source);
            gst_object_unref(source);
            GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
            g_signal_connect(sink, "handoff", G_CALLBACK(&FramePipelineHooks::onHandoff), stream.get());
            gst_object_unref(sink);
            GstElement *scale = gst_bin_get_by_name(GST_BIN(pipeline), "scale");
            GstPad *scaleInput = gst_element_get_static_pad(scale, "sink");
            gst_pad_add_probe(scaleInput, GST_PAD_PROBE_TYPE_BUFFER, &FramePipelineHooks::onFullFrame, stream.get(),
                              nullptr);
            gst_object_unref(scaleInput);
            gst_object_unref(scale);
            shownCaps = gst_bin_get_by_name(GST_BIN(pipeline), "shown");
            GstBus *bus = gst_element_get_bus(pipeline);
            gst_bus_set_sync_handler(bus, &FramePipelineHooks::onBus, stream.get(), nullptr);
            gst_object_unref(bus);
            started = gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
            if (!started)
                why = QStringLiteral("the pipeline did not start");
        }
        {
            QMutexLocker lock(&stream->mutex);
            if (FramePipeline *owner = stream->owner) {
                stream->built = pipeline;
                stream->builtCaps = shownCaps;
                QMetaObject::invokeMethod(
                        owner, [owner, started, why] { owner->ready(started, why); }, Qt::QueuedConnection);
                return;
            }
        }
        // The window is gone or opened another stream: this one is late.
        closePipeline(pipeline, shownCaps, stream);
    }
};

FramePipeline::FramePipeline(const Callbacks &callbacks, QObject *parent)
    : QObject(parent), m_callbacks(callbacks), m_stream(std::make_shared<FrameStream>()),
      m_clock(FrameClock::attach(this))
{
    m_stream->owner = this;
}

FramePipeline::~FramePipeline()
{
    {
        // From here on no hook reaches this object or the clock; a pipeline
        // still being built is the worker's to free, one built but not yet
        // taken is this object's.
        QMutexLocker lock(&m_stream->mutex);
        m_stream->owner = nullptr;
        if (!m_pipeline) {
            m_pipeline = m_stream->built;
            m_shownCaps = m_stream->builtCaps;
        }
        m_stream->built = nullptr;
        m_stream->builtCaps = nullptr;
    }
    if (m_pipeline) {
        // The streaming threads are joined on a worker: the window does not
        // wait for the stream's threads or its server.
        GstElement *pipeline = m_pipeline;
        GstElement *shownCaps = m_shownCaps;
        std::shared_ptr<FrameStream> stream = m_stream;
        pipelineWorkers()->start([pipeline, shownCaps, stream] { closePipeline(pipeline, shownCaps, stream); });
    }
    m_clock->detach(this);
}

QThreadPool *FramePipeline::pipelineWorkers()
{
    // Its own pool: a stop that waits on a slow server must not hold up
    // the program's other background work, nor theirs the players. Never
    // destroyed: a window may let its stream go while the program exits.
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(qBound(2, QThread::idealThreadCount(), 4));
        return p;
    }();
    return pool;
}

int FramePipeline::pipelinesAlive()
{
    return g_pipelinesAlive.load();
}

void FramePipeline::preloadDecoders()
{
    // The elements of the players' chain that come from plug-in libraries.
    static constexpr const char *kStreamElements[] = {"rtspsrc",   "rtph264depay", "h264parse",
                                                      "avdec_h264", "videoscale",   "videoconvert"};
    static std::once_flag once;
    std::call_once(once, [] {
        QThreadPool::globalInstance()->start([] {
            // Safe beside Qt Multimedia's own gst_init on the GUI thread.
            gst_init(nullptr, nullptr);
            for (const char *name : kStreamElements) {
                GstElementFactory *factory = gst_element_factory_find(name);
                if (!factory)
                    continue;
                if (GstPluginFeature *loaded = gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory)))
                    gst_object_unref(loaded);
                gst_object_unref(factory);
            }
        });
    });
}

bool FramePipeline::open(const QString &url, int latencyMs)
{
    if (m_opened)
        return false;
    m_opened = true;
    m_builtSize = m_shownSize;
    // RGB32 frames, scaled to the shown size, synchronised to the clock.
    const QByteArray launch = QByteArray("rtspsrc name=src ! ") + streampipeline::decodeChain() + " ! "
            + QByteArray::fromStdString(streampipeline::shownChain(m_shownSize.width(), m_shownSize.height()))
            + " ! fakesink name=sink sync=true signal-handoffs=true";
    const QByteArray address = url.toUtf8();
    std::shared_ptr<FrameStream> stream = m_stream;
    pipelineWorkers()->start(
            [stream, launch, address, latencyMs] { FramePipelineHooks::build(stream, launch, address, latencyMs); });
    return true;
}

void FramePipeline::ready(bool started, const QString &why)
{
    {
        QMutexLocker lock(&m_stream->mutex);
        m_pipeline = m_stream->built;
        m_shownCaps = m_stream->builtCaps;
        m_stream->built = nullptr;
        m_stream->builtCaps = nullptr;
    }
    if (!started) {
        if (!m_silenced && m_callbacks.error)
            m_callbacks.error(why);
        return;
    }
    // What the window asked for while the pipeline was being built.
    if (m_shownSize != m_builtSize) {
        const QSize asked = m_shownSize;
        m_shownSize = m_builtSize;
        setShownSize(asked);
    }
    if (m_paused)
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
}

void FramePipeline::pause()
{
    m_paused = true;
    if (m_pipeline)
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
}

void FramePipeline::resume()
{
    m_paused = false;
    if (m_pipeline)
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
}

void FramePipeline::silence()
{
    m_silenced = true;
}

bool FramePipeline::aloneInRound() const
{
    return m_clock->roundSize() == 1;
}

void FramePipeline::setShownSize(const QSize &size)
{
    const QSize shown = size.isEmpty() ? QSize() : size;
    if (shown == m_shownSize)
        return;
    m_shownSize = shown;
    if (!m_shownCaps)
        return; // taken at open, or once the pipeline is ready
    // The caps filter asks the scaler to negotiate again; the frames in
    // flight keep their size.
    GstCaps *caps = gst_caps_from_string(streampipeline::shownCaps(shown.width(), shown.height()).c_str());
    g_object_set(m_shownCaps, "caps", caps, nullptr);
    gst_caps_unref(caps);
}

GstBuffer *FramePipeline::takeFrame(QSize *size) const
{
    QMutexLocker lock(&m_stream->mutex);
    if (!m_stream->frame)
        return nullptr;
    *size = m_stream->size;
    return gst_buffer_ref(m_stream->frame);
}

quint64 FramePipeline::frameCount() const
{
    return m_stream->frames.load();
}

bool FramePipeline::hasFrame() const
{
    QMutexLocker lock(&m_stream->mutex);
    return m_stream->frame != nullptr;
}

QSize FramePipeline::frameSize() const
{
    QMutexLocker lock(&m_stream->mutex);
    if (!m_stream->frame)
        return QSize();
    return m_stream->full && !m_stream->fullSize.isEmpty() ? m_stream->fullSize : m_stream->size;
}

QImage FramePipeline::image() const
{
    GstSample *full = nullptr;
    {
        QMutexLocker lock(&m_stream->mutex);
        if (!m_stream->frame)
            return QImage();
        if (m_stream->full && m_stream->fullCaps)
            full = gst_sample_new(m_stream->full, m_stream->fullCaps, nullptr, nullptr);
    }
    const QSize own = frameSize();
    QImage copy;
    // The frame handed over is of the stream's own size: a copy of it.
    // Scaled, the decoder's picture of that size is converted here.
    if (withFrame([&](const QImage &view) {
            if (view.size() == own)
                copy = view.copy();
        }) && !copy.isNull()) {
        if (full)
            gst_sample_unref(full);
        return copy;
    }
    if (!full)
        return QImage();
    GstCaps *rgb = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT,
                                       own.width(), "height", G_TYPE_INT, own.height(), nullptr);
    GError *error = nullptr;
    GstSample *converted = gst_video_convert_sample(full, rgb, GST_SECOND, &error);
    g_clear_error(&error);
    gst_caps_unref(rgb);
    gst_sample_unref(full);
    if (!converted)
        return QImage();
    GstVideoInfo info;
    GstMapInfo map;
    GstBuffer *buffer = gst_sample_get_buffer(converted);
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(converted)) && buffer
        && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
        if (map.size >= gsize(stride) * gsize(own.height()))
            copy = QImage(map.data, own.width(), own.height(), stride, QImage::Format_RGB32).copy();
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(converted);
    return copy;
}

bool FramePipeline::withFrame(const std::function<void(const QImage &view)> &view) const
{
    QSize size;
    GstBuffer *frame = takeFrame(&size);
    if (!frame)
        return false;
    bool shown = false;
    GstMapInfo map;
    if (gst_buffer_map(frame, &map, GST_MAP_READ)) {
        if (map.size >= gsize(size.width()) * 4 * gsize(size.height())) {
            view(QImage(map.data, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32));
            shown = true;
        }
        gst_buffer_unmap(frame, &map);
    }
    gst_buffer_unref(frame);
    return shown;
}

void FramePipeline::clearFrame()
{
    GstBuffer *old, *full;
    GstCaps *fullCaps;
    {
        QMutexLocker lock(&m_stream->mutex);
        old = m_stream->frame;
        full = m_stream->full;
        fullCaps = m_stream->fullCaps;
        m_stream->frame = nullptr;
        m_stream->full = nullptr;
        m_stream->fullCaps = nullptr;
    }
    if (old)
        gst_buffer_unref(old);
    if (full)
        gst_buffer_unref(full);
    if (fullCaps)
        gst_caps_unref(fullCaps);
}
