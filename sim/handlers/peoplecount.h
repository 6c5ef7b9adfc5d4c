#pragma once

// The people-counting area: counting areas (regions), their channels with a
// direction, the flow-prevention strategy and advanced parameters of each
// area, and the count engine that turns the channels' crossings into
// per-minute rows, hourly totals and the staying count, with the
// strategy's alarms, mail, IO outputs and the clearings.

#include <QtCore/QString>

namespace simcollection {
inline const QString kRegion = QStringLiteral("people_region");                  // TelvarRegion
inline const QString kRegionChannel = QStringLiteral("people_region_channel");   // SimRegionChannel
inline const QString kFlowStrategy = QStringLiteral("people_flow_strategy");     // SimFlowStrategy (id = area id)
inline const QString kRegionAdvanced = QStringLiteral("people_region_advanced"); // SimRegionAdvanced (id = area id)
inline const QString kCountState = QStringLiteral("people_count_state");         // SimCountState (id = area id)
inline const QString kFlowMinute = QStringLiteral("people_flow_minute");         // SimFlowMinute
inline const QString kFlowHour = QStringLiteral("people_flow_hour");             // SimFlowHour
inline const QString kFlowChannelHour = QStringLiteral("people_flow_channel_hour"); // SimFlowChannelHour
inline const QString kStayMinute = QStringLiteral("people_stay_minute");         // SimStayMinute
} // namespace simcollection

// The alarm types the engine raises from an area's channels.
constexpr int kSimAlarmRegionOverLimit = 2101;
constexpr int kSimAlarmRegionEarlyWarning = 2102;
// The alarm of an IO input that may clear an area's count.
constexpr int kSimAlarmIoInput = 2000;
