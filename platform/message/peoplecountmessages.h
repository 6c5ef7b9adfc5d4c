#pragma once

// People counting: areas (regions), the counting channels of an area with
// their direction, the area's flow-prevention strategy and advanced
// parameters, clearing its figures, and the person-flow queries. The server
// takes the user from the session; a request's user id is not consulted.
// Operation types: 1 add, 2 modify, 3 delete.

#include "dm/peoplecountrecords.h"
#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

#include <map>
#include <string>
#include <vector>

// One counting channel of an area. direction_type: 1 positive (a crossing in
// the device's positive sense enters the area), 2 negative; unset where only
// the channel is meant (a removal).
class ST_MSGRegionChnUidDirectionType : public TelvarData
{
    TELVAR_RECORD(ST_MSGRegionChnUidDirectionType, TelvarData)
    TELVAR_FIELD(int, direction_type, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, chn_uid)
};

// One segment of a strategy's defence time: week day as ScheduleTime counts
// it (0 to 6), "HH-MM" texts from "00-00" to "24-00".
class ST_MSGFlowControlTimeSegment : public TelvarData
{
    TELVAR_RECORD(ST_MSGFlowControlTimeSegment, TelvarData)
    TELVAR_FIELD(int, week_day, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
};

class ST_MSGPeopleFlowControlStrategyInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGPeopleFlowControlStrategyInfo, TelvarData)
    TELVAR_FIELD(TelvarTargetFlowControlStrategy, strategy)
    TELVAR_FIELD(std::vector<ST_MSGFlowControlTimeSegment>, defence_time_list)
    TELVAR_FIELD(std::vector<TelvarTargetFlowControlStrategyLinkDevice>, io_output_list)
    // Not used by the client; travels empty.
    TELVAR_FIELD(std::vector<int>, value_list)
};

// An event that clears the area's count: an alarm of alarm_type_code on
// one of the IO inputs io_ports (from 1) of the device or channel chn_uid.
class ST_MSGRegionClearTrigger : public TelvarData
{
    TELVAR_RECORD(ST_MSGRegionClearTrigger, TelvarData)
    TELVAR_FIELD(int, alarm_type_code, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, chn_uid)
    TELVAR_FIELD(std::vector<int>, io_ports)
};

// One action linked to an IO input. eventType: 1 correct the staying count
// by param (decimal, "-" in front for persons leaving), 2 enable and 3
// disable the face panels' door linkage, 4 release the doors of
// channelUidList (the first channel of each face panel). enable 1 or 0.
class ST_MSGIoInputLinkageEvent : public TelvarData
{
    TELVAR_RECORD(ST_MSGIoInputLinkageEvent, TelvarData)
    TELVAR_FIELD(std::string, param)
    TELVAR_FIELD(int, enable, 0)
    TELVAR_FIELD(int, eventType, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<std::string>, channelUidList)
};

// Device uid -> IO input port (from 1) -> the actions of that input.
using TelvarIoInputLinkagePorts = std::map<int, std::vector<ST_MSGIoInputLinkageEvent>>;
using TelvarIoInputLinkageMap = std::map<std::string, TelvarIoInputLinkagePorts>;

// The advanced parameters of an area. Switches are 1 on, 2 off.
class ST_MSGRegionAdvancedParam : public TelvarData
{
    TELVAR_RECORD(ST_MSGRegionAdvancedParam, TelvarData)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    // Daily clearing of the staying count at clear_time ("hh-mm-ss").
    TELVAR_FIELD(int, auto_clear, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, clear_time)
    // The staying count starts from calibration_value after a clearing.
    TELVAR_FIELD(int, calibration_switch, 2)
    TELVAR_FIELD(int, calibration_value, 0)
    TELVAR_FIELD(int, trigger_clear, 2)
    // While the area is full, face panels do not open the door on a face.
    TELVAR_FIELD(int, auto_close_door, 2)
    TELVAR_FIELD(int, io_input_linkage, 2)
    TELVAR_FIELD(std::vector<ST_MSGRegionClearTrigger>, trigger_clear_list)
    TELVAR_FIELD(TelvarIoInputLinkageMap, io_input_linkage_map)
};

// Paging of the area-channel list: page numbers from 1; reserved unset.
class ST_MSGRegionPageInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGRegionPageInfo, TelvarData)
    TELVAR_FIELD(int, page_no, telvar::kUnsetInt)
    TELVAR_FIELD(int, page_count, telvar::kUnsetInt)
    TELVAR_FIELD(int, page_size, telvar::kUnsetInt)
    TELVAR_FIELD(int, reserved, telvar::kUnsetInt)
    TELVAR_FIELD(int, total_count, telvar::kUnsetInt)
};

// ---- areas ----

class TelvarGetRegionRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRegionRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
public:
    void setUserId(int id) { user_id = id; }
};

// Every area, in id order.
class TelvarGetRegionResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRegionResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarRegion>, regions)
};

class TelvarOperateRegionRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarOperateRegionRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, operate_type, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarRegion, region)
    // The areas a delete names.
    TELVAR_FIELD(std::vector<int>, region_ids)
public:
    void setOperateType(int type) { operate_type = type; }
    void setRegionInfo(const TelvarRegion &r) { region = r; }
    void setRegionIDList(const std::vector<int> &ids) { region_ids = ids; }
};

class TelvarOperateRegionResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarOperateRegionResponseMessage, TelvarResponseMessage)
    // After an add: the new area's id.
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
};

// ---- counting channels of an area ----

class TelvarGetRegionDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRegionDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGRegionPageInfo, page_info)
public:
    void setUserId(int id) { user_id = id; }
    void setRegionId(int id) { region_id = id; }
    void setPageInfo(const ST_MSGRegionPageInfo &p) { page_info = p; }
};

// One page of the area's channels that the session sees, in the order
// they were added.
class TelvarGetRegionDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRegionDeviceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGRegionPageInfo, page_info)
    TELVAR_FIELD(std::vector<ST_MSGRegionChnUidDirectionType>, region_devs)
};

class TelvarOperateRegionDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarOperateRegionDeviceRequestMessage, TelvarRequestMessage)
    // 1 add, 2 change the direction, 3 remove.
    TELVAR_FIELD(int, operate_type, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_MSGRegionChnUidDirectionType>, region_devs)
public:
    void setOperateType(int type) { operate_type = type; }
    void setRegionId(int id) { region_id = id; }
    void setRegionDevList(const std::vector<ST_MSGRegionChnUidDirectionType> &list) { region_devs = list; }
};

class TelvarOperateRegionDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarOperateRegionDeviceResponseMessage, TelvarResponseMessage)
};

// ---- flow-prevention strategy ----

class TelvarGetPeopleFlowControlStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetPeopleFlowControlStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
public:
    void setUserId(int id) { user_id = id; }
    void setRegionId(int id) { region_id = id; }
};

// The area's strategy (one entry; its id unset while none was stored).
class TelvarGetPeopleFlowControlStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetPeopleFlowControlStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGPeopleFlowControlStrategyInfo>, strategies)
};

class TelvarOperatePeopleFlowControlStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarOperatePeopleFlowControlStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, operate_type, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGPeopleFlowControlStrategyInfo, strategy_info)
public:
    void setOperateType(int type) { operate_type = type; }
    void setStrategyInfo(const ST_MSGPeopleFlowControlStrategyInfo &info) { strategy_info = info; }
};

class TelvarOperatePeopleFlowControlStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarOperatePeopleFlowControlStrategyResponseMessage, TelvarResponseMessage)
};

// ---- advanced parameters ----

class TelvarGetRegionAdvancedParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRegionAdvancedParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
public:
    void setUserId(int id) { user_id = id; }
    void setRegionId(int id) { region_id = id; }
};

class TelvarGetRegionAdvancedParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRegionAdvancedParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGRegionAdvancedParam, advanced_param)
};

class TelvarOperateRegionAdvancedParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarOperateRegionAdvancedParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, operate_type, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGRegionAdvancedParam, advanced_param)
public:
    void setOperateType(int type) { operate_type = type; }
    void setAdvancedParam(const ST_MSGRegionAdvancedParam &p) { advanced_param = p; }
};

class TelvarOperateRegionAdvancedParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarOperateRegionAdvancedParamResponseMessage, TelvarResponseMessage)
};

// ---- clearing ----

// clear_type 1: the staying count starts again (from the calibration value);
// 2: the area's stored figures are deleted. The outcome follows as a
// TelvarClearRegionStatisticsStateNotificationMessage.
class TelvarClearRegionStatisticsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarClearRegionStatisticsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, clear_type, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    // "hh-mm-ss" of the daily clearing the page shows; kind 1 only.
    TELVAR_FIELD(std::string, clear_time)
public:
    void setClearType(int type) { clear_type = type; }
    void setRegionId(int id) { region_id = id; }
    void setClearTime(const std::string &time) { clear_time = time; }
};

class TelvarClearRegionStatisticsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarClearRegionStatisticsResponseMessage, TelvarResponseMessage)
};

// clear_state 2: the clearing finished; 3: it failed. Other values are
// progress.
class TelvarClearRegionStatisticsStateNotificationMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarClearRegionStatisticsStateNotificationMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, clear_type, telvar::kUnsetInt)
    TELVAR_FIELD(int, clear_state, telvar::kUnsetInt)
};
Q_DECLARE_METATYPE(TelvarClearRegionStatisticsStateNotificationMessage)

