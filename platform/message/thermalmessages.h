#pragma once

// Thermal snapshot strategies of channels, thermal snapshots, and the
// thermal camera configuration commands.

#include "dm/deviceparamrecords.h"
#include "dm/thermalrecords.h"
#include "message/deviceparammessages.h"
#include "message/telvarmessage.h"

// One segment of a policy's defence time: a day of the week as the schedule
// editor numbers it, and its start and end as "HH-MM" ("24-00" ends the day).
class ThermalStrategyTimeSegment : public TelvarData
{
    TELVAR_RECORD(ThermalStrategyTimeSegment, TelvarData)
    TELVAR_FIELD(int, weekDay, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, startTime)
    TELVAR_FIELD(std::string, endTime)
};

// Whether a thermal channel takes snapshots on a temperature alarm, how many
// and how far apart, and in which defence time. One per channel; strategyId
// -99999 in a policy to be added.
class ST_MSGThermalStrategyParamsInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGThermalStrategyParamsInfo, TelvarData)
    TELVAR_FIELD(int, strategyId, telvar::kUnsetInt)
    // 1 on; read as on when greater than 0.
    TELVAR_FIELD(int, enable, 0)
    TELVAR_FIELD(std::string, channelUID)
    // Seconds between two snapshots, 1 to 10.
    TELVAR_FIELD(int, snapInterval, telvar::kUnsetInt)
    // Snapshots per alarm, 1 to 10.
    TELVAR_FIELD(int, snapCount, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ThermalStrategyTimeSegment>, timeList)
};

class TelvarGetThermalStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetThermalStrategyRequestMessage, TelvarRequestMessage)
    // Empty: the policies of every thermal channel the user sees.
    TELVAR_FIELD(std::string, channel_uid)
public:
    void setChannelUID(const std::string &uid) { channel_uid = uid; }
};

class TelvarGetThermalStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetThermalStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGThermalStrategyParamsInfo>, strategies)
};

class TelvarAddThermalStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddThermalStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGThermalStrategyParamsInfo, thermal_strategy_params_info)
public:
    void setThermalStrategyParamsInfo(const ST_MSGThermalStrategyParamsInfo &info) { thermal_strategy_params_info = info; }
};

class TelvarAddThermalStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddThermalStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// Replaces the policy of that strategyId (of the same channel).
class TelvarSetThermalStrategyRequestMessage : public TelvarAddThermalStrategyRequestMessage
{
    TELVAR_MESSAGE(TelvarSetThermalStrategyRequestMessage, TelvarAddThermalStrategyRequestMessage)
};

class TelvarSetThermalStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetThermalStrategyResponseMessage, TelvarResponseMessage)
};

class TelvarGetThermalSnapRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetThermalSnapRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
    // Local "yyyy-MM-dd HH:mm:ss", both included.
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    // 1 over-temperature snapshots only.
    TELVAR_FIELD(int, over_temperature_only, 0)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 0)
public:
    void setChannelUIDList(const std::vector<std::string> &uids) { channel_uids = uids; }
    void setStartTime(const std::string &t) { start_time = t; }
    void setEndTime(const std::string &t) { end_time = t; }
};

// Newest first.
class TelvarGetThermalSnapResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetThermalSnapResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGThermalSnapInfo>, snaps)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, total_count, 0)
};

// ---- thermal camera configuration (device commands) ----
// Each names the channel's central server (CMU id in decimal), its UID and
// its device id, and carries its command (setCmd): "get_thermal_ability",
// "get_thermal_base_param", "set_thermal_base_param",
// "get_thermal_area_info", "set_thermal_area_info".
#define TELVAR_THERMAL_TARGET                                                                   \
    TELVAR_DEVICE_TARGET                                                                        \
public:                                                                                         \
    void setChannelUid(const std::string &uid) { channel_uid = uid; }                           \
    void setDeviceId(int id) { device_id = id; }                                                \
                                                                                                \
private:

class TelvarGetThermalAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetThermalAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_THERMAL_TARGET
};

class TelvarGetThermalAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetThermalAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarThermalAbility, ability)
};

class TelvarGetThermalBaseParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetThermalBaseParamRequestMessage, TelvarRequestMessage)
    TELVAR_THERMAL_TARGET
};

class TelvarGetThermalBaseParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetThermalBaseParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarThermalBaseParam, param)
};

// A field left unset keeps the device's value.
class TelvarSetThermalBaseParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetThermalBaseParamRequestMessage, TelvarRequestMessage)
    TELVAR_THERMAL_TARGET
    TELVAR_FIELD(TelvarThermalBaseParam, param)
public:
    void setThermalBaseParam(const TelvarThermalBaseParam &p) { param = p; }
};

class TelvarSetThermalBaseParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetThermalBaseParamResponseMessage, TelvarResponseMessage)
};

class TelvarGetThermalAreaInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetThermalAreaInfoRequestMessage, TelvarRequestMessage)
    TELVAR_THERMAL_TARGET
    // 1: the areas of the mode in use.
    TELVAR_FIELD(int, query_type, telvar::kUnsetInt)
    // The areas asked; empty for all of them.
    TELVAR_FIELD(std::vector<int>, area_id_list)
    // Who asks: unset for the configuration tab; 1 the temperature history of
    // a recorder's channel, 2 of a thermal camera. A history lookup of a
    // channel that has no areas fails with ThermalNoArea.
    TELVAR_FIELD(int, source, telvar::kUnsetInt)
public:
    void setQueryType(int type) { query_type = type; }
    void setAreaIdList(const std::vector<int> &ids) { area_id_list = ids; }
    void setSource(int value) { source = value; }
};

// The area sets of the channel; the first is the one in use.
class TelvarGetThermalAreaInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetThermalAreaInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarThermalTemperatureParam>, thermal_temperature_params)
};

// Replaces the area set of the set's mode (and preset).
class TelvarSetThermalAreaInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetThermalAreaInfoRequestMessage, TelvarRequestMessage)
    TELVAR_THERMAL_TARGET
    TELVAR_FIELD(std::vector<TelvarThermalTemperatureParam>, thermal_temperature_params)
    // 2: replace the set.
    TELVAR_FIELD(int, operate_type, telvar::kUnsetInt)
public:
    void setThermalTemperatureParamList(const std::vector<TelvarThermalTemperatureParam> &list)
    {
        thermal_temperature_params = list;
    }
    void setOperateType(int type) { operate_type = type; }
};

class TelvarSetThermalAreaInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetThermalAreaInfoResponseMessage, TelvarResponseMessage)
};

// ---- temperature history ----

// The conditions of a temperature history search. Temperatures in degrees
// Celsius; times local "yyyy-MM-dd hh:mm:ss", both included.
class TelvarQueryHistAreaTemp : public TelvarData
{
    TELVAR_RECORD(TelvarQueryHistAreaTemp, TelvarData)
    // The channels searched; empty for every channel the user sees.
    TELVAR_FIELD(std::vector<ST_MsgChannelUidInfo>, channel_uid_list)
    // The areas searched (ids within each channel); empty for all.
    TELVAR_FIELD(std::vector<int>, area_id_list)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    // A sample matches when its maximum lies in the range.
    TELVAR_FIELD(float, min_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, max_temperature, kThermalUnsetFloat)
    // 1 all samples, 2 those whose maximum reached the area's alarm temperature.
    TELVAR_FIELD(int, temperature_type, 1)
    // Seconds between the samples answered; 0 every sample.
    TELVAR_FIELD(int, interval, 0)
    // Part of the device's or the area's name; empty for any.
    TELVAR_FIELD(std::string, key_word)
    // 1 the platform's store, 2 a recorder's: a search the recorder keeps
    // open under search_id.
    TELVAR_FIELD(int, query_kind, 1)
    TELVAR_FIELD(int, search_id, -1)
public:
    void setChannelUidList(const std::vector<ST_MsgChannelUidInfo> &list) { channel_uid_list = list; }
    void setAreaIdList(const std::vector<int> &ids) { area_id_list = ids; }
    void setStartTime(const std::string &t) { start_time = t; }
    void setEndTime(const std::string &t) { end_time = t; }
    void setMinTemperature(float t) { min_temperature = t; }
    void setMaxTemperature(float t) { max_temperature = t; }
    void setTemperatureType(int t) { temperature_type = t; }
    void setInterval(int seconds) { interval = seconds; }
    void setKeyWord(const std::string &text) { key_word = text; }
    void setQueryKind(int kind) { query_kind = kind; }
    void setSearchId(int id) { search_id = id; }
};

