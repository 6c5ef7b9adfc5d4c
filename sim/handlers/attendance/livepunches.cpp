// The attendance live view (page 39): the points on the channels the session
// sees with the day's figures of the groups they serve, the day's punches
// at those points newest first (a page at a time), and a notice of each
// punch taken in, to the sessions that see its point and person and may
// open the page.
//
// A punch's standing is what it makes of the person's day so far: in a
// rule's clock-in window the earliest punch of the window up to it decides
// (late beyond the rule's delay), in a clock-out window the punch itself
// (leaving early before the rule's early tolerance); outside every window
// it has none. The server thread gathers a page's inputs (a few indexed
// queries); the judging runs on a worker.

#include "sim/records/aipersonrecords.h"
#include "sim/records/snaprecords.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/attendance/evaluation.h"

#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/attendanceerrors.h"
#include "message/telvarerrorcode.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QPointer>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace simattendance {
namespace {

const char kDayFormat[] = "yyyy-MM-dd";
constexpr int kMaxLivePageSize = 100;
// A live page reaches at most this far into the day's punches.
constexpr int kMaxLiveRows = 1000;
constexpr int kStandingNormal = 1;
constexpr int kStandingLate = 3;
constexpr int kStandingEarly = 4;

const SimRight kLive{SimAccess::SignedIn, FunctionAttendancePreview};

QDate strictDay(const std::string &text)
{
    const QString s = QString::fromStdString(text);
    const QDate d = QDate::fromString(s, QLatin1String(kDayFormat));
    return d.isValid() && d.toString(QLatin1String(kDayFormat)) == s ? d : QDate();
}

// The servers by their stores: a punch is taken in where only the store is
// at hand.
std::mutex g_serversLock;
std::map<const SimStore *, QPointer<SimServer>> g_servers;

SimServer *serverOf(const SimStore &store)
{
    std::lock_guard<std::mutex> lock(g_serversLock);
    const auto it = g_servers.find(&store);
    return it == g_servers.end() ? nullptr : it->second.data();
}

// What the view reads of the world: the points the scope sees, by channel.
struct SeenPoint
{
    std::string uid;
    std::string name;
    int enable = 1;
    std::vector<int> groups;
};

std::vector<SeenPoint> seenPoints(SimStore &store, const SimScope &scope)
{
    std::vector<SeenPoint> out;
    store.table<SimAttendancePoint>(simcollection::kAttendancePoint).forEach([&](const SimAttendancePoint &row) {
        const ST_MSGAttendanceMapDeviceStrategy &p = row.get_point();
        const TelvarChannel *channel = nullptr;
        if (scope.channel(p.get_dev_chn_uid(), &channel) || !channel)
            return;
        out.push_back({p.get_dev_chn_uid(), channel->get_channel_name(), p.get_enable_state(),
                       p.get_attendance_group_ids()});
    });
    std::sort(out.begin(), out.end(), [](const SeenPoint &a, const SeenPoint &b) { return a.uid < b.uid; });
    return out;
}

std::string groupName(SimStore &store, int id)
{
    const TelvarAttendanceGroup *g = store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).find(id);
    return g ? g->get_attendance_group_name() : std::string();
}

// The plans and the day's punches of some persons.
struct PersonDay
{
    int id = 0;
    int group = 0;
    std::string name;
    attendanceeval::PlanInputs plan;
    // From the day before to the day after, in time order.
    std::vector<attendanceeval::Punch> punches;
};

template<class Row>
std::vector<Row> rowsOf(SimStore &store, const SimRowQuery &q)
{
    SimPage<Row> page;
    store.queryPage(q, &page);
    return std::move(page.items);
}

std::map<int, PersonDay> gatherDays(SimStore &store, const std::vector<ReportPerson> &persons, const QDate &day)
{
    std::map<int, PersonDay> out;
    if (persons.empty())
        return out;
    const QString until = day.addDays(1).toString(QLatin1String(kDayFormat)) + QStringLiteral(" 23:59:59");
    std::map<int, attendanceeval::PlanInputs> plans = planInputsOf(store, persons, until);
    std::map<int, std::vector<attendanceeval::Punch>> punches =
            pointPunches(store, persons, day.addDays(-1), day.addDays(1));
    const auto &people = store.table<SimAiPerson>(simcollection::kAiPerson);
    for (const ReportPerson &p : persons) {
        PersonDay d;
        d.id = p.id;
        d.group = p.group;
        if (const SimAiPerson *person = people.find(p.id))
            d.name = person->get_person().get_name();
        d.plan = std::move(plans[p.id]);
        d.punches = std::move(punches[p.id]);
        out.emplace(p.id, std::move(d));
    }
    return out;
}

