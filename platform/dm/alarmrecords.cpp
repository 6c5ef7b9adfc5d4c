#include "dm/alarmrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarAlarmType, TelvarAlarmMessage)
