// The attendance area against the real simulator: what a time rule may be
// (every refusal stores nothing), a rule in use cannot go, a change that
// collides with another rule of a shift day is refused, the rights of the
// pages (the auditor reads, cannot write), and the persons of a group with
// the schedule in force today, without those of libraries out of sight;
// shifts, group schedules and temporary schedules with their refusals, and
// the conflict test of a temporary schedule.

#include "dm/airecords.h"
#include "message/attendanceerrors.h"
#include "message/attendancemessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/aisync.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/store/simstore.h"
#include "dm/devicetypetable.h"
#include "message/usermanagemessages.h"
#include "message/linkagemessages.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "sim/handlers/user/userparts.h"
#include "sim/handlers/user.h"
#include "sim/handlers/usermanage.h"
#include "sim/store/simtable.h"
#include "tests/attendance/attendancetestsupport.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"

#include <QtTest/QtTest>

#include <functional>
#include <map>

namespace {

// Resp comes first so that a caller can name it alone, as in send<SomeResponse>(handle, req),
// while Req is deduced. With an out argument both are deduced. The answer is copied to out
// whatever the code is, so check the code before using it. Reusing one out object for several
// sends is fine, as the whole object is assigned anew.
template<class Resp, class Req>
int send(int handle, const Req &req, Resp *out = nullptr)
{
    Resp resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    if (out)
        *out = resp;
    return code;
}

// A valid rule from 08:30 to 18:00 with a lunch break.
TelvarAttendanceTime validRule()
{
    // Times are minutes from midnight: 510 is 08:30 and 1080 is 18:00. The clock-in window opens
    // 90 minutes early, at 07:00, and the clock-out window closes 240 minutes late, at 22:00. The
    // break from 720 to 810 (12:00 to 13:30) lies inside the working time. The refusal rows each
    // spoil one aspect of this rule, so it has to stay valid as a whole, or they would no longer
    // prove which check refused them.
    TelvarAttendanceTime r;
    r.set_time_name("Day");
    r.set_clock_in_time(510);
    r.set_clock_out_time(1080);
    r.set_clock_in_time_min(90);
    r.set_clock_in_time_max(30);
    r.set_clock_out_time_min(20);
    r.set_clock_out_time_max(240);
    r.set_break_time_enable(2);
    r.set_break_time_start(720);
    r.set_break_time_end(810);
    r.set_show_color(4);
    return r;
}

using RuleEdit = std::function<void(TelvarAttendanceTime &)>;
// A request sent by the session of the handle; its answer's code.
using Request = std::function<int(int handle)>;

// Unit 1 counts the cycle in weeks and unit 2 in days, so shiftOf("Rota", 2, 3) is a cycle of
// three days. The head gets no id here; a set has to put one into the head itself. Without days
// the shift has no rules at all, which is enough for the rows that test the name or the cycle.
ST_MSGAttendanceShift shiftOf(const char *name, int unit, int length, std::vector<ShiftDayRules> days = {})
{
    ST_MSGAttendanceShift shift;
    TelvarAttendanceClass head;
    head.set_attendance_class_name(name);
    head.set_cycle_time_unit(unit);
    head.set_cycle_time_value(length);
    shift.set_attendance_class(head);
    shift.set_day_time_rules(std::move(days));
    return shift;
}

// Days count from 1. Neither the day nor the rule ids are checked here, so tests can pass a day
// past the cycle, an unknown rule or the same rule twice and see what the server makes of them.
ShiftDayRules dayOf(int day, std::vector<int> rules)
{
    ShiftDayRules d;
    d.set_day(day);
    d.set_time_rule_ids(std::move(rules));
    return d;
}

// The id is written after a refusal too, and then it is just what the answer holds, so callers
// compare the code first.
int addShift(int handle, const ST_MSGAttendanceShift &shift, int *id = nullptr)
{
    TelvarAddAttendanceShiftRequestMessage req;
    req.setAttendanceShift(shift);
    TelvarAddAttendanceShiftResponseMessage resp;
    const int code = send(handle, req, &resp);
    if (id)
        *id = resp.get_id();
    return code;
}

// The dates are passed on as the text given, with no parsing, which lets the refusal rows send a
// date without a time or in another form. The accepted form is "2024-06-01 00:00:00".
TelvarAttendanceGroupSchedule groupScheduleOf(int group, int shift, const char *from, const char *to)
{
    TelvarAttendanceGroupSchedule g;
    g.set_attendance_group_id(group);
    g.set_attendance_class_id(shift);
    g.set_start_time(from);
    g.set_end_time(to);
    return g;
}

// Add and set share the setter but not the types, and neither type can be deduced from the
// arguments, so the caller names both. Inside QCOMPARE such a call needs its own pair of
// parentheses, because the preprocessor would split the macro's arguments at the comma between the
// angle brackets.
template<class Req, class Resp>
int sendGroupSchedule(int handle, const TelvarAttendanceGroupSchedule &g)
{
    Req req;
    req.setAttendanceGroupSchedule(g);
    return send<Resp>(handle, req);
}

// Person 0 is used for a schedule that goes to whole groups: there the members of the groups are
// the persons, and the archive id in the schedule names nobody.
TelvarAttendanceArchiveTempSchedule tempOf(int person, int rule, const char *from, const char *to)
{
    TelvarAttendanceArchiveTempSchedule t;
    t.set_archive_id(person);
    t.set_attendance_time_id(rule);
    t.set_start_time(from);
    t.set_end_time(to);
    return t;
}

// Used for add and for set. The id argument is filled by an add alone; after a set it keeps the
// value it had.
template<class Req, class Resp>
int sendTemp(int handle, const TelvarAttendanceArchiveTempSchedule &t, int *id = nullptr)
{
    Req req;
    req.setAttendanceArchiveTempSchedule(t);
    Resp resp;
    const int code = send(handle, req, &resp);
    // This has to be if constexpr: for another answer type the branch is dropped before get_id()
    // is looked up, so that type does not need such a method. A plain if would have to compile for
    // every Resp.
    if constexpr (std::is_same_v<Resp, TelvarAddArchiveTempScheduleResponseMessage>) {
        if (id)
            *id = resp.get_id();
    }
    return code;
}

// The group list is sent as given, duplicates and unknown ids included, since removing or refusing
// them is the server's part and is tested through this helper.
int applyToGroups(int handle, const std::vector<int> &groups, const TelvarAttendanceArchiveTempSchedule &t)
{
    TelvarApplyTempScheduleToAttendanceGroupRequestMessage req;
    req.setAttendanceGroupIDList(groups);
    req.setAttendanceArchiveTempSchedule(t);
    return send<TelvarApplyTempScheduleToAttendanceGroupResponseMessage>(handle, req);
}

// An app push rule for the operator (user 2, whom the administrator
// manages) on the office group, late and early leave pushed.
ST_MSGAttendanceAppPushRules appRule()
{
    // Association type 1 makes the source ids attendance groups, and type 2 makes them persons, so
    // {2} here is group 2. A switch of 2 is on. The rule has no id, which is right for an add; a
    // set has to give it one.
    ST_MSGAttendanceAppPushRules r;
    r.set_user_id(2);
    r.set_association_type(1);
    r.set_late(2);
    r.set_leave_early(2);
    r.set_source_id_list({2});
    return r;
}

// A mail rule through the duty desk's strategy on the workshop group.
ST_MSGAttendanceMailRules mailRule(int method = 2)
{
    // Send method 2 makes this an entry of the rule list, while method 1 makes it the session
    // user's one person push setting, which is what personSettingAndRuleLife asks for. Here too
    // the source ids are groups, because the association type is 1.
    ST_MSGAttendanceMailRules r;
    TelvarAttendanceMail mail;
    mail.set_association_type(1);
    mail.set_mail_strategy_id(1);
    mail.set_send_mail_method(method);
    mail.set_late(2);
    r.set_objTelvarAttendanceMail(mail);
    r.set_sourceIDList({3});
    return r;
}

// The add and the set request take the same two parts, the mail head and the source ids, so one
// template builds both. The id of the rule travels inside the head.
template<class Req>
Req mailRequest(const ST_MSGAttendanceMailRules &rule)
{
    Req req;
    req.setobjTelvarAttendanceMail(rule.get_objTelvarAttendanceMail());
    req.setSourceIDList(rule.get_sourceIDList());
    return req;
}

using AppEdit = std::function<void(ST_MSGAttendanceAppPushRules &)>;
using MailEdit = std::function<void(ST_MSGAttendanceMailRules &)>;

} // namespace

// QTest keeps the values of a data column in a QVariant, so each function type used as a column
// must be declared to the meta-type system, and that has to be done outside any namespace. It
// works because the four aliases have different signatures: two aliases of the same std::function
// type would be one type declared twice, which does not compile.
Q_DECLARE_METATYPE(RuleEdit)
Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(AppEdit)
Q_DECLARE_METATYPE(MailEdit)

