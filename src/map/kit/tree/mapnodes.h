#pragma once

// Maps as tree nodes (NodeTypeMap): id the map's, uid its code (so a map
// hangs under its parent's code and one whose parent is not listed stands
// at the top), name its name; object points into maps, which must outlive
// the nodes. In tree order: shorter codes first, then smaller ids.

#include "clientlib/widgets/treenode.h"
#include "dm/maprecords.h"

#include <QtCore/QVector>

#include <vector>

class QWidget;
class ZNComboBoxWithTree;
class ZNTreeView;

namespace MapNodes {

void organizeMapNode(QVector<NODE> &nodes, const std::vector<TelvarLocalMap> &maps);

// A drop-down of the user's maps: chooser shows a new tree of the cached
// maps (a child of parent, every branch open, nothing dropped on it) in
// place of former, which goes. Returns the new tree.
ZNTreeView *fillMapChooser(ZNComboBoxWithTree *chooser, ZNTreeView *former, QWidget *parent);

} // namespace MapNodes
