/*
 * Tells the IO rows which tree nodes they can choose, which device a node stands for and how many
 * alarm ports that device has. A node's uid shows its level by its parts between '#' signs: two
 * for a device, three for a channel. deviceOf() turns a node into device and channel records, and
 * the other node functions build on it. Nothing is kept between calls.
 */
#include "peoplecount/io/iodevicechoice.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/deviceports.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/deviceparammessages.h"

#include <QtCore/QStringList>

namespace IODeviceChoice {

QVector<NODE> treeNodes()
{
    std::vector<NODE> orgas;
    DeviceTreeNodes::organizeOrgaNodes(orgas, SessionDevices::getOrgaList());
    QVector<NODE> nodes(orgas.begin(), orgas.end());
    DeviceTreeNodes::organizeDevicesNodes(nodes, SessionDevices::getCurUserDevices(),
                                          SessionDevices::getCurUserChannels(), 0, false, 0);
    // The three-part uids are channels; the rows choose whole devices, so these go.
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [](const NODE &n) { return n.uid.split(QLatin1Char('#')).size() == 3; }),
                nodes.end());
    return nodes;
}

bool deviceOf(const NODE &node, const TelvarDevice **device, const TelvarChannel **channel)
{
    *device = nullptr;
    *channel = nullptr;
    if (!node.object)
        return false;
    if (node.type == NodeTypeCamera) {
        // A camera node's object is a channel, a recorder's or device's node carries the device
        // itself. The cast must therefore follow the node type.
        const auto *c = static_cast<const TelvarChannel *>(node.object);
        *channel = c;
        *device = SessionDevices::getDevicesById(c->get_device_id());
    } else if (node.type == NodeTypeRecorder || node.type == NodeTypeDevice) {
        *device = static_cast<const TelvarDevice *>(node.object);
        std::vector<TelvarChannel> channels;
        // channels is local to this block, so the first one is looked up again by id for a pointer
        // that outlasts it. A device without channels leaves *channel null and still gives true.
        if (SessionDevices::getChannelsByDeviceId((*device)->get_id(), channels) && !channels.empty())
            *channel = SessionDevices::getChannelById(channels.front().get_id());
    }
    return *device != nullptr;
}

bool accepts(const NODE &node, const ZNTreeView *tree)
{
    if (DeviceTreeNodes::isSignalChannelDvice(node.type) || DeviceTreeNodes::isNVROrDVRDevice(node.type))
        return true;
    // Any other node counts only as a thermal detector whose parent is a recorder. Without a tree
    // the parent cannot be found, and the node is refused.
    const TelvarDevice *device = nullptr;
    const TelvarChannel *channel = nullptr;
    NODE parent;
    return deviceOf(node, &device, &channel) && DeviceTypes::isThermoDetectorDevice(device->get_device_type_id())
            && tree && tree->findParentNodeByChildNode(node, parent) && DeviceTreeNodes::isNVROrDVRDevice(parent.type);
}

QString deviceUidOf(const NODE &node)
{
    const TelvarDevice *device = nullptr;
    const TelvarChannel *channel = nullptr;
    if (node.uid.split(QLatin1Char('#')).size() != 2 || !deviceOf(node, &device, &channel))
        return {};
    return QString::fromStdString(device->get_device_uid());
}

bool selectDevice(ZNTreeView *tree, const QString &uid)
{
    if (!tree || uid.isEmpty())
        return false;
    // Both "cam7" and "cam7#2" look for the device "cam7".
    const QString deviceUid = uid.section(QLatin1Char('#'), 0, 0);
    QVector<NODE> nodes;
    tree->getAllItemData(nodes);
    for (const NODE &n : qAsConst(nodes)) {
        if (n.type != NodeTypeUnknown && n.type != NodeTypeOrganisation && deviceUidOf(n) == deviceUid)
            return tree->setCurrentItemTo(n.uid);
    }
    return false;
}

void askPorts(QObject *context, const NODE &node, bool inputs, std::function<void(int count)> done)
{
    const TelvarDevice *device = nullptr;
    const TelvarChannel *channel = nullptr;
    const bool recorder = DeviceTreeNodes::isNVROrDVRDevice(node.type);
    // A recorder needs only its own state to be 1; another device needs its channel's state to be
    // 1 as well. Failing that, done gets -1 before this function returns, without a request.
    if (!deviceOf(node, &device, &channel) || device->get_device_state() != 1
        || (!recorder && (!channel || channel->get_channel_state() != 1))) {
        done(-1);
        return;
    }
    const QString channelUid =
            !recorder && channel ? QString::fromStdString(channel->get_channel_uid()) : QString();
    DevicePorts::ask(
            *device, channelUid, context,
            [inputs, done](TelvarGetDeviceBaseParamResponseMessage &answer) {
                done(inputs ? answer.get_alarm_in_num() : answer.get_alarm_out_num());
            },
            [done](const ClientRequestError &) { done(-1); });
}

} // namespace IODeviceChoice
