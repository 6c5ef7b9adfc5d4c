/*
 * Rebuilds a device tree from scratch: old items are cleared and the check options set, then
 * organisations go in, then the device and channel nodes, and last the organisations are expanded.
 * The device nodes are built in a local list first, so options and the caller's adjust can change
 * them before the tree sees them.
 */
#include "common/search/searchtree.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"

namespace searchtree {

void fill(ZNTreeView *tree, const std::vector<TelvarDevice> &devices,
          const std::map<int, std::vector<TelvarChannel>> &channels, const Options &options,
          const std::function<void(QVector<NODE> &nodes)> &adjust)
{
    tree->clearItemData();
    tree->showToolTip(true);
    tree->setCheckable(true);
    if (options.devicesCheckable)
        tree->setDevicesCheckable(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(tree);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, channels, options.privilegeType, false, options.rules);
    // Ticking comes before adjust, so a caller can still untick or disable single nodes.
    if (options.tickAll)
        for (NODE &n : nodes) {
            n.checked = true;
            n.enabled = true;
        }
    if (adjust)
        adjust(nodes);
    if (!nodes.isEmpty())
        tree->appendItemData(nodes, false);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    tree->expandTreeNodes(codes);
    tree->setDropFlag(false);
    tree->setSelectedRowsFlag(false);
}

} // namespace searchtree
