// Live windows of 640x360 streams from the simulator (kelvane-sim in a process
// of its own, so its encoders do not count) in a player filling the screen
// (offscreen a 1920x1080 one: sixteen windows of about 480x270, four of
// about 960x540; on an X server its screen, whose process's CPU is counted
// with the client's when "--xserver-pid PID" names it): frames decoded
// per second in each window and the client's CPU share, beside the players'
// own decoding chain run alone on the same streams, scaled to the same sizes
// (kelvane-decode-baseline, a process of its own: baselines/decodestreams.cpp). The ratio of the two CPU shares is what
// the player adds to its pipeline: sixteen windows (target at most 1.1) and
// an idle client with four (target at most 1.2).

#include "benchmarks/benchreport.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/device/sessiondevices.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/video/private/framepipeline_p.h"
#include "clientlib/video/private/videoglsurface_p.h"
#include "clientlib/video/videosubwin.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QEventLoop>
#include <QtNetwork/QTcpServer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kWindows = 16;
constexpr int kWarmUpMs = 6000;
constexpr int kMeasureMs = 15000;
// Layout modes of FormPlayer: 16 and 4 windows.
constexpr int kLayout16 = 6;
constexpr int kLayout4 = 1;
// The player fills a screen of this size where there is no real screen.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

QSize screenSize()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || !QGuiApplication::primaryScreen())
        return QSize(kScreenWidth, kScreenHeight);
    return QGuiApplication::primaryScreen()->size();
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The process's CPU time, or with RUSAGE_THREAD the calling (GUI) thread's.
double cpuSeconds(int who = RUSAGE_SELF)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The size window's stream scales its frames to (empty: its own size).
QSize shownSize(const VideoSubWin *window)
{
    for (QObject *child : window->children()) {
        if (auto *pipeline = dynamic_cast<FramePipeline *>(child))
            return pipeline->shownSize();
    }
    return QSize();
}

