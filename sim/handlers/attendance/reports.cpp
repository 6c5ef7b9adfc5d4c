// The attendance reports: the statistics and the days of the persons of
// whole groups and of single persons, a page at a time. The server thread
// gathers what a page needs (its persons, their schedules, the punches at
// the points serving their groups: a few indexed queries); the judging
// runs on a worker (evaluation.h).

#include "sim/records/aipersonrecords.h"
#include "sim/records/attendancedays.h"
#include "sim/records/snapcollections.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/attendance/evaluation.h"

#include "dm/pageids.h"
#include "message/attendanceerrors.h"
#include "message/telvarerrorcode.h"
#include "sim/simhandlers.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <map>
#include <memory>
#include <limits>
#include <set>
#include <tuple>

namespace simattendance {
namespace {

// Days travel as text in this format in both directions: strictDay reads the request's dates with
// it, detailOf writes the rows' dates with it, and gather builds its upper time bound from it.
const char kDayFormat[] = "yyyy-MM-dd";
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// Parses a day and accepts it only if writing the date back gives the very same text, so a
// spelling the parser tolerates but would write differently is refused too. A day that does not
// exist, such as 2024-02-30, gives the null QDate, which callers test with isValid().
QDate strictDay(const std::string &text)
{
    const QString s = QString::fromStdString(text);
    const QDate d = QDate::fromString(s, QLatin1String(kDayFormat));
    return d.isValid() && d.toString(QLatin1String(kDayFormat)) == s ? d : QDate();
}

// Both ends belong to the range, so days() is 1 when first equals last, and 2024-03-01 to
// 2024-03-07 gives 7. checkRequest has to accept the range before days() is used as a divisor, as
// detail does.
struct Range
{
    QDate first;
    QDate last;
    int days() const { return int(first.daysTo(last)) + 1; }
};

// Returns 0 for a request that may be served, or the error code to answer with. The order matters:
// days() means something only once both dates are known to be valid and in order. The range is
// filled in along the way, so callers use it only after a 0.
int checkRequest(const TelvarGetAttendanceStatisticRequestMessage &req, Range &range)
{
    range.first = strictDay(req.get_begin_time());
    range.last = strictDay(req.get_end_time());
    if (!range.first.isValid() || !range.last.isValid())
        return TelvarError::AttendanceReportDateInvalid;
    if (range.last < range.first)
        return TelvarError::AttendanceReportEndBeforeStart;
    if (range.days() > kMaxReportDays)
        return TelvarError::AttendanceReportRangeTooLong;
    // The two id lists are limited separately, each to kMaxReportIds entries. The page is checked
    // here because pageOf, answerFigures and detail calculate with its number and size without
    // checking them again.
    if (!simPageInBounds(req.get_page_no(), req.get_page_size(), kMaxReportPageSize)
        || req.get_group_id_list().size() > size_t(kMaxReportIds)
        || req.get_person_id_list().size() > size_t(kMaxReportIds))
        return TelvarError::AttendanceReportPageInvalid;
    return 0;
}

// One person of the report's scope.
struct Person
{
    int id = 0;
    int group = 0;
    int library = 0;
    std::string number;
    std::string name;
};

// The persons the request names that the session sees, whole groups and
// single persons, each once, in the order group, person number, id.
std::vector<Person> scopePersons(SimContext &ctx, const TelvarGetAttendanceStatisticRequestMessage &req)
{
    // No value here means the session sees all libraries. An empty list is something else: it sees
    // none, and the test on single persons below then drops them all.
    const auto seen = seenLibraries(ctx);
    const auto &groups = ctx.store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup);
    const auto &members = ctx.store.table<SimAttendanceMember>(simcollection::kAttendanceMember);
    const auto &persons = ctx.store.table<SimAiPerson>(simcollection::kAiPerson);

