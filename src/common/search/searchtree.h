#pragma once

// The channels (or doors) a search reads, in its device tree: the
// session's organisations, then the devices given with their channels,
// checkable, with tool tips, the organisations expanded; nodes are neither
// dragged nor selected as rows.

#include <QtCore/QVector>

#include <functional>
#include <map>
#include <vector>

class TelvarChannel;
class TelvarDevice;
class ZNTreeView;
struct NODE;

namespace searchtree {

struct Options
{
    // As DeviceTreeNodes::organizeDevicesNodes takes them.
    int privilegeType = 0;
    int rules = 0;
    // Every node ticked (and enabled).
    bool tickAll = false;
    // A device ticks as a whole (the doors of a controller).
    bool devicesCheckable = false;
};

// The tree filled again; adjust sees the device nodes before they go in.
void fill(ZNTreeView *tree, const std::vector<TelvarDevice> &devices,
          const std::map<int, std::vector<TelvarChannel>> &channels, const Options &options,
          const std::function<void(QVector<NODE> &nodes)> &adjust = {});

} // namespace searchtree
