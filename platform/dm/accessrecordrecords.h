#pragma once

// Records of the doors' life: the access records the controllers and face
// panels report (card and face reads, exit-switch presses, door-magnet
// events, remote operations), their daily figures per door, the doors'
// live states and the remote door operations.

#include "dm/telvardata.h"

#include <string>
#include <vector>

namespace accessrecord {
// Record types.
enum RecordType {
    ReadCard = 1,
    DoorOutSwitch = 2,
    GateMagnetism = 3,
    SoftwareOperate = 4,
};
// Door states (records, door entries, cards); 5 has no state of its own.
enum DoorState {
    NoState = -1,
    Open = 0,
    Closed = 1,
    AlwaysOpen = 2,
    AlwaysClosed = 3,
    Alarm = 4,
    OpenAlarm = 6,
    ClosedAlarm = 7,
    AlwaysOpenAlarm = 8,
    AlwaysClosedAlarm = 9,
};
// Door operations.
enum Operation {
    OpenDoor = 0,
    CloseDoor = 1,
    SetAlwaysOpen = 2,
    SetAlwaysClosed = 3,
    TriggerFireAlarm = 4,
    ClearFireAlarm = 5,
    ViewDoorStatus = 6,
};
// Person types of the detail search.
enum PersonType {
    AllPersons = 1,
    ChosenPersons = 2,
};
// Access-control alarm codes: the range, the fire alarms among them, and the
// code a cleared fire alarm reports.
constexpr int kFirstAlarmCode = 3151;
constexpr int kLastAlarmCode = 3249;
constexpr int kFireAlarmCleared = 3161;
constexpr int kDoorMagnetAlarm = 3165;
inline bool isAccessAlarm(int code)
{
    return code > 3150 && code < 3250;
}
inline bool isFireAlarm(int code)
{
    return (code >= 3151 && code <= 3160) || code == 3179 || code == 3181;
}
// A search spans at most this many days (one calendar month).
constexpr int kMaxSpanDays = 31;
// A page holds at most this many rows; an operation names at most this many
// doors.
constexpr int kMaxPageSize = 100;
constexpr int kMaxDoors = 1024;
// The temperature of a record without a measurement.
constexpr float kNoTemperature = -99999.0f;
} // namespace accessrecord

// The detail search: persons all (1) or those listed (2), the signed-in
// user, the range ("yyyy-MM-dd HH:mm:ss"), a card of 1 to 9 digits or none,
// the doors' channel uids.
class ST_MSGACAccessControlRecordDetailReq : public TelvarData
{
    TELVAR_RECORD(ST_MSGACAccessControlRecordDetailReq, TelvarData)
    TELVAR_FIELD(int, personType, accessrecord::AllPersons)
    TELVAR_FIELD(int, userId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, startTime)
    TELVAR_FIELD(std::string, endTime)
    TELVAR_FIELD(std::string, cardNumber)
    TELVAR_FIELD(std::vector<std::string>, doorUids)
    TELVAR_FIELD(std::vector<int>, personIds)
};

// The summary search: the user, the range, the doors.
class ST_MSGACAccessControlRecordSummaryReq : public TelvarData
{
    TELVAR_RECORD(ST_MSGACAccessControlRecordSummaryReq, TelvarData)
    TELVAR_FIELD(int, userId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, startTime)
    TELVAR_FIELD(std::string, endTime)
    TELVAR_FIELD(std::vector<std::string>, doorUids)
};

// One access record as the search answers it.
class ST_MSGACAccessControlRecordDetail : public TelvarData
{
    TELVAR_RECORD(ST_MSGACAccessControlRecordDetail, TelvarData)
    TELVAR_FIELD(int, recordId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, cardNumber)
    TELVAR_FIELD(std::string, personName)
    TELVAR_FIELD(std::string, idCardNumber)
    TELVAR_FIELD(int, personId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, faceLibName)
    // "yyyy-MM-dd hh:mm:ss"
    TELVAR_FIELD(std::string, recordTime)
    TELVAR_FIELD(std::string, doorName)
    TELVAR_FIELD(std::string, deviceName)
    TELVAR_FIELD(int, recordType, telvar::kUnsetInt)
    TELVAR_FIELD(int, statusCode, telvar::kUnsetInt)
    TELVAR_FIELD(float, temperature, accessrecord::kNoTemperature)
    // 1 worn, 2 not worn, other not detected.
    TELVAR_FIELD(int, maskState, 0)
};

