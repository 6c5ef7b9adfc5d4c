/*
 * Registers, under the name AI, request and response types for face libraries, persons, person
 * types, comparison strategies and temperature thresholds. The classes and their fields come from
 * the header, so no request is handled here.
 */
#include "message/aimessages.h"

#include "message/telvarmessageregister.h"

// Types are listed one by one, a request followed by its response, so a new pair needs both names.
// TelvarGetArchiveResponseMessage gives only page figures for a recorder query; the persons follow
// in notifications registered under AIImport, so that form relies on both lists.
TELVAR_REGISTER_MESSAGES(AI,
    TelvarGetPersonGroupListRequestMessage, TelvarGetPersonGroupListResponseMessage,
    TelvarGetOverTemperatureReasonRequestMessage, TelvarGetOverTemperatureReasonResponseMessage,
    TelvarGetArchiveRequestMessage, TelvarGetArchiveResponseMessage,
    TelvarAddPersonGroupRequestMessage, TelvarAddPersonGroupResponseMessage,
    TelvarModifyPersonGroupRequestMessage, TelvarModifyPersonGroupResponseMessage,
    TelvarDelPersonGroupRequestMessage, TelvarDelPersonGroupResponseMessage,
    TelvarAddPersonRequestMessage, TelvarAddPersonResponseMessage,
    TelvarModifyPersonRequestMessage, TelvarModifyPersonResponseMessage,
    TelvarDelPersonRequestMessage, TelvarDelPersonResponseMessage,
    TelvarGetPersonTypeRequestMessage, TelvarGetPersonTypeResponseMessage,
    TelvarGetArchiveTypeRequestMessage, TelvarGetArchiveTypeResponseMessage,
    TelvarGetArchiveGroupConfigRequestMessage, TelvarGetArchiveGroupConfigResponseMessage,
    TelvarSetArchiveGroupConfigRequestMessage, TelvarSetArchiveGroupConfigResponseMessage,
    TelvarGetFaceCompareParamRequestMessage, TelvarGetFaceCompareParamResponseMessage,
    TelvarAddFaceCompareParamRequestMessage, TelvarAddFaceCompareParamResponseMessage,
    TelvarSetFaceCompareParamRequestMessage, TelvarSetFaceCompareParamResponseMessage,
    TelvarDelFaceCompareParamRequestMessage, TelvarDelFaceCompareParamResponseMessage,
    TelvarGetTemperatureParamRequestMessage, TelvarGetTemperatureParamResponseMessage,
    TelvarSetTemperatureParamRequestMessage, TelvarSetTemperatureParamResponseMessage)
