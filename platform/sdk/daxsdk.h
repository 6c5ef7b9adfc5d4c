#pragma once

// The platform SDK: connections to the platform's servers, requests and
// answers, pushed notifications, file transfers and the cipher of stored
// secrets. Every function is safe to call from any thread.
//
// Results are 0 on success, else a negative TelvarError code.

#include <QtCore/QtGlobal>

#include <string>

class QObject;
class TelvarRequestMessage;
class TelvarResponseMessage;
class TelvarLoginRequestMessage;
class TelvarLoginResponseMessage;

// Connects to host:port and signs in. On success *clientHandle is >= 1 and
// stays valid until DAX_Logout or until the connection is lost. Fails within
// connectTimeoutMs when the server cannot be reached.
int DAX_Login(const std::string &host, int port, const TelvarLoginRequestMessage &request,
              TelvarLoginResponseMessage &response, int *clientHandle, int connectTimeoutMs = 5000);

// Signs out and closes the connection. Unknown handles are ignored.
int DAX_Logout(int clientHandle);

// Sends a request and blocks the calling thread until its answer arrives or
// the timeout passes (no event loop runs meanwhile). The response is filled
// whenever the server answered with its class, also together with an error
// code (some errors carry data). A lost connection fails every waiting call.
int DAX_SendReqAndRecvResp(int clientHandle, const TelvarRequestMessage &request,
                           TelvarResponseMessage &response);
int DAX_SendReqAndRecvResp(int clientHandle, const TelvarRequestMessage &request,
                           TelvarResponseMessage &response, int timeoutMs);

// Sends a request and returns at once with an async handle (>= 1), or a
// negative code for an unknown client handle. Later exactly one
// DAXAsyncMessageRecvEvent (type 2012) with that handle reaches receiver in
// the calling thread: the response, or a null response with a code after a
// timeout (DAX_AsyncTimeoutMs) or a lost connection. Nothing is delivered to
// a receiver destroyed meanwhile. The calling thread must run an event loop.
int DAX_SendReqAsync(int clientHandle, const TelvarRequestMessage &request, QObject *receiver);

// Default timeouts in milliseconds; tests shorten them.
int DAX_RequestTimeoutMs();
void DAX_SetRequestTimeoutMs(int ms);
int DAX_AsyncTimeoutMs();
void DAX_SetAsyncTimeoutMs(int ms);
// A signed-in connection that sent nothing for this long sends a heartbeat
// (30 s; the server closes one silent for much longer). Process-wide.
int DAX_HeartbeatAfterMs();
void DAX_SetHeartbeatAfterMs(int ms);

// The session's token, for attaching transfer connections; empty when unknown.
std::string DAX_SessionToken(int clientHandle);
bool DAX_IsConnected(int clientHandle);

// File transfer states reported to the callback.
enum DAXFileTransferState : int {
    DAX_FILE_OPENED = 0,
    DAX_FILE_CONNECTED = 1,
    DAX_FILE_TRANSFERRING = 2,
    DAX_FILE_FLUSHING = 3,
    DAX_FILE_DONE = 4,        // success; the callback is expected to close the handle
    DAX_FILE_FINISHED = 5,    // success (not reported by this SDK)
    DAX_FILE_FAILED = 6,      // failure; the callback is expected to close the handle
    DAX_FILE_CANCELLED = 7,   // cancelled by the server (not reported by this SDK)
};

// Runs on the transfer's own thread: (unused, file handle, state, bytes so
// far, user data) -> 0. May call the matching Close function.
using DAXFileTransferCallback = int (*)(int reserved, long long fileHandle,
                                        DAXFileTransferState state, qint64 bytes,
                                        void *userData);

// Opens a transfer on a connection of its own to the server's file service.
// 0 when the transfer started; *fileHandle then identifies it in callbacks
// and Close. A download also gives the remote size in *fileSize.
int DAX_uploadFileOpen(int clientHandle, const std::string &localFile,
                       const std::string &remoteFile, DAXFileTransferCallback callback,
                       void *userData, long long *fileHandle);
int DAX_downloadFileOpen(int clientHandle, const std::string &localFile,
                         const std::string &remoteFile, DAXFileTransferCallback callback,
                         void *userData, long long *fileHandle, qint64 *fileSize);
// Ends a transfer. One still running stops: a partial download is removed and
// no callback runs after Close returns. Safe from inside the callback.
int DAX_uploadFileClose(long long fileHandle);
int DAX_downloadFileClose(long long fileHandle);

// The enciphered form in which secrets are stored (AES-GCM, key of this
// installation). Decrypt returns text the server sent in the clear unchanged,
// and an empty text for a token that fails authentication.
std::string DAX_TransEncrypt(const std::string &plain);
std::string DAX_TransDecrypt(const std::string &cipher);
// Opens the cipher's module (plugins/cipher, with Poco Crypto and OpenSSL)
// and sets up the cipher library's algorithm tables, which its first use
// pays for otherwise (a few milliseconds, its configuration read), without
// touching the installation's key: a start-up can run it on a thread of its
// own while the settings that hold secrets are still to be read; a secret
// enciphered meanwhile waits for it. Any thread, any time.
void DAX_PrepareCipher();
