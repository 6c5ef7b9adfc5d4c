#pragma once

// File transfers of pages: queued at once, their one outcome answered later
// in the asking thread, never waiting on the network. A page asks
//
//     FileRequest::download(FileTask::file(local, remote, handle), this,
//         [this, local] { showPicture(local); },
//         [this](const FileRequestError &error) { showPlaceholder(error.code()); });
//
// and returns to the event loop. Contract (the same as ClientRequest's):
// - exactly one of the two callbacks runs, later, in the thread that asked,
//   never inside download() or upload();
// - done() runs when every file of the task was moved whole; failed() runs
//   once every file has ended and one of them did not, with the first
//   failing file's code (FileMissingOnServer, -1205, when the server has no
//   such file) and each file's code in error.files();
// - nothing runs once the context object is destroyed (a closed page gets no
//   callback), nor after cancel(ticket); a transfer that has not started yet
//   is then withdrawn from its service, one under way runs to its end unseen;
// - progress, when given, runs with a file's percent (1..99) while it moves.
//
// Two services carry the files: the client library's transfer thread
// (FileTask::Service::Thread, one file after another; the GUI thread only)
// and the program's queued service (Service::Queued: many workers, several
// attempts per task; any thread that runs an event loop). Downloads marked
// reuse take a file already in the cache (or a Qt resource) as it is, and
// wait for a file that another such download is fetching rather than fetch
// it twice. Nothing here decodes or reads the files.

#include "clientlib/core/clientrequest.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

class QObject;

struct FileTask
{
    struct File
    {
        QString local;
        QString remote;
    };
    enum class Service { Thread, Queued };

    // Moved in this order; a file without a local or remote path fails.
    QList<File> files;
    // The connection of the server that keeps the files; 0 for the signed-in
    // session's.
    int clientHandle = 0;
    Service service = Service::Thread;
    // Seconds one file may take; 0 for the service's own (the thread's an
    // hour, the queued service's three seconds an attempt).
    int timeoutSeconds = 0;
    // Attempts of a queued task.
    int attempts = 3;
    // Downloads only: see above.
    bool reuse = false;

    static FileTask file(const QString &local, const QString &remote, int clientHandle = 0);
};

// What became of each file of a task: 0 moved whole, else its error code.
class FileResult
{
public:
    FileResult() = default;
    explicit FileResult(QVector<int> codes) : m_codes(std::move(codes)) {}
    int fileCount() const { return m_codes.size(); }
    // index from 0, in the task's order.
    int code(int index) const { return index >= 0 && index < m_codes.size() ? m_codes.at(index) : 0; }
    bool ok(int index) const { return code(index) == 0; }
    // The first non-zero code, 0 when every file was moved.
    int firstError() const;

private:
    QVector<int> m_codes;
};

class FileRequestError : public ClientRequestError
{
public:
    explicit FileRequestError(int code = 0, FileResult files = FileResult())
        : ClientRequestError(code), m_files(std::move(files))
    {
    }
    const FileResult &files() const { return m_files; }

private:
    FileResult m_files;
};

class FileRequest
{
public:
    using Ticket = quint64;
    using Done = std::function<void()>;
    using Failed = std::function<void(const FileRequestError &error)>;
    // fileIndex from 0, percent 1..99.
    using Progress = std::function<void(int fileIndex, int percent)>;

    static Ticket download(const FileTask &task, QObject *context, Done done, Failed failed = {},
                           Progress progress = {});
    static Ticket upload(const FileTask &task, QObject *context, Done done, Failed failed = {},
                         Progress progress = {});

    // Drops the callbacks of a transfer that has not ended; its files not
    // started yet are withdrawn. Unknown or ended tickets are ignored.
    static void cancel(Ticket ticket);
    // Cancels every transfer of this context that has not ended; their
    // files not started yet are withdrawn together, so that the transfer
    // thread starts none of them while the others are taken back.
    static void cancelAll(const QObject *context);
    // Transfers of this context still to end.
    static int pendingCount(const QObject *context);

    // The code of a file that a withdrawn or refused task never moved.
    static constexpr int kWithdrawn = -99999;
};
