// The doors' life: the access records the controllers and face panels
// report, their daily figures per door, the doors' live states, the remote
// door operations and the engine that plays the doors in demo mode.
//
// Records are keyed rows (time, door, device, record type, status, person,
// card), so the detail search is one indexed page; each door's day has a
// figures row of its own beside them, updated with every record, so the
// summary is an indexed page too. A door's state row holds its state, its
// passes and closings of the day, its fire alarm and the alarm kinds on it.
//
// Every record and state change is pushed to the sessions of the users who
// see the door (the organisation of its device); card and ID numbers go
// nowhere else: no log line or audit entry holds them.
//
// Rights: the record searches are the search page's, door states and
// operations the live page's; every door named in the session's scope; the
// user a request names the session's.
//
// Control actions: "access_events" sets the engine's rate (value: events a
// second, 0 stops); "inject_access_event" plays one event now (target_op:
// the door's channel uid; notify_op: "card", "unknown", "exit", "close",
// "magnet", "fire" or "clearfire").

#include "sim/handlers/access/accessparts.h"
#include "sim/records/accessrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/controlactions.h"

#include "dm/accessrecordrecords.h"
#include "dm/alarmrecords.h"
#include "dm/attendancerecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/accessrecorderrors.h"
#include "message/accessrecordmessages.h"
#include "message/orgamessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/records/attendanceholidays.h"
#include "sim/simscope.h"
#include "sim/simseeddraw.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/simsteps.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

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

TELVAR_REGISTER_RECORDS(SimAcRecord, SimAcDaySummary, SimAcDoorState)

