#include "clientlib/device/cudaxclientdevicemanager.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicetypetable.h"
#include "message/mapmessages.h"
#include "message/devicemessages.h"
#include "message/deviceerrors.h"
#include "message/usermanagemessages.h"

#include "sdk/daxasyncmessagerecvevent.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>

namespace {

// Turns the one 2012 event of a request into the caller's callback, then goes.
class AsyncCallbackReceiver : public QObject
{
public:
    AsyncCallbackReceiver(CuDAXClientDeviceManager::AsyncCallback callback, void *userData, QObject *parent)
        : QObject(parent), m_callback(callback), m_userData(userData)
    {
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != DAXAsyncMessageRecvEvent::EventType)
            return QObject::event(e);
        auto *answer = static_cast<DAXAsyncMessageRecvEvent *>(e);
        if (m_callback)
            m_callback(answer->getHandle(), answer->getCode(), answer->getResponse(), m_userData);
        m_callback = nullptr;
        deleteLater();
        return true;
    }

private:
    CuDAXClientDeviceManager::AsyncCallback m_callback;
    void *m_userData;
};

} // namespace

CuDAXClientDeviceManager *CuDAXClientDeviceManager::instance()
{
    static CuDAXClientDeviceManager *manager = new CuDAXClientDeviceManager;
    return manager;
}

template<class Resp>
void CuDAXClientDeviceManager::keepPageInfo(const Resp &response)
{
    m_pageNum = response.get_page_no();
    m_pageCount = response.get_page_count();
    m_pageSize = response.get_page_size();
    m_totalCount = response.get_total_count();
    m_onlineCount = response.get_online_count();
    m_offlineCount = response.get_offline_count();
}

bool CuDAXClientDeviceManager::listDevicesByUserId(int pageNum, int pageSize, int userId,
                                                   std::vector<TelvarDevice> &devices)
{
    TelvarGetDevicesByUserRequestMessage request;
    request.set_page_no(pageNum);
    request.set_page_size(pageSize);
    request.set_user_id(userId);
    TelvarGetDevicesByUserResponseMessage response;
    if (!send("listDevicesByUserId", request, response))
        return false;
    devices = std::move(response.devices);
    keepPageInfo(response);
    return true;
}

bool CuDAXClientDeviceManager::listDevicesByOrgID(int pageNum, int pageSize, int orgId,
                                                  std::vector<TelvarDevice> &devices, bool includeSubOrgs)
{
    TelvarGetDevicesByOrgRequestMessage request;
    request.set_page_no(pageNum);
    request.set_page_size(pageSize);
    request.set_group_id(orgId);
    request.set_include_sub(includeSubOrgs);
    TelvarGetDevicesByOrgResponseMessage response;
    if (!send("listDevicesByOrgID", request, response))
        return false;
    devices = std::move(response.devices);
    keepPageInfo(response);
    return true;
}

bool CuDAXClientDeviceManager::listDevicesByName(int pageNum, int pageSize, int deviceTypeId, int onlineState,
                                                 const QString &name, std::vector<TelvarDevice> &devices)
{
    TelvarGetDevicesByNameRequestMessage request;
    request.set_page_no(pageNum);
    request.set_page_size(pageSize);
    request.set_device_type_id(deviceTypeId);
    request.set_online_state(onlineState);
    request.set_device_name(name.toStdString());
    TelvarGetDevicesByNameResponseMessage response;
    if (!send("listDevicesByName", request, response))
        return false;
    devices = std::move(response.devices);
    keepPageInfo(response);
    return true;
}

bool CuDAXClientDeviceManager::getUserChannelAsyn(const TelvarGetUserChannelRequestMessage &request,
                                                  AsyncCallback callback, void *userData)
{
    auto *receiver = new AsyncCallbackReceiver(callback, userData, this);
    if (sendAsyncMessage(request, receiver) < 0) {
        qWarning() << "CuDAXClientDeviceManager::getUserChannelAsyn send failed:" << m_nLastResult.load();
        delete receiver;
        return false;
    }
    return true;
}

