#pragma once

// The thermal area: snapshot policies of thermal channels, snapshots, and
// the health archives (thermal/health.h).

#include "message/thermalmessages.h"

#include <QtCore/QString>

#include <string>

class SimStore;

// A stored snapshot policy: the store's id is the policy's strategyId, which
// the answers fill in.
class SimThermalPolicy : public TelvarData
{
    TELVAR_RECORD(SimThermalPolicy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGThermalStrategyParamsInfo, policy)
};

namespace simcollection {

inline const QString kThermalPolicy = QStringLiteral("thermal_policy"); // SimThermalPolicy
inline const QString kThermalSnap = QStringLiteral("thermal_snap");         // TelvarThermalSnap

} // namespace simcollection

// The category a check counts under in the over-temperature statistics:
// 0 normal, 1 high (over temperature), 2 low, 3 abnormal (a reading no
// body gives).
int simThermalCategory(double temperature, bool overTemperature);

// Stores the thermal snapshot of one person checked at a channel at a time
// ("yyyy-MM-dd hh:mm:ss"), over temperature from 37.3 degrees, with the
// face's mask (TelvarThermalSnap::mask): every check a statistic counts is
// one the snapshot search lists. False when it could not be stored.
bool simAddThermalCheck(SimStore &store, const std::string &channelUid, const std::string &time, double temperature,
                        int mask = 1);

// The snapshots a thermal channel takes at its alarm at time: as many as its
// snapshot policy asks, that many seconds apart, when the policy is on and
// the time within its week; else one. The number stored.
int simTakeAlarmSnapshots(SimStore &store, const std::string &channelUid, const std::string &time, double temperature);
