#pragma once

// The organisation area: the tree of organisations everything else hangs in.

#include <QtCore/QString>

#include <functional>

class SimStore;

namespace simcollection {

inline const QString kGroup = QStringLiteral("group"); // TelvarGroup

} // namespace simcollection

// Whether an organisation holds records of an area whose records hang in
// one (devices, users, roles): each such area gives one from its
// registerCore (SimCoreRegistry::provide), and an organisation that any of
// them holds is not deleted.
struct SimOrgaHolder
{
    std::function<bool(SimStore &, int groupId)> holds;
};