int minutesFrom(qint64 julianDay, const attendanceeval::Punch &p)
{
    return int(p.day - julianDay) * kDayMinutes + p.second / 60;
}

// What punch makes of the person's day so far (the header above).
int standingOf(const PersonDay &person, const attendanceeval::Punch &punch)
{
    const QDate day = QDate::fromJulianDay(punch.day);
    // The punch's day's rules, and the day before's that reach into it.
    for (const QDate &ruleDay : {day, day.addDays(-1)}) {
        const qint64 jd = ruleDay.toJulianDay();
        const int m = minutesFrom(jd, punch);
        for (const attendanceeval::DayRule &r : attendanceeval::planDay(person.plan, ruleDay)) {
            const TelvarAttendanceTime &t = r.rule;
            const int in = t.get_clock_in_time();
            int out = t.get_clock_out_time();
            if (out <= in)
                out += kDayMinutes;
            const int window = attendanceeval::punchWindowAt(t, m);
            if (window == 1) {
                if (t.get_clock_in_enable() != 2 || r.freeIn)
                    return kStandingNormal;
                int earliest = m;
                for (const attendanceeval::Punch &p : person.punches) {
                    if (punch < p)
                        break;
                    const int pm = minutesFrom(jd, p);
                    if (pm >= in - t.get_clock_in_time_min())
                        earliest = std::min(earliest, pm);
                }
                return earliest > in + t.get_clock_in_time_delay() ? kStandingLate : kStandingNormal;
            }
            if (window == 2) {
                if (t.get_clock_out_enable() != 2 || r.freeOut)
                    return kStandingNormal;
                return m < out - t.get_clock_out_time_early() ? kStandingEarly : kStandingNormal;
            }
        }
    }
    return attendanceeval::kNone;
}

// The members the session sees of some groups, as (person, group).
std::vector<ReportPerson> seenMembers(SimContext &ctx, const std::set<int> &groups)
{
    std::vector<ReportPerson> out;
    if (groups.empty())
        return out;
    SimRowQuery q;
    q.collection = simcollection::kAttendanceMember;
    q.types = std::vector<qint64>(groups.begin(), groups.end());
    q.libraries = seenLibraries(ctx);
    for (const SimAttendanceMember &m : rowsOf<SimAttendanceMember>(ctx.store, q))
        out.push_back({m.get_id(), m.get_attendance_group_id()});
    return out;
}

int liveView(SimContext &ctx, const TelvarGetAttendanceLiveViewRequestMessage &req,
             TelvarGetAttendanceLiveViewResponseMessage &resp)
{
    const QDate day = strictDay(req.get_day());
    if (!day.isValid())
        return TelvarError::AttendanceLiveDayInvalid;
    const SimScope scope(ctx);
    const std::vector<SeenPoint> points = seenPoints(ctx.store, scope);
    std::vector<ST_MSGAttendanceLivePoint> listed;
    std::set<int> groups;
    std::map<int, std::string> names;
    for (const SeenPoint &p : points) {
        ST_MSGAttendanceLivePoint point;
        point.set_dev_chn_uid(p.uid);
        point.set_channel_name(p.name);
        point.set_enable_state(p.enable);
        std::vector<int> ids;
        std::vector<std::string> groupNames;
        for (const int g : p.groups) {
            if (!names.count(g))
                names[g] = groupName(ctx.store, g);
            ids.push_back(g);
            groupNames.push_back(names[g]);
            groups.insert(g);
        }
        point.set_attendance_group_ids(ids);
        point.set_attendance_group_names(groupNames);
        listed.push_back(std::move(point));
    }
    resp.set_points(std::move(listed));

    auto days = std::make_shared<std::map<int, PersonDay>>(gatherDays(ctx.store, seenMembers(ctx, groups), day));
    auto figures = std::make_shared<std::vector<ST_MSGAttendanceLiveGroup>>();
    for (const int g : groups) {
        ST_MSGAttendanceLiveGroup group;
        group.set_attendance_group_id(g);
        group.set_attendance_group_name(names[g]);
        figures->push_back(group);
    }
    const qint64 jd = day.toJulianDay();
    ctx.work = [days, figures, day, jd] {
        std::map<int, std::pair<int, int>> counts;
        for (const auto &entry : *days) {
            const PersonDay &person = entry.second;
            if (attendanceeval::planDay(person.plan, day).empty())
                continue;
            auto &c = counts[person.group];
            ++c.first;
            if (std::any_of(person.punches.begin(), person.punches.end(),
                            [jd](const attendanceeval::Punch &p) { return p.day == jd; }))
                ++c.second;
        }
        for (ST_MSGAttendanceLiveGroup &g : *figures) {
            g.set_scheduled(counts[g.get_attendance_group_id()].first);
            g.set_punched(counts[g.get_attendance_group_id()].second);
        }
    };
    ctx.then = [figures, &resp](SimContext &) {
        resp.set_groups(std::move(*figures));
        return 0;
    };
    return kSimAnswerLater;
}

