#pragma once

// The platform's alarm types by type code, read after the sign-in.

#include "clientlib/core/sessioncache.h"
#include "dm/alarmrecords.h"

#include <map>

class QString;

class AlarmTypeCache : public SessionCache<std::map<int, TelvarAlarmType>>
{
public:
    AlarmTypeCache();

    // Null for a code without an alarm type.
    TelvarAlarmType *byCode(int code);
    // Empty for a code without an alarm type.
    QString nameByCode(int code) const;
    // An alarm with an id and a known type.
    bool isValid(const TelvarAlarmMessage &alarm) const;
};
