/*
 * Opens one pipeline after another and times how long they take to deliver their first pictures. A
 * GStreamer streaming thread reports each picture through the handoff signal, and the calling
 * thread waits for it on a condition variable. The pipelines never overlap, so the total includes
 * opening and closing each of them.
 */
#include "benchmarks/baselines/rawdecode.h"

#include <QtCore/QElapsedTimer>

#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

struct FirstPicture
{
    // Guards got, which is set on a streaming thread and read on the waiting one.
    std::mutex mutex;
    std::condition_variable arrived;
    bool got = false;
};

void onHandoff(GstElement *, GstBuffer *, GstPad *, gpointer data)
{
    auto *picture = static_cast<FirstPicture *>(data);
    std::lock_guard<std::mutex> lock(picture->mutex);
    picture->got = true;
    picture->arrived.notify_all();
}

bool decodeOne(const QString &url, int timeoutMs)
{
    const QString launch = QStringLiteral("rtspsrc location=\"%1\" latency=0 ! rtph264depay ! h264parse ! "
                                          "avdec_h264 max-threads=1 ! videoconvert ! video/x-raw,format=BGRx ! "
                                          "fakesink name=sink sync=false signal-handoffs=true")
                                   .arg(url);
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(launch.toUtf8().constData(), &error);
    // The parser can set an error and still return a pipeline, so the error is released in both
    // cases.
    g_clear_error(&error);
    if (!pipeline)
        return false;
    FirstPicture picture;
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    g_signal_connect(sink, "handoff", G_CALLBACK(onHandoff), &picture);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    bool got;
    {
        std::unique_lock<std::mutex> lock(picture.mutex);
        // The predicate covers a picture that arrives before the wait begins, as well as spurious
        // wake-ups.
        got = picture.arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return picture.got; });
    }
    // Stopping the pipeline ends its streaming threads, so no handoff can still use picture when
    // it leaves the stack.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    g_signal_handlers_disconnect_by_data(sink, &picture);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    return got;
}

} // namespace

namespace baseline {

double decodeFirstPictures(const std::function<QString(int)> &urlOf, int count, int timeoutMs)
{
    // Initialised before the timer starts, so the library's start-up is not counted.
    gst_init(nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const QString url = urlOf(i);
        if (url.isEmpty() || !decodeOne(url, timeoutMs))
            return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace baseline