// A row before its person's standing is judged.
struct PendingPunch
{
    ST_MSGAttendanceLivePunch row;
    attendanceeval::Punch at;
};

int livePunches(SimContext &ctx, const TelvarGetAttendanceLivePunchesRequestMessage &req,
                TelvarGetAttendanceLivePunchesResponseMessage &resp)
{
    const QDate day = strictDay(req.get_day());
    if (!day.isValid())
        return TelvarError::AttendanceLiveDayInvalid;
    const int pageNo = req.get_page_no();
    const int pageSize = req.get_page_size();
    if (!simPageInBounds(pageNo, pageSize, kMaxLivePageSize) || qint64(pageNo) * pageSize > kMaxLiveRows)
        return TelvarError::AttendanceLivePageInvalid;

    const SimScope scope(ctx);
    const std::vector<SeenPoint> points = seenPoints(ctx.store, scope);
    std::map<QString, const SeenPoint *> pointOf;
    std::set<int> groups;
    for (const SeenPoint &p : points) {
        pointOf[QString::fromStdString(p.uid)] = &p;
        groups.insert(p.groups.begin(), p.groups.end());
    }
    const std::vector<ReportPerson> members = seenMembers(ctx, groups);
    std::map<int, int> groupOf;
    std::vector<qint64> personIds;
    for (const ReportPerson &m : members) {
        groupOf[m.id] = m.group;
        personIds.push_back(m.id);
    }
    resp.set_page_no(pageNo);
    resp.set_page_size(pageSize);
    if (pointOf.empty() || personIds.empty())
        return 0;

    // The newest rows of both sources up to the page's end, merged.
    SimRowQuery q;
    q.channels = std::vector<QString>();
    for (const auto &p : pointOf)
        q.channels->push_back(p.first);
    q.libraries = personIds;
    q.timeFrom = day.toString(QLatin1String(kDayFormat)) + QStringLiteral(" 00:00:00");
    q.timeTo = day.toString(QLatin1String(kDayFormat)) + QStringLiteral(" 23:59:59~");
    q.pageSize = pageNo * pageSize;
    std::vector<PendingPunch> merged;
    auto serves = [&](const std::string &uid, int person) {
        const auto p = pointOf.find(QString::fromStdString(uid));
        const auto g = groupOf.find(person);
        return p != pointOf.end() && g != groupOf.end()
               && std::find(p->second->groups.begin(), p->second->groups.end(), g->second) != p->second->groups.end();
    };
    auto add = [&](int id, int source, const std::string &time, int person, const std::string &uid, double degrees) {
        if (!serves(uid, person))
            return;
        PendingPunch p;
        if (!attendanceeval::Punch::parse(time, degrees, p.at))
            return;
        p.row.set_id(id);
        p.row.set_source(source);
        p.row.set_time(time);
        p.row.set_person_id(person);
        p.row.set_dev_chn_uid(uid);
        p.row.set_temperature(degrees);
        merged.push_back(std::move(p));
    };
    q.collection = simcollection::kAttendancePunch;
    SimPage<SimAttendancePunch> own;
    ctx.store.queryPage(q, &own);
    for (const SimAttendancePunch &r : own.items)
        add(r.get_id(), 1, r.get_time(), r.get_person_id(), r.get_channel_uid(),
            r.get_temperature() == telvar::kUnsetInt ? attendanceeval::kNone : r.get_temperature() / 10.0);
    q.collection = simcollection::kFaceSnap;
    SimPage<SimFaceSnap> faces;
    ctx.store.queryPage(q, &faces);
    for (const SimFaceSnap &s : faces.items) {
        const TelvarSearchSnapFaceInfo &info = s.get_info();
        add(s.get_id(), 2, info.get_snap_time(), info.get_archive().get_id(), info.get_channel_uid(),
            info.get_temperature() > 0.0 ? info.get_temperature() : attendanceeval::kNone);
    }
    std::stable_sort(merged.begin(), merged.end(), [](const PendingPunch &a, const PendingPunch &b) {
        return b.at < a.at || (!(a.at < b.at) && a.row.get_id() > b.row.get_id());
    });
    const qint64 total = qint64(own.totalCount) + faces.totalCount;
    resp.set_total_count(int(total));
    resp.set_page_count(int((total + pageSize - 1) / pageSize));
    const size_t from = size_t(pageNo - 1) * size_t(pageSize);
    if (from >= merged.size())
        return 0;
    auto page = std::make_shared<std::vector<PendingPunch>>(
            merged.begin() + from, merged.begin() + std::min(merged.size(), from + size_t(pageSize)));

    std::vector<ReportPerson> who;
    std::set<int> seen;
    for (PendingPunch &p : *page) {
        const int person = p.row.get_person_id();
        const int group = groupOf[person];
        p.row.set_attendance_group_id(group);
        p.row.set_attendance_group_name(groupName(ctx.store, group));
        p.row.set_point_name(pointOf[QString::fromStdString(p.row.get_dev_chn_uid())]->name);
        if (seen.insert(person).second)
            who.push_back({person, group});
    }
    auto days = std::make_shared<std::map<int, PersonDay>>(gatherDays(ctx.store, who, day));
    ctx.work = [page, days] {
        for (PendingPunch &p : *page) {
            const PersonDay &person = days->at(p.row.get_person_id());
            p.row.set_person_name(person.name);
            p.row.set_standing(standingOf(person, p.at));
        }
    };
    ctx.then = [page, &resp](SimContext &) {
        std::vector<ST_MSGAttendanceLivePunch> rows;
        rows.reserve(page->size());
        for (PendingPunch &p : *page)
            rows.push_back(std::move(p.row));
        resp.set_punches(std::move(rows));
        return 0;
    };
    return kSimAnswerLater;
}

} // namespace

