// The attendance area's registration, collections and shared helpers.

#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/records/attendancedays.h"
#include "sim/records/attendanceholidays.h"
#include "sim/records/snaprecords.h"

#include "dm/pageids.h"
#include "message/attendanceerrors.h"
#include "dm/telvarregister.h"
#include "dm/userrecords.h"
#include "sim/handlers/orga.h"
#include "sim/simarea.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

// Wires the attendance area into the simulator and holds the helpers for naming, ownership,
// auditing and change notices that its handlers share. simArea_attendance hands over the callbacks
// that register handlers, collections and core services, seed data and start the punches. Who owns
// a setting is not kept on the setting itself but in a collection of its own: keepOwners writes it
// when settings are added or deleted, and ownerOf reads it back for the scope check and for the
// holidays that bar doors.
TELVAR_REGISTER_RECORDS(SimAttendanceMember, SimAttendanceShift, SimAttendancePushRule, SimAttendanceMailRule,
                        SimAttendanceAudit, SimAttendancePunch, SimAttendancePoint, SimAttendanceOwner)

namespace simattendance {

const SimRight kRead{SimAccess::SignedIn, {FunctionAttendanceStatistics, FunctionAttendanceConfig}};
const SimRight kChange{SimAccess::SignedIn, FunctionAttendanceConfig};

// The key slots are generic, so their meaning is set here: type carries the attendance group and
// library the face library. A query on this collection has to fill the same slots.
SimRowKeys memberKeys(const SimAttendanceMember &row)
{
    SimRowKeys keys;
    keys.type = row.get_attendance_group_id();
    keys.library = row.get_archive_group_id();
    return keys;
}

// Here type is the group and flag the attendance class; tempScheduleKeys puts other ids into the
// same two slots, so a query written for one collection does not fit the other.
SimRowKeys groupScheduleKeys(const TelvarAttendanceGroupSchedule &row)
{
    SimRowKeys keys;
    keys.time = QString::fromStdString(row.get_start_time());
    keys.type = row.get_attendance_group_id();
    keys.flag = row.get_attendance_class_id();
    return keys;
}

SimRowKeys tempScheduleKeys(const TelvarAttendanceArchiveTempSchedule &row)
{
    SimRowKeys keys;
    keys.time = QString::fromStdString(row.get_start_time());
    keys.type = row.get_archive_id();
    keys.flag = row.get_attendance_time_id();
    return keys;
}

int checkName(const std::string &raw)
{
    static const QString special = QStringLiteral("\\/:*?\"<>|'%&;");
    const QString name = QString::fromStdString(raw);
    // Trimming only serves the test for a blank name; the length counts surrounding spaces too, so
    // 19 letters with a space at each end make 21 and are refused. QString counts UTF-16 units, so
    // a character outside the basic plane counts as two.
    if (name.trimmed().isEmpty() || name.size() > kMaxNameChars)
        return TelvarError::AttendanceNameInvalid;
    for (const QChar c : name) {
        if (special.contains(c) || c.category() == QChar::Other_Control)
            return TelvarError::AttendanceNameInvalid;
    }
    return 0;
}

void audit(SimContext &ctx, const char *action, int target)
{
    SimAttendanceAudit entry;
    // The clock gives milliseconds and the entry keeps whole seconds, the fraction dropped: 1999
    // becomes 1.
    entry.set_time(WallClock::currentMSecsSinceEpoch() / 1000);
    entry.set_user_id(ctx.session.user.get_id());
    entry.set_action(action);
    entry.set_target_id(target);
    ctx.store.table<SimAttendanceAudit>(simcollection::kAttendanceAudit).insert(entry);
}

namespace {
const QString kAttendanceOwner = QStringLiteral("attendance_owner"); // SimAttendanceOwner

// The kind is part of the tag because records of different kinds may share an id: group 3 and
// shift 3 need separate owners.
QString ownerTag(int kind, int recordId)
{
    return simKey(kind, recordId);
}

SimRowKeys ownerKeys(const SimAttendanceOwner &row)
{
    SimRowKeys keys;
    keys.tags.push_back(ownerTag(row.get_kind(), row.get_record_id()));
    return keys;
}
} // namespace

SimAttendanceOwner ownerOf(SimStore &store, int kind, int recordId)
{
    const std::vector<int> ids = store.idsTagged(kAttendanceOwner, ownerTag(kind, recordId), 1);
    const SimAttendanceOwner *row = ids.empty() ? nullptr
                                                : store.table<SimAttendanceOwner>(kAttendanceOwner).find(ids.front());
    // A record with no owner row gets a default one, whose organisation is 1 and whose doors flag
    // is true. The result is a copy, so changing it does not change the store.
    return row ? *row : SimAttendanceOwner();
}

int ownedScope(const SimScope &scope, int kind, int recordId)
{
    // An id of zero or below is a record not stored yet, so there is no owner to look up and
    // nothing to refuse.
    if (recordId <= 0)
        return 0;
    return scope.owned(ownerOf(scope.store(), kind, recordId).get_organisation_id());
}

// Only add and delete touch the rows. A modify leaves them as they are, so a setting stays with
// its creator's organisation whoever edits it later. All ids are handled in one transaction.
void keepOwners(SimContext &ctx, int kind, TelvarOperatorType op, const std::vector<int> &ids)
{
    SimTable<SimAttendanceOwner> &owners = ctx.store.table<SimAttendanceOwner>(kAttendanceOwner);
    ctx.store.transaction([&] {
        for (int id : ids) {
            if (op == TelvarOperatorAdd) {
                SimAttendanceOwner row;
                row.kind = kind;
                row.record_id = id;
                row.organisation_id = SimScope::homeOf(ctx);
                // Settled when the record is added: a later change of the user's rights does not
                // alter it. It is stored for each kind, though here only the holiday check reads
                // it.
                row.doors = simSessionMayOpen(ctx.store, ctx.session, FunctionAccessControlConfig);
                owners.insert(row);
            } else if (op == TelvarOperatorDelete) {
                for (int owner : ctx.store.idsTagged(kAttendanceOwner, ownerTag(kind, id)))
                    owners.remove(owner);
            }
        }
    });
}

void notifyChange(SimContext &ctx, int kind, TelvarOperatorType op)
{
    TelvarAttendanceChangeNotifyMessage notice;
    notice.set_kind(kind);
    notice.set_operator_type(op);
    // To the other sessions that may open a page of the attendance records;
    // the session that made the change has its answer.
    for (const SimSession &session : ctx.server.signedInSessions()) {
        if (session.token == ctx.session.token)
            continue;
        for (int page : {FunctionAttendanceConfig, FunctionAttendanceStatistics, FunctionAttendancePreview}) {
            if (simSessionMayOpen(ctx.store, session, page)) {
                ctx.server.sendToSession(notice, session.token);
                // One page the session may open is enough; without the break a session with all
                // three would be sent the same notice three times.
                break;
            }
        }
    }
}

namespace {

void registerHandlers(SimHandlerRegistry &r)
{
    registerTimeRules(r);
    registerSchedules(r);
    registerShifts(r);
    registerPushRules(r);
    registerReports(r);
    registerPunches(r);
    registerGroups(r);
    registerPoints(r);
    registerGuardians(r);
    registerLivePunches(r);
}

void registerCollections(SimCollectionRegistry &c)
{
    c.add<TelvarAttendanceGroup>(simcollection::kAttendanceGroup);
    c.addKeyed<SimAttendanceMember>(simcollection::kAttendanceMember, 1, memberKeys);
    c.add<TelvarAttendanceTime>(simcollection::kAttendanceTime);
    c.add<SimAttendanceShift>(simcollection::kAttendanceShift);
    c.addKeyed<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule, 1, groupScheduleKeys);
    c.addKeyed<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule, 1, tempScheduleKeys);
    c.add<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday);
    c.add<SimAttendanceAudit>(simcollection::kAttendanceAudit);
    // ownerOf and keepOwners find rows by tag alone, so this collection must be registered with
    // ownerKeys.
    c.addKeyed<SimAttendanceOwner>(kAttendanceOwner, 1, ownerKeys);
    registerPushRuleCollections(c);
    registerPunchCollections(c);
    registerPointCollections(c);
}

