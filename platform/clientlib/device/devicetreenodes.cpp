#include "clientlib/device/devicetreenodes.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/device/devicecache.h"
#include "clientlib/device/devicenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/orga/orgacache.h"
#include "clientlib/orga/private/orgatreenodes_p.h"
#include "clientlib/users/privilegecache.h"
#include "dm/devicetypetable.h"
#include "util/system.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace {

// A device's or channel's state: 1 online, 5 online (recording); others offline.
bool onlineState(int state)
{
    return state == 1 || state == 5;
}

// Devices that give video (not decoders, door controllers, alarm hosts).
bool givesVideo(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::Video);
}

// The device's kind and what its own record says, as the show type's rule asks.
bool listedByRule(const DeviceShowRule &rule, const TelvarDevice &d)
{
    return rule.listsType(d.get_device_type_id()) && (!rule.analysisServer || d.get_iau_id() > 0)
           && (!rule.faceAnalysis || System::isHaveTheAIdetectType(d.get_ai_detect(), 1));
}

QString deviceNodeUid(const TelvarGroup &group, const TelvarDevice &device)
{
    return QString::fromStdString(group.get_group_code()) + QLatin1Char('#') + QString::number(device.get_id());
}

// The channel privilege a tree's privilege type asks for: 1 live view
// (channel privilege 1), 2 playback (3); 0 for any other type (no filter).
int channelPrivilegeOfType(int privilegeType)
{
    switch (privilegeType) {
    case 1:
        return 1;
    case 2:
        return 3;
    default:
        return 0;
    }
}

// The node of a device standing for the channels own (a camera node for one
// channel of a device giving video), then, with withChannels, the channels'.
void appendDeviceNodes(QVector<NODE> &nodes, const TelvarGroup &group, TelvarDevice &device,
                       const std::vector<TelvarChannel *> &own, bool withChannels)
{
    NODE node;
    node.uid = deviceNodeUid(group, device);
    node.name = QString::fromStdString(device.get_device_name());
    node.channelCount = int(own.size());
    node.checked = false;
    if (own.size() == 1 && givesVideo(device.get_device_type_id())) {
        node.type = NodeTypeCamera;
        node.id = own.front()->get_id();
        node.object = own.front();
        nodes.append(std::move(node));
        return;
    }
    node.type = own.size() > 1 && givesVideo(device.get_device_type_id()) ? NodeTypeRecorder : NodeTypeDevice;
    node.id = device.get_id();
    node.object = &device;
    const QString uid = node.uid;
    nodes.append(std::move(node));
    if (!withChannels)
        return;
    for (TelvarChannel *c : own) {
        NODE channel;
        channel.uid = uid + QLatin1Char('#') + QString::number(c->get_channel_number());
        channel.name = QString::fromStdString(c->get_channel_name());
        channel.type = NodeTypeChannel;
        channel.id = c->get_id();
        channel.object = c;
        nodes.append(std::move(channel));
    }
}

} // namespace

namespace DeviceTreeNodes {

void filtDeviceByShowType(std::vector<TelvarDevice> &devices, int showType)
{
    const DeviceShowRule *rule = DeviceTypeTable::showRule(showType);
    if (!rule)
        return;
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [rule](const TelvarDevice &d) { return !listedByRule(*rule, d); }),
                  devices.end());
}

std::map<int, std::vector<TelvarChannel>>
filtChannelByShowType(const std::map<int, std::vector<TelvarChannel>> &channels, int filterType)
{
    const DeviceShowRule *rule = DeviceTypeTable::channelFilter(filterType);
    if (!rule)
        return channels;
    std::map<int, std::vector<TelvarChannel>> out;
    for (const auto &[deviceId, list] : channels) {
        std::vector<TelvarChannel> &kept = out[deviceId];
        for (const TelvarChannel &c : list) {
            if (rule->listsType(c.get_channel_type_id()))
                kept.push_back(c);
        }
    }
    return out;
}

