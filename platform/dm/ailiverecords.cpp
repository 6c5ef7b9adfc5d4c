#include "dm/ailiverecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(TelvarArchiveCompareInfo, TelvarSnapTargetInfo, StrategyTimeSegment, StrategyResultText,
                        TelvarAiCompareVoiceBroadcastStrategy, ST_MSGVoiceBroadcastStrategy)
