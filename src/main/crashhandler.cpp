/*
 * Turns a fatal signal into a report file and a fresh start of the program. Everything the signal
 * handler needs is prepared beforehand in globals: install() copies the arguments and environment
 * and registers the handler, and setReportLocation() publishes a file name prefix through an
 * atomic pointer. On a crash, onCrash() builds the path, writes the report through raw descriptors
 * and calls restart() if the file could be opened. It then restores the signal's default action so
 * that the process still dies of it.
 */
#include "main/crashhandler.h"

#include "main/singleapplication.h"
#include "util/ivlog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 128;
// Room for a deep overflow's handler: backtrace() and the report writing
// need a few KiB; SIGSTKSZ alone is too tight for the unwinder.
constexpr size_t kAltStackBytes = 256 * 1024;

// "<directory>/<program>_", ready for the time stamp.
struct Location
{
    // NUL-terminated; length leaves the terminator out, so the time stamp is written over it.
    char prefix[PATH_MAX];
    size_t length;
};

// Null until the first setReportLocation(); a crash before that reports to stderr.
std::atomic<Location *> g_location{nullptr};
// Set by the first thread to enter onCrash() and never cleared, as the process ends from there.
std::atomic<bool> g_entered{false};
bool g_installed = false;
bool g_restart = true;
// execve arguments, built at install(); never freed.
std::vector<char *> *g_argv = nullptr;
std::vector<char *> *g_envp = nullptr;

// --- async-signal-safe output -------------------------------------------------

void put(int fd, const char *text, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        // A write interrupted before any byte went out is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // Any other failure drops the rest of the text, since a crash handler has nowhere to
        // report it.
        if (n <= 0)
            return;
        // A write may take only part of the text; the loop goes on from the first byte not yet
        // written.
        text += n;
        length -= size_t(n);
    }
}

void put(int fd, const char *text)
{
    put(fd, text, std::strlen(text));
}

// Decimal, zero-padded to width digits.
size_t formatDecimal(char *out, unsigned long value, int width)
{
    // Enough for the 20 digits of the largest 64-bit value.
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are reversed below: 7 with width 3 gives '7', '0', '0' and
    // then "007". Testing at the end of the loop makes 0 yield one digit.
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    // Width is a minimum: a longer number is written whole, so callers must leave room for it. No
    // terminator is added; the caller uses the returned length.
    while (n < width)
        digits[n++] = '0';
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    return size_t(n);
}

void putDecimal(int fd, long value)
{
    char buffer[24];
    size_t n = 0;
    if (value < 0) {
        buffer[n++] = '-';
        value = -value;
    }
    n += formatDecimal(buffer + n, static_cast<unsigned long>(value), 1);
    put(fd, buffer, n);
}

void putHex(int fd, uintptr_t value)
{
    // "0x" plus two hex digits for each byte of the value, the most it can need.
    char buffer[2 + 2 * sizeof(uintptr_t)];
    int n = 0;
    char digits[2 * sizeof(uintptr_t)];
    do {
        digits[n++] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value > 0);
    buffer[0] = '0';
    buffer[1] = 'x';
    for (int i = 0; i < n; ++i)
        buffer[2 + i] = digits[n - 1 - i];
    put(fd, buffer, size_t(2 + n));
}

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "?";
    }
}

// --- the report -----------------------------------------------------------------

