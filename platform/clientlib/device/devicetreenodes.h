#pragma once

// The device trees' nodes of the signed-in session: nodes of the user's
// organisations, devices and channels, made from the session's caches
// (clientlib/device/sessiondevices.h), the filters the trees apply, and the
// tests on nodes. GUI thread only.
//
// A device node's uid is its organisation's code, "#" and the device id; a
// channel node's adds "#" and the channel number. A device with one channel
// is one node (NodeTypeCamera) that also stands for its channel: id and
// object are the channel's. Recorders are NodeTypeRecorder with their
// channels below. Nodes' objects point into the caches and stay valid as
// the cached records do (until the next change of that record, or logout).
//
// The nodes are widgets/treenode.h's; this header only names them.

#include <QtCore/QString>
#include <QtCore/QVector>

#include <list>
#include <map>
#include <vector>

class QStringList;
class TelvarChannel;
class TelvarDevice;
class TelvarGroup;
class ZNTreeView;
struct NODE;
enum NodeType : int;

namespace DeviceTreeNodes {

// showType 14: devices that give video (no decoders, door controllers or
// alarm hosts); 12: recorders with face analysis; 10: devices that give
// video and whose faces an analysis server analyses; 13: devices that may
// switch alarm outputs (no decoders); 4: thermal cameras (type 13);
// 16: face-panel terminals (types 122 and 123); other values keep every
// device.
void filtDeviceByShowType(std::vector<TelvarDevice> &devices, int showType);
// filterType 8: channels that give video (no decoder outputs).
std::map<int, std::vector<TelvarChannel>>
filtChannelByShowType(const std::map<int, std::vector<TelvarChannel>> &channels, int filterType);
// The tree icon of a device of that type in that state (offline: state
// neither 1 nor 5).
QString getIconPath(int deviceTypeId, int deviceState);
// The icon of a device tree's node as the session's caches hold its device
// now: a camera's and a device's by the device's type and state, a
// recorder's channel by the channel's type and state (offline with its
// device); empty for a node that stands for no cached device.
QString nodeIconPath(const NODE &node);
// The node's tool tip: the device's name, address, type and state, as
// rich text with the server's texts escaped.
void organizeNodeToolTip(NODE &node, const TelvarDevice &device);
// Nodes of the devices (and their channels) whose organisation is cached,
// unticked; objects point into the caches. privilegeType keeps only the
// channels the signed-in user holds the privilege for (read with the menu
// privileges at sign-in): 1 live view, 2 playback, 0 (or another value)
// every channel given; a device none of whose given channels is kept is
// left out. The flag and the rules are taken for the platform's and
// change nothing here.
void organizeDevicesNodes(QVector<NODE> &nodes, const std::vector<TelvarDevice> &devices,
                          const std::map<int, std::vector<TelvarChannel>> &channels, int privilegeType = 0,
                          bool flag = false, int rules = 0);

// One node per organisation of the user, parents before children: id the
// organisation's id, uid its code, object the cached TelvarGroup.
void getOrgaNodeList(std::vector<NODE> &nodes);
// The organisation and every one below it, as nodes.
void getSubOrgaNodeList(int orgaId, std::vector<NODE> &nodes);
// Nodes of the given organisations (object: the cached record, when cached).
void organizeOrgaNodes(std::vector<NODE> &out, const std::vector<TelvarGroup> &groups);
// Nodes of the given organisations, parents first; each node's object
// points into orgas, which must outlive the nodes.
void organizeOrgaNodes(std::list<TelvarGroup> &orgas, std::vector<NODE> &nodes);
// Filling a tree view is the UI library's (devicetreefill.cpp): only code
// that links kelvane_clientlib calls the three below.
void addOrgaNodesToTreeView(ZNTreeView *tree);
// Names of the organisation and device nodes again (after a language change).
void updateOrgaNodesToTreeView(ZNTreeView *tree);
void updateDeviceNodesToTreeView(ZNTreeView *tree);

// One node per device type, in the server's order: id the type's id, name
// its display name, object the cached TelvarDeviceType (valid until logout).
void getDeviceTypeNodeList(std::vector<NODE> &nodes);
// One node per access protocol: object the cached TelvarDeviceProvider.
void getProtocolNodeList(std::vector<NODE> &nodes);

bool isNVROrDVRDevice(NodeType type);
bool isSignalChannelDvice(NodeType type);
// Whether the node stands for a channel that can be played.
bool isNodeChecked(const QString &uid, NodeType type, const int &channelCount);

} // namespace DeviceTreeNodes
