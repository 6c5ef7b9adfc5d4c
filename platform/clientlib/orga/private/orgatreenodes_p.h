#pragma once

// Organisation nodes for the tree builders of DaxClient (the cached
// organisations and lists a caller hands in).

#include "clientlib/widgets/treenode.h"
#include "dm/userrecords.h"

#include <vector>

namespace clientlib_private {

// One node per organisation, shorter codes first so that a tree built in this
// order meets parents first; each node's object points at its organisation.
std::vector<NODE> orgaTreeNodes(std::vector<TelvarGroup *> groups);

} // namespace clientlib_private
