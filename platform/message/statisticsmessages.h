#pragma once

// Statistics of the data-statistics charts. The integrated-monitoring
// screen's figures are its own messages (monitormessages.h).
//
// Common conventions of the chart requests:
// - start_time / end_time: "yyyy-MM", "yyyy-MM-dd" or "yyyy-MM-dd hh" by the
//   time unit (1 month, 2 day, 3 hour), both ends included;
// - user_id: -99999 (unset) or the signed-in user's id; the server takes the
//   user from the session and refuses any other id;
// - sort_order: 1 descending, 2 ascending (by count);
// - scope of an organisation query: 1 each direct child with its subtree,
//   2 the organisation and each one below it, 3 only the organisation's own
//   devices (the same for person groups);
// - paged answers carry the current page (from 1) and the page count.

#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

// ---------------------------------------------------------------------------
// Records of the answers.

// One bar or one point of an alarm answer.
class AlarmStatisticsRecord : public TelvarData
{
    TELVAR_RECORD(AlarmStatisticsRecord, TelvarData)
    // Time label of a point ("yyyy-MM", "yyyy-MM-dd" or "yyyy-MM-dd hh").
    TELVAR_FIELD(std::string, text)
    TELVAR_FIELD(int, orga_id, telvar::kUnsetInt)
    // Device uid of a device bar.
    TELVAR_FIELD(std::string, uid)
    // Number of objects counted (devices of an organisation bar).
    TELVAR_FIELD(int, object_count, 0)
    TELVAR_FIELD(int, alarm_type, telvar::kUnsetInt)
    TELVAR_FIELD(int, count, 0)
};

// One bar or one point of an online answer: hours the devices were online.
class OnlineStatisticsRecord : public TelvarData
{
    TELVAR_RECORD(OnlineStatisticsRecord, TelvarData)
    TELVAR_FIELD(std::string, text)
    TELVAR_FIELD(int, orga_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(int, count, 0)
};

// Over-temperature counts: of a person group or person (bars), of a time
// label (points; id the over-temperature reason in person answers).
class TemperatureStatisticsRecord : public TelvarData
{
    TELVAR_RECORD(TemperatureStatisticsRecord, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, text)
    TELVAR_FIELD(int, count, 0)
};

// Two integers of a distribution: (category, count), or for the first list
// of a person group (abnormal count, total count).
class StatisticsPair : public TelvarData
{
    TELVAR_RECORD(StatisticsPair, TelvarData)
    TELVAR_FIELD(int, first, 0)
    TELVAR_FIELD(int, second, 0)
};

// Snapshots of one target type: 2 pedestrian, 4 vehicle.
class SnapSampleCount : public TelvarData
{
    TELVAR_RECORD(SnapSampleCount, TelvarData)
    TELVAR_FIELD(int, target_type, 0)
    TELVAR_FIELD(int, count, 0)
    // Channels that took them.
    TELVAR_FIELD(int, channel_count, 0)
};

class OrgaSnapSamplesRecord : public TelvarData
{
    TELVAR_RECORD(OrgaSnapSamplesRecord, TelvarData)
    TELVAR_FIELD(int, orga_id, telvar::kUnsetInt)
    // Organisation name in bar answers, time label in drill-downs.
    TELVAR_FIELD(std::string, text)
    TELVAR_FIELD(std::vector<SnapSampleCount>, samples)
};

class ChannelSnapSamples : public TelvarData
{
    TELVAR_RECORD(ChannelSnapSamples, TelvarData)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(std::vector<SnapSampleCount>, samples)
};

// The snapshots of every channel of the user in one time slot.
class SnapSamplesSlot : public TelvarData
{
    TELVAR_RECORD(SnapSamplesSlot, TelvarData)
    TELVAR_FIELD(std::string, time)
    TELVAR_FIELD(std::vector<ChannelSnapSamples>, channels)
};

// Snapshot details of one major type: (minor type, count) pairs.
class SnapDetailGroup : public TelvarData
{
    TELVAR_RECORD(SnapDetailGroup, TelvarData)
    TELVAR_FIELD(int, major_type, 0)
    TELVAR_FIELD(std::vector<StatisticsPair>, minor_counts)
};

// Over-temperature alarms of one handling state (2 accepted, 0 not) in one slot.
class AlarmHandleRecord : public TelvarData
{
    TELVAR_RECORD(AlarmHandleRecord, TelvarData)
    TELVAR_FIELD(int, state, 0)
    TELVAR_FIELD(int, count, 0)
    TELVAR_FIELD(std::string, time)
};

// The organisation query of the over-temperature requests of organisations.
class StatisticsQueryOfOrga : public TelvarData
{
    TELVAR_RECORD(StatisticsQueryOfOrga, TelvarData)
    // Distribution requests: 1 temperature categories, 2 mask categories.
    TELVAR_FIELD(int, query_type, telvar::kUnsetInt)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, time_unit, telvar::kUnsetInt)
    // Channel table: first and last state counted (unset: all).
    TELVAR_FIELD(int, state_from, telvar::kUnsetInt)
    TELVAR_FIELD(int, state_to, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, stop_time)
    TELVAR_FIELD(std::vector<int>, orga_ids)
};

