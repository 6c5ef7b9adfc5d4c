#pragma once

// Error codes of the access terminals (message/telvarerrorcode.h says how a
// code is declared). Each refusal of a person has its own, so a batch's
// outcome names why each card was refused.

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(TerminalCardInvalid, -6651, "TK_TerminalCardInvalid")  // a card number not of 1 to 20 digits
TELVAR_ERROR(TerminalCardTaken, -6652, "TK_TerminalCardTaken")  // the card is already on the terminal, or twice in a batch
TELVAR_ERROR(TerminalNameInvalid, -6653, "TK_TerminalNameInvalid")  // a name empty, over 20 characters or with special characters
TELVAR_ERROR(TerminalWorkNoInvalid, -6654, "TK_TerminalWorkNoInvalid")  // a work number outside 0 to 65535
TELVAR_ERROR(TerminalValidityInvalid, -6655, "TK_TerminalValidityInvalid")  // a validity not "yyyy-MM-dd hh:mm:ss" or ending before it begins
TELVAR_ERROR(TerminalBatchTooLarge, -6656, "TK_TerminalBatchTooLarge")  // a batch of more than 20 persons
TELVAR_ERROR(TerminalPictureInvalid, -6657, "TK_TerminalPictureInvalid")  // a picture not handed to the session, or not a JPEG or PNG of at most 2 MiB
TELVAR_ERROR(TerminalFull, -6658, "TK_TerminalFull")  // the terminal holds as many persons as it can
} // namespace TelvarError
