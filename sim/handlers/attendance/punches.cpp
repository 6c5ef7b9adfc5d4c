// The punches the reports judge: the faces the analysis servers recognised
// at point cameras (the snapshot area's faces, matched to a person) and the
// area's own punches (what a control action puts in), both at enabled
// points serving the person's group.

#include "sim/records/controlactions.h"
#include "sim/records/snaprecords.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/attendance/evaluation.h"

#include "message/attendanceerrors.h"
#include "message/simcontrolmessages.h"
#include "message/snapmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "sim/records/airecords.h"
#include "sim/handlers/device/device.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/simserver.h"
#include "util/wallclock.h"

#include <QtCore/QCborMap>
#include <QtCore/QDateTime>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>

namespace simattendance {
namespace {

const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// The offset of the reports' "now" from the clock, in seconds (a control
// action's), and whether one is set.
std::atomic<qint64> g_nowOffset{0};

SimRowKeys punchKeys(const SimAttendancePunch &p)
{
    SimRowKeys keys;
    keys.time = simTimeIdKey(p.get_time(), p.get_id());
    keys.channel = QString::fromStdString(p.get_channel_uid());
    keys.library = p.get_person_id();
    keys.scope = p.get_device_id();
    return keys;
}

// The enabled points: channel uid -> the groups each serves.
std::map<QString, std::set<int>> servingPoints(SimStore &store)
{
    std::map<QString, std::set<int>> out;
    forEachEnabledPoint(store, [&out](const std::string &uid, const std::vector<int> &groups) {
        out[QString::fromStdString(uid)].insert(groups.begin(), groups.end());
    });
    return out;
}

double degreesOf(int tenths)
{
    return tenths == telvar::kUnsetInt ? attendanceeval::kNone : tenths / 10.0;
}

} // namespace

QDateTime evaluationNow()
{
    return WallClock::currentDateTime().addSecs(g_nowOffset.load());
}

std::map<int, std::vector<attendanceeval::Punch>> pointPunches(SimStore &store,
                                                              const std::vector<ReportPerson> &persons,
                                                              const QDate &first, const QDate &last)
{
    std::map<int, std::vector<attendanceeval::Punch>> out;
    const std::map<QString, std::set<int>> points = servingPoints(store);
    if (points.empty() || persons.empty())
        return out;
    std::map<int, int> groupOf;
    std::vector<qint64> ids;
    std::set<int> groups;
    for (const ReportPerson &p : persons) {
        groupOf[p.id] = p.group;
        ids.push_back(p.id);
        groups.insert(p.group);
    }
    // Only the points serving one of these groups.
    std::vector<QString> channels;
    for (const auto &pt : points) {
        if (std::any_of(pt.second.begin(), pt.second.end(), [&groups](int g) { return groups.count(g) > 0; }))
            channels.push_back(pt.first);
    }
    if (channels.empty())
        return out;
    auto serves = [&points, &groupOf](const QString &channel, int person) {
        const auto pt = points.find(channel);
        const auto g = groupOf.find(person);
        return pt != points.end() && g != groupOf.end() && pt->second.count(g->second) > 0;
    };
    const QString from = first.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    const QString to = last.toString(Qt::ISODate) + QStringLiteral(" 23:59:59") + QLatin1Char('~');

    // All the persons at once, read by the persons' index: one statement a
    // collection for the page, its rows in person order and each person's in
    // time order. serves() keeps only the point channels. The rows are read
    // in place, not copied; a person's faces come before their own punches,
    // and the stable sort keeps that order among punches of one second.
    const auto &faceRows = store.table<SimFaceSnap>(simcollection::kFaceSnap);
    const auto &punchRows = store.table<SimAttendancePunch>(simcollection::kAttendancePunch);
    const auto rowsOf = [&](const QString &collection) {
        SimRowQuery query;
        query.collection = collection;
        query.libraries = ids;
        query.timeFrom = from;
        query.timeTo = to;
        query.oldestFirst = true;
        return store.idsByLibrary(query);
    };
    for (const int row : rowsOf(simcollection::kFaceSnap)) {
        const SimFaceSnap *s = faceRows.find(row);
        if (!s)
            continue;
        const TelvarSearchSnapFaceInfo &info = s->get_info();
        const int person = info.get_archive().get_id();
        if (!serves(QString::fromStdString(info.get_channel_uid()), person))
            continue;
        attendanceeval::Punch p;
        if (attendanceeval::Punch::parse(info.get_snap_time(),
                                         info.get_temperature() > 0.0 ? info.get_temperature() : attendanceeval::kNone,
                                         p))
            out[person].push_back(p);
    }

    for (const int row : rowsOf(simcollection::kAttendancePunch)) {
        const SimAttendancePunch *r = punchRows.find(row);
        if (!r || !serves(QString::fromStdString(r->get_channel_uid()), r->get_person_id()))
            continue;
        attendanceeval::Punch p;
        if (attendanceeval::Punch::parse(r->get_time(), degreesOf(r->get_temperature()), p))
            out[r->get_person_id()].push_back(p);
    }
    for (auto &person : out) {
        std::stable_sort(person.second.begin(), person.second.end());
    }
    return out;
}

std::map<int, attendanceeval::PlanInputs> planInputsOf(SimStore &store, const std::vector<ReportPerson> &persons,
                                                       const QString &until)
{
    std::map<int, attendanceeval::PlanInputs> out;
    if (persons.empty())
        return out;
    attendanceeval::PlanInputs base;
    store.table<SimAttendanceShift>(simcollection::kAttendanceShift).forEach([&](const SimAttendanceShift &s) {
        base.shifts[s.get_id()] = s.get_shift();
    });
    store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime).forEach([&](const TelvarAttendanceTime &r) {
        base.rules[r.get_id()] = r;
    });
    base.holidays = store.table<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday).all();

    std::set<qint64> groupIds;
    std::vector<qint64> personIds;
    for (const ReportPerson &p : persons) {
        groupIds.insert(p.group);
        personIds.push_back(p.id);
    }
    SimRowQuery gq;
    gq.collection = simcollection::kAttendanceGroupSchedule;
    gq.types = std::vector<qint64>(groupIds.begin(), groupIds.end());
    gq.timeTo = until;
    SimPage<TelvarAttendanceGroupSchedule> groupSchedules;
    store.queryPage(gq, &groupSchedules);
    SimRowQuery tq;
    tq.collection = simcollection::kAttendanceTempSchedule;
    tq.types = personIds;
    tq.timeTo = until;
    SimPage<TelvarAttendanceArchiveTempSchedule> temps;
    store.queryPage(tq, &temps);

    std::map<int, std::vector<TelvarAttendanceGroupSchedule>> ofGroup;
    for (TelvarAttendanceGroupSchedule &s : groupSchedules.items)
        ofGroup[s.get_attendance_group_id()].push_back(std::move(s));
    std::map<int, std::vector<TelvarAttendanceArchiveTempSchedule>> ofPerson;
    for (TelvarAttendanceArchiveTempSchedule &s : temps.items)
        ofPerson[s.get_archive_id()].push_back(std::move(s));
    for (const ReportPerson &p : persons) {
        if (out.count(p.id))
            continue;
        attendanceeval::PlanInputs &plan = out.emplace(p.id, base).first->second;
        plan.groupSchedules = ofGroup[p.group];
        plan.tempSchedules = ofPerson[p.id];
    }
    return out;
}

