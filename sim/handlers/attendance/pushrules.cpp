// Each user's attendance push rules: app rules that notify a user the
// session manages, and mail rules sent through a stored mail strategy, of
// which one of send method 1 per user is the person push setting. A rule
// belongs to the user whose session stored it; nobody else lists, changes
// or deletes it (another user's rule reads as unknown).

#include "sim/records/aipersonrecords.h"
#include "sim/records/linkagerecords.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/user.h"
#include "sim/handlers/usermanage.h"

#include "dm/userrecords.h"
#include "message/attendanceerrors.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <algorithm>
#include <set>

namespace simattendance {

std::vector<int> distinctIds(const std::vector<int> &ids)
{
    std::vector<int> out;
    std::set<int> seen;
    for (const int id : ids) {
        if (seen.insert(id).second)
            out.push_back(id);
    }
    return out;
}

namespace {

// Linked groups or persons of one rule, and the users a rule names beside
// its target (kept as sent).
constexpr int kMaxSources = 20000;
constexpr int kMaxUserIds = 1000;
constexpr int kMaxDeletes = 100;

bool isSwitch(int v)
{
    return v == 1 || v == 2;
}

template<class Rule>
bool switchesValid(const Rule &r)
{
    return isSwitch(r.get_enable()) && isSwitch(r.get_late()) && isSwitch(r.get_leave_early())
           && isSwitch(r.get_no_clock_in()) && isSwitch(r.get_no_clock_out()) && isSwitch(r.get_normal_clock_in())
           && isSwitch(r.get_normal_clock_out());
}

// What every rule's sources must be: groups (1) or persons (2), at least
// one and not too many.
int checkSources(int association, const std::vector<int> &sources)
{
    if (association != 1 && association != 2)
        return TelvarError::AttendanceAssociationInvalid;
    if (sources.empty())
        return TelvarError::AttendanceSourcesEmpty;
    if (sources.size() > size_t(kMaxSources))
        return TelvarError::InvalidParam;
    return 0;
}

// Every linked group exists; every linked person belongs to an attendance
// group and to a face library the session sees.
int sourcesKnown(SimContext &ctx, int association, const std::vector<int> &sources)
{
    if (association == 1) {
        const auto &groups = ctx.store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup);
        for (const int id : sources) {
            if (!groups.find(id))
                return TelvarError::AttendanceSourceUnknown;
        }
        return 0;
    }
    const SimScope scope(ctx);
    const auto &members = ctx.store.table<SimAttendanceMember>(simcollection::kAttendanceMember);
    const auto &persons = ctx.store.table<SimAiPerson>(simcollection::kAiPerson);
    for (const int id : sources) {
        const SimAttendanceMember *m = members.find(id);
        if (!m)
            return TelvarError::AttendanceSourceUnknown;
        const SimAiPerson *p = persons.find(id);
        const int library = p ? p->get_person().get_archive_group_id() : m->get_archive_group_id();
        if (!scope.seesPersonsOf(library))
            return TelvarError::AttendanceSourceUnknown;
    }
    return 0;
}

int ownedScope(const SimScope &scope, int owner)
{
    return owner == scope.userId() ? 0 : int(TelvarError::NotFound);
}

SimRowKeys ownerKeys(int owner, int type)
{
    SimRowKeys keys;
    keys.scope = owner;
    keys.type = type;
    return keys;
}

void auditAll(SimContext &ctx, TelvarOperatorType op, const char *kind, const std::vector<int> &ids)
{
    const std::string action = std::string(op == TelvarOperatorAdd      ? "add "
                                           : op == TelvarOperatorDelete ? "delete "
                                                                        : "modify ")
                               + kind;
    for (const int id : ids)
        audit(ctx, action.c_str(), id);
}

// ---- app push rules ----

int checkAppRule(SimContext &ctx, const ST_MSGAttendanceAppPushRules &r)
{
    const TelvarUser *target = r.get_user_id() > 0 ? ctx.store.table<TelvarUser>(simcollection::kUser).find(r.get_user_id())
                                                   : nullptr;
    if (!target || !simUserListable(ctx, *target))
        return TelvarError::AttendancePushUserInvalid;
    if (const int code = checkSources(r.get_association_type(), r.get_source_id_list()))
        return code;
    if (!switchesValid(r))
        return TelvarError::AttendanceSwitchInvalid;
    if (r.get_user_id_list().size() > size_t(kMaxUserIds))
        return TelvarError::InvalidParam;
    return 0;
}

const SimRecords<SimAttendancePushRule, ST_MSGAttendanceAppPushRules> kAppRules = [] {
    SimRecords<SimAttendancePushRule, ST_MSGAttendanceAppPushRules> r{simcollection::kAttendancePushRule};
    r.keys = [](const SimAttendancePushRule &row) { return ownerKeys(row.get_owner_id(), 0); };
    r.scope = [](const SimScope &scope, const SimAttendancePushRule &row) { return ownedScope(scope, row.get_owner_id()); };
    r.narrow = [](const SimScope &scope, SimRowQuery &query) { query.scopes = std::vector<qint64>{scope.userId()}; };
    r.check = checkAppRule;
    r.fromWire = [](SimContext &ctx, const ST_MSGAttendanceAppPushRules &in, const SimAttendancePushRule *stored,
                    SimAttendancePushRule &row) {
        row.set_owner_id(stored ? stored->get_owner_id() : ctx.session.user.get_id());
        ST_MSGAttendanceAppPushRules rule = in;
        rule.set_source_id_list(distinctIds(in.get_source_id_list()));
        row.set_rule(rule);
        return 0;
    };
    r.toWire = [](SimContext &, const SimAttendancePushRule &row) {
        ST_MSGAttendanceAppPushRules rule = row.get_rule();
        rule.set_id(row.get_id());
        return rule;
    };
    r.validate = [](SimContext &ctx, const SimAttendancePushRule &row, const SimAttendancePushRule *) {
        return sourcesKnown(ctx, row.get_rule().get_association_type(), row.get_rule().get_source_id_list());
    };
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<SimAttendancePushRule> &changed) {
        std::vector<int> ids;
        for (const SimAttendancePushRule &row : changed)
            ids.push_back(row.get_id());
        auditAll(ctx, op, "app push rule", ids);
    };
    r.maxBatch = kMaxDeletes;
    return r;
}();

