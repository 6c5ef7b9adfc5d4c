// The statistics area's requests (statparts.h): alarms and hours online of
// devices and organisations, person groups and persons, snapshots of
// channels, over-temperature of organisations and channels, and the rest.

#include "sim/handlers/statistics/statparts.h"

#include "dm/devicetypetable.h"
#include "message/aimessages.h"
#include "util/wallclock.h"

#include <limits>
#include <numeric>
#include <set>
#include <unordered_set>

namespace simstat {

// ---------------------------------------------------------------------------
// alarms and hours online of devices and organisations.

void registerAlarmAndOnline(SimHandlerRegistry &r)
{
    add<TelvarGetAlarmStatisticsOfOrgasRequestMessage, TelvarGetAlarmStatisticsOfOrgasResponseMessage>(r, FunctionDataStatistics,
            [](Request &q, const auto &req, auto &resp) {
                std::vector<Bar> bars;
                const int code = orgaBars(q, SimStatKind::Alarm, req, bars);
                for (const Bar &b : bars) {
                    AlarmStatisticsRecord rec;
                    rec.orga_id = b.id;
                    rec.object_count = b.objects;
                    rec.count = b.count;
                    resp.records.push_back(rec);
                }
                return code;
            });
    add<TelvarGetOnlineStatisticsOfOrgasRequestMessage, TelvarGetOnlineStatisticsOfOrgasResponseMessage>(r, FunctionDataStatistics,
            [](Request &q, const auto &req, auto &resp) {
                std::vector<Bar> bars;
                const int code = orgaBars(q, SimStatKind::Online, req, bars);
                fillBars(bars, resp.records, false);
                return code;
            });
    addDeviceBars<TelvarGetAlarmStatisticsOfDevicesRequestMessage, TelvarGetAlarmStatisticsOfDevicesResponseMessage>(r, SimStatKind::Alarm);
    addDeviceBars<TelvarGetOnlineStatisticsOfDevicesRequestMessage, TelvarGetOnlineStatisticsOfDevicesResponseMessage>(r, SimStatKind::Online);
    // The monitoring screen asks the seven days' alarms of its organisation.
    add<TelvarGetAlarmStatisticsOfOrgaRequestMessage, TelvarGetAlarmStatisticsOfOrgaResponseMessage>(
            r, SimRight(SimAccess::SignedIn, {FunctionDataStatistics, FunctionIntegratedMonitoring}),
            [](Request &q, const auto &req, auto &resp) {
                if (int code = dashboardRange(q, FunctionDataStatistics, req.get_time_unit(), req.get_start_time(),
                                              req.get_end_time()))
                    return code;
                Range range;
                TypeBuckets sums;
                const int code = pointsOf(q, SimStatKind::Alarm, req, range, sums);
                if (code == 0)
                    points(sums, range, resp.records);
                return code;
            });
    addPoints<TelvarGetOnlineStatisticsOfOrgaRequestMessage, TelvarGetOnlineStatisticsOfOrgaResponseMessage>(r, SimStatKind::Online);
    addPoints<TelvarGetAlarmStatisticsOfDeviceRequestMessage, TelvarGetAlarmStatisticsOfDeviceResponseMessage>(r, SimStatKind::Alarm);
    addPoints<TelvarGetOnlineStatisticsOfDeviceRequestMessage, TelvarGetOnlineStatisticsOfDeviceResponseMessage>(r, SimStatKind::Online);
}

// ---------------------------------------------------------------------------
// person groups and persons (over-temperature, checks).

void registerPersons(SimHandlerRegistry &r)
{
    addRangeChart<TelvarGetTemperatureStatisticsOfGroupsRequestMessage,
                  TelvarGetTemperatureStatisticsOfGroupsResponseMessage, ChartUser::Own>(
            r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp, const Range &range) {
                if (req.get_person_group_ids().empty())
                    return int(TelvarError::InvalidParam);
                const People people = peopleOf(q);
                if (int code = checkGroups(people, req.get_person_group_ids()))
                    return code;
                const auto series = q.series(SimStatKind::PersonOverTemp);
                std::set<int> seen;
                for (int id : req.get_person_group_ids()) {
                    for (const auto &bar : people.groups.bars(id, req.get_scope())) {
                        if (!seen.insert(bar.first).second)
                            continue;
                        TemperatureStatisticsRecord rec;
                        rec.id = bar.first;
                        rec.text = people.groups.find(bar.first)->name;
                        rec.count = clampCount(totalOf(series, personsOf(people, people.groups.members(bar.first, bar.second)), range));
                        resp.records.push_back(rec);
                    }
                }
                sortByCount(resp.records, req.get_sort_order());
                return 0;
            });
    addRangeChart<TelvarGetTemperatureStatisticsOfGroupRequestMessage, TelvarGetTemperatureStatisticsOfGroupResponseMessage, ChartUser::Own>(
            r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp, const Range &range) {
                const People people = peopleOf(q);
                if (int code = checkGroups(people, {req.get_group_id()}))
                    return code;
                TypeBuckets sums;
                addObjects(q.series(SimStatKind::PersonOverTemp),
                           personsOf(people, people.groups.members(req.get_group_id(), req.get_scope() != 3)), range, false, sums);
                const auto &acc = sums[0];
                for (int b = 0; b < range.buckets; ++b) {
                    TemperatureStatisticsRecord rec;
                    rec.id = req.get_group_id();
                    rec.text = range.label(b).toStdString();
                    rec.count = acc.empty() ? 0 : clampCount(acc[size_t(b)]);
                    resp.records.push_back(rec);
                }
                return 0;
            });
    addRangeChart<TelvarGetTempStatisticsDistributionOfGroupsRequestMessage, TelvarGetTempStatisticsDistributionOfGroupsResponseMessage, ChartUser::Own>(
            r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp, const Range &range) {
                const People people = peopleOf(q);
                if (int code = checkGroups(people, req.get_person_group_ids()))
                    return code;
                const auto over = q.series(SimStatKind::PersonOverTemp);
                if (req.get_distribution_kind() == 1) {
                    const auto checks = q.series(SimStatKind::PersonCheck);
                    for (int id : req.get_person_group_ids()) {
                        const auto persons = personsOf(people, people.groups.members(id, req.get_scope() != 3));
                        StatisticsPair p;
                        p.first = clampCount(totalOf(over, persons, range));
                        p.second = clampCount(std::max<long long>(totalOf(checks, persons, range), p.first));
                        resp.list1.push_back(p);
                    }
                } else {
                    TypeBuckets sums;
                    for (int id : req.get_person_group_ids())
                        addObjects(over, personsOf(people, people.groups.members(id, req.get_scope() != 3)), range, true, sums);
                    for (const StatisticsPair &p : categories(sums))
                        if (p.second > 0)
                            resp.list2.push_back(p);
                }
                return 0;
            });
    addRangeChart<TelvarGetTemperatureStatisticsOfPersonsRequestMessage, TelvarGetTemperatureStatisticsOfPersonsResponseMessage, ChartUser::Own>(
            r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp, const Range &range) {
                const People people = peopleOf(q);
                std::vector<int> persons;
                if (req.get_group_id() == 0) {
                    for (const auto &entry : people.byId)
                        persons.push_back(entry.first);
                } else {
                    if (!people.groups.find(req.get_group_id()))
                        return int(TelvarError::NoRight);
                    persons = personsOf(people, people.groups.members(req.get_group_id(), true));
                }
                std::sort(persons.begin(), persons.end());
                const auto series = q.series(SimStatKind::PersonOverTemp);
                std::vector<TemperatureStatisticsRecord> rows;
                for (int id : persons) {
                    TemperatureStatisticsRecord rec;
                    rec.id = id;
                    rec.text = people.byId.at(id)->person.get_name();
                    rec.count = clampCount(deviceTotal(findIn(series, id), range));
                    rows.push_back(rec);
                }
                sortByCount(rows, req.get_sort_order());
                resp.records = pageOf(rows, req.get_page_index(), req.get_page_size(), resp.cur_page, resp.total);
                return 0;
            });
    addRangeChart<TelvarGetTemperatureStatisticsOfPersonRequestMessage, TelvarGetTemperatureStatisticsOfPersonResponseMessage, ChartUser::Ignored>(
            r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp, const Range &range) {
                const People people = peopleOf(q);
                if (!people.byId.count(req.get_person_id()))
                    return int(TelvarError::NoRight);
                TypeBuckets sums;
                addObjects(q.series(SimStatKind::PersonOverTemp), {req.get_person_id()}, range, true, sums);
                for (int b = 0; b < range.buckets; ++b) {
                    const std::string label = range.label(b).toStdString();
                    bool any = false;
                    for (const auto &t : sums) {
                        if (t.second[size_t(b)] == 0)
                            continue;
                        TemperatureStatisticsRecord rec;
                        rec.id = t.first;
                        rec.text = label;
                        rec.count = clampCount(t.second[size_t(b)]);
                        resp.records.push_back(rec);
                        any = true;
                    }
                    if (!any) {
                        TemperatureStatisticsRecord rec;
                        rec.id = 0;
                        rec.text = label;
                        resp.records.push_back(rec);
                    }
                }
                return 0;
            });
}

