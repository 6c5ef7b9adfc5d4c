#pragma once

// Access control: the configuration groups of a controller door and of a
// face-panel terminal, as the configuration requests read and write them.

#include "dm/telvardata.h"

#include <string>
#include <vector>

namespace accessconfig {
// A target's kind in a configuration request (devAttr).
constexpr int kTerminal = 1;   // an access controller itself, or a face-panel terminal
constexpr int kDoor = 2;       // one door (channel) of an access controller

// Group codes of a controller (1 to 4), a door and a face-panel terminal.
enum Group {
    Storage = 1,        // the controller's card and record figures, read only
    CardVerify = 2,     // the card readers' data check (verificationType)
    FireAlarm = 3,
    BadManAlarm = 4,
    DoorName = 5,
    RelayWorkMode = 6,
    OpenDoor = 7,
    ExitSwitch = 8,
    CardReader = 9,
    UnregisteredCard = 10,
    DoorMagnetic = 11,
    Duress = 12,
    FacePanelAccess = 20,
};

// A request names at most this many targets.
constexpr int kMaxTargets = 256;

// Clock requests: 1 the listed controllers, 2 a page of every controller
// under a filter; clock sets: 3 set the clock, 4 set it and take the daily
// error out.
constexpr int kTimeOfListed = 1;
constexpr int kTimePage = 2;
constexpr int kTimeSet = 3;
constexpr int kTimeSetAndAdjust = 4;
} // namespace accessconfig

// One segment of a door's week: the weekday as ScheduleTime numbers it, and
// its start and end as ScheduleTime::timeFormatConvert writes them
// ("08-30", "24-00").
class ST_MSGACDaySegment : public TelvarData
{
    TELVAR_RECORD(ST_MSGACDaySegment, TelvarData)
    TELVAR_FIELD(int, weekDay, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, startTime)
    TELVAR_FIELD(std::string, endTime)
};

// Group 7: how long a door stays unlocked, and the alarm when it stays open.
// -1 in a write keeps the stored value.
class ST_MSGACOpenDoorParam : public TelvarData
{
    TELVAR_RECORD(ST_MSGACOpenDoorParam, TelvarData)
    // Seconds, a whole number.
    TELVAR_FIELD(int, openDoorKeepTime, -1)
    TELVAR_FIELD(int, openDoorOutTimeEnable, -1)
    // Seconds, 0 to 65525.
    TELVAR_FIELD(int, outTimeLimit, -1)
    TELVAR_FIELD(int, outTimeAlarmPrompt, -1)
};

// Group 8: the exit switch inside the door.
class ST_MSGACExitDoorSwitchParam : public TelvarData
{
    TELVAR_RECORD(ST_MSGACExitDoorSwitchParam, TelvarData)
    TELVAR_FIELD(int, enable, -1)
    // A press held for 5 seconds sets the door normally open.
    TELVAR_FIELD(int, normallyOpenOnLongPress, -1)
    TELVAR_FIELD(std::vector<ST_MSGACDaySegment>, segments)
};

// Group 9: the door's card readers and keypads.
class ST_MSGACCardReaderParam : public TelvarData
{
    TELVAR_RECORD(ST_MSGACCardReaderParam, TelvarData)
    // Written by the controller's system page; -1 from the door tab.
    TELVAR_FIELD(int, verificationType, -1)
    // 1 3 bytes (WG26), 2 4 bytes (WG34), 3 2 bytes (WG26), 4 off,
    // 5 8-byte ID reader, 6 QR code reader.
    TELVAR_FIELD(int, cardReaderFormat, -1)
    // 1 on, 0 off.
    TELVAR_FIELD(int, keyboardManage, -1)
    // At most 8 digits; never answered, empty keeps the stored one.
    TELVAR_FIELD(std::string, keyboardManagePassword)
    TELVAR_FIELD(int, inDoorCardReaderType, -1)
    TELVAR_FIELD(int, inDoorPassWordKeyBoard, -1)
    TELVAR_FIELD(int, outDoorCardReaderType, -1)
    TELVAR_FIELD(int, outDoorPassWordKeyBoard, -1)
};

// Group 11: the door-magnetic alarm (a door forced or left open).
class ST_MSGACDoorMagneticAlarmParam : public TelvarData
{
    TELVAR_RECORD(ST_MSGACDoorMagneticAlarmParam, TelvarData)
    TELVAR_FIELD(int, enable, -1)
    TELVAR_FIELD(std::vector<ST_MSGACDaySegment>, segments)
};

// Group 12: the duress alarm, raised by a duress password at the keypad.
class ST_MSGACIntimidateAlarmParam : public TelvarData
{
    TELVAR_RECORD(ST_MSGACIntimidateAlarmParam, TelvarData)
    TELVAR_FIELD(int, enable, -1)
    // 0 alarm without opening, 1 alarm and open, 2 alarm and lock.
    TELVAR_FIELD(int, alarmType, -1)
    // At most 8 digits; never answered, empty keeps the stored one.
    TELVAR_FIELD(std::string, intimidatePassword)
};

