#pragma once

// Private to the statistics query service: what a search keeps of its bar
// answer for later drill-downs, and the per-type steps around the table's
// drill-down requests.

#include "message/statisticsmessages.h"
#include "statistics/services/statisticsqueryservice.h"

struct StatisticsAnswer
{
    // Channel traffic (type 8): the curves of a channel come from the bars' answer.
    std::vector<SnapSamplesSlot> trafficSlots;
    // Organisation over-temperature alarms (type 9): the curves as well.
    std::vector<AlarmHandleRecord> handleRecords;
};

struct StatisticsChartKind
{
    int serviceType;
    bool needsOrganisation;
    // Before the drill-down's requests: curves the bars' answer already holds.
    void (*prepare)(StatisticsQuerySpec::Context &context);
    // After them: the doughnut from its sources, prompts of an empty drill-down.
    void (*finish)(StatisticsQuerySpec::Context &context);
};

namespace statisticsqueries {
const std::vector<StatisticsQuerySpec> &table();
const StatisticsChartKind *kind(int serviceType);
StatisticsQueryOfOrga orgaQuery(const StatisticsQuery &query, int type, bool monthAsFirstDay);

// The snapshot target types of the traffic counts, and the count of one
// type in a channel's samples.
constexpr int kVehicle = 4;
constexpr int kPedestrian = 2;
int countOf(const std::vector<SnapSampleCount> &samples, int target);
} // namespace statisticsqueries
