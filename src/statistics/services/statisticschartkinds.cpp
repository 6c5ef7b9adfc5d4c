// The chart kinds of the statistics queries: what each service type needs,
// and the steps around a bar's drill-down (the curves its bars' answer already
// holds, the doughnut from the drill-down's sources).

#include "statistics/services/statisticsanswer_p.h"

#include "clientlib/i18n/applanguagetr.h"
#include "dm/airecords.h"
#include "dm/alarmrecords.h"

using Context = StatisticsQuerySpec::Context;
using chartseries::mergeInto;

namespace {

// Fills the empty places in kKinds, so the service can call prepare and finish without a null
// check.
void noStep(Context &) {}

// The names go by position: vehicles belong to the first curve and pedestrians to the second, as
// channelCurves fills them.
void trafficNames(Context &c)
{
    c.detail->curves.names = QStringList{AppLanguageTr::translate("TK_Vehicle"), AppLanguageTr::translate("TK_Pedestrian")};
}

// The channel's curves from the bars' answer.
void channelCurves(Context &c)
{
    trafficNames(c);
    const std::string key = c.key.toStdString();
    // Each slot adds a point to both curves, even when the channel does not appear in it. With 5
    // vehicles at 08:00 and no entry for the channel at 09:00, the first curve reads 5, 0, and
    // both curves keep the same time labels.
    for (const SnapSamplesSlot &slot : c.answer->trafficSlots) {
        const QString time = QString::fromStdString(slot.get_time());
        int vehicles = 0;
        int pedestrians = 0;
        for (const ChannelSnapSamples &ch : slot.get_channels()) {
            if (ch.get_channel_uid() == key) {
                vehicles = statisticsqueries::countOf(ch.get_samples(), statisticsqueries::kVehicle);
                pedestrians = statisticsqueries::countOf(ch.get_samples(), statisticsqueries::kPedestrian);
                break;
            }
        }
        mergeInto(c.detail->curves.first, time, vehicles);
        mergeInto(c.detail->curves.second, time, pedestrians);
    }
}

// Accepted and open alarms over time, from the bars' answer.
void handlingCurves(Context &c)
{
    c.detail->curves.names =
            QStringList{AppLanguageTr::translate("TK_AlarmAccepted"), AppLanguageTr::translate("TK_AlarmUnAccepted")};
    // Each record goes into both curves, with 0 in the one it does not belong to, so their times
    // match. At one time, state 2 with count 4 and state 0 with count 3 give points of 4 and 3. A
    // record of another state adds 0 to both but still creates the point.
    for (const AlarmHandleRecord &r : c.answer->handleRecords) {
        const QString time = QString::fromStdString(r.get_time());
        mergeInto(c.detail->curves.first, time, r.get_state() == 2 ? r.get_count() : 0);
        mergeInto(c.detail->curves.second, time, r.get_state() == 0 ? r.get_count() : 0);
    }
}

// Starts with the first major type of the chosen target. Without details the doughnut stays empty
// and no prompt is added.
void detailsDoughnut(Context &c)
{
    const int target = c.query.detailTarget;
    if (c.detail->sources.hasDetails(target))
        c.detail->doughnut = ChartDoughnut::byMajorType(c.detail->sources.details.value(target),
                                                        c.detail->sources.firstMajorType(target));
}

void reasonsDoughnut(Context &c)
{
    const ChartDoughnutSources &s = c.detail->sources;
    if (!s.second.isEmpty() || !s.first.isEmpty())
        c.detail->doughnut = ChartDoughnut::byReason(s.second);
    else
        c.detail->tips.append({QStringLiteral("TK_NoRecords"), 2, 0});
}

// The prompt appears only when both distributions are empty. Otherwise pieKind picks one: 2 reads
// the mask pairs in second, 1 the temperature pairs in first, and other values leave the doughnut
// empty.
void handlingDoughnut(Context &c)
{
    const ChartDoughnutSources &s = c.detail->sources;
    if (s.first.isEmpty() && s.second.isEmpty()) {
        c.detail->tips.append({QStringLiteral("TK_NoRecords"), 2, 0});
        return;
    }
    if (c.query.pieKind == 2)
        c.detail->doughnut = ChartDoughnut::byMask(s.second);
    else if (c.query.pieKind == 1)
        c.detail->doughnut = ChartDoughnut::byTemperature(s.first);
}

// Each entry holds the service type, whether an organisation must be selected, and the steps
// before and after the drill-down's requests. Type 7 only names its curves beforehand, while 8 and
// 9 also fill them from the bars' answer.
const StatisticsChartKind kKinds[] = {
        {1, true, noStep, noStep},         {2, false, noStep, noStep},
        {3, true, noStep, noStep},         {4, false, noStep, noStep},
        {5, true, noStep, reasonsDoughnut}, {6, false, noStep, noStep},
        {7, false, trafficNames, detailsDoughnut}, {8, false, channelCurves, detailsDoughnut},
        {9, true, handlingCurves, handlingDoughnut},
};

} // namespace

// The pointer refers to a static table and stays valid. An unknown type gives null, which callers
// have to check.
const StatisticsChartKind *statisticsqueries::kind(int serviceType)
{
    for (const StatisticsChartKind &k : kKinds)
        if (k.serviceType == serviceType)
            return &k;
    return nullptr;
}
