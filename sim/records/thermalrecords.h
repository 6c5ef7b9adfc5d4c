#pragma once

// The records of the thermal area that other areas read: the snapshot
// policies of thermal channels and the thermal snapshots, the category a
// check counts under; and the calls by which other areas add a check or a
// reading, which the thermal area gives the core registry.

#include "message/thermalmessages.h"
#include "sim/records/thermalcollections.h"
#include "sim/simcoreregistry.h"

#include <QtCore/QString>

#include <functional>
#include <string>

class SimFaceSnap;
class SimStore;

// A stored snapshot policy: the store's id is the policy's strategyId, which
// the answers fill in.
class SimThermalPolicy : public TelvarData
{
    TELVAR_RECORD(SimThermalPolicy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGThermalStrategyParamsInfo, policy)
};

// The category a check counts under in the over-temperature statistics:
// 0 normal, 1 high (over temperature), 2 low, 3 abnormal (a reading no
// body gives).
int simThermalCategory(double temperature, bool overTemperature);

struct SimThermalCalls
{
    // Stores the thermal snapshot of one person checked at a channel at a
    // time ("yyyy-MM-dd hh:mm:ss"), over temperature from 37.3 degrees,
    // with the face's mask (TelvarThermalSnap::mask): every check a
    // statistic counts is one the snapshot search lists.
    std::function<bool(SimStore &, const std::string &channelUid, const std::string &time, double temperature,
                       int mask)>
            addCheck;
    // A face snapshot was stored: a matched person with a health archive
    // and a temperature has a new latest reading.
    std::function<void(SimStore &, const SimFaceSnap &)> noteFaceSnap;
};

// The calls; false (nothing stored) when no area gives them.
inline bool simAddThermalCheck(SimStore &store, const std::string &channelUid, const std::string &time,
                               double temperature, int mask = 1)
{
    const SimThermalCalls *calls = simCore().find<SimThermalCalls>();
    return calls && calls->addCheck(store, channelUid, time, temperature, mask);
}
inline void simHealthNoteSnap(SimStore &store, const SimFaceSnap &snap)
{
    if (const SimThermalCalls *calls = simCore().find<SimThermalCalls>())
        calls->noteFaceSnap(store, snap);
}