double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(stat.readAll());
    // Fields after the command name in parentheses: utime and stime are 14 and 15.
    const QStringList fields = text.mid(text.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
    if (fields.size() < 13)
        return 0;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Runs the event loop (idle between events, as the client does) for ms.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-players-bench");
    bench::Report &report = program.report();
    // "--only 16" or "--only 4": one of the two cases.
    const QStringList arguments = QCoreApplication::arguments();
    const int onlyAt = arguments.indexOf(QStringLiteral("--only"));
    const int only = onlyAt > 0 ? arguments.value(onlyAt + 1).toInt() : 0;
    // The X server showing the windows: its work for the client is the client's.
    const int xAt = arguments.indexOf(QStringLiteral("--xserver-pid"));
    const qint64 xServer = xAt > 0 ? arguments.value(xAt + 1).toLongLong() : 0;
    const QSize screen = screenSize();

    const quint16 port = freePort();
    bench::SimProcess sim;
    if (!sim.start(port))
        return bench::kNotStarted;
    const bool in = bench::SimProcess::retrySignIn([&] {
        return DaxClient::instance()->login(QStringLiteral("127.0.0.1"), port, QStringLiteral("admin"),
                                            sim.password(QStringLiteral("admin")), 0);
    });
    if (!in)
        return bench::kNotStarted;
    QVector<int> channels;
    for (const auto &[deviceId, list] : SessionDevices::getCurUserChannels()) {
        // Offline cameras do not stream.
        const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
        if (!device || (device->get_device_state() != 1 && device->get_device_state() != 5))
            continue;
        for (const TelvarChannel &c : list) {
            // An alarm host's input or a door shows no picture and opens no stream.
            if (channels.size() < kWindows && DeviceTypeTable::facts(c.get_channel_type_id()).hasAny(DeviceCap::Video))
                channels.append(c.get_id());
        }
    }
    if (channels.size() < kWindows) {
        std::printf("the demo seed has only %d channels\n", int(channels.size()));
        return bench::kNotStarted;
    }

    // The client's CPU share (one core = 1) with count windows playing, the
    // GUI thread's part of it, the slowest window's frame rate, and the size
    // each window's stream is scaled to.
    const auto measureClient = [&](int count, int layout, double *guiCpu, double *xCpu, double *slowestFps,
                                   double *meanFps, QVector<QSize> *shown) {
        FormVideoPlayer player;
        player.setCurLayoutMode(layout);
        player.resize(screen);
        player.show();
        emit player.startPlay(channels.mid(0, count), true);
        spin(kWarmUpMs);
        QVector<quint64> before(count);
        for (int w = 0; w < count; ++w)
            before[w] = player.getPlayVideoSubWin(w + 1)->decodedFrameCount();
        const double cpu0 = cpuSeconds();
        const double gui0 = cpuSeconds(RUSAGE_THREAD);
        const double x0 = xServer > 0 ? processCpuSeconds(xServer) : 0;
        QElapsedTimer wall;
        wall.start();
        spin(kMeasureMs);
        const double seconds = wall.elapsed() / 1000.0;
        const double cpu = (cpuSeconds() - cpu0) / seconds;
        *guiCpu = (cpuSeconds(RUSAGE_THREAD) - gui0) / seconds;
        *xCpu = xServer > 0 ? (processCpuSeconds(xServer) - x0) / seconds : 0;
        double slowest = 1e9, total = 0;
        for (int w = 0; w < count; ++w) {
            const double fps = (player.getPlayVideoSubWin(w + 1)->decodedFrameCount() - before[w]) / seconds;
            slowest = qMin(slowest, fps);
            total += fps;
        }
        *slowestFps = slowest;
        *meanFps = total / count;
        shown->clear();
        for (int w = 0; w < count; ++w)
            shown->append(shownSize(player.getPlayVideoSubWin(w + 1)));
        player.releaseResource();
        spin(500);
        return cpu;
    };
    // The CPU share of the players' chain alone on the same count streams.
    const auto measureBaseline = [&](int count, const QVector<QSize> &shown) {
        QStringList urls;
        for (int w = 0; w < count; ++w) {
            const QSize size = shown.value(w);
            if (!size.isEmpty())
                urls << QStringLiteral("--shown") << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            urls << DAXClientPlaybackManager::instance()->organizePlayUrlByChannelId(channels.at(w), 1, 32);
        }
        QProcess decode;
        decode.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        decode.setStandardOutputFile(QProcess::nullDevice());
        decode.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kelvane-decode-baseline"), urls);
        if (!decode.waitForStarted(5000))
            return -1.0;
        spin(kWarmUpMs);
        const double cpu0 = processCpuSeconds(decode.processId());
        QElapsedTimer wall;
        wall.start();
        spin(kMeasureMs);
        const double cpu = (processCpuSeconds(decode.processId()) - cpu0) / (wall.elapsed() / 1000.0);
        decode.terminate();
        decode.waitForFinished(3000);
        return cpu;
    };

    struct Case
    {
        const char *title;
        int windows;
        int layout;
        double target;
    };
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    const Case cases[] = {
            {"1. Sixteen live windows of 640x360 streams on a screen of ", 16, kLayout16, 1.1},
            {"2. An idle client with four live windows of 640x360 streams on a screen of ", 4, kLayout4, 1.2},
    };
    // The raster path first, then the OpenGL surface where a context can
    // be made (offscreen with a display that offers GLX); the path windows
    // take by default here is printed.
    const bool glByDefault = VideoGlSurface::wanted();
    QString renderer;
    const bool openGL = VideoGlSurface::available(&renderer);
    for (const Case &c : cases) {
        if (only && only != c.windows)
            continue;
        report.section((c.title + size).c_str());
        VideoGlSurface::setWanted(false);
        double gui = 0, x = 0, slowest = 0, mean = 0;
        QVector<QSize> shown;
        const double client = measureClient(c.windows, c.layout, &gui, &x, &slowest, &mean, &shown) + x;
        const double base = measureBaseline(c.windows, shown);
        if (base < 0) {
            report.fail("kelvane-decode-baseline did not start");
            continue;
        }
        const QSize first = shown.value(0);
        if (first.isEmpty())
            std::printf("   frames handed over at the stream's own size\n");
        else
            std::printf("   frames handed over at %dx%d\n", first.width(), first.height());
        std::printf("   raster path (the picture copied into the backing store)%s\n",
                    glByDefault ? "" : ", the one windows take here");
        report.info("frames per second per window (mean)", mean, "fps");
        report.info("CPU of the client's GUI thread (one core = 100)", gui * 100, "%");
        if (xServer > 0)
            report.info("CPU of the X server, counted with the client's (one core = 100)", x * 100, "%");
        report.atLeast("frames per second of the slowest window", slowest, "fps", 10);
        report.versus("CPU (one core = 100)", client * 100, base * 100, "%", c.target);
        if (openGL) {
            VideoGlSurface::setWanted(true);
            double glGui = 0, glX = 0, glSlowest = 0, glMean = 0;
            QVector<QSize> glShown;
            const double glClient =
                    measureClient(c.windows, c.layout, &glGui, &glX, &glSlowest, &glMean, &glShown) + glX;
            std::printf("   OpenGL path (renderer %s)%s\n", qPrintable(renderer),
                        glByDefault ? ", the one windows take here" : "");
            report.info("OpenGL: frames per second per window (mean)", glMean, "fps");
            report.info("OpenGL: frames per second of the slowest window", glSlowest, "fps");
            report.info("OpenGL: CPU of the client's GUI thread (one core = 100)", glGui * 100, "%");
            report.info("OpenGL: CPU (one core = 100)", glClient * 100, "%");
            report.info("OpenGL: CPU against the chain alone", glClient / base, "x");
        }
    }

    DaxClient::instance()->logout();
    return program.finish();
}