void writeReport(int fd, int signal, const siginfo_t *info, const tm &local, long milliseconds)
{
    put(fd, "Kelvane crash report\n");
    put(fd, "signal: ");
    putDecimal(fd, signal);
    put(fd, " (");
    put(fd, signalName(signal));
    put(fd, ")\ncode: ");
    // Without signal information the code and address are reported as 0.
    putDecimal(fd, info ? info->si_code : 0);
    put(fd, "\naddress: ");
    putHex(fd, info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
    put(fd, "\npid: ");
    putDecimal(fd, long(::getpid()));
    put(fd, "\nthread: ");
    putDecimal(fd, long(::syscall(SYS_gettid)));
    char stamp[32];
    size_t n = 0;
    // tm counts years from 1900 and months from 0, so 125 and 0 are written as "2025-01".
    n += formatDecimal(stamp + n, static_cast<unsigned long>(local.tm_year + 1900), 4);
    stamp[n++] = '-';
    n += formatDecimal(stamp + n, static_cast<unsigned long>(local.tm_mon + 1), 2);
    stamp[n++] = '-';
    n += formatDecimal(stamp + n, static_cast<unsigned long>(local.tm_mday), 2);
    stamp[n++] = ' ';
    n += formatDecimal(stamp + n, static_cast<unsigned long>(local.tm_hour), 2);
    stamp[n++] = ':';
    n += formatDecimal(stamp + n, static_cast<unsigned long>(local.tm_min), 2);
    stamp[n++] = ':';
    n += formatDecimal(stamp + n, static_cast<unsigned long>(local.tm_sec), 2);
    stamp[n++] = '.';
    n += formatDecimal(stamp + n, static_cast<unsigned long>(milliseconds), 3);
    put(fd, "\ntime: ");
    put(fd, stamp, n);

    put(fd, "\nbacktrace:\n");
    void *frames[kMaxFrames];
    // Deeper stacks are cut after kMaxFrames entries, counted from the innermost.
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);

    put(fd, "maps:\n");
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps >= 0) {
        char buffer[4096];
        ssize_t got;
        // The map is copied in pieces until read() returns 0 at its end, so its size need not be
        // known and no memory is allocated.
        while ((got = ::read(maps, buffer, sizeof buffer)) > 0)
            put(fd, buffer, size_t(got));
        ::close(maps);
    }
}

// Builds "<prefix><yyyyMMdd>-<hhmmss>-<zzz>.dmp"; false when it does not fit.
bool buildReportPath(char *out, size_t capacity, const Location &location, const tm &local, long milliseconds)
{
    // sizeof counts the terminator too: 23 characters and the NUL make 24, so with a capacity of
    // 4096 the longest usable prefix is 4072 bytes.
    const size_t stampLength = sizeof("yyyyMMdd-hhmmss-zzz.dmp");
    if (location.length + stampLength > capacity)
        return false;
    std::memcpy(out, location.prefix, location.length);
    size_t n = location.length;
    n += formatDecimal(out + n, static_cast<unsigned long>(local.tm_year + 1900), 4);
    n += formatDecimal(out + n, static_cast<unsigned long>(local.tm_mon + 1), 2);
    n += formatDecimal(out + n, static_cast<unsigned long>(local.tm_mday), 2);
    out[n++] = '-';
    n += formatDecimal(out + n, static_cast<unsigned long>(local.tm_hour), 2);
    n += formatDecimal(out + n, static_cast<unsigned long>(local.tm_min), 2);
    n += formatDecimal(out + n, static_cast<unsigned long>(local.tm_sec), 2);
    out[n++] = '-';
    n += formatDecimal(out + n, static_cast<unsigned long>(milliseconds), 3);
    // Five bytes, so that the terminating NUL is copied with the suffix.
    std::memcpy(out + n, ".dmp", 5);
    return true;
}

void restart()
{
    if (!g_argv || !g_envp)
        return;
    // vfork runs no fork handlers, which could deadlock on a lock the
    // crashed thread holds (the allocator's, for one).
    const pid_t child = ::vfork();
    // The child borrows this process's memory until it calls execve or _exit, so it must not
    // return from here. If vfork fails, child is -1 and the crash simply ends without a restart.
    if (child == 0) {
        // The handled signal is blocked here and execve keeps the mask.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve("/proc/self/exe", g_argv->data(), g_envp->data());
        ::_exit(127);
    }
}