// One channel row of the over-temperature export table.
class TempAlarmHandleChnRecord : public TelvarData
{
    TELVAR_RECORD(TempAlarmHandleChnRecord, TelvarData)
    TELVAR_FIELD(int, orga_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, checked_persons, 0)
    TELVAR_FIELD(int, alarm_persons, 0)
    TELVAR_FIELD(int, handled_normal, 0)
    TELVAR_FIELD(int, handled_over, 0)
    TELVAR_FIELD(int, normal_persons, 0)
    TELVAR_FIELD(std::string, device_name)
    TELVAR_FIELD(std::string, channel_name)
};

// ---------------------------------------------------------------------------
// Request bases.

class TelvarStatisticsRangeRequest : public TelvarRequestMessage
{
    TELVAR_RECORD(TelvarStatisticsRangeRequest, TelvarRequestMessage)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
public:
    void setStartTime(const std::string &t) { start_time = t; }
    void setEndTime(const std::string &t) { end_time = t; }
};

// Bars of organisations: one record per organisation the scope gives.
class TelvarStatisticsOfOrgasRequest : public TelvarStatisticsRangeRequest
{
    TELVAR_RECORD(TelvarStatisticsOfOrgasRequest, TelvarStatisticsRangeRequest)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, time_unit, 2)
    TELVAR_FIELD(int, sort_order, 1)
    TELVAR_FIELD(int, scope, 2)
    TELVAR_FIELD(std::vector<int>, list_org)
public:
    void setListOrg(const std::vector<int> &ids) { list_org = ids; }
};

// Bars of devices, one page at a time.
class TelvarStatisticsOfDevicesRequest : public TelvarStatisticsRangeRequest
{
    TELVAR_RECORD(TelvarStatisticsOfDevicesRequest, TelvarStatisticsRangeRequest)
    TELVAR_FIELD(int, time_unit, 2)
    TELVAR_FIELD(int, sort_order, 1)
    // 0: every organisation of the user.
    TELVAR_FIELD(int, orga_id, 0)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, page_index, 1)
    TELVAR_FIELD(int, page_size, 10)
};

// Points of one organisation.
class TelvarStatisticsOfOrgaRequest : public TelvarStatisticsRangeRequest
{
    TELVAR_RECORD(TelvarStatisticsOfOrgaRequest, TelvarStatisticsRangeRequest)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, orga_id, 0)
    TELVAR_FIELD(int, time_unit, 2)
    TELVAR_FIELD(int, scope, 2)
};

// Points of one device.
class TelvarStatisticsOfDeviceRequest : public TelvarStatisticsRangeRequest
{
    TELVAR_RECORD(TelvarStatisticsOfDeviceRequest, TelvarStatisticsRangeRequest)
    TELVAR_FIELD(int, time_unit, 2)
    TELVAR_FIELD(std::string, uid)
public:
    void setUID(const std::string &u) { uid = u; }
};

class TelvarAlarmStatisticsResponse : public TelvarResponseMessage
{
    TELVAR_RECORD(TelvarAlarmStatisticsResponse, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<AlarmStatisticsRecord>, records)
};

class TelvarAlarmStatisticsPageResponse : public TelvarAlarmStatisticsResponse
{
    TELVAR_RECORD(TelvarAlarmStatisticsPageResponse, TelvarAlarmStatisticsResponse)
    TELVAR_FIELD(int, cur_page, 1)
    // Number of pages.
    TELVAR_FIELD(int, total, 0)
};

