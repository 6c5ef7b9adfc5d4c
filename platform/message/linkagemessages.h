#pragma once

// Alarm-linkage strategies, the mail strategies they name, and the PTZ
// reads of their preset actions. The server takes the user from the
// session; a request's user_id is not consulted.

#include "dm/linkagerecords.h"
#include "message/telvarmessage.h"

class TelvarGetAlarmLinkageStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAlarmLinkageStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
public:
    void setUserId(int id) { user_id = id; }
};

// Every strategy the session sees, in id order.
class TelvarGetAlarmLinkageStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAlarmLinkageStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGAlarmLinkageStrategy>, strategies)
};

class TelvarAddAlarmLinkageStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddAlarmLinkageStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGAlarmLinkageStrategy, strategy)
public:
    void setUserId(int id) { user_id = id; }
    void setAlarmLinkageStrategy(const ST_MSGAlarmLinkageStrategy &s) { strategy = s; }
};

class TelvarAddAlarmLinkageStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAlarmLinkageStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// Replaces the whole strategy of the record's id.
class TelvarModifyAlarmLinkageStrategyRequestMessage : public TelvarAddAlarmLinkageStrategyRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyAlarmLinkageStrategyRequestMessage, TelvarAddAlarmLinkageStrategyRequestMessage)
};

class TelvarModifyAlarmLinkageStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyAlarmLinkageStrategyResponseMessage, TelvarResponseMessage)
};

// All or nothing.
class TelvarDelAlarmLinkageStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelAlarmLinkageStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_id)
public:
    void addID(int id) { list_id.push_back(id); }
};

class TelvarDelAlarmLinkageStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAlarmLinkageStrategyResponseMessage, TelvarResponseMessage)
};

class TelvarGetMailStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetMailStrategyRequestMessage, TelvarRequestMessage)
};

// Without passwords.
class TelvarGetMailStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetMailStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGMailStrategy>, strategies)
};

// "get_ptz_capability" (the command may be left out).
class TelvarPTZAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarPTZAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    // Not read: PTZ requests go by the channel.
    TELVAR_FIELD(std::string, cmu_id)
public:
    void setChannelUID(const std::string &uid) { channel_uid = uid; }
    void setCMUID(const std::string &id) { cmu_id = id; }
};

// Both unset: the channel has no presets.
class TelvarPTZAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarPTZAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarPTZAbility, ability)
};

class TelvarGetPTZPresetRequestMessage : public TelvarPTZAbilityRequestMessage
{
    TELVAR_MESSAGE(TelvarGetPTZPresetRequestMessage, TelvarPTZAbilityRequestMessage)
};

class TelvarGetPTZPresetResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetPTZPresetResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarPTZPreset>, presets)
};

// "ctrl_ptz": one PTZ action on a channel (TelvarPtzAction, dm/telvarenums.h)
// at a speed, or a preset to go to (action 33). A movement goes on until its
// stop action.
class TelvarPTZCtrlRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarPTZCtrlRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, channel_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, action, telvar::kUnsetInt)
    // 1 to the ability's speed maximum (64 when it names none).
    TELVAR_FIELD(int, speed, telvar::kUnsetInt)
    TELVAR_FIELD(int, preset_id, telvar::kUnsetInt)
};

class TelvarPTZCtrlResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarPTZCtrlResponseMessage, TelvarResponseMessage)
};
