// The log export of the local settings dialog with 200 MB of logs and crash
// dumps: the export through the dialog's button to the written archive.
// Prints the duration and the GUI thread's longest stall (target under
// 50 ms: copying the dumps and packing run on the export's worker).

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "settings/logexport.h"
#include "settings/systemwidget.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <ctime>

namespace {

constexpr double kStallTargetMs = 50;
constexpr int kTimeoutMs = 600000;
constexpr qint64 kMiB = 1024 * 1024;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Log text: lines as the logger writes them, varied enough that packing has
// work to do.
bool writeLog(const QString &path, qint64 bytes, quint32 seed)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QRandomGenerator random(seed);
    QByteArray block;
    while (block.size() < kMiB) {
        block += QByteArray("2026-12-18 10:") + QByteArray::number(random.bounded(10, 60)) + ":"
                 + QByteArray::number(random.bounded(10, 60)) + " [CU] DaxClient request "
                 + QByteArray::number(random.generate()) + " answered in "
                 + QByteArray::number(random.bounded(1, 900)) + " ms\n";
    }
    for (qint64 written = 0; written < bytes; written += block.size()) {
        if (f.write(block) != block.size())
            return false;
    }
    return true;
}

// Dumps: memory images, mostly incompressible.
bool writeDump(const QString &path, qint64 bytes, quint32 seed)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QRandomGenerator random(seed);
    QByteArray block(kMiB, Qt::Uninitialized);
    for (qint64 written = 0; written < bytes; written += block.size()) {
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        if (f.write(block) != block.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-settings-bench");
    bench::Report &report = program.report();
    program.header("the log export of 200 MB of logs and crash dumps through the settings dialog");

    const QDir config(AppConfigHelper::getAppConfigDirPath());
    if (!config.mkpath(QStringLiteral("log")))
        return program.fail("cannot make %s/log", qPrintable(config.path()));
    // 160 MB of logs in 16 files, 40 MB of dumps in 4.
    for (int i = 0; i < 16; ++i) {
        if (!writeLog(config.filePath(QStringLiteral("log/cu.%1.log").arg(i)), 10 * kMiB, quint32(i + 1)))
            return program.fail("cannot write the logs");
    }
    QStringList dumps;
    for (int i = 0; i < 4; ++i) {
        dumps << config.filePath(QStringLiteral("kelvane_20261218-1010%1-000.dmp").arg(i + 10));
        if (!writeDump(dumps.last(), 10 * kMiB, quint32(100 + i)))
            return program.fail("cannot write the dumps");
    }
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("CU_bench.zip"));

    SystemWidget dialog;
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEditExportPath"))->setText(QDir::toNativeSeparators(target));
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonLogExport"));

    QElapsedTimer sinceTick;
    double longestGapMs = 0;
    double longestGapCpuMs = 0;
    double lastCpuMs = threadCpuMs();
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        const double gap = sinceTick.nsecsElapsed() / 1e6;
        const double cpu = threadCpuMs();
        if (gap > longestGapMs) {
            longestGapMs = gap;
            longestGapCpuMs = cpu - lastCpuMs;
        }
        lastCpuMs = cpu;
        sinceTick.restart();
    });

    QEventLoop loop;
    bool ok = false;
    bool ended = false;
    QObject::connect(dialog.logExport(), &LogExport::finished, [&](bool result) {
        ok = result;
        ended = true;
        // A few more ticks: the end's own handling counts as well.
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    sinceTick.start();
    lastCpuMs = threadCpuMs();
    pulse.start(1);
    clock.start();
    button->click();
    double durationMs = -1;
    QObject::connect(dialog.logExport(), &LogExport::finished, [&] { durationMs = clock.nsecsElapsed() / 1e6; });
    loop.exec();
    pulse.stop();

    report.section("1. Log export of 200 MB (160 MB of logs, 40 MB of dumps)");
    if (!ended || !ok) {
        for (const QString &dump : qAsConst(dumps))
            QFile::remove(dump);
        return program.fail("the export did not succeed");
    }
    const QFileInfo archive(target);
    report.info("export duration", durationMs, "ms");
    report.info("archive size", double(archive.size()) / kMiB, "MiB");
    report.below("GUI thread's longest stall", longestGapMs, "ms", kStallTargetMs);
    report.info("GUI thread's CPU time in that stall", longestGapCpuMs, "ms");
    if (QFileInfo::exists(config.filePath(QStringLiteral("log/") + QFileInfo(dumps.first()).fileName())))
        report.fail("a dump copy was left in the log folder");
    // The 200 MB go again; the disk is shared.
    for (int i = 0; i < 16; ++i)
        QFile::remove(config.filePath(QStringLiteral("log/cu.%1.log").arg(i)));
    for (const QString &dump : qAsConst(dumps))
        QFile::remove(dump);
    return program.finish();
}
