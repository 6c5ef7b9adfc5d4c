#pragma once

// The node type of an electronic map in a tree (the map kit's map trees):
// its uid is the map's code, so ZNTreeView hangs it under the code three
// characters shorter, as it does organisations.

#include "clientlib/widgets/treenode.h"

constexpr NodeType NodeTypeMap = NodeType(9);
