#pragma once

// Live temperatures of the thermal cameras' measurement areas, and patrols
// of the cameras that turn: plans kept per user and channel, and the
// readings taken at each stop (sim/handlers/thermal/live.cpp).

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <vector>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;
class SimServer;
class SimStore;
class TelvarChannel;
class TelvarThermalChannelFigures;

namespace simcollection {

// TelvarThermalPatrolPlan: one per user and channel.
inline const QString kThermalPatrolPlan = QStringLiteral("thermal_patrol_plan");
// TelvarThermalPatrolReading, keyed by time, channel, preset (type), over
// (status) and device (scope).
inline const QString kThermalPatrolReading = QStringLiteral("thermal_patrol_reading");

} // namespace simcollection

namespace simthermal {

// The alarm a measurement area over its alarm raises: a threshold or
// section area's highest over its alarm temperature, a difference area's
// spread from lowest to highest over it.
inline constexpr int kAreaAlarmCode = 2031;
inline constexpr int kAreaDifferenceAlarmCode = 2032;

// The preset a turning camera was last sent to; 0 for none (or a fixed camera).
int presetOf(SimStore &store, const TelvarChannel &channel);

// What a thermal channel measures at a second since the epoch: every area of
// the set of that preset when one is stored (a camera measuring by preset),
// else of the set in use. The figures follow the area's daily cycle with a
// wobble of the second; surges (the demo's) lift an area over its alarm for
// half a minute now and then. False for a channel that measures no area.
// alarmCodes, when given, gets the alarm each area raises when over, in the
// order of the figures.
bool liveFigures(SimStore &store, const TelvarChannel &channel, int preset, qint64 second, bool surges,
                 TelvarThermalChannelFigures *figures, std::vector<int> *alarmCodes = nullptr);

void registerLiveHandlers(SimHandlerRegistry &registry);
void registerLiveCollections(SimCollectionRegistry &collections);
// A patrol of the turning demo camera's first three presets for the
// administrator.
void seedLiveDemo(SimSeedPlan &plan);
// Demo mode: an area's surge raises its alarm once, pushed to whoever sees
// the camera.
void startLiveDemo(SimServer &server);

} // namespace simthermal
