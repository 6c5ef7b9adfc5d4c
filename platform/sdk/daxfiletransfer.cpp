// File transfers: each runs on a connection and a thread of its own. The
// connection is attached to the signed-in session by its token, so the
// server applies that user's rights.

#include "sdk/daxsdk.h"

#include "message/filemessages.h"
#include "message/telvarerrorcode.h"
#include "message/telvarwire.h"
#include "sdk/daxsocket.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include <cstdio>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

bool daxServerOf(int clientHandle, std::string *host, int *port, std::string *token);

namespace {

constexpr int kConnectTimeoutMs = 5000;
constexpr int kAnswerTimeoutMs = 10000;
// A transfer that receives nothing for this long has failed.
constexpr int kIdleTimeoutMs = 15000;
constexpr int kChunkSize = 64 * 1024;

struct Transfer
{
    long long handle = 0;
    bool upload = false;
    QString localFile;
    qint64 size = 0;
    DAXFileTransferCallback callback = nullptr;
    void *userData = nullptr;
    DaxSocket socket;
    telvar::wire::FrameReader frames;
    std::thread thread;
    std::atomic<bool> cancelled{false};

    // The last reference may go on the transfer's own thread (a callback that
    // closed its handle): that thread cannot join itself.
    ~Transfer()
    {
        if (!thread.joinable())
            return;
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }
};

std::mutex g_mutex;
std::map<long long, std::shared_ptr<Transfer>> g_transfers;
std::atomic<long long> g_nextHandle{1};

// Reads the next whole frame, waiting at most timeoutMs without any byte.
bool readFrame(Transfer &t, telvar::wire::Envelope &env, int timeoutMs)
{
    QByteArray payload;
    char buffer[kChunkSize];
    while (!t.frames.next(payload)) {
        if (t.frames.hasError())
            return false;
        const int n = t.socket.receive(buffer, sizeof buffer, timeoutMs);
        if (n <= 0)
            return false;
        t.frames.append(buffer, n);
    }
    return telvar::wire::decodeEnvelope(payload, env);
}

template<class Response>
int readAnswer(Transfer &t, Response &response)
{
    telvar::wire::Envelope env;
    if (!readFrame(t, env, kAnswerTimeoutMs))
        return TelvarError::ConnectionLost;
    if (env.kind != telvar::wire::Response)
        return TelvarError::Protocol;
    if (env.op == response.fieldTable().className() && !response.fromCbor(env.body))
        return TelvarError::Protocol;
    return env.code;
}

void report(Transfer &t, DAXFileTransferState state, qint64 bytes)
{
    if (!t.cancelled && t.callback)
        t.callback(0, t.handle, state, bytes, t.userData);
}

bool runUpload(Transfer &t)
{
    QFile file(t.localFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    qint64 sent = 0;
    QByteArray chunk;
    telvar::wire::Envelope data;
    data.kind = telvar::wire::Data;
    for (;;) {
        chunk = file.read(kChunkSize);
        if (t.cancelled)
            return false;
        data.body = chunk;
        if (!t.socket.sendAll(telvar::wire::encodeFrame(data)))
            return false;
        if (chunk.isEmpty())
            break; // the empty frame ended the stream
        sent += chunk.size();
        report(t, DAX_FILE_TRANSFERRING, sent);
    }
    report(t, DAX_FILE_FLUSHING, sent);
    TelvarFileFinishRequestMessage finish;
    finish.set_file_size(sent);
    if (!t.socket.sendAll(telvar::wire::encodeMessage(telvar::wire::Request, 2, finish)))
        return false;
    TelvarFileFinishResponseMessage answer;
    const int code = readAnswer(t, answer);
    if (code != 0)
        qWarning() << "DAX_uploadFile: the server refused" << t.localFile << "with" << code;
    return code == 0;
}

bool runDownload(Transfer &t)
{
    // A part file of its own beside the target (owner-only, removed unless
    // complete): two downloads of one picture into one cache file, as lists
    // of alarms sharing a snapshot make, never write into each other's part.
    QTemporaryFile file(t.localFile + QStringLiteral(".XXXXXX.part"));
    if (!file.open()) {
        qWarning() << "DAX_downloadFile: cannot write beside" << t.localFile;
        return false;
    }
    // Asking the name gives Linux's unnamed temporary file its name now: a
    // download under way shows as its part file, as the transfer pages expect.
    const QString partName = file.fileName();
    qint64 received = 0;
    for (;;) {
        telvar::wire::Envelope env;
        if (!readFrame(t, env, kIdleTimeoutMs) || env.kind != telvar::wire::Data)
            return false;
        if (env.body.isEmpty()) {
            if (env.code != 0 || received != t.size)
                return false;
            break;
        }
        if (file.write(env.body) != env.body.size())
            return false;
        received += env.body.size();
        report(t, DAX_FILE_TRANSFERRING, received);
    }
    report(t, DAX_FILE_FLUSHING, received);
    if (!file.flush())
        return false;
    file.close();
    // rename(2) replaces the target in one step, whichever of two downloads
    // of the same file ends last (QFile::rename refuses an existing target).
    if (std::rename(QFile::encodeName(partName).constData(), QFile::encodeName(t.localFile).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

void run(std::shared_ptr<Transfer> t)
{
    {
        // Wait until open() has stored this thread in the transfer, so that a
        // callback closing the handle finds it.
        std::lock_guard<std::mutex> lock(g_mutex);
    }
    report(*t, DAX_FILE_CONNECTED, 0);
    // A partial download never stays behind: its part file goes with it.
    const bool ok = t->upload ? runUpload(*t) : runDownload(*t);
    t->socket.shutdown();
    report(*t, ok ? DAX_FILE_DONE : DAX_FILE_FAILED, 0);
}

int open(bool upload, int clientHandle, const std::string &localFile, const std::string &remoteFile,
         DAXFileTransferCallback callback, void *userData, long long *fileHandle, qint64 *fileSize)
{
    if (fileHandle)
        *fileHandle = 0;
    std::string host, token;
    int port = 0;
    if (!daxServerOf(clientHandle, &host, &port, &token))
        return TelvarError::InvalidHandle;
    if (localFile.empty() || remoteFile.empty())
        return TelvarError::InvalidParam;
    auto t = std::make_shared<Transfer>();
    t->upload = upload;
    t->localFile = QString::fromStdString(localFile);
    t->callback = callback;
    t->userData = userData;
    if (upload) {
        QFileInfo info(t->localFile);
        if (!info.isFile() || !info.isReadable())
            return TelvarError::NotFound;
        t->size = info.size();
    }
    int result = t->socket.connectTo(host, port, kConnectTimeoutMs);
    if (result != 0)
        return result;
    TelvarFileOpenRequestMessage request;
    request.set_session_token(token);
    request.set_direction(upload ? 1 : 0);
    request.set_remote_name(remoteFile);
    request.set_file_size(t->size);
    if (!t->socket.sendAll(telvar::wire::encodeMessage(telvar::wire::Request, 1, request)))
        return TelvarError::ConnectionLost;
    TelvarFileOpenResponseMessage answer;
    result = readAnswer(*t, answer);
    if (result != 0)
        return result;
    if (!upload) {
        t->size = answer.get_file_size();
        if (fileSize)
            *fileSize = t->size;
    }
    t->handle = g_nextHandle.fetch_add(1);
    if (fileHandle)
        *fileHandle = t->handle;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_transfers.emplace(t->handle, t);
    t->thread = std::thread(run, t);
    return 0;
}

int close(long long fileHandle)
{
    std::shared_ptr<Transfer> t;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_transfers.find(fileHandle);
        if (it == g_transfers.end())
            return TelvarError::InvalidHandle;
        t = it->second;
        g_transfers.erase(it);
    }
    // No callback runs after Close returns, except the one that is calling it.
    t->cancelled = true;
    t->socket.shutdown();
    if (t->thread.get_id() == std::this_thread::get_id())
        t->thread.detach();
    else if (t->thread.joinable())
        t->thread.join();
    return 0;
}

} // namespace

int DAX_uploadFileOpen(int clientHandle, const std::string &localFile, const std::string &remoteFile,
                       DAXFileTransferCallback callback, void *userData, long long *fileHandle)
{
    return open(true, clientHandle, localFile, remoteFile, callback, userData, fileHandle, nullptr);
}

int DAX_downloadFileOpen(int clientHandle, const std::string &localFile, const std::string &remoteFile,
                         DAXFileTransferCallback callback, void *userData, long long *fileHandle,
                         qint64 *fileSize)
{
    return open(false, clientHandle, localFile, remoteFile, callback, userData, fileHandle, fileSize);
}

int DAX_uploadFileClose(long long fileHandle)
{
    return close(fileHandle);
}

int DAX_downloadFileClose(long long fileHandle)
{
    return close(fileHandle);
}
