#pragma once

// Error codes of the file service: uploads and downloads of stored files
// (message/telvarerrorcode.h says how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(PictureTooLarge, -1206, "TK_PictureTooLarge")  // a picture whose header names more pixels than its folder keeps
TELVAR_ERROR(NotAPicture, -1207, "TK_NotAPicture")  // an upload to a folder of pictures that is no JPEG or PNG
} // namespace TelvarError
