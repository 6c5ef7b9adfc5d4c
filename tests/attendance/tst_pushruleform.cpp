// The push rule editor's edit state without widgets: each refusal of OK as
// a row over the state, what a new rule and a stored app or mail rule show,
// and the rules the state writes over the rule opened.

#include "attendance/pushruleform.h"
#include "message/attendancemessages.h"

#include <QtTest/QtTest>

#include <functional>

using Edit = std::function<void(PushRuleForm &)>;
using Problem = pushruleform::Problem;

// QTest::addColumn and QFETCH carry these types through QVariant, so both need a metatype. The
// macro has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(pushruleform::Problem)

namespace {

// Starting point for the okChecks rows: kind 0 with a user and one source, which check accepts.
// Each refusal row then breaks only what it is about.
PushRuleForm savableApp()
{
    PushRuleForm form = pushruleform::added(0);
    form.userId = 4;
    form.sources = {1};
    return form;
}

// Fixes the order in which the tests list the six events; every expected vector below has to
// follow it.
std::vector<bool> events(const PushRuleForm &f)
{
    return {f.late, f.leaveEarly, f.noClockIn, f.noClockOut, f.normalClockIn, f.normalClockOut};
}

// The events mix 0, 1 and 2 so that each way of showing a stored value is met, and enable is 1,
// which a save must not turn into 2. The editor state has no push method, so its 3 shows whether a
// save keeps hidden fields.
ST_MSGAttendanceAppPushRules storedAppRule()
{
    ST_MSGAttendanceAppPushRules rule;
    rule.id = 12;
    rule.user_id = 5;
    rule.enable = 1;
    rule.association_type = 2;
    rule.late = 1;
    rule.leave_early = 2;
    rule.no_clock_in = 0; // anything but "not pushed" shows ticked
    rule.no_clock_out = 1;
    rule.normal_clock_in = 2;
    rule.normal_clock_out = 1;
    rule.push_method = 3;
    rule.source_id_list = {7, 8};
    return rule;
}

// Late is the only event set. The tests expect the ones left at their defaults to show unticked,
// and leave early to be written as 1.
ST_MSGAttendanceMailRules storedMailRule()
{
    ST_MSGAttendanceMailRules rules;
    rules.objTelvarAttendanceMail.id = 30;
    rules.objTelvarAttendanceMail.enable = 1;
    rules.objTelvarAttendanceMail.association_type = 1;
    rules.objTelvarAttendanceMail.mail_strategy_id = 9;
    rules.objTelvarAttendanceMail.send_mail_method = 1;
    rules.objTelvarAttendanceMail.late = 2;
    rules.sourceIDList = {3};
    return rules;
}

} // namespace

class tst_PushRuleForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void okChecks_data();
    void okChecks();
    void newRule();
    void storedRulesShown();
    void rulesWritten();
};

void tst_PushRuleForm::okChecks_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("strategyChosen");
    QTest::addColumn<Problem>("problem");
    // Strategy is false here on purpose: an app rule passes without one.
    QTest::newRow("an app rule") << Edit([](PushRuleForm &) {}) << false << Problem::None;
    QTest::newRow("no user") << Edit([](PushRuleForm &f) { f.userId = telvar::kUnsetInt; }) << true
                             << Problem::InvalidUser;
    // Both user and sources are bad, which pins the order of the checks: the user is reported
    // first. It also shows that 0 is refused just as the unset value is.
    QTest::newRow("user before sources") << Edit([](PushRuleForm &f) {
        f.userId = 0;
        f.sources.clear();
    }) << true << Problem::InvalidUser;
    QTest::newRow("no group") << Edit([](PushRuleForm &f) { f.sources.clear(); }) << true << Problem::NoGroup;
    // The same empty list as in the row above; association 2 alone turns the answer from NoGroup
    // into NoPerson.
    QTest::newRow("no person") << Edit([](PushRuleForm &f) {
        f.sources.clear();
        f.association = 2;
    }) << true << Problem::NoPerson;
    QTest::newRow("a mail rule needs no user") << Edit([](PushRuleForm &f) {
        f.kind = 1;
        f.userId = telvar::kUnsetInt;
    }) << true << Problem::None;
    // Sources are empty as well, so this row pins that a missing strategy is reported before them.
    QTest::newRow("a mail rule without strategy") << Edit([](PushRuleForm &f) {
        f.kind = 1;
        f.sources.clear();
    }) << false << Problem::NoStrategy;
}

void tst_PushRuleForm::okChecks()
{
    QFETCH(Edit, edit);
    QFETCH(bool, strategyChosen);
    QFETCH(Problem, problem);
    PushRuleForm form = savableApp();
    edit(form);
    QCOMPARE(pushruleform::check(form, strategyChosen), problem);
    // Compares two booleans, so it fails both when a problem has no text key and when None has
    // one.
    QCOMPARE(pushruleform::problemKey(problem) == nullptr, problem == Problem::None);
}

