// The fish-eye dewarp and backward play.
// - One 1920x1920 fish-eye stream at 25 fps (H.264, made here first),
//   decoded by the players' chain, paced by the clock and painted into a
//   full-HD window as a player window does: the process's CPU time with
//   every frame straightened to a 360 panorama of 1920x480 (FishEyeDewarp's
//   table) beside the same stream painted as it comes (target: at most 1.5
//   times).
// - A recorded window of the in-process simulator played backwards at 1x
//   and 4x: frames decoded per second (the simulator sends 15).

#include "benchmarks/benchsupport.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/video/fisheyedewarp.h"
#include "clientlib/video/videosubwin.h"
#include "dm/devicerecords.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gst/gst.h>

#include <sys/resource.h>

namespace {

constexpr int kSize = 1920;
constexpr int kFrames = 125; // 5 s at 25 fps
constexpr int kReverseMs = 6000;

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs a pipeline to its end, handing each sample of "sink" to take.
bool runPipeline(const char *launch, const QByteArray &input, const std::function<void(GstSample *)> &take)
{
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(launch, &error);
    g_clear_error(&error);
    if (!pipeline)
        return false;
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    GstElement *src = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    if (src) {
        GstBuffer *buffer = gst_buffer_new_allocate(nullptr, gsize(input.size()), nullptr);
        gst_buffer_fill(buffer, 0, input.constData(), gsize(input.size()));
        GstFlowReturn flow = GST_FLOW_OK;
        g_signal_emit_by_name(src, "push-buffer", buffer, &flow);
        gst_buffer_unref(buffer);
        g_signal_emit_by_name(src, "end-of-stream", &flow);
    }
    bool ok = true;
    for (;;) {
        GstSample *sample = nullptr;
        g_signal_emit_by_name(sink, "try-pull-sample", GstClockTime(2 * GST_SECOND), &sample);
        if (!sample) {
            gboolean eos = FALSE;
            g_object_get(sink, "eos", &eos, nullptr);
            ok = eos;
            break;
        }
        take(sample);
        gst_sample_unref(sample);
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    if (src)
        gst_object_unref(src);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    return ok;
}

// CPU seconds of playing the stream at its pace into a full-HD window as a
// player window paints it: the circle scaled into the window, or the
// panorama made from it and painted as it is.
double decodeCpu(const QByteArray &stream, bool dewarp, int *frames)
{
    FishEyeDewarp table;
    QImage panorama(kSize, kSize / 4, QImage::Format_RGB32);
    QImage window(1920, 1080, QImage::Format_RGB32);
    *frames = 0;
    // The table is made once, when the operator picks the mode.
    if (dewarp)
        table.configure(QSize(kSize, kSize), panorama.size(), FishEyeDewarp::Ceiling, FishEyeDewarp::Panorama360);
    const double before = cpuSeconds();
    runPipeline("appsrc name=src ! tsdemux ! h264parse ! avdec_h264 max-threads=1 ! videoconvert ! "
                "video/x-raw,format=BGRx ! appsink name=sink sync=true",
                stream, [&](GstSample *sample) {
                    ++*frames;
                    GstBuffer *buffer = gst_sample_get_buffer(sample);
                    GstMapInfo map;
                    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_READ))
                        return;
                    const QImage frame(map.data, kSize, kSize, kSize * 4, QImage::Format_RGB32);
                    QPainter painter(&window);
                    if (dewarp) {
                        table.configure(frame.size(), panorama.size(), FishEyeDewarp::Ceiling,
                                        FishEyeDewarp::Panorama360);
                        table.apply(frame.constBits(), frame.bytesPerLine(), panorama.bits(), panorama.bytesPerLine());
                        painter.drawImage(QPointF(0, 300), panorama);
                    } else {
                        painter.drawImage(QRectF(420, 0, 1080, 1080), frame);
                    }
                    painter.end();
                    gst_buffer_unmap(buffer, &map);
                });
    return cpuSeconds() - before;
}

// Frames per second a window decodes playing a recorded minute backwards.
double reverseFps(int channelId, int speedIndex)
{
    VideoSubWin window;
    window.resize(640, 360);
    window.show();
    window.setPlayDirection(true);
    const qint64 end = QDateTime(QDate::currentDate().addDays(-1), QTime(12, 0)).toSecsSinceEpoch();
    PlayCtrlParam p;
    p.nChannelId = channelId;
    p.nStreamId = 1;
    p.nPlayType = PlayType_Record;
    const auto text = [](qint64 s) { return QDateTime::fromSecsSinceEpoch(s).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); };
    p.strStartTime = text(end - 3600);
    p.strEndTime = text(end);
    p.strPlayTime = text(end);
    window.startStream(p);
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    while (window.getPlayStatus() != VideoSubWin::StatusPlaying && waited.elapsed() < 30000) {
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (speedIndex != 3) {
        window.setSpeedIndex(speedIndex);
        while (window.getPlayStatus() != VideoSubWin::StatusPlaying && waited.elapsed() < 30000) {
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    // A second to settle, then the count.
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    const quint64 from = window.decodedFrameCount();
    QElapsedTimer timer;
    timer.start();
    QTimer::singleShot(kReverseMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double fps = (window.decodedFrameCount() - from) * 1000.0 / timer.elapsed();
    window.stopStream();
    return fps;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-videodewarp-bench");
    gst_init(nullptr, nullptr);
    program.header("a %dx%d fish-eye stream at 25 fps dewarped to a 360 panorama; backward play", kSize, kSize);

    QByteArray stream;
    const QByteArray encode = QStringLiteral("videotestsrc num-buffers=%1 pattern=ball ! "
                                             "video/x-raw,format=I420,width=%2,height=%2,framerate=25/1 ! "
                                             "x264enc speed-preset=ultrafast key-int-max=25 ! h264parse ! "
                                             "mpegtsmux ! appsink name=sink sync=false")
                                      .arg(kFrames)
                                      .arg(kSize)
                                      .toUtf8();
    if (!runPipeline(encode.constData(), QByteArray(), [&](GstSample *sample) {
            GstBuffer *buffer = gst_sample_get_buffer(sample);
            GstMapInfo map;
            if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                stream.append(reinterpret_cast<const char *>(map.data), int(map.size));
                gst_buffer_unmap(buffer, &map);
            }
        }) || stream.isEmpty())
        return program.fail("the test stream could not be made");

    program.report().section("dewarp, 1920x1920 at 25 fps");
    int plainFrames = 0, dewarpFrames = 0;
    const double plain = decodeCpu(stream, false, &plainFrames);
    const double dewarped = decodeCpu(stream, true, &dewarpFrames);
    program.report().info("frames decoded", dewarpFrames, "");
    program.report().versus("CPU seconds with the 360 panorama", dewarped, plain, "s", 1.5);

    program.report().section("backward play of a recorded hour");
    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return bench::kNotStarted;
    int channel = 0;
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        if (!channels.empty() && !channel)
            channel = channels.front().get_id();
    }
    program.report().atLeast("frames per second backwards at 1x", reverseFps(channel, 3), "fps", 12);
    program.report().atLeast("frames per second backwards at 4x", reverseFps(channel, 5), "fps", 12);
    return program.finish();
}
