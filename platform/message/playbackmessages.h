#pragma once

// Which recordings exist for a channel: days of a month, segments of a range.

#include "dm/recordrecords.h"
#include "message/telvarmessage.h"

class TelvarQueryRecordDateRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarQueryRecordDateRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, stream_id, 0)
    TELVAR_FIELD(int, year, 0)
    // 1 to 12.
    TELVAR_FIELD(int, month, 0)
    // Empty: every record type.
    TELVAR_FIELD(std::vector<int>, list_record_type)
public:
    void setChannelUID(const std::string &uid) { channel_uid = uid; }
    void setListRecordType(const std::vector<int> &types) { list_record_type = types; }
};

class TelvarQueryRecordDateResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarQueryRecordDateResponseMessage, TelvarResponseMessage)
    // The channel asked about, so that answers of several channels can be told apart.
    TELVAR_FIELD(std::string, channel_uid)
    // "yyyy-MM-dd", ascending, each day once.
    TELVAR_FIELD(std::vector<std::string>, dates)
};

// Which channels have recordings on one day: the playback tree marks them.
class TelvarQueryRecordChannelByDateRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarQueryRecordChannelByDateRequestMessage, TelvarRequestMessage)
    // "yyyy-MM-dd".
    TELVAR_FIELD(std::string, date)
    TELVAR_FIELD(int, stream_id, 0)
    // Empty: every record type.
    TELVAR_FIELD(std::vector<int>, list_record_type)
};

class TelvarQueryRecordChannelByDateResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarQueryRecordChannelByDateResponseMessage, TelvarResponseMessage)
    // The day asked about, so that an answer for an earlier day is told apart.
    TELVAR_FIELD(std::string, date)
    // The channels the session may play back that have a segment on the day,
    // ascending.
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
};

class TelvarRecordQueryRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarRecordQueryRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarRecord, record)
    // From 1; a page size of 0 or below means the server's 100.
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 0)
public:
    void setRecord(const TelvarRecord &query) { record = query; }
};

// Segments overlapping the range, by begin time.
class TelvarRecordQueryResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarRecordQueryResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarRecord>, records)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 0)
    TELVAR_FIELD(int, total_count, 0)
public:
    void get(std::vector<TelvarRecord> &out) const { out = records; }
};