class TelvarOnlineStatisticsResponse : public TelvarResponseMessage
{
    TELVAR_RECORD(TelvarOnlineStatisticsResponse, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<OnlineStatisticsRecord>, records)
};

class TelvarOnlineStatisticsPageResponse : public TelvarOnlineStatisticsResponse
{
    TELVAR_RECORD(TelvarOnlineStatisticsPageResponse, TelvarOnlineStatisticsResponse)
    TELVAR_FIELD(int, cur_page, 1)
    TELVAR_FIELD(int, total, 0)
};

class TelvarTemperatureStatisticsResponse : public TelvarResponseMessage
{
    TELVAR_RECORD(TelvarTemperatureStatisticsResponse, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TemperatureStatisticsRecord>, records)
};

class TelvarOrgaSnapSamplesResponse : public TelvarResponseMessage
{
    TELVAR_RECORD(TelvarOrgaSnapSamplesResponse, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<OrgaSnapSamplesRecord>, records)
};

class TelvarDistributionResponse : public TelvarResponseMessage
{
    TELVAR_RECORD(TelvarDistributionResponse, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<StatisticsPair>, list1)
    TELVAR_FIELD(std::vector<StatisticsPair>, list2)
};

class TelvarStatisticsOfOrgaQueryRequest : public TelvarRequestMessage
{
    TELVAR_RECORD(TelvarStatisticsOfOrgaQueryRequest, TelvarRequestMessage)
    TELVAR_FIELD(StatisticsQueryOfOrga, query)
public:
    void setQueryStatisticsOfOrga(const StatisticsQueryOfOrga &q) { query = q; }
};

#define TELVAR_STATISTICS_PAIR(Stem, ReqBase, RespBase)                                           \
    class Telvar##Stem##RequestMessage : public ReqBase                                           \
    {                                                                                             \
        TELVAR_MESSAGE(Telvar##Stem##RequestMessage, ReqBase)                                     \
    };                                                                                            \
    class Telvar##Stem##ResponseMessage : public RespBase                                         \
    {                                                                                             \
        TELVAR_MESSAGE(Telvar##Stem##ResponseMessage, RespBase)                                   \
    };

// ---------------------------------------------------------------------------
// Alarm and online statistics.

TELVAR_STATISTICS_PAIR(GetAlarmStatisticsOfOrgas, TelvarStatisticsOfOrgasRequest, TelvarAlarmStatisticsResponse)
TELVAR_STATISTICS_PAIR(GetAlarmStatisticsOfDevices, TelvarStatisticsOfDevicesRequest, TelvarAlarmStatisticsPageResponse)
TELVAR_STATISTICS_PAIR(GetAlarmStatisticsOfOrga, TelvarStatisticsOfOrgaRequest, TelvarAlarmStatisticsResponse)
TELVAR_STATISTICS_PAIR(GetAlarmStatisticsOfDevice, TelvarStatisticsOfDeviceRequest, TelvarAlarmStatisticsResponse)
TELVAR_STATISTICS_PAIR(GetOnlineStatisticsOfOrgas, TelvarStatisticsOfOrgasRequest, TelvarOnlineStatisticsResponse)
TELVAR_STATISTICS_PAIR(GetOnlineStatisticsOfDevices, TelvarStatisticsOfDevicesRequest, TelvarOnlineStatisticsPageResponse)
TELVAR_STATISTICS_PAIR(GetOnlineStatisticsOfOrga, TelvarStatisticsOfOrgaRequest, TelvarOnlineStatisticsResponse)
TELVAR_STATISTICS_PAIR(GetOnlineStatisticsOfDevice, TelvarStatisticsOfDeviceRequest, TelvarOnlineStatisticsResponse)

// ---------------------------------------------------------------------------
// Over-temperature of person groups and persons.

class TelvarGetTemperatureStatisticsOfGroupsRequestMessage : public TelvarStatisticsRangeRequest
{
    TELVAR_MESSAGE(TelvarGetTemperatureStatisticsOfGroupsRequestMessage, TelvarStatisticsRangeRequest)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, time_unit, 2)
    TELVAR_FIELD(int, sort_order, 1)
    TELVAR_FIELD(int, scope, 2)
    TELVAR_FIELD(std::vector<int>, person_group_ids)
public:
    void setPersonGorupIDList(const std::vector<int> &ids) { person_group_ids = ids; }
};

class TelvarGetTemperatureStatisticsOfGroupRequestMessage : public TelvarStatisticsRangeRequest
{
    TELVAR_MESSAGE(TelvarGetTemperatureStatisticsOfGroupRequestMessage, TelvarStatisticsRangeRequest)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, time_unit, 2)
    TELVAR_FIELD(int, scope, 2)
    TELVAR_FIELD(int, group_id, 0)
};

