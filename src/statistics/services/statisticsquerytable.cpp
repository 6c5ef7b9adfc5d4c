// The table of the chart tab's statistics queries: for each service type
// the request of its bars, the requests of a bar's drill-down (in the order
// they go out) and the over-temperature channel table, each with the
// shaping of its answer into chart series.

#include "dm/airecords.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "statistics/services/statisticsanswer_p.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/device/sessiondevices.h"
#include "statistics/models/overtempchannelmodel.h"

#include <QtCore/QDate>

#include <type_traits>

using Spec = StatisticsQuerySpec;
using Context = StatisticsQuerySpec::Context;
using chartseries::mergeInto;

namespace {

using statisticsqueries::countOf;
using statisticsqueries::kPedestrian;
using statisticsqueries::kVehicle;

using RequestPtr = std::unique_ptr<TelvarRequestMessage>;

template<class Response>
Response &as(TelvarResponseMessage &answer)
{
    return static_cast<Response &>(answer);
}

// --- requests

template<class Req>
RequestPtr orgasRequest(const StatisticsQuery &q)
{
    auto request = std::make_unique<Req>();
    request->user_id = q.userId;
    request->setStartTime(q.start.toStdString());
    request->setEndTime(q.stop.toStdString());
    request->time_unit = q.timeUnit;
    request->sort_order = q.sortOrder;
    request->scope = q.scope;
    request->setListOrg(q.orgaIds());
    return request;
}

template<class Req>
RequestPtr devicesRequest(const StatisticsQuery &q)
{
    auto request = std::make_unique<Req>();
    request->user_id = q.userId;
    request->setStartTime(q.start.toStdString());
    request->setEndTime(q.stop.toStdString());
    request->orga_id = q.orgaId;
    request->page_index = q.page;
    request->page_size = q.pageSize;
    request->time_unit = q.timeUnit;
    request->sort_order = q.sortOrder;
    return request;
}

template<class Req>
RequestPtr orgaRequest(const StatisticsQuery &q, const QString &key)
{
    auto request = std::make_unique<Req>();
    request->user_id = q.userId;
    request->setStartTime(q.start.toStdString());
    request->setEndTime(q.stop.toStdString());
    request->orga_id = key.toInt();
    request->time_unit = q.timeUnit;
    request->scope = q.scope;
    return request;
}

template<class Req>
RequestPtr deviceRequest(const StatisticsQuery &q, const QString &key)
{
    auto request = std::make_unique<Req>();
    request->setStartTime(q.start.toStdString());
    request->setEndTime(q.stop.toStdString());
    request->time_unit = q.timeUnit;
    request->setUID(key.toStdString());
    return request;
}

RequestPtr groupDistribution(const StatisticsQuery &q, const QString &key, int kind)
{
    auto request = std::make_unique<TelvarGetTempStatisticsDistributionOfGroupsRequestMessage>();
    request->user_id = q.userId;
    request->setStartTime(q.start.toStdString());
    request->setEndTime(q.stop.toStdString());
    request->time_unit = q.timeUnit;
    request->distribution_kind = kind;
    request->setPersonGorupIDList({key.toInt()});
    request->scope = q.scope;
    return request;
}

// keyMode: the key is a channel uid (type 8) or an organisation id (type 7).
RequestPtr snapDetails(const StatisticsQuery &q, const QString &key, int target)
{
    auto request = std::make_unique<TelvarGetSnapDetailSamplesRequestMessage>();
    request->setCmd("get_snap_detail_samples");
    request->time_unit = q.timeUnit;
    if (q.serviceType == 8) {
        request->setChannelUid(key.toStdString());
        request->orga_id = telvar::kUnsetInt;
    } else {
        request->orga_id = key.toInt();
    }
    request->scope = q.scope;
    request->setBeginTime(q.start.toStdString());
    request->setEndTIme(q.stop.toStdString());
    request->target_type = target;
    return request;
}

RequestPtr orgaDistribution(const StatisticsQuery &q, int type)
{
    auto request = std::make_unique<TelvarGetTempStatisticsDistributionOfOrgasRequestMessage>();
    request->setQueryStatisticsOfOrga(statisticsqueries::orgaQuery(q, type, true));
    return request;
}

// --- shaping helpers

QString orgaLabel(int orgaId)
{
    const TelvarGroup *group = SessionDevices::getOrgaInfoById(orgaId);
    return group ? AppTranslationHelper::getStringAfterTranslation(group->get_group_name()) : QString::number(orgaId);
}

// The label of a device bar (uid of a device or a channel); false for an
// unknown uid. A label already taken gives way to the address.
bool deviceBarLabel(const ChartBars &bars, const std::string &uid, QString &label, int &typeCode)
{
    if (const TelvarChannel *channel = SessionDevices::getChannelByUid(QString::fromStdString(uid))) {
        label = SessionDevices::getDevNameByChannelID(uid);
        if (bars.labelTaken(label))
            label = channel->get_channel_ip().empty() ? QString::fromStdString(channel->get_channel_name())
                                                      : QString::fromStdString(channel->get_channel_ip());
        typeCode = channel->get_channel_type_id();
        return true;
    }
    if (const TelvarDevice *device = SessionDevices::getDevicesByUid(uid)) {
        label = QString::fromStdString(device->get_device_name());
        if (bars.labelTaken(label))
            label = QString::fromStdString(device->get_device_ip());
        typeCode = device->get_device_type_id();
        return true;
    }
    return false;
}

// Bars of organisations (label the name, key the id) or of devices (label
// from the device or channel, key the uid). Records are not merged: two
// with one label give two bars.
template<class Response>
Spec::Shaped bars(TelvarResponseMessage &answer, Context &c, bool devices, bool paged)
{
    auto &response = as<Response>(answer);
    if (response.get_records().empty())
        return Spec::Empty;
    ChartBars &out = *c.bars;
    if constexpr (std::is_base_of_v<TelvarAlarmStatisticsPageResponse, Response>
                  || std::is_base_of_v<TelvarOnlineStatisticsPageResponse, Response>) {
        if (paged) {
            out.pageCount = response.get_total();
            out.page = response.get_cur_page();
        }
    }
    for (const auto &r : response.get_records()) {
        if (devices) {
            QString label;
            int typeCode = 0;
            if (!deviceBarLabel(out, r.get_uid(), label, typeCode))
                continue;
            out.values.append({label, r.get_count()});
            out.keys.append({label, QString::fromStdString(r.get_uid())});
            out.types.append({label, typeCode});
        } else {
            const QString label = orgaLabel(r.get_orga_id());
            out.values.append({label, r.get_count()});
            out.keys.append({label, QString::number(r.get_orga_id())});
        }
    }
    return Spec::Filled;
}

template<class Response>
Spec::Shaped alarmDetail(TelvarResponseMessage &answer, Context &c)
{
    auto &response = as<Response>(answer);
    if (response.get_records().empty())
        return Spec::Empty;
    for (const AlarmStatisticsRecord &r : response.get_records()) {
        mergeInto(c.detail->curves.first, QString::fromStdString(r.get_text()), r.get_count());
        if (r.get_count() == 0)
            continue;
        const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(r.get_alarm_type());
        const QString label = type ? AppTranslationHelper::getStringAfterTranslation(type->get_alarm_type_name())
                                   : QString::number(r.get_alarm_type());
        mergeInto(c.detail->doughnut.slices, label, r.get_count());
    }
    return Spec::Filled;
}

template<class Response>
Spec::Shaped onlineDetail(TelvarResponseMessage &answer, Context &c)
{
    auto &response = as<Response>(answer);
    if (response.get_records().empty())
        return Spec::Empty;
    for (const OnlineStatisticsRecord &r : response.get_records()) {
        const QString label = QString::fromStdString(r.get_text());
        mergeInto(c.detail->curves.first, label, r.get_count());
        if (r.get_count() != 0)
            mergeInto(c.detail->doughnut.slices, label, r.get_count());
    }
    return Spec::Filled;
}

QList<chartseries::IntPair> toPairs(const std::vector<StatisticsPair> &list)
{
    QList<chartseries::IntPair> out;
    for (const StatisticsPair &p : list)
        out.append({p.get_first(), p.get_second()});
    return out;
}

template<int kTarget>
Spec::Shaped snapDetailsShape(TelvarResponseMessage &answer, Context &c)
{
    c.detail->sources.details[kTarget] = as<TelvarGetSnapDetailSamplesResponseMessage>(answer).get_groups();
    return Spec::Filled;
}

// --- the queries

using AlarmOrgas = TelvarGetAlarmStatisticsOfOrgasRequestMessage;
using AlarmDevices = TelvarGetAlarmStatisticsOfDevicesRequestMessage;
using OnlineOrgas = TelvarGetOnlineStatisticsOfOrgasRequestMessage;
using OnlineDevices = TelvarGetOnlineStatisticsOfDevicesRequestMessage;

std::vector<Spec> makeTable()
{
    std::vector<Spec> t;
    // 1 organisation alarms
    t.push_back({1, Spec::Bars, "TelvarGetAlarmStatisticsOfOrgasRequestMessage",
                 [](const StatisticsQuery &q, const QString &) { return orgasRequest<AlarmOrgas>(q); },
                 [](TelvarResponseMessage &a, Context &c) {
                     return bars<TelvarGetAlarmStatisticsOfOrgasResponseMessage>(a, c, false, false);
                 }});
    t.push_back({1, Spec::Detail, "TelvarGetAlarmStatisticsOfOrgaRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) {
                     return orgaRequest<TelvarGetAlarmStatisticsOfOrgaRequestMessage>(q, key);
                 },
                 alarmDetail<TelvarGetAlarmStatisticsOfOrgaResponseMessage>, Spec::Prompt, Spec::Prompt});
    // 2 device alarms
    t.push_back({2, Spec::Bars, "TelvarGetAlarmStatisticsOfDevicesRequestMessage",
                 [](const StatisticsQuery &q, const QString &) { return devicesRequest<AlarmDevices>(q); },
                 [](TelvarResponseMessage &a, Context &c) {
                     return bars<TelvarGetAlarmStatisticsOfDevicesResponseMessage>(a, c, true, true);
                 }});
    t.push_back({2, Spec::Detail, "TelvarGetAlarmStatisticsOfDeviceRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) {
                     return deviceRequest<TelvarGetAlarmStatisticsOfDeviceRequestMessage>(q, key);
                 },
                 alarmDetail<TelvarGetAlarmStatisticsOfDeviceResponseMessage>, Spec::Prompt, Spec::Prompt});
    // 3 organisation online state
    t.push_back({3, Spec::Bars, "TelvarGetOnlineStatisticsOfOrgasRequestMessage",
                 [](const StatisticsQuery &q, const QString &) { return orgasRequest<OnlineOrgas>(q); },
                 [](TelvarResponseMessage &a, Context &c) {
                     return bars<TelvarGetOnlineStatisticsOfOrgasResponseMessage>(a, c, false, false);
                 }});
    t.push_back({3, Spec::Detail, "TelvarGetOnlineStatisticsOfOrgaRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) {
                     return orgaRequest<TelvarGetOnlineStatisticsOfOrgaRequestMessage>(q, key);
                 },
                 onlineDetail<TelvarGetOnlineStatisticsOfOrgaResponseMessage>, Spec::Prompt, Spec::Prompt});
    // 4 device online state
    t.push_back({4, Spec::Bars, "TelvarGetOnlineStatisticsOfDevicesRequestMessage",
                 [](const StatisticsQuery &q, const QString &) { return devicesRequest<OnlineDevices>(q); },
                 [](TelvarResponseMessage &a, Context &c) {
                     return bars<TelvarGetOnlineStatisticsOfDevicesResponseMessage>(a, c, true, true);
                 }});
    t.push_back({4, Spec::Detail, "TelvarGetOnlineStatisticsOfDeviceRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) {
                     return deviceRequest<TelvarGetOnlineStatisticsOfDeviceRequestMessage>(q, key);
                 },
                 onlineDetail<TelvarGetOnlineStatisticsOfDeviceResponseMessage>, Spec::Prompt, Spec::Prompt});
    // 5 person groups: the group's curve, then the two distributions the
    // doughnut switches between (2 reasons, 1 numbers).
    t.push_back({5, Spec::Bars, "TelvarGetTemperatureStatisticsOfGroupsRequestMessage",
                 [](const StatisticsQuery &q, const QString &) -> RequestPtr {
                     auto request = std::make_unique<TelvarGetTemperatureStatisticsOfGroupsRequestMessage>();
                     request->user_id = q.userId;
                     request->setStartTime(q.start.toStdString());
                     request->setEndTime(q.stop.toStdString());
                     request->sort_order = q.sortOrder;
                     request->scope = q.scope;
                     request->setPersonGorupIDList(q.orgaIds());
                     request->time_unit = q.timeUnit;
                     return request;
                 },
                 [](TelvarResponseMessage &a, Context &c) {
                     auto &response = as<TelvarGetTemperatureStatisticsOfGroupsResponseMessage>(a);
                     if (response.get_records().empty())
                         return Spec::Empty;
                     for (const TemperatureStatisticsRecord &r : response.get_records()) {
                         const QString label = AppTranslationHelper::getStringAfterTranslation(r.get_text());
                         c.bars->values.append({label, r.get_count()});
                         c.bars->keys.append({label, QString::number(r.get_id())});
                     }
                     return Spec::Filled;
                 }});
    t.push_back({5, Spec::Detail, "TelvarGetTemperatureStatisticsOfGroupRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) -> RequestPtr {
                     auto request = std::make_unique<TelvarGetTemperatureStatisticsOfGroupRequestMessage>();
                     request->user_id = q.userId;
                     request->setStartTime(q.start.toStdString());
                     request->setEndTime(q.stop.toStdString());
                     request->group_id = key.toInt();
                     request->time_unit = q.timeUnit;
                     request->scope = q.scope;
                     return request;
                 },
                 [](TelvarResponseMessage &a, Context &c) {
                     auto &response = as<TelvarGetTemperatureStatisticsOfGroupResponseMessage>(a);
                     if (response.get_records().empty())
                         return Spec::Empty;
                     for (const TemperatureStatisticsRecord &r : response.get_records())
                         mergeInto(c.detail->curves.first, QString::fromStdString(r.get_text()), r.get_count());
                     return Spec::Filled;
                 },
                 Spec::Prompt, Spec::Prompt});
    t.push_back({5, Spec::Detail, "TelvarGetTempStatisticsDistributionOfGroupsRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) { return groupDistribution(q, key, 2); },
                 [](TelvarResponseMessage &a, Context &c) {
                     c.detail->sources.second = toPairs(as<TelvarGetTempStatisticsDistributionOfGroupsResponseMessage>(a).get_list2());
                     return Spec::Filled;
                 },
                 Spec::Prompt});
    t.push_back({5, Spec::Detail, "TelvarGetTempStatisticsDistributionOfGroupsRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) { return groupDistribution(q, key, 1); },
                 [](TelvarResponseMessage &a, Context &c) {
                     c.detail->sources.first = toPairs(as<TelvarGetTempStatisticsDistributionOfGroupsResponseMessage>(a).get_list1());
                     return Spec::Filled;
                 },
                 Spec::Prompt});
    // 6 persons
    t.push_back({6, Spec::Bars, "TelvarGetTemperatureStatisticsOfPersonsRequestMessage",
                 [](const StatisticsQuery &q, const QString &) -> RequestPtr {
                     auto request = std::make_unique<TelvarGetTemperatureStatisticsOfPersonsRequestMessage>();
                     request->user_id = q.userId;
                     request->setStartTime(q.start.toStdString());
                     request->setEndTime(q.stop.toStdString());
                     request->group_id = q.orgaId;
                     request->page_index = q.page;
                     request->page_size = q.pageSize;
                     request->time_unit = q.timeUnit;
                     request->sort_order = q.sortOrder;
                     return request;
                 },
                 [](TelvarResponseMessage &a, Context &c) {
                     auto &response = as<TelvarGetTemperatureStatisticsOfPersonsResponseMessage>(a);
                     if (response.get_records().empty())
                         return Spec::Empty;
                     c.bars->pageCount = response.get_total();
                     c.bars->page = response.get_cur_page();
                     for (const TemperatureStatisticsRecord &r : response.get_records()) {
                         const QString label = QString::fromStdString(r.get_text());
                         c.bars->values.append({label, r.get_count()});
                         c.bars->keys.append({label, QString::number(r.get_id())});
                     }
                     return Spec::Filled;
                 }});
    t.push_back({6, Spec::Detail, "TelvarGetTemperatureStatisticsOfPersonRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) -> RequestPtr {
                     auto request = std::make_unique<TelvarGetTemperatureStatisticsOfPersonRequestMessage>();
                     request->setStartTime(q.start.toStdString());
                     request->setEndTime(q.stop.toStdString());
                     request->person_id = key.toInt();
                     request->time_unit = q.timeUnit;
                     return request;
                 },
                 [](TelvarResponseMessage &a, Context &c) {
                     auto &response = as<TelvarGetTemperatureStatisticsOfPersonResponseMessage>(a);
                     if (response.get_records().empty())
                         return Spec::Empty;
                     for (const TemperatureStatisticsRecord &r : response.get_records()) {
                         const QString time = QString::fromStdString(r.get_text());
                         mergeInto(c.detail->curves.first, time, r.get_count());
                         if (r.get_count() == 0)
                             continue;
                         QString label = time;
                         if (r.get_id() != -1) {
                             const TelvarOverTemperatureReason *reason =
                                     DAXClientAIAlarmManager::instance()->getOverTempReasonById(r.get_id());
                             label = reason ? AppTranslationHelper::getStringAfterTranslation(reason->get_reason_type_name())
                                            : QString::number(r.get_id());
                         }
                         mergeInto(c.detail->doughnut.slices, label, r.get_count());
                     }
                     return Spec::Filled;
                 },
                 Spec::Prompt, Spec::Prompt});
    // 7 organisation traffic: the organisation's curves, then the snapshot
    // details of both targets; nothing more when the curves are missing.
    t.push_back({7, Spec::Bars, "TelvarGetSnapDetailSamplesOfOrgasRequestMessage",
                 [](const StatisticsQuery &q, const QString &) -> RequestPtr {
                     auto request = std::make_unique<TelvarGetSnapDetailSamplesOfOrgasRequestMessage>();
                     request->time_unit = q.timeUnit;
                     request->setStartTime(q.start.toStdString());
                     request->setEndTime(q.stop.toStdString());
                     request->sort_order = q.sortOrder;
                     request->setListOrg(q.orgaIds());
                     request->scope = q.scope;
                     return request;
                 },
                 [](TelvarResponseMessage &a, Context &c) {
                     auto &response = as<TelvarGetSnapDetailSamplesOfOrgasResponseMessage>(a);
                     if (response.get_records().empty())
                         return Spec::Empty;
                     for (const OrgaSnapSamplesRecord &r : response.get_records()) {
                         const QString id = QString::number(r.get_orga_id());
                         const QString label = orgaLabel(r.get_orga_id());
                         bool known = false;
                         for (const chartseries::LabelId &entry : qAsConst(c.bars->keys))
                             known = known || entry.second == id;
                         if (!known)
                             c.bars->keys.append({label, id});
                         mergeInto(c.bars->values, label, countOf(r.get_samples(), kVehicle));
                         mergeInto(c.bars->values2, label, countOf(r.get_samples(), kPedestrian));
                     }
                     return Spec::Filled;
                 }});
    t.push_back({7, Spec::Detail, "TelvarGetSnapDetailSamplesOfOrgaRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) -> RequestPtr {
                     auto request = std::make_unique<TelvarGetSnapDetailSamplesOfOrgaRequestMessage>();
                     request->user_id = q.userId;
                     request->setStartTime(q.start.toStdString());
                     request->setEndTime(q.stop.toStdString());
                     request->orga_id = key.toInt();
                     request->scope = q.scope;
                     request->time_unit = q.timeUnit;
                     return request;
                 },
                 [](TelvarResponseMessage &a, Context &c) {
                     auto &response = as<TelvarGetSnapDetailSamplesOfOrgaResponseMessage>(a);
                     if (response.get_records().empty())
                         return Spec::Empty;
                     for (const OrgaSnapSamplesRecord &r : response.get_records()) {
                         const QString time = QString::fromStdString(r.get_text());
                         mergeInto(c.detail->curves.first, time, countOf(r.get_samples(), kVehicle));
                         mergeInto(c.detail->curves.second, time, countOf(r.get_samples(), kPedestrian));
                     }
                     return Spec::Filled;
                 },
                 Spec::Stop, Spec::Stop});
    t.push_back({7, Spec::Detail, "TelvarGetSnapDetailSamplesRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) { return snapDetails(q, key, kVehicle); },
                 snapDetailsShape<kVehicle>});
    t.push_back({7, Spec::Detail, "TelvarGetSnapDetailSamplesRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) { return snapDetails(q, key, kPedestrian); },
                 snapDetailsShape<kPedestrian>});
    // 8 channel traffic: the curves come from the bars' answer.
    t.push_back({8, Spec::Bars, "TelvarGetSnapSamplesRequestMessage",
                 [](const StatisticsQuery &q, const QString &) -> RequestPtr {
                     auto request = std::make_unique<TelvarGetSnapSamplesRequestMessage>();
                     request->setCmd("get_snap_samples");
                     request->time_unit = q.timeUnit;
                     request->setStartTime(q.start.toStdString());
                     request->setEndTime(q.stop.toStdString());
                     return request;
                 },
                 [](TelvarResponseMessage &a, Context &c) {
                     auto &response = as<TelvarGetSnapSamplesResponseMessage>(a);
                     c.answer->trafficSlots = response.get_snap_slots();
                     bool anySample = false;
                     for (const SnapSamplesSlot &slot : c.answer->trafficSlots)
                         for (const ChannelSnapSamples &ch : slot.get_channels())
                             anySample = anySample || !ch.get_samples().empty();
                     if (!anySample)
                         return Spec::Empty;
                     ChartBars &out = *c.bars;
                     for (const SnapSamplesSlot &slot : c.answer->trafficSlots) {
                         for (const ChannelSnapSamples &ch : slot.get_channels()) {
                             const QString uid = QString::fromStdString(ch.get_channel_uid());
                             const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
                             if (!channel)
                                 continue;
                             QString label;
                             for (const chartseries::LabelId &entry : qAsConst(out.keys))
                                 if (label.isEmpty() && entry.second == uid)
                                     label = entry.first;
                             if (label.isEmpty()) {
                                 label = SessionDevices::getDevNameByChannelID(ch.get_channel_uid());
                                 if (out.labelTaken(label))
                                     label = channel->get_channel_ip().empty()
                                             ? QString::fromStdString(channel->get_channel_name())
                                             : QString::fromStdString(channel->get_channel_ip());
                                 out.keys.append({label, uid});
                                 out.types.append({label, channel->get_channel_type_id()});
                             }
                             mergeInto(out.values, label, countOf(ch.get_samples(), kVehicle));
                             mergeInto(out.values2, label, countOf(ch.get_samples(), kPedestrian));
                         }
                     }
                     return Spec::Filled;
                 }});
    t.push_back({8, Spec::Detail, "TelvarGetSnapDetailSamplesRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) { return snapDetails(q, key, kVehicle); },
                 snapDetailsShape<kVehicle>});
    t.push_back({8, Spec::Detail, "TelvarGetSnapDetailSamplesRequestMessage",
                 [](const StatisticsQuery &q, const QString &key) { return snapDetails(q, key, kPedestrian); },
                 snapDetailsShape<kPedestrian>});
    // 9 over-temperature alarms of the selected organisation, its only bar.
    t.push_back({9, Spec::Bars, "TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage",
                 [](const StatisticsQuery &q, const QString &) -> RequestPtr {
                     auto request = std::make_unique<TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage>();
                     request->setQueryStatisticsOfOrga(statisticsqueries::orgaQuery(q, 1, true));
                     return request;
                 },
                 [](TelvarResponseMessage &a, Context &c) {
                     c.answer->handleRecords = as<TelvarGetTempAlarmHandleStatisticsOfOrgaResponseMessage>(a).get_records();
                     if (c.answer->handleRecords.empty())
                         return Spec::Empty;
                     const int id = c.query.orgaId;
                     const QString label = orgaLabel(id);
                     c.bars->keys.append({label, QString::number(id)});
                     int accepted = 0;
                     int open = 0;
                     for (const AlarmHandleRecord &r : c.answer->handleRecords) {
                         if (r.get_state() == 2)
                             accepted += r.get_count();
                         else if (r.get_state() == 0)
                             open += r.get_count();
                     }
                     mergeInto(c.bars->values, label, accepted);
                     mergeInto(c.bars->values2, label, open);
                     return Spec::Filled;
                 }});
    t.push_back({9, Spec::Detail, "TelvarGetTempStatisticsDistributionOfOrgasRequestMessage",
                 [](const StatisticsQuery &q, const QString &) { return orgaDistribution(q, 1); },
                 [](TelvarResponseMessage &a, Context &c) {
                     c.detail->sources.first = toPairs(as<TelvarGetTempStatisticsDistributionOfOrgasResponseMessage>(a).get_list1());
                     return Spec::Filled;
                 }});
    t.push_back({9, Spec::Detail, "TelvarGetTempStatisticsDistributionOfOrgasRequestMessage",
                 [](const StatisticsQuery &q, const QString &) { return orgaDistribution(q, 2); },
                 [](TelvarResponseMessage &a, Context &c) {
                     c.detail->sources.second = toPairs(as<TelvarGetTempStatisticsDistributionOfOrgasResponseMessage>(a).get_list2());
                     return Spec::Filled;
                 }});
    t.push_back({9, Spec::Table, "TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage",
                 [](const StatisticsQuery &q, const QString &) -> RequestPtr {
                     StatisticsQueryOfOrga query = statisticsqueries::orgaQuery(q, 1, false);
                     query.state_from = 1;
                     query.state_to = 3;
                     auto request = std::make_unique<TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage>();
                     request->setQueryStatisticsOfOrga(query);
                     return request;
                 },
                 [](TelvarResponseMessage &a, Context &c) {
                     c.table->setRecords(as<TelvarGetTempAlarmHandleStatisticsOfOrgaChnsResponseMessage>(a).get_records());
                     return Spec::Filled;
                 }});
    return t;
}

} // namespace

const std::vector<StatisticsQuerySpec> &statisticsqueries::table()
{
    static const std::vector<StatisticsQuerySpec> table = makeTable();
    return table;
}

int statisticsqueries::countOf(const std::vector<SnapSampleCount> &samples, int target)
{
    int total = 0;
    for (const SnapSampleCount &s : samples)
        if (s.get_target_type() == target)
            total += s.get_count();
    return total;
}

StatisticsQueryOfOrga statisticsqueries::orgaQuery(const StatisticsQuery &q, int type, bool monthAsFirstDay)
{
    StatisticsQueryOfOrga query;
    query.query_type = type;
    query.user_id = q.userId;
    query.time_unit = q.timeUnit;
    QString start = q.start;
    QString stop = q.stop;
    if (monthAsFirstDay && q.timeUnit == 1) {
        start = QDate::fromString(start, QStringLiteral("yyyy-MM")).toString(QStringLiteral("yyyy-MM-dd"));
        stop = QDate::fromString(stop, QStringLiteral("yyyy-MM")).toString(QStringLiteral("yyyy-MM-dd"));
    }
    query.start_time = start.toStdString();
    query.stop_time = stop.toStdString();
    query.orga_ids = q.orgaIds();
    return query;
}
