#pragma once

// Recordings of channels: one segment of a recording, and the template of a
// segment query.

#include "dm/telvardata.h"

// Times are local "yyyy-MM-dd HH:mm:ss" texts, as the platform's recorders
// report them.
class TelvarRecord : public TelvarData
{
    TELVAR_RECORD(TelvarRecord, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    // 0 main stream, 1 sub stream.
    TELVAR_FIELD(int, stream_id, 0)
    // Of a query: 0 segments as recorded, 1 merged to whole minutes.
    TELVAR_FIELD(int, precision, 0)
    TELVAR_FIELD(std::string, begin_time)
    TELVAR_FIELD(std::string, end_time)
    // Of a segment: 1 continuous, 2 alarm, 3 motion.
    TELVAR_FIELD(int, record_type, 1)
    // Of an alarm segment: the alarm type code, else 0.
    TELVAR_FIELD(int, alarm_type, 0)
    TELVAR_FIELD(std::string, file_name)
    // Kilobytes.
    TELVAR_FIELD(int, file_size, 0)
    // Of a query: record types and alarm types wanted; empty means every one.
    TELVAR_FIELD(std::vector<int>, list_record_type)
    TELVAR_FIELD(std::vector<int>, list_alarm_type)
public:
    void setChannelUID(const std::string &uid) { channel_uid = uid; }
    void setBeginTime(const std::string &time) { begin_time = time; }
    void setEndTime(const std::string &time) { end_time = time; }
    void setListRecordType(const std::vector<int> &types) { list_record_type = types; }
    void setListAlarmType(const std::vector<int> &types) { list_alarm_type = types; }
};
