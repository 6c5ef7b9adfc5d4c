#pragma once

// Error codes of live view, recorded play, talk and record downloads (message/telvarerrorcode.h says
// how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(NoRecordFound, -5021, "TK_NoRecord")  // the range holds no recording
TELVAR_ERROR(TalkInUse, -6030, "TK_TalkInUse")  // another operator talks to the channel
TELVAR_ERROR(NoAudio, -6031, "TK_TalkNoAudio")  // the channel's camera has no sound
TELVAR_ERROR(NoRecordSelected, -10004, "TK_NoRecordSelected")  // a download with no channel or range chosen
TELVAR_ERROR(RecordTooShort, -10005, "TK_RecordTooShort")  // every chosen range lasts less than five seconds
} // namespace TelvarError
