/*
 * Applies a device notice to a tree, filters the tree by name and selects a channel's node. Each
 * function works on the tree it is given and keeps nothing between calls. Nodes are matched by
 * uid, while device and channel records come from the session's caches, so a notice must reach
 * those caches before it is applied here.
 */
#include "clientlib/device/devicetreeupkeep.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/userrecords.h"

bool applyDeviceChangeToTree(ZNTreeView *tree, const TelvarDevice &device, TelvarOperatorType type,
                             const std::function<QVector<NODE>(const TelvarDevice &)> &nodesOf)
{
    const TelvarDevice *known = SessionDevices::getDevicesById(device.get_id());
    // The cached record decides the path: while the device is cached, the nodes are made from that
    // record and not from the notice's copy.
    if (!known) {
        // A deleted device is gone from the client's cache already; its node
        // (with the channels below it) goes by the uid it was given.
        const TelvarGroup *group = SessionDevices::getOrgaInfoById(device.get_group_id());
        if (type != TelvarOperatorDelete || !group)
            return false;
        NODE node;
        // Rebuilds the uid the tree knows the device by: organisation code "A1" and device id 7
        // give "A1#7". This needs the organisation still cached, hence the test on group above.
        node.uid = QString::fromStdString(group->get_group_code()) + QLatin1Char('#') + QString::number(device.get_id());
        tree->removeNode({node});
        return true;
    }
    const QVector<NODE> nodes = nodesOf(*known);
    // A known device may have nothing to show, for instance when no channel passes the caller's
    // filter. That counts as handled, so the result is still true.
    if (nodes.isEmpty())
        return true;
    switch (type) {
    case TelvarOperatorAdd: tree->appendItemData(nodes, true); break;
    case TelvarOperatorDelete: tree->removeNode(nodes); break;
    case TelvarOperatorModify: tree->updateNode(nodes); break;
    }
    return true;
}

void filterTreeByName(ZNTreeView *tree, const QString &text)
{
    if (text.isEmpty()) {
        tree->filterNodes(false, {});
        return;
    }
    QVector<NODE> all;
    tree->getAllItemData(all);
    QStringList uids;
    // Both sides are lowered, so "cam" finds "Front CAM 2".
    const QString wanted = text.toLower();
    for (const NODE &node : qAsConst(all)) {
        if (node.name.toLower().contains(wanted))
            uids.append(node.uid);
    }
    // The true flag keeps the filter on even when no name matched and uids is empty; an empty list
    // alone does not mean "show everything".
    tree->filterNodes(true, uids);
}

void selectChannelNode(ZNTreeView *tree, const QString &channelUid)
{
    // Cleared before the search, so an empty uid or one that no node matches leaves nothing
    // selected.
    tree->clearSelection();
    if (channelUid.isEmpty())
        return;
    QVector<NODE> all;
    tree->getAllItemData(all);
    for (const NODE &node : qAsConst(all)) {
        if (!DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount))
            continue;
        const TelvarChannel *channel = SessionDevices::getChannelById(node.id);
        // The uid compared is the channel record's own, not node.uid, which is built from
        // organisation code, device id and channel number. The node is therefore reached through
        // its channel id, and then selected by node.uid.
        if (channel && QString::fromStdString(channel->get_channel_uid()) == channelUid) {
            tree->setSelectedNode(node.uid);
            return;
        }
    }
}
