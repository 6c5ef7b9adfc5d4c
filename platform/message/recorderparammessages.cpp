#include "message/recorderparammessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(RecorderParam,
    TelvarGetRecordPolicyRequestMessage, TelvarGetRecordPolicyResponseMessage,
    TelvarSetRecordPolicyRequestMessage, TelvarSetRecordPolicyResponseMessage,
    TelvarGetDiskReportRequestMessage, TelvarGetDiskReportResponseMessage,
    TelvarGetDiskParamRequestMessage, TelvarGetDiskParamResponseMessage,
    TelvarSetDiskParamRequestMessage, TelvarSetDiskParamResponseMessage,
    TelvarFormatDiskRequestMessage, TelvarFormatDiskResponseMessage)
