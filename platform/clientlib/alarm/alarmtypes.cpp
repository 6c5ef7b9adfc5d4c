#include "clientlib/alarm/alarmtypes.h"

#include "clientlib/alarm/alarmtypecache.h"
#include "clientlib/core/daxclient.h"

namespace AlarmTypes {

bool alamMessageIsValid(const TelvarAlarmMessage &alarm)
{
    return DaxClient::instance()->alarmTypeCache().isValid(alarm);
}

TelvarAlarmType *getAlarmTypeByCode(int code)
{
    return DaxClient::instance()->alarmTypeCache().byCode(code);
}

QString getAlarmNameByCode(int code)
{
    return DaxClient::instance()->alarmTypeCache().nameByCode(code);
}

const std::map<int, TelvarAlarmType> &alarmTypesByCode()
{
    return DaxClient::instance()->alarmTypeCache().data();
}

} // namespace AlarmTypes