void organizeDevicesNodes(QVector<NODE> &nodes, const std::vector<TelvarDevice> &devices,
                          const std::map<int, std::vector<TelvarChannel>> &channels, int privilegeType, bool flag,
                          int rules)
{
    Q_UNUSED(flag)
    Q_UNUSED(rules)
    const int privilege = channelPrivilegeOfType(privilegeType);
    DeviceCache &cache = DaxClient::instance()->deviceCache();
    const PrivilegeCache &privileges = DaxClient::instance()->privilegeCache();
    int wanted = 0;
    for (const auto &entry : channels)
        wanted += int(entry.second.size());
    nodes.reserve(nodes.size() + int(devices.size()) + wanted);
    for (const TelvarDevice &d : devices) {
        TelvarDevice *device = SessionDevices::getDevicesById(d.get_id());
        const TelvarGroup *group = device ? SessionDevices::getOrgaInfoById(device->get_group_id()) : nullptr;
        if (!device || !group)
            continue;
        const auto found = channels.find(device->get_id());
        // The cached channels, so that the nodes' objects stay valid.
        std::vector<TelvarChannel *> own;
        auto cached = cache.channels().find(device->get_id());
        bool offered = false;
        if (found != channels.end() && cached != cache.channels().end()) {
            for (const TelvarChannel &wanted : found->second) {
                for (TelvarChannel &c : cached->second) {
                    if (c.get_id() != wanted.get_id())
                        continue;
                    offered = true;
                    if (privilege == 0 || privileges.holdsChannel(c.get_id(), privilege))
                        own.push_back(&c);
                }
            }
        }
        // A device whose every channel the user may not use for the purpose is not offered.
        if (offered && own.empty())
            continue;
        appendDeviceNodes(nodes, *group, *device, own, true);
    }
}

} // namespace DeviceTreeNodes

int organizeDeviceNodesById(QVector<NODE> &nodes, int deviceId, const std::vector<int> &channelIds, bool withChannels)
{
    TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
    const TelvarGroup *group = device ? SessionDevices::getOrgaInfoById(device->get_group_id()) : nullptr;
    if (!device || !group)
        return -1;
    std::vector<TelvarChannel *> own;
    const auto &channels = SessionDevices::curUserChannels();
    const auto cached = channels.find(deviceId);
    if (cached != channels.end()) {
        for (int wanted : channelIds) {
            for (const TelvarChannel &c : cached->second) {
                // The nodes point into the cache, as organizeDevicesNodes's do.
                if (c.get_id() == wanted)
                    own.push_back(const_cast<TelvarChannel *>(&c));
            }
        }
    }
    appendDeviceNodes(nodes, *group, *device, own, withChannels);
    const bool camera = own.size() == 1 && givesVideo(device->get_device_type_id());
    return camera ? 0 : int(own.size());
}

