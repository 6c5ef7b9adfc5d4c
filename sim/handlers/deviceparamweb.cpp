/*
 * Plays the web servers of the simulated devices: portFor opens a listener on a device's loopback
 * address, serve collects one request per connection, and answer turns it into the reply for the
 * device's type. The listeners are kept by device id and reused until the device's address
 * changes. Device data is read from the store for each request, so a changed login counts at once.
 * The stub and its listeners belong to the server object and end with it.
 */
#include "sim/handlers/deviceparamweb.h"

#include "dm/devicerecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/deviceparam.h"
#include "sim/simlog.h"
#include "sim/store/simstore.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace {

// A login request is a few hundred bytes; anything longer is not one.
constexpr int kMaxRequestBytes = 16 * 1024;

// Text that is empty or no address fails in setAddress; the IPv6 loopback is refused as well.
bool isLoopbackV4(const QString &ip)
{
    QHostAddress address;
    return address.setAddress(ip) && address.protocol() == QAbstractSocket::IPv4Protocol && address.isLoopback();
}

// The headers passed in must each end with a line break, because Content-Length follows them
// directly.
QByteArray httpReply(const QByteArray &status, const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
           + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

SimDeviceWebStub *SimDeviceWebStub::of(QObject *server, SimStore &store)
{
    // The search among direct children is what keeps it to one stub per server; the store is used
    // only when the stub is made.
    if (auto *stub = server->findChild<SimDeviceWebStub *>(QString(), Qt::FindDirectChildrenOnly))
        return stub;
    return new SimDeviceWebStub(server, store);
}

SimDeviceWebStub::SimDeviceWebStub(QObject *server, SimStore &store) : QObject(server), m_store(store) {}

int SimDeviceWebStub::portFor(const TelvarDevice &device, int wantedPort)
{
    const QString ip = QString::fromStdString(device.get_device_ip());
    if (!isLoopbackV4(ip))
        return wantedPort;
    if (QTcpServer *listening = m_listeners.value(device.get_id())) {
        // A running listener keeps its port, even if another one is wanted now.
        if (listening->serverAddress() == QHostAddress(ip))
            return listening->serverPort();
        delete listening; // the device moved to another address
        m_listeners.remove(device.get_id());
    }
    auto *listener = new QTcpServer(this);
    // Another simulator on this machine may hold the port: take any then.
    if (!listener->listen(QHostAddress(ip), quint16(wantedPort)) && !listener->listen(QHostAddress(ip), 0)) {
        qWarning().noquote() << "sim web: cannot listen on" << ip << listener->errorString();
        delete listener;
        return wantedPort;
    }
    const int deviceId = device.get_id();
    connect(listener, &QTcpServer::newConnection, this, [this, listener, deviceId] {
        // One signal may stand for several waiting connections, so all of them are taken.
        while (QTcpSocket *socket = listener->nextPendingConnection())
            serve(deviceId, socket);
    });
    m_listeners.insert(deviceId, listener);
    return listener->serverPort();
}

void SimDeviceWebStub::serve(int deviceId, QTcpSocket *socket)
{
    // A pending socket is a child of its listener. Without the new parent, deleting the listener
    // in portFor would cut off a reply in progress.
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The request may arrive in pieces; the handler's shared buffer keeps them between calls.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, deviceId, buffer] {
        *buffer += socket->readAll();
        if (buffer->size() > kMaxRequestBytes) {
            socket->abort();
            return;
        }
        const int headerEnd = buffer->indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        int length = 0;
        // Splitting at the line feed leaves a carriage return, which trimmed removes; 15 is the
        // length of the header's name with its colon.
        for (const QByteArray &line : buffer->left(headerEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        }
        if (length < 0 || length > kMaxRequestBytes)
            length = 0;
        // The 4 is the blank line: with the header ending at 200 and a length of 30, the request
        // is complete at 234 bytes.
        if (buffer->size() < headerEnd + 4 + length)
            return;
        const QByteArray reply = answer(deviceId, buffer->left(headerEnd + 4 + length), socket->localPort());
        buffer->clear();
        if (!reply.isEmpty())
            socket->write(reply);
        // Pending data is still written before the socket closes, so the reply isn't lost.
        socket->disconnectFromHost();
    });
}

// Recorders and encoders (2, 3, 5, 10) redirect to their main page; the
// cameras of types 13 and 14 name it in a script ("szPath=../.."); others
// answer a plain page. A failed login answers the login page again; an
// unknown path 404. The log names the form and the outcome, never a value.
QByteArray SimDeviceWebStub::answer(int deviceId, const QByteArray &request, int port)
{
    const TelvarDevice *device = m_store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    if (!device)
        return httpReply("404 Not Found", {}, "not found");
    const int headerEnd = request.indexOf("\r\n\r\n");
    const QByteArray requestLine = request.left(request.indexOf("\r\n"));
    const QList<QByteArray> parts = requestLine.split(' ');
    const QByteArray path = parts.size() >= 2 ? parts.at(1) : QByteArray();
    const bool ajax = path == "/goform/WEB_UsrLoginAjaxProc";
    const bool plain = path == "/goform/WEB_UsrLoginProc";
    if (parts.value(0) != "POST" || (!ajax && !plain)) {
        qInfo().noquote() << "sim web: device" << deviceId << "unknown request" << simLogText(requestLine, 80);
        return httpReply("404 Not Found", {}, "404 not found");
    }
    const QUrlQuery form(QString::fromLatin1(request.mid(headerEnd + 4)));
    // The two forms name the user field differently but share the password field.
    const QByteArray user = simWebLoginDecode(form.queryItemValue(ajax ? QStringLiteral("User") : QStringLiteral("Usr")).toLatin1());
    const QByteArray pwd = simWebLoginDecode(form.queryItemValue(QStringLiteral("Pwd")).toLatin1());
    // A device with no login name stored accepts any login.
    const bool accepted = device->get_device_authname().empty()
                          || (user == QByteArray::fromStdString(device->get_device_authname())
                              && pwd == QByteArray::fromStdString(device->get_device_authpassword()));
    qInfo().noquote() << "sim web: device" << deviceId << (ajax ? "ajax" : "plain") << "login form"
                      << (accepted ? "accepted" : "refused");
    // Uses the port the request came in on, as the listener may have been given another than the
    // one wanted.
    const QByteArray host = QByteArray::fromStdString(device->get_device_ip()) + ':' + QByteArray::number(port);
    const int type = device->get_device_type_id();
    if (type == 2 || type == 3 || type == 5 || type == 10) {
        if (!accepted)
            return httpReply("200 OK", "Content-Type: text/html\r\n", "<html>login</html>");
        return httpReply("302 Found", "Location: http://" + host + "/asppage/common/main.asp\r\n", {});
    }
    if (type == 13 || type == 14) {
        const QByteArray target = accepted ? "/asppage/common/main.asp" : "/asppage/common/login.asp?err=1";
        return httpReply("200 OK", "Content-Type: text/html\r\n",
                         "<script>\nvar szPath=../.." + target + "\nlocation.href=szPath;\n</script>\n");
    }
    return httpReply("200 OK", "Content-Type: text/html\r\n", accepted ? "<html>ok</html>" : "<html>login</html>");
}
