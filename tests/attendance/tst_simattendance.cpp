// The attendance area against the real simulator: what a time rule may be
// (every refusal stores nothing), a rule in use cannot go, a change that
// collides with another rule of a shift day is refused, the rights of the
// pages (the auditor reads, cannot write), and the persons of a group with
// the schedule in force today, without those of libraries out of sight.

#include "dm/airecords.h"
#include "message/attendanceerrors.h"
#include "message/attendancemessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "message/usermanagemessages.h"
#include "sim/handlers/user/userparts.h"
#include "sim/handlers/usermanage.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/attendance/attendancetestsupport.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"

#include <QtTest/QtTest>

#include <functional>
#include <map>

namespace {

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

} // namespace

Q_DECLARE_METATYPE(RuleEdit)

class tst_SimAttendance : public QObject
{
    Q_OBJECT

private:
    // What the area's stores hold, to see that a refusal stored nothing.
    QByteArray stored()
    {
        QByteArray out;
        m_fixture->sim().run([&](SimServer &server) {
            for (const TelvarAttendanceTime &r :
                 server.store().table<TelvarAttendanceTime>(simcollection::kAttendanceTime).all())
                out += r.toCbor();
            out += QByteArray::number(
                    server.store().table<SimAttendanceAudit>(simcollection::kAttendanceAudit).count());
        });
        return out;
    }

    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;

private Q_SLOTS:
    void initTestCase()
    {
        m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning()); // Wednesday 15 May
        m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        m_admin = m_fixture->login();
        QVERIFY(m_admin > 0);
    }

    void cleanupTestCase()
    {
        m_fixture.reset();
        m_clock.reset();
    }

    void refusedRule_data()
    {
        QTest::addColumn<RuleEdit>("edit");
        QTest::addColumn<int>("code");
        const int name = TelvarError::AttendanceNameInvalid;
        const int time = TelvarError::AttendanceTimeOutOfRange;
        const int brk = TelvarError::AttendanceBreakInvalid;
        QTest::newRow("empty name") << RuleEdit([](auto &r) { r.set_time_name("  "); }) << name;
        QTest::newRow("21 characters") << RuleEdit([](auto &r) { r.set_time_name(std::string(21, 'a')); }) << name;
        QTest::newRow("special character") << RuleEdit([](auto &r) { r.set_time_name("Day/Night"); }) << name;
        QTest::newRow("clock-in at 24:00") << RuleEdit([](auto &r) { r.set_clock_in_time(1440); }) << time;
        QTest::newRow("clock-out past 36 h") << RuleEdit([](auto &r) { r.set_clock_out_time(2160); }) << time;
        QTest::newRow("negative clock-in") << RuleEdit([](auto &r) { r.set_clock_in_time(-1); }) << time;
        QTest::newRow("window over a day") << RuleEdit([](auto &r) { r.set_clock_out_time_max(1441); }) << time;
        QTest::newRow("window before midnight")
                << RuleEdit([](auto &r) { r.set_clock_in_time_min(511); }) << time;
        QTest::newRow("equal times") << RuleEdit([](auto &r) { r.set_clock_out_time(510); })
                                     << int(TelvarError::AttendanceEqualTimes);
        QTest::newRow("break before clock-in") << RuleEdit([](auto &r) { r.set_break_time_start(500); }) << brk;
        QTest::newRow("break after clock-out") << RuleEdit([](auto &r) { r.set_break_time_end(1100); }) << brk;
        QTest::newRow("inverted break") << RuleEdit([](auto &r) {
            r.set_break_time_start(810);
            r.set_break_time_end(720);
        }) << brk;
        QTest::newRow("half a break") << RuleEdit([](auto &r) { r.set_break_time_end(telvar::kUnsetInt); }) << brk;
        QTest::newRow("colour 0") << RuleEdit([](auto &r) { r.set_show_color(0); })
                                  << int(TelvarError::AttendanceColorInvalid);
        QTest::newRow("colour 8") << RuleEdit([](auto &r) { r.set_show_color(8); })
                                  << int(TelvarError::AttendanceColorInvalid);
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
        rule.set_id(2); // the seeded morning rule
        TelvarSetAttendanceTimeRuleRequestMessage set;
        set.setAttendanceTimeInfo(rule);
        QCOMPARE((send<TelvarSetAttendanceTimeRuleResponseMessage>(m_admin, set)), code);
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

        changed.set_id(9999);
        set.setAttendanceTimeInfo(changed);
        QCOMPARE((send<TelvarSetAttendanceTimeRuleResponseMessage>(m_admin, set)), int(TelvarError::NotFound));
        TelvarDelAttendanceTimeRuleRequestMessage del;
        del.addID(9999);
        QCOMPARE((send<TelvarDelAttendanceTimeRuleResponseMessage>(m_admin, del)), int(TelvarError::NotFound));
        del.setListID({added.get_id()});
        QCOMPARE((send<TelvarDelAttendanceTimeRuleResponseMessage>(m_admin, del)), 0);

        std::vector<std::string> actions;
        m_fixture->sim().run([&](SimServer &server) {
            server.store().table<SimAttendanceAudit>(simcollection::kAttendanceAudit).forEach([&](const SimAttendanceAudit &a) {
                if (a.get_target_id() == added.get_id() && a.get_user_id() == 1)
                    actions.push_back(a.get_action());
            });
        });
        QCOMPARE(actions, (std::vector<std::string>{"add time rule", "modify time rule", "delete time rule"}));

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
        add.setAttendanceTimeInfo(validRule());
        TelvarAddAttendanceTimeRuleResponseMessage added;
        QCOMPARE(send(m_admin, add, &added), 0);
        m_fixture->sim().run([&](SimServer &server) {
            TelvarAttendanceArchiveTempSchedule temp;
            temp.set_archive_id(5);
            temp.set_attendance_time_id(added.get_id());
            temp.set_start_time("2024-06-01 00:00:00");
            temp.set_end_time("2024-06-02 00:00:00");
            server.store().table<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule).insert(temp);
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
        QCOMPARE(overnight.get_clock_in_time(), 1320);
        const QByteArray before = stored();
        TelvarAttendanceTime earlier = overnight;
        earlier.set_clock_in_time(1150); // within the day rule's clock-out window (until 20:00)
        TelvarSetAttendanceTimeRuleRequestMessage set;
        set.setAttendanceTimeInfo(earlier);
        QCOMPARE((send<TelvarSetAttendanceTimeRuleResponseMessage>(m_admin, set)),
                 int(TelvarError::AttendanceTimeConflict));
        QCOMPARE(stored(), before);
        earlier.set_clock_in_time(1210); // ten minutes after that window closes
        set.setAttendanceTimeInfo(earlier);
        QCOMPARE((send<TelvarSetAttendanceTimeRuleResponseMessage>(m_admin, set)), 0);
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
            req.set_page_no(1);
            QCOMPARE(send(m_admin, req, &resp), 0);
            QCOMPARE(int(resp.get_archives().size()), 15);
            for (const AttendanceArchiveDetail &a : resp.get_archives()) {
                QVERIFY(!a.get_name().empty());
                QCOMPARE(a.get_attendance_group_id(), group);
                seen[a.get_archive_id()] = a;
            }
            total += resp.get_total_count();
        }
        QCOMPARE(total, 60);
        int temporary = 0;
        for (const auto &entry : seen) {
            const AttendanceArchiveDetail &a = entry.second;
            if (a.get_schedule_type() == 2) {
                ++temporary;
                QCOMPARE(a.get_attendance_group_id(), 2);
                QCOMPARE(a.get_start_minute(), 360);
                QCOMPARE(a.get_end_minute(), 840);
                continue;
            }
            const bool rotation = a.get_attendance_group_id() == 3;
            QCOMPARE(a.get_attendance_class_id(), rotation ? 2 : 1);
            QCOMPARE(a.get_start_minute(), rotation ? 1320 : 540);
            QCOMPARE(a.get_end_minute(), rotation ? 360 : 1080);
        }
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
        m_fixture->sim().run([&](SimServer &server) {
            SimStore &store = server.store();
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).forEach([&](const SimAttendanceMember &m) {
                if (m.get_attendance_group_id() != 2)
                    return;
                if (!library)
                    library = m.get_archive_group_id();
                if (m.get_archive_group_id() == library)
                    ++inLibrary;
            });
            SimRoleGrant grant;
            grant.set_id(4);
            ST_MSGPersonGroupIDInfo lib;
            lib.set_group_id(library);
            lib.set_privilege(7);
            grant.set_libraries({lib});
            store.table<SimRoleGrant>(simcollection::kRoleGrant).insert(grant);
        });
        QVERIFY(inLibrary > 0 && inLibrary < 20);
        TelvarGetAttendanceArchiveDetailRequestMessage req;
        req.set_attendance_group_id(2);
        req.set_page_size(50);
        TelvarGetAttendanceArchiveDetailResponseMessage resp;
        QCOMPARE(send(auditor, req, &resp), 0);
        QCOMPARE(resp.get_total_count(), inLibrary);
        QCOMPARE(int(resp.get_archives().size()), inLibrary);
        for (const AttendanceArchiveDetail &a : resp.get_archives())
            QCOMPARE(a.get_archive_group_id(), library);
    }
};

QTEST_GUILESS_MAIN(tst_SimAttendance)
#include "tst_simattendance.moc"