namespace DeviceTreeNodes {

void getSubOrgaNodeList(int orgaId, std::vector<NODE> &nodes)
{
    nodes.clear();
    const TelvarGroup *top = SessionDevices::getOrgaInfoById(orgaId);
    if (!top)
        return;
    std::vector<NODE> all;
    getOrgaNodeList(all);
    const QString code = QString::fromStdString(top->get_group_code());
    for (const NODE &node : all) {
        if (node.uid.startsWith(code))
            nodes.push_back(node);
    }
}

bool isNVROrDVRDevice(NodeType type)
{
    return type == NodeTypeRecorder;
}

bool isSignalChannelDvice(NodeType type)
{
    return type == NodeTypeCamera;
}

bool isNodeChecked(const QString &uid, NodeType type, const int &channelCount)
{
    if (type == NodeTypeChannel)
        return uid.count(QLatin1Char('#')) == 2; // "org#device#channel"
    return isSignalChannelDvice(type) && channelCount <= 1;
}

QString getIconPath(int deviceTypeId, int deviceState)
{
    const bool online = onlineState(deviceState);
    if (DeviceTypeTable::has(deviceTypeId, DeviceCap::Recorder))
        return online ? QStringLiteral(":/images/home/common/tree/dvr.png")
                      : QStringLiteral(":/images/home/common/tree/dvr_offline.png");
    return online ? QStringLiteral(":/images/home/charts/deviceState/dot_normal.png")
                  : QStringLiteral(":/images/home/charts/deviceState/dot_unrecord.png");
}

QString nodeIconPath(const NODE &node)
{
    switch (node.type) {
    case NodeTypeCamera:
    case NodeTypeChannel: {
        const TelvarChannel *channel = SessionDevices::getChannelById(node.id);
        const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
        if (!device)
            return QString();
        if (node.type == NodeTypeCamera)
            return getIconPath(device->get_device_type_id(), device->get_device_state());
        const int state = onlineState(device->get_device_state()) ? channel->get_channel_state() : 0;
        return getIconPath(channel->get_channel_type_id(), state);
    }
    case NodeTypeDevice:
    case NodeTypeRecorder: {
        const TelvarDevice *device = SessionDevices::getDevicesById(node.id);
        return device ? getIconPath(device->get_device_type_id(), device->get_device_state()) : QString();
    }
    default:
        return QString();
    }
}

void organizeNodeToolTip(NODE &node, const TelvarDevice &device)
{
    const TelvarDeviceType *type = SessionDevices::getDeviceTypeById(device.get_device_type_id());
    const bool online = onlineState(device.get_device_state());
    QStringList lines;
    lines << QString::fromStdString(device.get_device_name()).toHtmlEscaped()
          << QString::fromStdString(device.get_device_ip()).toHtmlEscaped();
    if (type)
        lines << AppTranslationHelper::getStringAfterTranslation(type->get_device_type_name()).toHtmlEscaped();
    lines << AppLanguageTr::translate(online ? "TK_Online" : "TK_Offline").toHtmlEscaped();
    node.toolTip = QStringLiteral("<html>") + lines.join(QStringLiteral("<br/>")) + QStringLiteral("</html>");
}

void getOrgaNodeList(std::vector<NODE> &nodes)
{
    nodes = DaxClient::instance()->orgaCache().nodes();
}

void organizeOrgaNodes(std::vector<NODE> &out, const std::vector<TelvarGroup> &groups)
{
    out.clear();
    std::vector<TelvarGroup> sorted = groups;
    // Shorter codes first, so that a tree meets parents before children.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TelvarGroup &a, const TelvarGroup &b) {
        return a.get_group_code().size() < b.get_group_code().size()
               || (a.get_group_code().size() == b.get_group_code().size() && a.get_group_code() < b.get_group_code());
    });
    for (const TelvarGroup &g : sorted) {
        TelvarGroup *cached = SessionDevices::getOrgaInfoById(g.get_id());
        if (!cached)
            continue;
        NODE node;
        node.id = g.get_id();
        node.uid = QString::fromStdString(g.get_group_code());
        node.name = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
        node.type = NodeTypeOrganisation;
        node.topLevel = out.empty();
        node.object = cached;
        out.push_back(node);
    }
}

void organizeOrgaNodes(std::list<TelvarGroup> &orgas, std::vector<NODE> &nodes)
{
    std::vector<TelvarGroup *> groups;
    for (TelvarGroup &g : orgas)
        groups.push_back(&g);
    nodes = clientlib_private::orgaTreeNodes(std::move(groups));
}

void getDeviceTypeNodeList(std::vector<NODE> &nodes)
{
    DaxClient::instance()->deviceCache().typeNodes(nodes);
}

void getProtocolNodeList(std::vector<NODE> &nodes)
{
    DaxClient::instance()->deviceCache().protocolNodes(nodes);
}

} // namespace DeviceTreeNodes
