#pragma once

// Error codes of the face libraries, face searches, comparison, mail and voice strategies (message/telvarerrorcode.h says
// how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(LibraryNotEmpty, -6401, "TK_PersonBusy")  // a face library that still holds persons or libraries
TELVAR_ERROR(LibraryInUse, -6402, "TK_GroupBusy")  // a comparison strategy names the face library
TELVAR_ERROR(LibraryIsTop, -6403, "TK_DeleteRootFail")  // the top face library cannot be deleted
TELVAR_ERROR(NoFaceInPicture, -6410, "TK_NoFaceInPicture")  // a sample picture in which no face was found
// A recorder has begun a search and answers its id: send the request
// again with that id for the result.
TELVAR_ERROR(NvrSearchPending, -7031, "TK_DataError")
TELVAR_ERROR(StrategyLimit, -6420, "TK_StrategyLimitReached")  // a camera's second stranger or fourth in-library strategy
TELVAR_ERROR(LibraryInTwoStrategies, -6421, "TK_LibraryInOtherStrategy")  // a library in two in-library strategies of one camera
TELVAR_ERROR(MailStrategyInUse, -6173, "TK_NoDeleteMail")  // a face, plate, linkage or flow strategy names the mail strategy
TELVAR_ERROR(MailLoginRefused, -6025, "TK_InitMailError")  // a test mail: the mail host refused the account or password
TELVAR_ERROR(MailHostUnreachable, -6535, "TK_LoginMailError")  // a test mail: no mail host answers at that address and port
TELVAR_ERROR(MailNameTaken, -6174, "TK_MailNameTaken")  // another mail strategy has that name
TELVAR_ERROR(VoiceStrategyLimit, -6430, "TK_VoiceStrategyLimitReached")  // a window's second stranger strategy, or more than it takes
TELVAR_ERROR(VoiceStrategyKept, -6431, "TK_VoiceStrategyKept")  // a screening window's stranger strategy, or one of its last two
} // namespace TelvarError