// ---- person-flow queries ----
// Times are local "yyyy-MM-dd hh:mm:ss" texts; requests may cut them to the
// hour ("yyyy-MM-dd hh"), the minute or the day.

// One queried range; in an answer, value is the server's figure for the
// range its start names.
class ST_MSGRegionQueryTime : public TelvarData
{
    TELVAR_RECORD(ST_MSGRegionQueryTime, TelvarData)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(int, range_kind, telvar::kUnsetInt)
    TELVAR_FIELD(float, value, 0.0f)
};

// Persons entered and left in one slot (time: its start), of one channel
// (chn_uid) or of the area (chn_uid empty).
class RegionFlowRecord : public TelvarData
{
    TELVAR_RECORD(RegionFlowRecord, TelvarData)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, chn_uid)
    TELVAR_FIELD(std::string, time)
    TELVAR_FIELD(int, enterCount, 0)
    TELVAR_FIELD(int, leaveCount, 0)
};

// The flow of one queried range.
class RegionFlowTimeGroup : public TelvarData
{
    TELVAR_RECORD(RegionFlowTimeGroup, TelvarData)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(std::vector<RegionFlowRecord>, flows)
};

// Staying persons of one slot: the slot's average and its peak.
class RegionStayRecord : public TelvarData
{
    TELVAR_RECORD(RegionStayRecord, TelvarData)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, time)
    TELVAR_FIELD(int, averageStay, 0)
    TELVAR_FIELD(int, peak, 0)
};

class RegionFlowTarget : public TelvarData
{
    TELVAR_RECORD(RegionFlowTarget, TelvarData)
    TELVAR_FIELD(int, regionId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channelUid)
};

// statisticalMethod: 1 month, 2 day, 3 hours from startTime to endTime, 4
// week; statisticalType: 1 one channel, 2 several, 3 one area; queryFlag 1
// one entry per slot, 2 one per channel.
class ST_MSGRegionPeopleFlowStatisticsReq : public TelvarData
{
    TELVAR_RECORD(ST_MSGRegionPeopleFlowStatisticsReq, TelvarData)
    TELVAR_FIELD(int, userId, telvar::kUnsetInt)
    TELVAR_FIELD(int, statisticalMethod, telvar::kUnsetInt)
    TELVAR_FIELD(int, statisticalType, telvar::kUnsetInt)
    TELVAR_FIELD(int, queryFlag, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, queryTime)
    TELVAR_FIELD(std::string, startTime)
    TELVAR_FIELD(std::string, endTime)
    TELVAR_FIELD(std::vector<RegionFlowTarget>, targets)
};

// statisticalMethod 1: the month of queryTime by day; detailType 1 the
// minutes of a day, 2 the hours of a week, from startTime to endTime.
class ST_MSGRegionPeopleStayStatisticsReq : public TelvarData
{
    TELVAR_RECORD(ST_MSGRegionPeopleStayStatisticsReq, TelvarData)
    TELVAR_FIELD(int, userId, telvar::kUnsetInt)
    TELVAR_FIELD(int, statisticalMethod, telvar::kUnsetInt)
    TELVAR_FIELD(int, detailType, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, queryTime)
    TELVAR_FIELD(std::string, startTime)
    TELVAR_FIELD(std::string, endTime)
    TELVAR_FIELD(std::vector<int>, regionIds)
};

class TelvarGetRegionPeopleFlowRealTimeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleFlowRealTimeRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_MSGRegionQueryTime>, query_times)
public:
    void setUserId(int id) { user_id = id; }
    void setRegionId(int id) { region_id = id; }
    void setQueryTimeList(const std::vector<ST_MSGRegionQueryTime> &list) { query_times = list; }
};

class TelvarGetRegionPeopleFlowRealTimeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleFlowRealTimeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, enter_today, 0)
    TELVAR_FIELD(std::vector<RegionFlowTimeGroup>, groups)
};

class TelvarGetRegionPeopleStayRealTimeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleStayRealTimeRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, query_kind, 1)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(std::vector<ST_MSGRegionQueryTime>, query_times)
public:
    void setUserId(int id) { user_id = id; }
    void setRegionId(int id) { region_id = id; }
    void setStartTime(const std::string &t) { start_time = t; }
    void setEndTime(const std::string &t) { end_time = t; }
    void setQueryTimeList(const std::vector<ST_MSGRegionQueryTime> &list) { query_times = list; }
};

class TelvarGetRegionPeopleStayRealTimeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleStayRealTimeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGRegionQueryTime>, query_times)
    TELVAR_FIELD(std::vector<RegionStayRecord>, stays)
};

class TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, current_time)
public:
    void setUserId(int id) { user_id = id; }
    void setRegionId(int id) { region_id = id; }
    void setCurrentTime(const std::string &t) { current_time = t; }
};

