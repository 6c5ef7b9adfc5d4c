// The attendance manager against the real simulator: refills answer later,
// call back when fresh and emit none of the change signals; the signals
// follow this session's accepted changes and other sessions' notices; a rule
// in use and a colliding change fail with their codes and texts; a page's
// figures follow its answer.

#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/attendanceerrors.h"
#include "message/attendancemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "tests/attendance/attendancetestsupport.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

// The tests share one simulator, one signed-in session and the manager's single instance, and run
// in the order declared. The counts in the first test hold because it runs before others store a
// shift day and add a time rule.
class tst_AttendanceManager : public QObject
{
    Q_OBJECT

private:
    DAXClientAttendanceManager *manager() { return DAXClientAttendanceManager::instance(); }

    // Every cache filled again; true once each has called back.
    bool refillAll()
    {
        // Counts the callbacks of four independent requests; they may arrive in any order, since
        // only the total of four matters.
        int fresh = 0;
        manager()->initAttendanceGroup(this, [&] { ++fresh; });
        manager()->initAttendanceShift(this, [&] { ++fresh; });
        manager()->initAttendanceTimeRule(this, [&] { ++fresh; });
        manager()->initAttendanceHolidays(this, [&] { ++fresh; });
        if (fresh != 0)
            return false; // never inside the call
        // Runs until all four have called back and returns false if the limit passes first, so the
        // callers wrap it in QVERIFY.
        return KelvaneTest::waitUntil([&] { return fresh == 4; }, 10000);
    }

