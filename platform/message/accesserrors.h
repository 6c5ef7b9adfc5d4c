#pragma once

// Error codes of the access-control rules (message/telvarerrorcode.h says
// how a code is declared): each refusal of a period, a policy or a
// password has its own.

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(AccessNameEmpty, -6671, "TK_AccessNameEmpty")  // a name blank once trimmed, or over 128 characters
TELVAR_ERROR(AccessPeriodNameTaken, -6672, "TK_AccessPeriodNameTaken")  // another open-door period has the name
TELVAR_ERROR(AccessTooManyPeriods, -6673, "TK_AccessTooManyPeriods")  // 64 open-door periods are stored
TELVAR_ERROR(AccessTooManySegments, -6674, "TK_AccessTooManySegments")  // a day of more than 8 segments
TELVAR_ERROR(AccessSegmentInvalid, -6675, "TK_AccessSegmentInvalid")  // a segment outside "00-00" to "24-00", not ending after it starts, or of no weekday
TELVAR_ERROR(AccessDoorHeld, -6676, "TK_AccessDoorHeld")  // a door another in/out policy holds
TELVAR_ERROR(AccessAuthNotOffered, -6677, "TK_AccessAuthNotOffered")  // an authentication type the device type does not offer
TELVAR_ERROR(AccessPasswordInvalid, -6678, "TK_AccessPasswordInvalid")  // an open-door password not of 1 to 8 digits
TELVAR_ERROR(AccessPasswordTaken, -6679, "TK_AccessPasswordTaken")  // the open-door password is already stored
} // namespace TelvarError
