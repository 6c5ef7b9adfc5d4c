#pragma once

// Error codes of the access-control permission groups (message/telvarerrorcode.h
// says how a code is declared): each refusal of a group has its own.

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(AcGroupNameTaken, -6621, "TK_AcGroupNameTaken")  // another group has that name
TELVAR_ERROR(AcGroupNameInvalid, -6622, "TK_AcGroupNameInvalid")  // an empty name or one over 50 UTF-8 bytes
TELVAR_ERROR(AcGroupTimesInvalid, -6623, "TK_AcGroupTimesInvalid")  // open-door times outside 0 to 20
TELVAR_ERROR(AcGroupValidityInvalid, -6624, "TK_AcGroupValidityInvalid")  // a validity not "yyyy-MM-dd hh:mm:ss" in 2000 to 2099
TELVAR_ERROR(AcGroupPeriodUnknown, -6625, "TK_AcGroupPeriodUnknown")  // no open-door time period of that id
TELVAR_ERROR(AcGroupDoorTaken, -6626, "TK_AcGroupDoorTaken")  // a door another group holds
TELVAR_ERROR(AcGroupPersonGroupInvalid, -6627, "TK_AcGroupPersonGroupInvalid")  // a person library unknown or not readable
TELVAR_ERROR(AcGroupPersonInvalid, -6628, "TK_AcGroupPersonInvalid")  // a person not in the library it is listed under
TELVAR_ERROR(AcGroupUnknown, -6629, "TK_AcGroupUnknown")  // no group of that id
TELVAR_ERROR(AcPeriodInUse, -6630, "TK_AcPeriodInUse")  // a permission group names the open-door period
} // namespace TelvarError