void tst_PushRuleForm::newRule()
{
    const PushRuleForm form = pushruleform::added(1);
    QCOMPARE(form.get_kind(), 1);
    QCOMPARE(form.get_ruleId(), telvar::kUnsetInt);
    QCOMPARE(form.get_association(), 1);
    QVERIFY(form.get_enabled());
    QCOMPARE(events(form), (std::vector<bool>{true, true, true, true, false, false}));
    QVERIFY(form.get_sources().empty());
    // With a strategy passed as chosen, the empty source list is all that keeps a new mail rule
    // from being saved.
    QCOMPARE(pushruleform::check(form, true), Problem::NoGroup);
}

void tst_PushRuleForm::storedRulesShown()
{
    const PushRuleForm app = pushruleform::ofApp(storedAppRule());
    QCOMPARE(app.get_kind(), 0);
    QCOMPARE(app.get_ruleId(), 12);
    QCOMPARE(app.get_userId(), 5);
    QCOMPARE(app.get_association(), 2);
    // Stored 1, 2, 0, 1, 2, 1: only a 1 shows unticked, so the 0 in third place comes out ticked.
    QCOMPARE(events(app), (std::vector<bool>{false, true, true, false, true, false}));
    QCOMPARE(app.get_sources(), (std::vector<int>{7, 8}));

    ST_MSGAttendanceAppPushRules odd = storedAppRule();
    // A stored type of 0, neither 1 nor 2, is shown as 2.
    odd.association_type = 0;
    QCOMPARE(pushruleform::ofApp(odd).get_association(), 2);

    const PushRuleForm mail = pushruleform::ofMail(storedMailRule());
    QCOMPARE(mail.get_kind(), 1);
    QCOMPARE(mail.get_strategyId(), 9);
    QVERIFY(!mail.get_enabled());
    QCOMPARE(mail.get_association(), 1);
    QCOMPARE(events(mail), (std::vector<bool>{true, false, false, false, false, false}));
    QCOMPARE(mail.get_sources(), (std::vector<int>{3}));
}

void tst_PushRuleForm::rulesWritten()
{
    // A changed app rule keeps its id, whether it is in use and what the
    // editor does not show; the events go back as 2 and 1.
    PushRuleForm app = pushruleform::ofApp(storedAppRule());
    app.late = true;
    app.normalClockIn = false;
    const ST_MSGAttendanceAppPushRules changed = pushruleform::appRuleOf(app, storedAppRule());
    QCOMPARE(changed.get_id(), 12);
    QCOMPARE(changed.get_enable(), 1);
    QCOMPARE(changed.get_push_method(), 3);
    QCOMPARE(changed.get_late(), 2);
    // Stored as 0 and not edited, but shown ticked, so saving turns it into 2.
    QCOMPARE(changed.get_no_clock_in(), 2);
    QCOMPARE(changed.get_normal_clock_in(), 1);
    QCOMPARE(changed.get_source_id_list(), (std::vector<int>{7, 8}));

    // A new one is in use, whatever the rule it started from.
    ST_MSGAttendanceAppPushRules base;
    base.enable = 1;
    const ST_MSGAttendanceAppPushRules added = pushruleform::appRuleOf(savableApp(), base);
    QCOMPARE(added.get_enable(), 2);
    // The id comes from the form, which is unset for a new rule.
    QCOMPARE(added.get_id(), telvar::kUnsetInt);
    QCOMPARE(added.get_user_id(), 4);

    PushRuleForm mail = pushruleform::ofMail(storedMailRule());
    mail.enabled = true;
    mail.strategyId = 10;
    mail.association = 2;
    mail.sources = {5, 6};
    const ST_MSGAttendanceMailRules rules = pushruleform::mailRuleOf(mail, storedMailRule());
    QCOMPARE(rules.get_objTelvarAttendanceMail().get_id(), 30);
    QCOMPARE(rules.get_objTelvarAttendanceMail().get_enable(), 2);
    QCOMPARE(rules.get_objTelvarAttendanceMail().get_mail_strategy_id(), 10);
    // Stored as 1 and not edited above, yet expected as 2: unlike the app rule's push method, this
    // field is not carried over unchanged.
    QCOMPARE(rules.get_objTelvarAttendanceMail().get_send_mail_method(), 2);
    QCOMPARE(rules.get_objTelvarAttendanceMail().get_association_type(), 2);
    QCOMPARE(rules.get_objTelvarAttendanceMail().get_late(), 2);
    QCOMPARE(rules.get_objTelvarAttendanceMail().get_leave_early(), 1);
    QCOMPARE(rules.get_sourceIDList(), (std::vector<int>{5, 6}));
}

// The form state needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_PushRuleForm)
#include "tst_pushruleform.moc"
