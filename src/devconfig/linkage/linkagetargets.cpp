#include "devconfig/linkage/linkagetargets.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "devconfig/linkage/linkagerules.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "message/alarmhostmessages.h"

#include <QtCore/QObject>

#include <algorithm>
#include <map>

namespace {

constexpr int kOnline = 1;

int depthOfCode(const QString &code)
{
    return std::max(0, code.size() / 3 - 1);
}

// The hosts' output children after each host's own entries (its channels
// included), one pass over the list.
QVector<LinkageTarget> withOutputChildren(const QVector<LinkageTarget> &in, const LinkageHostChildren &children)
{
    QVector<LinkageTarget> out;
    out.reserve(in.size());
    for (int i = 0; i < in.size();) {
        const LinkageTarget &t = in.at(i);
        const TelvarDevice *device = t.type == NodeTypeChannel ? nullptr : SessionDevices::getDevicesById(t.deviceId);
        const auto *list = device && LinkageHostChildren::isHost(*device)
                                   ? children.childrenOf(t.deviceId)
                                   : nullptr;
        out.append(t);
        ++i;
        if (!list)
            continue;
        while (i < in.size() && in.at(i).depth > t.depth)
            out.append(in.at(i++));
        const ST_MsgChannelUidInfo host = LinkageHostChildren::targetOf(*device);
        for (const ST_MSGFSIoTDeviceInfo &child : *list) {
            if (child.get_devType() != LinkageHostChildren::kOutputChildType || child.get_devID().empty())
                continue;
            LinkageTarget c;
            // The host's channel with the child's id, as an action names it.
            c.uid = QString::fromStdString(host.get_channel_uid());
            c.sub = QString::fromStdString(child.get_devID());
            c.name = QString::fromStdString(child.get_devName());
            c.depth = t.depth + 1;
            c.orga = t.orga;
            c.type = NodeTypeDevice;
            c.deviceId = t.deviceId;
            c.ports = child.get_outputNum();
            c.online = device->get_device_state() == kOnline && child.get_online();
            c.choosable = !c.uid.isEmpty();
            out.append(c);
        }
    }
    return out;
}

} // namespace

QVector<LinkageTarget> LinkageTargets::build(Kind kind, const LinkageHostChildren *children)
{
    QVector<LinkageTarget> out;
    LinkageTarget self;
    self.uid = linkage::oneself();
    self.name = AppLanguageTr::translate("TK_AlarmSourceDeivce");
    self.type = NodeTypeCamera;
    self.choosable = true;
    self.online = true;
    out.append(self);

    std::vector<NODE> orgas;
    DeviceTreeNodes::organizeOrgaNodes(orgas, SessionDevices::getOrgaList());
    // The list reads as a tree: each organisation followed by what is
    // below it, so by code (a child's code extends its parent's by three
    // digits), not level by level.
    std::stable_sort(orgas.begin(), orgas.end(), [](const NODE &a, const NODE &b) { return a.uid < b.uid; });
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, kind == Ptz ? 14 : 13);
    const auto channels = DeviceTreeNodes::filtChannelByShowType(SessionDevices::curUserChannels(), 8);
    QVector<NODE> deviceNodes;
    DeviceTreeNodes::organizeDevicesNodes(deviceNodes, devices, channels, 0, true, 0);

    // Device and channel nodes by the organisation code that starts their uid.
    std::map<QString, QVector<const NODE *>> byOrga;
    for (const NODE &node : deviceNodes)
        byOrga[node.uid.section(QLatin1Char('#'), 0, 0)].append(&node);

    out.reserve(int(orgas.size() + size_t(deviceNodes.size())) + 1);
    for (const NODE &orga : orgas) {
        LinkageTarget o;
        o.name = orga.name;
        o.depth = depthOfCode(orga.uid);
        o.type = NodeTypeOrganisation;
        o.orga = orga.uid;
        out.append(o);
        const auto found = byOrga.find(orga.uid);
        if (found == byOrga.end())
            continue;
        for (const NODE *node : found->second) {
            LinkageTarget t;
            t.name = node->name;
            t.type = node->type;
            t.orga = orga.uid;
            t.depth = o.depth + node->uid.count(QLatin1Char('#'));
            const TelvarDevice *device = nullptr;
            const TelvarChannel *channel = nullptr;
            if (node->type == NodeTypeCamera || node->type == NodeTypeChannel) {
                channel = static_cast<const TelvarChannel *>(node->object);
                device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
            } else {
                device = static_cast<const TelvarDevice *>(node->object);
            }
            if (!device)
                continue;
            t.deviceId = device->get_id();
            t.online = device->get_device_state() == kOnline;
            if (channel) {
                t.channelId = channel->get_id();
                t.uid = QString::fromStdString(channel->get_channel_uid());
                t.online = t.online && channel->get_channel_state() == kOnline;
            } else {
                t.uid = QString::fromStdString(device->get_device_uid());
            }
            // PTZ turns a camera; outputs belong to devices (a camera's own, a
            // recorder's, a panel's), not to a recorder's channels.
            t.choosable = kind == Ptz ? channel != nullptr : node->type != NodeTypeChannel;
            out.append(t);
        }
    }
    if (kind == Io && children)
        return withOutputChildren(out, *children);
    return out;
}

