// Sixteen live windows of 640x360 from the simulator (kelvane-sim in a
// process of its own, so its encoders do not count): frames decoded per
// second in each window and the client's CPU share, beside gst-launch-1.0
// decoding the same sixteen streams to RGB frames. The ratio of the two CPU
// shares is the player's overhead over bare decoding (target below 1.3).

#include "benchmarks/benchreport.h"
#include "clientlib/core/daxclient.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/video/videosubwin.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QEventLoop>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QApplication>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kWindows = 16;
constexpr int kWarmUpMs = 6000;
constexpr int kMeasureMs = 15000;

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

double selfCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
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
    for (const auto &[deviceId, list] : DaxClient::instance()->getCurUserChannels()) {
        for (const TelvarChannel &c : list) {
            if (channels.size() < kWindows)
                channels.append(c.get_id());
        }
    }
    if (channels.size() < kWindows) {
        std::printf("the demo seed has only %d channels\n", int(channels.size()));
        return bench::kNotStarted;
    }

    report.section("1. Sixteen live windows of 640x360 in the client's player");
    FormVideoPlayer player;
    player.setCurLayoutMode(6);
    player.resize(640 * 4, 360 * 4);
    player.show();
    emit player.startPlay(channels, true);
    spin(kWarmUpMs);
    QVector<quint64> before(kWindows);
    for (int w = 0; w < kWindows; ++w)
        before[w] = player.getPlayVideoSubWin(w + 1)->decodedFrameCount();
    const double cpu0 = selfCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    spin(kMeasureMs);
    const double seconds = wall.elapsed() / 1000.0;
    const double clientCpu = (selfCpuSeconds() - cpu0) / seconds;
    double slowest = 1e9, total = 0;
    for (int w = 0; w < kWindows; ++w) {
        const double fps = (player.getPlayVideoSubWin(w + 1)->decodedFrameCount() - before[w]) / seconds;
        slowest = qMin(slowest, fps);
        total += fps;
    }
    report.info("frames per second per window (mean)", total / kWindows, "fps");
    report.atLeast("frames per second of the slowest window", slowest, "fps", 10);
    report.info("client CPU (one core = 100)", clientCpu * 100, "%");
    player.releaseResource();
    spin(500);

    report.section("2. gst-launch-1.0 decoding the same sixteen streams to RGB frames");
    QStringList args{QStringLiteral("-q")};
    for (int c : qAsConst(channels)) {
        const QString url = DaxClient::instance()->organizePlayUrlByChannelId(c, 1, 32);
        args << QStringLiteral("rtspsrc") << QStringLiteral("location=%1").arg(url) << QStringLiteral("latency=2000")
             << QStringLiteral("!") << QStringLiteral("rtph264depay") << QStringLiteral("!")
             << QStringLiteral("avdec_h264") << QStringLiteral("!") << QStringLiteral("videoconvert")
             << QStringLiteral("!") << QStringLiteral("video/x-raw,format=BGRx") << QStringLiteral("!")
             << QStringLiteral("fakesink") << QStringLiteral("sync=true");
    }
    QProcess gst;
    gst.setProcessChannelMode(QProcess::MergedChannels);
    gst.setStandardOutputFile(QProcess::nullDevice());
    gst.start(QStringLiteral("gst-launch-1.0"), args);
    if (!gst.waitForStarted(5000)) {
        report.fail("gst-launch-1.0 did not start");
        return program.finish();
    }
    spin(kWarmUpMs);
    const double gst0 = processCpuSeconds(gst.processId());
    wall.restart();
    spin(kMeasureMs);
    const double gstCpu = (processCpuSeconds(gst.processId()) - gst0) / (wall.elapsed() / 1000.0);
    gst.terminate();
    gst.waitForFinished(3000);
    report.info("gst-launch-1.0 CPU (one core = 100)", gstCpu * 100, "%");

    report.section("3. The player's cost over bare decoding");
    report.below("client CPU / gst-launch-1.0 CPU", gstCpu > 0 ? clientCpu / gstCpu : 99, "x", 1.3);

    DaxClient::instance()->logout();
    return program.finish();
}
