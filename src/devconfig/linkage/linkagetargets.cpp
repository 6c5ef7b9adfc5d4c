#include "devconfig/linkage/linkagetargets.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/i18n/applanguagetr.h"
#include "devconfig/linkage/linkagerules.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"

#include <map>

namespace {

constexpr int kOnline = 1;

int depthOfCode(const QString &code)
{
    return std::max(0, code.size() / 3 - 1);
}

} // namespace

QVector<LinkageTarget> LinkageTargets::build(DaxClient &client, Kind kind)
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
    client.organizeOrgaNodes(orgas, client.getOrgaList());
    std::vector<TelvarDevice> devices = client.getCurUserDevices();
    DaxClient::filtDeviceByShowType(devices, kind == Ptz ? 14 : 13);
    const auto channels = DaxClient::filtChannelByShowType(client.curUserChannels(), 8);
    QVector<NODE> deviceNodes;
    client.organizeDevicesNodes(deviceNodes, devices, channels, 0, true, 0);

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
        out.append(o);
        const auto found = byOrga.find(orga.uid);
        if (found == byOrga.end())
            continue;
        for (const NODE *node : found->second) {
            LinkageTarget t;
            t.name = node->name;
            t.type = node->type;
            t.depth = o.depth + node->uid.count(QLatin1Char('#'));
            const TelvarDevice *device = nullptr;
            const TelvarChannel *channel = nullptr;
            if (node->type == NodeTypeCamera || node->type == NodeTypeChannel) {
                channel = static_cast<const TelvarChannel *>(node->object);
                device = channel ? client.getDevicesById(channel->get_device_id()) : nullptr;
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
