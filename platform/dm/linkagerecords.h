#pragma once

// Alarm-linkage strategies: what triggers a strategy (a timer or an alarm
// of chosen sources), what it does (mail, PTZ presets, IO outputs) and when
// it is armed; the mail strategies it may name.

#include "dm/telvardata.h"

#include <QtCore/QMetaType>

// A source of the trigger alarm: a channel or device, and for a child of an
// alarm host the child's device id.
class TelvarAlarmLinkageTriggerDevice : public TelvarData
{
    TELVAR_RECORD(TelvarAlarmLinkageTriggerDevice, TelvarData)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(std::string, sub_channel_uid)
};

// One PTZ or IO action. channel_uid "oneself" stands for the alarm's source.
class TelvarAlarmLinkageAction : public TelvarData
{
    TELVAR_RECORD(TelvarAlarmLinkageAction, TelvarData)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(std::string, sub_channel_uid)
    // PTZ: 33 (go to preset) with the preset's number.
    TELVAR_FIELD(int, ptz_operate_type, telvar::kUnsetInt)
    TELVAR_FIELD(int, ptz_action_id, telvar::kUnsetInt)
    // IO: bit n-1 for output n, held for io_interval_time seconds.
    TELVAR_FIELD(int, io_port, telvar::kUnsetInt)
    TELVAR_FIELD(int, io_interval_time, telvar::kUnsetInt)
};

// One armed range of a week day (0 Sunday ... 6 Saturday, as the schedule
// grid's rows): "hh-mm" texts, a whole day "00-00" to "24-00".
class AlarmLinkageDefenceTime : public TelvarData
{
    TELVAR_RECORD(AlarmLinkageDefenceTime, TelvarData)
    TELVAR_FIELD(int, week_day, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
};

// Flags: 2 on, 1 off.
class TelvarAlarmLinkageStrategy : public TelvarData
{
    TELVAR_RECORD(TelvarAlarmLinkageStrategy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, strategy_name)
    TELVAR_FIELD(int, enable_strategy, telvar::kUnsetInt)
    // 1 timer, 2 alarm event.
    TELVAR_FIELD(int, trigger_type, telvar::kUnsetInt)
    // "hh-mm".
    TELVAR_FIELD(std::string, timer_trigger_time)
    // Bit 0 Monday ... bit 6 Sunday.
    TELVAR_FIELD(int, timer_weekday, telvar::kUnsetInt)
    TELVAR_FIELD(int, alarm_type, telvar::kUnsetInt)
    // Client alarm.
    TELVAR_FIELD(int, enable_trigger_alarm, telvar::kUnsetInt)
    TELVAR_FIELD(int, enable_app_push_strategy, telvar::kUnsetInt)
    TELVAR_FIELD(int, enable_email_strategy, telvar::kUnsetInt)
    TELVAR_FIELD(int, enable_io_action, telvar::kUnsetInt)
    TELVAR_FIELD(int, enable_ptz_action, telvar::kUnsetInt)
    TELVAR_FIELD(int, email_strategy_id, telvar::kUnsetInt)
    // Who stored it last (the server's).
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

// A strategy with its lists: what the pages and the wire carry.
class ST_MSGAlarmLinkageStrategy : public TelvarAlarmLinkageStrategy
{
    TELVAR_RECORD(ST_MSGAlarmLinkageStrategy, TelvarAlarmLinkageStrategy)
    TELVAR_FIELD(std::vector<TelvarAlarmLinkageTriggerDevice>, trigger_devices)
    TELVAR_FIELD(std::vector<TelvarAlarmLinkageAction>, ptz_actions)
    TELVAR_FIELD(std::vector<TelvarAlarmLinkageAction>, io_actions)
    TELVAR_FIELD(std::vector<AlarmLinkageDefenceTime>, defence_times)
};

// How alarm pictures are mailed. The server keeps the password; answers
// never carry it.
class TelvarMailStrategy : public TelvarData
{
    TELVAR_RECORD(TelvarMailStrategy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, strategy_name)
    TELVAR_FIELD(std::string, host_adress)
    TELVAR_FIELD(int, host_port, 25)
    TELVAR_FIELD(int, image_quality, 2)
    TELVAR_FIELD(std::string, user_name)
    TELVAR_FIELD(std::string, user_pwd)
    TELVAR_FIELD(std::string, sender)
    TELVAR_FIELD(int, trans_mode, 0)
    TELVAR_FIELD(std::string, mail_subject)
    TELVAR_FIELD(std::string, mail_content)
    TELVAR_FIELD(int, send_frequency, 1)
};

class ST_MSGMailStrategy : public TelvarData
{
    TELVAR_RECORD(ST_MSGMailStrategy, TelvarData)
    TELVAR_FIELD(std::vector<std::string>, recipients)
    TELVAR_FIELD(TelvarMailStrategy, strategy)
};

// An element the server fills into a mail's subject or content: the token
// "[[" + element_name + "]]", labelled by the translation key.
class TelvarMailElementNameType : public TelvarData
{
    TELVAR_RECORD(TelvarMailElementNameType, TelvarData)
    TELVAR_FIELD(std::string, element_name_key)
    TELVAR_FIELD(std::string, element_name)
};

// What a test mail did for one recipient: status 0 sent, negative refused.
class TelvarMailTestResult : public TelvarData
{
    TELVAR_RECORD(TelvarMailTestResult, TelvarData)
    TELVAR_FIELD(int, status, 0)
    TELVAR_FIELD(std::string, address)
};

// The PTZ ability of a channel: whether it turns, its preset range, whether
// it keeps presets and its speed range. All unset for a channel without PTZ.
class TelvarPTZAbility : public TelvarData
{
    TELVAR_RECORD(TelvarPTZAbility, TelvarData)
    // 1 when the camera pans, tilts and zooms on command.
    TELVAR_FIELD(int, direction_control, telvar::kUnsetInt)
    TELVAR_FIELD(int, preset_min, telvar::kUnsetInt)
    TELVAR_FIELD(int, preset_max, telvar::kUnsetInt)
    // 1 when the camera keeps presets.
    TELVAR_FIELD(int, preset, telvar::kUnsetInt)
    TELVAR_FIELD(int, speed_min, telvar::kUnsetInt)
    TELVAR_FIELD(int, speed_max, telvar::kUnsetInt)
};

class TelvarPTZPreset : public TelvarData
{
    TELVAR_RECORD(TelvarPTZPreset, TelvarData)
    TELVAR_FIELD(int, preset_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, preset_name)
};

Q_DECLARE_METATYPE(ST_MSGAlarmLinkageStrategy)
