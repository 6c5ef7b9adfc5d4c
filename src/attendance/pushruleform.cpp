/*
 * Converts push rules between the wire's records and the form the editor works on. ofApp and
 * ofMail fill a form from a stored rule, check names the first thing that keeps it from being
 * accepted, and appRuleOf and mailRuleOf lay the form over a copy of the rule that was opened.
 * Fields these functions do not set therefore keep the values of that base rule. The six event
 * flags go through one pair of templates, as both rule records have the same accessors for them.
 */
#include "attendance/pushruleform.h"

#include "dm/telvarregister.h"
#include "message/attendancemessages.h"

TELVAR_REGISTER_RECORDS(PushRuleForm)

namespace pushruleform {

namespace {

constexpr int kNotPushed = 1;
constexpr int kPushed = 2;

int flag(bool pushed)
{
    return pushed ? kPushed : kNotPushed;
}

template<class Rule>
void readEvents(PushRuleForm &form, const Rule &rule)
{
    // Compared with "not pushed" and not with "pushed", so 2, 0 and an unset value load as ticked;
    // writeEvents then stores each of these as 2.
    form.late = rule.get_late() != kNotPushed;
    form.leaveEarly = rule.get_leave_early() != kNotPushed;
    form.noClockIn = rule.get_no_clock_in() != kNotPushed;
    form.noClockOut = rule.get_no_clock_out() != kNotPushed;
    form.normalClockIn = rule.get_normal_clock_in() != kNotPushed;
    form.normalClockOut = rule.get_normal_clock_out() != kNotPushed;
}

template<class Rule>
void writeEvents(const PushRuleForm &form, Rule &rule)
{
    rule.set_late(flag(form.late));
    rule.set_leave_early(flag(form.leaveEarly));
    rule.set_no_clock_in(flag(form.noClockIn));
    rule.set_no_clock_out(flag(form.noClockOut));
    rule.set_normal_clock_in(flag(form.normalClockIn));
    rule.set_normal_clock_out(flag(form.normalClockOut));
}

int associationOf(int stored)
{
    // Normalises as it loads: a stored 0 or 5 becomes 2, and saving the form writes that 2 back.
    return stored == 1 ? 1 : 2;
}

} // namespace

PushRuleForm added(int kind)
{
    PushRuleForm form;
    form.kind = kind;
    return form;
}

PushRuleForm ofApp(const ST_MSGAttendanceAppPushRules &rule)
{
    PushRuleForm form;
    form.kind = 0;
    form.ruleId = rule.get_id();
    form.userId = rule.get_user_id();
    // The opposite default to the events: just an exact 2 counts as in use, so an unset value
    // loads as off.
    form.enabled = rule.get_enable() == kPushed;
    form.association = associationOf(rule.get_association_type());
    readEvents(form, rule);
    form.sources = rule.get_source_id_list();
    return form;
}

PushRuleForm ofMail(const ST_MSGAttendanceMailRules &rules)
{
    const TelvarAttendanceMail &mail = rules.get_objTelvarAttendanceMail();
    PushRuleForm form;
    form.kind = 1;
    form.strategyId = mail.get_mail_strategy_id();
    form.enabled = mail.get_enable() == kPushed;
    form.association = associationOf(mail.get_association_type());
    readEvents(form, mail);
    form.sources = rules.get_sourceIDList();
    return form;
}

Problem check(const PushRuleForm &form, bool strategyChosen)
{
    // The first failing test decides, so a mail rule with neither strategy nor sources reports
    // NoStrategy. The user is tested for app rules alone; <= 0 also catches the unset -99999.
    if (form.kind != 0 && !strategyChosen)
        return Problem::NoStrategy;
    if (form.kind == 0 && form.userId <= 0)
        return Problem::InvalidUser;
    if (form.sources.empty())
        return form.association == 1 ? Problem::NoGroup : Problem::NoPerson;
    return Problem::None;
}

const char *problemKey(Problem problem)
{
    switch (problem) {
    case Problem::None: return nullptr;
    case Problem::NoStrategy: return "TK_ConfigMailStrategyFirst";
    case Problem::InvalidUser: return "TK_InvalidUser";
    case Problem::NoGroup: return "TK_AttendanceGroupCanNotEmpty";
    case Problem::NoPerson: return "TK_AttendancePersonCanNotEmpty";
    }
    // Reached just for a value outside the enumerators, as each of them returns above.
    return nullptr;
}

ST_MSGAttendanceAppPushRules appRuleOf(const PushRuleForm &form, const ST_MSGAttendanceAppPushRules &base)
{
    ST_MSGAttendanceAppPushRules rule = base;
    rule.set_user_id(form.userId);
    rule.set_association_type(form.association);
    // form.enabled is not read here: a new rule is switched on, while a changed one keeps the
    // base's enable value.
    if (form.ruleId == telvar::kUnsetInt)
        rule.set_enable(kPushed);
    else
        rule.set_id(form.ruleId);
    writeEvents(form, rule);
    rule.set_source_id_list(form.sources);
    return rule;
}

ST_MSGAttendanceMailRules mailRuleOf(const PushRuleForm &form, const ST_MSGAttendanceMailRules &base)
{
    ST_MSGAttendanceMailRules rules = base;
    // A reference into the copy, so the setters below change the rules that are returned; base
    // stays untouched.
    TelvarAttendanceMail &mail = rules.objTelvarAttendanceMail;
    mail.set_mail_strategy_id(form.strategyId);
    mail.set_association_type(form.association);
    mail.set_send_mail_method(2);
    mail.set_enable(flag(form.enabled));
    writeEvents(form, mail);
    rules.set_sourceIDList(form.sources);
    return rules;
}

} // namespace pushruleform
