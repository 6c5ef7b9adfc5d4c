#include "devconfig/deviceweblink.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"
#include "devconfig/devweblogin.h"
#include "dm/devicetypetable.h"
#include "message/deviceparammessages.h"

#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

namespace deviceweblink {

// A reply to a login is a page or a redirect; more is not read.
constexpr int kMaxReplyBytes = 64 * 1024;

} // namespace deviceweblink

DeviceWebLink::DeviceWebLink(QObject *requestContext) : QObject(requestContext), m_context(requestContext) {}

DeviceWebLink::~DeviceWebLink()
{
    if (m_socket)
        m_socket->abort();
}

// Plain HTTP, as the devices' own login forms are.
bool DeviceWebLink::start(const Target &target)
{
    ClientRequest::cancel(m_ticket);
    m_ticket = 0;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    m_socket = std::make_unique<QTcpSocket>();
    connect(m_socket.get(), &QTcpSocket::connected, this, &DeviceWebLink::onConnected);
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &DeviceWebLink::readReply);
    m_reply.clear();
    m_target = target;
    m_port = 80;
    QHostAddress address;
    if (!address.setAddress(target.ip))
        return false;
    // The web port first; the connection opens when it is known (80 when
    // the server does not tell it). A newer login replaces this one.
    TelvarGetDeviceInfoRequestMessage request;
    request.setCmd("get_device_info");
    request.setUID(target.uid);
    QTcpSocket *socket = m_socket.get();
    const auto connectTo = [this, socket, address](int port) {
        m_ticket = 0;
        if (socket != m_socket.get())
            return;
        m_port = port < 1 || port > 65535 ? 80 : port;
        m_socket->connectToHost(address, quint16(m_port), QIODevice::ReadWrite);
    };
    m_ticket = ClientRequest::send<TelvarGetDeviceInfoResponseMessage>(
            request, m_context, [connectTo](TelvarGetDeviceInfoResponseMessage &response) { connectTo(response.get_web_port()); },
            [connectTo](const ClientRequestError &) { connectTo(80); });
    return true;
}

void DeviceWebLink::close()
{
    if (m_socket)
        m_socket->close();
}

void DeviceWebLink::onConnected()
{
    if (!m_socket)
        return;
    // The account again, for this request only.
    TelvarGetDeviceInfoRequestMessage request;
    request.setCmd("get_device_info");
    request.setUID(m_target.uid);
    QTcpSocket *socket = m_socket.get();
    // Without an answer the form goes with an empty account, which the
    // device refuses.
    const auto login = [this, socket](const TelvarGetDeviceInfoResponseMessage &account) {
        m_ticket = 0;
        if (socket == m_socket.get())
            writeLogin(account);
    };
    m_ticket = ClientRequest::send<TelvarGetDeviceInfoResponseMessage>(
            request, m_context, [login](TelvarGetDeviceInfoResponseMessage &account) { login(account); },
            [login](const ClientRequestError &) { login(TelvarGetDeviceInfoResponseMessage()); });
}

void DeviceWebLink::writeLogin(const TelvarGetDeviceInfoResponseMessage &account)
{
    if (!m_socket)
        return;
    const DeviceWebForm form = DeviceTypeTable::facts(m_target.deviceTypeId).webForm;
    const bool ajax = form == DeviceWebForm::Ajax || (form == DeviceWebForm::AjaxOnChannel && m_target.onChannel);
    const QString user = devweblogin::encodeLoginText(QString::fromStdString(account.get_web_user()));
    const QString password = devweblogin::encodeLoginText(QString::fromStdString(account.get_web_password()));
    const int language = AppConfigHelper::instance()->getLoginConfig().LanguageID == 25 ? 1 : 2;
    const QString host = m_target.ip + QLatin1Char(':') + QString::number(m_port);
    m_socket->write(devweblogin::loginRequest(ajax, host, user, password, language));
    m_socket->flush();
    if (!ajax) {
        m_replySeen = false;
        QTimer::singleShot(10, this, &DeviceWebLink::judgeReply);
    }
}

void DeviceWebLink::readReply()
{
    m_replySeen = true;
    if (!m_socket)
        return;
    m_reply += m_socket->read(deviceweblink::kMaxReplyBytes - m_reply.size());
    const devweblogin::Link link = devweblogin::linkForReply(m_target.deviceTypeId, m_reply, m_target.ip, m_port);
    if (link.kind != devweblogin::Link::None)
        Q_EMIT linkFound(link.kind, link.address);
}

void DeviceWebLink::judgeReply()
{
    if (!m_replySeen)
        Q_EMIT linkFound(devweblogin::Link::White, QStringLiteral("http://%1:%2").arg(m_target.ip).arg(m_port));
    m_replySeen = false;
}
