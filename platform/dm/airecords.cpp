#include "dm/airecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(TelvarArchiveGroup, TelvarPersonGroup, TelvarOverTemperatureReason, TelvarArchive,
                        TelvarArchiveAccessInfo, TelvarPersonType, TelvarAiCompareStrategy, TelvarArchiveCompareParam,
                        ST_MSGArchiveGroupConfig)
