#include "dm/linkagerecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarAlarmLinkageTriggerDevice, TelvarAlarmLinkageAction, AlarmLinkageDefenceTime,
    TelvarAlarmLinkageStrategy, ST_MSGAlarmLinkageStrategy, TelvarMailStrategy, ST_MSGMailStrategy,
    TelvarMailElementNameType, TelvarMailTestResult,
    TelvarPTZAbility, TelvarPTZPreset)
