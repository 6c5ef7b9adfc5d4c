/*
 * Records an RTSP stream to a file through a GStreamer pipeline that is held only between start()
 * and stop(). start() prepares the file, builds the pipeline and sets it playing; stop() sends an
 * end-of-stream so that the muxer can complete the file, waits for the outcome and frees the
 * pipeline. That wait blocks the caller for up to three seconds, also in the destructor and in a
 * start() that replaces a running recording.
 */
#include "clientlib/video/private/localrecorder_p.h"

#include "clientlib/video/private/framepipeline_p.h"
#include "util/atomicfile.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>

#undef signals
#include <gst/gst.h>

namespace {

// How long a stop waits for the file to be finished.
constexpr GstClockTime kFinishTimeout = 3 * GST_SECOND;

} // namespace

LocalRecorder::~LocalRecorder()
{
    stop();
}

bool LocalRecorder::start(const QString &url, const QString &filePath)
{
    stop();
    // The operator's own recording: the file is made 0600 (in folders made
    // 0700) before the sink opens it, which keeps its mode; a start that
    // fails takes away the file it made.
    const bool existed = QFileInfo::exists(filePath);
    const auto failed = [&] {
        if (!existed)
            QFile::remove(filePath);
        return false;
    };
    if (!OwnerOnly::makeMissingDirs(QFileInfo(filePath).absolutePath()) || !OwnerOnly::makeFile(filePath)) {
        qWarning().noquote() << "LocalRecorder: cannot make" << filePath;
        return false;
    }
    gst_init(nullptr, nullptr);
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(
            "rtspsrc name=src latency=200 ! rtph264depay ! h264parse ! matroskamux ! filesink name=sink", &error);
    if (!pipeline) {
        qWarning().noquote() << "LocalRecorder:" << (error ? error->message : "no pipeline");
        g_clear_error(&error);
        return failed();
    }
    g_clear_error(&error);
    GstElement *src = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    // Set as a property, not written into the launch text, where characters of the address could
    // be read as pipeline syntax.
    g_object_set(src, "location", url.toUtf8().constData(), nullptr);
    rtspVideoOnly(src);
    g_object_set(sink, "location", QFile::encodeName(filePath).constData(), nullptr);
    gst_object_unref(src);
    gst_object_unref(sink);
    // Only an immediate failure shows here; later errors, such as a refused connection, wait on
    // the bus until stop() reads them.
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return failed();
    }
    m_pipeline = pipeline;
    m_path = filePath;
    return true;
}

bool LocalRecorder::stop()
{
    if (!m_pipeline)
        return false;
    gst_element_send_event(m_pipeline, gst_event_new_eos());
    GstBus *bus = gst_element_get_bus(m_pipeline);
    // An error from earlier in the recording is still queued and ends the wait at once; null means
    // the time ran out. Both make the result false.
    GstMessage *message = gst_bus_timed_pop_filtered(
            bus, kFinishTimeout, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        qWarning().noquote() << "LocalRecorder:" << (error ? error->message : "error");
        g_clear_error(&error);
    }
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // Closes the file before its size is read below; elements also have to be in the NULL state
    // before their last reference goes.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_pipeline);
    m_pipeline = nullptr;
    return ok && QFileInfo(m_path).size() > 0;
}