// Today's entered and left, the staying persons now, those still staying
// since before today, the strategy's maximum and its early-alarm threshold.
class TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(RegionFlowRecord, flow)
    TELVAR_FIELD(int, stay_num, 0)
    TELVAR_FIELD(int, still_stay_num, 0)
    TELVAR_FIELD(int, max_num, telvar::kUnsetInt)
    TELVAR_FIELD(int, alarm_threshold, telvar::kUnsetInt)
};

class TelvarGetRegionPeopleFlowStatisticsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleFlowStatisticsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGRegionPeopleFlowStatisticsReq, query_info)
    TELVAR_FIELD(ST_MSGRegionPageInfo, page_info)
public:
    void setQueryInfo(const ST_MSGRegionPeopleFlowStatisticsReq &q) { query_info = q; }
    void setPageInfo(const ST_MSGRegionPageInfo &p) { page_info = p; }
};

class TelvarGetRegionPeopleFlowStatisticsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleFlowStatisticsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<RegionFlowRecord>, flows)
    // The page answered when the request carried paging (one entry per
    // channel): its number, size, count of pages and of entries.
    TELVAR_FIELD(ST_MSGRegionPageInfo, page_info)
};

class TelvarGetRegionPeopleStayStatisticsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleStayStatisticsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGRegionPeopleStayStatisticsReq, query_info)
public:
    void setQueryInfo(const ST_MSGRegionPeopleStayStatisticsReq &q) { query_info = q; }
};

class TelvarGetRegionPeopleStayStatisticsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleStayStatisticsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<RegionStayRecord>, stays)
};

// The stay detail: a kind of the statistics request.
class TelvarGetRegionPeopleStayDetailRequestMessage : public TelvarGetRegionPeopleStayStatisticsRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleStayDetailRequestMessage, TelvarGetRegionPeopleStayStatisticsRequestMessage)
};

class TelvarGetRegionPeopleStayDetailResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRegionPeopleStayDetailResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<RegionStayRecord>, stays)
};

// ---- simulator control ----

// How many areas the server keeps at most and at least.
class TelvarSimRegionLimitsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSimRegionLimitsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, max_regions, 64)
    TELVAR_FIELD(int, min_regions, 1)
};

class TelvarSimRegionLimitsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSimRegionLimitsResponseMessage, TelvarResponseMessage)
};

// The count engine's pace: every interval_ms each counting channel of an
// area makes crossings persons (interval_ms 0 holds the engine).
// positive_share: the share, in percent, of crossings in the positive sense.
class TelvarSimPeopleCountPaceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSimPeopleCountPaceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, interval_ms, 0)
    TELVAR_FIELD(int, crossings, 1)
    TELVAR_FIELD(int, positive_share, 50)
};

// What the engine did since the pace was last set: crossings made and
// stored, the longest ingest lag (ms between a tick's due time and its
// commit), and the IO outputs held now ("<uid>:<port>").
class TelvarSimPeopleCountPaceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSimPeopleCountPaceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(qint64, crossings_made, 0)
    TELVAR_FIELD(qint64, crossings_stored, 0)
    TELVAR_FIELD(int, max_lag_ms, 0)
    TELVAR_FIELD(std::vector<std::string>, outputs_held)
};

// Crossings or an IO input event as a device would report them: channel
// chn_uid counts entered_sense persons in its positive and left_sense in its
// negative sense; or (io_port set) an alarm of alarm_type_code on input
// io_port of the device or channel chn_uid. at: the device's time
// ("yyyy-MM-dd hh:mm:ss"), now when empty.
class TelvarSimPeopleCountEventRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSimPeopleCountEventRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, chn_uid)
    TELVAR_FIELD(int, positive, 0)
    TELVAR_FIELD(int, negative, 0)
    TELVAR_FIELD(int, io_port, telvar::kUnsetInt)
    TELVAR_FIELD(int, alarm_type_code, 2000)
    TELVAR_FIELD(std::string, at)
};

class TelvarSimPeopleCountEventResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSimPeopleCountEventResponseMessage, TelvarResponseMessage)
};

// An area's count now, as the engine keeps it: staying persons, entered and
// left since the last clearing, the face panels' door linkage (1 on, 2 off),
// doors released by IO inputs so far, and the daily clearing last done
// ("yyyy-MM-dd", empty before the first).
class TelvarSimRegionStateRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSimRegionStateRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
};

class TelvarSimRegionStateResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSimRegionStateResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, staying, 0)
    TELVAR_FIELD(int, entered, 0)
    TELVAR_FIELD(int, left, 0)
    TELVAR_FIELD(int, door_linkage, 1)
    TELVAR_FIELD(int, doors_released, 0)
    TELVAR_FIELD(std::string, last_daily_clear)
};
