#pragma once

// Keeps a device tree built from DaxClient's caches in step with a device
// change notice: nodes appended, updated or removed.

#include "clientlib/widgets/clientrecords.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <functional>

class ZNTreeView;

// nodesOf gives the nodes the tree holds for a device known to the client.
// False when the client does not know the device and it is no deletion:
// nothing changed then.
bool applyDeviceChangeToTree(ZNTreeView *tree, const TelvarDevice &device, TelvarOperatorType type,
                             const std::function<QVector<NODE>(const TelvarDevice &)> &nodesOf);
