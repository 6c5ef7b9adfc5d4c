#pragma once

// The temporary library of strangers (strangers.cpp), for the AI area's
// files and the snapshot area's picture rule.

#include "dm/airecords.h"

#include <QtCore/QString>

#include <string>
#include <vector>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimScope;
class SimStore;

namespace simcollection {
inline const QString kStranger = QStringLiteral("temp_stranger");         // SimStranger
inline const QString kTempLibState = QStringLiteral("temp_library_state"); // SimTempLibState
} // namespace simcollection

// The occurrences a stranger's index counts up to (a minimum above asks for
// the most seen).
constexpr int kSimMaxStrangerOccurs = 1000;

// A stranger's figures beside its person of the temporary library (same
// id): the analysis server that saw it, the features of its first
// snapshot, the channel of its last occurrence.
class SimStranger : public TelvarData
{
    TELVAR_RECORD(SimStranger, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, iau_uid)
    TELVAR_FIELD(std::vector<double>, features)
    TELVAR_FIELD(std::string, last_channel)
    TELVAR_FIELD(TempGroupInfo, info)
};

// The library's own state (one row, id 1): collecting on or off, its
// settings' codes, the running number of names and the last face snapshot
// it looked at.
class SimTempLibState : public TelvarData
{
    TELVAR_RECORD(SimTempLibState, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, enable, 1)
    TELVAR_FIELD(int, save_time, 2)
    TELVAR_FIELD(int, photo, 1)
    TELVAR_FIELD(int, name_rule, 2)
    TELVAR_FIELD(int, counter, 0)
    TELVAR_FIELD(int, synced_snap, 0)
};

// Removes strangers with their persons; false when one could not be removed.
bool simRemoveStrangers(SimStore &store, const std::vector<int> &ids);

// The folder of the strangers' pictures in the file store.
inline constexpr char kSimStrangerFolder[] = "strangers";

// The stranger whose picture is name, when the scope may view the temporary
// library (no scope: whoever may); null otherwise.
const SimStranger *simStrangerOfPicture(SimStore &store, const SimScope *scope, const QString &name);

namespace simai {
void registerStrangerHandlers(SimHandlerRegistry &registry);
void registerStrangerCollections(SimCollectionRegistry &collections);
} // namespace simai
