// The attendance area's registration, collections and shared helpers.

#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"

#include "dm/pageids.h"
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

TELVAR_REGISTER_RECORDS(SimAttendanceMember, SimAttendanceShift, SimAttendanceAudit)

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

QDate dateOf(const std::string &text)
{
    return QDate::fromString(QString::fromStdString(text).left(10), Qt::ISODate);
}

int cycleDay(const ST_MSGAttendanceShift &shift, const QDate &first, const QDate &date)
{
    const TelvarAttendanceClass &head = shift.get_attendance_class();
    if (head.get_cycle_time_unit() == 1)
        return date.dayOfWeek();
    if (head.get_cycle_time_unit() != 2 || head.get_cycle_time_value() < 1 || !first.isValid() || date < first)
        return 0;
    return int(first.daysTo(date) % head.get_cycle_time_value()) + 1;
}

namespace {

void registerHandlers(SimHandlerRegistry &r)
{
    registerTimeRules(r);
    registerSchedules(r);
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
}

} // namespace
} // namespace simattendance

SimArea simArea_attendance()
{
    return {"attendance", simattendance::registerHandlers, simattendance::registerCollections,
            simattendance::seedBase, simattendance::seedDemo};
}
