#pragma once

// Alarm types of the platform, the alarms themselves and the records the
// alarm queries and the processing requests carry.

#include "dm/telvardata.h"

#include <QtCore/QMetaType>

class TelvarAlarmType : public TelvarData
{
    TELVAR_RECORD(TelvarAlarmType, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, alarm_type_code, telvar::kUnsetInt)
    // A "TK_..." key or a name the server was given.
    TELVAR_FIELD(std::string, alarm_type_name)
    // 1 server, 2 device, 3 channel, 4 comparison, 5 over-temperature,
    // 6 licence plate, 7 mask.
    TELVAR_FIELD(int, type_flag, telvar::kUnsetInt)
};

// One alarm as the server pushes and stores it.
class TelvarAlarmMessage : public TelvarData
{
    TELVAR_RECORD(TelvarAlarmMessage, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    // The channel (or device) that raised the alarm.
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(int, alarm_type_code, telvar::kUnsetInt)
    // 0 untreated, 1 being processed, 2 processed.
    TELVAR_FIELD(int, alarm_status, 0)
    // "yyyy-MM-dd hh:mm:ss"
    TELVAR_FIELD(std::string, alarm_time)
    // The operator's remark of the processing.
    TELVAR_FIELD(std::string, alarm_note)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, channel_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_name)
    TELVAR_FIELD(std::string, device_name)
    TELVAR_FIELD(int, device_type_code, telvar::kUnsetInt)
    TELVAR_FIELD(int, area_id, 0)
    TELVAR_FIELD(std::string, area_name)
    // The camera preset the alarm belongs to; unset when none.
    TELVAR_FIELD(int, presetid, telvar::kUnsetInt)
    // Degrees Celsius, for thermal alarms.
    TELVAR_FIELD(float, min_temperature, 0.0f)
    TELVAR_FIELD(float, max_temperature, 0.0f)
    TELVAR_FIELD(float, temperature_threshold, 0.0f)
    // The processing result (a TelvarAlarmRank code).
    TELVAR_FIELD(int, rank_code, telvar::kUnsetInt)
    // "yyyy-MM-dd hh:mm:ss" of the processing.
    TELVAR_FIELD(std::string, accept_time)
    // Who processed the alarm. The server writes the signed-in operator.
    TELVAR_FIELD(std::string, accepter)
    TELVAR_FIELD(std::string, occupier)
    // 2 when an update resets a processed alarm.
    TELVAR_FIELD(int, reset_alarm_status, telvar::kUnsetInt)
};
Q_DECLARE_METATYPE(TelvarAlarmMessage)

// A processing result the operator chooses (code and name).
class TelvarAlarmRank : public TelvarData
{
    TELVAR_RECORD(TelvarAlarmRank, TelvarData)
    TELVAR_FIELD(int, rank_code, telvar::kUnsetInt)
    // A "TK_..." key or a name the server was given.
    TELVAR_FIELD(std::string, rank_name)
};

// The snapshot target that travels with comparison and temperature
// notifications. Fields named attr/extra are the server's; this client only
// copies them.
class TelvarSnapTargetSource : public TelvarData
{
    TELVAR_RECORD(TelvarSnapTargetSource, TelvarData)
    // The analysis server that holds the pictures.
    TELVAR_FIELD(std::string, server_uid)
    TELVAR_FIELD(std::string, snap_url)
    TELVAR_FIELD(std::string, second_url)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(std::string, extra_text)
    TELVAR_FIELD(int, device_type, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, snap_time)
    TELVAR_FIELD(int, attr1, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr2, 0)
    TELVAR_FIELD(int, attr3, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr4, 1)
    TELVAR_FIELD(int, attr5, 1)
    // Unset: the target has no alarm and cannot be processed.
    TELVAR_FIELD(int, alarm_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr6, 0)
    TELVAR_FIELD(int, attr7, telvar::kUnsetInt)
    TELVAR_FIELD(int, temperature_flag, 0)
    // Degrees Celsius.
    TELVAR_FIELD(double, temperature, 0.0)
    // 1 over temperature.
    TELVAR_FIELD(int, temperature_state, 0)
    TELVAR_FIELD(bool, temperature_valid, false)
    TELVAR_FIELD(std::string, extra_text2)
public:
    // What the live views read of the server's fields: the target's type (0
    // a face, 3 a vehicle plate), the face's mask (1 worn, 2 none), and
    // whether the face was compared with the libraries (1).
    int get_target_type() const { return attr1; }
    void set_target_type(int value) { attr1 = value; }
    int get_mask_status() const { return attr2; }
    void set_mask_status(int value) { attr2 = value; }
    int get_compare_flag() const { return attr7; }
    void set_compare_flag(int value) { attr7 = value; }
};

// The matched person of a comparison or over-temperature alarm.
class TelvarCompareResultPersonInfo : public TelvarData
{
    TELVAR_RECORD(TelvarCompareResultPersonInfo, TelvarData)
    // Below 0: no match (a stranger).
    TELVAR_FIELD(int, person_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(std::string, extra_text)
    // 1 male, 2 female.
    TELVAR_FIELD(int, gender, telvar::kUnsetInt)
    // On the analysis server; a local path once downloaded.
    TELVAR_FIELD(std::string, face_url)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, extra_text2)
};

