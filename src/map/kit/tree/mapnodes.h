#pragma once

// Maps as tree nodes (NodeTypeMap): id the map's, uid its code (so a map
// hangs under its parent's code and one whose parent is not listed stands
// at the top), name its name; object points into maps, which must outlive
// the nodes. In tree order: shorter codes first, then smaller ids.

#include "clientlib/widgets/treenode.h"
#include "dm/maprecords.h"

#include <QtCore/QVector>

#include <vector>

namespace MapNodes {

void organizeMapNode(QVector<NODE> &nodes, const std::vector<TelvarLocalMap> &maps);

} // namespace MapNodes
