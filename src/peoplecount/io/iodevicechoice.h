#pragma once

// What the IO rows share: the drop-down tree of organisations and devices
// (no channels), which device a node stands for, and the device's count of
// alarm inputs or outputs, asked without waiting.

#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

struct NODE; // clientlib/widgets/treenode.h

class QObject;
class TelvarChannel;
class TelvarDevice;
class ZNTreeView;

namespace IODeviceChoice {

// Organisation and device nodes of the signed-in user's devices.
QVector<NODE> treeNodes();
// Whether the node is a device whose IO ports the rows offer: a
// single-channel device, a recorder, or a thermal camera under a recorder.
bool accepts(const NODE &node, const ZNTreeView *tree);
// The device (and its first channel) a device node stands for; false for
// other nodes.
bool deviceOf(const NODE &node, const TelvarDevice **device, const TelvarChannel **channel);
// The device uid of a node, empty for an organisation or an unknown id.
QString deviceUidOf(const NODE &node);
// Makes current the device node of the uid (a device uid, or a channel's
// "<device uid>#n"); false when the tree holds none.
bool selectDevice(ZNTreeView *tree, const QString &uid);
// Asks the device for its alarm inputs (inputs) or outputs; done runs later
// on this thread with the count, or -1 when the device cannot be asked
// (offline, unknown, refused), never after context is gone.
void askPorts(QObject *context, const NODE &node, bool inputs, std::function<void(int count)> done);

} // namespace IODeviceChoice
