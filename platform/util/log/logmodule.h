#pragma once

// The log system (ivlog.h) writes through POCO, whose Foundation library is
// the largest the dynamic loader binds before main: about 4,000 of its
// symbols at every start. The system lives in the module
// plugins/log/libkelvane_log.so beside the program with POCO; ivlog.h's
// functions open it on first use (or IV_PrepareLog on a thread of its own)
// and call it through this table.

#include <string>

namespace LogModule {

struct Functions
{
    // ivlog.h's IV_InitLog, IV_WatchLogLevelChanged, IV_SetLogWatchInterval,
    // IV_WriteAllCacheLog and IV_UnInitLog (which answers 0).
    int (*init)(const char *configFileName, int defaultLevel, int cacheSeconds, const std::string &logDirectory,
                const std::string &configDirectory);
    int (*watch)();
    void (*setWatchInterval)(int milliseconds);
    int (*writeAll)();
    int (*unInit)();
    // Whether the client's module "CU" writes lines of this priority, and
    // one line of it (priorities as in ivlog.h, 1 fatal to 8 trace).
    bool (*clientLogs)(int priority);
    void (*clientLog)(int priority, const std::string &text);
};

using Entry = const Functions *(*)();
constexpr const char *kEntry = "kelvaneLogFunctions";

// The module's file, relative to the program's folder.
constexpr const char *kPath = "/plugins/log/libkelvane_log.so";

} // namespace LogModule
