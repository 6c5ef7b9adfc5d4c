#pragma once

// What every benchmark program does before its first figure and at its end:
// the process set up as kelvane's and kelvane-sim's (freed memory kept for
// reuse), headless, with test paths and no debug or info lines; the
// in-process simulator started and a session signed in; the closing summary.
// A message naming the program says what failed; a benchmark that cannot
// start exits with kNotStarted.

#include "benchmarks/benchreport.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <string>

class QCoreApplication;
class QProcess;
class QTimer;
class QTemporaryDir;
class SimFixture;

namespace bench {

constexpr int kNotStarted = 2;

// Resident memory of a process (this one when pid is 0) in MiB, from
// /proc; -1 when it cannot be read.
double residentMiB(qint64 pid = 0);

// Processor time used so far by the calling thread, and by the whole
// process (all its threads), in ms.
double threadCpuMs();
double processCpuMs();

// Raises this process's descriptor limit to its hard limit, for benchmarks
// that open thousands of connections.
void raiseDescriptorLimit();

// Only critical and fatal messages, on stderr: for runs whose warnings come
// by the thousand (one a person).
void showOnlyCriticalMessages();

// The number after the option name among the arguments, at least 1; fallback
// when it is not given (`--persons N` for short runs).
int countOption(int argc, char **argv, const char *name, int fallback);

// The event loop's pulse: a timer every millisecond on this thread, so that a
// stall of the thread shows as a long gap between two ticks. The thread's own
// CPU time within the longest gap tells work on it from a starved process.
class StallMeter
{
public:
    StallMeter();
    ~StallMeter();
    StallMeter(const StallMeter &) = delete;
    StallMeter &operator=(const StallMeter &) = delete;

    // Measures anew from from: the longest gap so far is forgotten.
    void start(Clock::time_point from = Clock::now());
    // Stops after a last tick, so a stall just before it counts.
    void stop();
    double longestGapMs() const { return m_longestGapMs; }
    double longestGapCpuMs() const { return m_longestGapCpuMs; }
    // What the program was doing when the longest gap ended (see step()).
    const std::string &longestGapStep() const { return m_longestGapStep; }
    // Names what the thread is doing now, for the report of the longest gap.
    static void step(const char *name);

private:
    void tick();

    std::unique_ptr<QTimer> m_pulse;
    Clock::time_point m_lastTick;
    double m_lastTickCpuMs = 0;
    double m_longestGapMs = 0;
    double m_longestGapCpuMs = 0;
    std::string m_longestGapStep;
};

class Program
{
public:
    // Gui: a QApplication on the offscreen platform; Console: a QCoreApplication.
    enum Kind { Gui, Console };

    Program(int &argc, char **argv, const char *name, Kind kind = Gui);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    QCoreApplication &app() const { return *m_app; }
    const char *name() const { return m_name; }
    Report &report() { return m_report; }
    // Since the program was set up.
    Clock::time_point started() const { return m_started; }
    double elapsedMs() const { return msBetween(m_started, Clock::now()); }

    // "<name>: <text>" on stdout: what the run measures.
    void header(const char *format, ...) __attribute__((format(printf, 2, 3)));
    // "<name>: <text>" on stderr; kNotStarted, for `return program.fail(...)`.
    int fail(const char *format, ...) __attribute__((format(printf, 2, 3)));

    // The in-process simulator with a seed, without the control channel
    // unless asked; false after a message.
    bool startSimulator(const QString &seed = QStringLiteral("empty"), bool control = false);
    SimFixture &fixture() { return *m_fixture; }
    // DaxClient signed in to it as a seeded user; false after a message.
    bool signIn(const QString &user = QStringLiteral("admin"));

    // Signs out, prints the summary; the program's exit code.
    int finish();

private:
    const char *m_name;
    std::unique_ptr<QCoreApplication> m_app;
    std::unique_ptr<SimFixture> m_fixture;
    Report m_report;
    Clock::time_point m_started;
};

// kelvane-sim as a process of its own beside the benchmark, on 127.0.0.1:port
// with the demo seed in a temporary data folder, for figures that must not
// share the benchmark's process. Stopped with the object.
class SimProcess
{
public:
    SimProcess();
    ~SimProcess();
    // False after "kelvane-sim did not start" on stdout.
    bool start(quint16 port, const QStringList &extraArguments = {});
    QString password(const QString &user) const;
    qint64 processId() const;
    // Tries signIn every 100 ms while the simulator opens its port (at most
    // 60 s: seeding the demo takes that long on a loaded machine); false
    // after "cannot sign in to kelvane-sim" on stdout.
    static bool retrySignIn(const std::function<bool()> &signIn);

private:
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<QProcess> m_process;
};

} // namespace bench
