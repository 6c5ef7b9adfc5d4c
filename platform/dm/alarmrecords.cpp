#include "dm/alarmrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarAlarmType, TelvarAlarmMessage, TelvarAlarmRank, TelvarSnapTargetSource, TelvarCompareResultPersonInfo,
    TelvarCompareResultSnapFaceInfo, PersonAlarmRecord, CompareAlarmRecord,
    OverTemperatureAlarmRecord, TelvarCompareResultArchiveInfo,
    TelvarCompareResultSnapTargetInfo, TargetCompareAlarmRecord, ST_MSGIntelligentRecAlarmReqInfo,
    TelvarProcessOverTemperatureAlarm)
