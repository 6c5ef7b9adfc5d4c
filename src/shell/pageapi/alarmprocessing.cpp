#include "shell/pageapi/alarmprocessing.h"

#include "clientlib/alarm/alarmmetatypes.h"

int ProcessAlarmItem::alarmId() const
{
    if (payload.userType() == qMetaTypeId<TelvarAlarmMessage>())
        return payload.value<TelvarAlarmMessage>().get_id();
    if (payload.userType() == qMetaTypeId<TelvarCompareNotifyMessage>())
        return payload.value<TelvarCompareNotifyMessage>().get_snap_target().get_alarm_id();
    return telvar::kUnsetInt;
}