class tst_SimAttendance : public QObject
{
    Q_OBJECT

private:
    // What the area's stores hold, to see that a refusal stored nothing.
    QByteArray stored()
    {
        // The result is the CBOR of every row of four tables joined to one byte array, so an
        // added, changed or removed row alters it. Groups and members are not in it. Tests before
        // this one leave rows behind, so the value is only good for comparing before and after
        // within one test.
        QByteArray out;
        m_fixture->sim().runTables([&](SimTables &store) {
            for (const TelvarAttendanceTime &r :
                 store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime).all())
                out += r.toCbor();
            for (const SimAttendanceShift &r :
                 store.table<SimAttendanceShift>(simcollection::kAttendanceShift).all())
                out += r.toCbor();
            for (const TelvarAttendanceGroupSchedule &r : store
                                                                  .table<TelvarAttendanceGroupSchedule>(
                                                                          simcollection::kAttendanceGroupSchedule)
                                                                  .all())
                out += r.toCbor();
            for (const TelvarAttendanceArchiveTempSchedule &r :
                 store
                         .table<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule)
                         .all())
                out += r.toCbor();
            // The audit adds its number of rows, so a refused request that still wrote an audit
            // entry shows up as a difference, even if no schedule or rule changed.
            out += QByteArray::number(
                    store.table<SimAttendanceAudit>(simcollection::kAttendanceAudit).count());
        });
        return out;
    }

    // The audit actions on one target of a kind ("shift"), in order.
    std::vector<std::string> auditOf(int target, const std::string &kind)
    {
        // Rules, shifts and schedules are numbered in tables of their own, so the same id can
        // stand for a shift and for a time rule. The kind keeps them apart by the end of the
        // action text: for " shift" the action "add shift" is taken and "add time rule" is not.
        std::vector<std::string> actions;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimAttendanceAudit>(simcollection::kAttendanceAudit).forEach([&](const SimAttendanceAudit &a) {
                const std::string &action = a.get_action();
                // The length is tested first because the subtraction is unsigned: for an action
                // shorter than the kind it would wrap to a huge position, and compare() throws for
                // a position past the end of the string.
                const bool ofKind = action.size() >= kind.size()
                                    && action.compare(action.size() - kind.size(), kind.size(), kind) == 0;
                // User 1 is the administrator, so entries written by the sessions of other users
                // are left out. A test that checks another user's entry has to scan the table
                // itself, as rulesOfOtherUsersAndScope does.
                if (a.get_target_id() == target && a.get_user_id() == 1 && ofKind)
                    actions.push_back(a.get_action());
            });
        });
        return actions;
    }

    // Group 40 of three persons (91001 to 91003), without a schedule.
    void storeSmallGroup()
    {
        // Several tests and each row of refusedSchedule call this, so it returns early when group
        // 40 is there. That also lets any of those tests run alone.
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &groups = store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup);
            if (groups.find(40))
                return;
            TelvarAttendanceGroup g;
            g.set_id(40);
            g.set_attendance_group_name("Small");
            groups.insert(g);
            // A member's id is the person's id, which is why schedules for 91001 to 91003 can name
            // these persons directly. The bound is inclusive, giving the three members that
            // applyToGroupsAllOrNothing counts on.
            for (int id = 91001; id <= 91003; ++id) {
                SimAttendanceMember m;
                m.set_id(id);
                m.set_attendance_group_id(40);
                m.set_archive_group_id(1);
                store.table<SimAttendanceMember>(simcollection::kAttendanceMember).insert(m);
            }
        });
    }

    // The clock is declared before the fixture, so it is destroyed after it even if
    // cleanupTestCase did not run.
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;

