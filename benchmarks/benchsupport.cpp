/*
 * Sets up a benchmark's process, drives the in-process simulator through a SimFixture, and reads
 * time and memory figures from the system. A Program is constructed first, then come
 * startSimulator(), signIn() and, after the measurements, finish(), which signs out and turns the
 * report into the exit code. StallMeter works independently of Program: its timer ticks on the
 * thread's event loop, and each tick compares wall and CPU time with the tick before.
 */
#include "benchmarks/benchsupport.h"

#include "tests/support/simfixture.h"
#include "util/allocatortuning.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <time.h>

namespace bench {

namespace {

// Runs before the application object exists: the allocator's tuning and the
// platform plug-in are read when it is made.
void prepare(Program::Kind kind)
{
    AllocatorTuning::keepFreedMemory();
    if (kind == Program::Gui)
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void printLine(FILE *to, const char *name, const char *format, va_list args)
{
    std::fprintf(to, "%s: ", name);
    std::vfprintf(to, format, args);
    std::fprintf(to, "\n");
}

} // namespace

Program::Program(int &argc, char **argv, const char *name, Kind kind) : m_name(name)
{
    prepare(kind);
    if (kind == Gui)
        m_app.reset(new QApplication(argc, argv));
    else
        m_app.reset(new QCoreApplication(argc, argv));
    QStandardPaths::setTestModeEnabled(true);
    // Debug and info lines (the simulator logs every sign-in) cost more than
    // much of what is measured; a program that wants other rules sets them after.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    // Taken last, so elapsedMs() and the whole-run figure leave out making the application object.
    m_started = Clock::now();
}

Program::~Program()
{
    // The simulator and the session go before the application object.
    m_fixture.reset();
}

void Program::header(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    printLine(stdout, m_name, format, args);
    va_end(args);
}

int Program::fail(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    printLine(stderr, m_name, format, args);
    va_end(args);
    return kNotStarted;
}

bool Program::startSimulator(const QString &seed, bool control)
{
    m_fixture.reset(new SimFixture(seed, control));
    if (!m_fixture->start()) {
        fail("the simulator did not start: %s", qPrintable(m_fixture->error()));
        return false;
    }
    return true;
}

bool Program::signIn(const QString &user)
{
    // Without an earlier startSimulator() there is no fixture, and this fails with the same
    // message.
    if (!m_fixture || !m_fixture->signIn(user)) {
        fail("login failed");
        return false;
    }
    return true;
}

int Program::finish()
{
    if (m_fixture)
        m_fixture->signOut();
    // The time is read after signing out, so the whole-run figure includes it.
    return m_report.finish(elapsedMs());
}

double residentMiB(qint64 pid)
{
    QFile status(pid > 0 ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmRSS: 51200 kB" loses its 6-character label and gives 51200 / 1024 = 50
        // MiB.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

void raiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void showOnlyCriticalMessages()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type >= QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

int countOption(int argc, char **argv, const char *name, int fallback)
{
    int value = fallback;
    // The bound ignores a name that is the last argument, as no value follows it. A repeated
    // option takes its last value, and text that atoi reads as 0 becomes 1.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            value = qMax(1, std::atoi(argv[i + 1]));
    return value;
}

namespace {
double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// One string for all meters, since step() is static; tick() copies it when a new longest gap ends.
std::string s_step;
} // namespace

double threadCpuMs()
{
    return cpuMs(CLOCK_THREAD_CPUTIME_ID);
}

double processCpuMs()
{
    return cpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

void StallMeter::step(const char *name)
{
    s_step = name;
}

StallMeter::StallMeter() : m_pulse(new QTimer), m_lastTick(Clock::now()), m_lastTickCpuMs(threadCpuMs())
{
    m_pulse->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_pulse.get(), &QTimer::timeout, m_pulse.get(), [this] { tick(); });
}

// Defined here because the header only forward-declares QTimer, and unique_ptr needs the complete
// type to delete it.
StallMeter::~StallMeter() = default;

void StallMeter::tick()
{
    const Clock::time_point now = Clock::now();
    const double cpu = threadCpuMs();
    const double gap = msBetween(m_lastTick, now);
    // Ticks at 0, 1 and 41 ms give a longest gap of 40 ms. With 38 ms of CPU time in it the thread
    // was working; with 2 ms it was mostly waiting. A later gap of equal length does not replace
    // the first.
    if (gap > m_longestGapMs) {
        m_longestGapMs = gap;
        m_longestGapCpuMs = cpu - m_lastTickCpuMs;
        m_longestGapStep = s_step;
    }
    m_lastTick = now;
    m_lastTickCpuMs = cpu;
}

void StallMeter::start(Clock::time_point from)
{
    m_longestGapMs = 0;
    m_longestGapCpuMs = 0;
    m_longestGapStep.clear();
    // A from in the past makes the first gap include the time already gone, while its CPU time
    // counts only from this call.
    m_lastTick = from;
    m_lastTickCpuMs = threadCpuMs();
    m_pulse->start(1);
}

void StallMeter::stop()
{
    m_pulse->stop();
    tick();
}

} // namespace bench
