#pragma once

// Tree nodes of single devices, for trees that make a device's channels only
// when they are needed.

#include "clientlib/widgets/treenode.h"

#include <QtCore/QVector>

#include <vector>

// The nodes of one cached device for the given channel ids, as
// DeviceTreeNodes::organizeDevicesNodes makes them from the cached records (nothing
// copied): the device node and, with withChannels, its channel nodes.
// Returns how many channel nodes belong below the device node (made or not);
// -1, and no node, when the device or its organisation is unknown.
int organizeDeviceNodesById(QVector<NODE> &nodes, int deviceId, const std::vector<int> &channelIds,
                            bool withChannels);
