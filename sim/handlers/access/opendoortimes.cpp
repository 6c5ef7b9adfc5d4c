// Open-door periods: named weeks of day segments that permission groups
// name by id. At most 64 are stored, no two with the same name (byte for
// byte); a name blank once trimmed, a day of more than 8 segments and a
// segment outside the day or not ending after it starts are refused, each
// with its own code, and nothing is stored.
//
// Rights: reads and changes on the access-control settings page; a request
// names the session's own user or none. Every change is audited by id (a
// name is client text and stays out of the audit).

#include "sim/handlers/access/accessparts.h"

#include "dm/accessrecords.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/accesserrors.h"
#include "message/accessgrouperrors.h"
#include "message/accessmessages.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simsession.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QRegularExpression>

#include <array>

namespace simaccess {
namespace {

const SimRight kPage{SimAccess::SignedIn, FunctionAccessControlConfig};

// "hh-mm" from "00-00" to "24-00" as seconds of the day; -1 for anything else.
int secondsOf(const std::string &text)
{
    static const QRegularExpression form(QStringLiteral("\\A([0-9]{2})-([0-9]{2})\\z"));
    const QRegularExpressionMatch m = form.match(QString::fromStdString(text));
    if (!m.hasMatch())
        return -1;
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    if (hour > 24 || minute > 59 || (hour == 24 && minute != 0))
        return -1;
    return hour * 3600 + minute * 60;
}

} // namespace

int checkRuleName(const std::string &name)
{
    const QString text = QString::fromStdString(name);
    if (text.trimmed().isEmpty() || text.size() > kMaxRuleName)
        return TelvarError::AccessNameEmpty;
    return 0;
}

int checkWeek(const std::vector<ST_MSGACDaySegment> &segments)
{
    std::array<int, 7> perDay{};
    for (const ST_MSGACDaySegment &s : segments) {
        const int day = s.get_weekDay();
        const int start = secondsOf(s.get_startTime());
        const int end = secondsOf(s.get_endTime());
        if (day < 0 || day > 6 || start < 0 || end < 0 || end <= start)
            return TelvarError::AccessSegmentInvalid;
        if (++perDay[size_t(day)] > accessrules::kMaxSegmentsPerDay)
            return TelvarError::AccessTooManySegments;
    }
    return 0;
}

int checkUser(SimContext &ctx, int userId)
{
    return userId == telvar::kUnsetInt || userId == ctx.session.user.get_id() ? 0 : int(TelvarError::NoRight);
}

namespace {

int periodFault(const ST_MSGACOpenDoorTime &p)
{
    if (const int code = checkRuleName(p.get_name()))
        return code;
    return checkWeek(p.get_segments());
}

const SimRecords<ST_MSGACOpenDoorTime> kPeriods = [] {
    SimRecords<ST_MSGACOpenDoorTime> r{simcollection::kAccessOpenDoorTime};
    r.check = [](SimContext &, const ST_MSGACOpenDoorTime &p) { return periodFault(p); };
    r.unique = {{[](const ST_MSGACOpenDoorTime &p) { return QString::fromStdString(p.get_name()); },
                 TelvarError::AccessPeriodNameTaken}};
    r.fits = [](SimContext &ctx, const ST_MSGACOpenDoorTime &, const ST_MSGACOpenDoorTime *stored) {
        if (stored)
            return 0;
        return ctx.store.table<ST_MSGACOpenDoorTime>(simcollection::kAccessOpenDoorTime).count()
                               >= accessrules::kMaxOpenDoorTimes
                       ? int(TelvarError::AccessTooManyPeriods)
                       : 0;
    };
    // A period a permission group names stays; a changed one is owed to the
    // groups' doors.
    r.guard = [](SimContext &ctx, const ST_MSGACOpenDoorTime &p, const std::set<int> &) {
        return periodNamedByGroup(ctx.store, p.get_id()) ? int(TelvarError::AcPeriodInUse) : 0;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<ST_MSGACOpenDoorTime> &changed) {
        if (op == TelvarOperatorModify)
            for (const ST_MSGACOpenDoorTime &p : changed)
                markPeriodDoors(ctx.store, p.get_id());
        const char *action = op == TelvarOperatorAdd ? "add open-door time"
                             : op == TelvarOperatorDelete ? "delete open-door time"
                                                          : "modify open-door time";
        for (const ST_MSGACOpenDoorTime &p : changed)
            audit(ctx, action, telvar::kUnsetInt, std::string(), std::to_string(p.get_id()));
    };
    r.maxBatch = accessrules::kMaxOpenDoorTimes;
    return r;
}();

} // namespace

void registerOpenDoorTimeHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetAccessControlOpenDoorTimeRequestMessage, TelvarGetAccessControlOpenDoorTimeResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                resp.set_openDoorTimeList(simList(ctx, kPeriods, [](const ST_MSGACOpenDoorTime &) { return true; }));
                return 0;
            });
    r.add<TelvarAddAccessControlOpenDoorTimeRequestMessage, TelvarAddAccessControlOpenDoorTimeResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                return simAdd(ctx, kPeriods, req.get_acOpenDoorTime(),
                              [&](const ST_MSGACOpenDoorTime &p) { resp.set_id(p.get_id()); });
            });
    r.add<TelvarSetAccessControlOpenDoorTimeRequestMessage, TelvarSetAccessControlOpenDoorTimeResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                if (req.get_acOpenDoorTime().get_id() <= 0)
                    return int(TelvarError::NotFound);
                return simModify(ctx, kPeriods, req.get_acOpenDoorTime());
            });
    r.add<TelvarDelAccessControlOpenDoorTimeRequestMessage, TelvarDelAccessControlOpenDoorTimeResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                return simRemove(ctx, kPeriods, req.get_openTimeIdList());
            });
}

void registerOpenDoorTimeCollections(SimCollectionRegistry &collections)
{
    kPeriods.registerIn(collections);
}

void writePeriodsToDoor(SimStore &store, const std::string &uid)
{
    SimControllerRules rules = controllerRulesOf(store, uid);
    rules.periods = kPeriods.table(store).all();
    keepControllerRules(store, rules);
}

// Three periods: every hour of the week (the first, which the page keeps
// as it is), office hours on weekdays and a night shift.
void seedOpenDoorTimeDemo(SimSeedPlan &plan)
{
    plan.since(4);
    const auto segment = [](int day, const char *start, const char *end) {
        ST_MSGACDaySegment s;
        s.weekDay = day;
        s.startTime = start;
        s.endTime = end;
        return s;
    };
    const auto period = [&](const char *name, std::vector<int> days,
                            std::vector<std::pair<const char *, const char *>> spans) {
        ST_MSGACOpenDoorTime p;
        p.name = name;
        for (int day : days) {
            for (const auto &span : spans)
                p.segments.push_back(segment(day, span.first, span.second));
        }
        return p;
    };
    std::vector<ST_MSGACOpenDoorTime> &rows = plan.rows<ST_MSGACOpenDoorTime>(simcollection::kAccessOpenDoorTime);
    const std::vector<int> week{0, 1, 2, 3, 4, 5, 6};
    for (const ST_MSGACOpenDoorTime &p :
         {period("All week", week, {{"00-00", "24-00"}}),
          period("Office hours", {1, 2, 3, 4, 5}, {{"08-00", "12-00"}, {"13-30", "18-30"}}),
          period("Night shift", week, {{"00-00", "06-00"}, {"20-00", "24-00"}})}) {
        if (periodFault(p) == 0)
            rows.push_back(p);
    }
}

} // namespace simaccess
