#pragma once

// The push rule editor's edit state apart from its widgets: whom a rule
// notifies, what it covers and on which events, changed only by the
// functions below, loaded from and applied to the wire's app and mail rules
// by conversions. The editor binds the switch, the source kind and the six
// event boxes by a FieldBinding table (the field names are the table's);
// the user, the strategy and the sources are read from their lists, which
// show nothing chosen for an id they do not hold.

#include "dm/telvardata.h"

#include <vector>

class ST_MSGAttendanceAppPushRules;
class ST_MSGAttendanceMailRules;

class PushRuleForm : public TelvarData
{
    TELVAR_RECORD(PushRuleForm, TelvarData)
    // 0 an app rule, 1 a mail rule.
    TELVAR_FIELD(int, kind, 0)
    // The app rule changed; -99999 while a rule is added.
    TELVAR_FIELD(int, ruleId, telvar::kUnsetInt)
    TELVAR_FIELD(int, userId, telvar::kUnsetInt)
    TELVAR_FIELD(int, strategyId, telvar::kUnsetInt)
    // A mail rule in use.
    TELVAR_FIELD(bool, enabled, true)
    // 1 attendance groups, 2 persons.
    TELVAR_FIELD(int, association, 1)
    TELVAR_FIELD(bool, late, true)
    TELVAR_FIELD(bool, leaveEarly, true)
    TELVAR_FIELD(bool, noClockIn, true)
    TELVAR_FIELD(bool, noClockOut, true)
    TELVAR_FIELD(bool, normalClockIn, false)
    TELVAR_FIELD(bool, normalClockOut, false)
    TELVAR_FIELD(std::vector<int>, sources)
};

namespace pushruleform {

// Why OK is refused, in the order the editor checks a rule of its kind.
enum class Problem {
    None,
    NoStrategy,  // a mail rule with no strategy chosen (none stored, or the rule's is gone)
    InvalidUser, // an app rule with no user chosen
    NoGroup,     // no source ticked, of the kind chosen
    NoPerson,
};

// A new rule of the kind: groups, the absence and lateness events pushed,
// in use, nobody chosen.
PushRuleForm added(int kind);
// A stored rule: any flag but "not pushed" (1) shows ticked; any source
// kind but groups is persons.
PushRuleForm ofApp(const ST_MSGAttendanceAppPushRules &rule);
PushRuleForm ofMail(const ST_MSGAttendanceMailRules &rules);

// strategyChosen: the strategy list shows one.
Problem check(const PushRuleForm &form, bool strategyChosen);
const char *problemKey(Problem problem);

// The rules the editor writes over the rule it opened (base): the events
// as 2 pushed, 1 not; a new app rule is in use, a changed one keeps whether
// it was; a mail rule is sent by its strategy (method 2).
ST_MSGAttendanceAppPushRules appRuleOf(const PushRuleForm &form, const ST_MSGAttendanceAppPushRules &base);
ST_MSGAttendanceMailRules mailRuleOf(const PushRuleForm &form, const ST_MSGAttendanceMailRules &base);

} // namespace pushruleform
