// Open-door periods: named weeks of day segments that permission groups
// name by id, each of an organisation (its creator's). An organisation
// holds at most 64, no two with the same name (byte for byte); a name blank
// once trimmed, a day of more than 8 segments and a segment outside the day
// or not ending after it starts are refused, each with its own code, and
// nothing is stored.
//
// Rights: reads and changes on the access-control settings page, of the
// periods of organisations the session sees; a change or delete of a
// period that groups name needs every door of those groups in the
// session's scope; a request names the session's own user or none. Every change is audited by id (a
// name is client text and stays out of the audit).

#include "sim/handlers/access/accessparts.h"

#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "dm/telvarregister.h"
#include "message/accesserrors.h"
#include "message/accessgrouperrors.h"
#include "message/accessmessages.h"
#include "sim/handlers/orga.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QCborMap>
#include <QtCore/QRegularExpression>

#include <array>

TELVAR_REGISTER_RECORDS(SimOpenDoorPeriod)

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

SimRowKeys periodKeys(const SimOpenDoorPeriod &row)
{
    SimRowKeys keys;
    keys.library = row.get_organisation_id();
    return keys;
}

const SimRecords<SimOpenDoorPeriod, ST_MSGACOpenDoorTime> kPeriods = [] {
    SimRecords<SimOpenDoorPeriod, ST_MSGACOpenDoorTime> r{simcollection::kAccessOpenDoorTime};
    r.scope = [](const SimScope &scope, const SimOpenDoorPeriod &row) { return scope.owned(row.get_organisation_id()); };
    r.check = [](SimContext &, const ST_MSGACOpenDoorTime &p) { return periodFault(p); };
    r.fromWire = [](SimContext &ctx, const ST_MSGACOpenDoorTime &p, const SimOpenDoorPeriod *stored,
                    SimOpenDoorPeriod &row) {
        row.organisation_id = stored ? stored->get_organisation_id() : SimScope::homeOf(ctx);
        row.period = p;
        return 0;
    };
    r.toWire = [](SimContext &, const SimOpenDoorPeriod &row) {
        ST_MSGACOpenDoorTime p = row.period;
        p.id = row.get_id();
        return p;
    };
    r.idOf = [](const ST_MSGACOpenDoorTime &p) { return p.get_id(); };
    r.keys = periodKeys;
    r.unique = {{[](const SimOpenDoorPeriod &row) { return simKey(row.get_organisation_id(), row.period.get_name()); },
                 TelvarError::AccessPeriodNameTaken}};
    r.fits = [](SimContext &ctx, const SimOpenDoorPeriod &row, const SimOpenDoorPeriod *stored) {
        if (stored)
            return 0;
        SimRowQuery query;
        query.libraries = std::vector<qint64>{row.get_organisation_id()};
        return simCount(ctx, kPeriods, query) >= accessrules::kMaxOpenDoorTimes ? int(TelvarError::AccessTooManyPeriods)
                                                                                : 0;
    };
    // A change reaches the doors of the groups that name the period.
    r.may = [](SimContext &ctx, const SimScope &scope, TelvarOperatorType op, const SimOpenDoorPeriod &row) {
        return op == TelvarOperatorAdd ? 0 : periodGroupsSeen(scope, ctx.store, row.get_id());
    };
    // A period a permission group names stays; a changed one is owed to the
    // groups' doors.
    r.guard = [](SimContext &ctx, const SimOpenDoorPeriod &p, const std::set<int> &) {
        return periodNamedByGroup(ctx.store, p.get_id()) ? int(TelvarError::AcPeriodInUse) : 0;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<SimOpenDoorPeriod> &changed) {
        if (op == TelvarOperatorModify)
            for (const SimOpenDoorPeriod &p : changed)
                markPeriodDoors(ctx.store, p.get_id());
        const char *action = op == TelvarOperatorAdd ? "add open-door time"
                             : op == TelvarOperatorDelete ? "delete open-door time"
                                                          : "modify open-door time";
        for (const SimOpenDoorPeriod &p : changed)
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
                resp.set_openDoorTimeList(simList(ctx, kPeriods));
                return 0;
            });
    r.add<TelvarAddAccessControlOpenDoorTimeRequestMessage, TelvarAddAccessControlOpenDoorTimeResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                return simAdd(ctx, kPeriods, req.get_acOpenDoorTime(),
                              [&](const SimOpenDoorPeriod &p) { resp.set_id(p.get_id()); });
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

// The periods a group on the door may name: those of the door's
// organisation and of the organisations above it.
void writePeriodsToDoor(SimStore &store, const std::string &uid)
{
    SimControllerRules rules = controllerRulesOf(store, uid);
    const TelvarChannel *door = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
            [&](const TelvarChannel &c) { return c.get_channel_uid() == uid; });
    const TelvarDevice *device = door ? store.table<TelvarDevice>(simcollection::kDevice).find(door->get_device_id())
                                      : nullptr;
    const auto &orgas = store.table<TelvarGroup>(simcollection::kGroup);
    const TelvarGroup *home = device ? orgas.find(device->get_group_id()) : nullptr;
    rules.periods.clear();
    kPeriods.table(store).forEach([&](const SimOpenDoorPeriod &row) {
        const TelvarGroup *owner = orgas.find(row.get_organisation_id());
        if (home && owner && SimScope::isWithin(*home, *owner)) {
            ST_MSGACOpenDoorTime p = row.period;
            p.id = row.get_id();
            rules.periods.push_back(p);
        }
    });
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
    std::vector<SimOpenDoorPeriod> &rows = plan.rows<SimOpenDoorPeriod>(simcollection::kAccessOpenDoorTime);
    const std::vector<int> week{0, 1, 2, 3, 4, 5, 6};
    for (const ST_MSGACOpenDoorTime &p :
         {period("All week", week, {{"00-00", "24-00"}}),
          period("Office hours", {1, 2, 3, 4, 5}, {{"08-00", "12-00"}, {"13-30", "18-30"}}),
          period("Night shift", week, {{"00-00", "06-00"}, {"20-00", "24-00"}})}) {
        if (periodFault(p) == 0) {
            SimOpenDoorPeriod row;
            row.period = p;
            rows.push_back(row);
        }
    }
}

void upgradeStoredPeriods(SimStore &store)
{
    auto &table = store.table<SimOpenDoorPeriod>(simcollection::kAccessOpenDoorTime);
    const std::vector<SimOpenDoorPeriod> bare = table.select([](const SimOpenDoorPeriod &row) {
        return row.unknownFields().contains(QStringLiteral("name"))
               || row.unknownFields().contains(QStringLiteral("segments"));
    });
    if (bare.empty())
        return;
    store.transaction([&] {
        for (const SimOpenDoorPeriod &row : bare) {
            ST_MSGACOpenDoorTime read;
            read.fromCbor(row.toCbor());
            SimOpenDoorPeriod upgraded;
            upgraded.id = row.get_id();
            upgraded.period.id = row.get_id();
            upgraded.period.name = read.get_name();
            upgraded.period.segments = read.get_segments();
            table.update(upgraded);
        }
    });
}

} // namespace simaccess
