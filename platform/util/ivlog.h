#pragma once

// The log system of the utility library (in the module plugins/log with
// POCO, opened by the first call of a function here: log/logmodule.h): POCO loggers, one per module ("CU"
// is the client's own, "DAX" the SDK's, ...), all writing through one channel
// configured by the [Log] section of the client configuration file:
//
//   Type         1 console only, 2 file only, 3 both (default 3)
//   Level        per-module levels, "CU:3,DAX:3" (the default)
//   Size         size of one log file in MB, fractions allowed (default 10)
//   Days         days an archived log file is kept (default 7)
//   LogFileName  name of the log file in the log directory (default cu.log)
//
// Levels are POCO priorities: a module at level n writes the lines of
// priority 1 to n, that is
//   0 nothing, 1 fatal, 2 + critical, 3 + error, 4 + warning, 5 + notice,
//   6 + information, 7 + debug, 8 (and above) + trace.
// So 3, the production setting, keeps errors and worse; 7, the development
// setting, adds warnings, information and debug lines.
//
// Lines look like "2024-03-02 09:05:03.007 [Error] CU 4711: text": local
// time, level, module, system thread id, text. A file that reaches Size is
// renamed to <LogFileName>.0 (older ones move up to .1, .2, ...) and a new
// one begun; renamed files last written more than Days ago are deleted at the
// next renaming.
//
// Lines for the file are cached and written by a thread of the log system,
// so callers never wait on the disk: see IV_InitLog for how long they wait.

#include <string>

// Configures the loggers from <configDirectory>/<configFileName>, writing the
// file into logDirectory (which must exist: it is not created here). Both
// directories may end with "/" or not.
//   defaultLevel  level of the modules that Level does not name.
//   cacheSeconds  longest time a line waits in the cache before it is
//                 written (0: at once); error, critical and fatal lines and
//                 a full cache are written at once anyway.
// Returns 0, or -1 when the log file cannot be created (lines for the file
// are then lost and counted; the console still works). May be called again to
// replace the configuration, but only while no other thread logs: POCO does
// not guard a logger's channel against concurrent replacement.
int IV_InitLog(const char *configFileName, int defaultLevel, int cacheSeconds,
               std::string logDirectory, std::string configDirectory);

// Starts following the configuration file: later changes of its Level take
// effect within about one polling interval (a module no longer named falls
// back to the default level). Only the levels follow; other keys need a new
// IV_InitLog. One small thread polls the file's status (a stat call per
// interval) and reads the file only when it changed. Returns 0, or -1 before
// IV_InitLog. A second call does nothing more.
int IV_WatchLogLevelChanged();

// Polling interval of IV_WatchLogLevelChanged in milliseconds (default 1000,
// at least 10); takes effect at the next poll.
void IV_SetLogWatchInterval(int milliseconds);

// Writes the cached lines to the log file now, in the calling thread. Meant
// for a crash handler too: it takes only the log system's own two locks, each
// tried for at most about 200 ms (if the crashed thread holds one, the lines
// are lost rather than the process hanging), and moving the lines allocates
// nothing. Limits: beginning a new file (rotation, or a file that could not be
// opened before) and the notice about lost lines do allocate, and none of this
// is async-signal-safe in the strict sense, so a crash inside the allocator or
// the log system itself can still defeat it. Returns 0, or -1 when the cache
// could not be reached in time.
int IV_WriteAllCacheLog();

// Stops the watcher and the writer thread and writes what is cached; lines
// logged afterwards are written straight through. Runs by itself at normal
// process exit.
void IV_UnInitLog();

// Opens the log system's module, which the first call of IV_InitLog,
// IV_WatchLogLevelChanged or IV_SetLogWatchInterval does otherwise: a
// start-up can run this on a thread of its own, and a call meanwhile waits
// for the module. Any thread.
void IV_PrepareLog();

// Whether the client's module "CU" writes lines of a priority (the scale
// above), and one line of it; nothing before the module is open.
bool IV_ClientLogs(int priority);
void IV_ClientLog(int priority, const std::string &text);
