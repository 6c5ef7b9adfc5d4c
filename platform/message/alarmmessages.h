#pragma once

// Alarms: real-time and history lists, processing and resets, the
// processing results (ranks), the comparison, over-temperature and mask
// alarm details, over-temperature processing and its reason types, and the
// comparison notice.

#include "dm/ailiverecords.h"
#include "dm/airecords.h"
#include "dm/alarmrecords.h"
#include "message/platemessages.h"
#include "message/telvarmessage.h"

// Paging of the alarm lists: pages count from 1.
#define TELVAR_ALARM_PAGE_ANSWER                 \
    TELVAR_FIELD(int, page_no, 1)                \
    TELVAR_FIELD(int, page_count, 0)             \
    TELVAR_FIELD(int, page_size, 0)              \
    TELVAR_FIELD(int, total_count, 0)

// The untreated alarms the user sees, newest first.
class TelvarListRealAlarmsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarListRealAlarmsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 20)
    TELVAR_FIELD(int, list_type, 3)
};

class TelvarListRealAlarmsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarListRealAlarmsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarAlarmMessage>, alarms)
    TELVAR_ALARM_PAGE_ANSWER
};

// Stored alarms by device name, time, type and process status, newest first.
class TelvarListHistoryAlarmsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarListHistoryAlarmsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 20)
    // Part of the device name; empty for all.
    TELVAR_FIELD(std::string, device_name)
    // "yyyy-MM-dd hh:mm:ss", both included; empty for no bound.
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    // Empty for every type.
    TELVAR_FIELD(std::vector<int>, alarm_type_codes)
    // Unset for every status.
    TELVAR_FIELD(int, process_status, telvar::kUnsetInt)
    // Empty for every channel.
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
    // Only these alarms (at most 1000), when given; the other conditions
    // still apply.
    TELVAR_FIELD(std::vector<int>, alarm_ids)
};

class TelvarListHistoryAlarmsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarListHistoryAlarmsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarAlarmMessage>, alarms)
    TELVAR_ALARM_PAGE_ANSWER
};

// Processing results (alarm_status 2, note, rank) or resets (reset_status 2)
// of the alarms named by id. The server writes the operator and the time.
class TelvarUpdateAlarmsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarUpdateAlarmsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<TelvarAlarmMessage>, alarms)
};

class TelvarUpdateAlarmsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarUpdateAlarmsResponseMessage, TelvarResponseMessage)
};

class TelvarGetAlarmRankListRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAlarmRankListRequestMessage, TelvarRequestMessage)
};

class TelvarGetAlarmRankListResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAlarmRankListResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarAlarmRank>, ranks)
};

class TelvarGetOverTemperatureAlarmRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetOverTemperatureAlarmRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    // One alarm, when set.
    TELVAR_FIELD(int, alarm_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr1, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr2, telvar::kUnsetInt)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 20)
    // The alarm search's condition; unset or empty for none.
    TELVAR_FIELD(int, person_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, process_status, telvar::kUnsetInt)
    // 2 every alarm, 1 persons of a group, 0 strangers.
    TELVAR_FIELD(int, person_type, telvar::kUnsetInt)
    // "yyyy-MM-dd hh:mm:ss"
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
public:
    void setStartTime(const std::string &t) { start_time = t; }
    void setEndTime(const std::string &t) { end_time = t; }
    void setListChannelUid(const std::vector<std::string> &uids) { channel_uids = uids; }
};

class TelvarGetOverTemperatureAlarmResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetOverTemperatureAlarmResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<OverTemperatureAlarmRecord>, records)
    TELVAR_ALARM_PAGE_ANSWER
};

class TelvarGetCompareAlarmRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetCompareAlarmRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    // One alarm, when set.
    TELVAR_FIELD(int, alarm_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr1, telvar::kUnsetInt)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 20)
    // The alarm search's condition; unset or empty for none.
    TELVAR_FIELD(int, person_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, process_status, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<int>, alarm_types)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
public:
    void setlistAlarmType(const std::vector<int> &types) { alarm_types = types; }
    void setStartTime(const std::string &t) { start_time = t; }
    void setEndTime(const std::string &t) { end_time = t; }
};

class TelvarGetCompareAlarmResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetCompareAlarmResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<CompareAlarmRecord>, records)
    TELVAR_ALARM_PAGE_ANSWER
};

// The mask alarms.
class TelvarGetIntelligentRecognitionAlarmARequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetIntelligentRecognitionAlarmARequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGIntelligentRecAlarmReqInfo, query_info)
public:
    void setQueryInfo(const ST_MSGIntelligentRecAlarmReqInfo &info) { query_info = info; }
};

class TelvarGetIntelligentRecognitionAlarmAResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetIntelligentRecognitionAlarmAResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TargetCompareAlarmRecord>, records)
    TELVAR_ALARM_PAGE_ANSWER
};

// The licence-plate alarms.
class TelvarGetTargetCompareAlarmRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetTargetCompareAlarmRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    // The plate library of the matched plate; unset for every library.
    TELVAR_FIELD(int, library_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, process_status, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<int>, alarm_types)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 20)
public:
    void setlistAlarmType(const std::vector<int> &types) { alarm_types = types; }
    void setStartTime(const std::string &t) { start_time = t; }
    void setEndTime(const std::string &t) { end_time = t; }
};

class TelvarGetTargetCompareAlarmResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetTargetCompareAlarmResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TargetCompareAlarmRecord>, records)
    // How many picture transfers the page needs: one per record.
    TELVAR_FIELD(int, record_count, 0)
    TELVAR_ALARM_PAGE_ANSWER
};

class TelvarProcessOverTemperatureAlarmRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarProcessOverTemperatureAlarmRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<TelvarProcessOverTemperatureAlarm>, records)
};

class TelvarProcessOverTemperatureAlarmResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarProcessOverTemperatureAlarmResponseMessage, TelvarResponseMessage)
};

class TelvarAddOverTemperatureReasonRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddOverTemperatureReasonRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, reason_type_name)
public:
    void setReasonTypeName(const std::string &name) { reason_type_name = name; }
};

class TelvarAddOverTemperatureReasonResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddOverTemperatureReasonResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

class TelvarDeleteOverTemperatureReasonRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDeleteOverTemperatureReasonRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
public:
    void setId(int value) { id = value; }
};

class TelvarDeleteOverTemperatureReasonResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDeleteOverTemperatureReasonResponseMessage, TelvarResponseMessage)
    // The deleted reason's name, for the operation log.
    TELVAR_FIELD(std::string, reason_type_name)
};

// A comparison or temperature result of an analysis server.
class TelvarCompareNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarCompareNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, alarm_type_code, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarSnapTargetSource, snap_target)
    TELVAR_FIELD(TelvarCompareResultPersonInfo, person)
    TELVAR_FIELD(float, similarity, 0.0f)
    // The live views' form: the snapshot's id, every archive it was matched
    // against (empty for a stranger), and where it was compared: 1 a
    // platform analysis server (pictures on that server), 2 a recorder
    // (pictures over the session's own connection).
    TELVAR_FIELD(qint64, snap_id, 0)
    TELVAR_FIELD(std::vector<TelvarArchiveCompareInfo>, list_archive)
    TELVAR_FIELD(int, data_source, 1)
    // A plate snapshot's (target type 3) plate as it was read, and its country.
    TELVAR_FIELD(TelvarRetrievalVehicle, vehicle)
public:
    TelvarSnapTargetInfo getSnapTarget() const
    {
        TelvarSnapTargetInfo info;
        info.snap_id = snap_id;
        info.source = snap_target;
        return info;
    }
    void setSnapTarget(const TelvarSnapTargetInfo &info)
    {
        snap_id = info.get_snap_id();
        snap_target = info.get_source();
    }
    const std::vector<TelvarArchiveCompareInfo> &getListArchive() const { return list_archive; }
    void setListArchive(const std::vector<TelvarArchiveCompareInfo> &list) { list_archive = list; }
};
using TelvarCompareNotifyMessageList = std::vector<TelvarCompareNotifyMessage>;