void registerPunchCollections(SimCollectionRegistry &c)
{
    c.addKeyed<SimAttendancePunch>(simcollection::kAttendancePunch, 1, punchKeys);
}

namespace {

// "attendance_punch": a punch of person value at channel target_op at the
// time notify_op ("yyyy-MM-dd hh:mm:ss"; empty: now), count the temperature
// in tenths (-1: unmeasured). Stored when the channel is an enabled point
// serving the person's group; delivered answers 1 then, else 0.
int injectPunch(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &resp)
{
    const QString timeText = QString::fromStdString(req.get_notify_op());
    const QDateTime time = timeText.isEmpty() ? evaluationNow()
                                              : QDateTime::fromString(timeText, QLatin1String(kTimeFormat));
    if (!time.isValid() || req.get_target_op().empty() || req.get_target_op().size() > 128)
        return TelvarError::AttendancePunchInvalid;
    const int tenths = req.get_count() < 0 ? telvar::kUnsetInt : req.get_count();
    const TelvarChannel *channel = simCore().channelByUid ? simCore().channelByUid(ctx.store, req.get_target_op())
                                                          : nullptr;
    const TelvarDevice *device = channel && simCore().device ? simCore().device(ctx.store, channel->get_device_id())
                                                             : nullptr;
    const int taken = device && DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::FacePanel)
                              ? panelRecognition(ctx.store, *device, req.get_value(), time, tenths)
                              : takePunch(ctx.store, req.get_target_op(), req.get_value(), time, tenths);
    if (taken < 0)
        return taken;
    resp.set_delivered(taken);
    return 0;
}

// "attendance_now": the reports judge as if it were notify_op
// ("yyyy-MM-dd hh:mm:ss"); empty: the clock's time again.
int setNow(SimContext &, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &)
{
    const QString text = QString::fromStdString(req.get_notify_op());
    if (text.isEmpty()) {
        g_nowOffset = 0;
        return 0;
    }
    const QDateTime at = QDateTime::fromString(text, QLatin1String(kTimeFormat));
    if (!at.isValid())
        return TelvarError::InvalidParam;
    g_nowOffset = WallClock::currentDateTime().secsTo(at);
    return 0;
}

} // namespace