    // The set is what makes a person appear once, even if named singly and also through a group,
    // or twice in the request.
    std::set<int> ids;
    std::vector<qint64> groupIds;
    const SimScope scope(ctx);
    // Groups that are unknown or outside the session's scope are passed over without an error, so
    // the report covers what remains of the request.
    for (const int g : req.get_group_id_list()) {
        if (groups.find(g) && ownedScope(scope, OwnedGroup, g) == 0)
            groupIds.push_back(g);
    }
    if (!groupIds.empty()) {
        SimRowQuery query;
        query.collection = simcollection::kAttendanceMember;
        query.types = groupIds;
        query.libraries = seen;
        const SimIdPage page = ctx.store.queryPage(query);
        ids.insert(page.ids.begin(), page.ids.end());
    }
    // Single persons follow the same rule: someone who keeps no attendance, or whose library the
    // session does not see, is left out and the request goes on.
    for (const int p : req.get_person_id_list()) {
        const SimAttendanceMember *m = members.find(p);
        if (!m)
            continue;
        if (seen && std::find(seen->begin(), seen->end(), m->get_archive_group_id()) == seen->end())
            continue;
        ids.insert(p);
    }

    std::vector<Person> out;
    out.reserve(ids.size());
    for (const int id : ids) {
        const SimAttendanceMember *m = members.find(id);
        if (!m)
            continue;
        Person p;
        p.id = id;
        p.group = m->get_attendance_group_id();
        p.library = m->get_archive_group_id();
        // The person's own record takes precedence over the member row for the library. Without
        // that record the name stays empty and the member's library stands.
        if (const SimAiPerson *person = persons.find(id)) {
            p.name = person->get_person().get_name();
            p.number = person->get_person().get_certificate_no();
            p.library = person->get_person().get_archive_group_id();
        }
        // The id stands in for a missing number, so that the row can be identified and sorted.
        if (p.number.empty())
            p.number = std::to_string(id);
        out.push_back(std::move(p));
    }
    // The pages are cut from this order, and the id as last key makes it the same for each request
    // even when two persons share a number. Numbers compare as text, so "10" comes before "9".
    std::sort(out.begin(), out.end(), [](const Person &a, const Person &b) {
        return std::tie(a.group, a.number, a.id) < std::tie(b.group, b.number, b.id);
    });
    return out;
}

// What the worker judges for one person.
struct PersonWork
{
    Person person;
    std::string groupName;
    attendanceeval::PlanInputs plan;
    std::vector<attendanceeval::Punch> punches;
    QDate first;
    QDate last;
};

// Gathers the inputs of persons over [first, last]: a query each for the
// groups' schedules, the temporary schedules, the faces recognised at the
// points and the punches.
std::vector<PersonWork> gather(SimStore &store, const std::vector<Person> &persons, const QDate &first,
                               const QDate &last)
{
    std::vector<PersonWork> work;
    if (persons.empty())
        return work;
    const auto &groups = store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup);
    std::vector<ReportPerson> who;
    who.reserve(persons.size());
    for (const Person &p : persons)
        who.push_back({p.id, p.group});
    // The schedules are asked for up to the last second of the last day, so one that begins during
    // that day is still included.
    std::map<int, attendanceeval::PlanInputs> plans =
            planInputsOf(store, who, last.toString(QLatin1String(kDayFormat)) + QStringLiteral(" 23:59:59"));

    // Punches from the day before to the day after: rules over midnight
    // and windows before midnight reach into them.
    const std::map<int, std::vector<attendanceeval::Punch>> punches =
            pointPunches(store, who, first.addDays(-1), last.addDays(1));

    work.reserve(persons.size());
    for (const Person &p : persons) {
        PersonWork w;
        w.person = p;
        if (const TelvarAttendanceGroup *g = groups.find(p.group))
            w.groupName = g->get_attendance_group_name();
        // The plan is moved out of the map, so an id must not occur twice in persons: the second
        // would get an emptied plan. Both callers' lists come from unique ids. A person without an
        // entry gets a default plan through operator[].
        w.plan = std::move(plans[p.id]);
        const auto it = punches.find(p.id);
        if (it != punches.end())
            w.punches = it->second;
        w.first = first;
        w.last = last;
        work.push_back(std::move(w));
    }
    return work;
}

AttendanceDetailRecord detailOf(const PersonWork &w, const attendanceeval::DayResult &day)
{
    AttendanceDetailRecord row;
    row.set_person_id(w.person.id);
    row.set_person_no(w.person.number);
    row.set_name(w.person.name);
    row.set_attendance_group(w.groupName);
    row.set_attendance_date(day.date.toString(QLatin1String(kDayFormat)).toStdString());
    row.set_first_clock_time(day.firstClock);
    row.set_last_clock_time(day.lastClock);
    row.set_status(day.status);
    row.set_archive_group_id(w.person.library);
    row.set_work_on_time(day.workOn.toStdString());
    row.set_work_off_time(day.workOff.toStdString());
    row.set_body_temperature(day.temperature);
    row.set_working_time(day.workingMinutes);
    return row;
}