QHash<QString, int> LinkageTargets::lookup(const QVector<LinkageTarget> &targets)
{
    QHash<QString, int> index;
    index.reserve(targets.size());
    for (int i = 0; i < targets.size(); ++i) {
        if (targets.at(i).choosable)
            index.insert(lookupKey(targets.at(i).uid, targets.at(i).sub), i);
    }
    return index;
}

int LinkageTargets::indexOf(const QVector<LinkageTarget> &targets, const QString &uid, const QString &sub)
{
    for (int i = 0; i < targets.size(); ++i) {
        if (targets.at(i).choosable && targets.at(i).uid == uid && targets.at(i).sub == sub)
            return i;
    }
    return -1;
}

LinkageHostChildren::LinkageHostChildren() = default;

bool LinkageHostChildren::isHost(const TelvarDevice &device)
{
    return DeviceTypeTable::has(device.get_device_type_id(), DeviceCap::AlarmHost);
}

LinkageHostChildren::~LinkageHostChildren()
{
    delete m_guard.data();
}

void LinkageHostChildren::clear()
{
    delete m_guard.data();
    m_children.clear();
    m_pending = 0;
    m_known = false;
}

const std::vector<ST_MSGFSIoTDeviceInfo> *LinkageHostChildren::childrenOf(int hostDeviceId) const
{
    const auto it = m_children.find(hostDeviceId);
    return it == m_children.end() ? nullptr : &it->second;
}

ST_MsgChannelUidInfo LinkageHostChildren::targetOf(const TelvarDevice &host)
{
    ST_MsgChannelUidInfo info;
    info.cmu_id = std::to_string(host.get_cmu_id());
    info.device_id = host.get_id();
    // The device's first channel stands for the device.
    const auto &channels = SessionDevices::curUserChannels();
    const auto it = channels.find(host.get_id());
    if (it != channels.end() && !it->second.empty())
        info.channel_uid = it->second.front().get_channel_uid();
    return info;
}

void LinkageHostChildren::read(QObject *context, std::function<void()> done)
{
    clear();
    // The answers' context: deleted with the next read, so its answers are dropped.
    m_guard = new QObject(context);
    std::vector<TelvarDevice> hosts;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (isHost(d))
            hosts.push_back(d);
    }
    m_pending = int(hosts.size());
    if (hosts.empty()) {
        m_known = true;
        // Later, as an answer would come: callers do not expect it inside read().
        QMetaObject::invokeMethod(m_guard, [done] { if (done) done(); }, Qt::QueuedConnection);
        return;
    }
    auto finished = [this, done] {
        if (--m_pending > 0)
            return;
        m_known = true;
        if (done)
            done();
    };
    for (const TelvarDevice &host : hosts) {
        TelvarGetFSIotDeviceRequestMessage request;
        request.setDeviceInfo(targetOf(host));
        const int id = host.get_id();
        ClientRequest::send<TelvarGetFSIotDeviceResponseMessage>(
                request, m_guard,
                [this, id, finished](TelvarGetFSIotDeviceResponseMessage &answer) {
                    m_children[id] = std::move(answer.iotDevices);
                    finished();
                },
                [finished](const ClientRequestError &) {
                    // The host offers no child: a failed read drops it.
                    finished();
                });
    }
}
