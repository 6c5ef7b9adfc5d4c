#pragma once

// The temperature history of the thermal area: per-area samples of the
// thermal cameras' and a recorder's measurement areas, searched a page at a
// time (sim/handlers/thermal/history.cpp).

#include <QtCore/QString>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;

namespace simcollection {

// SimThermalHistorySource: one measured area and how its samples run.
inline const QString kThermalHistorySource = QStringLiteral("thermal_hist_source");
// SimThermalHistoryPeak: the minutes at which an area's maximum rose over its
// alarm temperature, keyed by time, channel and area.
inline const QString kThermalHistoryPeak = QStringLiteral("thermal_hist_peak");

} // namespace simcollection

namespace simthermal {

void registerHistoryHandlers(SimHandlerRegistry &registry);
void registerHistoryCollections(SimCollectionRegistry &collections);
// 30 days of history for every area of the demo's thermal cameras, and a
// recorder with a thermal channel holding one.
void seedHistoryDemo(SimSeedPlan &plan);

// The idle time after which a recorder search is forgotten, in ms (tests
// shorten it).
void setHistorySearchIdleMs(int ms);

} // namespace simthermal
