#pragma once

// Which nodes of the device tree the add dialog offers for an area: a
// channel (or a single-channel device, which stands for its channel) that
// is online, counts persons (capability) and is not in the area; a device
// holding channels when it is online, counts and keeps at least one of them.
// Organisation nodes stay as the tree's frame. The area's channels are
// compared by uid and their devices by id (a device's channels are
// "<device uid>#n").

#include <QtCore/QStringList>
#include <QtCore/QVector>

struct NODE; // clientlib/widgets/treenode.h

namespace AreaAddDevCandidates {

QVector<NODE> filter(const QVector<NODE> &nodes, const QStringList &existingChannelUids);

} // namespace AreaAddDevCandidates