// The snapshot of a comparison or over-temperature alarm.
class TelvarCompareResultSnapFaceInfo : public TelvarData
{
    TELVAR_RECORD(TelvarCompareResultSnapFaceInfo, TelvarData)
    TELVAR_FIELD(std::string, snap_url)
    TELVAR_FIELD(std::string, second_url)
    TELVAR_FIELD(int, attr1, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr2, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr3, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr4, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr5, telvar::kUnsetInt)
    // 0..1; below 0 no match.
    TELVAR_FIELD(float, similarity, 0.0f)
    TELVAR_FIELD(int, temperature_flag, 0)
    TELVAR_FIELD(double, temperature, 0.0)
    TELVAR_FIELD(int, temperature_state, 0)
    TELVAR_FIELD(bool, temperature_valid, false)
    TELVAR_FIELD(std::string, extra_text2)
};

// An alarm with the person it matched and the face snapped, as the alarm
// queries answer it.
class PersonAlarmRecord : public TelvarData
{
    TELVAR_RECORD(PersonAlarmRecord, TelvarData)
    TELVAR_FIELD(std::string, server_uid)
    TELVAR_FIELD(TelvarAlarmMessage, alarm)
    TELVAR_FIELD(TelvarCompareResultPersonInfo, person)
    TELVAR_FIELD(TelvarCompareResultSnapFaceInfo, snap)
};

// One alarm of the comparison alarm query.
class CompareAlarmRecord : public PersonAlarmRecord
{
    TELVAR_RECORD(CompareAlarmRecord, PersonAlarmRecord)
};

// One alarm of the over-temperature alarm query, with an earlier processing.
class OverTemperatureAlarmRecord : public PersonAlarmRecord
{
    TELVAR_RECORD(OverTemperatureAlarmRecord, PersonAlarmRecord)
    TELVAR_FIELD(int, attr1, telvar::kUnsetInt)
    // Degrees Celsius, entered when the alarm was processed.
    TELVAR_FIELD(double, actual_temperature, 0.0)
    // 1 misinformation, 2 over-temperature.
    TELVAR_FIELD(int, confirm_result, telvar::kUnsetInt)
    TELVAR_FIELD(int, reason_id, telvar::kUnsetInt)
};

// The matched archive (person, or plate) of a mask or plate alarm.
class TelvarCompareResultArchiveInfo : public TelvarData
{
    TELVAR_RECORD(TelvarCompareResultArchiveInfo, TelvarData)
    // Below 0: no match.
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    // Read as the gender for persons: 1 male, 2 female.
    TELVAR_FIELD(int, attr1, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, picture_url)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
};

// The snapshot target of a mask or plate alarm.
class TelvarCompareResultSnapTargetInfo : public TelvarData
{
    TELVAR_RECORD(TelvarCompareResultSnapTargetInfo, TelvarData)
    TELVAR_FIELD(std::string, picture_url)
    TELVAR_FIELD(std::string, second_text)
    TELVAR_FIELD(std::string, plate_number)
    TELVAR_FIELD(float, similarity, 0.0f)
    TELVAR_FIELD(int, temperature_present, 0)
    TELVAR_FIELD(double, temperature, 0.0)
    // 1 over temperature, 2 and 3 abnormal, others normal.
    TELVAR_FIELD(int, temperature_state, 0)
};

// One alarm of the mask and of the licence-plate alarm queries.
class TargetCompareAlarmRecord : public TelvarData
{
    TELVAR_RECORD(TargetCompareAlarmRecord, TelvarData)
    TELVAR_FIELD(std::string, server_uid)
    TELVAR_FIELD(TelvarAlarmMessage, alarm)
    TELVAR_FIELD(TelvarCompareResultArchiveInfo, archive)
    TELVAR_FIELD(TelvarCompareResultSnapTargetInfo, target)
};

// The condition of the mask alarm query.
class ST_MSGIntelligentRecAlarmReqInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGIntelligentRecAlarmReqInfo, TelvarData)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, process_status, telvar::kUnsetInt)
    // One alarm by its id, when set.
    TELVAR_FIELD(int, alarm_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
    TELVAR_FIELD(std::vector<int>, alarm_types)
    TELVAR_FIELD(int, page_no, telvar::kUnsetInt)
    TELVAR_FIELD(int, page_size, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr1, telvar::kUnsetInt)
};

// One record of the over-temperature processing request: a processing
// (alarm_status 2) or a reset (reset_status 2).
class TelvarProcessOverTemperatureAlarm : public TelvarData
{
    TELVAR_RECORD(TelvarProcessOverTemperatureAlarm, TelvarData)
    TELVAR_FIELD(int, alarm_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, user_name)
    TELVAR_FIELD(std::string, process_time)
    TELVAR_FIELD(std::string, remark)
    TELVAR_FIELD(int, alarm_status, telvar::kUnsetInt)
    TELVAR_FIELD(int, reset_status, telvar::kUnsetInt)
    TELVAR_FIELD(int, attr1, telvar::kUnsetInt)
    // Degrees Celsius.
    TELVAR_FIELD(double, actual_temperature, 0.0)
    // 1 misinformation, 2 over-temperature.
    TELVAR_FIELD(int, confirm_result, telvar::kUnsetInt)
    // Set only with an over-temperature result.
    TELVAR_FIELD(int, reason_id, telvar::kUnsetInt)
};
