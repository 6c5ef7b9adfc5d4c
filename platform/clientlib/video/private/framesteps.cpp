/*
 * Finds, fetches and decodes the single frame that a step from a given time lands on. step() notes
 * the request and resolve() turns it into a target time; deliver() shows it from a decoded second
 * already held, otherwise read() downloads that second, has decodeSlice() run on a pool thread and
 * stores the frames back on the application's thread. One read runs at a time, and steps asked
 * meanwhile gather in m_pendingDelta. reset() has to give an address first, or step() does
 * nothing.
 */
#include "clientlib/video/private/framesteps_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <gst/gst.h>

namespace {

// A slice of one second is a few dozen kilobytes; anything far larger is no
// answer of the record service.
constexpr qint64 kMaxSliceBytes = 16 * 1024 * 1024;
constexpr int kKeptSeconds = 2;

} // namespace

FrameSteps::FrameSteps(Shown shown, Failed failed, QObject *parent)
    : QObject(parent), m_shown(std::move(shown)), m_failed(std::move(failed))
{
}

FrameSteps::~FrameSteps() = default;

void FrameSteps::reset(const QString &frameUrl, int fps, qint64 windowStart, qint64 windowEnd)
{
    // Downloads and decodes under way carry the old number and are dropped when they arrive, so
    // m_reading can be cleared below without waiting for them.
    ++m_generation;
    // The record service serves one token per connection: another play's
    // frames go over a new one.
    if (m_network && frameUrl != m_url)
        m_network->clearConnectionCache();
    m_url = frameUrl;
    m_fps = qMax(0, fps);
    m_windowStart = windowStart;
    m_windowEnd = windowEnd;
    m_seconds.clear();
    m_reading = -1;
    m_pendingDelta = 0;
}

qint64 FrameSteps::target(qint64 fromMs, int delta, int fps, qint64 windowStart, qint64 windowEnd, bool *atStart,
                          bool *atEnd)
{
    fps = qMax(1, fps);
    qint64 second = fromMs / 1000;
    // Frame number within the second plus the step, which may fall outside 0 to fps - 1. At 25
    // fps, 10500 ms and +1 give 12 + 1 = 13.
    qint64 frame = (fromMs % 1000) * fps / 1000 + delta;
    // Carries whole seconds, rounding down for negative frames where plain division would round
    // towards zero. At 25 fps, 10000 ms and -1 give frame -1, so second 9 and then frame 24: 9960
    // ms.
    second += frame >= 0 ? frame / fps : -((-frame + fps - 1) / fps);
    frame = ((frame % fps) + fps) % fps;
    *atStart = *atEnd = false;
    if (second < windowStart) {
        second = windowStart;
        frame = 0;
        *atStart = true;
    } else if (windowEnd > windowStart && second >= windowEnd) {
        // The window's end is exclusive, so its last frame lies in the second before it; an end
        // not after the start sets no upper limit.
        second = windowEnd - 1;
        frame = fps - 1;
        *atEnd = true;
    }
    // Rounded up so that the time maps back to the same frame: at 30 fps frame 1 is 34 ms, and 34
    // * 30 / 1000 is 1, where 33 ms would give 0.
    return second * 1000 + (frame * 1000 + fps - 1) / fps;
}

void FrameSteps::step(qint64 fromMs, int delta)
{
    if (m_url.isEmpty() || delta == 0)
        return;
    if (busy()) {
        // The step under way lands first; this one goes on from there.
        m_pendingDelta += delta;
        return;
    }
    m_pendingFrom = fromMs;
    m_pendingDelta = delta;
    resolve();
}

void FrameSteps::resolve()
{
    // The frame rate is what the first second read holds.
    if (m_fps == 0) {
        // m_pendingDelta stays set through this read, so steps asked meanwhile add to it and
        // resolve() runs again with the sum.
        read(qMax(m_windowStart, m_pendingFrom / 1000));
        return;
    }
    m_targetMs = target(m_pendingFrom, m_pendingDelta, m_fps, m_windowStart, m_windowEnd, &m_atStart, &m_atEnd);
    // Now part of the target; what gathers from here on is a further step, which deliver() takes
    // up.
    m_pendingDelta = 0;
    const qint64 second = m_targetMs / 1000;
    if (m_seconds.count(second))
        deliver(second);
    else
        read(second);
}