// Group 20: a face-panel terminal's door. A fresh record has an empty
// version and -99999 everywhere; -99999 in a write keeps the stored value.
class ST_MSGFacePanelAccessBasicParam : public TelvarData
{
    TELVAR_RECORD(ST_MSGFacePanelAccessBasicParam, TelvarData)
    // Read only.
    TELVAR_FIELD(std::string, version)
    // Low 16 bits: any of 1 face, 2 fingerprint, 4 password, 8 card; the
    // same bits shifted by 16: all of them; 0 the system's mode, -1 no entry.
    TELVAR_FIELD(int, hostCertificationMode, telvar::kUnsetInt)
    TELVAR_FIELD(int, subCardCertificationMode, telvar::kUnsetInt)
    // 0 none, 1 normally open, 2 normally closed.
    TELVAR_FIELD(int, doorLockType, telvar::kUnsetInt)
    // Milliseconds.
    TELVAR_FIELD(int, doorLockActionTime, telvar::kUnsetInt)
    // Seconds.
    TELVAR_FIELD(int, doorLockOutTime, telvar::kUnsetInt)
    // Failed attempts before the alarm.
    TELVAR_FIELD(int, certificationOverTimeAlarm, telvar::kUnsetInt)
    TELVAR_FIELD(int, antiPassBack, telvar::kUnsetInt)
    TELVAR_FIELD(int, alarmLinkage, telvar::kUnsetInt)
};

// One target of a configuration write: the device id, the channel uid of a
// door or the device uid of a terminal, and its result (-1 in a request,
// 0 stored, else the code that refused it).
class ST_MSGACConfigsDevice : public TelvarData
{
    TELVAR_RECORD(ST_MSGACConfigsDevice, TelvarData)
    TELVAR_FIELD(int, deviceId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(int, result, -1)
};

// Group 1: what a controller holds, in cards and records.
class ST_MSGACStorageParam : public TelvarData
{
    TELVAR_RECORD(ST_MSGACStorageParam, TelvarData)
    TELVAR_FIELD(int, cardTotalSize, -1)
    TELVAR_FIELD(int, cardUsedSize, -1)
    TELVAR_FIELD(int, recordSize, -1)
    TELVAR_FIELD(int, notRecordSize, -1)
};

// A controller whose clock a request names: its id and uid, the daily error
// (-99999 when read) and a spare value (-99999).
class ST_MSGACTimeDevice : public TelvarData
{
    TELVAR_RECORD(ST_MSGACTimeDevice, TelvarData)
    TELVAR_FIELD(int, deviceId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(int, dailyError, telvar::kUnsetInt)
    TELVAR_FIELD(int, reserve, telvar::kUnsetInt)
};

// A controller's clock as read: its time and the server's, "yyyy-MM-dd
// hh:mm:ss", and the seconds it gains a day (negative: loses).
class ST_MSGACDeviceTimeInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGACDeviceTimeInfo, TelvarData)
    TELVAR_FIELD(int, deviceId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, deviceUid)
    TELVAR_FIELD(std::string, deviceName)
    TELVAR_FIELD(std::string, deviceTime)
    TELVAR_FIELD(std::string, serverTime)
    TELVAR_FIELD(int, dailyError, 0)
    // The controller's organisation, and when its clock was last set
    // ("yyyy-MM-dd hh:mm:ss", empty for never).
    TELVAR_FIELD(int, organisationId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, lastCorrectTime)
};

namespace accessupload {
// What a task the server runs writes to the controllers.
enum TaskType {
    TaskClock = 0,
    TaskGroupAdded = 1,
    TaskGroupChanged = 2,
    TaskGroups = 3,
    TaskPolicyAdded = 4,
    TaskPolicyChanged = 5,
    TaskPasswords = 6,
    TaskUpload = 8,
};
// What one row of a task writes. DeviceParams is what an operator asks for;
// a task writes it as the clock, the in/out policies and the holidays.
enum DataType {
    Permissions = 1,
    Passwords = 2,
    OpenDoorTimes = 3,
    DeviceParams = 4,
    Clock = 10,
    ClockAndAdjust = 11,
    InOutPolicies = 12,
    Holidays = 13,
};
// A task's state in a progress notice: 2 ended.
constexpr int kTaskEnded = 2;
// An item's state codes the simulator gives (the progress dialog knows them all).
enum ItemState {
    Waiting = 1,
    Updating = 2,
    Failed = 4,
    DeviceOffline = 12,
    ClockSet = 20,
    ClockAdjusted = 22,
    PoliciesWritten = 24,
    HolidaysWritten = 26,
    TimesWritten = 40,
    PasswordsWritten = 50,
    PermissionsWritten = 60,
};
// A request names at most this many doors.
constexpr int kMaxDoors = 1024;
} // namespace accessupload

