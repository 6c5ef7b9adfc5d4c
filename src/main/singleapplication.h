#pragma once

#include "clientlib/core/qsystem.h"

#include <QtWidgets/QApplication>

#include <memory>

// The program's QApplication, of which one process per user holds the
// application id at a time (Debian's SingleApplication derives from
// QCoreApplication and cannot host widgets, hence this class).
//
// The id is held by an exclusive flock(2) on "<dir>/<id>.lock"; the holder
// listens on the local socket "<dir>/<id>.socket", where <dir> is the user's
// runtime directory (QStandardPaths::RuntimeLocation, else a per-user folder
// under the temporary directory). The kernel releases the lock when its
// process ends, however it ends (a file left by an old holder, whatever it
// holds, locks nothing), and a socket file left behind is removed before
// listening, so a crashed or killed holder never blocks a new start.
//
// A process started with the environment variable kRestartVariable set (by
// the crash handler, or by a restart after a user switch) is the successor of
// the holder rather than a second start: it waits up to restartWaitTime() for
// the old process to end and release the id, and only if that never happens
// behaves as a second start. The variable is removed from the environment
// once read, so programs started later do not inherit it.
class SingleApplication : public QApplication
{
    Q_OBJECT
public:
    // Name of the restart mark; any non-empty value counts.
    static constexpr const char *kRestartVariable = QSystem::kRestartVariable;
    static constexpr int kDefaultRestartWaitMs = 20000;

    // Holds or fails to hold the id before returning; argc and argv as for
    // QApplication (argc must outlive the object).
    SingleApplication(const QString &appId, int &argc, char **argv);
    ~SingleApplication() override;

    // True when another process holds the id: this one should hand over with
    // sendMessage() and end.
    bool isRunning() const;
    QString id() const;

    // Sends the text to the holder and waits until it confirms receipt, at
    // most timeoutMs milliseconds in all. False when not isRunning(), or the
    // holder could not be reached or did not confirm in time.
    bool sendMessage(const QString &message, int timeoutMs = 5000);

    // Starts a new instance of this program with the same arguments and the
    // restart mark, detached; the caller then quits. False when it could not
    // be started.
    static bool startRestartedInstance();
    // The next message of what a second instance wrote: 1 with the message
    // (taken from buffer), 0 while more must come, -1 for one over the size
    // limit (the connection is then refused).
    static int takeMessage(QByteArray &buffer, QString *message);

    // How long a restarted process waits for the old holder, in milliseconds.
    // Read from KELVANE_RESTART_WAIT_MS when set, else kDefaultRestartWaitMs.
    static int restartWaitTime();

    static QString lockFilePath(const QString &appId);
    static QString serverName(const QString &appId);

Q_SIGNALS:
    // A later start's text (the program sends "Wake up!"), in the GUI thread.
    void messageReceived(const QString &message);

private:
    void onNewConnection();

    struct Private;
    std::unique_ptr<Private> d;
};
