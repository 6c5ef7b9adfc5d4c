#include "dm/analysisrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(ST_MSGAnalysisRange, ST_MSGAnalysisAbility, ST_MSGAlarmSchedule, ST_MSGAlarmIntPair,
                        ST_MSGAlarmEntry, ST_MSGAlarmTwoTextEntry, ST_MSGAlarmTextEntry, ST_MSGAnalysisAlarm,
                        ST_MSGHumanCountAlarm, ST_MSGAnalysisPoint, ST_MSGPerimeterArea, ST_MSGTripWireLine,
                        ST_MSGLoiterArea, ST_MSGObjectArea, ST_MSGAnalysisRule, ST_MSGPerimeterRule,
                        ST_MSGTripWireRule, ST_MSGLoiterRule, ST_MSGObjectRule, ST_MSGSignalBadRule,
                        ST_MSGPerimeterParamInfo, ST_MSGTripWireParamInfo, ST_MSGLoiterParamInfo,
                        ST_MSGObjLeftParamInfo, ST_MSGObjMovedParamInfo, ST_MSGSignalBadParamInfo,
                        ST_MSG1HumanCountTonfigParam)
