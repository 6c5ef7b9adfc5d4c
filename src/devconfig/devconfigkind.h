#pragma once

struct NODE; // clientlib/widgets/treenode.h

// Which host page of the configuration area a tree node opens: 0 channel
// tabs, 1 recorders, 2 alarm hosts, 3 decoders, 4 access controllers, 5 none.
// Decided from the device-type table (its host, its device tabs) and what
// the node stands for.

class TelvarChannel;
class TelvarDevice;

namespace devconfig {

enum ConfigKind { KindChannelTabs = 0, KindRecorder = 1, KindAlarmHost = 2, KindDecoder = 3, KindAccess = 4, KindNone = 5 };

// channel: the channel the node stands for (null for a device node).
int configKind(const NODE &node, const TelvarDevice &device, const TelvarChannel *channel);

// Nodes of the tree that the page never shows: the doors (channels) of
// access controllers.
bool hiddenInTree(const NODE &node, const TelvarDevice *device);

} // namespace devconfig