// ---- mail push rules ----

int checkMailRule(SimContext &ctx, const ST_MSGAttendanceMailRules &r)
{
    const TelvarAttendanceMail &mail = r.get_objTelvarAttendanceMail();
    if (const int code = checkSources(mail.get_association_type(), r.get_sourceIDList()))
        return code;
    if (!switchesValid(mail) || !isSwitch(mail.get_send_mail_method()))
        return TelvarError::AttendanceSwitchInvalid;
    if (!simMailStrategySeen(SimScope(ctx), mail.get_mail_strategy_id()))
        return TelvarError::AttendanceMailStrategyMissing;
    return 0;
}

const SimRecords<SimAttendanceMailRule, ST_MSGAttendanceMailRules> kMailRules = [] {
    SimRecords<SimAttendanceMailRule, ST_MSGAttendanceMailRules> r{simcollection::kAttendanceMailRule};
    r.keys = [](const SimAttendanceMailRule &row) {
        return ownerKeys(row.get_owner_id(), row.get_rule().get_objTelvarAttendanceMail().get_send_mail_method());
    };
    // One person push setting per user.
    r.unique = {{[](const SimAttendanceMailRule &row) {
                     return row.get_rule().get_objTelvarAttendanceMail().get_send_mail_method() == 1
                                    ? simKey(row.get_owner_id())
                                    : QString();
                 },
                 int(TelvarError::AttendancePersonSettingExists)}};
    r.scope = [](const SimScope &scope, const SimAttendanceMailRule &row) { return ownedScope(scope, row.get_owner_id()); };
    r.narrow = [](const SimScope &scope, SimRowQuery &query) { query.scopes = std::vector<qint64>{scope.userId()}; };
    r.check = checkMailRule;
    r.idOf = [](const ST_MSGAttendanceMailRules &in) { return in.get_objTelvarAttendanceMail().get_id(); };
    r.fromWire = [](SimContext &ctx, const ST_MSGAttendanceMailRules &in, const SimAttendanceMailRule *stored,
                    SimAttendanceMailRule &row) {
        row.set_owner_id(stored ? stored->get_owner_id() : ctx.session.user.get_id());
        ST_MSGAttendanceMailRules rule = in;
        rule.set_sourceIDList(distinctIds(in.get_sourceIDList()));
        row.set_rule(rule);
        return 0;
    };
    r.toWire = [](SimContext &, const SimAttendanceMailRule &row) {
        ST_MSGAttendanceMailRules rule = row.get_rule();
        rule.objTelvarAttendanceMail.set_id(row.get_id());
        return rule;
    };
    r.validate = [](SimContext &ctx, const SimAttendanceMailRule &row, const SimAttendanceMailRule *) {
        return sourcesKnown(ctx, row.get_rule().get_objTelvarAttendanceMail().get_association_type(),
                            row.get_rule().get_sourceIDList());
    };
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<SimAttendanceMailRule> &changed) {
        std::vector<int> ids;
        for (const SimAttendanceMailRule &row : changed)
            ids.push_back(row.get_id());
        auditAll(ctx, op, "mail push rule", ids);
    };
    r.maxBatch = kMaxDeletes;
    return r;
}();