    // Declared before the fixture, so the clock is also destroyed after it, matching the explicit
    // order in cleanupTestCase().
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;

private Q_SLOTS:
    void initTestCase()
    {
        KelvaneTest::initTestEnvironment();
        // The clock is in place before the simulator starts and the session signs in.
        m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning());
        m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        QVERIFY(m_fixture->signIn());
    }

    void cleanupTestCase()
    {
        // The simulator goes first, while the clock it ran under still exists.
        m_fixture.reset();
        m_clock.reset();
    }

    void refillsAreQuietAndFresh()
    {
        // The spies are attached before the refill, so a signal sent at any point of it would be
        // counted.
        QSignalSpy groups(manager(), &DAXClientAttendanceManager::updateAttendanceGroup);
        QSignalSpy persons(manager(), &DAXClientAttendanceManager::updateAttendancePerson);
        QSignalSpy rules(manager(), &DAXClientAttendanceManager::updateTimeRule);
        QVERIFY(refillAll());
        QCOMPARE(int(manager()->getAttendanceGroupList().size()), 3);
        QCOMPARE(int(manager()->getAttendanceShiftList().size()), 2);
        QCOMPARE(int(manager()->getAttendanceTimeRuleList().size()), 4);
        QCOMPARE(int(manager()->getAttendanceHolidaysList().size()), 4); // two of the month, two of the year
        ST_MSGAttendanceShift shift;
        QVERIFY(manager()->getAttendanceShiftByID(2, shift));
        QCOMPARE(shift.get_attendance_class().get_attendance_class_name(), std::string("Three-day rotation"));
        // A miss is reported by the return value, so callers must check it before reading the
        // output argument.
        QVERIFY(!manager()->getAttendanceShiftByID(99, shift));
        TelvarAttendanceTime rule;
        QVERIFY(manager()->getAttendanceTimeRuleByRuleID(4, rule));
        // Times of day are minutes since midnight: 1320 is 22 hours, the start of the overnight
        // rule.
        QCOMPARE(rule.get_clock_in_time(), 1320);
        QVERIFY(!manager()->getAttendanceTimeRuleByRuleID(99, rule));
        // One sum covers the three spies, as no count can be negative: zero means that each of
        // them stayed silent.
        QCOMPARE(groups.count() + persons.count() + rules.count(), 0);
    }

    // A refused delete and a colliding set: their codes and texts; an
    // accepted change emits updateTimeRule once, before the answer runs.
    void refusalsAndOwnChanges()
    {
        // Puts rules 1 and 4 on one day of shift 50, which gives the colliding case below
        // something to collide with. The refill after it brings the caches up to the stored state.
        attendancetest::storeShiftDay(*m_fixture, 50, {1, 4}); // default and overnight: they do not meet
        QVERIFY(refillAll());
        QSignalSpy rules(manager(), &DAXClientAttendanceManager::updateTimeRule);

        const struct
        {
            const char *name;
            int code;
            const char *key;
        } cases[] = {{"delete in use", TelvarError::AttendanceRuleInUse, "TK_AttendanceRuleIsUse"},
                     {"colliding set", TelvarError::AttendanceTimeConflict, "TK_TimeConflictIsNotCompatible"}};
        for (const auto &c : cases) {
            // Zero stands for "no failure came". An unexpectedly accepted request would leave it
            // at zero and fail the code comparison.
            int failedWith = 0;
            QString text;
            auto failed = [&](const ClientRequestError &e) {
                failedWith = e.code();
                text = e.text();
            };
            if (c.code == TelvarError::AttendanceRuleInUse) {
                TelvarDelAttendanceTimeRuleRequestMessage del;
                // Rule 2 is the one whose delete must be refused; it is read again further down,
                // after the refusal.
                del.addID(2);
                manager()->delAttendanceTimeRule(del, this, {}, failed);
            } else {
                TelvarAttendanceTime overnight;
                QVERIFY(manager()->getAttendanceTimeRuleByRuleID(4, overnight));
                // Moves the start of the overnight rule from 22:00 to 19:10 (1150 = 19 * 60 + 10)
                // and leaves its other fields as read. It now meets rule 1 on the shared day.
                overnight.set_clock_in_time(1150);
                TelvarSetAttendanceTimeRuleRequestMessage set;
                set.setAttendanceTimeInfo(overnight);
                manager()->setAttendanceTimeRule(set, this, {}, failed);
            }
            // Waits for the request to finish, whichever way it ends, so a wrong outcome shows in
            // the comparisons below and not as a timeout.
            QVERIFY2(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(this) == 0; }), c.name);
            QCOMPARE(failedWith, c.code);
            QCOMPARE(text, AppLanguageTr::translate(c.key));
        }
        // Neither refusal may emit the change signal, since nothing was changed.
        QCOMPARE(rules.count(), 0);

        TelvarAttendanceTime rule;
        QVERIFY(manager()->getAttendanceTimeRuleByRuleID(2, rule));
        rule.set_show_color(3);
        TelvarSetAttendanceTimeRuleRequestMessage set;
        set.setAttendanceTimeInfo(rule);
        // Takes the spy's count from inside the answer's callback. A value of 1 proves that the
        // signal came first; 0 would mean that the answer ran before it.
        int signalsBeforeAnswer = -1;
        manager()->setAttendanceTimeRule(set, this,
                                         [&](TelvarSetAttendanceTimeRuleResponseMessage &) { signalsBeforeAnswer = rules.count(); });
        QVERIFY(KelvaneTest::waitUntil([&] { return signalsBeforeAnswer >= 0; }));
        QCOMPARE(signalsBeforeAnswer, 1);
        QVERIFY(KelvaneTest::settle(ClientSession::getCurClientHandle()));
        QCOMPARE(rules.count(), 1); // no echo of the own change as a notice
    }

    // Another session's change comes as a notice.
    void otherSessionsChanges()
    {
        QSignalSpy rules(manager(), &DAXClientAttendanceManager::updateTimeRule);
        // A second login beside the manager's own session; its handle is used for the raw request
        // below.
        const int other = m_fixture->login();
        QVERIFY(other > 0);
        TelvarAttendanceTime r;
        r.set_time_name("Late shift");
        r.set_clock_in_time(600);
        r.set_clock_out_time(1200);
        r.set_show_color(5);
        TelvarAddAttendanceTimeRuleRequestMessage add;
        add.setAttendanceTimeInfo(r);
        TelvarAddAttendanceTimeRuleResponseMessage resp;
        // The request goes out on the other handle and not through the manager, so the manager can
        // learn of the new rule only by a notice.
        QCOMPARE(DAX_SendReqAndRecvResp(other, add, resp), 0);
        QVERIFY(rules.wait(5000));
        QCOMPARE(rules.count(), 1);
    }

    // A new session reads nothing of the last one's until it refilled.
    void sessionsDoNotShare()
    {
        // The caches must be filled first; otherwise finding them empty after the new sign-in
        // would prove nothing.
        QVERIFY(refillAll());
        QVERIFY(!manager()->getAttendanceGroupList().empty());
        m_fixture->signOut();
        QVERIFY(m_fixture->signIn());
        // Read straight after signing in, before any refill, so whatever appeared here would
        // belong to the former session.
        QVERIFY(manager()->getAttendanceGroupList().empty());
        QVERIFY(manager()->getAttendanceTimeRuleList().empty());
        ST_MSGAttendanceShift shift;
        QVERIFY(!manager()->getAttendanceShiftByID(2, shift));
        QVERIFY(refillAll());
        QCOMPARE(int(manager()->getAttendanceGroupList().size()), 3);
    }

    void pageFigures_data()
    {
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pageCount");
        // The group has 20 rows: pages of 15 give 15 and then 5, a page of 50 holds them all.
        QTest::newRow("first of two") << 1 << 15 << 15 << 2;
        QTest::newRow("last of two") << 2 << 15 << 5 << 2;
        QTest::newRow("one page") << 1 << 50 << 20 << 1;
        // With 10 to a page there are two pages, so page 3 is empty. It still answers, and the
        // figures keep the page number that was asked for.
        QTest::newRow("past the end") << 3 << 10 << 0 << 2;
    }

    void pageFigures()
    {
        QFETCH(int, pageNo);
        QFETCH(int, pageSize);
        QFETCH(int, rows);
        QFETCH(int, pageCount);
        TelvarGetAttendanceArchiveDetailRequestMessage req;
        req.set_attendance_group_id(3);
        req.set_page_no(pageNo);
        req.set_page_size(pageSize);
        // Starts at -1 because 0 rows is a valid answer, the one expected past the end; the wait
        // would otherwise finish before that answer came.
        int got = -1;
        manager()->getAttendanceArchiveDetail(
                req, this, [&](TelvarGetAttendanceArchiveDetailResponseMessage &a) { got = int(a.get_archives().size()); });
        QVERIFY(KelvaneTest::waitUntil([&] { return got >= 0; }));
        QCOMPARE(got, rows);
        // Read after the answer has arrived, as the figures describe the page last answered.
        const DAXClientAttendanceManager::PageInfo page = manager()->getPageInfo();
        QCOMPARE(page.pageNo, pageNo);
        QCOMPARE(page.pageSize, pageSize);
        QCOMPARE(page.pageCount, pageCount);
        QCOMPARE(page.totalCount, 20);
    }
};

QTEST_MAIN(tst_AttendanceManager)
#include "tst_attendancemanager.moc"
