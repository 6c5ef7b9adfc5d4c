#pragma once

// Organisations, alarm types, and the notices that keep the client's caches current.

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "dm/userrecords.h"
#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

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
Q_DECLARE_METATYPE(TelvarUserOperateNotifyMessage)

// Adding an organisation: the client proposes a code; the server keeps it
// only when it is a free three-digit child code of the parent, else it
// assigns the lowest free one. The answer carries the id and code kept.
class TelvarAddOrgaRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddOrgaRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarGroup, orga)
public:
    void setOrga(const TelvarGroup &group) { orga = group; }
};

class TelvarAddOrgaResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddOrgaResponseMessage, TelvarResponseMessage)
    // Negative: the server refused, with this code.
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, group_code)
};

// Name, note, address and contacts change; parent and code stay.
class TelvarModifyOrgaRequestMessage : public TelvarAddOrgaRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyOrgaRequestMessage, TelvarAddOrgaRequestMessage)
};

class TelvarModifyOrgaResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyOrgaResponseMessage, TelvarResponseMessage)
};

// All or nothing: refused when any organisation is the root, unknown, or
// still holds organisations, devices or users.
class TelvarDelOrgaRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelOrgaRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_id)
public:
    void setListID(const std::vector<int> &ids) { list_id = ids; }
};

class TelvarDelOrgaResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelOrgaResponseMessage, TelvarResponseMessage)
};
