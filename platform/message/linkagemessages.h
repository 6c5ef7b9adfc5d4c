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

// A new mail strategy (its id is the server's); answers the id.
class TelvarAddMailStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddMailStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGMailStrategy, strategy)
public:
    void setMailStrategyParamsInfo(const ST_MSGMailStrategy &s) { strategy = s; }
};

class TelvarAddMailStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddMailStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// Replaces the stored strategy of the record's id. An empty password keeps
// the stored one.
class TelvarSetMailStrategyRequestMessage : public TelvarAddMailStrategyRequestMessage
{
    TELVAR_MESSAGE(TelvarSetMailStrategyRequestMessage, TelvarAddMailStrategyRequestMessage)
};

class TelvarSetMailStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetMailStrategyResponseMessage, TelvarResponseMessage)
};

// All or nothing; refused (MailStrategyInUse) while any strategy names one.
class TelvarDelMailStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelMailStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_id)
public:
    void setListID(const std::vector<int> &ids) { list_id = ids; }
};

class TelvarDelMailStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelMailStrategyResponseMessage, TelvarResponseMessage)
};

// The elements a subject or content may name.
class TelvarGetTelvarTypeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetTelvarTypeRequestMessage, TelvarRequestMessage)
};

class TelvarGetTelvarTypeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetTelvarTypeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarMailElementNameType>, element_types)
};

// Signs in to the mail host and sends a test mail to each recipient. With
// strategy_id set and no password, the stored strategy's password is used.
// The answer's result_code tells how the host took the login (0 signed in,
// MailLoginRefused, MailHostUnreachable); results hold one entry per
// recipient once signed in.
class TelvarTestMailConnectivityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarTestMailConnectivityRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, host_adress)
    TELVAR_FIELD(int, host_port, 25)
    TELVAR_FIELD(std::string, password)
    TELVAR_FIELD(std::string, user)
    TELVAR_FIELD(int, trans_mode, 0)
    TELVAR_FIELD(std::string, sender)
    TELVAR_FIELD(std::string, subject)
    TELVAR_FIELD(std::string, content)
    TELVAR_FIELD(std::vector<std::string>, recipients)
    TELVAR_FIELD(int, strategy_id, telvar::kUnsetInt)
public:
    void setHostAdress(const std::string &v) { host_adress = v; }
    void setPassword(const std::string &v) { password = v; }
    void setUser(const std::string &v) { user = v; }
    void setSender(const std::string &v) { sender = v; }
    void setSubsject(const std::string &v) { subject = v; }
    void setContent(const std::string &v) { content = v; }
    void setRecipientList(const std::vector<std::string> &v) { recipients = v; }
};

class TelvarTestMailConnectivityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarTestMailConnectivityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, result_code, 0)
    TELVAR_FIELD(std::vector<TelvarMailTestResult>, results)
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
