#pragma once

// Organisations, alarm types, and the notices that keep the client's caches current.

#include "alarmrecords.h"
#include "devicerecords.h"
#include "telvarmessage.h"
#include "userrecords.h"

// 0 added, 1 deleted, 3 modified.
enum TelvarOperatorType : int {
    TelvarOperatorAdd = 0,
    TelvarOperatorDelete = 1,
    TelvarOperatorModify = 3,
};

class TelvarGetOrgaListRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetOrgaListRequestMessage, TelvarRequestMessage)
};

// The user's organisation and everything below it.
class TelvarGetOrgaListResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetOrgaListResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarGroup>, groups)
};

class TelvarGetAlarmTypeListRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAlarmTypeListRequestMessage, TelvarRequestMessage)
};

class TelvarGetAlarmTypeListResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAlarmTypeListResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarAlarmType>, alarm_types)
};

class TelvarDeviceChangeNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarDeviceChangeNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(TelvarOperatorType, operator_type, TelvarOperatorModify)
    TELVAR_FIELD(TelvarDevice, device)
    // The device's channels after the change (empty when deleted).
    TELVAR_FIELD(std::vector<TelvarChannel>, channels)
};

class TelvarOrgaChangeNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarOrgaChangeNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(TelvarOperatorType, operator_type, TelvarOperatorModify)
    TELVAR_FIELD(TelvarGroup, group)
};

class TelvarAlarmNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarAlarmNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(TelvarAlarmMessage, alarm)
    // Alarms pushed together with it (the alarm itself first).
    TELVAR_FIELD(std::vector<TelvarAlarmMessage>, alarms)
};

// An operator's push that opens channels in the live view: operation type 1
// may open a live view, 2 only changes an open one.
class TelvarUserOperateNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarUserOperateNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, operation_type, 0)
    TELVAR_FIELD(int, operation_arg, 0)
    TELVAR_FIELD(std::vector<int>, channel_ids)
};
