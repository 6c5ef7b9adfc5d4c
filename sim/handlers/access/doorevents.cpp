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
// The searches and the door operations are doorrequests.cpp's, the engine
// doorengine.cpp's; dooreventparts.h holds what the three share.

#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/dooreventparts.h"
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

TELVAR_REGISTER_RECORDS(SimAcRecord, SimAcDaySummary, SimAcDoorState)

namespace simaccess {
// Apart from the area's other files, which may share a compiler run.
namespace doorevents {

namespace {
const SimRight kLivePage{SimAccess::SignedIn, FunctionAccessControlLive};
const SimRight kSearchPage{SimAccess::SignedIn, FunctionAccessControlSearch};
} // namespace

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

namespace {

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
    registerRequests(r);
    registerEngineActions();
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
    startEngine(server);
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
