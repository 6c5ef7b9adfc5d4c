#pragma once

// The alarm types of the platform as the signed-in session read them
// (alarm/alarmtypecache.h keeps them), by alarm code. GUI thread only.

#include <QtCore/QString>

#include <map>

class TelvarAlarmMessage;
class TelvarAlarmType;

namespace AlarmTypes {

// An alarm with an id and a known type.
bool alamMessageIsValid(const TelvarAlarmMessage &alarm);
// Null for a code without an alarm type.
TelvarAlarmType *getAlarmTypeByCode(int code);
// Empty for a code without an alarm type.
QString getAlarmNameByCode(int code);
// Every alarm type, by code: the cache itself (a new session replaces it).
const std::map<int, TelvarAlarmType> &alarmTypesByCode();

} // namespace AlarmTypes