// Judges one person on one day: planDay picks the rules for the day from the plan, and evaluateDay
// holds the punches against them. Both reports go through here, so a day counts in the statistics
// as it shows in the details.
attendanceeval::DayResult judge(const PersonWork &w, const QDate &day, const QDateTime &now)
{
    return attendanceeval::evaluateDay(day, attendanceeval::planDay(w.plan, day), w.punches, now);
}

// The page's slice of the scope's persons (the statistics' rows).
std::vector<Person> pageOf(const std::vector<Person> &all, int pageNo, int pageSize)
{
    // Calculated in 64 bits, since page number times size can exceed an int. With 45 persons and a
    // size of 20, page 3 starts at 40 and ends at 45; page 4 would start at 60 and comes back
    // empty.
    const qint64 from = qint64(pageNo - 1) * pageSize;
    if (from >= qint64(all.size()))
        return {};
    const qint64 to = std::min<qint64>(all.size(), from + pageSize);
    return std::vector<Person>(all.begin() + from, all.begin() + to);
}

// Fills in the paging figures that both responses share. The page count rounds up: 45 rows at 20 a
// page give (45 + 19) / 20 = 3, and no rows give 0. A total beyond the int range is reported as
// the largest int.
template<class Resp>
void answerFigures(Resp &resp, qint64 total, int pageNo, int pageSize)
{
    resp.set_page_no(pageNo);
    resp.set_page_size(pageSize);
    resp.set_total_count(int(std::min<qint64>(total, std::numeric_limits<int>::max())));
    resp.set_page_count(int((total + pageSize - 1) / pageSize));
}

int statistic(SimContext &ctx, const TelvarGetAttendanceStatisticRequestMessage &req,
              TelvarGetAttendanceStatisticResponseMessage &resp)
{
    Range range;
    if (const int code = checkRequest(req, range))
        return code;
    const std::vector<Person> all = scopePersons(ctx, req);
    // The figures count the whole scope, while only the persons of the requested page are gathered
    // and judged.
    answerFigures(resp, qint64(all.size()), req.get_page_no(), req.get_page_size());
    auto work = std::make_shared<std::vector<PersonWork>>(
            gather(ctx.store, pageOf(all, req.get_page_no(), req.get_page_size()), range.first, range.last));
    auto rows = std::make_shared<std::vector<AttendanceStatisticRecord>>();
    // Taken once, so that all rows of the page are judged as of the same moment, however long the
    // worker takes.
    const QDateTime now = evaluationNow();
    // The worker gets work and rows through shared pointers, which keep them alive after this
    // function has returned. It must not use ctx, the store or resp.
    ctx.work = [work, rows, now] {
        rows->reserve(work->size());
        for (const PersonWork &w : *work) {
            AttendanceStatisticRecord row;
            row.set_person_no(w.person.number);
            row.set_name(w.person.name);
            row.set_department(w.groupName);
            // All days of the range add up in a single row: a range of seven days calls
            // addToStatistic seven times on it.
            for (QDate d = w.first; d <= w.last; d = d.addDays(1))
                attendanceeval::addToStatistic(judge(w, d, now), row);
            rows->push_back(std::move(row));
        }
    };
    // Runs after the work and moves the finished rows into the response. resp is held by
    // reference, so it has to outlive this handler's return, which kSimAnswerLater announces.
    ctx.then = [rows, &resp](SimContext &) {
        resp.set_records(std::move(*rows));
        return 0;
    };
    return kSimAnswerLater;
}