namespace {

// A punch as the notice tells it: its row in the day's list (source 1 the
// area's own, 2 a face the point's camera recognised).
struct TakenPunch
{
    int id = 0;
    int source = 1;
    std::string time;
    int person = 0;
    std::string channelUid;
    double degrees = attendanceeval::kNone;
};

// Tells the sessions that may open the live view and see the point's
// channel and the person's library of a punch just stored, with its
// standing for the person's day so far.
void pushPunch(SimStore &store, const SimAttendanceMember &member, const TakenPunch &punch)
{
    SimServer *server = serverOf(store);
    if (!server)
        return;
    int library = member.get_archive_group_id();
    if (const SimAiPerson *person = store.table<SimAiPerson>(simcollection::kAiPerson).find(punch.person))
        library = person->get_person().get_archive_group_id();
    std::vector<SimSession> viewers;
    for (const SimSession &session : server->signedInSessions()) {
        if (!simSessionMayOpen(store, session, FunctionAttendancePreview))
            continue;
        const SimScope scope = SimScope::ofUser(store, session.user);
        if (scope.channel(punch.channelUid) || !scope.seesPersonsOf(library))
            continue;
        viewers.push_back(session);
    }
    if (viewers.empty())
        return;

    attendanceeval::Punch at;
    if (!attendanceeval::Punch::parse(punch.time, punch.degrees, at))
        return;
    const int group = member.get_attendance_group_id();
    const std::map<int, PersonDay> days = gatherDays(store, {{punch.person, group}}, QDate::fromJulianDay(at.day));
    const PersonDay &person = days.at(punch.person);
    TelvarAttendancePunchNotifyMessage notice;
    ST_MSGAttendanceLivePunch &row = notice.punch;
    row.set_id(punch.id);
    row.set_source(punch.source);
    row.set_time(punch.time);
    row.set_person_id(punch.person);
    row.set_person_name(person.name);
    row.set_attendance_group_id(group);
    row.set_attendance_group_name(groupName(store, group));
    row.set_dev_chn_uid(punch.channelUid);
    if (const TelvarChannel *channel =
                simCore().channelByUid ? simCore().channelByUid(store, punch.channelUid) : nullptr)
        row.set_point_name(channel->get_channel_name());
    row.set_standing(standingOf(person, at));
    row.set_temperature(punch.degrees);
    for (const SimSession &session : viewers)
        server->sendToSession(notice, session.token);
}

} // namespace