// One sample of one area. Temperatures in degrees Celsius.
class ST_MsgGetThermalHistAreaTemp : public TelvarData
{
    TELVAR_RECORD(ST_MsgGetThermalHistAreaTemp, TelvarData)
    TELVAR_FIELD(std::string, device_name)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, area_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, area_name)
    // Local "yyyy-MM-dd hh:mm:ss".
    TELVAR_FIELD(std::string, time)
    TELVAR_FIELD(float, max_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, min_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, average_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, alarm_temperature, kThermalUnsetFloat)
    // The preset the camera measured at; 0 or below none.
    TELVAR_FIELD(int, preset, 0)
};

class TelvarGetThermalHistoryAreaTemperatureRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetThermalHistoryAreaTemperatureRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarQueryHistAreaTemp, query_info)
    TELVAR_FIELD(int, pageNum, 1)
    TELVAR_FIELD(int, pageSize, 20)
    // Not read by the server; callers leave it unset.
    TELVAR_FIELD(int, pageCount, telvar::kUnsetInt)
public:
    void setQueryInfo(const TelvarQueryHistAreaTemp &info) { query_info = info; }
};

// In time order, then channel and area. A recorder search (query kind 2)
// answers the id of the search it opened or went on with; a search id the
// recorder no longer knows fails with ThermalSearchExpired and the id of a
// fresh search to ask again with.
class TelvarGetThermalHistoryAreaTemperatureResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetThermalHistoryAreaTemperatureResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MsgGetThermalHistAreaTemp>, records)
    TELVAR_FIELD(int, pageNum, 1)
    TELVAR_FIELD(int, pageCount, 0)
    TELVAR_FIELD(int, pageSize, 0)
    TELVAR_FIELD(int, totalCount, 0)
    TELVAR_FIELD(int, search_id, -1)
};

// ---- live temperatures and patrols ----

// One area's figures at one moment, in degrees Celsius. over: the area's
// alarm is on and the figures reach its alarm (the maximum its alarm
// temperature; for a difference alarm, maximum less minimum).
class TelvarThermalAreaFigure : public TelvarData
{
    TELVAR_RECORD(TelvarThermalAreaFigure, TelvarData)
    TELVAR_FIELD(int, area_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, area_name)
    TELVAR_FIELD(float, max_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, min_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, average_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, alarm_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(int, over, 0)
};

// What one thermal channel measures at one moment: every area of the set in
// use (a camera measuring by preset: of the preset it stands at).
class TelvarThermalChannelFigures : public TelvarData
{
    TELVAR_RECORD(TelvarThermalChannelFigures, TelvarData)
    TELVAR_FIELD(std::string, channel_uid)
    // Seconds since the epoch of the measurement.
    TELVAR_FIELD(qint64, time, 0)
    // The preset of the areas measured; 0 or below none.
    TELVAR_FIELD(int, preset, 0)
    TELVAR_FIELD(std::vector<TelvarThermalAreaFigure>, areas)
};

// The live figures of at most nine thermal channels.
class TelvarGetThermalLiveTemperatureRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetThermalLiveTemperatureRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
};

// In the order asked.
class TelvarGetThermalLiveTemperatureResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetThermalLiveTemperatureResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarThermalChannelFigures>, channels)
};

// One stop of a patrol: the preset turned to, how long the camera stays
// there before the areas are read (seconds, 1 to 3600) and the areas read.
class TelvarThermalPatrolStop : public TelvarData
{
    TELVAR_RECORD(TelvarThermalPatrolStop, TelvarData)
    TELVAR_FIELD(int, preset_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, dwell_seconds, 10)
    TELVAR_FIELD(std::vector<int>, area_ids)
};

// A user's patrol of one PTZ thermal channel, at most 32 stops. The server
// keeps one per user and channel.
class TelvarThermalPatrolPlan : public TelvarData
{
    TELVAR_RECORD(TelvarThermalPatrolPlan, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    // Written by the server: the signed-in user's id.
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarThermalPatrolStop>, stops)
};

class TelvarGetThermalPatrolPlanRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetThermalPatrolPlanRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, channel_uid)
};