bool CuDAXClientDeviceManager::startSearchDevice(const QString &userName, const QString &password,
                                                 const QString &startIp, const QString &endIp)
{
    m_searchUser = userName;
    m_searchPassword = password;
    m_searchStartIp = startIp;
    m_searchEndIp = endIp;
    m_searching = true;
    return true;
}

bool CuDAXClientDeviceManager::stopSearchDevice()
{
    m_searching = false;
    m_searchPassword.clear();
    return true;
}

bool CuDAXClientDeviceManager::getDecoveryResult(std::vector<TelvarSearchDeviceInfo> &devices)
{
    devices.clear();
    if (!m_searching)
        return true;
    TelvarSearchDeviceResponseMessage response;
    if (!send("getDecoveryResult", searchRequest(), response))
        return false;
    devices = std::move(response.devices);
    return true;
}

TelvarSearchDeviceRequestMessage CuDAXClientDeviceManager::searchRequest() const
{
    TelvarSearchDeviceRequestMessage request;
    request.set_user_name(m_searchUser.toStdString());
    request.set_password(m_searchPassword.toStdString());
    request.set_start_ip(m_searchStartIp.toStdString());
    request.set_end_ip(m_searchEndIp.toStdString());
    return request;
}

void CuDAXClientDeviceManager::getPageInfo(int &pageNum, int &pageCount, int &pageSize, int &totalCount,
                                           int &onlineCount, int &offlineCount) const
{
    pageNum = m_pageNum;
    pageCount = m_pageCount;
    pageSize = m_pageSize;
    totalCount = m_totalCount;
    onlineCount = m_onlineCount;
    offlineCount = m_offlineCount;
}

bool CuDAXClientDeviceManager::getServNameMap(QMap<int, QString> &map)
{
    TelvarGetDomainServerRequestMessage request;
    TelvarGetDomainServerResponseMessage response;
    if (!send("getServNameMap", request, response))
        return false;
    map.clear();
    for (const auto &[domainId, servers] : response.get_servers()) {
        for (const TelvarServer &s : servers)
            map.insert(s.get_id(), QString::fromStdString(s.get_server_name()));
    }
    return true;
}

bool CuDAXClientDeviceManager::addDevice(TelvarDevice &device)
{
    TelvarAddDeviceRequestMessage request;
    request.set_device(device);
    TelvarAddDeviceResponseMessage response;
    const bool ok = send("addDevice", request, response);
    if (ok)
        device.set_id(response.get_id());
    else if (m_nLastResult == TelvarError::DeviceTypeDiffers && response.get_device_type_id() != telvar::kUnsetInt)
        device.set_device_type_id(response.get_device_type_id());
    return ok;
}

bool CuDAXClientDeviceManager::updateDevice(TelvarDevice &device)
{
    TelvarUpdateDeviceRequestMessage request;
    request.set_device(device);
    TelvarUpdateDeviceResponseMessage response;
    return send("updateDevice", request, response);
}

bool CuDAXClientDeviceManager::deleteDevices(const std::vector<int> &ids)
{
    TelvarDelDeviceRequestMessage request;
    request.set_list_id(ids);
    TelvarDelDeviceResponseMessage response;
    return send("deleteDevices", request, response);
}

bool CuDAXClientDeviceManager::updateChannel(const TelvarModifyChannelRequestMessage &request)
{
    TelvarModifyChannelResponseMessage response;
    return send("updateChannel", request, response);
}

bool CuDAXClientDeviceManager::testDeviceConnect(TelvarDevice &device)
{
    TelvarTestDeviceConnectRequestMessage request;
    request.set_device(device);
    TelvarTestDeviceConnectResponseMessage response;
    return send("testDeviceConnect", request, response);
}

bool CuDAXClientDeviceManager::newAddFaceCompArchives(int deviceId)
{
    TelvarNewAddFaceCompArchivesRequestMessage request;
    request.set_device_id(deviceId);
    TelvarNewAddFaceCompArchivesResponseMessage response;
    return send("newAddFaceCompArchives", request, response);
}

