#pragma once

// What the doors' files of the access-control area share (doorevents.cpp,
// doorrequests.cpp, doorengine.cpp): the stored records, day figures and door states, a
// door as the engine and the operations see it, and the helpers over them.

#include "dm/accessrecordrecords.h"
#include "dm/telvardata.h"

#include <QtCore/QString>

#include <string>
#include <vector>

class SimHandlerRegistry;
class SimScope;
struct SimDoorPass;
class TelvarChannel;
class TelvarDevice;
class TelvarNotifyMessage;
class QDateTime;
class SimServer;
class SimStore;
template<class T>
class SimTable;

namespace simcollection {
inline const QString kAccessRecord = QStringLiteral("access_record");            // SimAcRecord
inline const QString kAccessDaySummary = QStringLiteral("access_day_summary");   // SimAcDaySummary
inline const QString kAccessDoorState = QStringLiteral("access_door_state");     // SimAcDoorState
} // namespace simcollection

// One access record as stored: the answer's record (recordId its id) and
// what it is found by.
class SimAcRecord : public TelvarData
{
    TELVAR_RECORD(SimAcRecord, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, door_uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    // 1 in, 2 out.
    TELVAR_FIELD(int, direction, 1)
    TELVAR_FIELD(ST_MSGACAccessControlRecordDetail, record)
};

// One door's day: the figures and the persons they count once.
class SimAcDaySummary : public TelvarData
{
    TELVAR_RECORD(SimAcDaySummary, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, door_uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<int>, readers)
    TELVAR_FIELD(std::vector<int>, entered)
    TELVAR_FIELD(std::vector<int>, left)
    TELVAR_FIELD(ST_MSGACAccessControlRecordSummary, summary)
};

// A door's live state.
class SimAcDoorState : public TelvarData
{
    TELVAR_RECORD(SimAcDoorState, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, state, accessrecord::NoState)
    // The day the counts are of ("yyyy-MM-dd").
    TELVAR_FIELD(std::string, day)
    TELVAR_FIELD(int, pass_count, 0)
    TELVAR_FIELD(int, close_count, 0)
    TELVAR_FIELD(bool, fire, false)
    // Alarm kinds present (0 illegal card, 1 gate, 2 coercion, 3 door
    // timeout, 4 blacklist, 5 reader taken apart).
    TELVAR_FIELD(std::vector<int>, alarms)
};

namespace simaccess::doorevents {

inline const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
inline const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
constexpr int kMaxPersons = 10000;
constexpr int kMaxCardDigits = 9;

// A door as the engine and the operations see it.
struct Door
{
    std::string uid;
    int channelId = 0;
    int deviceId = 0;
    // A controller's door, else a face panel's; one that takes the
    // temperature and mask of the faces it lets pass.
    bool controller = false;
    bool measures = false;
    int orgaId = 0;
    bool online = false;
    std::string doorName;
    std::string deviceName;
};

QString cardTag(const std::string &card);
// The door of that channel uid; false when it is no door of an access device.
bool findDoor(SimStore &store, const std::string &uid, Door *door);
// The door's state now, today's counts (a new day starts from 0).
SimAcDoorState stateOf(SimStore &store, const Door &door);
SimTable<SimAcDoorState> &states(SimStore &store);
ST_MSGACDoorStatus statusOf(const SimAcDoorState &s, bool online);
// Whether the scope shows who a record names (the rule attendance keeps
// for its members): a record of no person shows nobody.
bool showsPerson(const SimScope &scope, SimStore &store, int personId);
// Operations 0 to 5 on one online door.
int operateDoor(SimServer &server, SimStore &store, const Door &door, int operation);

void describePerson(SimStore &store, int personId, SimAcRecord &r, std::string *library);

// The doors of the access devices: every channel of a controller, a face
// panel's first channel.
std::vector<Door> doorsOf(const std::vector<TelvarDevice> &devices, const std::vector<TelvarChannel> &channels);

// The read-card status of a pass by that holder now.
int passStatus(SimStore &store, const SimDoorPass &pass, const QDateTime &now, int doorOrgaId);

// Stores the record, applies it to the door's state and pushes it.
bool playRecord(SimServer &server, SimStore &store, const Door &door, SimAcRecord &r, SimAcDoorState &s,
                const std::string &library);

// Raises the access alarm on the door's channel and pushes it.
void raiseDoorAlarm(SimServer &server, SimStore &store, const Door &door, int code);

// A record of the door now, of that type and status, with a person or none.
SimAcRecord recordAt(const Door &door, int type, int status, const std::string &time);

// The state a door is in with its alarm kinds and fire taken in.
int withAlarm(int base, bool alarm);

// doorrequests.cpp: the record searches and the door operations.
void registerRequests(SimHandlerRegistry &r);
// doorengine.cpp: its control actions, and the engine started (demo mode:
// an event every three seconds).
void registerEngineActions();
void startEngine(SimServer &server);

} // namespace simaccess::doorevents