int detail(SimContext &ctx, const TelvarGetAttendanceDetailRequestMessage &req,
           TelvarGetAttendanceDetailResponseMessage &resp)
{
    Range range;
    if (const int code = checkRequest(req, range))
        return code;
    const std::vector<Person> all = scopePersons(ctx, req);
    const int days = range.days();
    // Multiplied in 64 bits, as persons times days can be far larger than either.
    const qint64 total = qint64(all.size()) * days;
    answerFigures(resp, total, req.get_page_no(), req.get_page_size());
    // Rows are person x day: the page's offsets name the persons and days.
    const qint64 from = qint64(req.get_page_no() - 1) * req.get_page_size();
    const qint64 to = std::min<qint64>(total, from + req.get_page_size());
    std::vector<Person> persons;
    // With 7 days and 5 persons there are 35 rows. Page 2 at 10 a page covers offsets 10 to 19, so
    // persons 10 / 7 = 1 to 19 / 7 = 2 are gathered. Using to - 1 keeps out a person whose first
    // day falls on the next page. A page past the end gathers nobody.
    if (from < to)
        persons.assign(all.begin() + from / days, all.begin() + (to - 1) / days + 1);
    auto work = std::make_shared<std::vector<PersonWork>>(gather(ctx.store, persons, range.first, range.last));
    auto rows = std::make_shared<std::vector<AttendanceDetailRecord>>();
    const QDateTime now = evaluationNow();
    const qint64 firstPerson = from / days;
    ctx.work = [work, rows, now, from, to, days, firstPerson] {
        for (qint64 offset = from; offset < to; ++offset) {
            // The offset counts over the whole scope, but work starts at firstPerson, hence the
            // subtraction. In the example above, offset 10 is entry 1 - 1 = 0 on day 10 % 7 = 3,
            // counted from 0, and offset 14 is entry 1 on its first day.
            const PersonWork &w = (*work)[size_t(offset / days - firstPerson)];
            const QDate day = w.first.addDays(offset % days);
            rows->push_back(detailOf(w, judge(w, day, now)));
        }
    };
    ctx.then = [rows, &resp](SimContext &) {
        resp.set_records(std::move(*rows));
        return 0;
    };
    return kSimAnswerLater;
}

} // namespace

// The persons of the libraries who keep attendance, judged at a moment by
// the same evaluation as the reports (the monitoring screen's figures of
// person groups, sim/records/attendancedays.h).
std::function<void(AttendanceGroupStatistics &)> tallyDay(SimStore &store, const std::vector<qint64> &libraries,
                                                          const QDateTime &at)
{
    const QDate day = at.date();
    const auto &members = store.table<SimAttendanceMember>(simcollection::kAttendanceMember);
    SimRowQuery query;
    query.collection = simcollection::kAttendanceMember;
    query.libraries = libraries;
    std::vector<Person> persons;
    // An empty list of libraries means nobody here, so the store is not asked at all.
    const std::vector<int> ids = libraries.empty() ? std::vector<int>() : store.queryPage(query).ids;
    for (const int personId : ids) {
        if (const SimAttendanceMember *m = members.find(personId)) {
            Person p;
            p.id = personId;
            p.group = m->get_attendance_group_id();
            p.library = m->get_archive_group_id();
            persons.push_back(std::move(p));
        }
    }
    // The store is read now, within tallyDay. The returned function carries the gathered data with
    // it and may run later and elsewhere; copies of it share the one constant vector.
    auto work = std::make_shared<const std::vector<PersonWork>>(gather(store, persons, day, day));
    return [work, day, at](AttendanceGroupStatistics &figures) {
        for (const PersonWork &w : *work) {
            // A person with no rules that day is still passed on, with a default result and false
            // as the first argument, so that addToGroupFigures can tell a day off from a judged
            // one.
            const auto rules = attendanceeval::planDay(w.plan, day);
            const attendanceeval::DayResult result =
                    rules.empty() ? attendanceeval::DayResult() : attendanceeval::evaluateDay(day, rules, w.punches, at);
            attendanceeval::addToGroupFigures(!rules.empty(), result, figures);
        }
    };
}

const SimRight kReport{SimAccess::SignedIn, FunctionAttendanceStatistics};

void registerReports(SimHandlerRegistry &r)
{
    r.add<TelvarGetAttendanceStatisticRequestMessage, TelvarGetAttendanceStatisticResponseMessage>(kReport,
                                                                                                 statistic);
    r.add<TelvarGetAttendanceDetailRequestMessage, TelvarGetAttendanceDetailResponseMessage>(kReport, detail);
}

} // namespace simattendance