bool CuDAXClientDeviceManager::newLicensePlateStrategy(int deviceId)
{
    TelvarNewLicensePlateStrategyRequestMessage request;
    request.set_device_id(deviceId);
    TelvarNewLicensePlateStrategyResponseMessage response;
    return send("newLicensePlateStrategy", request, response);
}

void CuDAXClientDeviceManager::runNewDeviceFollowUps(int typeCode, int deviceId)
{
    if (DeviceTypeTable::facts(typeCode).comparesFaces())
        newAddFaceCompArchives(deviceId);
    if (DeviceTypeTable::has(typeCode, DeviceCap::Plate))
        newLicensePlateStrategy(deviceId);
}

std::vector<std::unique_ptr<TelvarRequestMessage>> CuDAXClientDeviceManager::newDeviceFollowUps(int typeCode,
                                                                                              int deviceId)
{
    std::vector<std::unique_ptr<TelvarRequestMessage>> requests;
    if (DeviceTypeTable::facts(typeCode).comparesFaces()) {
        auto archives = std::make_unique<TelvarNewAddFaceCompArchivesRequestMessage>();
        archives->set_device_id(deviceId);
        requests.push_back(std::move(archives));
    }
    if (DeviceTypeTable::has(typeCode, DeviceCap::Plate)) {
        auto strategy = std::make_unique<TelvarNewLicensePlateStrategyRequestMessage>();
        strategy->set_device_id(deviceId);
        requests.push_back(std::move(strategy));
    }
    return requests;
}

bool CuDAXClientDeviceManager::getCurUserDomain(std::vector<TelvarDomain> domains,
                                                QMap<int, std::vector<TelvarServer>> servers, int &domainId,
                                                QString &domainName)
{
    const std::string loginServer = ClientSession::getLoginServerUid();
    for (const TelvarDomain &d : domains) {
        for (const TelvarServer &s : servers.value(d.get_id())) {
            if (!loginServer.empty() && s.get_server_uid() == loginServer) {
                domainId = d.get_id();
                domainName = QString::fromStdString(d.get_node_name());
                return true;
            }
        }
    }
    return false;
}

bool CuDAXClientDeviceManager::getCurServerList(int serverTypeCode, std::vector<TelvarServer> &servers)
{
    servers.clear();
    TelvarGetDomainServerRequestMessage request;
    TelvarGetDomainServerResponseMessage response;
    if (!send("getCurServerList", request, response))
        return false;
    servers = serversOfType(response, serverTypeCode);
    return true;
}

std::vector<TelvarServer> CuDAXClientDeviceManager::serversOfType(const TelvarGetDomainServerResponseMessage &response,
                                                                 int serverTypeCode)
{
    std::vector<TelvarServer> servers;
    QMap<int, std::vector<TelvarServer>> byDomain;
    for (const auto &[domainId, list] : response.get_servers())
        byDomain.insert(domainId, list);
    int domainId = 0;
    QString domainName;
    const bool known = getCurUserDomain(response.get_domains(), byDomain, domainId, domainName);
    for (auto it = byDomain.cbegin(); it != byDomain.cend(); ++it) {
        if (known && it.key() != domainId)
            continue;
        for (const TelvarServer &s : it.value()) {
            if (s.get_server_type_code() == serverTypeCode)
                servers.push_back(s);
        }
    }
    return servers;
}

bool CuDAXClientDeviceManager::getCurIAUList(std::vector<TelvarServer> &servers)
{
    return getCurServerList(5, servers);
}

bool CuDAXClientDeviceManager::getCurMDUList(std::vector<TelvarServer> &servers)
{
    return getCurServerList(3, servers);
}

bool CuDAXClientDeviceManager::changeChannelInfo(const TelvarChannel &channel)
{
    return SessionDevices::updateChannelOfCurUser(channel);
}