// No stops when the user has no plan for the channel.
class TelvarGetThermalPatrolPlanResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetThermalPatrolPlanResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarThermalPatrolPlan, plan)
};

// Replaces the user's plan of the plan's channel.
class TelvarSetThermalPatrolPlanRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetThermalPatrolPlanRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarThermalPatrolPlan, plan)
};

class TelvarSetThermalPatrolPlanResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetThermalPatrolPlanResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// One area read at one stop of a patrol, in degrees Celsius.
class TelvarThermalPatrolReading : public TelvarData
{
    TELVAR_RECORD(TelvarThermalPatrolReading, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    // Who patrolled.
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, preset_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, area_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, area_name)
    // Local "yyyy-MM-dd hh:mm:ss".
    TELVAR_FIELD(std::string, time)
    TELVAR_FIELD(float, max_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, min_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, average_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(float, alarm_temperature, kThermalUnsetFloat)
    TELVAR_FIELD(int, over, 0)
    // The alarm the reading raised; unset when none.
    TELVAR_FIELD(int, alarm_id, telvar::kUnsetInt)
};

// Reads the areas of a stop where the camera stands now (at the preset
// named): the server stores one reading per area and raises an
// over-temperature alarm of the channel for every reading over its alarm.
class TelvarThermalPatrolReadRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarThermalPatrolReadRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, preset_id, telvar::kUnsetInt)
    // Empty for every area.
    TELVAR_FIELD(std::vector<int>, area_ids)
};

class TelvarThermalPatrolReadResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarThermalPatrolReadResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarThermalPatrolReading>, readings)
};

// The stored readings of a channel, newest first, a page at a time.
class TelvarGetThermalPatrolReadingsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetThermalPatrolReadingsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
};

class TelvarGetThermalPatrolReadingsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetThermalPatrolReadingsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarThermalPatrolReading>, readings)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, total_count, 0)
};

// ---- health archives ----

// A person's health archive, by person id (queryFlag 1 the current entry
// first, 0 the whole history) or searched by libraries, name, certificate
// number and the time of the latest temperature.
class TelvarGetHealthArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetHealthArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, personId, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<int>, listPAGroupID)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(std::string, certificateNo)
    // "yyyy-MM-dd hh:mm:ss", both included; empty: any time.
    TELVAR_FIELD(std::string, searchTime)
    TELVAR_FIELD(std::string, searchTimeEnd)
    TELVAR_FIELD(int, pageNum, 1)
    TELVAR_FIELD(int, pageSize, 20)
    TELVAR_FIELD(int, queryFlag, 1)
    TELVAR_FIELD(bool, showSubOrg, false)
    // Carried; the server answers for the session's user.
    TELVAR_FIELD(int, userId, telvar::kUnsetInt)
public:
    void setListPAGroupID(const std::vector<int> &ids) { listPAGroupID = ids; }
    void setName(const std::string &text) { name = text; }
    void setCertificateNo(const std::string &text) { certificateNo = text; }
    void setSearchTime(const std::string &text) { searchTime = text; }
    void setSearchTimeEnd(const std::string &text) { searchTimeEnd = text; }
};

class TelvarGetHealthArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetHealthArchiveResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, pageNum, 1)
    TELVAR_FIELD(int, pageCount, 0)
    TELVAR_FIELD(int, pageSize, 0)
    TELVAR_FIELD(int, totalCount, 0)
    TELVAR_FIELD(std::vector<PersonHealthArchive>, archiveList)
};

// A new body-examination entry: it becomes the person's current one.
class TelvarAddHealthArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddHealthArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarHealthArchive, healthArchiveInfo)
public:
    void setHealthArchiveInfo(const TelvarHealthArchive &info) { healthArchiveInfo = info; }
};

class TelvarAddHealthArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddHealthArchiveResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// A person's over-temperature diagnoses, newest first.
class TelvarGetOvertempDiagnosisRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetOvertempDiagnosisRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, personId, telvar::kUnsetInt)
    TELVAR_FIELD(int, pageNum, 1)
    TELVAR_FIELD(int, pageSize, 50)
};

class TelvarGetOvertempDiagnosisResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetOvertempDiagnosisResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, totalCount, 0)
    TELVAR_FIELD(std::vector<OvertempDiagnosisInfo>, diagnosisList)
};

