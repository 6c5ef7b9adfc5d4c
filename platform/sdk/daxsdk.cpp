/*
 * Implements the SDK's entry points over one process-wide table that maps client handles to shared
 * DaxConnection objects. DAX_Login connects, starts the connection, signs in over it and only then
 * enters it in the table; requests look it up there and run on it; DAX_Logout takes it out first
 * and then closes it. The table's mutex covers the lookup alone, so a slow request does not hold
 * up other threads' lookups.
 */
#include "sdk/daxsdk.h"

#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxconnection.h"

#include <QtCore/QDebug>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Read as a call begins, so a new value applies to later calls and leaves those already waiting
// alone.
std::atomic<int> g_requestTimeoutMs{15000};
std::atomic<int> g_asyncTimeoutMs{6000};

// Client handles start at 1 and are never reused within a process.
class HandleTable
{
public:
    int add(std::shared_ptr<DaxConnection> connection)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int handle = connection->clientHandle();
        m_connections.emplace(handle, std::move(connection));
        return handle;
    }
    // Hands out the number before the connection is made; a login that then fails uses it up, so
    // after a failed first login the next one gets 2.
    int reserve() { return m_next.fetch_add(1); }
    // The returned shared_ptr keeps the connection alive for the caller even if another thread
    // logs the handle out meanwhile; null for an unknown handle.
    std::shared_ptr<DaxConnection> find(int handle)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_connections.find(handle);
        return it == m_connections.end() ? nullptr : it->second;
    }
    // Finds and erases under one lock, so of two threads logging out the same handle one gets the
    // connection and the other null.
    std::shared_ptr<DaxConnection> take(int handle)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_connections.find(handle);
        if (it == m_connections.end())
            return nullptr;
        auto connection = std::move(it->second);
        m_connections.erase(it);
        return connection;
    }

private:
    std::mutex m_mutex;
    std::map<int, std::shared_ptr<DaxConnection>> m_connections;
    std::atomic<int> m_next{1};
};

HandleTable &handles()
{
    static HandleTable table;
    return table;
}

} // namespace

int DAX_Login(const std::string &host, int port, const TelvarLoginRequestMessage &request,
              TelvarLoginResponseMessage &response, int *clientHandle, int connectTimeoutMs)
{
    if (clientHandle)
        *clientHandle = 0;
    auto connection = std::make_shared<DaxConnection>(handles().reserve());
    int result = connection->connectTo(host, port, connectTimeoutMs);
    if (result != 0) {
        qWarning().noquote() << "DAX_Login: cannot reach" << QString::fromStdString(host) << port;
        return result;
    }
    connection->start();
    // The sign-in has a wait of its own, at least a second: a connectTimeoutMs of 300 still gives
    // the server 1000 ms to answer, while 5000 stays 5000.
    result = connection->call(request, response, std::max(connectTimeoutMs, 1000));
    if (result != 0) {
        connection->close();
        return result;
    }
    connection->setSessionToken(response.get_session_token());
    if (clientHandle)
        *clientHandle = connection->clientHandle();
    // Entered last, so that no lookup finds a connection that is not signed in or still lacks its
    // token.
    handles().add(std::move(connection));
    return 0;
}

int DAX_Logout(int clientHandle)
{
    std::shared_ptr<DaxConnection> connection = handles().take(clientHandle);
    if (!connection)
        return TelvarError::InvalidHandle;
    // The sign-out request gets 2000 ms and its result is ignored: the connection is closed and 0
    // returned either way.
    if (connection->isAlive()) {
        TelvarLogoutRequestMessage request;
        TelvarLogoutResponseMessage response;
        connection->call(request, response, 2000);
    }
    connection->close();
    return 0;
}

int DAX_SendReqAndRecvResp(int clientHandle, const TelvarRequestMessage &request,
                           TelvarResponseMessage &response)
{
    return DAX_SendReqAndRecvResp(clientHandle, request, response, g_requestTimeoutMs);
}

int DAX_SendReqAndRecvResp(int clientHandle, const TelvarRequestMessage &request,
                           TelvarResponseMessage &response, int timeoutMs)
{
    std::shared_ptr<DaxConnection> connection = handles().find(clientHandle);
    if (!connection)
        return TelvarError::InvalidHandle;
    return connection->call(request, response, timeoutMs);
}

int DAX_SendReqAsync(int clientHandle, const TelvarRequestMessage &request, QObject *receiver)
{
    std::shared_ptr<DaxConnection> connection = handles().find(clientHandle);
    if (!connection)
        return TelvarError::InvalidHandle;
    return connection->callAsync(request, receiver, g_asyncTimeoutMs);
}

int DAX_RequestTimeoutMs() { return g_requestTimeoutMs; }
void DAX_SetRequestTimeoutMs(int ms) { g_requestTimeoutMs = ms; }
int DAX_AsyncTimeoutMs() { return g_asyncTimeoutMs; }
void DAX_SetAsyncTimeoutMs(int ms) { g_asyncTimeoutMs = ms; }

std::string DAX_SessionToken(int clientHandle)
{
    std::shared_ptr<DaxConnection> connection = handles().find(clientHandle);
    return connection ? connection->sessionToken() : std::string();
}

bool DAX_IsConnected(int clientHandle)
{
    std::shared_ptr<DaxConnection> connection = handles().find(clientHandle);
    return connection && connection->isAlive();
}

// Used by the file transfers to open their own connection to the same server.
bool daxServerOf(int clientHandle, std::string *host, int *port, std::string *token)
{
    std::shared_ptr<DaxConnection> connection = handles().find(clientHandle);
    if (!connection || !connection->isAlive())
        return false;
    *host = connection->host();
    *port = connection->port();
    *token = connection->sessionToken();
    return true;
}
