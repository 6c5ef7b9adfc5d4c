#pragma once

// Error codes shared by the SDK, the server and the client. All negative;
// DAXErrorCodeTranslator turns them into "TK_..." keys.

namespace TelvarError {
enum Code : int {
    Success = 0,
    Failed = -1,
    InvalidHandle = -2,       // no client handle with that number
    Timeout = -3,             // no answer in time
    ConnectFailed = -4,       // the server cannot be reached
    ConnectionLost = -5,      // the connection closed while waiting
    Busy = -6,                // the server's file service is full; try again shortly
    Protocol = -7,            // a frame or message could not be read
    InvalidParam = -8,        // a request with missing or wrong values
    UnknownRequest = -10,     // the server has no handler for the request
    NotLoggedIn = -11,
    NoRight = -12,            // the user's role does not allow the request
    Unsupported = -13,        // the device does not support that command group
    NotFound = -15,
    AlreadyExists = -16,
    WrongUserOrPassword = -20,
    UserDisabled = -21,
    // Several failed logins in a row for the account or from this computer:
    // the server answers further failures late; wait before trying again.
    TooManyLoginFailures = -22,
    // The operating system refused the local or domain account or its password
    // (the account logon's own code, shown like the server's).
    AccountRefused = -33,
    FileMissingOnServer = -1205,
    // Trial logins of a LAN search.
    SearchConnectFailed = -6004,   // no connection to the device
    SearchUserNameError = -6005,
    SearchWrongPassword = -6006,
    // The device is already on the platform: a search's trial login, and an
    // add or change naming the address and port of a device on the platform.
    SearchAlreadyAdded = -6007,
    DeviceUnreachable = -6010,  // the server cannot connect to the device
    DeviceTypeDiffers = -6024,
    // Firmware upgrades.
    UpgradePackageMissing = -6020, // no package stored under that name
    DeviceNotUpgradable = -6021,   // the device's type takes no upgrade
    UpgradeNotStoppable = -6022,   // the device is installing, or no upgrade runs
    UpgradeSuffixWrong = -6085,    // the device's type takes no package of that kind
    // Server management.
    ServerIsLoginServer = -6301, // the server the session signed in to
    ServerOnline = -6302,        // only an offline server can be deleted
    ServerInUse = -6303,         // devices still use the server
    BackupInvalid = -6310,       // not a backup of this server, or not readable
    // Record queries and downloads.
    NoRecordFound = -5021,       // the range holds no recording
    // Talk (intercom).
    TalkInUse = -6030,           // another operator talks to the channel
    NoAudio = -6031,             // the channel's camera has no sound
    NoRecordSelected = -10004,   // a download with no channel or range chosen
    RecordTooShort = -10005,     // every chosen range lasts less than five seconds
    // Alarms.
    OverTempReasonInUse = -6320, // processed alarms name the reason type
    // Face libraries.
    LibraryNotEmpty = -6401,     // a face library that still holds persons or libraries
    LibraryInUse = -6402,        // a comparison strategy names the face library
    LibraryIsTop = -6403,        // the top face library cannot be deleted
    // Face search.
    NoFaceInPicture = -6410,     // a sample picture in which no face was found
    // A recorder has begun a search and answers its id: send the request
    // again with that id for the result.
    NvrSearchPending = -7031,
    // Temperature history.
    ThermalNoArea = -24,            // the channel measures no area
    ThermalSearchExpired = -7032,   // a recorder search id unknown or idle too long
    // People counting.
    RegionLimit = -6261,            // an add when the server holds its greatest number of areas
    RegionMinimum = -6262,          // a delete when the server holds its least number of areas
    RegionNameTaken = -6263,        // another area has that name
    FacePanelInOtherRegion = -6266, // a face-panel terminal counts for one area only
    // Comparison strategies.
    StrategyLimit = -6420,       // a camera's second stranger or fourth in-library strategy
    LibraryInTwoStrategies = -6421, // a library in two in-library strategies of one camera
    // Mail strategies.
    MailStrategyInUse = -6173,   // a face, plate, linkage or flow strategy names the mail strategy
    MailLoginRefused = -6025,    // a test mail: the mail host refused the account or password
    MailHostUnreachable = -6535, // a test mail: no mail host answers at that address and port
    MailNameTaken = -6174,       // another mail strategy has that name
    VoiceStrategyLimit = -6430,  // a window's second stranger strategy, or more than it takes
};
}
