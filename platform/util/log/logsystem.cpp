// The log system behind ivlog.h, in the module plugins/log/libkelvane_log.so
// (logmodule.h) with the POCO library it writes through.

#include "util/log/logmodule.h"

#include "util/log/logpipeline.h"
#include "util/logsettings.h"

#include <Poco/Logger.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

// What a poll compares; a replaced file (saved through a rename) changes the
// inode even when time and size stay the same.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
            && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};

FileStamp stampOf(const std::string &path)
{
    FileStamp stamp;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    return stamp;
}

// Two writes within one tick of the file system's clock can leave time and
// size unchanged (CU:3 to CU:7 keeps the size). While the file's time is this
// recent, a poll reads the file whatever its status says.
bool recentlyModified(const FileStamp &stamp, std::chrono::milliseconds pollInterval)
{
    if (!stamp.exists)
        return false;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long ageMs = (now.tv_sec - stamp.modified.tv_sec) * 1000LL
        + (now.tv_nsec - stamp.modified.tv_nsec) / 1000000LL;
    return ageMs < 2 * pollInterval.count() + 1000;
}

int toPriority(int level)
{
    return std::clamp(level, 0, int(Poco::Message::PRIO_TRACE));
}

std::string joinPath(const std::string &dir, const std::string &name)
{
    if (dir.empty() || dir.back() == '/')
        return dir + name;
    return dir + '/' + name;
}

struct LogState
{
    // Guards everything below.
    std::mutex mutex;
    std::string configPath;
    int defaultLevel = 3;
    std::map<std::string, int> appliedLevels;
    Poco::AutoPtr<LogPipeline> pipeline;
    // Replaced pipelines stay alive: a crash handler may be holding one.
    std::vector<Poco::AutoPtr<LogPipeline>> retired;
    bool exitHookRegistered = false;

    std::thread watcher;
    std::condition_variable wakeWatcher;
    bool stopWatcher = false;
    std::chrono::milliseconds watchInterval{1000};
};

// Never destroyed: lines logged by static destructors after the exit hook
// still find their channel, and the exit hook itself needs the state.
LogState &state()
{
    static LogState *s = new LogState;
    return *s;
}

// Read by writeAllCacheLog without taking the state's lock, which the
// crashed thread might hold.
std::atomic<LogPipeline *> g_current{nullptr};

// Caller holds the state's lock.
void applyLevels(LogState &s, const std::map<std::string, int> &levels)
{
    for (const auto &[module, level] : s.appliedLevels) {
        if (!levels.count(module))
            Poco::Logger::setLevel(module, toPriority(s.defaultLevel));
    }
    for (const auto &[module, level] : levels) {
        Poco::Logger::get(module); // setLevel by name reaches existing loggers only
        Poco::Logger::setLevel(module, toPriority(level));
    }
    s.appliedLevels = levels;
}

void watchLoop()
{
    LogState &s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    FileStamp last; // empty: the first poll reads the file
    bool first = true;
    while (true) {
        if (!first)
            s.wakeWatcher.wait_for(lock, s.watchInterval);
        first = false;
        if (s.stopWatcher)
            return;
        const FileStamp now = stampOf(s.configPath);
        if (now.exists && (now != last || recentlyModified(now, s.watchInterval))) {
            const LogSettings settings = LogSettings::read(s.configPath);
            if (settings.levels != s.appliedLevels)
                applyLevels(s, settings.levels);
        }
        last = now;
    }
}

int unInitLog();

void unInitAtExit()
{
    unInitLog();
}

int initLog(const char *configFileName, int defaultLevel, int cacheSeconds, const std::string &logDirectory,
            const std::string &configDirectory)
{
    LogState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);

    s.configPath = joinPath(configDirectory, configFileName ? configFileName : "");
    s.defaultLevel = defaultLevel;
    const LogSettings settings = LogSettings::read(s.configPath);

    LogPipeline::Options options;
    options.console = settings.writesConsole();
    options.file = settings.writesFile();
    options.filePath = joinPath(logDirectory, settings.fileName);
    options.fileSizeBytes = settings.fileSizeBytes;
    options.days = settings.days;
    options.cacheSeconds = std::max(0, cacheSeconds);
    Poco::AutoPtr<LogPipeline> pipeline(new LogPipeline(options));
    const bool fileOpened = pipeline->start();

    // Loggers made later copy the root's channel and level.
    Poco::Logger::root();
    Poco::Logger::setChannel("", pipeline);
    Poco::Logger::setLevel("", toPriority(defaultLevel));
    s.appliedLevels.clear();
    applyLevels(s, settings.levels);

    if (s.pipeline) {
        s.pipeline->close();
        s.retired.push_back(s.pipeline);
    }
    s.pipeline = pipeline;
    g_current.store(pipeline.get());

    if (!s.exitHookRegistered) {
        s.exitHookRegistered = std::atexit(unInitAtExit) == 0;
    }
    return fileOpened ? 0 : -1;
}

int watchLogLevelChanged()
{
    LogState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.pipeline)
        return -1;
    if (!s.watcher.joinable()) {
        s.stopWatcher = false;
        s.watcher = std::thread(watchLoop);
    }
    return 0;
}

void setLogWatchInterval(int milliseconds)
{
    LogState &s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.watchInterval = std::chrono::milliseconds(std::max(10, milliseconds));
    }
    s.wakeWatcher.notify_all();
}

int writeAllCacheLog()
{
    LogPipeline *pipeline = g_current.load();
    if (!pipeline)
        return 0;
    return pipeline->flush(std::chrono::milliseconds(200)) ? 0 : -1;
}

int unInitLog()
{
    LogState &s = state();
    std::thread watcher;
    Poco::AutoPtr<LogPipeline> pipeline;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.stopWatcher = true;
        watcher = std::move(s.watcher);
        pipeline = s.pipeline;
    }
    s.wakeWatcher.notify_all();
    if (watcher.joinable())
        watcher.join();
    // The loggers keep the closed pipeline, which now writes straight through.
    if (pipeline)
        pipeline->close();
    return 0;
}

// The client's own module, "CU": looked up once, loggers live as long as
// the process.
Poco::Logger &clientLogger()
{
    static Poco::Logger &logger = Poco::Logger::get("CU");
    return logger;
}

bool clientLogs(int priority)
{
    return clientLogger().is(priority);
}

void clientLog(int priority, const std::string &text)
{
    Poco::Logger &logger = clientLogger();
    if (logger.is(priority))
        logger.log(Poco::Message(logger.name(), text, Poco::Message::Priority(toPriority(priority))));
}

const LogModule::Functions kFunctions{initLog,     watchLogLevelChanged, setLogWatchInterval, writeAllCacheLog,
                                      unInitLog,   clientLogs,           clientLog};

} // namespace

extern "C" __attribute__((visibility("default"))) const LogModule::Functions *kelvaneLogFunctions()
{
    static_assert(std::is_same<decltype(&kelvaneLogFunctions), LogModule::Entry>::value,
                  "the entry's type is LogModule::Entry");
    return &kFunctions;
}