// A door's row of the upload list: status 0 nothing to upload, else data
// the controller has not received; id the row's, sent back in an upload.
class ST_MSGACDoorUploadState : public TelvarData
{
    TELVAR_RECORD(ST_MSGACDoorUploadState, TelvarData)
    TELVAR_FIELD(int, status, 0)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, organisationId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(std::string, deviceName)
    TELVAR_FIELD(std::string, doorName)
};

// One door of an upload: the row's id, two spare values, the door's channel
// uid and the data types (accessupload::DataType) to write.
class ST_MSGACUploadData : public TelvarData
{
    TELVAR_RECORD(ST_MSGACUploadData, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, reserve1, telvar::kUnsetInt)
    TELVAR_FIELD(int, reserve2, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(std::vector<int>, dataTypeList)
};

// One reported item of a task: the door's channel uid, a spare value, the
// data type, its state (accessupload::ItemState and the dialog's other
// codes), the device id, and units written of units to write (-99999 when
// not counted).
class ST_MSGACUploadItemState : public TelvarData
{
    TELVAR_RECORD(ST_MSGACUploadItemState, TelvarData)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(int, reserve, telvar::kUnsetInt)
    TELVAR_FIELD(int, dataType, telvar::kUnsetInt)
    TELVAR_FIELD(int, state, telvar::kUnsetInt)
    TELVAR_FIELD(int, deviceId, telvar::kUnsetInt)
    TELVAR_FIELD(int, done, telvar::kUnsetInt)
    TELVAR_FIELD(int, total, telvar::kUnsetInt)
};

namespace accessrules {
// The open-door periods the platform keeps, and the segments of one day.
constexpr int kMaxOpenDoorTimes = 64;
constexpr int kMaxSegmentsPerDay = 8;
} // namespace accessrules

// A named open-door period: a week of day segments (weekdays 0 to 6 as the
// week grid numbers them); id -99999 while it is not stored.
class ST_MSGACOpenDoorTime : public TelvarData
{
    TELVAR_RECORD(ST_MSGACOpenDoorTime, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(std::vector<ST_MSGACDaySegment>, segments)
};

namespace accessrules {
// An in/out policy's save mode: 1 store, 2 store and upload.
constexpr int kStore = 1;
constexpr int kStoreAndUpload = 2;
// The authentication bits of a controller policy (bits 0 to 3: card,
// password, card and password, manual input), and the face-panel codes,
// single bits from 2^10 to 2^23; the face temperature panel has one.
constexpr int kControllerAuthBits = 0xF;
constexpr int kFirstFacePanelAuth = 1 << 10;
constexpr int kLastFacePanelAuth = 1 << 23;
constexpr int kFaceTempPanelAuth = 1 << 21;
// A face panel of this access protocol takes no in/out policy.
constexpr int kNoPolicyProtocol = 12;
} // namespace accessrules

// An in/out authentication policy: a device type (124 controller, 122
// face panel, 123 face temperature panel), its authentication type, the
// channel uids of its doors (a door belongs to at most one policy) and a
// week of day segments.
class ST_MSGDoorAuthStrategy : public TelvarData
{
    TELVAR_RECORD(ST_MSGDoorAuthStrategy, TelvarData)
    TELVAR_FIELD(int, strategyId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(int, authType, telvar::kUnsetInt)
    TELVAR_FIELD(int, deviceType, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, remark)
    TELVAR_FIELD(std::vector<std::string>, doorList)
    TELVAR_FIELD(std::vector<ST_MSGACDaySegment>, timePeriods)
};

namespace accessrules {
// An open-door password is 1 to 8 digits.
constexpr int kMaxPasswordDigits = 8;
// What a password map request asks: 1 store, 2 store and upload.
constexpr int kMapStore = 1;
constexpr int kMapStoreAndUpload = 2;
} // namespace accessrules

// An open-door password: its id and, in the add request alone, its digits;
// every answer carries the masked form ("*" for all but the last two
// digits, all "*" for a password of one or two).
class ST_MSGACOpenDoorPassword : public TelvarData
{
    TELVAR_RECORD(ST_MSGACOpenDoorPassword, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, password)
};

// One door as a request names it: the server's uid, the door's channel uid
// and its device id.
class ST_MSG1ChannelUidInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSG1ChannelUidInfo, TelvarData)
    TELVAR_FIELD(std::string, serverUid)
    TELVAR_FIELD(std::string, channelUid)
    TELVAR_FIELD(int, deviceId, telvar::kUnsetInt)
};

// The doors of one password.
class ST_MSGACOpenDoorPasswordIDByChnUID : public TelvarData
{
    TELVAR_RECORD(ST_MSGACOpenDoorPasswordIDByChnUID, TelvarData)
    TELVAR_FIELD(int, passwordId, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_MSG1ChannelUidInfo>, doors)
};