// One door's day.
class ST_MSGACAccessControlRecordSummary : public TelvarData
{
    TELVAR_RECORD(ST_MSGACAccessControlRecordSummary, TelvarData)
    TELVAR_FIELD(int, swipeCardTimes, 0)
    TELVAR_FIELD(int, swipeCardPersonNum, 0)
    TELVAR_FIELD(int, enterDoorPersonNum, 0)
    TELVAR_FIELD(int, outDoorPersonNum, 0)
    TELVAR_FIELD(int, validCardNum, 0)
    TELVAR_FIELD(int, invalidCardNum, 0)
    TELVAR_FIELD(std::string, doorName)
    TELVAR_FIELD(std::string, deviceName)
    // "yyyy-MM-dd"
    TELVAR_FIELD(std::string, summaryDate)
};

// A door of the live page: its state, today's passes and closings.
class ST_MSGACDoorRecordInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGACDoorRecordInfo, TelvarData)
    TELVAR_FIELD(std::string, doorUid)
    TELVAR_FIELD(std::string, doorName)
    TELVAR_FIELD(int, doorState, accessrecord::NoState)
    TELVAR_FIELD(int, passCount, 0)
    TELVAR_FIELD(int, closeCount, 0)
};

// The door an operation acts on.
class ST_MSGACDoorCtrlHandle : public TelvarData
{
    TELVAR_RECORD(ST_MSGACDoorCtrlHandle, TelvarData)
    TELVAR_FIELD(int, deviceId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channelUid)
};

// A door an operation failed on, and why.
class ST_MSGACDoorOperateFail : public TelvarData
{
    TELVAR_RECORD(ST_MSGACDoorOperateFail, TelvarData)
    TELVAR_FIELD(std::string, channelUid)
    TELVAR_FIELD(int, errorCode, telvar::kUnsetInt)
};

// A door's detailed state (thirteen values): relay, normally-open setting,
// door magnet, six alarm kinds present (-1 none), lock, two reserved.
class ST_MSGACDoorStatus : public TelvarData
{
    TELVAR_RECORD(ST_MSGACDoorStatus, TelvarData)
    TELVAR_FIELD(int, relayState, -1)
    TELVAR_FIELD(int, normallyOpenState, -1)
    TELVAR_FIELD(int, gateSensorState, -1)
    TELVAR_FIELD(int, alarmCode1, -1)
    TELVAR_FIELD(int, alarmCode2, -1)
    TELVAR_FIELD(int, alarmCode3, -1)
    TELVAR_FIELD(int, alarmCode4, -1)
    TELVAR_FIELD(int, alarmCode5, -1)
    TELVAR_FIELD(int, alarmCode6, -1)
    TELVAR_FIELD(int, lockState, -1)
    TELVAR_FIELD(int, reserved1, 0)
    TELVAR_FIELD(int, reserved2, 0)
    TELVAR_FIELD(int, reserved3, 0)
public:
    std::vector<int> alarmCodes() const
    {
        return {alarmCode1, alarmCode2, alarmCode3, alarmCode4, alarmCode5, alarmCode6};
    }
};

// Operation 6's answer for one door.
class ST_MSGACDoorStatusEntry : public TelvarData
{
    TELVAR_RECORD(ST_MSGACDoorStatusEntry, TelvarData)
    TELVAR_FIELD(std::string, channelUid)
    TELVAR_FIELD(ST_MSGACDoorStatus, status)
};

// A live access record, pushed to the sessions that see the door.
class ST_MSGACRealTimeRecord : public TelvarData
{
    TELVAR_RECORD(ST_MSGACRealTimeRecord, TelvarData)
    TELVAR_FIELD(int, recordId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, cardNumber)
    TELVAR_FIELD(std::string, personName)
    TELVAR_FIELD(std::string, idCardNumber)
    TELVAR_FIELD(std::string, personGroup)
    // "yyyy-MM-dd hh:mm:ss"
    TELVAR_FIELD(std::string, time)
    TELVAR_FIELD(std::string, doorUid)
    TELVAR_FIELD(std::string, doorName)
    TELVAR_FIELD(std::string, deviceName)
    TELVAR_FIELD(int, recordType, telvar::kUnsetInt)
    TELVAR_FIELD(int, statusCode, telvar::kUnsetInt)
    TELVAR_FIELD(unsigned, passCount, 0u)
    TELVAR_FIELD(int, doorState, accessrecord::NoState)
};