void FrameSteps::read(qint64 second)
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QUrl address(m_url);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("from"), QString::number(second));
    query.addQueryItem(QStringLiteral("seconds"), QStringLiteral("1"));
    address.setQuery(query);
    // Keeps busy() true until the decoded frames are back, not just until the download ends.
    m_reading = second;
    QNetworkReply *reply = m_network->get(QNetworkRequest(address));
    const quint64 generation = m_generation;
    // abort() ends the reply with an error, so an oversized answer reaches m_failed through the
    // finished handler below.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxSliceBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, second, generation] {
        reply->deleteLater();
        if (generation != m_generation)
            return;
        if (reply->error() != QNetworkReply::NoError) {
            // A failed read also drops the steps that were waiting on it.
            m_reading = -1;
            m_pendingDelta = 0;
            m_failed(reply->errorString());
            return;
        }
        const QByteArray bytes = reply->readAll();
        // The object may be deleted while the worker decodes, so the worker only carries this
        // pointer, and it is tested after the return to the application's thread.
        QPointer<FrameSteps> self(this);
        QThreadPool::globalInstance()->start([self, bytes, second, generation] {
            QString error;
            std::vector<QImage> frames = decodeSlice(bytes, &error);
            QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self, frames = std::move(frames), error, second, generation]() mutable {
                        if (!self || generation != self->m_generation)
                            return;
                        self->m_reading = -1;
                        if (frames.empty()) {
                            self->m_pendingDelta = 0;
                            self->m_failed(error);
                            return;
                        }
                        // The first second read tells the rate; the step's
                        // target is known only then.
                        const bool probed = self->m_fps == 0;
                        if (probed)
                            self->m_fps = int(frames.size());
                        self->m_seconds[second] = std::move(frames);
                        // The second just read is at distance 0 and so is never the one dropped:
                        // with 10 and 11 held, reading 12 drops 10.
                        while (int(self->m_seconds.size()) > kKeptSeconds) {
                            // Keep the seconds nearest the one stepped to.
                            auto far = std::max_element(self->m_seconds.begin(), self->m_seconds.end(),
                                                        [second](const auto &a, const auto &b) {
                                                            return std::abs(a.first - second) < std::abs(b.first - second);
                                                        });
                            self->m_seconds.erase(far);
                        }
                        if (probed)
                            self->resolve();
                        else
                            self->deliver(second);
                    },
                    Qt::QueuedConnection);
        });
    });
}

void FrameSteps::deliver(qint64 second)
{
    const std::vector<QImage> &frames = m_seconds[second];
    Result result;
    // The bound covers a second with fewer frames than the rate: at 25 fps, frame 24 of a slice of
    // 24 becomes its last, index 23. Empty seconds are never stored, so there is a last frame.
    const int index = int(qBound<qint64>(0, (m_targetMs % 1000) * m_fps / 1000, qint64(frames.size()) - 1));
    result.frame = frames.at(size_t(index));
    result.timeMs = m_targetMs;
    result.atStart = m_atStart;
    result.atEnd = m_atEnd;
    m_shown(result);
    if (m_pendingDelta != 0) {
        m_pendingFrom = m_targetMs;
        resolve();
    }
}

// Runs a pipeline of its own and blocks until it ends or fails. error must not be null; frames
// decoded before an error are still returned, with the error text set as well.
std::vector<QImage> FrameSteps::decodeSlice(const QByteArray &bytes, QString *error)
{
    std::vector<QImage> frames;
    gst_init(nullptr, nullptr);
    GError *gerror = nullptr;
    GstElement *pipeline = gst_parse_launch(
            "appsrc name=src ! tsdemux ! h264parse ! avdec_h264 max-threads=1 ! videoconvert ! "
            "video/x-raw,format=BGRx ! appsink name=sink sync=false",
            &gerror);
    g_clear_error(&gerror);
    if (!pipeline) {
        *error = QStringLiteral("no decoder for the frames");
        return frames;
    }
    GstElement *src = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    GstBus *bus = gst_element_get_bus(pipeline);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBuffer *buffer = gst_buffer_new_allocate(nullptr, gsize(bytes.size()), nullptr);
    gst_buffer_fill(buffer, 0, bytes.constData(), gsize(bytes.size()));
    GstFlowReturn flow = GST_FLOW_OK;
    g_signal_emit_by_name(src, "push-buffer", buffer, &flow);
    // The push-buffer signal takes its own reference, unlike gst_app_src_push_buffer(), so this
    // one is released here.
    gst_buffer_unref(buffer);
    // Without the end of stream the decoder could hold back its last frames, and the loop below
    // would not see eos.
    g_signal_emit_by_name(src, "end-of-stream", &flow);
    for (;;) {
        GstSample *sample = nullptr;
        // Null means either no frame within 200 ms or the end, so eos and the bus are asked before
        // the next try.
        g_signal_emit_by_name(sink, "try-pull-sample", GstClockTime(200 * GST_MSECOND), &sample);
        if (sample) {
            GstCaps *caps = gst_sample_get_caps(sample);
            int width = 0, height = 0;
            if (caps) {
                const GstStructure *s = gst_caps_get_structure(caps, 0);
                gst_structure_get_int(s, "width", &width);
                gst_structure_get_int(s, "height", &height);
            }
            GstMapInfo map;
            GstBuffer *frame = gst_sample_get_buffer(sample);
            if (frame && width > 0 && height > 0 && gst_buffer_map(frame, &map, GST_MAP_READ)) {
                // Rows are taken as packed at width * 4 bytes, so 1920 x 1080 needs 8294400; the
                // copy outlives the mapping that ends below.
                if (map.size >= gsize(width) * 4 * gsize(height))
                    frames.push_back(QImage(map.data, width, height, width * 4, QImage::Format_RGB32).copy());
                gst_buffer_unmap(frame, &map);
            }
            gst_sample_unref(sample);
            continue;
        }
        gboolean eos = FALSE;
        g_object_get(sink, "eos", &eos, nullptr);
        if (eos)
            break;
        if (GstMessage *message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
            GError *e = nullptr;
            gst_message_parse_error(message, &e, nullptr);
            *error = QString::fromUtf8(e ? e->message : "decoding failed");
            g_clear_error(&e);
            gst_message_unref(message);
            break;
        }
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(sink);
    gst_object_unref(src);
    gst_object_unref(pipeline);
    if (frames.empty() && error->isEmpty())
        *error = QStringLiteral("the slice holds no frame");
    return frames;
}
