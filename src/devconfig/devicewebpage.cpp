// FormDevConfigWidget's link to the device's web page: the address asked
// of the device, the login tried with its account, and the link shown.

#include "devconfig/formdevconfigwidget.h"

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/buttonstateswitch.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/kit/devconfigasync.h"
#include "devconfig/devconfighost.h"
#include "devconfig/devweblogin.h"
#include "devconfig/tabs/formconfigsetwidget.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// A reply to a login is a page or a redirect; more is not read.
constexpr int kMaxReplyBytes = 64 * 1024;

} // namespace

void FormDevConfigWidget::initLinkWeb()
{
    m_linkWebWidget->hide();
    // The size of the panel's other texts: a link drawn larger than its
    // neighbours pushes the title row out of line.
    QFont font = m_linkWebLabel->font();
    font.setItalic(true);
    font.setUnderline(true);
    m_linkWebLabel->setFont(font);
    QPalette palette = m_linkWebLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    m_linkWebLabel->setPalette(palette);
    m_linkWebLabel->setOpenExternalLinks(true);
    m_linkWebLabel->clear();
    initUrlSlot();
}

// Plain HTTP, as the devices' own login forms are; the account is read from
// the server for this one login and kept only in the request written.
bool FormDevConfigWidget::initUrlSlot()
{
    ClientRequest::cancel(m_webInfoTicket);
    m_webInfoTicket = 0;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    m_socket = std::make_unique<QTcpSocket>();
    connect(m_socket.get(), &QTcpSocket::connected, this, &FormDevConfigWidget::networkConnectSuccessSlot);
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &FormDevConfigWidget::readNetworkDataSlot);
    m_reply.clear();
    const TelvarDevice *d = device();
    if (!d)
        return false;
    m_webPort = 80;
    QHostAddress address;
    // The platform's address of the device shown, never one from elsewhere.
    if (!address.setAddress(QString::fromStdString(m_baseParam.get_device_ip()))
        || m_baseParam.get_device_uid() != d->get_device_uid())
        return false;
    // The web port first; the connection opens when it is known (80 when
    // the server does not tell it). A newer login replaces this one.
    TelvarGetDeviceInfoRequestMessage request;
    request.setCmd("get_device_info");
    request.setUID(d->get_device_uid());
    QTcpSocket *socket = m_socket.get();
    const auto connectTo = [this, socket, address](int port) {
        m_webInfoTicket = 0;
        if (socket != m_socket.get())
            return;
        m_webPort = port < 1 || port > 65535 ? 80 : port;
        m_socket->connectToHost(address, quint16(m_webPort), QIODevice::ReadWrite);
    };
    m_webInfoTicket = ClientRequest::send<TelvarGetDeviceInfoResponseMessage>(
            request, this, [connectTo](TelvarGetDeviceInfoResponseMessage &response) { connectTo(response.get_web_port()); },
            [connectTo](const ClientRequestError &) { connectTo(80); });
    return true;
}

void FormDevConfigWidget::networkConnectSuccessSlot()
{
    const TelvarDevice *d = device();
    if (!d || !m_socket)
        return;
    // The account again, for this request only.
    TelvarGetDeviceInfoRequestMessage request;
    request.setCmd("get_device_info");
    request.setUID(d->get_device_uid());
    QTcpSocket *socket = m_socket.get();
    // Without an answer the form goes with an empty account, which the
    // device refuses.
    const auto login = [this, socket](const TelvarGetDeviceInfoResponseMessage &account) {
        m_webInfoTicket = 0;
        if (socket == m_socket.get())
            writeWebLogin(account);
    };
    m_webInfoTicket = ClientRequest::send<TelvarGetDeviceInfoResponseMessage>(
            request, this, [login](TelvarGetDeviceInfoResponseMessage &account) { login(account); },
            [login](const ClientRequestError &) { login(TelvarGetDeviceInfoResponseMessage()); });
}

void FormDevConfigWidget::writeWebLogin(const TelvarGetDeviceInfoResponseMessage &account)
{
    const TelvarDevice *d = device();
    if (!d || !m_socket)
        return;
    const DeviceWebForm form = DeviceTypeTable::facts(d->get_device_type_id()).webForm;
    const bool ajax = form == DeviceWebForm::Ajax || (form == DeviceWebForm::AjaxOnChannel && m_channelId != -99999);
    const QString user = devweblogin::encodeLoginText(QString::fromStdString(account.get_web_user()));
    const QString password = devweblogin::encodeLoginText(QString::fromStdString(account.get_web_password()));
    const int language = AppConfigHelper::instance()->getLoginConfig().LanguageID == 25 ? 1 : 2;
    const QString host = QString::fromStdString(m_baseParam.get_device_ip()) + QLatin1Char(':') + QString::number(m_webPort);
    m_socket->write(devweblogin::loginRequest(ajax, host, user, password, language));
    m_socket->flush();
    if (!ajax) {
        m_replySeen = false;
        QTimer::singleShot(10, this, &FormDevConfigWidget::readNetworkDataJudgeSlot);
    }
}

void FormDevConfigWidget::readNetworkDataSlot()
{
    m_replySeen = true;
    if (!m_socket)
        return;
    m_reply += m_socket->read(kMaxReplyBytes - m_reply.size());
    const TelvarDevice *d = device();
    if (!d)
        return;
    const devweblogin::Link link = devweblogin::linkForReply(d->get_device_type_id(), m_reply,
                                                             QString::fromStdString(m_baseParam.get_device_ip()), m_webPort);
    if (link.kind != devweblogin::Link::None)
        showLink(link.kind, link.address);
}

void FormDevConfigWidget::readNetworkDataJudgeSlot()
{
    if (!m_replySeen)
        showLink(devweblogin::Link::White, QStringLiteral("http://%1:%2").arg(QString::fromStdString(m_baseParam.get_device_ip())).arg(m_webPort));
    m_replySeen = false;
}

void FormDevConfigWidget::showLink(int kind, const QString &address)
{
    devweblogin::Link link;
    link.kind = devweblogin::Link::Kind(kind);
    link.address = address;
    m_linkWebLabel->setText(devweblogin::linkHtml(link, QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_color_2")),
                                                  AppLanguageTr::translate("TK_LinkWeb")));
    if (m_socket)
        m_socket->close();
    if (!m_editing)
        m_linkWebWidget->show();
    m_linkShown = true;
}