// A person's temperature readings in a time range, oldest first.
class TelvarGetPersonTempRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetPersonTempRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, personId, telvar::kUnsetInt)
    // 1: every reading of the range.
    TELVAR_FIELD(int, queryType, 1)
    TELVAR_FIELD(std::string, startTime)
    TELVAR_FIELD(std::string, endTime)
public:
    void setStartTime(const std::string &text) { startTime = text; }
    void setEndTime(const std::string &text) { endTime = text; }
};

class TelvarGetPersonTempResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetPersonTempResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<PersonTempRecord>, recordList)
};

// ---- temperature screening ----

// What the day's screening totals count: 1 the platform's snapshots, 2 the
// recorders', 3 both; 999 (no source chosen) is never sent.
enum ENUM_MSGQueryTimeTempSnapStatisticsType {
    QueryTempSnapStatisticsPlatform = 1,
    QueryTempSnapStatisticsNvr = 2,
    QueryTempSnapStatisticsAll = 3,
    QueryTempSnapStatisticsNone = 999,
};

// Today's screening totals of an organisation and everything below it.
class TelvarGetRealTimeTempSnapStatisticsOfOrgaRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRealTimeTempSnapStatisticsOfOrgaRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, statistics_type, QueryTempSnapStatisticsAll)
    // The server answers for the session's user only.
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, orga_id, telvar::kUnsetInt)
    // Today's local date, "yyyy-MM-dd", in both.
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
public:
    void setStartTime(const std::string &text) { start_time = text; }
    void setEndTime(const std::string &text) { end_time = text; }
};

class TelvarGetRealTimeTempSnapStatisticsOfOrgaResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRealTimeTempSnapStatisticsOfOrgaResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, total, 0)
    TELVAR_FIELD(int, over_temperature, 0)
    TELVAR_FIELD(int, no_mask, 0)
};

// Today's screening totals start again from now for every organisation
// the session's user sees (the screening page's manual clear).
class TelvarClearTemperatureSnapTotalsEachDayRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarClearTemperatureSnapTotalsEachDayRequestMessage, TelvarRequestMessage)
};

class TelvarClearTemperatureSnapTotalsEachDayResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarClearTemperatureSnapTotalsEachDayResponseMessage, TelvarResponseMessage)
    // The organisations whose totals start again.
    TELVAR_FIELD(int, cleared, 0)
};

// One IO output switched by hand: its number on the device (from 1) and 1
// to switch it on, 0 off.
class ST_MSGIoOutputParam : public TelvarData
{
    TELVAR_RECORD(ST_MSGIoOutputParam, TelvarData)
    TELVAR_FIELD(int, io_output, 0)
    TELVAR_FIELD(int, operation_type, 0)
};

// "set_io_output_param": the outputs to switch on a device.
class TelvarSetIoOutputParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetIoOutputParamRequestMessage, TelvarRequestMessage)
    TELVAR_THERMAL_TARGET
    TELVAR_FIELD(std::vector<ST_MSGIoOutputParam>, io_output_list)
public:
    void setIoOutputParamInfoList(const std::vector<ST_MSGIoOutputParam> &list) { io_output_list = list; }
};

// The outputs the device did not switch; empty when every one was.
class TelvarSetIoOutputParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetIoOutputParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGIoOutputParam>, failed_list)
};

// "get_io_output_state": which outputs of the channel's device are on now.
class TelvarGetIoOutputStateRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetIoOutputStateRequestMessage, TelvarRequestMessage)
    TELVAR_THERMAL_TARGET
};

class TelvarGetIoOutputStateResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetIoOutputStateResponseMessage, TelvarResponseMessage)
    // The numbers (from 1) of the outputs that are on.
    TELVAR_FIELD(std::vector<int>, on_outputs)
};

// Pushed to whoever sees a device when one of its outputs, or an output of
// one of its children (an alarm host's output module), goes on or off, by
// hand or by a linkage strategy.
class TelvarIoOutputStateNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarIoOutputStateNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    // The child's id; empty for the device's own outputs.
    TELVAR_FIELD(std::string, sub_channel_uid)
    TELVAR_FIELD(int, io_output, 0)
    TELVAR_FIELD(bool, on, false)
};