class TelvarGetTempStatisticsDistributionOfGroupsRequestMessage : public TelvarStatisticsRangeRequest
{
    TELVAR_MESSAGE(TelvarGetTempStatisticsDistributionOfGroupsRequestMessage, TelvarStatisticsRangeRequest)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, time_unit, 2)
    TELVAR_FIELD(int, scope, 2)
    // 1: list 1 (abnormal, total); 2: list 2 (reason id, count).
    TELVAR_FIELD(int, distribution_kind, 1)
    TELVAR_FIELD(std::vector<int>, person_group_ids)
public:
    void setPersonGorupIDList(const std::vector<int> &ids) { person_group_ids = ids; }
};

class TelvarGetTemperatureStatisticsOfPersonsRequestMessage : public TelvarStatisticsRangeRequest
{
    TELVAR_MESSAGE(TelvarGetTemperatureStatisticsOfPersonsRequestMessage, TelvarStatisticsRangeRequest)
    TELVAR_FIELD(int, page_index, 1)
    TELVAR_FIELD(int, page_size, 10)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, time_unit, 2)
    TELVAR_FIELD(int, sort_order, 1)
    // 0: every group of the user.
    TELVAR_FIELD(int, group_id, 0)
};

class TelvarGetTemperatureStatisticsOfPersonRequestMessage : public TelvarStatisticsRangeRequest
{
    TELVAR_MESSAGE(TelvarGetTemperatureStatisticsOfPersonRequestMessage, TelvarStatisticsRangeRequest)
    TELVAR_FIELD(int, time_unit, 2)
    TELVAR_FIELD(int, person_id, 0)
};

class TelvarGetTemperatureStatisticsOfGroupsResponseMessage : public TelvarTemperatureStatisticsResponse
{
    TELVAR_MESSAGE(TelvarGetTemperatureStatisticsOfGroupsResponseMessage, TelvarTemperatureStatisticsResponse)
};
class TelvarGetTemperatureStatisticsOfGroupResponseMessage : public TelvarTemperatureStatisticsResponse
{
    TELVAR_MESSAGE(TelvarGetTemperatureStatisticsOfGroupResponseMessage, TelvarTemperatureStatisticsResponse)
};
class TelvarGetTempStatisticsDistributionOfGroupsResponseMessage : public TelvarDistributionResponse
{
    TELVAR_MESSAGE(TelvarGetTempStatisticsDistributionOfGroupsResponseMessage, TelvarDistributionResponse)
};
class TelvarGetTemperatureStatisticsOfPersonsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetTemperatureStatisticsOfPersonsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, cur_page, 1)
    // Number of pages.
    TELVAR_FIELD(int, total, 0)
    TELVAR_FIELD(std::vector<TemperatureStatisticsRecord>, records)
};
class TelvarGetTemperatureStatisticsOfPersonResponseMessage : public TelvarTemperatureStatisticsResponse
{
    TELVAR_MESSAGE(TelvarGetTemperatureStatisticsOfPersonResponseMessage, TelvarTemperatureStatisticsResponse)
};

// ---------------------------------------------------------------------------
// Snapshot traffic.

class TelvarGetSnapDetailSamplesOfOrgasRequestMessage : public TelvarStatisticsRangeRequest
{
    TELVAR_MESSAGE(TelvarGetSnapDetailSamplesOfOrgasRequestMessage, TelvarStatisticsRangeRequest)
    TELVAR_FIELD(int, time_unit, 2)
    TELVAR_FIELD(int, sort_order, 1)
    TELVAR_FIELD(int, scope, 2)
    TELVAR_FIELD(std::vector<int>, list_org)
public:
    void setListOrg(const std::vector<int> &ids) { list_org = ids; }
};

class TelvarGetSnapDetailSamplesOfOrgaRequestMessage : public TelvarStatisticsOfOrgaRequest
{
    TELVAR_MESSAGE(TelvarGetSnapDetailSamplesOfOrgaRequestMessage, TelvarStatisticsOfOrgaRequest)
};

