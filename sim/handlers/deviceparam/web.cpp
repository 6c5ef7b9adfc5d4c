#include "sim/handlers/deviceparam/deviceparamweb.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/deviceparam.h"
#include "sim/simlog.h"
#include "sim/simpassword.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace {

// A login request is a few hundred bytes; anything longer is not one.
constexpr int kMaxRequestBytes = 16 * 1024;
// Listeners (one a device on loopback) beyond which devices get no stub.
constexpr int kMaxListeners = 256;
// Addresses a device's stub answers; beyond them it forgets the older ones.
constexpr int kMaxHandedPeers = 64;

// An address as one text whether it came as IPv4 or IPv4-mapped IPv6.
QString peerKey(const QHostAddress &address)
{
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip).toString() : address.toString();
}

bool isLoopbackV4(const QString &ip)
{
    QHostAddress address;
    return address.setAddress(ip) && address.protocol() == QAbstractSocket::IPv4Protocol && address.isLoopback();
}

QByteArray httpReply(const QByteArray &status, const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
           + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

SimDeviceWebStub *SimDeviceWebStub::of(QObject *server, SimStore &store)
{
    if (auto *stub = server->findChild<SimDeviceWebStub *>(QString(), Qt::FindDirectChildrenOnly))
        return stub;
    return new SimDeviceWebStub(server, store);
}

SimDeviceWebStub::SimDeviceWebStub(QObject *server, SimStore &store)
    : QObject(server), m_store(store), m_server(qobject_cast<SimServer *>(server))
{
    const SimServer::Options o = m_server ? m_server->options() : SimServer::Options();
    SimLoginGuard::Rules rules;
    rules.allowed = o.loginFailuresAllowed;
    rules.delayMs = o.loginFailureDelayMs;
    rules.maxDelayMs = o.loginFailureMaxDelayMs;
    m_guard = std::make_unique<SimLoginGuard>(rules);
}

SimDeviceWebStub::~SimDeviceWebStub() = default;

int SimDeviceWebStub::portFor(const TelvarDevice &device, int wantedPort, const QString &peer)
{
    const QString ip = QString::fromStdString(device.get_device_ip());
    if (!isLoopbackV4(ip))
        return wantedPort;
    QSet<QString> &handed = m_handed[device.get_id()];
    if (handed.size() >= kMaxHandedPeers)
        handed.clear();
    handed.insert(peerKey(QHostAddress(peer)));
    if (QTcpServer *listening = m_listeners.value(device.get_id())) {
        if (listening->serverAddress() == QHostAddress(ip))
            return listening->serverPort();
        delete listening; // the device moved to another address
        m_listeners.remove(device.get_id());
    }
    if (m_listeners.size() >= kMaxListeners)
        return wantedPort;
    auto *listener = new QTcpServer(this);
    // Another simulator on this machine may hold the port: take any then.
    if (!listener->listen(QHostAddress(ip), quint16(wantedPort)) && !listener->listen(QHostAddress(ip), 0)) {
        qWarning().noquote() << "sim web: cannot listen on" << ip << listener->errorString();
        delete listener;
        return wantedPort;
    }
    // Accepted connections wait in Qt's list holding a descriptor each: few.
    listener->setMaxPendingConnections(2);
    const int deviceId = device.get_id();
    connect(listener, &QTcpServer::newConnection, this, [this, listener, deviceId] { accept(deviceId, listener); });
    m_listeners.insert(deviceId, listener);
    return listener->serverPort();
}

void SimDeviceWebStub::accept(int deviceId, QTcpServer *listener)
{
    const SimServer::Options o = m_server ? m_server->options() : SimServer::Options();
    while (listener->hasPendingConnections()) {
        if (m_open >= o.webMaxConnections || m_openPerDevice.value(deviceId) >= o.webMaxConnectionsPerDevice) {
            // At a cap: the rest wait in the kernel's queue, not in descriptors.
            listener->pauseAccepting();
            m_paused.insert(deviceId);
            if (m_refusedConnections++ % 1000 == 0)
                qInfo().noquote() << "sim web: device" << deviceId << "at its connection limit ("
                                  << m_refusedConnections << "connections held back so far)";
            while (QTcpSocket *extra = listener->nextPendingConnection()) {
                extra->abort();
                delete extra;
            }
            return;
        }
        QTcpSocket *socket = listener->nextPendingConnection();
        if (!m_handed.value(deviceId).contains(peerKey(socket->peerAddress()))) {
            if (m_strangers++ % 1000 == 0)
                qInfo().noquote() << "sim web: device" << deviceId << "closed a connection from an address it was not"
                                  << "handed to (" << m_strangers << "so far)";
            socket->abort();
            delete socket;
            continue;
        }
        serve(deviceId, socket);
    }
}

void SimDeviceWebStub::release(int deviceId)
{
    --m_open;
    auto it = m_openPerDevice.find(deviceId);
    if (it != m_openPerDevice.end() && --it.value() <= 0)
        m_openPerDevice.erase(it);
    const SimServer::Options o = m_server ? m_server->options() : SimServer::Options();
    if (m_open >= o.webMaxConnections)
        return;
    for (auto it = m_paused.begin(); it != m_paused.end();) {
        QTcpServer *listener = m_listeners.value(*it);
        if (listener && m_openPerDevice.value(*it) >= o.webMaxConnectionsPerDevice) {
            ++it;
            continue;
        }
        if (listener)
            listener->resumeAccepting();
        it = m_paused.erase(it);
    }
}

void SimDeviceWebStub::serve(int deviceId, QTcpSocket *socket)
{
    socket->setParent(this);
    ++m_open;
    ++m_openPerDevice[deviceId];
    connect(socket, &QObject::destroyed, this, [this, deviceId] { release(deviceId); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    const int timeoutMs = m_server ? m_server->options().webRequestTimeoutMs : SimServer::Options().webRequestTimeoutMs;
    // One deadline from the connection on: bytes trickled in do not renew it.
    QTimer::singleShot(timeoutMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, deviceId, buffer] {
        *buffer += socket->readAll();
        SimWebRequest request;
        const int whole = simWebRequest(*buffer, kMaxRequestBytes, &request);
        if (whole < 0) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        if (whole == 0)
            return;
        const QByteArray reply = answer(deviceId, request, socket->localPort(), socket->peerAddress().toString());
        buffer->clear();
        if (!reply.isEmpty())
            socket->write(reply);
        socket->disconnectFromHost();
    });
}

// By the device-type table's web login: recorders and boxes redirect to
// their main page, thermal and face cameras name it in a script
// ("szPath=../.."), others answer a plain page. A failed login answers the login page again; an
// unknown path 404. The log names the form and the outcome, never a value.
QByteArray SimDeviceWebStub::answer(int deviceId, const SimWebRequest &request, int port, const QString &peer)
{
    const TelvarDevice *device = m_store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    if (!device)
        return httpReply("404 Not Found", {}, "not found");
    const bool ajax = request.path == "/goform/WEB_UsrLoginAjaxProc";
    const bool plain = request.path == "/goform/WEB_UsrLoginProc";
    // The address handed out, as the client names it in its request.
    const QByteArray handedHost = QByteArray::fromStdString(device->get_device_ip()) + ':' + QByteArray::number(port);
    if (request.host != handedHost)
        return httpReply("400 Bad Request", {}, "unknown host");
    if (request.method != "POST" || (!ajax && !plain)) {
        if (m_unknownRequests++ % 1000 == 0)
            qInfo().noquote() << "sim web: device" << deviceId << "unknown request" << simLogText(request.requestLine, 80)
                              << "(" << m_unknownRequests << "so far)";
        return httpReply("404 Not Found", {}, "404 not found");
    }
    // Guesses per device whatever the address, and per device and address.
    const QString deviceKey = QString::number(deviceId);
    const QString peerKey = deviceKey + QLatin1Char('|') + peer;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (const qint64 waitMs = m_guard->admit(deviceKey, peerKey, true, now)) {
        if (m_refusedUnchecked++ % 1000 == 0)
            qInfo().noquote() << "sim web: device" << deviceId << "login forms refused unchecked: too many failures ("
                              << m_refusedUnchecked << "so far)";
        return httpReply("429 Too Many Requests",
                         "Retry-After: " + QByteArray::number((waitMs + 999) / 1000) + "\r\n", "too many attempts");
    }
    QByteArray user, pwd;
    simWebLoginFields(request.body, ajax, &user, &pwd);
    const bool accepted = device->get_device_authname().empty()
                          || (user == QByteArray::fromStdString(device->get_device_authname())
                              && pwd == QByteArray::fromStdString(device->get_device_authpassword()));
    if (accepted)
        m_guard->succeeded(deviceKey, peerKey, true, now);
    else
        m_guard->failed(deviceKey, peerKey, true, now);
    qInfo().noquote() << "sim web: device" << deviceId << (ajax ? "ajax" : "plain") << "login form"
                      << (accepted ? "accepted" : "refused");
    const QByteArray host = QByteArray::fromStdString(device->get_device_ip()) + ':' + QByteArray::number(port);
    const DeviceWebLogin login = DeviceTypeTable::facts(device->get_device_type_id()).webLogin;
    if (login == DeviceWebLogin::Redirect) {
        if (!accepted)
            return httpReply("200 OK", "Content-Type: text/html\r\n", "<html>login</html>");
        return httpReply("302 Found", "Location: http://" + host + "/asppage/common/main.asp\r\n", {});
    }
    if (login == DeviceWebLogin::Script) {
        const QByteArray target = accepted ? "/asppage/common/main.asp" : "/asppage/common/login.asp?err=1";
        return httpReply("200 OK", "Content-Type: text/html\r\n",
                         "<script>\nvar szPath=../.." + target + "\nlocation.href=szPath;\n</script>\n");
    }
    return httpReply("200 OK", "Content-Type: text/html\r\n", accepted ? "<html>ok</html>" : "<html>login</html>");
}

int simWebRequest(const QByteArray &buffer, int maxBytes, SimWebRequest *request)
{
    if (buffer.size() > maxBytes)
        return -1;
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return 0;
    int length = 0;
    QByteArray host;
    for (const QByteArray &line : buffer.left(headerEnd).split('\n')) {
        const QByteArray lower = line.toLower();
        if (lower.startsWith("content-length:"))
            length = line.mid(15).trimmed().toInt();
        else if (lower.startsWith("host:"))
            host = line.mid(5).trimmed();
    }
    if (length < 0 || length > maxBytes)
        length = 0;
    if (buffer.size() < headerEnd + 4 + length)
        return 0;
    request->requestLine = buffer.left(buffer.indexOf("\r\n"));
    const QList<QByteArray> parts = request->requestLine.split(' ');
    request->method = parts.value(0);
    request->path = parts.value(1);
    request->host = host;
    request->body = buffer.mid(headerEnd + 4, length);
    return headerEnd + 4 + length;
}

void simWebLoginFields(const QByteArray &body, bool ajax, QByteArray *user, QByteArray *password)
{
    const QUrlQuery form(QString::fromLatin1(body));
    *user = simWebLoginDecode(form.queryItemValue(ajax ? QStringLiteral("User") : QStringLiteral("Usr")).toLatin1());
    *password = simWebLoginDecode(form.queryItemValue(QStringLiteral("Pwd")).toLatin1());
}