int takePunch(SimStore &store, const std::string &channelUid, int personId, const QDateTime &time, int tenths)
{
    const SimAttendanceMember *member =
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).find(personId);
    if (!member)
        return TelvarError::AttendancePunchInvalid;
    const std::map<QString, std::set<int>> points = servingPoints(store);
    const auto point = points.find(QString::fromStdString(channelUid));
    if (point == points.end() || !point->second.count(member->get_attendance_group_id()))
        return 0;
    const TelvarChannel *channel = simCore().channelByUid ? simCore().channelByUid(store, channelUid) : nullptr;
    SimAttendancePunch punch;
    punch.set_time(time.toString(QLatin1String(kTimeFormat)).toStdString());
    punch.set_person_id(personId);
    punch.set_channel_uid(channelUid);
    punch.set_device_id(channel ? channel->get_device_id() : 0);
    punch.set_temperature(tenths);
    if (store.table<SimAttendancePunch>(simcollection::kAttendancePunch).insert(punch) <= 0)
        return 0;
    punchTakenIn(store, punch);
    return 1;
}

int panelRecognition(SimStore &store, const TelvarDevice &panel, int personId, const QDateTime &time, int tenths)
{
    // Only a person the panel holds, and only while it keeps records.
    const SimPanelPersons *panels = simCore().find<SimPanelPersons>();
    const std::vector<int> held = panels ? panels->held(store, panel.get_id()) : std::vector<int>();
    if (std::find(held.begin(), held.end(), personId) == held.end())
        return 0;
    QCborMap record;
    if (!simDeviceParamGroup(store, panel, -1, QStringLiteral("snap_config"), &record))
        return 0;
    const QCborMap config = record.value(QStringLiteral("snap_config")).toMap();
    if (!config.value(QStringLiteral("saveAttendanceRecord")).toBool())
        return 0;
    const TelvarChannel *channel = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
            [&panel](const TelvarChannel &c) { return c.get_device_id() == panel.get_id(); });
    if (!channel)
        return 0;
    // At most one punch a person per interval.
    const qint64 intervalMs = config.value(QStringLiteral("attendanceRecordInterval")).toInteger();
    if (intervalMs > 0) {
        SimRowQuery recent;
        recent.collection = simcollection::kAttendancePunch;
        recent.channels = std::vector<QString>{QString::fromStdString(channel->get_channel_uid())};
        recent.libraries = std::vector<qint64>{personId};
        recent.timeFrom = time.addMSecs(-intervalMs).addSecs(1).toString(QLatin1String(kTimeFormat));
        recent.timeTo = time.toString(QLatin1String(kTimeFormat)) + QLatin1Char('~');
        recent.pageSize = 1;
        if (store.queryPage(recent).totalCount > 0)
            return 0;
    }
    return takePunch(store, channel->get_channel_uid(), personId, time, tenths);
}

int demoPanelRecognition(SimStore &store, const QDateTime &at)
{
    std::vector<TelvarDevice> panels;
    store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        if (DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::FacePanel))
            panels.push_back(d);
    });
    if (panels.empty())
        return 0;
    const TelvarDevice &panel = panels[QRandomGenerator::global()->bounded(int(panels.size()))];
    const SimPanelPersons *calls = simCore().find<SimPanelPersons>();
    const std::vector<int> held = calls ? calls->held(store, panel.get_id()) : std::vector<int>();
    // Staff come to the panels in their punch windows, not at night.
    const std::vector<int> due = inPunchWindow(store, held, at);
    if (due.empty())
        return 0;
    const int person = due[size_t(QRandomGenerator::global()->bounded(int(due.size())))];
    return panelRecognition(store, panel, person, at, 360 + QRandomGenerator::global()->bounded(12));
}

namespace {

// Demo mode: every few seconds a face panel at a point recognises one of
// the persons it holds.
class PanelRecognitions : public QObject
{
public:
    explicit PanelRecognitions(SimServer &server) : QObject(&server), m_server(server)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { demoPanelRecognition(m_server.store(), evaluationNow()); });
        m_timer.start(kDemoRecognitionMs);
    }

private:
    static constexpr int kDemoRecognitionMs = 5000;

    SimServer &m_server;
    QTimer m_timer;
};

} // namespace

void startPunches(SimServer &server)
{
    if (server.options().demoEventIntervalMs > 0)
        new PanelRecognitions(server);
}

void registerPunches(SimHandlerRegistry &)
{
    simAddControlAction("attendance_punch", injectPunch);
    simAddControlAction("attendance_now", setNow);
}

} // namespace simattendance

namespace simattendance {

void forEachEnabledPoint(SimStore &store,
                         const std::function<void(const std::string &, const std::vector<int> &)> &visit)
{
    store.table<SimAttendancePoint>(simcollection::kAttendancePoint).forEach([&](const SimAttendancePoint &p) {
        if (p.get_point().get_enable_state() == 2)
            visit(p.get_point().get_dev_chn_uid(), p.get_point().get_attendance_group_ids());
    });
}

} // namespace simattendance