namespace simaccess {
// Apart from the area's other files, which may share a compiler run.
namespace doorevents {
namespace {

const SimRight kLivePage{SimAccess::SignedIn, FunctionAccessControlLive};
const SimRight kSearchPage{SimAccess::SignedIn, FunctionAccessControlSearch};
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
constexpr int kMaxPersons = 10000;
constexpr int kMaxCardDigits = 9;

// Read-card statuses that open the door.
bool isLegalRead(int status)
{
    return (status >= 1 && status <= 7) || status == 31 || status == 45;
}

bool isOnline(const TelvarDevice &d)
{
    return d.get_device_state() == 1 || d.get_device_state() == 5;
}

QString dayTag(const std::string &uid, const std::string &day)
{
    return QStringLiteral("d") + QString::fromStdString(uid) + QLatin1Char('|') + QString::fromStdString(day);
}
QString stateTag(const std::string &uid)
{
    return QStringLiteral("u") + QString::fromStdString(uid);
}
QString cardTag(const std::string &card)
{
    return QStringLiteral("c") + QString::fromStdString(card);
}

SimRowKeys recordKeys(const SimAcRecord &r)
{
    SimRowKeys keys;
    keys.time = simTimeIdKey(r.record.get_recordTime(), r.get_id());
    keys.channel = QString::fromStdString(r.get_door_uid());
    keys.scope = r.get_device_id();
    keys.type = r.record.get_recordType();
    keys.status = r.record.get_statusCode();
    if (r.record.get_personId() > 0)
        keys.flag = r.record.get_personId();
    if (!r.record.get_cardNumber().empty())
        keys.tags.push_back(cardTag(r.record.get_cardNumber()));
    return keys;
}

SimRowKeys summaryKeys(const SimAcDaySummary &s)
{
    SimRowKeys keys;
    keys.time = simTimeIdKey(s.summary.get_summaryDate(), s.get_id());
    keys.channel = QString::fromStdString(s.get_door_uid());
    keys.scope = s.get_device_id();
    keys.tags.push_back(dayTag(s.get_door_uid(), s.summary.get_summaryDate()));
    return keys;
}

SimRowKeys stateKeys(const SimAcDoorState &s)
{
    SimRowKeys keys;
    keys.channel = QString::fromStdString(s.get_uid());
    keys.scope = s.get_device_id();
    keys.status = s.get_state();
    keys.tags.push_back(stateTag(s.get_uid()));
    return keys;
}

SimTable<SimAcRecord> &records(SimStore &store)
{
    return store.table<SimAcRecord>(simcollection::kAccessRecord);
}
SimTable<SimAcDaySummary> &summaries(SimStore &store)
{
    return store.table<SimAcDaySummary>(simcollection::kAccessDaySummary);
}
SimTable<SimAcDoorState> &states(SimStore &store)
{
    return store.table<SimAcDoorState>(simcollection::kAccessDoorState);
}

void addOnce(std::vector<int> &list, int id)
{
    if (id > 0 && std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
}

// What one record adds to its door's day.
void countInto(SimAcDaySummary &s, const SimAcRecord &r)
{
    ST_MSGACAccessControlRecordSummary &f = s.summary;
    const ST_MSGACAccessControlRecordDetail &d = r.record;
    if (d.get_recordType() == accessrecord::ReadCard) {
        ++f.swipeCardTimes;
        addOnce(s.readers, d.get_personId());
        if (isLegalRead(d.get_statusCode())) {
            ++f.validCardNum;
            addOnce(r.get_direction() == 2 ? s.left : s.entered, d.get_personId());
        } else {
            ++f.invalidCardNum;
        }
    }
    f.swipeCardPersonNum = int(s.readers.size());
    f.enterDoorPersonNum = int(s.entered.size());
    f.outDoorPersonNum = int(s.left.size());
}

// ---- the doors ------------------------------------------------------------------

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

// The doors of the access devices: every channel of a controller, a face
// panel's first channel.
std::vector<Door> doorsOf(const std::vector<TelvarDevice> &devices, const std::vector<TelvarChannel> &channels)
{
    std::map<int, const TelvarDevice *> access;
    for (const TelvarDevice &d : devices)
        if (simaccess::hasDoors(d))
            access[d.get_id()] = &d;
    std::vector<Door> out;
    std::set<int> panels;
    for (const TelvarChannel &c : channels) {
        const auto d = access.find(c.get_device_id());
        if (d == access.end())
            continue;
        if (!simaccess::isDoorController(*d->second) && !panels.insert(d->first).second)
            continue;
        Door door;
        door.uid = c.get_channel_uid();
        door.channelId = c.get_id();
        door.deviceId = d->first;
        door.controller = simaccess::isDoorController(*d->second);
        door.measures = DeviceTypeTable::has(d->second->get_device_type_id(), DeviceCap::BodyTemperature);
        door.orgaId = d->second->get_group_id();
        door.online = isOnline(*d->second);
        // A controller's door is its channel, a face panel the device.
        door.doorName = door.controller ? c.get_channel_name() : d->second->get_device_name();
        door.deviceName = d->second->get_device_name();
        out.push_back(door);
    }
    return out;
}

// The door of that channel uid; false when it is no door of an access device.
bool findDoor(SimStore &store, const std::string &uid, Door *door)
{
    const auto &byUid = simCore().channelByUid;
    const TelvarChannel *c = byUid && !uid.empty() ? byUid(store, uid) : nullptr;
    const TelvarDevice *d = c ? store.table<TelvarDevice>(simcollection::kDevice).find(c->get_device_id()) : nullptr;
    if (!d || !simaccess::hasDoors(*d))
        return false;
    if (!simaccess::isDoorController(*d)) {
        const std::vector<const TelvarChannel *> first = simChannelsOfDevice(store, d->get_id());
        if (first.empty() || first.front()->get_id() != c->get_id())
            return false;
    }
    const std::vector<Door> one = doorsOf({*d}, {*c});
    if (one.empty())
        return false;
    *door = one.front();
    return true;
}

const SimAcDoorState *stateRow(SimStore &store, const std::string &uid)
{
    const std::vector<int> ids = store.idsTagged(simcollection::kAccessDoorState, stateTag(uid), 1);
    return ids.empty() ? nullptr : states(store).find(ids.front());
}

// The door's state now, today's counts (a new day starts from 0).
SimAcDoorState stateOf(SimStore &store, const Door &door)
{
    SimAcDoorState s;
    if (const SimAcDoorState *row = stateRow(store, door.uid))
        s = *row;
    else {
        s.uid = door.uid;
        s.device_id = door.deviceId;
        s.state = accessrecord::Closed;
    }
    const std::string today = QDate::currentDate().toString(kDayFormat).toStdString();
    if (s.get_day() != today) {
        s.day = today;
        s.pass_count = 0;
        s.close_count = 0;
    }
    return s;
}

void saveState(SimStore &store, SimAcDoorState s)
{
    if (s.get_id() > 0)
        states(store).update(s);
    else
        states(store).insert(s);
}

// The state a door is in with its alarm kinds and fire taken in.
int withAlarm(int base, bool alarm)
{
    if (!alarm)
        return base;
    switch (base) {
    case accessrecord::Open: return accessrecord::OpenAlarm;
    case accessrecord::Closed: return accessrecord::ClosedAlarm;
    case accessrecord::AlwaysOpen: return accessrecord::AlwaysOpenAlarm;
    case accessrecord::AlwaysClosed: return accessrecord::AlwaysClosedAlarm;
    default: return base;
    }
}
int withoutAlarm(int state)
{
    switch (state) {
    case accessrecord::OpenAlarm: return accessrecord::Open;
    case accessrecord::ClosedAlarm:
    case accessrecord::Alarm: return accessrecord::Closed;
    case accessrecord::AlwaysOpenAlarm: return accessrecord::AlwaysOpen;
    case accessrecord::AlwaysClosedAlarm: return accessrecord::AlwaysClosed;
    default: return state;
    }
}
bool heldBySetting(int state)
{
    const int base = withoutAlarm(state);
    return base == accessrecord::AlwaysOpen || base == accessrecord::AlwaysClosed;
}

ST_MSGACDoorStatus statusOf(const SimAcDoorState &s, bool online)
{
    ST_MSGACDoorStatus st;
    if (!online)
        return st;
    const int base = withoutAlarm(s.get_state());
    const bool open = base == accessrecord::Open || base == accessrecord::AlwaysOpen;
    st.relayState = open ? 1 : 0;
    st.normallyOpenState = base == accessrecord::AlwaysOpen ? 1 : 0;
    st.gateSensorState = open ? 1 : 0;
    st.lockState = open ? 0 : 1;
    int *codes[] = {&st.alarmCode1, &st.alarmCode2, &st.alarmCode3, &st.alarmCode4, &st.alarmCode5, &st.alarmCode6};
    size_t n = 0;
    for (int kind : s.get_alarms())
        if (n < 6)
            *codes[n++] = kind;
    if (s.get_fire() && n < 6)
        *codes[n++] = 1;
    return st;
}

// Pushes a door's record or state (a card, a name, an ID number) to the
// sessions of the users who see the door and may open the door live or
// search page; shape as simNotifyPages takes it.
void pushToViewers(SimServer &server, SimStore &store, const Door &door, const TelvarNotifyMessage &notice,
                   const std::function<const TelvarNotifyMessage &(const SimSession &)> &shape = nullptr)
{
    const TelvarGroup *orga = store.table<TelvarGroup>(simcollection::kGroup).find(door.orgaId);
    simNotifyPages(server, notice, orga, {FunctionAccessControlLive, FunctionAccessControlSearch}, shape);
}

// The library of the person a record names; 0 for none (or one gone).
int libraryOfPerson(SimStore &store, int personId)
{
    const SimAiPerson *p = personId > 0 ? store.table<SimAiPerson>(simcollection::kAiPerson).find(personId) : nullptr;
    return p ? p->person.get_archive_group_id() : 0;
}

// Whether the scope shows who a record names (the rule attendance keeps
// for its members): a record of no person shows nobody.
bool showsPerson(const SimScope &scope, SimStore &store, int personId)
{
    return personId <= 0 || scope.seesPersonsOf(libraryOfPerson(store, personId));
}

// Pushes a door's alarm (no person in it) to every user who sees the door,
// as every alarm is.
void pushAlarmToViewers(SimServer &server, SimStore &store, const Door &door, const TelvarNotifyMessage &notice)
{
    const TelvarGroup *orga = store.table<TelvarGroup>(simcollection::kGroup).find(door.orgaId);
    for (const std::string &user : SimScope::whoSees(store, orga))
        server.broadcast(notice, QString::fromStdString(user));
}

// Stores the record with its door's day in one transaction; false when
// nothing was stored.
bool storeRecord(SimStore &store, SimAcRecord &r)
{
    bool stored = false;
    store.transaction([&] {
        if (records(store).insert(r) <= 0)
            return;
        r.record.recordId = r.get_id();
        const std::string day = r.record.get_recordTime().substr(0, 10);
        const std::vector<int> ids = store.idsTagged(simcollection::kAccessDaySummary, dayTag(r.get_door_uid(), day), 1);
        SimAcDaySummary s;
        if (!ids.empty()) {
            if (const SimAcDaySummary *row = summaries(store).find(ids.front()))
                s = *row;
        } else {
            s.door_uid = r.get_door_uid();
            s.device_id = r.get_device_id();
            s.summary.doorName = r.record.get_doorName();
            s.summary.deviceName = r.record.get_deviceName();
            s.summary.summaryDate = day;
        }
        countInto(s, r);
        stored = s.get_id() > 0 ? summaries(store).update(s) : summaries(store).insert(s) > 0;
    });
    return stored;
}

// A record of the door now, of that type and status, with a person or none.
SimAcRecord recordAt(const Door &door, int type, int status, const std::string &time)
{
    SimAcRecord r;
    r.door_uid = door.uid;
    r.device_id = door.deviceId;
    r.record.recordTime = time;
    r.record.doorName = door.doorName;
    r.record.deviceName = door.deviceName;
    r.record.recordType = type;
    r.record.statusCode = status;
    return r;
}

void describePerson(SimStore &store, int personId, SimAcRecord &r, std::string *library)
{
    const SimAiPerson *p = store.table<SimAiPerson>(simcollection::kAiPerson).find(personId);
    if (!p)
        return;
    r.record.personId = personId;
    r.record.personName = p->person.get_name();
    r.record.idCardNumber = p->person.get_certificate_no();
    if (const TelvarArchiveGroup *g =
                store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(p->person.get_archive_group_id())) {
        r.record.faceLibName = g->get_group_name();
        if (library)
            *library = g->get_group_name();
    }
}

// Whether the day is a holiday that bars passes at the door (the attendance
// area's rule of which holidays reach which doors).
bool isHoliday(SimStore &store, const QDate &day, int doorOrgaId)
{
    const SimDoorHolidays *holidays = simDoorHolidays();
    return holidays && holidays->barsDoorsOf(store, day, doorOrgaId);
}

// The read-card status of a pass by that holder now.
int passStatus(SimStore &store, const SimDoorPass &pass, const QDateTime &now, int doorOrgaId)
{
    const QDateTime valid = QDateTime::fromString(QString::fromStdString(pass.validTime), kTimeFormat);
    if (valid.isValid() && valid < now)
        return 9; // ExpirationDate
    if (pass.banHolidays && isHoliday(store, now.date(), doorOrgaId))
        return 11; // HolidaysInvalid
    return 1;
}

// What a record does to its door's state: passes open the door, the magnet
// closes it; a door held always open or closed (or by a fire alarm) stays.
void applyToState(SimAcDoorState &s, const SimAcRecord &r)
{
    const int type = r.record.get_recordType();
    const int status = r.record.get_statusCode();
    const bool alarm = s.get_state() >= accessrecord::Alarm;
    const bool held = heldBySetting(s.get_state()) || s.get_fire();
    if ((type == accessrecord::ReadCard && isLegalRead(status)) || (type == accessrecord::DoorOutSwitch && status == 1)) {
        ++s.pass_count;
        if (!held)
            s.state = withAlarm(accessrecord::Open, alarm);
    } else if (type == accessrecord::GateMagnetism && status == 2) {
        ++s.close_count;
        if (!held)
            s.state = accessrecord::Closed; // the magnet closing ends its alarm
        auto &kinds = s.alarms;
        kinds.erase(std::remove(kinds.begin(), kinds.end(), 3), kinds.end());
    } else if (type == accessrecord::GateMagnetism && status == 5) {
        addOnce(s.alarms, 3);
        s.state = withAlarm(withoutAlarm(s.get_state()), true);
    }
}

// Stores the record, applies it to the door's state and pushes it.
bool playRecord(SimServer &server, SimStore &store, const Door &door, SimAcRecord &r, SimAcDoorState &s,
                const std::string &library)
{
    applyToState(s, r);
    if (!storeRecord(store, r))
        return false;
    saveState(store, s);
    TelvarAccessControlRealTimeMsgNotifyMessage notice;
    ST_MSGACRealTimeRecord &live = notice.record;
    live.recordId = r.record.get_recordId();
    live.cardNumber = r.record.get_cardNumber();
    live.personName = r.record.get_personName();
    live.idCardNumber = r.record.get_idCardNumber();
    live.personGroup = library;
    live.time = r.record.get_recordTime();
    live.doorUid = door.uid;
    live.doorName = door.doorName;
    live.deviceName = door.deviceName;
    live.recordType = r.record.get_recordType();
    live.statusCode = r.record.get_statusCode();
    live.passCount = unsigned(std::max(0, s.get_pass_count()));
    live.doorState = s.get_state();
    // Who passed, only to those who see the persons of their library.
    TelvarAccessControlRealTimeMsgNotifyMessage nobody = notice;
    nobody.record.personName.clear();
    nobody.record.idCardNumber.clear();
    nobody.record.personGroup.clear();
    const int personId = r.record.get_personId();
    pushToViewers(server, store, door, notice, [&](const SimSession &session) -> const TelvarNotifyMessage & {
        if (showsPerson(SimScope::ofSession(store, session), store, personId))
            return notice;
        return nobody;
    });
    return true;
}

// Raises the access alarm on the door's channel and pushes it.
void raiseDoorAlarm(SimServer &server, SimStore &store, const Door &door, int code)
{
    TelvarAlarmMessage alarm;
    if (!simRaiseChannelAlarm(store, code, door.uid, 0.0, &alarm))
        return;
    TelvarAlarmNotifyMessage notice;
    notice.set_alarm(alarm);
    notice.alarms.push_back(alarm);
    pushAlarmToViewers(server, store, door, notice);
}

std::string nowText()
{
    return QDateTime::currentDateTime().toString(kTimeFormat).toStdString();
}

// The software-operation status of a door operation.
int softwareStatus(int operation)
{
    switch (operation) {
    case accessrecord::OpenDoor: return 1;
    case accessrecord::CloseDoor: return 2;
    case accessrecord::SetAlwaysOpen: return 3;
    case accessrecord::SetAlwaysClosed: return 8;
    case accessrecord::TriggerFireAlarm: return 12;
    case accessrecord::ClearFireAlarm: return 13;
    default: return 0;
    }
}

// Operations 0 to 5 on one online door.
int operateDoor(SimServer &server, SimStore &store, const Door &door, int operation)
{
    SimAcDoorState s = stateOf(store, door);
    const bool alarm = !s.get_alarms().empty();
    if (s.get_fire() && operation <= accessrecord::SetAlwaysClosed)
        return TelvarError::AcDoorFireAlarm;
    switch (operation) {
    case accessrecord::OpenDoor: s.state = withAlarm(accessrecord::Open, alarm); break;
    case accessrecord::CloseDoor: s.state = withAlarm(accessrecord::Closed, alarm); break;
    case accessrecord::SetAlwaysOpen: s.state = withAlarm(accessrecord::AlwaysOpen, alarm); break;
    case accessrecord::SetAlwaysClosed: s.state = withAlarm(accessrecord::AlwaysClosed, alarm); break;
    case accessrecord::TriggerFireAlarm:
        // A fire holds the door open until the alarm is cleared.
        s.fire = true;
        s.state = accessrecord::AlwaysOpenAlarm;
        break;
    case accessrecord::ClearFireAlarm:
        s.fire = false;
        s.alarms.clear();
        s.state = accessrecord::Closed;
        break;
    default: return TelvarError::AcDoorOperationInvalid;
    }
    // The clearing is told before the door's new state, so the door shows
    // its state, not an alarm.
    if (operation == accessrecord::ClearFireAlarm)
        raiseDoorAlarm(server, store, door, accessrecord::kFireAlarmCleared);
    SimAcRecord r = recordAt(door, accessrecord::SoftwareOperate, softwareStatus(operation), nowText());
    if (!playRecord(server, store, door, r, s, std::string()))
        return TelvarError::Failed;
    if (operation == accessrecord::TriggerFireAlarm)
        raiseDoorAlarm(server, store, door, accessrecord::kFirstAlarmCode);
    return 0;
}

// ---- the engine -----------------------------------------------------------------

const QString kEngineName = QStringLiteral("simAccessDoorEvents");

class DoorEvents : public SimRatedSteps
{
public:
    explicit DoorEvents(SimServer &server) : SimRatedSteps(server, 500 * 60) {}

    int produced() const { return m_produced; }

    // One event of that kind at the door now; false for a door that is no
    // online access door, or a kind the door cannot play.
    bool inject(const std::string &uid, const QString &kind)
    {
        Door door;
        if (!findDoor(m_server.store(), uid, &door) || !door.online)
            return false;
        static const QStringList kinds{QStringLiteral("card"), QStringLiteral("unknown"), QStringLiteral("exit"),
                                       QStringLiteral("close"), QStringLiteral("magnet"), QStringLiteral("fire"),
                                       QStringLiteral("clearfire")};
        const int k = int(kinds.indexOf(kind));
        if (k < 0)
            return false;
        return play(door, k, ++m_number);
    }

private:
    enum Kind { Card, Unknown, Exit, Close, Magnet, Fire, ClearFire };

    void produceOne() override
    {
        if (m_doors.empty() || m_number % 200 == 0)
            refresh();
        std::vector<const Door *> online;
        for (const Door &d : m_doors)
            if (d.online)
                online.push_back(&d);
        if (online.empty())
            return;
        const unsigned n = ++m_number;
        // Now and then a fire on a controller, cleared some events later.
        if (!m_fireDoor.empty() && n >= m_fireClearAt) {
            Door door;
            if (findDoor(m_server.store(), m_fireDoor, &door))
                play(door, ClearFire, n);
            m_fireDoor.clear();
            return;
        }
        const Door &door = *online[simSeedMix(n, 61) % online.size()];
        const SimAcDoorState s = stateOf(m_server.store(), door);
        int kind;
        const unsigned roll = simSeedMix(n, 62) % 100;
        if (s.get_state() == accessrecord::Open || s.get_state() == accessrecord::OpenAlarm)
            kind = roll < 6 ? Magnet : Close;
        else if (roll < 60)
            kind = Card;
        else if (roll < 72)
            kind = Unknown;
        else if (roll < 92)
            kind = Exit;
        else if (roll < 99 || !door.controller || !m_fireDoor.empty())
            kind = Card;
        else
            kind = Fire;
        if (kind == Fire) {
            m_fireDoor = door.uid;
            m_fireClearAt = n + 12;
        }
        play(door, kind, n);
    }

    void refresh()
    {
        SimStore &store = m_server.store();
        m_doors = doorsOf(store.table<TelvarDevice>(simcollection::kDevice).all(),
                          store.table<TelvarChannel>(simcollection::kChannel).all());
    }

    bool play(const Door &door, int kind, unsigned n)
    {
        SimStore &store = m_server.store();
        SimAcDoorState s = stateOf(store, door);
        const QDateTime now = QDateTime::currentDateTime();
        const std::string time = now.toString(kTimeFormat).toStdString();
        std::string library;
        SimAcRecord r;
        switch (kind) {
        case Card: {
            const std::vector<SimDoorPass> passes = doorPasses(store, door.uid);
            if (passes.empty())
                return play(door, Unknown, n);
            const SimDoorPass &pass = passes[simSeedMix(n, 63) % passes.size()];
            r = recordAt(door, accessrecord::ReadCard, passStatus(store, pass, now, door.orgaId), time);
            r.record.cardNumber = pass.cardNo;
            r.direction = int(simSeedMix(n, 64) % 2) + 1;
            describePerson(store, pass.personId, r, &library);
            if (door.measures) {
                r.record.temperature = 36.2f + float(simSeedMix(n, 65) % 8) / 10.0f;
                r.record.maskState = simSeedMix(n, 66) % 4 == 0 ? 2 : 1;
            }
            break;
        }
        case Unknown:
            r = recordAt(door, accessrecord::ReadCard, 12, time); // CardUnregister
            r.record.cardNumber = std::to_string(90000000 + simSeedMix(n, 67) % 9999999);
            break;
        case Exit:
            r = recordAt(door, accessrecord::DoorOutSwitch, 1, time);
            r.direction = 2;
            break;
        case Close:
            r = recordAt(door, accessrecord::GateMagnetism, 2, time);
            break;
        case Magnet:
            r = recordAt(door, accessrecord::GateMagnetism, 5, time); // DoorNotClosed
            break;
        case Fire:
        case ClearFire: {
            const int code = operateDoor(m_server, store, door,
                                         kind == Fire ? accessrecord::TriggerFireAlarm : accessrecord::ClearFireAlarm);
            if (code == 0)
                ++m_produced;
            return code == 0;
        }
        default:
            return false;
        }
        if (!playRecord(m_server, store, door, r, s, library))
            return false;
        if (kind == Magnet)
            raiseDoorAlarm(m_server, store, door, accessrecord::kDoorMagnetAlarm);
        ++m_produced;
        return true;
    }

    std::vector<Door> m_doors;
    unsigned m_number = 0;
    int m_produced = 0;
    std::string m_fireDoor;
    unsigned m_fireClearAt = 0;
};

DoorEvents &engineOf(SimServer &server)
{
    return SimServerSteps::of<DoorEvents>(server, kEngineName, [&] { return new DoorEvents(server); });
}

int setRate(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &)
{
    const int perSecond = req.get_value();
    if (perSecond < 0 || perSecond > 500)
        return TelvarError::InvalidParam;
    engineOf(ctx.server).setPerMinute(perSecond * 60);
    return 0;
}

int injectEvent(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &resp)
{
    DoorEvents &engine = engineOf(ctx.server);
    if (!engine.inject(req.get_target_op(), QString::fromStdString(req.get_notify_op()).left(16)))
        return TelvarError::NotFound;
    resp.delivered = engine.produced();
    return 0;
}

// ---- the checks -----------------------------------------------------------------

// The range of a search: both times well formed, the end not before the
// start, at most one calendar month (31 days) apart.
int checkRange(const std::string &start, const std::string &end, QDateTime *from, QDateTime *to)
{
    *from = QDateTime::fromString(QString::fromStdString(start), kTimeFormat);
    *to = QDateTime::fromString(QString::fromStdString(end), kTimeFormat);
    if (!from->isValid() || !to->isValid() || *to < *from)
        return TelvarError::AcRecordTimeInvalid;
    if (from->secsTo(*to) > qint64(accessrecord::kMaxSpanDays) * 24 * 3600)
        return TelvarError::AcRecordSpanTooLong;
    return 0;
}

int checkPage(int pageNo, int pageSize)
{
    return pageNo < 1 || pageSize < 1 || pageSize > accessrecord::kMaxPageSize ? int(TelvarError::AcRecordPageInvalid)
                                                                              : 0;
}

// Every door named: an access door the session sees. The doors' uids go to
// doors in request order, each once.
int checkDoors(SimContext &ctx, const std::vector<std::string> &uids, std::vector<Door> *doors)
{
    if (int(uids.size()) > accessrecord::kMaxDoors)
        return TelvarError::AcDoorListInvalid;
    const SimScope scope(ctx);
    std::set<std::string> seen;
    for (const std::string &uid : uids) {
        if (!seen.insert(uid).second)
            continue;
        if (const int code = scope.channel(uid))
            return code;
        Door door;
        if (!findDoor(ctx.store, uid, &door))
            return TelvarError::AcNotAccessDoor;
        doors->push_back(door);
    }
    return 0;
}

std::vector<QString> uidsOf(const std::vector<Door> &doors)
{
    std::vector<QString> out;
    for (const Door &d : doors)
        out.push_back(QString::fromStdString(d.uid));
    return out;
}

template<class Resp>
void answerPage(Resp &resp, const SimIdPage &page)
{
    resp.page_no = page.pageNo;
    resp.page_count = page.pageCount;
    resp.page_size = page.pageSize;
    resp.total_count = page.totalCount;
    resp.offset = (page.pageNo - 1) * page.pageSize;
}

// ---- handlers -------------------------------------------------------------------

int getDetail(SimContext &ctx, const TelvarGetAccessControlRecordDetailRequestMessage &req,
              TelvarGetAccessControlRecordDetailResponseMessage &resp)
{
    const ST_MSGACAccessControlRecordDetailReq &q = req.get_queryInfo();
    if (q.get_userId() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    if (const int code = checkPage(req.get_page_no(), req.get_page_size()))
        return code;
    QDateTime from, to;
    if (const int code = checkRange(q.get_startTime(), q.get_endTime(), &from, &to))
        return code;
    static const QRegularExpression kCard(QStringLiteral("^[0-9]{1,9}$"));
    const std::string &card = q.get_cardNumber();
    if (!card.empty() && (card.size() > size_t(kMaxCardDigits) || !kCard.match(QString::fromStdString(card)).hasMatch()))
        return TelvarError::AcRecordCardInvalid;
    const int type = q.get_personType();
    if ((type != accessrecord::AllPersons && type != accessrecord::ChosenPersons)
        || (type == accessrecord::ChosenPersons && (q.get_personIds().empty() || int(q.get_personIds().size()) > kMaxPersons)))
        return TelvarError::AcRecordPersonInvalid;
    std::vector<Door> doors;
    if (const int code = checkDoors(ctx, q.get_doorUids(), &doors))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kAccessRecord;
    query.channels = uidsOf(doors);
    query.timeFrom = from.toString(kTimeFormat) + QLatin1Char(simTimeIdKeyEnd);
    query.timeTo = to.toString(kTimeFormat) + QLatin1Char(simTimeIdKeyEnd) + QLatin1Char('~');
    if (!card.empty())
        query.tags = std::vector<QString>{cardTag(card)};
    if (type == accessrecord::ChosenPersons)
        query.flags = std::vector<qint64>(q.get_personIds().begin(), q.get_personIds().end());
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimAcRecord> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    const SimScope scope(ctx);
    for (const SimAcRecord &r : page.items) {
        ST_MSGACAccessControlRecordDetail d = r.record;
        d.recordId = r.get_id();
        if (!showsPerson(scope, ctx.store, d.get_personId())) {
            d.personName.clear();
            d.idCardNumber.clear();
            d.faceLibName.clear();
        }
        resp.recordList.push_back(d);
    }
    SimIdPage figures;
    figures.pageNo = page.pageNo;
    figures.pageSize = page.pageSize;
    figures.pageCount = page.pageCount;
    figures.totalCount = page.totalCount;
    answerPage(resp, figures);
    resp.count = int(page.items.size());
    return 0;
}

int getSummary(SimContext &ctx, const TelvarGetAccessControlRecordSummaryRequestMessage &req,
               TelvarGetAccessControlRecordSummaryResponseMessage &resp)
{
    const ST_MSGACAccessControlRecordSummaryReq &q = req.get_queryInfo();
    if (q.get_userId() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    if (const int code = checkPage(req.get_page_no(), req.get_page_size()))
        return code;
    QDateTime from, to;
    if (const int code = checkRange(q.get_startTime(), q.get_endTime(), &from, &to))
        return code;
    std::vector<Door> doors;
    if (const int code = checkDoors(ctx, q.get_doorUids(), &doors))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kAccessDaySummary;
    query.channels = uidsOf(doors);
    query.timeFrom = from.date().toString(kDayFormat) + QLatin1Char(simTimeIdKeyEnd);
    query.timeTo = to.date().toString(kDayFormat) + QLatin1Char(simTimeIdKeyEnd) + QLatin1Char('~');
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimAcDaySummary> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    for (const SimAcDaySummary &s : page.items)
        resp.recordList.push_back(s.summary);
    SimIdPage figures;
    figures.pageNo = page.pageNo;
    figures.pageSize = page.pageSize;
    figures.pageCount = page.pageCount;
    figures.totalCount = page.totalCount;
    answerPage(resp, figures);
    resp.count = int(page.items.size());
    return 0;
}

// The state a filter type asks for (filter types number the states apart).
int stateOfFilter(int filter)
{
    return filter >= 1 && filter <= 5 ? filter - 1 : filter;
}

int getDoorRecordInfo(SimContext &ctx, const TelvarAccessControlDoorRecordInfoRequestMessage &req,
                      TelvarAccessControlDoorRecordInfoResponseMessage &resp)
{
    if (req.get_userId() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    const int filter = req.get_filterType();
    if (filter < 0 || filter > 9)
        return TelvarError::AcDoorFilterInvalid;
    std::vector<Door> doors;
    if (const int code = checkDoors(ctx, req.get_doorUidList(), &doors))
        return code;
    for (const Door &door : doors) {
        const SimAcDoorState s = stateOf(ctx.store, door);
        const int state = door.online ? s.get_state() : accessrecord::NoState;
        if (state >= accessrecord::Alarm)
            ++resp.alarmCount;
        if (filter != 0 && state != stateOfFilter(filter))
            continue;
        ST_MSGACDoorRecordInfo entry;
        entry.doorUid = door.uid;
        entry.doorName = door.doorName;
        entry.doorState = state;
        entry.passCount = s.get_pass_count();
        entry.closeCount = s.get_close_count();
        resp.doorList.push_back(entry);
    }
    return 0;
}

std::string joined(const std::vector<int> &ids)
{
    std::string out;
    for (int id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

int operate(SimContext &ctx, const TelvarAccessControlDoorOperateRequestMessage &req,
            TelvarAccessControlDoorOperateResponseMessage &resp)
{
    const int operation = req.get_operateCode();
    if (operation < accessrecord::OpenDoor || operation > accessrecord::ViewDoorStatus)
        return TelvarError::AcDoorOperationInvalid;
    const auto &handles = req.get_doorHandleList();
    if (handles.empty() || int(handles.size()) > accessrecord::kMaxDoors)
        return TelvarError::AcDoorListInvalid;
    std::vector<std::string> uids;
    for (const ST_MSGACDoorCtrlHandle &h : handles)
        uids.push_back(h.get_channelUid());
    std::vector<Door> doors;
    if (const int code = checkDoors(ctx, uids, &doors))
        return code;
    for (const ST_MSGACDoorCtrlHandle &h : handles) {
        const auto door = std::find_if(doors.begin(), doors.end(), [&](const Door &d) { return d.uid == h.get_channelUid(); });
        if (door == doors.end() || door->deviceId != h.get_deviceId())
            return TelvarError::InvalidParam;
    }
    std::vector<int> done, failed;
    for (const Door &door : doors) {
        int code = door.online ? 0 : int(TelvarError::AcDoorOffline);
        if (code == 0 && operation == accessrecord::ViewDoorStatus) {
            ST_MSGACDoorStatusEntry entry;
            entry.channelUid = door.uid;
            entry.status = statusOf(stateOf(ctx.store, door), true);
            if (resp.doorStatusList.empty())
                resp.doorStatus = entry.status;
            resp.doorStatusList.push_back(entry);
        } else if (code == 0) {
            code = operateDoor(ctx.server, ctx.store, door, operation);
        }
        if (code != 0) {
            ST_MSGACDoorOperateFail fail;
            fail.channelUid = door.uid;
            fail.errorCode = code;
            resp.failList.push_back(fail);
            failed.push_back(door.channelId);
        } else {
            done.push_back(door.channelId);
        }
    }
    SimAccessAudit entry;
    entry.time = QDateTime::currentSecsSinceEpoch();
    entry.user_id = ctx.session.user.get_id();
    entry.action = "door operation " + std::to_string(operation);
    entry.device_id = doors.size() == 1 ? doors.front().deviceId : telvar::kUnsetInt;
    std::vector<int> all = done;
    all.insert(all.end(), failed.begin(), failed.end());
    entry.doors = joined(all);
    entry.result = failed.empty() ? std::string("ok") : "failed " + joined(failed);
    ctx.store.table<SimAccessAudit>(simcollection::kAccessAudit).insert(entry);
    return 0;
}

// ---- the demo's history ---------------------------------------------------------

// The access alarm types, for the alarm lists and searches.
const struct
{
    int code;
    const char *name;
} kDoorAlarmTypes[] = {
    {3151, "TK_AcFireAlarm"},          {3161, "TK_AcFireAlarmCleared"},   {3162, "TK_AcIllegalCardAlarm"},
    {3163, "TK_AcCoerceAlarm"},        {3164, "TK_AcDoorTimeoutAlarm"},   {3165, "TK_AcDoorNotClosedAlarm"},
    {3166, "TK_AcBlacklistAlarm"},     {3167, "TK_AcReaderTamperAlarm"},  {3179, "TK_AcFireLinkageAlarm"},
    {3181, "TK_AcFireInputAlarm"},
};

} // namespace

void registerHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetAccessControlRecordDetailRequestMessage, TelvarGetAccessControlRecordDetailResponseMessage>(
            kSearchPage, getDetail);
    r.add<TelvarGetAccessControlRecordSummaryRequestMessage, TelvarGetAccessControlRecordSummaryResponseMessage>(
            kSearchPage, getSummary);
    r.add<TelvarAccessControlDoorRecordInfoRequestMessage, TelvarAccessControlDoorRecordInfoResponseMessage>(
            kLivePage, getDoorRecordInfo);
    r.add<TelvarAccessControlDoorOperateRequestMessage, TelvarAccessControlDoorOperateResponseMessage>(kLivePage,
                                                                                                         operate);
    simAddControlAction("access_events", setRate);
    simAddControlAction("inject_access_event", injectEvent);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.addKeyed<SimAcRecord>(simcollection::kAccessRecord, 1, recordKeys);
    collections.addKeyed<SimAcDaySummary>(simcollection::kAccessDaySummary, 1, summaryKeys);
    collections.addKeyed<SimAcDoorState>(simcollection::kAccessDoorState, 1, stateKeys);
}

// Thirty days of records on every demo door, by day from 07:00 to 19:00:
// the passes of the door's group (an expired or unknown card now and then),
// exit-switch presses and the door closing after each; each door's days
// counted by the same rule as a live record. The access alarm types join the
// alarm area's types.
void seedDemo(SimSeedPlan &plan)
{
    plan.since(6);
    std::vector<TelvarAlarmType> &types = plan.rows<TelvarAlarmType>(simcollection::kAlarmType);
    for (const auto &t : kDoorAlarmTypes) {
        TelvarAlarmType type;
        type.alarm_type_code = t.code;
        type.alarm_type_name = t.name;
        type.type_flag = 3;
        types.push_back(type);
    }
    const std::vector<Door> doors =
            doorsOf(plan.rows<TelvarDevice>(simcollection::kDevice), plan.rows<TelvarChannel>(simcollection::kChannel));
    // The persons with a card pass the doors.
    std::map<int, const SimAiPerson *> people;
    for (const SimAiPerson &p : plan.rows<SimAiPerson>(simcollection::kAiPerson))
        people[p.get_id()] = &p;
    std::map<int, std::string> libraryNames;
    for (const TelvarArchiveGroup &g : plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup))
        libraryNames[g.get_id()] = g.get_group_name();
    std::vector<int> everyone;
    for (const auto &p : people)
        if (!p.second->access.get_card_no().empty())
            everyone.push_back(p.first);
    if (doors.empty())
        return;
    std::vector<SimAcRecord> &recordRows = plan.rows<SimAcRecord>(simcollection::kAccessRecord);
    std::vector<SimAcDaySummary> &summaryRows = plan.rows<SimAcDaySummary>(simcollection::kAccessDaySummary);
    std::vector<SimAcDoorState> &stateRows = plan.rows<SimAcDoorState>(simcollection::kAccessDoorState);
    const QDate today = QDate::currentDate();
    unsigned n = 7001;
    for (const Door &door : doors) {
        const std::vector<int> &passers = everyone;
        for (int day = 30; day >= 1; --day) {
            const QDate date = today.addDays(-day);
            SimAcDaySummary s;
            s.door_uid = door.uid;
            s.device_id = door.deviceId;
            s.summary.doorName = door.doorName;
            s.summary.deviceName = door.deviceName;
            s.summary.summaryDate = date.toString(kDayFormat).toStdString();
            const int events = 8 + int(simSeedMix(n, 71) % 10);
            for (int e = 0; e < events; ++e) {
                ++n;
                const QTime at(7 + e * 12 / events, int(simSeedMix(n, 72) % 60), int(simSeedMix(n, 73) % 60));
                const std::string time = QDateTime(date, at).toString(kTimeFormat).toStdString();
                const unsigned roll = simSeedMix(n, 74) % 100;
                SimAcRecord r;
                if (roll < 70 && !passers.empty()) {
                    const SimAiPerson &p = *people.at(passers[simSeedMix(n, 75) % passers.size()]);
                    r = recordAt(door, accessrecord::ReadCard, roll < 64 ? 1 : 9, time);
                    r.record.cardNumber = p.access.get_card_no();
                    r.record.personId = p.get_id();
                    r.record.personName = p.person.get_name();
                    r.record.idCardNumber = p.person.get_certificate_no();
                    const auto lib = libraryNames.find(p.person.get_archive_group_id());
                    if (lib != libraryNames.end())
                        r.record.faceLibName = lib->second;
                    r.direction = e < events / 2 ? 1 : 2;
                    if (door.measures) {
                        r.record.temperature = 36.1f + float(simSeedMix(n, 76) % 9) / 10.0f;
                        r.record.maskState = int(simSeedMix(n, 77) % 3);
                    }
                } else if (roll < 80) {
                    r = recordAt(door, accessrecord::ReadCard, 12, time);
                    r.record.cardNumber = std::to_string(90000000 + simSeedMix(n, 78) % 9999999);
                } else {
                    r = recordAt(door, accessrecord::DoorOutSwitch, 1, time);
                    r.direction = 2;
                }
                countInto(s, r);
                recordRows.push_back(r);
                const bool opened = r.record.get_recordType() == accessrecord::DoorOutSwitch
                                    || isLegalRead(r.record.get_statusCode());
                if (opened) {
                    SimAcRecord closed = recordAt(door, accessrecord::GateMagnetism, 2,
                                                  QDateTime(date, at.addSecs(6)).toString(kTimeFormat).toStdString());
                    recordRows.push_back(closed);
                }
            }
            summaryRows.push_back(s);
        }
        SimAcDoorState state;
        state.uid = door.uid;
        state.device_id = door.deviceId;
        state.state = door.online ? accessrecord::Closed : accessrecord::NoState;
        stateRows.push_back(state);
    }
}

void start(SimServer &server)
{
    DoorEvents &engine = engineOf(server);
    // Demo mode: an event every three seconds.
    if (server.options().demoEventIntervalMs > 0)
        engine.setPerMinute(20);
}

} // namespace doorevents

void registerDoorEventHandlers(SimHandlerRegistry &registry)
{
    doorevents::registerHandlers(registry);
}
void registerDoorEventCollections(SimCollectionRegistry &collections)
{
    doorevents::registerCollections(collections);
}
void seedDoorEventDemo(SimSeedPlan &plan)
{
    doorevents::seedDemo(plan);
}
void startDoorEvents(SimServer &server)
{
    doorevents::start(server);
}
int storeAccessRecord(SimStore &store, const std::string &doorUid, int deviceId, int direction,
                      const ST_MSGACAccessControlRecordDetail &record)
{
    SimAcRecord r;
    r.door_uid = doorUid;
    r.device_id = deviceId;
    r.direction = direction;
    r.record = record;
    return doorevents::storeRecord(store, r) ? r.get_id() : 0;
}

} // namespace simaccess
