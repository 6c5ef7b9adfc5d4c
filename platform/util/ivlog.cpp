// ivlog.h's functions, forwarded to the log system's module (logmodule.h).

#include "util/ivlog.h"

#include "util/log/logmodule.h"
#include "util/programmodule.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

// Set once the module is open; read without a lock by IV_WriteAllCacheLog,
// which a crash handler calls.
std::atomic<const LogModule::Functions *> g_module{nullptr};

// Opened once and never closed; null when no module is found, and then
// nothing is logged but to Qt's default output.
const LogModule::Functions *logModule()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::string failure;
        const auto entry = reinterpret_cast<LogModule::Entry>(
                ProgramModule::entry(LogModule::kPath, KELVANE_LOG_BUILD_DIR "/libkelvane_log.so", LogModule::kEntry,
                                     &failure));
        if (entry)
            g_module.store(entry());
        else
            std::fprintf(stderr, "The log system's module is missing: %s\n", failure.c_str());
    });
    return g_module.load();
}

} // namespace

void IV_PrepareLog()
{
    logModule();
}

int IV_InitLog(const char *configFileName, int defaultLevel, int cacheSeconds, std::string logDirectory,
               std::string configDirectory)
{
    const LogModule::Functions *log = logModule();
    return log ? log->init(configFileName, defaultLevel, cacheSeconds, logDirectory, configDirectory) : -1;
}

int IV_WatchLogLevelChanged()
{
    const LogModule::Functions *log = logModule();
    return log ? log->watch() : -1;
}

void IV_SetLogWatchInterval(int milliseconds)
{
    if (const LogModule::Functions *log = logModule())
        log->setWatchInterval(milliseconds);
}

int IV_WriteAllCacheLog()
{
    // Never opens the module: a crash handler calls this, and a log system
    // never opened holds nothing to write.
    const LogModule::Functions *log = g_module.load();
    return log ? log->writeAll() : 0;
}

void IV_UnInitLog()
{
    if (const LogModule::Functions *log = g_module.load())
        log->unInit();
}

bool IV_ClientLogs(int priority)
{
    const LogModule::Functions *log = g_module.load();
    return log && log->clientLogs(priority);
}

void IV_ClientLog(int priority, const std::string &text)
{
    if (const LogModule::Functions *log = g_module.load())
        log->clientLog(priority, text);
}
