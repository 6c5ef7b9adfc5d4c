#pragma once

// Keeps a device tree built from DaxClient's caches in step with a device
// change notice: nodes appended, updated or removed.

#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QString>

#include <functional>

class ZNTreeView;

// nodesOf gives the nodes the tree holds for a device known to the client.
// False when the client does not know the device and it is no deletion:
// nothing changed then.
bool applyDeviceChangeToTree(ZNTreeView *tree, const TelvarDevice &device, TelvarOperatorType type,
                             const std::function<QVector<NODE>(const TelvarDevice &)> &nodesOf);

// Shows only the nodes whose name contains text (any case) with their
// parents; an empty text shows every node again.
void filterTreeByName(ZNTreeView *tree, const QString &text);

// Selects the node of the channel with that uid (none for an empty uid).
void selectChannelNode(ZNTreeView *tree, const QString &channelUid);
