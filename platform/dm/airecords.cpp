#include "dm/airecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(TelvarArchiveGroup, TelvarPersonGroup, TelvarOverTemperatureReason, TelvarArchive,
                        TelvarArchiveAccessInfo, TelvarPersonType, TelvarAiCompareStrategy, CompareScheduleItem, CompareIOOutputItem,
                        TelvarArchiveCompareParam, DelFaceCompareParam,
                        ST_MSGArchiveGroupConfig, TempGroupInfo, ST_TempGroupRetrievalParam)
