#pragma once

// Error codes shared by the SDK, the server and the client. All negative.
//
// Each code is one line, TELVAR_ERROR(name, code, "TK_..."): its constant
// (TelvarError::NotFound), its number and the key of the text the client
// shows for it (DAXErrorCodeTranslator; a code no part names shows as
// "TK_OperationFailed" with its number). The codes every area meets are
// below; an area's own codes live in its part, platform/message/<area>errors.h,
// which includes this header:
//
//     namespace TelvarError {
//     TELVAR_ERROR(RegionNameTaken, -6263, "TK_RegionNameTaken") // another area has that name
//     }
//
// The build gathers every part into the translator's table
// (cmake/mergetables.cmake) and fails on a number or a name given twice,
// naming both files; the key's English text goes into the area's
// resources/i18n/<area>/en.json. A new code rebuilds only the files that
// include its area's part.
#define TELVAR_ERROR(name, code, textKey) constexpr int name = code;

namespace TelvarError {
TELVAR_ERROR(Success, 0, "TK_Success")
TELVAR_ERROR(Failed, -1, "TK_OperationFailed")
TELVAR_ERROR(InvalidHandle, -2, "TK_NotConnected")  // no client handle with that number
TELVAR_ERROR(Timeout, -3, "TK_SDKTimeout")  // no answer in time
TELVAR_ERROR(ConnectFailed, -4, "TK_ConnectServerFailed")  // the server cannot be reached
TELVAR_ERROR(ConnectionLost, -5, "TK_ConnectionLost")  // the connection closed while waiting
TELVAR_ERROR(Busy, -6, "TK_ServerBusy")  // the server's file service is full; try again shortly
TELVAR_ERROR(Protocol, -7, "TK_ProtocolError")  // a frame or message could not be read
TELVAR_ERROR(InvalidParam, -8, "TK_InvalidParam")  // a request with missing or wrong values
TELVAR_ERROR(UnknownRequest, -10, "TK_UnknownRequest")  // the server has no handler for the request
TELVAR_ERROR(NotLoggedIn, -11, "TK_NotLoggedIn")
TELVAR_ERROR(NoRight, -12, "TK_NoRight")  // the user's role does not allow the request
TELVAR_ERROR(Unsupported, -13, "TK_NotSupport")  // the device does not support that command group
TELVAR_ERROR(NotFound, -15, "TK_NotFound")
TELVAR_ERROR(AlreadyExists, -16, "TK_AlreadyExists")
TELVAR_ERROR(WrongUserOrPassword, -20, "TK_UserOrPasswordError")
TELVAR_ERROR(UserDisabled, -21, "TK_UserDisabled")
// Several failed logins in a row for the account or from this computer:
// the server answers further failures late; wait before trying again.
TELVAR_ERROR(TooManyLoginFailures, -22, "TK_TooManyLoginFailures")
// The operating system refused the local or domain account or its password
// (the account logon's own code, shown like the server's).
TELVAR_ERROR(AccountRefused, -33, "TK_AccountOrPasswordRefused")
TELVAR_ERROR(FileMissingOnServer, -1205, "TK_FileNotExistOnServer")
TELVAR_ERROR(DeviceUnreachable, -6010, "TK_DeviceConnectFailed")  // the server cannot connect to the device
} // namespace TelvarError
