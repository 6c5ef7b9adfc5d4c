// A firmware upgrade of 256 MiB through the upgrade dialog: the package
// uploaded to kelvane-sim (a process of its own) and the upgrade followed to
// its end. Prints the upload time, the GUI thread's longest stall (target
// under 50 ms: the upload runs on the transfer thread) and the simulator's
// resident memory growth (target under 64 MiB: the upload is streamed to
// disk, never held).

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "devconfig/upgrade/deviceupgradedlg.h"
#include "dm/devicerecords.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <cstdio>

namespace {

constexpr double kStallTargetMs = 50;
// A quarter of the package, so a simulator that kept the whole upload in memory would miss it.
constexpr double kGrowthTargetMiB = 64;
constexpr int kTimeoutMs = 600000;

// Listening on port 0 lets the system pick an unused port. The probe closes when it goes out of
// scope, which leaves the port for the simulator. If listening fails, the result is 0.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-devupgrade-bench");
    bench::Report &report = program.report();
    program.header("a 256 MiB package uploaded and a camera upgraded through the dialog");
    // The simulator's upgrade steps, short: the figure is the upload's.
    qputenv("KELVANE_SIM_UPGRADE_STEP_MS", "200");
    const quint16 port = freePort();
    bench::SimProcess sim;
    // The step variable has to be set before this call, because a child process gets its
    // environment when it starts.
    if (!sim.start(port))
        return bench::kNotStarted;
    if (!bench::SimProcess::retrySignIn([&] {
            return DaxClient::instance()->login(QStringLiteral("127.0.0.1"), port, QStringLiteral("admin"),
                                                sim.password(QStringLiteral("admin")), 0);
        }))
        return bench::kNotStarted;
    const TelvarDevice *camera = SessionDevices::getDevicesByUid("ipc-001");
    if (!camera)
        return program.fail("the demo seed has no camera ipc-001");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("camera-256m.bin"));
    {
        // The block closes the file, and so flushes it, before the dialog opens it. After the
        // four-byte mark, resizing fills the rest with zeros.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write("KVFW") != 4 || !f.resize(DeviceUpgradeDlg::kMaxPackageBytes))
            return program.fail("cannot write the package");
    }

    DeviceUpgradeDlg dialog;
    dialog.setDevice(*camera);
    dialog.show();
    dialog.choosePackage(path);
    // Found by object name, like the button below; renaming either in the dialog breaks this
    // program.
    auto *upload = dialog.findChild<QProgressBar *>(QStringLiteral("progressBarUpload"));

    // The event loop's pulse: a stall is a long gap between two ticks.
    QElapsedTimer sinceTick;
    double longestGapMs = 0;
    double longestGapCpuMs = 0;
    double lastCpuMs = bench::threadCpuMs();
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    // Each tick closes one interval in wall time and CPU time. A gap of 80 ms with 5 ms of CPU
    // means the thread mostly waited; one with 78 ms means it was computing.
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        const double gap = sinceTick.nsecsElapsed() / 1e6;
        const double cpu = bench::threadCpuMs();
        if (gap > longestGapMs) {
            longestGapMs = gap;
            longestGapCpuMs = cpu - lastCpuMs;
        }
        lastCpuMs = cpu;
        sinceTick.restart();
    });
    // Taken after sign-in and before the upload, so memory the simulator already uses is not
    // counted as growth.
    double rssBefore = bench::residentMiB(sim.processId());
    double rssPeak = rssBefore;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { rssPeak = qMax(rssPeak, bench::residentMiB(sim.processId())); });

    QElapsedTimer clock;
    // Negative means the bar has not reached 100 yet; just the first arrival there is recorded.
    double uploadMs = -1;
    QEventLoop loop;
    QObject::connect(upload, &QProgressBar::valueChanged, [&](int v) {
        if (v == 100 && uploadMs < 0)
            uploadMs = clock.nsecsElapsed() / 1e6;
    });
    const QString done = AppLanguageTr::translate("TK_UpgradeSuccess");
    QTimer watch;
    // Success is recognised by the translated text of the tip. Any other ending keeps the loop
    // running until the timeout, and the check after the loop reports it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (dialog.tip() == done)
            loop.quit();
    });
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    // Both starting values are set right before the timers, so the first gap does not include the
    // setup.
    sinceTick.start();
    lastCpuMs = bench::threadCpuMs();
    pulse.start(1);
    sampler.start(50);
    watch.start(20);
    clock.start();
    // The click runs its handlers before returning, while sinceTick is already counting, so a slow
    // handler shows up as a stall.
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonUpgrade"))->click();
    loop.exec();
    const double totalMs = clock.nsecsElapsed() / 1e6;
    pulse.stop();
    sampler.stop();

    report.section("1. Upload and upgrade of a 256 MiB package");
    if (dialog.tip() != done)
        return program.fail("the upgrade did not end: %s", qPrintable(dialog.tip()));
    report.info("upload time", uploadMs, "ms");
    // 256 MiB in 2000 ms gives 128 MiB/s. The test avoids a rate from the negative marker.
    report.info("upload rate", uploadMs > 0 ? 256.0 / (uploadMs / 1000.0) : 0, "MiB/s");
    report.info("upload and upgrade", totalMs, "ms");
    report.below("GUI thread's longest stall", longestGapMs, "ms", kStallTargetMs);
    report.info("GUI thread's CPU time in that stall", longestGapCpuMs, "ms");
    report.below("kelvane-sim resident memory growth", rssPeak - rssBefore, "MiB", kGrowthTargetMiB);
    return program.finish();
}
