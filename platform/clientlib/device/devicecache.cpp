#include "clientlib/device/devicecache.h"

#include "clientlib/core/sessionparts.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/noticerouter.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/treenode.h"
#include "message/devicemessages.h"
#include "message/orgamessages.h"
#include "sdk/daxsdk.h"

namespace {
constexpr int kDevicePageSize = 500;

int loadDevices(int clientHandle, DeviceCacheData &data)
{
    for (int page = 1;; ++page) {
        TelvarGetUserChannelRequestMessage request;
        request.set_user_id(ClientSession::getCurUserId());
        request.set_flag(1);
        request.set_page_no(page);
        request.set_page_size(kDevicePageSize);
        TelvarGetUserChannelResponseMessage devices;
        if (const int code = DAX_SendReqAndRecvResp(clientHandle, request, devices))
            return code;
        for (const TelvarDevice &d : devices.get_devices())
            data.devices[d.get_id()] = d;
        for (const auto &[deviceId, channels] : devices.get_channels())
            data.channels[deviceId] = channels;
        if (page >= devices.get_page_count())
            break;
    }

    TelvarGetDeviceTypeListRequestMessage deviceTypeRequest;
    TelvarGetDeviceTypeListResponseMessage deviceTypes;
    if (const int code = DAX_SendReqAndRecvResp(clientHandle, deviceTypeRequest, deviceTypes))
        return code;
    data.types = deviceTypes.get_device_types();
    TelvarGetProtocolListRequestMessage protocolRequest;
    TelvarGetProtocolListResponseMessage protocols;
    if (const int code = DAX_SendReqAndRecvResp(clientHandle, protocolRequest, protocols))
        return code;
    data.protocols = protocols.get_protocols();
    return 0;
}

} // namespace

DeviceCache::DeviceCache() : SessionCache(loadDevices) {}

TelvarDevice *DeviceCache::deviceById(int id)
{
    auto it = data().devices.find(id);
    return it == data().devices.end() ? nullptr : &it->second;
}

TelvarDevice *DeviceCache::deviceByUid(const std::string &uid)
{
    for (auto &[id, d] : data().devices) {
        if (d.get_device_uid() == uid)
            return &d;
    }
    return nullptr;
}

std::vector<TelvarDevice> DeviceCache::deviceList() const
{
    std::vector<TelvarDevice> out;
    out.reserve(data().devices.size());
    for (const auto &[id, d] : data().devices)
        out.push_back(d);
    return out;
}

TelvarChannel *DeviceCache::channelById(int id)
{
    for (auto &[deviceId, channels] : data().channels) {
        for (TelvarChannel &c : channels) {
            if (c.get_id() == id)
                return &c;
        }
    }
    return nullptr;
}

TelvarChannel *DeviceCache::channelByUid(const QString &uid)
{
    const std::string key = uid.toStdString();
    for (auto &[deviceId, channels] : data().channels) {
        for (TelvarChannel &c : channels) {
            if (c.get_channel_uid() == key)
                return &c;
        }
    }
    return nullptr;
}

bool DeviceCache::channelsOf(int deviceId, std::vector<TelvarChannel> &out) const
{
    auto it = data().channels.find(deviceId);
    if (it == data().channels.end())
        return false;
    out = it->second;
    return true;
}

TelvarDeviceType *DeviceCache::typeByCode(int typeCode)
{
    for (TelvarDeviceType &t : data().types) {
        if (t.get_device_type_code() == typeCode)
            return &t;
    }
    return nullptr;
}

TelvarDeviceProvider *DeviceCache::protocolByAccess(int accessProtocol)
{
    for (TelvarDeviceProvider &p : data().protocols) {
        if (p.get_access_protocol() == accessProtocol)
            return &p;
    }
    return nullptr;
}

void DeviceCache::typeNodes(std::vector<NODE> &nodes)
{
    nodes.clear();
    nodes.reserve(data().types.size());
    for (TelvarDeviceType &t : data().types) {
        NODE node;
        node.id = t.get_id();
        node.uid = QString::number(t.get_id());
        node.name = AppTranslationHelper::getStringAfterTranslation(t.get_device_type_name());
        node.object = &t;
        nodes.push_back(node);
    }
}

void DeviceCache::protocolNodes(std::vector<NODE> &nodes)
{
    nodes.clear();
    nodes.reserve(data().protocols.size());
    for (TelvarDeviceProvider &p : data().protocols) {
        NODE node;
        node.id = p.get_id();
        node.uid = QString::number(p.get_access_protocol());
        node.name = AppTranslationHelper::getStringAfterTranslation(p.get_protocol_name());
        node.object = &p;
        nodes.push_back(node);
    }
}

void DeviceCache::apply(const TelvarDeviceChangeNotifyMessage &notice)
{
    const TelvarDevice &device = notice.get_device();
    if (notice.get_operator_type() == TelvarOperatorDelete) {
        data().devices.erase(device.get_id());
        data().channels.erase(device.get_id());
    } else {
        data().devices[device.get_id()] = device;
        data().channels[device.get_id()] = notice.get_channels();
    }
}

void DeviceCache::follow(NoticeRouter &router, QObject *context)
{
    router.on<TelvarDeviceChangeNotifyMessage>(context, [this](const TelvarDeviceChangeNotifyMessage &notice) {
        apply(notice);
        Q_EMIT SessionDevices::notices()->signalDeviceInfoChanged(notice.get_device(), notice.get_operator_type());
    });
}

DeviceCache &DaxClient::deviceCache()
{
    static DeviceCache cache;
    return cache;
}

namespace {
const bool kDevicesAreAPartOfTheSession = SessionParts::add(
        {20, [](int clientHandle) { return DaxClient::deviceCache().load(clientHandle); },
         [] { DaxClient::deviceCache().clear(); },
         [](NoticeRouter &router, QObject *context) { DaxClient::deviceCache().follow(router, context); }});
} // namespace
