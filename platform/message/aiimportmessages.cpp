/*
 * Registers the message types for importing persons, types and libraries, plus the record two of
 * them derive from.
 */
#include "message/aiimportmessages.h"

#include "message/telvarmessageregister.h"

// The download notification stands without a request partner: it carries persons for
// TelvarGetArchiveRequestMessage's recorder form, registered under AI.
TELVAR_REGISTER_MESSAGES(AIImport,
    TelvarAddArchivesRequestMessage, TelvarAddArchivesResponseMessage,
    TelvarAddArchiveTypeRequestMessage, TelvarAddArchiveTypeResponseMessage,
    TelvarGetNvrLibGroupRequestMessage, TelvarGetNvrLibGroupResponseMessage,
    TelvarAddArchiveRequestMessage, TelvarAddArchiveResponseMessage,
    TelvarAddArchiveGroupRequestMessage, TelvarAddArchiveGroupResponseMessage,
    TelvarModifyArchiveGroupRequestMessage, TelvarModifyArchiveGroupResponseMessage,
    TelvarDelArchiveGroupRequestMessage, TelvarDelArchiveGroupResponseMessage,
    TelvarDelArchiveRequestMessage, TelvarDelArchiveResponseMessage,
    TelvarModifyArchiveRequestMessage, TelvarModifyArchiveResponseMessage,
    TelvarNvrArchivesDownloadNotifyMessage)

TELVAR_REGISTER_RECORDS(TelvarArchiveGroupRequest)
