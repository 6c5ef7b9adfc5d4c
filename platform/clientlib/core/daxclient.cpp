#include "clientlib/core/daxclient.h"

#include "clientlib/ai/daxclientaimanager.h"

#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/orga/private/orgatreenodes_p.h"
#include "message/alarmmessages.h"
#include "message/devicemessages.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {
constexpr int kDevicePageSize = 500;
}

DaxClient *DaxClient::instance()
{
    static DaxClient *client = new DaxClient;
    return client;
}

DaxClient::DaxClient()
{
    qRegisterMetaType<TelvarDevice>();
    qRegisterMetaType<TelvarGroup>();
    qRegisterMetaType<TelvarAlarmMessage>();
    qRegisterMetaType<QList<TelvarAlarmMessage>>();
    qRegisterMetaType<TelvarUserOperateNotifyMessage>();
    qRegisterMetaType<TelvarArchiveGroupUpdateStateNotifyMessage>();
    qRegisterMetaType<ST_MSGOperationInfo>("ST_MSGOperationInfo");
    qRegisterMetaType<TelvarOperatorType>();
    connect(DaxNotifier::instance(), &DaxNotifier::notificationReceived, this, &DaxClient::onNotification);
    connect(DaxNotifier::instance(), &DaxNotifier::connectionLost, this, &DaxClient::onConnectionLost);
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
    m_user = response.get_user();
    m_user.set_user_pwd(std::string());
    m_userId = m_user.get_id();
    m_role = response.get_role();
    m_nUserType = m_role.get_role_type() == 1 ? 1 : 0;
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
    TelvarGetOrgaListRequestMessage orgaRequest;
    TelvarGetOrgaListResponseMessage orgas;
    if ((m_lastError = DAX_SendReqAndRecvResp(m_clientHandle, orgaRequest, orgas)) != 0)
        return false;
    for (const TelvarGroup &g : orgas.get_groups())
        m_orgas[g.get_id()] = g;

    for (int page = 1;; ++page) {
        TelvarGetUserChannelRequestMessage request;
        request.set_user_id(m_userId);
        request.set_flag(1);
        request.set_page_no(page);
        request.set_page_size(kDevicePageSize);
        TelvarGetUserChannelResponseMessage devices;
        if ((m_lastError = DAX_SendReqAndRecvResp(m_clientHandle, request, devices)) != 0)
            return false;
        for (const TelvarDevice &d : devices.get_devices())
            m_devices[d.get_id()] = d;
        for (const auto &[deviceId, channels] : devices.get_channels())
            m_channels[deviceId] = channels;
        if (page >= devices.get_page_count())
            break;
    }

    TelvarGetDeviceTypeListRequestMessage deviceTypeRequest;
    TelvarGetDeviceTypeListResponseMessage deviceTypes;
    if ((m_lastError = DAX_SendReqAndRecvResp(m_clientHandle, deviceTypeRequest, deviceTypes)) != 0)
        return false;
    m_deviceTypes = deviceTypes.get_device_types();
    TelvarGetProtocolListRequestMessage protocolRequest;
    TelvarGetProtocolListResponseMessage protocols;
    if ((m_lastError = DAX_SendReqAndRecvResp(m_clientHandle, protocolRequest, protocols)) != 0)
        return false;
    m_protocols = protocols.get_protocols();

    TelvarGetAlarmTypeListRequestMessage typeRequest;
    TelvarGetAlarmTypeListResponseMessage types;
    if ((m_lastError = DAX_SendReqAndRecvResp(m_clientHandle, typeRequest, types)) != 0)
        return false;
    for (const TelvarAlarmType &t : types.get_alarm_types())
        m_alarmTypes[t.get_alarm_type_code()] = t;

    m_menus.clear();
    if (!getCurUserMenuPrivilege(m_menus))
        return false;
    return true;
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
    m_user = TelvarUser();
    m_role = TelvarRole();
    m_nUserType = 0;
    m_serverUid.clear();
    m_menus.clear();
    m_orgas.clear();
    m_devices.clear();
    m_channels.clear();
    m_alarmTypes.clear();
    m_deviceTypes.clear();
    m_protocols.clear();
}

QString DaxClient::getLastErrorString() const
{
    return DAXErrorCodeTranslator::translate(m_lastError);
}

bool DaxClient::getCurUserInfo(TelvarUser &user) const
{
    if (!isLoggedIn())
        return false;
    user = m_user;
    return true;
}

bool DaxClient::verifyCurUserPassword(const QString &password)
{
    TelvarVerifyUserPasswordRequestMessage request;
    request.set_user_pwd(password.toStdString());
    TelvarVerifyUserPasswordResponseMessage response;
    m_lastError = DAX_SendReqAndRecvResp(m_clientHandle, request, response);
    return m_lastError == 0;
}