void punchTakenIn(SimStore &store, const SimAttendancePunch &punch)
{
    const SimAttendanceMember *member =
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).find(punch.get_person_id());
    if (!member)
        return;
    TakenPunch taken;
    taken.id = punch.get_id();
    taken.source = 1;
    taken.time = punch.get_time();
    taken.person = punch.get_person_id();
    taken.channelUid = punch.get_channel_uid();
    taken.degrees =
            punch.get_temperature() == telvar::kUnsetInt ? attendanceeval::kNone : punch.get_temperature() / 10.0;
    pushPunch(store, *member, taken);
}

void faceRecognised(SimStore &store, const SimFaceSnap &snap)
{
    // A face the camera matched to a person, at an enabled point serving
    // the person's group: a punch, as the day's reads take it.
    const TelvarSearchSnapFaceInfo &info = snap.get_info();
    const int personId = info.get_archive().get_id();
    if (personId <= 0 || info.get_channel_uid().empty())
        return;
    const SimAttendanceMember *member =
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).find(personId);
    if (!member)
        return;
    bool serves = false;
    forEachEnabledPoint(store, [&](const std::string &uid, const std::vector<int> &groups) {
        serves = serves
                 || (uid == info.get_channel_uid()
                     && std::find(groups.begin(), groups.end(), member->get_attendance_group_id()) != groups.end());
    });
    if (!serves)
        return;
    TakenPunch taken;
    taken.id = snap.get_id();
    taken.source = 2;
    taken.time = info.get_snap_time();
    taken.person = personId;
    taken.channelUid = info.get_channel_uid();
    taken.degrees = info.get_temperature() > 0.0 ? info.get_temperature() : attendanceeval::kNone;
    pushPunch(store, *member, taken);
}

void startLivePunches(SimServer &server)
{
    const SimStore *store = &server.store();
    {
        std::lock_guard<std::mutex> lock(g_serversLock);
        g_servers[store] = &server;
    }
    QObject::connect(&server, &QObject::destroyed, [store] {
        std::lock_guard<std::mutex> lock(g_serversLock);
        g_servers.erase(store);
    });
}

void registerLivePunches(SimHandlerRegistry &r)
{
    r.add<TelvarGetAttendanceLiveViewRequestMessage, TelvarGetAttendanceLiveViewResponseMessage>(kLive, liveView);
    r.add<TelvarGetAttendanceLivePunchesRequestMessage, TelvarGetAttendanceLivePunchesResponseMessage>(kLive,
                                                                                                     livePunches);
}

std::vector<int> inPunchWindow(SimStore &store, const std::vector<int> &personIds, const QDateTime &at)
{
    const auto &members = store.table<SimAttendanceMember>(simcollection::kAttendanceMember);
    std::vector<ReportPerson> who;
    for (const int id : personIds) {
        if (const SimAttendanceMember *m = members.find(id))
            who.push_back({id, m->get_attendance_group_id()});
    }
    const QDate day = at.date();
    std::vector<int> out;
    for (const auto &entry : gatherDays(store, who, day)) {
        const PersonDay &person = entry.second;
        bool open = false;
        for (const QDate &ruleDay : {day, day.addDays(-1)}) {
            const int m = int(ruleDay.daysTo(day)) * kDayMinutes + at.time().msecsSinceStartOfDay() / 60000;
            for (const attendanceeval::DayRule &r : attendanceeval::planDay(person.plan, ruleDay))
                open = open || attendanceeval::punchWindowAt(r.rule, m) != 0;
        }
        if (open)
            out.push_back(entry.first);
    }
    return out;
}

} // namespace simattendance
