// The device-tree lookups that fill a tree view: the UI library's part of
// DeviceTreeNodes (the rest, nodes and filters, is the services').

#include "clientlib/device/devicetreenodes.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"

namespace DeviceTreeNodes {

void addOrgaNodesToTreeView(ZNTreeView *tree)
{
    if (!tree)
        return;
    std::vector<NODE> nodes;
    getOrgaNodeList(nodes);
    tree->appendItemData(nodes, true);
}

void updateOrgaNodesToTreeView(ZNTreeView *tree)
{
    if (!tree)
        return;
    std::vector<NODE> nodes;
    getOrgaNodeList(nodes);
    tree->updateNode(QVector<NODE>(nodes.begin(), nodes.end()));
}

void updateDeviceNodesToTreeView(ZNTreeView *tree)
{
    if (!tree)
        return;
    QVector<NODE> all;
    tree->getAllItemData(all);
    QVector<NODE> renamed;
    for (NODE node : all) {
        QString name;
        if (node.type == NodeTypeCamera || node.type == NodeTypeChannel) {
            if (const TelvarChannel *c = SessionDevices::getChannelById(node.id))
                name = QString::fromStdString(
                        node.type == NodeTypeCamera && SessionDevices::getDevicesById(c->get_device_id())
                                ? SessionDevices::getDevicesById(c->get_device_id())->get_device_name()
                                : c->get_channel_name());
        } else if (node.type == NodeTypeDevice || node.type == NodeTypeRecorder) {
            if (const TelvarDevice *d = SessionDevices::getDevicesById(node.id))
                name = QString::fromStdString(d->get_device_name());
        }
        if (!name.isEmpty() && name != node.name) {
            node.name = name;
            renamed.append(node);
        }
    }
    tree->updateNode(renamed);
}

} // namespace DeviceTreeNodes