// Whether the rule of that id is stored and the session's: another user's
// rule reads as unknown before anything of the request is judged.
template<class Row, class Wire>
bool owned(SimContext &ctx, const SimRecords<Row, Wire> &records, int id)
{
    const Row *row = id > 0 ? records.table(ctx).find(id) : nullptr;
    return row && row->get_owner_id() == ctx.session.user.get_id();
}

ST_MSGAttendanceMailRules mailRequestRule(const TelvarAddAttendanceMailRulesRequestMessage &req)
{
    ST_MSGAttendanceMailRules rule;
    rule.set_objTelvarAttendanceMail(req.get_mail());
    rule.set_sourceIDList(req.get_source_id_list());
    return rule;
}

template<class Response, class Row, class Wire>
int answerPage(SimContext &ctx, const SimRecords<Row, Wire> &records, int pageNo, int pageSize,
               std::optional<qint64> type, Response &resp, std::vector<Wire> &items)
{
    if (!simPageInBounds(pageNo, pageSize, kMaxPageSize))
        return TelvarError::InvalidParam;
    SimRowQuery query;
    if (type)
        query.types = std::vector<qint64>{*type};
    query.oldestFirst = true;
    query.pageNo = pageNo;
    query.pageSize = pageSize;
    bool ok = true;
    SimPage<Wire> page = simListPage(ctx, records, query, &ok);
    if (!ok)
        return TelvarError::Failed;
    items = std::move(page.items);
    simAnswerPage(resp, page);
    return 0;
}

} // namespace

void registerPushRuleCollections(SimCollectionRegistry &c)
{
    kAppRules.registerIn(c);
    kMailRules.registerIn(c);
}

void registerPushRules(SimHandlerRegistry &r)
{
    r.add<TelvarGetAttendancePushRulesRequestMessage, TelvarGetAttendancePushRulesResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &resp) {
                std::vector<ST_MSGAttendanceAppPushRules> rules;
                const int code = answerPage(ctx, kAppRules, req.get_page_no(), req.get_page_size(), std::nullopt, resp, rules);
                resp.set_push_rules(std::move(rules));
                return code;
            });
    r.add<TelvarAddAttendancePushRulesRequestMessage, TelvarAddAttendancePushRulesResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &resp) {
                return simAdd(ctx, kAppRules, req.get_push_rules(),
                              [&](const SimAttendancePushRule &row) { resp.set_id(row.get_id()); });
            });
    r.add<TelvarSetAttendancePushRulesRequestMessage, TelvarSetAttendancePushRulesResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) {
                if (!owned(ctx, kAppRules, req.get_push_rules().get_id()))
                    return int(TelvarError::NotFound);
                return simModify(ctx, kAppRules, req.get_push_rules());
            });
    r.add<TelvarDelAttendancePushRulesRequestMessage, TelvarDelAttendancePushRulesResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kAppRules, req.get_list_id()); });

    r.add<TelvarGetAttendanceMailRulesRequestMessage, TelvarGetAttendanceMailRulesResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &resp) {
                if (!isSwitch(req.get_send_mail_method()))
                    return int(TelvarError::InvalidParam);
                std::vector<ST_MSGAttendanceMailRules> rules;
                const int code = answerPage(ctx, kMailRules, req.get_page_no(), req.get_page_size(),
                                            qint64(req.get_send_mail_method()), resp, rules);
                resp.set_mail_rules(std::move(rules));
                return code;
            });
    r.add<TelvarAddAttendanceMailRulesRequestMessage, TelvarAddAttendanceMailRulesResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &resp) {
                return simAdd(ctx, kMailRules, mailRequestRule(req),
                              [&](const SimAttendanceMailRule &row) { resp.set_id(row.get_id()); });
            });
    // A set of an unstored rule (-99999) stores it; the answer names the
    // stored rule.
    r.add<TelvarSetAttendanceMailRulesRequestMessage, TelvarSetAttendanceMailRulesResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &resp) {
                const ST_MSGAttendanceMailRules rule = mailRequestRule(req);
                const int id = rule.get_objTelvarAttendanceMail().get_id();
                const auto answer = [&](const SimAttendanceMailRule &row) { resp.set_id(row.get_id()); };
                if (id == telvar::kUnsetInt)
                    return simAdd(ctx, kMailRules, rule, answer);
                if (!owned(ctx, kMailRules, id))
                    return int(TelvarError::NotFound);
                return simModify(ctx, kMailRules, rule, answer);
            });
    r.add<TelvarDelAttendanceMailRulesRequestMessage, TelvarDelAttendanceMailRulesResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kMailRules, req.get_list_id()); });
}

} // namespace simattendance