// ---------------------------------------------------------------------------
// snapshots of channels (traffic of persons and vehicles).

void registerTraffic(SimHandlerRegistry &r)
{
    addRangeChart<TelvarGetSnapDetailSamplesOfOrgasRequestMessage, TelvarGetSnapDetailSamplesOfOrgasResponseMessage, ChartUser::Ignored>(
            r, FunctionFacePlateStatistics,
            [](Request &q, const auto &req, auto &resp, const Range &range) {
                std::vector<int> asked;
                if (int code = askedOrgas(q, req.get_list_org(), asked))
                    return code;
                const auto series = q.series(SimStatKind::Snap);
                std::set<int> seen;
                for (int id : asked) {
                    for (const auto &bar : q.orgas.bars(id, req.get_scope())) {
                        if (!seen.insert(bar.first).second)
                            continue;
                        const auto channels = channelsOfDevices(q, devicesOf(q, bar.first, bar.second));
                        TypeBuckets sums;
                        addObjects(series, channels, range, true, sums);
                        OrgaSnapSamplesRecord rec;
                        rec.orga_id = bar.first;
                        rec.text = q.orgas.find(bar.first)->name;
                        rec.samples = samplesOf(sums, -1, int(channels.size()));
                        resp.records.push_back(rec);
                    }
                }
                std::stable_sort(resp.records.begin(), resp.records.end(),
                                 [&](const OrgaSnapSamplesRecord &a, const OrgaSnapSamplesRecord &b) {
                                     const int x = a.samples[0].count + a.samples[1].count;
                                     const int y = b.samples[0].count + b.samples[1].count;
                                     return req.get_sort_order() == 2 ? x < y : x > y;
                                 });
                return 0;
            });
    add<TelvarGetSnapDetailSamplesOfOrgaRequestMessage, TelvarGetSnapDetailSamplesOfOrgaResponseMessage>(
            r, SimRight(SimAccess::SignedIn, {FunctionFacePlateStatistics, FunctionIntegratedMonitoring}),
            [](Request &q, const auto &req, auto &resp) {
                if (int code = q.checkUser(req.get_user_id()))
                    return code;
                if (int code = dashboardRange(q, FunctionFacePlateStatistics, req.get_time_unit(),
                                              req.get_start_time(), req.get_end_time()))
                    return code;
                Range range;
                if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), range))
                    return int(TelvarError::InvalidParam);
                if (int code = q.checkOrga(req.get_orga_id()))
                    return code;
                const auto channels = channelsOfDevices(q, devicesOf(q, req.get_orga_id(), req.get_scope() != 3));
                TypeBuckets sums;
                addObjects(q.series(SimStatKind::Snap), channels, range, true, sums);
                for (int b = 0; b < range.buckets; ++b) {
                    OrgaSnapSamplesRecord rec;
                    rec.orga_id = req.get_orga_id();
                    rec.text = range.label(b).toStdString();
                    rec.samples = sums.empty() ? samplesOf({}, -1, 0) : samplesOf(sums, b, int(channels.size()));
                    resp.records.push_back(rec);
                }
                return 0;
            });
    // Only the user's own channels: the request names none.
    addRangeChart<TelvarGetSnapSamplesRequestMessage, TelvarGetSnapSamplesResponseMessage, ChartUser::Ignored>(
            r, FunctionFacePlateStatistics,
            [](Request &q, const auto &req, auto &resp, const Range &range) {
                const auto series = q.series(SimStatKind::Snap);
                std::vector<std::pair<std::string, TypeBuckets>> channels;
                q.ctx.store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
                    if (!findIn(series, c.get_id()) || !q.scope.seesChannel(c.get_id()))
                        return;
                    TypeBuckets sums;
                    addObjects(series, {c.get_id()}, range, true, sums);
                    channels.push_back({c.get_channel_uid(), std::move(sums)});
                });
                for (int b = 0; b < range.buckets; ++b) {
                    SnapSamplesSlot slot;
                    slot.time = range.label(b).toStdString();
                    for (const auto &c : channels) {
                        auto samples = samplesOf(c.second, b, 1);
                        if (samples[0].count == 0 && samples[1].count == 0)
                            continue;
                        ChannelSnapSamples entry;
                        entry.channel_uid = c.first;
                        entry.samples = samples;
                        slot.channels.push_back(entry);
                    }
                    resp.snap_slots.push_back(slot);
                }
                return 0;
            });
    add<TelvarGetSnapDetailSamplesRequestMessage, TelvarGetSnapDetailSamplesResponseMessage>(r, FunctionFacePlateStatistics,
            [](Request &q, const auto &req, auto &resp) {
                Range range;
                if (!parseRange(req.get_time_unit(), req.get_begin_time(), req.get_end_time(), range))
                    return int(TelvarError::InvalidParam);
                std::vector<int> channels;
                if (!req.get_channel_uid().empty()) {
                    const TelvarChannel *channel = nullptr;
                    if (int code = q.scope.channel(req.get_channel_uid(), &channel))
                        return code;
                    channels.push_back(channel->get_id());
                } else {
                    if (int code = q.checkOrga(req.get_orga_id()))
                        return code;
                    channels = channelsOfDevices(q, devicesOf(q, req.get_orga_id(), req.get_scope() != 3));
                }
                TypeBuckets sums;
                addObjects(q.series(SimStatKind::Snap), channels, range, true, sums);
                std::map<int, std::map<int, long long>> byMajor;
                for (const auto &t : sums)
                    if (snapTarget(t.first) == req.get_target_type())
                        byMajor[snapMajor(t.first)][snapMinor(t.first)] +=
                                std::accumulate(t.second.begin(), t.second.end(), 0LL);
                for (const auto &major : byMajor) {
                    SnapDetailGroup group;
                    group.major_type = major.first;
                    for (const auto &minor : major.second) {
                        StatisticsPair p;
                        p.first = minor.first;
                        p.second = clampCount(minor.second);
                        group.minor_counts.push_back(p);
                    }
                    resp.groups.push_back(group);
                }
                return 0;
            });
}

