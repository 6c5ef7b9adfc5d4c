#pragma once

// Error codes of device management (the LAN search's trial logins, adds and changes) (message/telvarerrorcode.h says
// how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(SearchConnectFailed, -6004, "TK_ConnectionFailed")  // no connection to the device
TELVAR_ERROR(SearchUserNameError, -6005, "TK_UserNameError")
TELVAR_ERROR(SearchWrongPassword, -6006, "TK_WrongPwd")
// The device is already on the platform: a search's trial login, and an
// add or change naming the address and port, or an add naming the device
// ID, of a device on the platform.
TELVAR_ERROR(SearchAlreadyAdded, -6007, "TK_HaveBeenAdded")
TELVAR_ERROR(DeviceTypeDiffers, -6024, "TK_DeviceTypeDiffers")
} // namespace TelvarError
