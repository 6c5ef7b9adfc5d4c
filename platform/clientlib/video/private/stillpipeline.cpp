#include "clientlib/video/private/stillpipeline_p.h"

#include "clientlib/video/private/framepipeline_p.h"

#include <QtCore/QDebug>
#include <QtCore/QMutex>
#include <QtCore/QThreadPool>

#include <gst/gst.h>

struct StillStream
{
    QMutex mutex;
    // Guarded by mutex: the owner, null once it is gone; calls are posted
    // to it only while it is set.
    StillPipeline *owner = nullptr;
    GstElement *depay = nullptr; // in the pipeline, which holds this
    std::atomic<quint64> generation{0};
    std::atomic<bool> keyPassed{false};
    std::atomic<int> decoded{0};
};

namespace {

// An element holds the shared state its hooks point at.
void holdStream(GstElement *element, const std::shared_ptr<StillStream> &stream)
{
    g_object_set_data_full(G_OBJECT(element), "kelvane-still-stream", new std::shared_ptr<StillStream>(stream),
                           [](gpointer held) { delete static_cast<std::shared_ptr<StillStream> *>(held); });
}

} // namespace

// Callbacks from GStreamer's threads.
struct StillPipelineHooks
{
    // Before the decoder: the stream's first key frame passes, nothing else.
    static GstPadProbeReturn keyFramesOnly(GstPad *, GstPadProbeInfo *info, gpointer data)
    {
        auto *stream = static_cast<StillStream *>(data);
        GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        if (!buffer || stream->keyPassed.load())
            return GST_PAD_PROBE_DROP;
        if (GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT))
            return GST_PAD_PROBE_DROP;
        stream->keyPassed.store(true);
        return GST_PAD_PROBE_OK;
    }

    // Posts call to the owner while it holds the stream.
    template<typename Call>
    static void toOwner(StillStream *stream, Call call)
    {
        QMutexLocker lock(&stream->mutex);
        if (StillPipeline *owner = stream->owner)
            QMetaObject::invokeMethod(owner, [owner, call] { call(owner); }, Qt::QueuedConnection);
    }

    static void onHandoff(GstElement *, GstBuffer *buffer, GstPad *pad, gpointer data)
    {
        auto *stream = static_cast<StillStream *>(data);
        const quint64 generation = stream->generation.load();
        GstCaps *caps = gst_pad_get_current_caps(pad);
        if (!caps)
            return;
        int width = 0, height = 0;
        const GstStructure *s = gst_caps_get_structure(caps, 0);
        gst_structure_get_int(s, "width", &width);
        gst_structure_get_int(s, "height", &height);
        gst_caps_unref(caps);
        GstMapInfo map;
        if (width <= 0 || height <= 0 || !gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        const int stride = width * 4; // BGRx rows are 4-byte aligned already
        QImage picture;
        if (map.size >= gsize(stride) * gsize(height))
            picture = QImage(map.data, width, height, stride, QImage::Format_RGB32).copy();
        gst_buffer_unmap(buffer, &map);
        if (picture.isNull())
            return;
        stream->decoded.fetch_add(1);
        toOwner(stream, [generation, picture](StillPipeline *self) { self->delivered(generation, picture); });
    }

    static GstBusSyncReply onBus(GstBus *, GstMessage *message, gpointer data)
    {
        auto *stream = static_cast<StillStream *>(data);
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError *error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            const QString text = QString::fromUtf8(error ? error->message : "unknown error");
            g_clear_error(&error);
            const quint64 generation = stream->generation.load();
            toOwner(stream, [generation, text](StillPipeline *self) { self->failed(generation, text); });
        }
        // A message the handler drops is its own to release: each one kept
        // would hold its source, and so the whole pipeline.
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
};

StillPipeline::StillPipeline(std::function<void(const QImage &)> picture, std::function<void(const QString &)> error,
                             QObject *parent)
    : QObject(parent), m_picture(std::move(picture)), m_error(std::move(error)),
      m_stream(std::make_shared<StillStream>())
{
    m_stream->owner = this;
}

StillPipeline::~StillPipeline()
{
    {
        // No callback reaches this object from here on.
        QMutexLocker lock(&m_stream->mutex);
        m_stream->owner = nullptr;
    }
    if (m_pipeline) {
        // The streaming threads are joined on a worker, not on the window's
        // thread.
        GstElement *pipeline = m_pipeline;
        FramePipeline::pipelineWorkers()->start([pipeline] {
            gst_element_set_state(pipeline, GST_STATE_NULL);
            gst_object_unref(pipeline);
        });
    }
}

