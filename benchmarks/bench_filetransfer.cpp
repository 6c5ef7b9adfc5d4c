// kelvane-filetransfer-bench: the queued file transfer with its 30 workers
// against the in-process simulator. 1,000 files of 100 KiB go up, one task per
// file as an import queues them, then come back down into another directory.
// One line per figure with its target and PASS/FAIL; "info" lines have no
// target. Exit code 0 when every target is met, 1 when one is missed, 2 when
// the simulator cannot start or the login fails.
//
// Times are wall-clock (steady_clock), from the first task queued to the last
// final event received. They include the service's own pause of 100 ms after
// every task, so with one file per task they bound the rate near 30 workers /
// ~0.1 s; the simulator shares the machine's cores. Last, with the simulator
// stopped, the process idles 2 s with its 30 workers waiting for tasks: the
// CPU time it takes meanwhile (user and system, all threads) must stay near
// zero, as idle workers sleep until a task is queued.

#include "benchmarks/benchreport.h"
#include "clientlib/transfer/daxclientfiletranser.h"
#include "benchmarks/benchsupport.h"
#include "tests/support/simfixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>


#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::msBetween;

constexpr int kFiles = 1000;
constexpr int kFileBytes = 100 * 1024;
// Per direction; a run that needs longer has failed anyway.
constexpr int kDeadlineMs = 25000;


using bench::Report;

// Counts the final events (100 or -1) in the main thread and ends the wait
// when every file of the run has one.
class FinalCounter : public QObject
{
public:
    int done = 0;
    int failed = 0;
    int progress = 0;
    int expected = 0;
    QEventLoop *loop = nullptr;

    bool event(QEvent *e) override
    {
        if (e->type() != FileTransStateChangedEvent::EventType)
            return QObject::event(e);
        const int percent = static_cast<FileTransStateChangedEvent *>(e)->getPercent();
        if (percent == 100)
            ++done;
        else if (percent == -1)
            ++failed;
        else
            ++progress;
        if (loop && done + failed >= expected)
            loop->quit();
        return true;
    }
};

struct Run
{
    int done = 0;
    int failed = 0;
    double totalMs = 0;
};

// Queues one task per file (ids from firstId) and waits for every final event.
Run transfer(int handle, TransType type, const QVector<QPair<QString, QString>> &files, int firstId)
{
    FinalCounter counter;
    QEventLoop loop;
    counter.loop = &loop;
    counter.expected = files.size();
    QTimer::singleShot(kDeadlineMs, &loop, &QEventLoop::quit);
    DAXClientFileTranser *service = DAXClientFileTranser::instance();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < files.size(); ++i) {
        TransTask task;
        task.clientHandle = handle;
        task.fileList = {files.at(i)};
        task.transType = type;
        task.receiver = &counter;
        task.taskId = firstId + i;
        service->addTransTask(task);
    }
    if (counter.done + counter.failed < counter.expected)
        loop.exec();
    Run run;
    run.totalMs = msBetween(start, Clock::now());
    run.done = counter.done;
    run.failed = counter.failed;
    // Tasks still queued at the deadline must not run into the next direction.
    QList<int> ids;
    for (int i = 0; i < files.size(); ++i)
        ids << firstId + i;
    service->cancelTransTasks(ids);
    return run;
}

void reportRun(Report &report, const char *direction, const Run &run)
{
    const std::string d(direction);
    report.exactly(d + ": files done (percent 100)", run.done, "", kFiles);
    report.exactly(d + ": files failed or missing", kFiles - run.done, "", 0);
    report.info(d + ": files per second", run.totalMs > 0 ? run.done * 1000.0 / run.totalMs : 0, "files/s");
    report.info(d + ": total time", run.totalMs / 1000, "s");
    report.info(d + ": throughput", run.totalMs > 0 ? run.done * (kFileBytes / 1048576.0) * 1000.0 / run.totalMs : 0,
                "MiB/s");
}

constexpr int kIdleMs = 2000;
// Well above what waking threads cost when nothing wakes them, well below 30
// workers polling every 10 ms.
constexpr double kIdleCpuTargetMs = 20;

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-filetransfer-bench", bench::Program::Console);
    // The service logs every download open at critical level and every poll
    // at debug level; the events say all the figures need.
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n"
                                                    "kelvane.common.filetranser.debug=false\n"
                                                    "kelvane.common.filetranser.critical=false"));
    program.header("%d files of %d KiB up and down through %d workers, one task per file", kFiles,
                   kFileBytes / 1024, DAXClientFileTranser::tuning().workers);

    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    const int handle = fixture.login();
    if (handle <= 0)
        return program.fail("login failed with %d", handle);

    QTemporaryDir dir;
    const QString upDir = dir.filePath(QStringLiteral("up"));
    const QString downDir = dir.filePath(QStringLiteral("down"));
    if (!dir.isValid() || !QDir().mkpath(upDir) || !QDir().mkpath(downDir))
        return program.fail("no temporary directory");
    QVector<QByteArray> contents;
    QVector<QPair<QString, QString>> uploads, downloads;
    for (int i = 0; i < kFiles; ++i) {
        QByteArray bytes(kFileBytes, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), kFileBytes / 4);
        const QString name = QStringLiteral("f%1.bin").arg(i, 4, 10, QLatin1Char('0'));
        if (!writeFile(upDir + QLatin1Char('/') + name, bytes))
            return program.fail("cannot write %s", qPrintable(name));
        contents << bytes;
        uploads << qMakePair(upDir + QLatin1Char('/') + name, QStringLiteral("bench/") + name);
        downloads << qMakePair(downDir + QLatin1Char('/') + name, QStringLiteral("bench/") + name);
    }

    Report &report = program.report();
    std::printf("\nupload\n");
    reportRun(report, "upload", transfer(handle, TransUpload, uploads, 0));
    std::printf("\ndownload\n");
    reportRun(report, "download", transfer(handle, TransDownload, downloads, kFiles));
    int equal = 0;
    for (int i = 0; i < kFiles; ++i) {
        QFile f(downloads.at(i).first);
        if (f.open(QIODevice::ReadOnly) && f.readAll() == contents.at(i))
            ++equal;
    }
    report.exactly("download: files equal to the uploaded ones", equal, "", kFiles);

    fixture.stop();
    std::printf("\nidle\n");
    QThread::msleep(200); // the last pauses after a task end
    const double cpuBefore = bench::processCpuMs();
    QThread::msleep(kIdleMs);
    report.below("idle: CPU time of the process in 2 s, no task queued", bench::processCpuMs() - cpuBefore, "ms",
                 kIdleCpuTargetMs);
    return program.finish();
}
