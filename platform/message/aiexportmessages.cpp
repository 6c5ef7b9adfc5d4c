/*
 * Registers the request and response for reading whole face libraries in slices.
 */
#include "message/aiexportmessages.h"
#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(AIExport,
    TelvarGetAllPersonInfoByPersonGroupIDRequestMessage, TelvarGetAllPersonInfoByPersonGroupIDResponseMessage)
