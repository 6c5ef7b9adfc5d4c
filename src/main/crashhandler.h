#pragma once

#include <QtCore/QString>

// Writes a crash report when the program receives SIGSEGV, SIGBUS, SIGFPE,
// SIGILL or SIGABRT, then starts the program again and lets the signal end
// this process as it would have without the handler.
//
// The report is a text file "<directory>/<program>_<yyyyMMdd>-<hhmmss>-<zzz>.dmp"
// (local time of the crash) holding the signal, its code, the faulting
// address, the crashing thread, a backtrace (backtrace_symbols_fd: module,
// symbol or offset, address) and the process's memory map, from which the
// addresses of a position-independent program can be resolved. Before the
// report the log system's cached lines are written out (IV_WriteAllCacheLog).
//
// The restart runs /proc/self/exe with the arguments the process was started
// with and the environment at install(), plus SingleApplication's restart
// mark, so the new process waits for this one to release the single-instance
// id. When the report cannot be created (no location set yet, directory not
// writable) the report goes to stderr and there is no restart, so a crash
// early in start-up cannot loop. Setting KELVANE_NO_CRASH_RESTART to a
// non-empty value at install() disables the restart (tests).
//
// The handler allocates nothing: names, arguments and environment are
// prepared when set. It is async-signal-safe except for IV_WriteAllCacheLog
// (bounded by its own lock time-outs) and localtime_r (time-zone lock of the
// C library). Reports are written only by the first crashing thread; another
// thread crashing meanwhile waits for the process to end.
class CrashHandler
{
public:
    // Installs the signal handlers and an alternate signal stack for the
    // calling thread, so a stack overflow there is reported as well. Call
    // first in main(), before other threads exist. A second call does nothing.
    static void install();

    // Where reports go: directory (created when missing; "/" appended when
    // absent) and program name (QCoreApplication::applicationName()).
    // Thread-safe; may be called again.
    static void setReportLocation(const QString &directory, const QString &programName);

    static bool restartEnabled();

private:
    CrashHandler() = delete;
};
