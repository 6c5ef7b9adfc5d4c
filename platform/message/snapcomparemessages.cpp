#include "message/snapcomparemessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_RECORDS(AlarmArchiveInfo, AlarmSnapInfo, SnapCompareResult)

TELVAR_REGISTER_MESSAGES(SnapCompare,
    TelvarGetSnapCompareResultRequestMessage, TelvarGetSnapCompareResultResponseMessage)