private Q_SLOTS:
    // One simulator serves the whole class, and what a test stores stays for the next ones. QTest
    // runs the slots in the order of their declaration, and some tests count on it:
    // refusedSchedule, for one, works with group 40 before groupScheduleAddedThenSet gives it a
    // schedule. Check such dependencies before moving a test.
    void initTestCase()
    {
        // The clock is set before the simulator starts, so the demo comes up on the test's date.
        // The expected schedules of archiveDetailToday hold for this Wednesday only.
        m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning()); // Wednesday 15 May
        m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        m_admin = m_fixture->login();
        QVERIFY(m_admin > 0);
    }

    void cleanupTestCase()
    {
        // The reverse of the start: the simulator stops while the test clock is still in place.
        m_fixture.reset();
        m_clock.reset();
    }

    void refusedRule_data()
    {
        // A row is an edit applied to a fresh validRule() and the code expected for it. To add a
        // row, change just what the check is about, so that no other check can answer first.
        QTest::addColumn<RuleEdit>("edit");
        QTest::addColumn<int>("code");
        // The code column is an int, and a row must stream exactly the type of its column. That is
        // why the codes go through int constants here and through int(...) casts further down.
        const int name = TelvarError::AttendanceNameInvalid;
        const int time = TelvarError::AttendanceTimeOutOfRange;
        const int brk = TelvarError::AttendanceBreakInvalid;
        // Two blanks are not an empty string, so this row also shows that a name of spaces alone
        // counts as having no name.
        QTest::newRow("empty name") << RuleEdit([](auto &r) { r.set_time_name("  "); }) << name;
        QTest::newRow("21 characters") << RuleEdit([](auto &r) { r.set_time_name(std::string(21, 'a')); }) << name;
        QTest::newRow("special character") << RuleEdit([](auto &r) { r.set_time_name("Day/Night"); }) << name;
        // 1440 is 24 × 60, the first minute that no longer belongs to the day. Together with the
        // row for -1 it tests both ends of the clock-in range.
        QTest::newRow("clock-in at 24:00") << RuleEdit([](auto &r) { r.set_clock_in_time(1440); }) << time;
        // 2160 is 36 × 60. The clock-out has a wider range than the clock-in, because a shift may
        // end on the following day, but 36 hours from midnight is already too far.
        QTest::newRow("clock-out past 36 h") << RuleEdit([](auto &r) { r.set_clock_out_time(2160); }) << time;
        QTest::newRow("negative clock-in") << RuleEdit([](auto &r) { r.set_clock_in_time(-1); }) << time;
        QTest::newRow("window over a day") << RuleEdit([](auto &r) { r.set_clock_out_time_max(1441); }) << time;
        // The window would open at 510 - 511 = -1, one minute before the rule's day begins. The
        // width itself is well below a day, so the refusal comes from the place of the window and
        // not from its length.
        QTest::newRow("window before midnight")
                << RuleEdit([](auto &r) { r.set_clock_in_time_min(511); }) << time;
        // Clock-in and clock-out are both 510 now. Each is in range by itself, hence the separate
        // code instead of the one for times out of range.
        QTest::newRow("equal times") << RuleEdit([](auto &r) { r.set_clock_out_time(510); })
                                     << int(TelvarError::AttendanceEqualTimes);
        // 500 is 08:20, ten minutes before the clock-in at 08:30; in the next row 1100 is 18:20,
        // twenty minutes after the clock-out at 18:00.
        QTest::newRow("break before clock-in") << RuleEdit([](auto &r) { r.set_break_time_start(500); }) << brk;
        QTest::newRow("break after clock-out") << RuleEdit([](auto &r) { r.set_break_time_end(1100); }) << brk;
        // Both ends stay within the working time, 13:30 and 12:00, so nothing but their order can
        // be refused.
        QTest::newRow("inverted break") << RuleEdit([](auto &r) {
            r.set_break_time_start(810);
            r.set_break_time_end(720);
        }) << brk;
        // kUnsetInt is -99999, the value of a number that was not given. The break keeps its start
        // at 720 and loses its end, and a break with one end is refused rather than ignored.
        QTest::newRow("half a break") << RuleEdit([](auto &r) { r.set_break_time_end(telvar::kUnsetInt); }) << brk;
        // 0 and 8 are the neighbours of the range 1 to 7. ruleLifeAndUnknownIds stores colour 7,
        // which shows the upper end to be valid.
        QTest::newRow("colour 0") << RuleEdit([](auto &r) { r.set_show_color(0); })
                                  << int(TelvarError::AttendanceColorInvalid);
        QTest::newRow("colour 8") << RuleEdit([](auto &r) { r.set_show_color(8); })
                                  << int(TelvarError::AttendanceColorInvalid);
        // A wrong switch in a time rule is answered with the general InvalidParam. The push rules
        // have a code of their own for it, AttendanceSwitchInvalid, so the two must not be mixed
        // up.
        QTest::newRow("switch 3") << RuleEdit([](auto &r) { r.set_clock_in_enable(3); })
                                  << int(TelvarError::InvalidParam);
    }

    // Each refusal has its own code, for an add and for a set, and stores
    // nothing.
    void refusedRule()
    {
        QFETCH(RuleEdit, edit);
        QFETCH(int, code);
        TelvarAttendanceTime rule = validRule();
        edit(rule);
        const QByteArray before = stored();
        TelvarAddAttendanceTimeRuleRequestMessage add;
        add.setAttendanceTimeInfo(rule);
        QCOMPARE((send<TelvarAddAttendanceTimeRuleResponseMessage>(m_admin, add)), code);
        // The set names a stored rule, because an unknown id is a refusal by itself, NotFound, and
        // would hide the one that the row is about.
        rule.set_id(2); // the seeded morning rule
        TelvarSetAttendanceTimeRuleRequestMessage set;
        set.setAttendanceTimeInfo(rule);
        QCOMPARE((send<TelvarSetAttendanceTimeRuleResponseMessage>(m_admin, set)), code);
        // One comparison covers both requests: neither the add nor the set may have changed a row
        // or written an audit entry.
        QCOMPARE(stored(), before);
    }

    // A valid rule is stored with a new id, audited, changed and deleted;
    // unknown ids and oversized pages are refused.
    void ruleLifeAndUnknownIds()
    {
        TelvarAddAttendanceTimeRuleRequestMessage add;
        add.setAttendanceTimeInfo(validRule());
        TelvarAddAttendanceTimeRuleResponseMessage added;
        QCOMPARE(send(m_admin, add, &added), 0);
        // The demo's rules have the ids 1 to 4, so a new rule must come after them.
        QVERIFY(added.get_id() > 4);
        TelvarAttendanceTime changed = validRule();
        changed.set_id(added.get_id());
        changed.set_show_color(7);
        TelvarSetAttendanceTimeRuleRequestMessage set;
        set.setAttendanceTimeInfo(changed);
        QCOMPARE((send<TelvarSetAttendanceTimeRuleResponseMessage>(m_admin, set)), 0);
        TelvarGetAttendanceTimeRuleResponseMessage list;
        QCOMPARE(send(m_admin, TelvarGetAttendanceTimeRuleRequestMessage(), &list), 0);
        const auto it = std::find_if(list.get_time_rules().begin(), list.get_time_rules().end(),
                                     [&](const TelvarAttendanceTime &r) { return r.get_id() == added.get_id(); });
        QVERIFY(it != list.get_time_rules().end());
        QCOMPARE(it->get_show_color(), 7);

        // The rule is still valid and differs from the stored one in its id alone, so NotFound can
        // only be about the id.
        changed.set_id(9999);
        set.setAttendanceTimeInfo(changed);
        QCOMPARE((send<TelvarSetAttendanceTimeRuleResponseMessage>(m_admin, set)), int(TelvarError::NotFound));
        TelvarDelAttendanceTimeRuleRequestMessage del;
        del.addID(9999);
        QCOMPARE((send<TelvarDelAttendanceTimeRuleResponseMessage>(m_admin, del)), int(TelvarError::NotFound));
        // setListID replaces the list, so the 9999 added above is gone. If it stayed, the delete
        // would be refused again.
        del.setListID({added.get_id()});
        QCOMPARE((send<TelvarDelAttendanceTimeRuleResponseMessage>(m_admin, del)), 0);

        // This scan takes the administrator's actions on the id without looking at their kind,
        // unlike auditOf. The exact comparison also fails on a doubled entry or a wrong order.
        std::vector<std::string> actions;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimAttendanceAudit>(simcollection::kAttendanceAudit).forEach([&](const SimAttendanceAudit &a) {
                if (a.get_target_id() == added.get_id() && a.get_user_id() == 1)
                    actions.push_back(a.get_action());
            });
        });
        QCOMPARE(actions, (std::vector<std::string>{"add time rule", "modify time rule", "delete time rule"}));

        // The two page requests have one fault each. 501 is over the limit while the group exists;
        // then 500 is used with the unknown group 77, and the answer NotFound shows that the size
        // 500 itself passes.
        TelvarGetAttendanceArchiveDetailRequestMessage page;
        page.set_attendance_group_id(kSimDefaultAttendanceGroupId);
        page.set_page_size(501);
        QCOMPARE((send<TelvarGetAttendanceArchiveDetailResponseMessage>(m_admin, page)), int(TelvarError::InvalidParam));
        page.set_page_size(500);
        page.set_attendance_group_id(77);
        QCOMPARE((send<TelvarGetAttendanceArchiveDetailResponseMessage>(m_admin, page)), int(TelvarError::NotFound));
    }

    // A rule that a shift or a temporary schedule uses stays; a change that
    // makes it meet another rule of a shift day it shares is refused.
    void inUseAndConflict()
    {
        TelvarDelAttendanceTimeRuleRequestMessage del;
        del.addID(3); // the rotation's afternoon
        QCOMPARE((send<TelvarDelAttendanceTimeRuleResponseMessage>(m_admin, del)), int(TelvarError::AttendanceRuleInUse));

        // A rule only a temporary schedule uses.
        TelvarAddAttendanceTimeRuleRequestMessage add;
        // A new rule belongs to no shift, so when its delete is refused below, the temporary
        // schedule must be the reason.
        add.setAttendanceTimeInfo(validRule());
        TelvarAddAttendanceTimeRuleResponseMessage added;
        QCOMPARE(send(m_admin, add, &added), 0);
        // The schedule is put straight into the store, past the checks of the add message. The
        // test needs only that a row refers to the rule.
        m_fixture->sim().runTables([&](SimTables &store) {
            TelvarAttendanceArchiveTempSchedule temp;
            temp.set_archive_id(5);
            temp.set_attendance_time_id(added.get_id());
            temp.set_start_time("2024-06-01 00:00:00");
            temp.set_end_time("2024-06-02 00:00:00");
            store.table<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule).insert(temp);
        });
        // A day of the default rule (09:00-18:00, out window 120) and the
        // overnight rule (22:00-06:00), which do not meet.
        attendancetest::storeShiftDay(*m_fixture, 50, {1, 4});
        del.setListID({added.get_id()});
        QCOMPARE((send<TelvarDelAttendanceTimeRuleResponseMessage>(m_admin, del)), int(TelvarError::AttendanceRuleInUse));

        TelvarGetAttendanceTimeRuleResponseMessage list;
        QCOMPARE(send(m_admin, TelvarGetAttendanceTimeRuleRequestMessage(), &list), 0);
        TelvarAttendanceTime overnight;
        for (const TelvarAttendanceTime &r : list.get_time_rules())
            if (r.get_id() == 4)
                overnight = r;
        // Makes sure that the loop found rule 4. Otherwise overnight would be an empty rule, and
        // the sets below would fail for a reason that has nothing to do with conflicts.
        QCOMPARE(overnight.get_clock_in_time(), 1320);
        const QByteArray before = stored();
        TelvarAttendanceTime earlier = overnight;
        // 1150 is 19:10. The day rule ends at 1080 and takes clock-outs for another 120 minutes,
        // until 1200 or 20:00, so the two rules meet although their working times do not. Changing
        // a rule has to check the shift days that hold it, not just the rule.
        earlier.set_clock_in_time(1150); // within the day rule's clock-out window (until 20:00)
        TelvarSetAttendanceTimeRuleRequestMessage set;
        set.setAttendanceTimeInfo(earlier);
        QCOMPARE((send<TelvarSetAttendanceTimeRuleResponseMessage>(m_admin, set)),
                 int(TelvarError::AttendanceTimeConflict));
        QCOMPARE(stored(), before);
        earlier.set_clock_in_time(1210); // ten minutes after that window closes
        set.setAttendanceTimeInfo(earlier);
        QCOMPARE((send<TelvarSetAttendanceTimeRuleResponseMessage>(m_admin, set)), 0);
        // Puts the demo's overnight rule back to 22:00. archiveDetailToday expects 1320 for the
        // night schedules, and the conflict cases keep rules that are already stored.
        earlier.set_clock_in_time(1320);
        set.setAttendanceTimeInfo(earlier);
        QCOMPARE((send<TelvarSetAttendanceTimeRuleResponseMessage>(m_admin, set)), 0);
    }

    // The persons of each group with today's schedule: a temporary schedule
    // (kind 2) before the group's, the week shift's rule of a Wednesday, the
    // rotation's third day (15 May is the 15th day from the 1st).
    void archiveDetailToday()
    {
        std::map<int, AttendanceArchiveDetail> seen;
        int total = 0;
        // Each of the demo's three groups has 20 persons, so a page size of 15 gives two pages, of
        // 15 and 5. The second page is read first and only measured; the persons collected below
        // come from the first one.
        for (int group = 1; group <= 3; ++group) {
            TelvarGetAttendanceArchiveDetailRequestMessage req;
            req.set_attendance_group_id(group);
            req.set_page_no(2);
            req.set_page_size(15);
            TelvarGetAttendanceArchiveDetailResponseMessage resp;
            QCOMPARE(send(m_admin, req, &resp), 0);
            QCOMPARE(resp.get_total_count(), 20);
            QCOMPARE(resp.get_page_count(), 2);
            QCOMPARE(resp.get_page_no(), 2);
            QCOMPARE(int(resp.get_archives().size()), 5);
            // resp is filled anew by this send, so the loop after it goes over the 15 persons of
            // page 1. Over three groups seen gets 45 entries, keyed by person.
            req.set_page_no(1);
            QCOMPARE(send(m_admin, req, &resp), 0);
            QCOMPARE(int(resp.get_archives().size()), 15);
            for (const AttendanceArchiveDetail &a : resp.get_archives()) {
                QVERIFY(!a.get_name().empty());
                QCOMPARE(a.get_attendance_group_id(), group);
                seen[a.get_archive_id()] = a;
            }
            // Uses the total that the server reports, not the number of persons read, hence 3 × 20
            // = 60.
            total += resp.get_total_count();
        }
        QCOMPARE(total, 60);
        int temporary = 0;
        for (const auto &entry : seen) {
            const AttendanceArchiveDetail &a = entry.second;
            // A temporary schedule stands in place of the group's for that person, so the shift
            // checks further down do not apply and the loop goes on. 1320 to 360 is 22:00 to
            // 06:00: an end smaller than the start means the next morning.
            if (a.get_schedule_type() == 2) {
                ++temporary;
                QCOMPARE(a.get_attendance_group_id(), 2);
                QCOMPARE(a.get_start_minute(), 1320); // a week of nights
                QCOMPARE(a.get_end_minute(), 360);
                continue;
            }
            // Group 3 works the rotation, shift 2, whose third day is the night rule. The other
            // two groups work shift 1, from 540 to 1080, which is 09:00 to 18:00.
            const bool rotation = a.get_attendance_group_id() == 3;
            QCOMPARE(a.get_attendance_class_id(), rotation ? 2 : 1);
            QCOMPARE(a.get_start_minute(), rotation ? 1320 : 540);
            QCOMPARE(a.get_end_minute(), rotation ? 360 : 1080);
        }
        // Exactly one: with none, the temporary schedule would have lost to the group's, and with
        // more, it would have reached other persons.
        QCOMPARE(temporary, 1);
    }

    // The auditor (page 40) reads but may not change; persons of libraries
    // the role does not see are neither listed nor counted.
    void auditorReadsWhatTheRoleSees()
    {
        const int auditor = m_fixture->login(QStringLiteral("auditor"));
        QVERIFY(auditor > 0);
        TelvarGetAttendanceGroupResponseMessage groups;
        QCOMPARE(send(auditor, TelvarGetAttendanceGroupRequestMessage(), &groups), 0);
        QCOMPARE(int(groups.get_groups().size()), 3);
        // The rule is valid and rule 1 exists, so NoRight is the only refusal that fits, for the
        // add and for the delete.
        TelvarAddAttendanceTimeRuleRequestMessage add;
        add.setAttendanceTimeInfo(validRule());
        const QByteArray before = stored();
        QCOMPARE((send<TelvarAddAttendanceTimeRuleResponseMessage>(auditor, add)), int(TelvarError::NoRight));
        TelvarDelAttendanceTimeRuleRequestMessage del;
        del.addID(1);
        QCOMPARE((send<TelvarDelAttendanceTimeRuleResponseMessage>(auditor, del)), int(TelvarError::NoRight));
        QCOMPARE(stored(), before);

        // The auditor's role keeps one library of the group's persons.
        int library = 0, inLibrary = 0;
        // Takes the library of the first member of group 2 that comes up and counts the members
        // who share it. 0 stands for "none chosen yet". The test works with whatever libraries the
        // demo gives the group and needs no fixed id.
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).forEach([&](const SimAttendanceMember &m) {
                if (m.get_attendance_group_id() != 2)
                    return;
                if (!library)
                    library = m.get_archive_group_id();
                if (m.get_archive_group_id() == library)
                    ++inLibrary;
            });
            // The grant is stored under id 4, the auditor's role. The auditor logged in before
            // this, so the test also expects the grant to count for a session that is already
            // open.
            SimRoleGrant grant;
            grant.set_id(4);
            ST_MSGPersonGroupIDInfo lib;
            lib.set_group_id(library);
            lib.set_privilege(7);
            grant.set_libraries({lib});
            store.table<SimRoleGrant>(simcollection::kRoleGrant).insert(grant);
        });
        // The group must be split by the libraries. If all 20 persons were in one, the comparisons
        // below would pass even when nothing was filtered.
        QVERIFY(inLibrary > 0 && inLibrary < 20);
        TelvarGetAttendanceArchiveDetailRequestMessage req;
        req.set_attendance_group_id(2);
        // 50 is more than the group's 20 persons, so one page holds every visible person and its
        // size must equal the total count.
        req.set_page_size(50);
        TelvarGetAttendanceArchiveDetailResponseMessage resp;
        QCOMPARE(send(auditor, req, &resp), 0);
        QCOMPARE(resp.get_total_count(), inLibrary);
        QCOMPARE(int(resp.get_archives().size()), inLibrary);
        for (const AttendanceArchiveDetail &a : resp.get_archives())
            QCOMPARE(a.get_archive_group_id(), library);
    }

    void refusedSchedule_data()
    {
        // A row here is a whole request and not an edit, because the rows send different messages.
        // The request runs later, in refusedSchedule, when this function has returned; the lambdas
        // therefore capture their shift or schedule by value, and a capture by reference would
        // dangle.
        QTest::addColumn<Request>("request");
        QTest::addColumn<int>("code");
        using AddG = TelvarAddAttendanceGroupScheduleRequestMessage;
        using AddGR = TelvarAddAttendanceGroupScheduleResponseMessage;
        using SetG = TelvarSetAttendanceGroupScheduleRequestMessage;
        using SetGR = TelvarSetAttendanceGroupScheduleResponseMessage;
        using AddT = TelvarAddArchiveTempScheduleRequestMessage;
        using AddTR = TelvarAddArchiveTempScheduleResponseMessage;
        using SetT = TelvarSetArchiveTempScheduleRequestMessage;
        using SetTR = TelvarSetArchiveTempScheduleResponseMessage;
        const int name = TelvarError::AttendanceNameInvalid;
        const int cycle = TelvarError::AttendanceCycleInvalid;
        const int date = TelvarError::AttendanceDateInvalid;
        const int order = TelvarError::AttendanceEndBeforeStart;
        const int unknown = TelvarError::NotFound;
        const auto shift = [](ST_MSGAttendanceShift s) { return Request([s](int h) { return addShift(h, s); }); };
        // Unit 1 with length 1 is a valid cycle of one week, so in these three rows the name is
        // the only fault.
        QTest::newRow("shift: empty name") << shift(shiftOf("", 1, 1)) << name;
        QTest::newRow("shift: 21 characters") << shift(shiftOf("abcdefghijklmnopqrstu", 1, 1)) << name;
        QTest::newRow("shift: special character") << shift(shiftOf("Early|Late", 1, 1)) << name;
        // Units other than 1 and 2 are refused, even with a length that would be valid for them.
        // For a cycle of days, 0 and 11 are lengths outside the range.
        QTest::newRow("shift: unit 3") << shift(shiftOf("Odd", 3, 1)) << cycle;
        QTest::newRow("shift: day cycle of 0") << shift(shiftOf("Odd", 2, 0)) << cycle;
        QTest::newRow("shift: day cycle of 11") << shift(shiftOf("Odd", 2, 11)) << cycle;
        // Day 1 is in order and day 2 names rule 999, so the rules of every day are looked up and
        // not just those of the first.
        QTest::newRow("shift: unknown rule") << shift(shiftOf("Odd", 2, 2, {dayOf(1, {1}), dayOf(2, {999})}))
                                             << unknown;
        // The seeded morning (06:00-14:00, clock-out until 16:00) and
        // afternoon (from 14:00).
        QTest::newRow("shift: rules colliding on a day")
                << shift(shiftOf("Odd", 2, 2, {dayOf(1, {2, 3})})) << int(TelvarError::AttendanceTimeConflict);
        // A set needs the id in the shift's head. The head is copied out, given the id and put
        // back. The shift has no other fault, which leaves the id as the reason.
        QTest::newRow("shift: set of an unknown id") << Request([](int h) {
            ST_MSGAttendanceShift s = shiftOf("Odd", 1, 1);
            TelvarAttendanceClass head = s.get_attendance_class();
            head.set_id(999);
            s.set_attendance_class(head);
            TelvarSetAttendanceShiftRequestMessage req;
            req.addAttendanceShift(s);
            return send<TelvarSetAttendanceShiftResponseMessage>(h, req);
        }) << unknown;
        QTest::newRow("shift: delete of an unknown id") << Request([](int h) {
            TelvarDelAttendanceShiftRequestMessage req;
            req.addID(999);
            return send<TelvarDelAttendanceShiftResponseMessage>(h, req);
        }) << unknown;

        const auto group = [](TelvarAttendanceGroupSchedule g) {
            return Request([g](int h) { return sendGroupSchedule<AddG, AddGR>(h, g); });
        };
        // Group 40 must have no schedule when these rows run, so that the dates, the shift or the
        // switch is the only thing to refuse.
        QTest::newRow("group schedule: end before start")
                << group(groupScheduleOf(40, 1, "2024-06-02 00:00:00", "2024-06-01 00:00:00")) << order;
        QTest::newRow("group schedule: a date alone")
                << group(groupScheduleOf(40, 1, "2024-06-01", "2024-06-02 00:00:00")) << date;
        QTest::newRow("group schedule: another date form")
                << group(groupScheduleOf(40, 1, "01/06/2024 00:00:00", "2024-06-02 00:00:00")) << date;
        QTest::newRow("group schedule: unknown shift")
                << group(groupScheduleOf(40, 999, "2024-06-01 00:00:00", "2024-06-02 00:00:00")) << unknown;
        QTest::newRow("group schedule: unknown group")
                << group(groupScheduleOf(999, 1, "2024-06-01 00:00:00", "2024-06-02 00:00:00")) << unknown;
        // Group 1 has its schedule from the demo. The request is valid otherwise, so an add never
        // replaces a schedule that is there; changing one takes a set with its id.
        QTest::newRow("group schedule: a second one for a group")
                << group(groupScheduleOf(1, 1, "2024-06-01 00:00:00", "2024-06-02 00:00:00"))
                << int(TelvarError::AlreadyExists);
        QTest::newRow("group schedule: switch 3") << Request([](int h) {
            TelvarAttendanceGroupSchedule g = groupScheduleOf(40, 1, "2024-06-01 00:00:00", "2024-06-02 00:00:00");
            g.set_enable_holiday_valid(3);
            return sendGroupSchedule<AddG, AddGR>(h, g);
        }) << int(TelvarError::InvalidParam);
        // The id decides for a set: group 1 does have a schedule, yet the unknown id 999 is
        // refused instead of falling back on the group.
        QTest::newRow("group schedule: set of an unknown id") << Request([](int h) {
            TelvarAttendanceGroupSchedule g = groupScheduleOf(1, 1, "2024-06-01 00:00:00", "2024-06-02 00:00:00");
            g.set_id(999);
            return sendGroupSchedule<SetG, SetGR>(h, g);
        }) << unknown;
        QTest::newRow("group schedule: get of an unknown group") << Request([](int h) {
            TelvarGetAttendanceGroupScheduleRequestMessage req;
            req.set_attendance_group_id(999);
            return send<TelvarGetAttendanceGroupScheduleResponseMessage>(h, req);
        }) << unknown;

        const auto temp = [](TelvarAttendanceArchiveTempSchedule t) {
            return Request([t](int h) { return sendTemp<AddT, AddTR>(h, t); });
        };
        QTest::newRow("temporary: unknown person")
                << temp(tempOf(999999, 4, "2024-06-01 00:00:00", "2024-06-02 00:00:00")) << unknown;
        QTest::newRow("temporary: unknown rule")
                << temp(tempOf(91001, 999, "2024-06-01 00:00:00", "2024-06-02 00:00:00")) << unknown;
        QTest::newRow("temporary: end before start")
                << temp(tempOf(91001, 4, "2024-06-03 00:00:00", "2024-06-02 00:00:00")) << order;
        // Both dates lack the time, so they are refused for their form before their order could
        // matter.
        QTest::newRow("temporary: a date alone") << temp(tempOf(91001, 4, "2024-06-01", "2024-06-02")) << date;
        QTest::newRow("temporary: set of an unknown id") << Request([](int h) {
            TelvarAttendanceArchiveTempSchedule t = tempOf(91001, 4, "2024-06-01 00:00:00", "2024-06-02 00:00:00");
            t.set_id(999);
            return sendTemp<SetT, SetTR>(h, t);
        }) << unknown;
        // A delete names pairs of person and schedule id, and both must match the stored row. The
        // schedule 1 exists, but not for 91002, so the pair counts as not found.
        QTest::newRow("temporary: delete naming another person") << Request([](int h) {
            TelvarDelArchiveTempScheduleRequestMessage req;
            req.setArchiveTempScheduleList({{91002, 1}}); // 1 is another person's
            return send<TelvarDelArchiveTempScheduleResponseMessage>(h, req);
        }) << unknown;
        // An empty list is a wrong request and not an apply to nobody that succeeds.
        QTest::newRow("apply: no group") << Request([](int h) {
            return applyToGroups(h, {}, tempOf(0, 4, "2024-06-01 00:00:00", "2024-06-02 00:00:00"));
        }) << int(TelvarError::InvalidParam);
        // Group 40 is known and has members, but the one unknown id refuses the whole request. The
        // comparison in refusedSchedule shows that the members of 40 got nothing.
        QTest::newRow("apply: unknown group") << Request([](int h) {
            return applyToGroups(h, {40, 999}, tempOf(0, 4, "2024-06-01 00:00:00", "2024-06-02 00:00:00"));
        }) << unknown;
        QTest::newRow("apply: unknown rule") << Request([](int h) {
            return applyToGroups(h, {40}, tempOf(0, 999, "2024-06-01 00:00:00", "2024-06-02 00:00:00"));
        }) << unknown;
    }

    // Each refusal has its own code and stores nothing.
    void refusedSchedule()
    {
        QFETCH(Request, request);
        QFETCH(int, code);
        // The group has to be there before the request, or the rows for group 40 and person 91001
        // would be refused with NotFound.
        storeSmallGroup();
        const QByteArray before = stored();
        QCOMPARE(request(m_admin), code);
        QCOMPARE(stored(), before);
    }

    // A shift keeps the days of its cycle only and a week cycle is one
    // week; it is changed by its id and cannot go while a group works it.
    void shiftLife()
    {
        int id = 0;
        // The cycle has three days, so day 5 is dropped without a refusal and two days remain.
        // Rule 4, given twice on day 3, is kept once, and it does not count as colliding with
        // itself.
        QCOMPARE(addShift(m_admin, shiftOf("Rota", 2, 3, {dayOf(1, {2}), dayOf(3, {4, 4}), dayOf(5, {1})}), &id), 0);
        QVERIFY(id > 2);
        TelvarGetAttendanceShiftRequestMessage get;
        get.set_shift_id(id);
        TelvarGetAttendanceShiftResponseMessage got;
        QCOMPARE(send(m_admin, get, &got), 0);
        QCOMPARE(int(got.get_shifts().size()), 1);
        ST_MSGAttendanceShift shift = got.get_shifts().front();
        QCOMPARE(shift.get_attendance_class().get_id(), id);
        QCOMPARE(int(shift.get_day_time_rules().size()), 2);
        QCOMPARE(shift.get_day_time_rules()[1].get_day(), 3);
        QCOMPARE(shift.get_day_time_rules()[1].get_time_rule_ids(), std::vector<int>{4});

        // Shortened to a week of five days a week: the seventh day stays, the
        // length is one week.
        TelvarAttendanceClass head = shift.get_attendance_class();
        // A week cycle is stored with length 1 whatever is sent, so the 5 is neither refused nor
        // kept. Its days run from 1 to 7: day 7 stays and day 8 goes. The days sent replace the
        // old ones, so the former days 1 and 3 are gone as well.
        head.set_cycle_time_unit(1);
        head.set_cycle_time_value(5);
        head.set_attendance_class_name("Week rota");
        shift.set_attendance_class(head);
        shift.set_day_time_rules({dayOf(7, {1}), dayOf(8, {1})});
        TelvarSetAttendanceShiftRequestMessage set;
        set.addAttendanceShift(shift);
        QCOMPARE((send<TelvarSetAttendanceShiftResponseMessage>(m_admin, set)), 0);
        QCOMPARE(send(m_admin, get, &got), 0);
        shift = got.get_shifts().front();
        QCOMPARE(shift.get_attendance_class().get_attendance_class_name(), std::string("Week rota"));
        QCOMPARE(shift.get_attendance_class().get_cycle_time_value(), 1);
        QCOMPARE(int(shift.get_day_time_rules().size()), 1);
        QCOMPARE(shift.get_day_time_rules()[0].get_day(), 7);

        TelvarDelAttendanceShiftRequestMessage del;
        del.addID(1); // the default groups work it
        QCOMPARE((send<TelvarDelAttendanceShiftResponseMessage>(m_admin, del)), int(TelvarError::AttendanceRuleInUse));
        // No group works the new shift, so it can go, while shift 1 above could not. The get that
        // follows still carries the id and must now answer NotFound.
        del.setListID({id});
        QCOMPARE((send<TelvarDelAttendanceShiftResponseMessage>(m_admin, del)), 0);
        QCOMPARE((send<TelvarGetAttendanceShiftResponseMessage>(m_admin, get)), int(TelvarError::NotFound));
        QCOMPARE(auditOf(id, " shift"), (std::vector<std::string>{"add shift", "modify shift", "delete shift"}));
    }

    // A group without a schedule answers one with id -99999; the added one
    // is then changed by the id a get answers.
    void groupScheduleAddedThenSet()
    {
        storeSmallGroup();
        TelvarGetAttendanceGroupScheduleRequestMessage get;
        get.set_attendance_group_id(40);
        TelvarGetAttendanceGroupScheduleResponseMessage got;
        QCOMPARE(send(m_admin, get, &got), 0);
        QCOMPARE(int(got.get_group_schedules().size()), 1);
        // No schedule is an answer with code 0 and one entry, not an error and not an empty list.
        // A client tells the two cases apart by the id: kUnsetInt asks for an add, any stored id
        // for a set.
        QCOMPARE(got.get_group_schedules().front().get_id(), telvar::kUnsetInt);

        TelvarAddAttendanceGroupScheduleRequestMessage add;
        add.setAttendanceGroupSchedule(groupScheduleOf(40, 2, "2024-06-01 00:00:00", "2024-06-30 00:00:00"));
        TelvarAddAttendanceGroupScheduleResponseMessage added;
        QCOMPARE(send(m_admin, add, &added), 0);
        QVERIFY(added.get_id() > 0);
        QCOMPARE(send(m_admin, get, &got), 0);
        // The set sends back the schedule as the get answered it, with two fields changed, so the
        // group, the shift and the start go along unchanged.
        TelvarAttendanceGroupSchedule schedule = got.get_group_schedules().front();
        QCOMPARE(schedule.get_id(), added.get_id());
        schedule.set_end_time("2024-07-31 00:00:00");
        schedule.set_enable_holiday_valid(2);
        QCOMPARE((sendGroupSchedule<TelvarSetAttendanceGroupScheduleRequestMessage,
                                    TelvarSetAttendanceGroupScheduleResponseMessage>(m_admin, schedule)),
                 0);
        QCOMPARE(send(m_admin, get, &got), 0);
        QCOMPARE(got.get_group_schedules().front().get_end_time(), std::string("2024-07-31 00:00:00"));
        QCOMPARE(got.get_group_schedules().front().get_enable_holiday_valid(), 2);
        QCOMPARE(auditOf(added.get_id(), "group schedule"),
                 (std::vector<std::string>{"add group schedule", "modify group schedule"}));
    }

    // An apply gives every member of the groups the schedule, or none of
    // them when one member's schedules meet it.
    void applyToGroupsAllOrNothing()
    {
        storeSmallGroup();
        const auto count = [this] {
            // Counts the temporary schedules of persons above 91000, which leaves out the demo's.
            // The test compares differences, so schedules left by others do not disturb it.
            int n = 0;
            m_fixture->sim().runTables([&](SimTables &store) {
                store
                        .table<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule)
                        .forEach([&](const TelvarAttendanceArchiveTempSchedule &t) { n += t.get_archive_id() > 91000; });
            });
            return n;
        };
        // Person 91002 gets the day rule for 5 to 6 August. The dates lie after 31 July, where
        // groupScheduleAddedThenSet ends the group's schedule, so the group's shift cannot cause a
        // conflict here.
        int own = 0;
        QCOMPARE((sendTemp<TelvarAddArchiveTempScheduleRequestMessage, TelvarAddArchiveTempScheduleResponseMessage>(
                         m_admin, tempOf(91002, 1, "2024-08-05 00:00:00", "2024-08-06 00:00:00"), &own)),
                 0);
        const int before = count();
        const QByteArray stores = stored();
        // The apply starts on 6 August, the last day of 91002's own schedule, with the same rule,
        // so the two meet there. 91001 and 91003 are free but must get nothing either.
        QCOMPARE(applyToGroups(m_admin, {40}, tempOf(0, 1, "2024-08-06 00:00:00", "2024-08-09 00:00:00")),
                 int(TelvarError::AttendanceTimeConflict));
        QCOMPARE(stored(), stores);
        // The group named twice counts once; the rule of the overnight shift
        // meets nobody's day.
        QCOMPARE(applyToGroups(m_admin, {40, 40}, tempOf(0, 4, "2024-08-06 00:00:00", "2024-08-09 00:00:00")), 0);
        // Three members, three schedules; a group counted twice would give six or a conflict with
        // itself.
        QCOMPARE(count(), before + 3);

        // Deleted by the person's id and the schedule's.
        TelvarDelArchiveTempScheduleRequestMessage del;
        // The first schedule of 91002 goes and the applied one stays, so of the three added a net
        // two remain.
        del.setArchiveTempScheduleList({{91002, own}});
        QCOMPARE((send<TelvarDelArchiveTempScheduleResponseMessage>(m_admin, del)), 0);
        QCOMPARE(count(), before + 2);
    }

    // The rows come from the support code and carry just an index; the test takes the case itself
    // from conflictCases() again, so the order of that list must be the same on every call.
    void tempScheduleConflict_data() { attendancetest::addConflictRows(); }

    // The client's conflict cases (tst_timerulerules) as the server judges
    // them: each case a person of a group of its own working the case's
    // shift.
    void tempScheduleConflict()
    {
        QFETCH(int, index);
        const attendancetest::ConflictCase c = attendancetest::conflictCases()[size_t(index)];
        // Ids of its own for each case, for example group 503 and person 95003 for index 3, keep
        // the cases from meeting one another in the shared store. The group's number serves as the
        // shift's id too.
        const int group = 500 + index;
        const int person = 95000 + index;
        // This vector hides the member function stored() within the test. It collects the ids of
        // the schedules in the order of c.others.
        std::vector<int> stored;
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &rules = store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime);
            for (TelvarAttendanceTime r : attendancetest::conflictRules()) {
                // The rules are shared by all cases and inserted once. A rule whose id is already
                // stored keeps its stored times, so a test that changes one of the demo's rules
                // has to restore it.
                if (!rules.find(r.get_id()))
                    rules.insert(r);
            }
            TelvarAttendanceGroup g;
            g.set_id(group);
            g.set_attendance_group_name("Case group");
            store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).insert(g);
            SimAttendanceMember m;
            m.set_id(person);
            m.set_attendance_group_id(group);
            m.set_archive_group_id(1);
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).insert(m);
            // Unit 0 marks a case without a shift: the group then has neither a shift nor a
            // schedule, and only the person's other temporary schedules can conflict.
            if (c.unit) {
                SimAttendanceShift shift;
                shift.set_id(group);
                shift.set_shift(attendancetest::conflictShift(c, group));
                store.table<SimAttendanceShift>(simcollection::kAttendanceShift).insert(shift);
                TelvarAttendanceGroupSchedule schedule = attendancetest::conflictGroupSchedule(c, group, group);
                store.table<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule).insert(schedule);
            }
            // These go straight into the store, so the server does not judge them; the request
            // below is the one under test. The id is read after the insert.
            for (const attendancetest::DatedRule &d : c.others) {
                TelvarAttendanceArchiveTempSchedule t = attendancetest::tempSchedule(d, person);
                store.table<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule).insert(t);
                stored.push_back(t.get_id());
            }
        });
        TelvarAttendanceArchiveTempSchedule candidate = attendancetest::tempSchedule(c.candidate, person);
        int code = 0;
        // As an edit, the candidate takes the id of the first schedule in c.others and is judged
        // as its replacement. Such a case needs at least one entry there, since front() of an
        // empty vector is undefined.
        if (c.editsFirst) {
            candidate.set_id(stored.front());
            code = sendTemp<TelvarSetArchiveTempScheduleRequestMessage, TelvarSetArchiveTempScheduleResponseMessage>(
                    m_admin, candidate);
        } else {
            code = sendTemp<TelvarAddArchiveTempScheduleRequestMessage, TelvarAddArchiveTempScheduleResponseMessage>(
                    m_admin, candidate);
        }
        // The client's check knows more outcomes than the server's codes. Everything other than
        // None and UnknownRule is the same conflict code, so a case cannot tell here which
        // schedule was in the way.
        const int expected = c.expected == AttendanceConflict::None          ? 0
                             : c.expected == AttendanceConflict::UnknownRule ? int(TelvarError::NotFound)
                                                                             : int(TelvarError::AttendanceTimeConflict);
        QCOMPARE(code, expected);
    }


    // What the push rules' stores hold, to see that a refusal stored nothing.
    QByteArray storedRules()
    {
        // The counterpart of stored() for the two tables of push rules, which stored() does not
        // read. The audit count is part of it for the same reason.
        QByteArray out;
        m_fixture->sim().runTables([&](SimTables &store) {
            for (const auto &r : store.table<SimAttendancePushRule>(simcollection::kAttendancePushRule).all())
                out += r.toCbor();
            for (const auto &r : store.table<SimAttendanceMailRule>(simcollection::kAttendanceMailRule).all())
                out += r.toCbor();
            out += QByteArray::number(
                    store.table<SimAttendanceAudit>(simcollection::kAttendanceAudit).count());
        });
        return out;
    }

    // Each row edits a fresh appRule(), which the server would accept from the administrator as it
    // stands.
    void refusedAppRule_data()
    {
        QTest::addColumn<AppEdit>("edit");
        QTest::addColumn<int>("code");
        const int user = TelvarError::AttendancePushUserInvalid;
        const int source = TelvarError::AttendanceSourceUnknown;
        QTest::newRow("no user") << AppEdit([](auto &r) { r.set_user_id(telvar::kUnsetInt); }) << user;
        QTest::newRow("unknown user") << AppEdit([](auto &r) { r.set_user_id(999); }) << user;
        // Type 1 means groups and type 2 persons, so 0 and 3 are the values next to the range. The
        // check has a code of its own, apart from that of the sources.
        QTest::newRow("association 0") << AppEdit([](auto &r) { r.set_association_type(0); })
                                       << int(TelvarError::AttendanceAssociationInvalid);
        QTest::newRow("association 3") << AppEdit([](auto &r) { r.set_association_type(3); })
                                       << int(TelvarError::AttendanceAssociationInvalid);
        QTest::newRow("no source") << AppEdit([](auto &r) { r.set_source_id_list({}); })
                                   << int(TelvarError::AttendanceSourcesEmpty);
        QTest::newRow("late 0") << AppEdit([](auto &r) { r.set_late(0); }) << int(TelvarError::AttendanceSwitchInvalid);
        QTest::newRow("enable 3") << AppEdit([](auto &r) { r.set_enable(3); })
                                  << int(TelvarError::AttendanceSwitchInvalid);
        // Group 2 exists and 77 does not: one unknown source refuses the rule, and the known ones
        // are not stored without it.
        QTest::newRow("unknown group") << AppEdit([](auto &r) { r.set_source_id_list({2, 77}); }) << source;
        // With association type 2 the source is looked up among the persons of the attendance
        // groups, so the type has to be changed along with the list.
        QTest::newRow("a person in no group") << AppEdit([](auto &r) {
            r.set_association_type(2);
            r.set_source_id_list({987654});
        }) << source;
    }

    // Each refusal of an app rule has its own code, for an add and a set,
    // and stores nothing.
    void refusedAppRule()
    {
        QFETCH(AppEdit, edit);
        QFETCH(int, code);
        ST_MSGAttendanceAppPushRules rule = appRule();
        edit(rule);
        const QByteArray before = storedRules();
        TelvarAddAttendancePushRulesRequestMessage add;
        add.setAttendanceAppPushRules(rule);
        QCOMPARE((send<TelvarAddAttendancePushRulesResponseMessage>(m_admin, add)), code);
        // The set must name a rule of the session's own user. For another user's rule the answer
        // is NotFound, as rulesOfOtherUsersAndScope shows, whatever else is wrong with it.
        rule.set_id(1); // the administrator's first demo rule
        TelvarSetAttendancePushRulesRequestMessage set;
        set.setAttendanceAppPushRules(rule);
        QCOMPARE((send<TelvarSetAttendancePushRulesResponseMessage>(m_admin, set)), code);
        QCOMPARE(storedRules(), before);
    }

    void refusedMailRule_data()
    {
        QTest::addColumn<MailEdit>("edit");
        QTest::addColumn<int>("code");
        QTest::newRow("association 0") << MailEdit([](auto &r) { r.objTelvarAttendanceMail.set_association_type(0); })
                                       << int(TelvarError::AttendanceAssociationInvalid);
        QTest::newRow("no source") << MailEdit([](auto &r) { r.set_sourceIDList({}); })
                                   << int(TelvarError::AttendanceSourcesEmpty);
        // 99 is a strategy that does not exist, and 0 is no strategy at all; both get the same
        // code, so a client need not tell them apart.
        QTest::newRow("strategy gone") << MailEdit([](auto &r) { r.objTelvarAttendanceMail.set_mail_strategy_id(99); })
                                       << int(TelvarError::AttendanceMailStrategyMissing);
        QTest::newRow("strategy 0") << MailEdit([](auto &r) { r.objTelvarAttendanceMail.set_mail_strategy_id(0); })
                                    << int(TelvarError::AttendanceMailStrategyMissing);
        QTest::newRow("no clock-out 5") << MailEdit([](auto &r) { r.objTelvarAttendanceMail.set_no_clock_out(5); })
                                        << int(TelvarError::AttendanceSwitchInvalid);
        // Method 1 is the person setting and 2 the rule list. Another value is reported with the
        // code for switches.
        QTest::newRow("send method 3") << MailEdit([](auto &r) { r.objTelvarAttendanceMail.set_send_mail_method(3); })
                                       << int(TelvarError::AttendanceSwitchInvalid);
        QTest::newRow("unknown group") << MailEdit([](auto &r) { r.set_sourceIDList({3, 88}); })
                                       << int(TelvarError::AttendanceSourceUnknown);
    }

    // Each refusal of a mail rule: an add, a set of the demo rule, a set of
    // an unstored one; nothing stored.
    void refusedMailRule()
    {
        QFETCH(MailEdit, edit);
        QFETCH(int, code);
        ST_MSGAttendanceMailRules rule = mailRule();
        edit(rule);
        const QByteArray before = storedRules();
        QCOMPARE((send<TelvarAddAttendanceMailRulesResponseMessage>(
                         m_admin, mailRequest<TelvarAddAttendanceMailRulesRequestMessage>(rule))),
                 code);
        // The same faulty rule goes out as a set of the stored rule 1 and then as a set with an
        // unset id. The latter stores a new entry when it is valid, so it has to pass the checks
        // of an add.
        rule.objTelvarAttendanceMail.set_id(1);
        QCOMPARE((send<TelvarSetAttendanceMailRulesResponseMessage>(
                         m_admin, mailRequest<TelvarSetAttendanceMailRulesRequestMessage>(rule))),
                 code);
        rule.objTelvarAttendanceMail.set_id(telvar::kUnsetInt);
        QCOMPARE((send<TelvarSetAttendanceMailRulesResponseMessage>(
                         m_admin, mailRequest<TelvarSetAttendanceMailRulesRequestMessage>(rule))),
                 code);
        QCOMPARE(storedRules(), before);
    }

    // The person push setting: a set of -99999 stores it and answers its
    // id, which the next set changes; a second one for the user is refused;
    // sources carry each id once; the rules are audited with their ids.
    void personSettingAndRuleLife()
    {
        std::vector<int> persons;
        // Picks the first two members with a library from whatever the demo holds. The length
        // check that follows guards the indexing of persons[0] and persons[1].
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).forEach(
                    [&](const SimAttendanceMember &m) {
                        if (persons.size() < 2 && m.get_archive_group_id() > 0)
                            persons.push_back(m.get_id());
                    });
        });
        QCOMPARE(int(persons.size()), 2);
        ST_MSGAttendanceMailRules setting = mailRule(1);
        setting.objTelvarAttendanceMail.set_association_type(2);
        // Association type 2 makes the sources persons. The first one is named twice on purpose;
        // the get below expects it once, at its first place.
        setting.set_sourceIDList({persons[0], persons[1], persons[0]});
        TelvarSetAttendanceMailRulesResponseMessage stored;
        // The rule has no id, so this set stores it as new and answers the id given to it. The
        // local variable stored hides the member function of that name.
        QCOMPARE(send(m_admin, mailRequest<TelvarSetAttendanceMailRulesRequestMessage>(setting), &stored), 0);
        const int id = stored.get_id();
        QVERIFY(id > 0);
        setting.objTelvarAttendanceMail.set_id(id);
        setting.objTelvarAttendanceMail.set_normal_clock_in(2);
        TelvarSetAttendanceMailRulesResponseMessage again;
        QCOMPARE(send(m_admin, mailRequest<TelvarSetAttendanceMailRulesRequestMessage>(setting), &again), 0);
        QCOMPARE(again.get_id(), id);
        // The third set is like the first, with an unset id, but the user has a setting by now. It
        // is refused rather than taken as a change of the existing one, so a client must send the
        // id it was given.
        setting.objTelvarAttendanceMail.set_id(telvar::kUnsetInt);
        QCOMPARE((send<TelvarSetAttendanceMailRulesResponseMessage>(
                         m_admin, mailRequest<TelvarSetAttendanceMailRulesRequestMessage>(setting))),
                 int(TelvarError::AttendancePersonSettingExists));

        TelvarGetAttendanceMailRulesRequestMessage get;
        // The send method selects the list: 1 answers the setting with its change, 2 the rules.
        // The one rule expected under 2 also relies on refusedMailRule having stored nothing.
        get.set_send_mail_method(1);
        TelvarGetAttendanceMailRulesResponseMessage got;
        QCOMPARE(send(m_admin, get, &got), 0);
        QCOMPARE(int(got.get_mail_rules().size()), 1);
        QCOMPARE(got.get_mail_rules().front().get_objTelvarAttendanceMail().get_id(), id);
        QCOMPARE(got.get_mail_rules().front().get_objTelvarAttendanceMail().get_normal_clock_in(), 2);
        QCOMPARE(got.get_mail_rules().front().get_sourceIDList(), (std::vector<int>{persons[0], persons[1]}));
        // The rule list holds the demo rule, not the setting.
        get.set_send_mail_method(2);
        QCOMPARE(send(m_admin, get, &got), 0);
        QCOMPARE(got.get_total_count(), 1);
        QCOMPARE(got.get_mail_rules().front().get_objTelvarAttendanceMail().get_mail_strategy_id(), 1);

        TelvarDelAttendanceMailRulesRequestMessage del;
        // One known and one unknown id: the whole delete is refused and the setting stays, or the
        // next delete, of id alone, could not succeed.
        del.setListID({id, 4242});
        QCOMPARE((send<TelvarDelAttendanceMailRulesResponseMessage>(m_admin, del)), int(TelvarError::NotFound));
        del.setListID({id});
        QCOMPARE((send<TelvarDelAttendanceMailRulesResponseMessage>(m_admin, del)), 0);
        // The set with an unset id is audited as an add. The refused set and the refused delete
        // left no entry, since exactly three are expected.
        QCOMPARE(auditOf(id, "mail push rule"),
                 (std::vector<std::string>{"add mail push rule", "modify mail push rule", "delete mail push rule"}));
    }

    // Rules are the session user's: the supervisor lists none of the
    // administrator's, cannot change or delete them, and may not name a user
    // or persons out of their reach; the auditor (page 40) touches none.
    void rulesOfOtherUsersAndScope()
    {
        const int supervisor = m_fixture->login(QStringLiteral("supervisor"));
        QVERIFY(supervisor > 0);
        // The supervisor's role gets page 41.
        m_fixture->sim().runTables([&](SimTables &store) {
            // A copy of the role is changed and written back with update, so the page is added to
            // those the role already has. The supervisor is logged in by then, and the right is
            // expected to count for the open session.
            TelvarRole role = *store.table<TelvarRole>(simcollection::kRole).find(5);
            role.menu_privilege_ids.push_back(FunctionAttendanceConfig);
            store.table<TelvarRole>(simcollection::kRole).update(role);
        });
        TelvarGetAttendancePushRulesResponseMessage list;
        QCOMPARE(send(supervisor, TelvarGetAttendancePushRulesRequestMessage(), &list), 0);
        QCOMPARE(list.get_total_count(), 0);
        TelvarGetAttendancePushRulesResponseMessage mine;
        QCOMPARE(send(m_admin, TelvarGetAttendancePushRulesRequestMessage(), &mine), 0);
        // The administrator must have rules of their own, or the supervisor's empty list would
        // prove nothing and front() below would have no element.
        QVERIFY(mine.get_total_count() >= 2);

        const QByteArray before = storedRules();
        ST_MSGAttendanceAppPushRules rule = mine.get_push_rules().front();
        TelvarSetAttendancePushRulesRequestMessage set;
        set.setAttendanceAppPushRules(rule);
        // The rule is sent back unchanged, so the owner is the only difference. The answer is
        // NotFound and not NoRight: a rule of another user is treated like an id that does not
        // exist.
        QCOMPARE((send<TelvarSetAttendancePushRulesResponseMessage>(supervisor, set)), int(TelvarError::NotFound));
        TelvarDelAttendancePushRulesRequestMessage del;
        del.addID(rule.get_id());
        QCOMPARE((send<TelvarDelAttendancePushRulesResponseMessage>(supervisor, del)), int(TelvarError::NotFound));
        // The operator is not below the supervisor; the gatekeeper is.
        ST_MSGAttendanceAppPushRules own = appRule();
        TelvarAddAttendancePushRulesRequestMessage add;
        add.setAttendanceAppPushRules(own);
        QCOMPARE((send<TelvarAddAttendancePushRulesResponseMessage>(supervisor, add)),
                 int(TelvarError::AttendancePushUserInvalid));
        QCOMPARE(storedRules(), before);
        // User 6 is the gatekeeper, whom the supervisor manages. The rule is otherwise the one
        // just refused, so the user was the reason.
        own.set_user_id(6);
        add.setAttendanceAppPushRules(own);
        TelvarAddAttendancePushRulesResponseMessage added;
        QCOMPARE(send(supervisor, add, &added), 0);
        // 0 stays if no entry is found. The entry must name user 5, the supervisor whose session
        // sent the request, and not user 6, for whom the rule is.
        int auditedBy = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimAttendanceAudit>(simcollection::kAttendanceAudit).forEach([&](const SimAttendanceAudit &a) {
                if (a.get_target_id() == added.get_id() && a.get_action() == "add app push rule")
                    auditedBy = a.get_user_id();
            });
        });
        QCOMPARE(auditedBy, 5);
        // Removes the supervisor's rule again and shows that a user may delete what is their own.
        TelvarDelAttendancePushRulesRequestMessage undo;
        undo.addID(added.get_id());
        QCOMPARE((send<TelvarDelAttendancePushRulesResponseMessage>(supervisor, undo)), 0);

        const int auditor = m_fixture->login(QStringLiteral("auditor"));
        QVERIFY(auditor > 0);
        QCOMPARE((send<TelvarGetAttendancePushRulesResponseMessage>(auditor, TelvarGetAttendancePushRulesRequestMessage())),
                 int(TelvarError::NoRight));
        // The mail rule is valid, so it is the missing page right that refuses it.
        QCOMPARE((send<TelvarAddAttendanceMailRulesResponseMessage>(
                         auditor, mailRequest<TelvarAddAttendanceMailRulesRequestMessage>(mailRule()))),
                 int(TelvarError::NoRight));
    }

    // A role with page 41 alone lists the users it manages and the mail
    // strategies, which fill the rule editor.
    void attendancePageReadsUsersAndStrategies()
    {
        // Unlike the test before, this replaces the role's pages, so page 41 is the only one left
        // and no other page can explain the answers. The role stays like this for the tests that
        // follow.
        m_fixture->sim().runTables([&](SimTables &store) {
            TelvarRole role = *store.table<TelvarRole>(simcollection::kRole).find(5);
            role.menu_privilege_ids = {FunctionAttendanceConfig};
            store.table<TelvarRole>(simcollection::kRole).update(role);
        });
        const int supervisor = m_fixture->login(QStringLiteral("supervisor"));
        QVERIFY(supervisor > 0);
        TelvarListUserRequestMessage users;
        users.set_kind(1);
        users.set_page_size(50);
        TelvarListUserResponseMessage listed;
        QCOMPARE(send(supervisor, users, &listed), 0);
        // The supervisor manages one user, the gatekeeper with id 6, so the list ends at their
        // reach even with room for 50.
        QCOMPARE(int(listed.get_users().size()), 1);
        QCOMPARE(listed.get_users().front().get_id(), 6);
        // Page 41 opens the list of managed users only; the other kind of listing, asked for with
        // a role id, stays closed.
        users.set_kind(2);
        users.set_role_id(6);
        QCOMPARE((send<TelvarListUserResponseMessage>(supervisor, users)), int(TelvarError::NoRight));
        TelvarGetMailStrategyResponseMessage strategies;
        QCOMPARE(send(supervisor, TelvarGetMailStrategyRequestMessage(), &strategies), 0);
    }

    // The auditor reads schedules and cannot change them.
    void auditorCannotPlan()
    {
        storeSmallGroup();
        const int auditor = m_fixture->login(QStringLiteral("auditor"));
        QVERIFY(auditor > 0);
        TelvarGetAttendanceGroupScheduleRequestMessage get;
        get.set_attendance_group_id(1);
        QCOMPARE((send<TelvarGetAttendanceGroupScheduleResponseMessage>(auditor, get)), 0);
        const QByteArray before = stored();
        // The requests from here on are well-formed, so the right is what refuses them. In a full
        // run group 40 has its schedule already, so NoRight on the second one also shows that the
        // right comes before AlreadyExists.
        QCOMPARE(addShift(auditor, shiftOf("Rota", 1, 1)), int(TelvarError::NoRight));
        QCOMPARE((sendGroupSchedule<TelvarAddAttendanceGroupScheduleRequestMessage,
                                    TelvarAddAttendanceGroupScheduleResponseMessage>(
                         auditor, groupScheduleOf(40, 1, "2024-06-01 00:00:00", "2024-06-02 00:00:00"))),
                 int(TelvarError::NoRight));
        QCOMPARE(applyToGroups(auditor, {40}, tempOf(0, 4, "2024-09-01 00:00:00", "2024-09-02 00:00:00")),
                 int(TelvarError::NoRight));
        QCOMPARE(stored(), before);
    }

    // Demo mode's face panels see staff in their punch windows only: a
    // person of the default group (09:00-18:00 on weekdays, clock-in from
    // 08:00) held by a panel at a point of the group comes before nine,
    // nobody in the small hours.
    void demoPanelsSeeStaffInWorkingHours()
    {
        std::string panelUid;
        // runStore is used here and not runTables, because the helpers for device parameters and
        // for the demo's recognitions take the whole SimStore.
        m_fixture->sim().runStore([&](SimStore &store) {
            int person = 0;
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).forEach([&](const SimAttendanceMember &m) {
                if (!person && m.get_attendance_group_id() == 1)
                    person = m.get_id();
            });
            store.table<TelvarDevice>(QStringLiteral("device")).forEach([&](const TelvarDevice &d) {
                QCborMap record;
                // forEach cannot be left early, so the first test makes it skip the remaining
                // devices once a panel is chosen. The order of the conditions matters: record is
                // filled by simDeviceParamGroup and may be read only after that call has
                // succeeded.
                if (!panelUid.empty() || !DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::FacePanel)
                    || !simDeviceParamGroup(store, d, -1, QStringLiteral("snap_config"), &record)
                    || !record.value(QStringLiteral("snap_config")).toMap().value(QStringLiteral("saveAttendanceRecord")).toBool())
                    return;
                const TelvarChannel *channel = store.table<TelvarChannel>(QStringLiteral("channel")).findFirst(
                        [&](const TelvarChannel &c) { return c.get_device_id() == d.get_id(); });
                // A panel without a channel is passed over and the search goes on with the next
                // device, since the attendance point is bound to a channel's uid.
                if (!channel)
                    return;
                panelUid = channel->get_channel_uid();
                // Makes the panel's channel an attendance point of group 1 and switches it on, so
                // that a recognition there concerns the chosen person's group.
                SimAttendancePoint row;
                ST_MSGAttendanceMapDeviceStrategy point;
                point.set_dev_chn_uid(panelUid);
                point.set_enable_state(2);
                point.set_attendance_group_ids({1});
                row.set_point(point);
                store.table<SimAttendancePoint>(simcollection::kAttendancePoint).insert(row);
                // The panel holds that person alone.
                auto &holds = store.table<SimPanelPerson>(simcollection::kPanelPerson);
                // The ids are collected first and removed afterwards, so the table is not changed
                // while forEach is going through it.
                std::vector<int> others;
                holds.forEach([&](const SimPanelPerson &h) {
                    if (h.get_device_id() == d.get_id())
                        others.push_back(h.get_id());
                });
                for (const int id : others)
                    holds.remove(id);
                SimPanelPerson held;
                held.set_device_id(d.get_id());
                held.set_source_id(person);
                holds.insert(held);
            });
        });
        QVERIFY2(!panelUid.empty(), "the demo has a face panel keeping records");
        int night = 0, morning = 0;
        m_fixture->sim().runStore([&](SimStore &store) {
            // 40 moments on Thursday 16 May, passed in directly instead of being read from the
            // clock. The night ones run every 3 minutes from 02:00 to 03:57, the morning ones
            // every 2 minutes from 08:00 to 09:18. Each comparison adds 1 when the call returned
            // exactly 1.
            for (int i = 0; i < 40; ++i) {
                night += simattendance::demoPanelRecognition(store, QDateTime(QDate(2024, 5, 16), QTime(2, 0).addSecs(i * 180))) == 1;
                morning += simattendance::demoPanelRecognition(store, QDateTime(QDate(2024, 5, 16), QTime(8, 0).addSecs(i * 120))) == 1;
            }
        });
        QCOMPARE(night, 0);
        // The test asks for at least one recognition and not for a number, so it does not depend
        // on which of the morning's moments the demo picks.
        QVERIFY(morning > 0);
    }
};

// The guiless main sets up a core application, so the test runs without a display. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_SimAttendance)
#include "tst_simattendance.moc"
