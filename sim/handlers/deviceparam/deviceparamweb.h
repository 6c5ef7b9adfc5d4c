#pragma once

// The devices' own web servers, on loopback: one listener per device on its
// address (127.x.y.z) answering the login forms as the device's type does.
// Started when "get_device_info" hands the port to a user who may configure
// the device; lives with the server. A stub answers only the addresses it
// was handed to (the peer of that user's session) and only requests that
// name the address handed out (the Host header); any other connection is
// closed unanswered, any other host answered 400.
//
// Any local process may reach them, so they are bounded like the platform's
// own listener, and apart from it: a request must arrive whole within the
// server's webRequestTimeoutMs of the connection; connections are capped in
// all (webMaxConnections, kept out of the platform's descriptors) and per
// device (webMaxConnectionsPerDevice), listeners stop accepting at the cap;
// password guesses go through a login guard of their own per device and per
// device and address (sim/simpassword.h); a guess refused unchecked is
// answered 429 and not logged one by one.

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <memory>

class QTcpServer;
class QTcpSocket;
class SimLoginGuard;
class SimServer;
class SimStore;
class TelvarDevice;

// One request as the stubs read it, apart from their sockets (the fuzz
// target reads through it too).
struct SimWebRequest
{
    QByteArray requestLine;
    QByteArray method;
    QByteArray path;
    QByteArray host; // the Host header, trimmed
    QByteArray body;
};
// 0 while buffer holds no whole request yet, -1 when it can be none of
// ours (longer than maxBytes), else the length of the whole request, which
// fills request.
int simWebRequest(const QByteArray &buffer, int maxBytes, SimWebRequest *request);
// The user and password a login form names (ajax: "User", else "Usr"),
// decoded as the forms encode them.
void simWebLoginFields(const QByteArray &body, bool ajax, QByteArray *user, QByteArray *password);

class SimDeviceWebStub : public QObject
{
    Q_OBJECT
public:
    // The stub of this server (a child of it), made on first use.
    static SimDeviceWebStub *of(QObject *server, SimStore &store);

    // The port the device's web server answers on: wantedPort when free,
    // else one the system picks; from now on it answers peer (the address
    // of the session it was handed to). A device not on a loopback address
    // has no stub here: wantedPort is answered and nothing listens.
    int portFor(const TelvarDevice &device, int wantedPort, const QString &peer);

    ~SimDeviceWebStub() override;
    // Connections open now (tests).
    int connectionCount() const { return m_open; }
    // Whether this server listens for the device (tests: another server on
    // the machine may listen on the same address and port).
    bool listensFor(int deviceId) const { return m_listeners.contains(deviceId); }

private:
    SimDeviceWebStub(QObject *server, SimStore &store);
    void accept(int deviceId, QTcpServer *listener);
    void serve(int deviceId, QTcpSocket *socket);
    // A connection gone: listeners held at the caps accept again.
    void release(int deviceId);
    QByteArray answer(int deviceId, const SimWebRequest &request, int port, const QString &peer);

    SimStore &m_store;
    SimServer *m_server; // null when made for another parent (defaults apply)
    QHash<int, QTcpServer *> m_listeners; // by device id
    QHash<int, int> m_openPerDevice;
    int m_open = 0;
    qint64 m_refusedUnchecked = 0;
    qint64 m_refusedConnections = 0;
    qint64 m_unknownRequests = 0;
    QSet<int> m_paused; // devices whose listener waits for room
    // By device: the addresses its port was handed to (normalised IPv4).
    QHash<int, QSet<QString>> m_handed;
    qint64 m_strangers = 0; // connections from addresses never handed the port
    std::unique_ptr<SimLoginGuard> m_guard;
};
