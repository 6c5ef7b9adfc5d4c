#pragma once

#include <QtCore/QString>

class QObject;

// Runs the environment check program "SystemENVCheck" that lies beside the
// client, with the configuration file's path as its one argument. The check
// tells whether the configuration directory is writable and a display with
// OpenGL is usable (exit 0), else prints one line on stderr and exits
// non-zero; see systemenvcheck/main.cpp. Start-up does not depend on it: a
// missing program, a failure or a time-out is logged and start-up goes on.
class SystemEnvCheck
{
public:
    static constexpr int kDefaultTimeoutMs = 3000;

    // Blocks for at most timeoutMs, then ends the program if it still runs.
    // Returns its exit code, or -1 when it is missing, could not start,
    // crashed or was ended for taking too long.
    static int run(const QString &configFilePath, int timeoutMs = kDefaultTimeoutMs);
    // The same check without waiting for it: the result is logged when the
    // program ends, and a program still running after timeoutMs is ended.
    // The process belongs to owner. Start-up uses this, so the login window
    // does not wait for a second program to bring up a display.
    static void start(const QString &configFilePath, QObject *owner, int timeoutMs = kDefaultTimeoutMs);

    // The check costs a second program bringing up a display at the very
    // moment the client starts, so start-up runs it only when the previous
    // start did not reach its login window: start-up leaves a mark in the
    // configuration directory (markStarting) and takes it away once the
    // login window is shown (markStarted); a mark found at the next start
    // tells that that start failed (lastStartFailed).
    static bool lastStartFailed(const QString &configDirectory);
    // False when the mark cannot be written (the check then runs next time
    // too, which is what an unwritable directory deserves).
    static bool markStarting(const QString &configDirectory);
    static void markStarted(const QString &configDirectory);
    // Starts the check (as start) when the last start failed, then marks this
    // start; true when the check was started.
    static bool startIfLastStartFailed(const QString &configFilePath, QObject *owner,
                                       int timeoutMs = kDefaultTimeoutMs);

    // Looked for in QCoreApplication::applicationDirPath() unless overridden.
    static QString programPath();
    static void setProgramPath(const QString &path);

private:
    SystemEnvCheck() = delete;
};