int StillPipeline::decodedPictures() const
{
    return m_stream->decoded.load();
}

bool StillPipeline::build()
{
    if (m_pipeline)
        return true;
    gst_init(nullptr, nullptr);
    GError *error = nullptr;
    // The source is added per stream (open); the rest stays.
    m_pipeline = gst_parse_launch("rtph264depay name=depay ! h264parse ! avdec_h264 name=decoder max-threads=1 ! "
                                  "videoconvert ! video/x-raw,format=BGRx ! "
                                  "fakesink name=sink sync=false async=false signal-handoffs=true",
                                  &error);
    if (!m_pipeline) {
        qWarning().noquote() << "StillPipeline:" << (error ? error->message : "cannot build the pipeline");
        g_clear_error(&error);
        return false;
    }
    g_clear_error(&error);
    holdStream(m_pipeline, m_stream);
    m_depay = gst_bin_get_by_name(GST_BIN(m_pipeline), "depay");
    m_stream->depay = m_depay;
    m_sink = gst_bin_get_by_name(GST_BIN(m_pipeline), "sink");
    GstElement *decoder = gst_bin_get_by_name(GST_BIN(m_pipeline), "decoder");
    GstPad *in = gst_element_get_static_pad(decoder, "sink");
    gst_pad_add_probe(in, GST_PAD_PROBE_TYPE_BUFFER, &StillPipelineHooks::keyFramesOnly, m_stream.get(), nullptr);
    gst_object_unref(in);
    gst_object_unref(decoder);
    g_signal_connect(m_sink, "handoff", G_CALLBACK(&StillPipelineHooks::onHandoff), m_stream.get());
    GstBus *bus = gst_element_get_bus(m_pipeline);
    gst_bus_set_sync_handler(bus, &StillPipelineHooks::onBus, m_stream.get(), nullptr);
    gst_object_unref(bus);
    // Unreferenced by the bin.
    gst_object_unref(m_depay);
    gst_object_unref(m_sink);
    gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
    return true;
}

void StillPipeline::onPadAdded(GstElement *, GstPad *pad, gpointer stream)
{
    auto *still = static_cast<StillStream *>(stream);
    GstPad *in = gst_element_get_static_pad(still->depay, "sink");
    if (!gst_pad_is_linked(in))
        gst_pad_link(pad, in);
    gst_object_unref(in);
}

void StillPipeline::closeSource()
{
    if (!m_source)
        return;
    // Out of the bin at once (its pad unlinked from the depayloader for the
    // next source); its session is torn down on GStreamer's thread pool, so
    // neither the GUI thread nor the next source waits for the server's reply.
    GstElement *source = m_source;
    m_source = nullptr;
    gst_object_ref(source);
    gst_element_set_locked_state(source, TRUE);
    gst_bin_remove(GST_BIN(m_pipeline), source);
    gst_element_call_async(
            source,
            [](GstElement *element, gpointer) {
                gst_element_set_state(element, GST_STATE_NULL);
                gst_object_unref(element);
            },
            nullptr, nullptr);
}

bool StillPipeline::open(const QString &url)
{
    ++m_stream->generation;
    closeSource();
    if (!build())
        return false;
    m_stream->keyPassed.store(false);
    m_source = gst_element_factory_make("rtspsrc", nullptr);
    if (!m_source)
        return false;
    g_object_set(m_source, "location", url.toUtf8().constData(), "latency", 0, nullptr);
    rtspVideoOnly(m_source);
    holdStream(m_source, m_stream);
    g_signal_connect(m_source, "pad-added", G_CALLBACK(&StillPipeline::onPadAdded), m_stream.get());
    gst_bin_add(GST_BIN(m_pipeline), m_source);
    gst_element_sync_state_with_parent(m_source);
    return true;
}

void StillPipeline::stop()
{
    ++m_stream->generation;
    closeSource();
}

void StillPipeline::delivered(quint64 generation, const QImage &picture)
{
    if (generation == m_stream->generation.load() && m_picture)
        m_picture(picture);
}

void StillPipeline::failed(quint64 generation, const QString &message)
{
    if (generation == m_stream->generation.load() && m_error)
        m_error(message);
}
