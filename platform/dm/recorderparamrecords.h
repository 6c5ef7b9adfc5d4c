#pragma once

// What recorders (network video recorders and DVRs) hold of their own: the
// record policy of each channel and their disks.

#include "dm/telvardata.h"

// One time range of a record schedule. Times are texts as
// ScheduleTime::timeFormatConvert writes them ("08-30", "24-00"); the week
// day counts 0 Sunday to 6 Saturday.
class ST_MSGRecordSchedule : public TelvarData
{
    TELVAR_RECORD(ST_MSGRecordSchedule, TelvarData)
    TELVAR_FIELD(int, weekDay, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, startTime)
    TELVAR_FIELD(std::string, endTime)
};

// A choice the recorder lists for a channel (a record type, say) and
// whether it is taken. The client carries these unchanged.
class ST_MSGRecordPolicyItem : public TelvarData
{
    TELVAR_RECORD(ST_MSGRecordPolicyItem, TelvarData)
    TELVAR_FIELD(int, value, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(bool, selected, false)
};

// The record policy of one recorder channel. The client edits the switches
// and the schedule and sends every other field back as it came.
class ST_MSGRecordPolicy : public TelvarData
{
    TELVAR_RECORD(ST_MSGRecordPolicy, TelvarData)
    TELVAR_FIELD(bool, recordEnable, false)
    // The channel's number on the recorder (not necessarily from 1).
    TELVAR_FIELD(int, channelNo, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channelName)
    TELVAR_FIELD(bool, audioEnable, false)
    TELVAR_FIELD(std::vector<ST_MSGRecordSchedule>, schedules)
    // 1 main stream, 2 sub stream.
    TELVAR_FIELD(int, streamType, telvar::kUnsetInt)
    // What the channel does now: 0 stopped, 1 recording (the recorder's own).
    TELVAR_FIELD(int, recordState, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_MSGRecordPolicyItem>, recordTypes)
    // Seconds kept before and after an alarm.
    TELVAR_FIELD(int, preRecordSeconds, telvar::kUnsetInt)
    TELVAR_FIELD(int, postRecordSeconds, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, remark)
};

// One disk of a recorder's disk report. Sizes in MB.
class ST_MSGDiskReport : public TelvarData
{
    TELVAR_RECORD(ST_MSGDiskReport, TelvarData)
    TELVAR_FIELD(int, diskNo, telvar::kUnsetInt)
    // 0 not recognised, 1 normal, 2 error, 3 no SD card, 4 write protected,
    // 6 formatting, 7 absent, 15 removed, 16 waiting for a format, 17 being removed.
    TELVAR_FIELD(int, status, telvar::kUnsetInt)
    TELVAR_FIELD(qint64, totalSize, 0)
    TELVAR_FIELD(qint64, freeSize, 0)
};

// One disk's parameters, written back whole.
class ST_MSGDiskParam : public TelvarData
{
    TELVAR_RECORD(ST_MSGDiskParam, TelvarData)
    TELVAR_FIELD(bool, readOnly, false)
    TELVAR_FIELD(int, diskNo, telvar::kUnsetInt)
    // 1 local disk, 2 network disk (the recorder's own).
    TELVAR_FIELD(int, diskType, telvar::kUnsetInt)
    TELVAR_FIELD(int, groupNo, telvar::kUnsetInt)
    // Days a recording is kept; 0 overwrites the oldest when the disk is full.
    TELVAR_FIELD(int, expirationDays, telvar::kUnsetInt)
    // Share of the disk recordings may take, in percent.
    TELVAR_FIELD(int, quotaPercent, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, diskName)
};
