// The attendance area's registration, collections and shared helpers.

#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/records/snaprecords.h"

#include "dm/pageids.h"
#include "message/attendanceerrors.h"
#include "dm/telvarregister.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

TELVAR_REGISTER_RECORDS(SimAttendanceMember, SimAttendanceShift, SimAttendancePushRule, SimAttendanceMailRule,
                        SimAttendanceAudit, SimAttendancePunch, SimAttendancePoint)

namespace simattendance {

const SimRight kRead{SimAccess::SignedIn, {FunctionAttendanceStatistics, FunctionAttendanceConfig}};
const SimRight kChange{SimAccess::SignedIn, FunctionAttendanceConfig};

SimRowKeys memberKeys(const SimAttendanceMember &row)
{
    SimRowKeys keys;
    keys.type = row.get_attendance_group_id();
    keys.library = row.get_archive_group_id();
    return keys;
}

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
    entry.set_time(WallClock::currentMSecsSinceEpoch() / 1000);
    entry.set_user_id(ctx.session.user.get_id());
    entry.set_action(action);
    entry.set_target_id(target);
    ctx.store.table<SimAttendanceAudit>(simcollection::kAttendanceAudit).insert(entry);
}

void notifyChange(SimContext &ctx, int kind, TelvarOperatorType op)
{
    TelvarAttendanceChangeNotifyMessage notice;
    notice.set_kind(kind);
    notice.set_operator_type(op);
    ctx.server.broadcast(notice, QString(), &ctx.connection);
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
}

} // namespace
} // namespace simattendance

SimArea simArea_attendance()
{
    return {"attendance", simattendance::registerHandlers, simattendance::registerCollections,
            simattendance::seedBase, simattendance::seedDemo, simattendance::registerCore, simattendance::start, 5};
}
