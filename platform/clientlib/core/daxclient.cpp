#include "clientlib/core/daxclient.h"

#include "clientlib/core/private/daxclient_p.h"
#include "clientlib/core/sessionparts.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "message/alarmmessages.h"
#include "message/orgamessages.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

DaxClient *DaxClient::instance()
{
    static DaxClient *client = new DaxClient;
    return client;
}

DaxClient::DaxClient() : d(new DaxClientPrivate)
{
    qRegisterMetaType<TelvarDevice>();
    qRegisterMetaType<TelvarGroup>();
    qRegisterMetaType<TelvarAlarmMessage>();
    qRegisterMetaType<QList<TelvarAlarmMessage>>();
    qRegisterMetaType<TelvarUserOperateNotifyMessage>();
    qRegisterMetaType<ST_MSGOperationInfo>("ST_MSGOperationInfo");
    qRegisterMetaType<TelvarOperatorType>();
    connect(DaxNotifier::instance(), &DaxNotifier::notificationReceived, this, &DaxClient::onNotification);
    connect(DaxNotifier::instance(), &DaxNotifier::connectionLost, this, &DaxClient::onConnectionLost);

    d->router.on<TelvarLogoutNotifyMessage>(this, [this](const TelvarLogoutNotifyMessage &notice) {
        Q_EMIT signalLogoutNotifyReceived(notice.get_reason());
    });
    d->router.on<TelvarUserOperateNotifyMessage>(this, [this](const TelvarUserOperateNotifyMessage &notice) {
        Q_EMIT signalUserOperateNotifyMessage(notice);
    });
    SessionParts::followAll(d->router, this);
}

DaxClient::~DaxClient()
{
    delete d;
}

bool DaxClient::login(const QString &server, int port, const QString &user, const QString &password, int authType)
{
    if (isLoggedIn())
        logout();
    TelvarLoginRequestMessage request;
    request.set_user_name(user.toStdString());
    request.set_user_pwd(password.toStdString());
    request.set_authentication_type(authType);
    TelvarLoginResponseMessage response;
    int handle = 0;
    m_lastError = DAX_Login(server.toStdString(), port, request, response, &handle);
    if (m_lastError != 0) {
        qWarning() << "DaxClient::login failed:" << m_lastError;
        return false;
    }
    m_clientHandle = handle;
    d->user = response.get_user();
    d->user.set_user_pwd(std::string());
    m_userId = d->user.get_id();
    d->role = response.get_role();
    m_nUserType = d->role.get_role_type() == 1 ? 1 : 0;
    m_serverUid = response.get_server_uid();
    m_serverAddress = server;
    m_serverPort = port;
    if (!loadCaches()) {
        const int error = m_lastError;
        logout();
        m_lastError = error;
        return false;
    }
    return true;
}

bool DaxClient::loadCaches()
{
    return (m_lastError = SessionParts::loadAll(m_clientHandle)) == 0;
}

void DaxClient::logout()
{
    if (m_clientHandle > 0)
        DAX_Logout(m_clientHandle);
    clearSession();
}

void DaxClient::clearSession()
{
    m_clientHandle = 0;
    m_userId = telvar::kUnsetInt;
    d->user = TelvarUser();
    d->role = TelvarRole();
    m_nUserType = 0;
    m_serverUid.clear();
    SessionParts::clearAll();
}

QString DaxClient::getLastErrorString() const
{
    return DAXErrorCodeTranslator::translate(m_lastError);
}

bool DaxClient::getCurUserInfo(TelvarUser &user) const
{
    if (!isLoggedIn())
        return false;
    user = d->user;
    return true;
}

const TelvarRole &DaxClient::getCurUserRole() const
{
    return d->role;
}

bool DaxClient::verifyCurUserPassword(const QString &password)
{
    TelvarVerifyUserPasswordRequestMessage request;
    request.set_user_pwd(password.toStdString());
    TelvarVerifyUserPasswordResponseMessage response;
    m_lastError = DAX_SendReqAndRecvResp(m_clientHandle, request, response);
    return m_lastError == 0;
}

void DaxClient::registObjectToRelease(QObject *object)
{
    if (!object)
        return;
    // QObject::setParent is not virtual: a widget must leave its parent
    // through QWidget::setParent, or Qt's widget bookkeeping keeps pointing at
    // the old parent and the page's pending layout events crash.
    if (object->isWidgetType())
        static_cast<QWidget *>(object)->setParent(nullptr);
    else
        object->setParent(nullptr);
    object->deleteLater();
}

void DaxClient::onNotification(int clientHandle, const QSharedPointer<TelvarNotifyMessage> &message)
{
    if (clientHandle != m_clientHandle || !message)
        return;
    d->router.dispatch(*message);
}

void DaxClient::onConnectionLost(int clientHandle, int code)
{
    if (clientHandle != m_clientHandle)
        return;
    qWarning() << "DaxClient: the connection to the server ended:" << code;
    DAX_Logout(clientHandle);
    m_clientHandle = 0;
    m_lastError = code;
    Q_EMIT signalLogoutNotifyAfterCMUQuit();
}

NoticeRouter &DaxClient::noticeRouter()
{
    return d->router;
}

// The signals carry records this file's header only names; their moc code is
// compiled here, where the records are complete.
#include "moc_daxclient.cpp"