bool DaxClient::getCurUserMenuPrivilege(std::vector<TelvarMenuPrivilege> &list, long userId)
{
    TelvarGetUserMenuPrivilegeRequestMessage request;
    request.set_user_id(int(userId));
    TelvarGetUserMenuPrivilegeResponseMessage response;
    m_lastError = DAX_SendReqAndRecvResp(m_clientHandle, request, response);
    if (m_lastError != 0)
        return false;
    list = response.get_menu_privileges();
    if (userId == telvar::kUnsetInt || userId == m_userId)
        m_menus = list;
    return true;
}

bool DaxClient::hasMenuPrivilege(int pageId) const
{
    for (const TelvarMenuPrivilege &m : m_menus) {
        if (m.get_menu_privilege_id() == pageId)
            return true;
    }
    return false;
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

bool DaxClient::alamMessageIsValid(const TelvarAlarmMessage &alarm) const
{
    return alarm.get_id() > 0 && m_alarmTypes.count(alarm.get_alarm_type_code()) > 0;
}

TelvarAlarmType *DaxClient::getAlarmTypeByCode(int code)
{
    auto it = m_alarmTypes.find(code);
    return it == m_alarmTypes.end() ? nullptr : &it->second;
}

QString DaxClient::getAlarmNameByCode(int code) const
{
    auto it = m_alarmTypes.find(code);
    return it == m_alarmTypes.end() ? QString() : QString::fromStdString(it->second.get_alarm_type_name());
}

std::vector<TelvarGroup> DaxClient::getOrgaList() const
{
    std::vector<TelvarGroup> out;
    out.reserve(m_orgas.size());
    for (const auto &[id, g] : m_orgas)
        out.push_back(g);
    return out;
}

TelvarGroup *DaxClient::getOrgaInfoById(int id)
{
    auto it = m_orgas.find(id);
    return it == m_orgas.end() ? nullptr : &it->second;
}

void DaxClient::getSubOrgaList(const std::string &code, std::vector<TelvarGroup> &out) const
{
    out.clear();
    for (const auto &[id, g] : m_orgas) {
        if (g.get_group_code().compare(0, code.size(), code) == 0)
            out.push_back(g);
    }
}

void DaxClient::addOrgaToCurUser(const TelvarGroup &group)
{
    applyOrgaChange(TelvarOperatorAdd, group);
}

void DaxClient::updateOrgaOfCurUser(const TelvarGroup &group)
{
    applyOrgaChange(TelvarOperatorModify, group);
}

void DaxClient::deleteOrgaOfCurUser(int id)
{
    auto it = m_orgas.find(id);
    if (it != m_orgas.end())
        applyOrgaChange(TelvarOperatorDelete, it->second);
}

void DaxClient::applyOrgaChange(TelvarOperatorType type, const TelvarGroup &group)
{
    if (type == TelvarOperatorDelete)
        m_orgas.erase(group.get_id());
    else
        m_orgas[group.get_id()] = group;
    Q_EMIT signalOrgaInfoChanged(group, type);
}

TelvarDevice *DaxClient::getDevicesById(int id)
{
    auto it = m_devices.find(id);
    return it == m_devices.end() ? nullptr : &it->second;
}

TelvarChannel *DaxClient::getChannelById(int id)
{
    for (auto &[deviceId, channels] : m_channels) {
        for (TelvarChannel &c : channels) {
            if (c.get_id() == id)
                return &c;
        }
    }
    return nullptr;
}

TelvarChannel *DaxClient::getChannelByUid(const QString &uid)
{
    const std::string key = uid.toStdString();
    for (auto &[deviceId, channels] : m_channels) {
        for (TelvarChannel &c : channels) {
            if (c.get_channel_uid() == key)
                return &c;
        }
    }
    return nullptr;
}

std::vector<TelvarDevice> DaxClient::getCurUserDevices() const
{
    std::vector<TelvarDevice> out;
    out.reserve(m_devices.size());
    for (const auto &[id, d] : m_devices)
        out.push_back(d);
    return out;
}

bool DaxClient::getChannelsByDeviceId(int deviceId, std::vector<TelvarChannel> &out) const
{
    auto it = m_channels.find(deviceId);
    if (it == m_channels.end())
        return false;
    out = it->second;
    return true;
}

void DaxClient::applyDeviceChange(const TelvarDeviceChangeNotifyMessage &notice)
{
    const TelvarDevice &device = notice.get_device();
    if (notice.get_operator_type() == TelvarOperatorDelete) {
        m_devices.erase(device.get_id());
        m_channels.erase(device.get_id());
    } else {
        m_devices[device.get_id()] = device;
        m_channels[device.get_id()] = notice.get_channels();
    }
    Q_EMIT signalDeviceInfoChanged(device, notice.get_operator_type());
}

void DaxClient::onNotification(int clientHandle, const QSharedPointer<TelvarNotifyMessage> &message)
{
    if (clientHandle != m_clientHandle || !message)
        return;
    if (auto *logout = dynamic_cast<TelvarLogoutNotifyMessage *>(message.data())) {
        Q_EMIT signalLogoutNotifyReceived(logout->get_reason());
    } else if (auto *device = dynamic_cast<TelvarDeviceChangeNotifyMessage *>(message.data())) {
        applyDeviceChange(*device);
    } else if (auto *orga = dynamic_cast<TelvarOrgaChangeNotifyMessage *>(message.data())) {
        applyOrgaChange(orga->get_operator_type(), orga->get_group());
    } else if (auto *alarm = dynamic_cast<TelvarAlarmNotifyMessage *>(message.data())) {
        QList<TelvarAlarmMessage> alarms;
        for (const TelvarAlarmMessage &a : alarm->get_alarms())
            alarms.append(a);
        Q_EMIT DaxClientAlarmManager::instance()->signalAlarmNotifyReceived(alarm->get_alarm(), alarms);
    } else if (auto *compare = dynamic_cast<TelvarCompareNotifyMessage *>(message.data())) {
        Q_EMIT DAXClientAIManager::instance()->signalCompareNotifyReceived(*compare);
    } else if (auto *operate = dynamic_cast<TelvarUserOperateNotifyMessage *>(message.data())) {
        Q_EMIT signalUserOperateNotifyMessage(*operate);
    } else if (auto *update = dynamic_cast<TelvarArchiveGroupUpdateStateNotifyMessage *>(message.data())) {
        Q_EMIT signalArchiveGroupUpdateStateNotify(*update);
    }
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

TelvarDeviceType *DaxClient::getDeviceTypeById(int typeCode)
{
    for (TelvarDeviceType &t : m_deviceTypes) {
        if (t.get_device_type_code() == typeCode)
            return &t;
    }
    return nullptr;
}

TelvarDeviceProvider *DaxClient::getProtocolByAccessProtocolId(int accessProtocol)
{
    for (TelvarDeviceProvider &p : m_protocols) {
        if (p.get_access_protocol() == accessProtocol)
            return &p;
    }
    return nullptr;
}

void DaxClient::getDeviceTypeNodeList(std::vector<NODE> &nodes)
{
    nodes.clear();
    nodes.reserve(m_deviceTypes.size());
    for (TelvarDeviceType &t : m_deviceTypes) {
        NODE node;
        node.id = t.get_id();
        node.uid = QString::number(t.get_id());
        node.name = AppTranslationHelper::getStringAfterTranslation(t.get_device_type_name());
        node.object = &t;
        nodes.push_back(node);
    }
}

void DaxClient::getProtocolNodeList(std::vector<NODE> &nodes)
{
    nodes.clear();
    nodes.reserve(m_protocols.size());
    for (TelvarDeviceProvider &p : m_protocols) {
        NODE node;
        node.id = p.get_id();
        node.uid = QString::number(p.get_access_protocol());
        node.name = AppTranslationHelper::getStringAfterTranslation(p.get_protocol_name());
        node.object = &p;
        nodes.push_back(node);
    }
}

void DaxClient::getOrgaNodeList(std::vector<NODE> &nodes)
{
    std::vector<TelvarGroup *> groups;
    for (auto &[id, g] : m_orgas)
        groups.push_back(&g);
    nodes = clientlib_private::orgaTreeNodes(std::move(groups));
}

namespace clientlib_private {

std::vector<NODE> orgaTreeNodes(std::vector<TelvarGroup *> groups)
{
    std::stable_sort(groups.begin(), groups.end(), [](const TelvarGroup *a, const TelvarGroup *b) {
        return a->get_group_code().size() < b->get_group_code().size()
                || (a->get_group_code().size() == b->get_group_code().size() && a->get_group_code() < b->get_group_code());
    });
    std::vector<NODE> nodes;
    nodes.reserve(groups.size());
    for (TelvarGroup *g : groups) {
        NODE node;
        node.id = g->get_id();
        node.uid = QString::fromStdString(g->get_group_code());
        node.name = AppTranslationHelper::getStringAfterTranslation(g->get_group_name());
        node.type = NodeTypeOrganisation;
        node.topLevel = g->get_id() == g->get_parent_id();
        node.object = g;
        nodes.push_back(node);
    }
    return nodes;
}

} // namespace clientlib_private

bool DaxClient::isDecoderChannel(int typeCode)
{
    return typeCode == 8;
}

bool DaxClient::isAIDevice(int typeCode)
{
    switch (typeCode) {
    case 2: case 4: case 5: case 14: case 15: case 16: case 18: case 121: case 122: case 123:
        return true;
    default:
        return false;
    }
}
