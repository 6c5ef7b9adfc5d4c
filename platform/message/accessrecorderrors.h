#pragma once

// Error codes of the access records and the door operations
// (message/telvarerrorcode.h says how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(AcRecordTimeInvalid, -6681, "TK_AcRecordTimeInvalid")  // a time not "yyyy-MM-dd hh:mm:ss", or the end before the start
TELVAR_ERROR(AcRecordSpanTooLong, -6682, "TK_AcRecordSpanTooLong")  // a range longer than one calendar month
TELVAR_ERROR(AcRecordCardInvalid, -6683, "TK_AcRecordCardInvalid")  // a card number that is not 1 to 9 digits
TELVAR_ERROR(AcRecordPageInvalid, -6684, "TK_AcRecordPageInvalid")  // a page below 1 or a size outside 1 to 100
TELVAR_ERROR(AcRecordPersonInvalid, -6685, "TK_AcRecordPersonInvalid")  // a person type not 1 or 2, or too many persons
TELVAR_ERROR(AcDoorOperationInvalid, -6686, "TK_AcDoorOperationInvalid")  // an operation code outside 0 to 6
TELVAR_ERROR(AcDoorListInvalid, -6687, "TK_AcDoorListInvalid")  // no door, or more than 1,024
TELVAR_ERROR(AcNotAccessDoor, -6688, "TK_AcNotAccessDoor")  // a channel that is no door of an access device
TELVAR_ERROR(AcDoorOffline, -6689, "TK_AcDoorOffline")  // the door's device is offline
TELVAR_ERROR(AcDoorFilterInvalid, -6690, "TK_AcDoorFilterInvalid")  // a door filter type outside 0 to 9
TELVAR_ERROR(AcDoorFireAlarm, -6691, "TK_AcDoorFireAlarm")  // the door is held open by a fire alarm
} // namespace TelvarError