// ---------------------------------------------------------------------------
// over-temperature of organisations and channels, and the rest.

void registerOrgaTemperature(SimHandlerRegistry &r)
{
    addOrgaQueryChart<TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage, TelvarGetTempAlarmHandleStatisticsOfOrgaResponseMessage>(
            r, [](Request &q, const auto &req, auto &resp, const Range &range, const std::vector<int> &channels) {
                TypeBuckets sums;
                addObjects(q.series(SimStatKind::TempAlarm), channels, range, true, sums);
                for (int b = 0; b < range.buckets; ++b) {
                    for (int state : {2, 0}) {
                        AlarmHandleRecord rec;
                        rec.state = state;
                        rec.time = range.label(b).toStdString();
                        const auto it = sums.find(state);
                        rec.count = it == sums.end() ? 0 : clampCount(it->second[size_t(b)]);
                        resp.records.push_back(rec);
                    }
                }
                return 0;
            });
    addOrgaQueryChart<TelvarGetTempStatisticsDistributionOfOrgasRequestMessage, TelvarGetTempStatisticsDistributionOfOrgasResponseMessage>(
            r, [](Request &q, const auto &req, auto &resp, const Range &range, const std::vector<int> &channels) {
                TypeBuckets sums;
                if (req.get_query().get_query_type() == 2) {
                    addObjects(q.series(SimStatKind::Mask), channels, range, true, sums);
                    resp.list2 = categories(sums);
                } else {
                    addObjects(q.series(SimStatKind::TempCategory), channels, range, true, sums);
                    resp.list1 = categories(sums);
                }
                return 0;
            });
    addOrgaQueryChart<TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage, TelvarGetTempAlarmHandleStatisticsOfOrgaChnsResponseMessage>(
            r, [](Request &q, const auto &req, auto &resp, const Range &range, const std::vector<int> &channels) {
                const auto categorySeries = q.series(SimStatKind::TempCategory);
                const auto alarmSeries = q.series(SimStatKind::TempAlarm);
                const auto handledSeries = q.series(SimStatKind::TempHandled);
                const auto &channelTable = q.ctx.store.table<TelvarChannel>(simcollection::kChannel);
                const auto &deviceTable = q.ctx.store.table<TelvarDevice>(simcollection::kDevice);
                for (int id : channels) {
                    // One row per channel of a thermal camera (the over-temperature
                    // sheet lists them), checked persons or not.
                    const TelvarChannel *channel = channelTable.find(id);
                    const TelvarDevice *device = channel ? deviceTable.find(channel->get_device_id()) : nullptr;
                    if (!device || !DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Thermal))
                        continue;
                    TypeBuckets category;
                    TypeBuckets handled;
                    addObjects(categorySeries, {id}, range, true, category);
                    addObjects(handledSeries, {id}, range, true, handled);
                    auto total = [](const TypeBuckets &sums, int type) {
                        const auto it = sums.find(type);
                        return it == sums.end() ? 0LL : std::accumulate(it->second.begin(), it->second.end(), 0LL);
                    };
                    TempAlarmHandleChnRecord row;
                    row.orga_id = device->get_group_id();
                    long long checked = 0;
                    for (const auto &c : category)
                        checked += std::accumulate(c.second.begin(), c.second.end(), 0LL);
                    row.checked_persons = clampCount(checked);
                    row.alarm_persons = clampCount(totalOf(alarmSeries, {id}, range));
                    row.handled_normal = clampCount(total(handled, 1));
                    row.handled_over = clampCount(total(handled, 2));
                    row.normal_persons = clampCount(total(category, 0) + total(handled, 1));
                    row.device_name = device->get_device_name();
                    row.channel_name = channel->get_channel_name();
                    resp.records.push_back(row);
                }
                return 0;
            });
}

void registerOthers(SimHandlerRegistry &r)
{
    // The reasons name how over-temperature alarms were handled: the alarm
    // pages that handle and search them, the statistics that count them and
    // the health archives' diagnoses.
    const SimRight readReasons{SimAccess::SignedIn,
                               {FunctionRealtimeAlarm, FunctionAlarmSearch, FunctionOverTemperatureAlarm,
                                FunctionOverTemperatureStatistics, FunctionThermalSnapSearch, FunctionThermalHistory,
                                FunctionIntegratedMonitoring, FunctionTempScreening, FunctionHealthArchive}};
    add<TelvarGetOverTemperatureReasonRequestMessage, TelvarGetOverTemperatureReasonResponseMessage>(r, readReasons,
            [](Request &q, const auto &, auto &resp) {
                resp.reasons = q.ctx.store.table<TelvarOverTemperatureReason>(simcollection::kOverTempReason).all();
                return 0;
            });
}

} // namespace simstat