void onCrash(int signal, siginfo_t *info, void *)
{
    if (g_entered.exchange(true)) {
        // Another thread is writing the report and will end the process.
        for (;;)
            ::pause();
    }

    IV_WriteAllCacheLog();

    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // Nanoseconds to whole milliseconds: 42000000 gives 42, printed as "042".
    const long milliseconds = now.tv_nsec / 1000000;

    bool written = false;
    if (const Location *location = g_location.load()) {
        char path[PATH_MAX];
        if (buildReportPath(path, sizeof path, *location, local, milliseconds)) {
            // Readable by the user alone, as the report exposes the memory layout.
            const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd >= 0) {
                writeReport(fd, signal, info, local, milliseconds);
                ::fsync(fd);
                ::close(fd);
                put(STDERR_FILENO, "crash report written to ");
                put(STDERR_FILENO, path);
                put(STDERR_FILENO, "\n");
                written = true;
            }
        }
    }
    // Skipping the restart here is what stops a crash before the location is set from repeating
    // endlessly.
    if (!written) {
        put(STDERR_FILENO, "no crash report file could be created; restart skipped\n");
        writeReport(STDERR_FILENO, signal, info, local, milliseconds);
    } else if (g_restart) {
        restart();
    }

    // Ends the process as the signal would have: a fault repeats on return,
    // a raised signal is delivered once the handler returns.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

std::vector<char *> *originalArguments()
{
    auto *argv = new std::vector<char *>;
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray all = cmdline.readAll();
        // Each argument ends in a NUL, so splitting leaves one empty piece at the end: "a\0b\0"
        // gives "a", "b" and "". Keeping as many pieces as there are NULs drops it, yet preserves
        // arguments that are really empty.
        for (const QByteArray &arg : all.split('\0').mid(0, all.count('\0')))
            argv->push_back(::strdup(arg.constData()));
    }
    if (argv->empty())
        argv->push_back(::strdup("kelvane"));
    // execve finds the end of the list by this null pointer.
    argv->push_back(nullptr);
    return argv;
}

std::vector<char *> *restartEnvironment()
{
    auto *envp = new std::vector<char *>;
    // The '=' belongs to the comparison, so a variable whose name merely begins with the same text
    // is kept.
    const std::string mark = std::string(SingleApplication::kRestartVariable) + '=';
    for (char **entry = environ; entry && *entry; ++entry) {
        if (std::strncmp(*entry, mark.c_str(), mark.size()) != 0)
            envp->push_back(::strdup(*entry));
    }
    // Any inherited mark was left out above, so the new process sees exactly one.
    envp->push_back(::strdup((mark + '1').c_str()));
    envp->push_back(nullptr);
    return envp;
}

} // namespace

void CrashHandler::install()
{
    if (g_installed)
        return;
    g_installed = true;
    g_restart = qEnvironmentVariableIsEmpty("KELVANE_NO_CRASH_RESTART");
    g_argv = originalArguments();
    g_envp = restartEnvironment();

    // The first backtrace() loads the unwinder (and allocates); do it now.
    void *frames[4];
    ::backtrace(frames, 4);
    ::tzset();

    stack_t stack{};
    // Never freed, because the kernel may switch to this memory at any time while the thread
    // lives.
    stack.ss_sp = new char[kAltStackBytes];
    stack.ss_size = kAltStackBytes;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_sigaction = &onCrash;
    // SA_ONSTACK moves the handler to the alternate stack, without which an overflowed stack
    // leaves no room to run it; SA_SIGINFO selects the three-argument form that supplies the fault
    // address.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

void CrashHandler::setReportLocation(const QString &directory, const QString &programName)
{
    QDir().mkpath(directory);
    QByteArray prefix = QFile::encodeName(directory);
    if (!prefix.endsWith('/'))
        prefix += '/';
    prefix += QFile::encodeName(programName) + '_';
    auto *location = new Location;
    // Equality is refused as well, since the terminator needs the last byte. A refused path leaves
    // the earlier location in force.
    if (size_t(prefix.size()) >= sizeof location->prefix) {
        qWarning().noquote() << "CrashHandler: report directory path too long:" << directory;
        delete location;
        return;
    }
    std::memcpy(location->prefix, prefix.constData(), size_t(prefix.size()) + 1);
    // Both fields are filled in before the pointer is stored, so a handler sees either the old
    // location or the complete new one.
    location->length = size_t(prefix.size());
    // The previous location is kept: a crashing thread may be reading it.
    g_location.store(location);
}

bool CrashHandler::restartEnabled()
{
    return g_restart;
}