void start(SimServer &server)
{
    startPunches(server);
    startLivePunches(server);
}

void registerCore(SimCoreRegistry &core)
{
    // A person's face recognised at a point camera is a punch the live view
    // is told of as it happens.
    core.provide(SimFaceSnapWatch{faceRecognised});
    // How persons stand today, for the monitoring screen's person groups.
    core.provide(SimAttendanceDays{tallyDay});
    // A holiday bars the passes at the doors its organisation sees, when
    // it was stored by a session that could open the door settings.
    core.provide(SimDoorHolidays{[](SimStore &store, const QDate &day, int doorOrgaId) {
        // Zero-padded year, month and day make plain string comparison order the days correctly,
        // which the range test below relies on.
        const std::string text = day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        const auto &orgas = store.table<TelvarGroup>(simcollection::kGroup);
        const TelvarGroup *door = orgas.find(doorOrgaId);
        bool bars = false;
        store.table<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday).forEach([&](const TelvarAttendanceHoliday &h) {
            // Cutting both ends to ten characters drops the time of day, so first and last day
            // both count in full: a holiday from the 1st to the 3rd covers the 3rd and not the
            // 4th. Testing bars first keeps a match already found from being overwritten by a
            // later holiday.
            if (bars || h.get_start_time().substr(0, 10) > text || text > h.get_end_time().substr(0, 10))
                return;
            const SimAttendanceOwner owner = ownerOf(store, OwnedHoliday, h.get_id());
            const TelvarGroup *own = orgas.find(owner.get_organisation_id());
            // The door's organisation must lie within the holiday owner's, not the other way
            // round. If either organisation is no longer stored, the holiday does not bar the
            // door.
            bars = owner.get_doors() && door && own && SimScope::isWithin(*door, *own);
        });
        return bars;
    }});
}

} // namespace
} // namespace simattendance

SimArea simArea_attendance()
{
    // The callbacks go by position, and seedBase and seedDemo have the same signature, so swapping
    // them would still compile.
    return {"attendance", simattendance::registerHandlers, simattendance::registerCollections,
            simattendance::seedBase, simattendance::seedDemo, simattendance::registerCore, simattendance::start, 5};
}