// Command "get_snap_samples": every channel of the user, per time slot.
class TelvarGetSnapSamplesRequestMessage : public TelvarStatisticsRangeRequest
{
    TELVAR_MESSAGE(TelvarGetSnapSamplesRequestMessage, TelvarStatisticsRangeRequest)
    TELVAR_FIELD(int, time_unit, 2)
};

// Command "get_snap_detail_samples": of one channel, or of an organisation
// (orga_id set) with its scope.
class TelvarGetSnapDetailSamplesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetSnapDetailSamplesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(std::string, begin_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(int, time_unit, 2)
    TELVAR_FIELD(int, target_type, 4)
    TELVAR_FIELD(int, orga_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, scope, 2)
public:
    void setChannelUid(const std::string &uid) { channel_uid = uid; }
    void setBeginTime(const std::string &t) { begin_time = t; }
    void setEndTIme(const std::string &t) { end_time = t; }
};

class TelvarGetSnapDetailSamplesOfOrgasResponseMessage : public TelvarOrgaSnapSamplesResponse
{
    TELVAR_MESSAGE(TelvarGetSnapDetailSamplesOfOrgasResponseMessage, TelvarOrgaSnapSamplesResponse)
};
class TelvarGetSnapDetailSamplesOfOrgaResponseMessage : public TelvarOrgaSnapSamplesResponse
{
    TELVAR_MESSAGE(TelvarGetSnapDetailSamplesOfOrgaResponseMessage, TelvarOrgaSnapSamplesResponse)
};
class TelvarGetSnapSamplesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetSnapSamplesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<SnapSamplesSlot>, snap_slots)
};
class TelvarGetSnapDetailSamplesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetSnapDetailSamplesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<SnapDetailGroup>, groups)
};

// ---------------------------------------------------------------------------
// Over-temperature alarms of organisations.

class TelvarTempAlarmHandleResponse : public TelvarResponseMessage
{
    TELVAR_RECORD(TelvarTempAlarmHandleResponse, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<AlarmHandleRecord>, records)
};

class TelvarTempAlarmHandleChnsResponse : public TelvarResponseMessage
{
    TELVAR_RECORD(TelvarTempAlarmHandleChnsResponse, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TempAlarmHandleChnRecord>, records)
};

TELVAR_STATISTICS_PAIR(GetTempAlarmHandleStatisticsOfOrga, TelvarStatisticsOfOrgaQueryRequest, TelvarTempAlarmHandleResponse)
TELVAR_STATISTICS_PAIR(GetTempStatisticsDistributionOfOrgas, TelvarStatisticsOfOrgaQueryRequest, TelvarDistributionResponse)
TELVAR_STATISTICS_PAIR(GetTempAlarmHandleStatisticsOfOrgaChns, TelvarStatisticsOfOrgaQueryRequest, TelvarTempAlarmHandleChnsResponse)

#undef TELVAR_STATISTICS_PAIR

// Every stem once, for the tables in statisticsmessages.cpp.
#define TELVAR_STATISTICS_STEMS(X)                                                                \
    X(GetAlarmStatisticsOfDevice)                                                                 \
    X(GetAlarmStatisticsOfDevices)                                                                \
    X(GetAlarmStatisticsOfOrga)                                                                   \
    X(GetAlarmStatisticsOfOrgas)                                                                  \
    X(GetOnlineStatisticsOfDevice)                                                                \
    X(GetOnlineStatisticsOfDevices)                                                               \
    X(GetOnlineStatisticsOfOrga)                                                                  \
    X(GetOnlineStatisticsOfOrgas)                                                                 \
    X(GetSnapDetailSamples)                                                                       \
    X(GetSnapSamples)                                                                             \
    X(GetTempAlarmHandleStatisticsOfOrga)                                                         \
    X(GetTempStatisticsDistributionOfGroups)                                                      \
    X(GetTempStatisticsDistributionOfOrgas)                                                       \
    X(GetTempAlarmHandleStatisticsOfOrgaChns)                                                     \
    X(GetTemperatureStatisticsOfGroup)                                                            \
    X(GetTemperatureStatisticsOfGroups)                                                           \
    X(GetTemperatureStatisticsOfPerson)                                                           \
    X(GetTemperatureStatisticsOfPersons)                                                          \
    X(GetSnapDetailSamplesOfOrga)                                                                 \
    X(GetSnapDetailSamplesOfOrgas)
