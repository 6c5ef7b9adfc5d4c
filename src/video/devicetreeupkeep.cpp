#include "video/devicetreeupkeep.h"

#include "clientlib/daxclient.h"
#include "clientlib/widgets/zntreeview.h"

bool applyDeviceChangeToTree(ZNTreeView *tree, const TelvarDevice &device, TelvarOperatorType type,
                             const std::function<QVector<NODE>(const TelvarDevice &)> &nodesOf)
{
    DaxClient *client = DaxClient::instance();
    const TelvarDevice *known = client->getDevicesById(device.get_id());
    if (!known) {
        // A deleted device is gone from the client's cache already; its node
        // (with the channels below it) goes by the uid it was given.
        const TelvarGroup *group = client->getOrgaInfoById(device.get_group_id());
        if (type != TelvarOperatorDelete || !group)
            return false;
        NODE node;
        node.uid = QString::fromStdString(group->get_group_code()) + QLatin1Char('#') + QString::number(device.get_id());
        tree->removeNode({node});
        return true;
    }
    const QVector<NODE> nodes = nodesOf(*known);
    if (nodes.isEmpty())
        return true;
    switch (type) {
    case TelvarOperatorAdd: tree->appendItemData(nodes, true); break;
    case TelvarOperatorDelete: tree->removeNode(nodes); break;
    case TelvarOperatorModify: tree->updateNode(nodes); break;
    }
    return true;
}
