// The attendance reports against the real simulator and the data tab
// driven as a user does. A group of three persons on a day shift over the
// first half of May: one always on time, one late, early, absent and
// without a clock-out on given days, one whose punches fall on a disabled
// point and another group's point only; statistics and details asserted
// whole. The refusals of a request, a role seeing some libraries, the
// intake at points and face panels; the tab's search, filter and reset,
// and the export read back with openpyxl.

#include "ai/kit/platformpersontree.h"
#include "attendance/attendancemanage.h"
#include "attendance/report/attendanceexport.h"
#include "attendance/report/attendancelibrary.h"
#include "attendance/report/attendancesearch.h"
#include "attendance/report/attendancesearchfilterwidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "message/attendanceerrors.h"
#include "message/attendancemessages.h"
#include "message/monitormessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/aisync.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/user/userparts.h"
#include "sim/handlers/usermanage.h"
#include "message/usermanagemessages.h"
#include "sim/records/aicollections.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/records/snaprecords.h"
#include "sim/simfaults.h"
#include "sim/store/simstore.h"
#include "tests/attendance/attendancetestsupport.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QCborMap>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <functional>
#include <tuple>

namespace {

// The tests look for this group in the trees by the uid "040", the id padded to three digits. The
// group's time rule, shift and class also carry id 40, each in its own collection, so changing
// this number alone breaks those lookups and the schedule that joins them.
constexpr int kGroup = 40;
// storeMonth() puts the first two persons in library 1 and the third in library 2, and the paged
// rows come back in ascending id order. The tests rely on both: row 0 is the on-time person, row 1
// the mixed one, row 2 the one whose punches must not count.
constexpr int kOnTime = 91001;
constexpr int kMixed = 91002;
constexpr int kElsewhere = 91003;
const char kPoint[] = "att-test-point";
const char kDisabledPoint[] = "att-test-disabled";
const char kOtherGroupPoint[] = "att-test-other";

// The response is copied out whatever the code is, so a caller can also check that a refused
// request carries no records. Resp is deduced from out; a call that passes no out has to name it.
template<class Resp, class Req>
int send(int handle, const Req &req, Resp *out = nullptr)
{
    Resp resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    if (out)
        *out = resp;
    return code;
}

// Req cannot be deduced from the arguments, so each caller names it. Persons stay unset here: the
// report covers group 40 unless the caller changes the lists, and the default page of 100 rows
// holds each result of the month, 45 rows at most.
template<class Req>
Req reportRequest(const char *begin, const char *end, int pageNo = 1, int pageSize = 100)
{
    Req r;
    r.set_group_id_list({kGroup});
    r.set_begin_time(begin);
    r.set_end_time(end);
    r.set_page_no(pageNo);
    r.set_page_size(pageSize);
    return r;
}

// A report of the persons alone over one day: its code, and its rows in rows.
template<class Req, class Resp>
int personsReport(int handle, const std::string &day, const std::vector<int> &persons, int &rows)
{
    Req req = reportRequest<Req>(day.c_str(), day.c_str());
    // The group list is emptied because a request covers the union of its groups and persons. With
    // group 40 left in, one named person would still give three rows.
    req.set_group_id_list({});
    req.set_person_id_list(persons);
    Resp resp;
    const int code = send(handle, req, &resp);
    rows = int(resp.get_records().size());
    return code;
}

// An attendance point on the channel serving the groups.
void storePoint(SimStore &store, const std::string &uid, const std::vector<int> &groups, bool enabled)
{
    SimAttendancePoint row;
    ST_MSGAttendanceMapDeviceStrategy point;
    // The enable state is 2 for an enabled point and 1 for a disabled one, not a boolean. The
    // shift's lunch break and the schedule's holiday switch below are turned on with 2 in the same
    // way.
    point.set_dev_chn_uid(uid);
    point.set_enable_state(enabled ? 2 : 1);
    point.set_attendance_group_ids(groups);
    row.set_point(point);
    store.table<SimAttendancePoint>(simcollection::kAttendancePoint).insert(row);
}

// Reads the active sheet of a workbook through Python, each cell as text and an empty cell as "",
// so that cells compare directly with the table's texts. It needs /usr/bin/python3 with openpyxl.
// A timeout of 60 seconds or a non-zero exit gives an empty array, which then fails the caller's
// row count.
QJsonArray readBack(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([["" if c.value is None else str(c.value) for c in row] for row in ws.iter_rows()]))
)PY"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// Takes the display text from the model the view is showing, so rows are numbered as they stand
// after filtering, not as they came from the server.
QString shown(const ZNTableView *table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and these tests build on one
// another. intake() adds punches for 15 May, so monthDetailsPaged() must come before it; the two
// export tests use the page that tabSearchesFiltersResets() creates; groupFiguresOfTheMoment()
// adds groups and a library only after the tree and row counts were checked.
class tst_AttendanceSearch : public QObject
{
    Q_OBJECT

private:
    void storeMonth();
    void punch(SimStore &store, int person, const char *uid, const char *time);
    int control(const std::string &action, const std::string &uid, int person, const std::string &time);

    // The clock is set before the simulator starts and released after it, so the simulator never
    // runs on the real date. The expected counts depend on today being 15 May.
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;
    AttendanceManage *m_manage = nullptr;
    // Found as a child of m_manage, so it is deleted with it and must not be deleted by itself. It
    // stays null until tabSearchesFiltersResets() has run.
    AttendanceSearch *m_page = nullptr;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void monthStatisticsWhole();
    void monthDetailsPaged();
    void pageReadsDoNotGrowWithPersons_data();
    void pageReadsDoNotGrowWithPersons();
    void refusals_data();
    void refusals();
    void roleSeesSomeLibraries();
    void intake();
    void tabSearchesFiltersResets();
    void exportReadBack();
    void exportFailureKeepsOldFile();
    void groupFiguresOfTheMoment();
    void timeChoicesReadAlike_data();
    void timeChoicesReadAlike();
};

// Writes the punch straight into the store and so passes by the intake checks that control() goes
// through. That lets a punch exist at a disabled or foreign point, and the reports have to leave
// it out themselves.
void tst_AttendanceSearch::punch(SimStore &store, int person, const char *uid, const char *time)
{
    SimAttendancePunch p;
    p.set_person_id(person);
    p.set_channel_uid(uid);
    p.set_time(time);
    store.table<SimAttendancePunch>(simcollection::kAttendancePunch).insert(p);
}

// The message's general fields carry the punch: target_op the channel uid, value the person,
// notify_op the time. On success the result is the number of punches delivered, so 0 means the
// request was understood but nothing was recorded and 1 means one punch; otherwise it is the error
// code.
int tst_AttendanceSearch::control(const std::string &action, const std::string &uid, int person,
                                  const std::string &time)
{
    TelvarSimControlRequestMessage req;
    req.set_action(action);
    req.set_target_op(uid);
    req.set_value(person);
    req.set_notify_op(time);
    TelvarSimControlResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(m_admin, req, resp);
    return code == 0 ? resp.get_delivered() : code;
}

// Group 40 on a weekday shift of 09:00-18:00 (clock-in 08:00-09:30, five
// minutes tolerated; clock-out 17:30-20:00, five minutes tolerated; lunch
// 12:00-13:00) from 1 May; today is Wednesday 15 May, 10:20.
void tst_AttendanceSearch::storeMonth()
{
    // The whole set is written inside one runStore() call, through the store reference it hands
    // over. Each later test that touches the store directly goes through runStore() as well and
    // keeps no store pointer beyond the call.
    m_fixture->sim().runStore([&](SimStore &store) {
        TelvarAttendanceGroup g;
        g.set_id(kGroup);
        g.set_attendance_group_name("Report group");
        store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).insert(g);
        // The second number is the person's library. It is written both to the membership row and
        // to the archive record, and roleSeesSomeLibraries() depends on 91003 alone being in
        // library 2.
        const std::pair<int, int> persons[] = {{kOnTime, 1}, {kMixed, 1}, {kElsewhere, 2}};
        for (const auto &p : persons) {
            SimAttendanceMember m;
            m.set_id(p.first);
            m.set_attendance_group_id(kGroup);
            m.set_archive_group_id(p.second);
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).insert(m);
            SimAiPerson person;
            person.set_id(p.first);
            TelvarArchive a;
            a.set_id(p.first);
            a.set_name("Person " + std::to_string(p.first));
            a.set_certificate_no("N" + std::to_string(p.first));
            a.set_archive_group_id(p.second);
            person.set_person(a);
            store.table<SimAiPerson>(simcollection::kAiPerson).insert(person);
        }
        TelvarAttendanceTime rule;
        rule.set_id(40);
        rule.set_time_name("Report day");
        // Clock-in and clock-out are minutes after midnight, 540 being 09:00 and 1080 being 18:00.
        // The min and max values are distances from them: 540 - 60 = 480 and 540 + 30 = 570 give
        // 08:00 to 09:30, and 1080 - 30 = 1050 and 1080 + 120 = 1200 give 17:30 to 20:00.
        rule.set_clock_in_time(540);
        rule.set_clock_out_time(1080);
        rule.set_clock_in_time_min(60);
        rule.set_clock_in_time_max(30);
        rule.set_clock_in_time_delay(5);
        rule.set_clock_out_time_min(30);
        rule.set_clock_out_time_max(120);
        rule.set_clock_out_time_early(5);
        rule.set_break_time_enable(2);
        // The break bounds are minutes after midnight again, not distances. The 60 minutes between
        // 720 and 780 are taken off the worked time, which is why 08:55 to 18:05, 550 minutes, is
        // expected as 490.
        rule.set_break_time_start(720);
        rule.set_break_time_end(780);
        store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime).insert(rule);
        SimAttendanceShift shift;
        shift.set_id(40);
        ST_MSGAttendanceShift plan;
        TelvarAttendanceClass head;
        head.set_id(40);
        head.set_cycle_time_unit(1);
        head.set_cycle_time_value(1);
        plan.set_attendance_class(head);
        std::vector<ShiftDayRules> days;
        // Only days 1 to 5 get the rule. Saturday 4 May therefore has no status at all in the
        // details, which is different from an absence.
        for (int d = 1; d <= 5; ++d) {
            ShiftDayRules day;
            day.set_day(d);
            day.set_time_rule_ids({40});
            days.push_back(day);
        }
        plan.set_day_time_rules(days);
        shift.set_shift(plan);
        store.table<SimAttendanceShift>(simcollection::kAttendanceShift).insert(shift);
        // The schedule ties group 40 to class 40, and the shift's days name time rule 40. If any
        // of these links is missing the group has nothing to be judged by, like group 42 in
        // groupFiguresOfTheMoment().
        TelvarAttendanceGroupSchedule schedule;
        schedule.set_attendance_group_id(kGroup);
        schedule.set_attendance_class_id(40);
        schedule.set_start_time("2024-05-01 00:00:00");
        schedule.set_end_time("2024-05-31 00:00:00");
        // The demo's Labour Day holidays (1 to 3 May) are worked.
        schedule.set_enable_holiday_valid(2);
        store.table<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule).insert(schedule);

        storePoint(store, kPoint, {kGroup}, true);
        storePoint(store, kDisabledPoint, {kGroup}, false);
        storePoint(store, kOtherGroupPoint, {2}, true);

        // The ten weekdays from 1 to 14 May; the 4th, 5th, 11th and 12th are weekend days. Today,
        // the 15th, is left out, so its only clock time at first comes from the face stored below.
        const QDate workdays[] = {{2024, 5, 1}, {2024, 5, 2}, {2024, 5, 3}, {2024, 5, 6}, {2024, 5, 7},
                                  {2024, 5, 8}, {2024, 5, 9}, {2024, 5, 10}, {2024, 5, 13}, {2024, 5, 14}};
        // Builds a text such as "2024-05-02 09:20:00". The returned string lives until the end of
        // the calling statement, so its c_str() is valid for the whole punch() call but must not
        // be kept in a variable.
        auto at = [](const QDate &d, const char *time) {
            return QString(d.toString(Qt::ISODate) + QLatin1Char(' ') + QLatin1String(time)).toStdString();
        };
        for (const QDate &d : workdays) {
            punch(store, kOnTime, kPoint, at(d, "08:55:00").c_str());
            punch(store, kOnTime, kPoint, at(d, "18:05:00").c_str());
            // The times are those of a punctual person on purpose. If the disabled point or the
            // other group's point were counted, this person would show as present on time instead
            // of absent on all ten days.
            punch(store, kElsewhere, kDisabledPoint, at(d, "08:55:00").c_str());
            punch(store, kElsewhere, kOtherGroupPoint, at(d, "18:05:00").c_str());
            const int day = d.day();
            if (day == 6)
                continue; // absent
            // 09:20 is past the tolerated 09:05 but still inside the clock-in window, which closes
            // at 09:30. It therefore makes the day late; a punch after the window would instead
            // leave the day without a clock-in.
            punch(store, kMixed, kPoint, at(d, day == 2 || day == 8 ? "09:20:00" : "08:50:00").c_str());
            if (day == 7)
                continue; // no clock-out
            // 17:40 is before the tolerated 17:55 but after the clock-out window opens at 17:30,
            // so the 3rd and 8th are early departures and not days without a clock-out.
            punch(store, kMixed, kPoint, at(d, day == 3 || day == 8 ? "17:40:00" : "18:00:00").c_str());
        }
        // Today's face, seen by a point camera, with a temperature.
        SimFaceSnap face;
        TelvarSearchSnapFaceInfo info;
        info.set_channel_uid(kPoint);
        info.set_snap_time("2024-05-15 08:57:00");
        info.set_temperature(36.6);
        TelvarArchive matched;
        // The snap is tied to the person by the matched archive's id. No punch row is stored for
        // it, so the details of 15 May show that a face at a point camera counts as a clock time
        // too.
        matched.set_id(kOnTime);
        info.set_archive(matched);
        info.set_similarity(90);
        face.set_info(info);
        store.table<SimFaceSnap>(simcollection::kFaceSnap).insert(face);
    });
}

void tst_AttendanceSearch::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // Fixed before the simulator is created, so that sign-in and all stored data already live on
    // this date. At 10:20 the clock-out window of the day has not opened, which is why today has
    // clock times but no status.
    m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning()); // Wednesday 15 May 2024, 10:20
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    // A failure here makes Qt Test skip all the tests, but cleanupTestCase() still runs. It has to
    // cope with a missing page, and possibly with a fixture that never started.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    QVERIFY(m_admin > 0);
    storeMonth();
}

void tst_AttendanceSearch::cleanupTestCase()
{
    // The widgets go first, while the simulator they talk to is still running, then the simulator,
    // then the clock. Deleting a null pointer does nothing, so this also holds when the tab test
    // never ran.
    delete m_manage;
    m_fixture.reset();
    m_clock.reset();
}

// Ten workdays counted (today is not over); the mixed person late on the
// 2nd, early on the 3rd, absent on the 6th, without a clock-out on the 7th
// (counted in neither), late and early on the 8th; the third person's
// punches at a disabled point and at another group's point count nothing.
void tst_AttendanceSearch::monthStatisticsWhole()
{
    TelvarGetAttendanceStatisticResponseMessage resp;
    QCOMPARE(send(m_admin, reportRequest<TelvarGetAttendanceStatisticRequestMessage>("2024-05-01", "2024-05-15"),
                  &resp),
             0);
    // The total and the row count are compared separately: the total counts the whole result, the
    // rows only this page. Both are 3 because the page of 100 holds everybody.
    QCOMPARE(resp.get_total_count(), 3);
    QCOMPARE(int(resp.get_records().size()), 3);
    struct Expected
    {
        const char *number;
        int should, real, absent, late, early, both;
    };
    const Expected expected[] = {{"N91001", 10, 10, 0, 0, 0, 0},
                                 {"N91002", 10, 9, 1, 1, 1, 1},
                                 {"N91003", 10, 0, 10, 0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        const AttendanceStatisticRecord &r = resp.get_records()[size_t(i)];
        const Expected &e = expected[i];
        QCOMPARE(QString::fromStdString(r.get_person_no()), QString::fromLatin1(e.number));
        QCOMPARE(r.get_department(), std::string("Report group"));
        QCOMPARE(r.get_should(), e.should);
        QCOMPARE(r.get_real(), e.real);
        QCOMPARE(r.get_absenteeism(), e.absent);
        QCOMPARE(r.get_late(), e.late);
        QCOMPARE(r.get_leave_early(), e.early);
        QCOMPARE(r.get_late_and_leave_early(), e.both);
    }
}

// 3 persons x 15 days: page 2 of 20 rows is the mixed person's 6th to
// 15th and the third person's 1st to 10th.
void tst_AttendanceSearch::monthDetailsPaged()
{
    TelvarGetAttendanceDetailResponseMessage all;
    // A page of exactly 45 rows takes the whole result, so every person and day can be looked up
    // by key below without depending on the order.
    QCOMPARE(send(m_admin, reportRequest<TelvarGetAttendanceDetailRequestMessage>("2024-05-01", "2024-05-15", 1, 45),
                  &all),
             0);
    QCOMPARE(all.get_total_count(), 45);
    QCOMPARE(int(all.get_records().size()), 45);
    std::map<std::pair<int, std::string>, AttendanceDetailRecord> byDay;
    for (const AttendanceDetailRecord &r : all.get_records())
        byDay[{r.get_person_id(), r.get_attendance_date()}] = r;
    struct Day
    {
        int person;
        const char *date;
        // Status -99999 marks a day that is not judged and working time -1 a day with nothing to
        // measure. Clock times are minutes after midnight, 535 being 08:55, and 0 when there is
        // none.
        int status, first, last, working;
        const char *on;
        const char *off;
    };
    const Day days[] = {
            {kOnTime, "2024-05-01", 1, 535, 1085, 490, "08:55", "18:05"},
            {kOnTime, "2024-05-04", -99999, 0, 0, -1, "", ""},               // a Saturday
            {kOnTime, "2024-05-15", -99999, 537, 537, -1, "08:57", ""},      // today, the camera's face
            {kMixed, "2024-05-02", 3, 560, 1080, 460, "09:20", "18:00"},
            {kMixed, "2024-05-03", 4, 530, 1060, 470, "08:50", "17:40"},
            {kMixed, "2024-05-06", 2, 0, 0, -1, "", ""},
            {kMixed, "2024-05-07", 9, 530, 530, -1, "08:50", ""},
            {kMixed, "2024-05-08", 5, 560, 1060, 440, "09:20", "17:40"},
            {kElsewhere, "2024-05-02", 2, 0, 0, -1, "", ""},
    };
    for (const Day &d : days) {
        const auto it = byDay.find({d.person, d.date});
        // Checked before the iterator is used, so a missing day fails with its date as the message
        // instead of reading past the end of the map.
        QVERIFY2(it != byDay.end(), d.date);
        const AttendanceDetailRecord &r = it->second;
        QCOMPARE(r.get_status(), d.status);
        QCOMPARE(r.get_first_clock_time(), d.first);
        QCOMPARE(r.get_last_clock_time(), d.last);
        QCOMPARE(r.get_working_time(), d.working);
        QCOMPARE(QString::fromStdString(r.get_work_on_time()), QString::fromLatin1(d.on));
        QCOMPARE(QString::fromStdString(r.get_work_off_time()), QString::fromLatin1(d.off));
    }
    // The loop above has already found both keys, so operator[] inserts nothing here. The
    // temperature comes from the camera's face; a day known only from punches carries -99999.
    QCOMPARE(byDay[std::make_pair(kOnTime, std::string("2024-05-15"))].get_body_temperature(), 36.6);
    QCOMPARE(byDay[std::make_pair(kMixed, std::string("2024-05-02"))].get_body_temperature(), -99999.0);

    TelvarGetAttendanceDetailResponseMessage page;
    QCOMPARE(send(m_admin, reportRequest<TelvarGetAttendanceDetailRequestMessage>("2024-05-01", "2024-05-15", 2, 20),
                  &page),
             0);
    // 45 rows in pages of 20 make 3 pages. Page 2 holds rows 21 to 40: row 21 is 15 + 6, the
    // second person's 6th day, and row 40 is 30 + 10, the third person's 10th.
    QCOMPARE(page.get_page_count(), 3);
    QCOMPARE(int(page.get_records().size()), 20);
    QCOMPARE(page.get_records().front().get_person_id(), kMixed);
    QCOMPARE(page.get_records().front().get_attendance_date(), std::string("2024-05-06"));
    QCOMPARE(page.get_records().back().get_person_id(), kElsewhere);
    QCOMPARE(page.get_records().back().get_attendance_date(), std::string("2024-05-10"));
}

void tst_AttendanceSearch::pageReadsDoNotGrowWithPersons_data()
{
    QTest::addColumn<bool>("detail");
    QTest::addColumn<int>("firstDay");
    // Days of May no other request asks for, one a request: no count of
    // an earlier request is kept for them.
    QTest::newRow("statistics") << false << 20;
    QTest::newRow("details") << true << 22;
}

// A page's reads of the store are the same for one person and for three:
// the persons' schedules and punches are asked together, not person by person.
void tst_AttendanceSearch::pageReadsDoNotGrowWithPersons()
{
    QFETCH(bool, detail);
    QFETCH(int, firstDay);
    int day = firstDay;
    // Measures one request as the difference of the store's statement counter before and after it.
    // The counter runs over the whole session, so only the difference means anything, and nothing
    // else may query the store in between.
    const auto statementsOf = [&](const std::vector<int> &persons) {
        quint64 before = 0;
        m_fixture->sim().runStore([&](SimStore &store) { before = store.keyStatements(); });
        // The day moves on with each call, so the second request cannot profit from counts kept
        // for the first one. Both days must be two-digit days, because the number is appended
        // without padding.
        const std::string date = "2024-05-" + std::to_string(day++);
        int rows = -1;
        const int code = detail ? personsReport<TelvarGetAttendanceDetailRequestMessage,
                                                TelvarGetAttendanceDetailResponseMessage>(m_admin, date, persons, rows)
                                : personsReport<TelvarGetAttendanceStatisticRequestMessage,
                                                TelvarGetAttendanceStatisticResponseMessage>(m_admin, date, persons,
                                                                                             rows);
        quint64 after = 0;
        m_fixture->sim().runStore([&](SimStore &store) { after = store.keyStatements(); });
        return std::make_tuple(code, rows, after - before);
    };
    const auto [oneCode, oneRows, one] = statementsOf({kOnTime});
    QCOMPARE(oneCode, 0);
    QCOMPARE(oneRows, 1);
    // Without this check a counter that stood still would make the last comparison 0 against 0,
    // and the test would pass without measuring anything.
    QVERIFY(one > 0);
    const auto [threeCode, threeRows, three] = statementsOf({kOnTime, kMixed, kElsewhere});
    QCOMPARE(threeCode, 0);
    QCOMPARE(threeRows, 3);
    QCOMPARE(three, one);
}

void tst_AttendanceSearch::refusals_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("pageNo");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("code");
    QTest::newRow("a day not yyyy-MM-dd") << "2024-5-1" << "2024-05-15" << 1 << 20
                                         << int(TelvarError::AttendanceReportDateInvalid);
    QTest::newRow("a date and time") << "2024-05-01 00:00:00" << "2024-05-15" << 1 << 20
                                     << int(TelvarError::AttendanceReportDateInvalid);
    QTest::newRow("an end before the start") << "2024-05-15" << "2024-05-14" << 1 << 20
                                             << int(TelvarError::AttendanceReportEndBeforeStart);
    // Both ends count. 2024 has a 29 February, so 15 May 2023 to 15 May 2024 is 366 days apart and
    // 367 days long; starting one day later gives the 366 of the next row, the longest range
    // accepted here.
    QTest::newRow("367 days") << "2023-05-15" << "2024-05-15" << 1 << 20
                              << int(TelvarError::AttendanceReportRangeTooLong);
    QTest::newRow("366 days") << "2023-05-16" << "2024-05-15" << 1 << 20 << 0;
    QTest::newRow("a page size above the bound") << "2024-05-01" << "2024-05-15" << 1 << 1001
                                                 << int(TelvarError::AttendanceReportPageInvalid);
    QTest::newRow("page 0") << "2024-05-01" << "2024-05-15" << 0 << 20
                            << int(TelvarError::AttendanceReportPageInvalid);
}

void tst_AttendanceSearch::refusals()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, pageNo);
    QFETCH(int, pageSize);
    QFETCH(int, code);
    // The dates are left empty at first because the helper takes C strings; the row's texts are
    // set right after it. Statistics and details get the same bad values, so both requests are
    // held to the same refusals.
    auto stat = reportRequest<TelvarGetAttendanceStatisticRequestMessage>("", "", pageNo, pageSize);
    stat.set_begin_time(begin.toStdString());
    stat.set_end_time(end.toStdString());
    TelvarGetAttendanceStatisticResponseMessage s;
    QCOMPARE(send(m_admin, stat, &s), code);
    // Works in both directions: a refused request must bring no rows, and the accepted 366 days
    // must bring some, so a reply that is empty but successful fails as well.
    QCOMPARE(s.get_records().empty(), code != 0);
    auto det = reportRequest<TelvarGetAttendanceDetailRequestMessage>("", "", pageNo, pageSize);
    det.set_begin_time(begin.toStdString());
    det.set_end_time(end.toStdString());
    TelvarGetAttendanceDetailResponseMessage d;
    QCOMPARE(send(m_admin, det, &d), code);
    QCOMPARE(d.get_records().empty(), code != 0);
}

// The auditor's role sees library 1 only: the third person (library 2)
// is neither judged nor counted, also when named alone; unknown ids drop.
void tst_AttendanceSearch::roleSeesSomeLibraries()
{
    m_fixture->sim().runStore([&](SimStore &store) {
        // The grant applies to role 4 and names library 1 alone. It is removed again at the end,
        // so that the later tests see the roles as the demo has them.
        SimRoleGrant grant;
        grant.set_id(4);
        ST_MSGPersonGroupIDInfo lib;
        lib.set_group_id(1);
        lib.set_privilege(8);
        grant.set_libraries({lib});
        store.table<SimRoleGrant>(simcollection::kRoleGrant).insert(grant);
    });
    const int auditor = m_fixture->login(QStringLiteral("auditor"));
    QVERIFY(auditor > 0);
    auto req = reportRequest<TelvarGetAttendanceStatisticRequestMessage>("2024-05-01", "2024-05-15");
    // Group 40 is named as a whole and the hidden person by id as well, so both ways to reach that
    // person are tried in one request. Two persons remain, and neither the unknown group nor the
    // unknown person turns the reply into an error.
    req.set_group_id_list({kGroup, 99999});
    req.set_person_id_list({kElsewhere, 99998});
    TelvarGetAttendanceStatisticResponseMessage resp;
    QCOMPARE(send(auditor, req, &resp), 0);
    QCOMPARE(resp.get_total_count(), 2);
    for (const AttendanceStatisticRecord &r : resp.get_records())
        QVERIFY(r.get_person_no() != "N91003");
    // Now only the hidden and the unknown person are asked for. The reply is a success with a
    // total of 0, not a refusal, so the caller learns nothing about whether the person exists.
    req.set_group_id_list({});
    QCOMPARE(send(auditor, req, &resp), 0);
    QCOMPARE(resp.get_total_count(), 0);
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimRoleGrant>(simcollection::kRoleGrant).remove(4);
    });
}

// A punch counts only at an enabled point serving the person's group; a
// face panel punches only for a person it holds while it keeps records,
// once a person per interval.
void tst_AttendanceSearch::intake()
{
    auto punches = [&] {
        int n = 0;
        m_fixture->sim().runStore([&](SimStore &store) {
            n = store.table<SimAttendancePunch>(simcollection::kAttendancePunch).count();
        });
        return n;
    };
    const int before = punches();
    // The first three calls are well formed but meet no point that counts for this person, so they
    // succeed with 0 punches. An unknown person or a time in another format is an error. The
    // store's count is compared after all five, so none of them may leave a row behind.
    QCOMPARE(control("attendance_punch", kDisabledPoint, kOnTime, "2024-05-15 09:00:00"), 0);
    QCOMPARE(control("attendance_punch", kOtherGroupPoint, kOnTime, "2024-05-15 09:00:00"), 0);
    QCOMPARE(control("attendance_punch", "no-such-channel", kOnTime, "2024-05-15 09:00:00"), 0);
    QCOMPARE(control("attendance_punch", kPoint, 424242, "2024-05-15 09:00:00"),
             int(TelvarError::AttendancePunchInvalid));
    QCOMPARE(control("attendance_punch", kPoint, kOnTime, "15/05/2024"), int(TelvarError::AttendancePunchInvalid));
    QCOMPARE(punches(), before);
    QCOMPARE(control("attendance_punch", kPoint, kOnTime, "2024-05-15 09:01:00"), 1);
    QCOMPARE(punches(), before + 1);

    // A demo face panel made a point of group 40, holding the first person.
    std::string panelUid;
    int panelId = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        // A panel that keeps attendance records, with a channel.
        const TelvarChannel *channel = nullptr;
        store.table<TelvarDevice>(QStringLiteral("device")).forEach([&](const TelvarDevice &d) {
            QCborMap record;
            // forEach() has no way to stop early, so once a channel is found the remaining devices
            // return at once. That also keeps panelId on the panel the channel belongs to; for a
            // panel without a channel the search simply goes on.
            if (channel || !DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::FacePanel)
                || !simDeviceParamGroup(store, d, -1, QStringLiteral("snap_config"), &record)
                || !record.value(QStringLiteral("snap_config")).toMap().value(QStringLiteral("saveAttendanceRecord")).toBool())
                return;
            channel = store.table<TelvarChannel>(QStringLiteral("channel")).findFirst(
                    [&](const TelvarChannel &c) { return c.get_device_id() == d.get_id(); });
            panelId = d.get_id();
        });
        if (!channel)
            return;
        // Copied while still inside runStore(), because channel points into the store and must not
        // be used after the call. With no suitable panel the uid stays empty and the check below
        // reports it.
        panelUid = channel->get_channel_uid();
        storePoint(store, panelUid, {kGroup}, true);
        // The panel must hold the person, matched by device id and source id. Only the first
        // person is entered, so the second one's punch at the same panel gives 0 although the
        // point serves their group.
        SimPanelPerson held;
        held.set_device_id(panelId);
        held.set_source_id(kOnTime);
        store.table<SimPanelPerson>(simcollection::kPanelPerson).insert(held);
    });
    QVERIFY2(!panelUid.empty(), "the demo has a face panel with a channel");
    QCOMPARE(control("attendance_punch", panelUid, kMixed, "2024-05-15 09:02:00"), 0); // not held
    // Counted although the same person punched at the other point a minute before, so that punch
    // does not start the panel's interval. From 09:02:00 on, 09:06:59 is 299 seconds later and is
    // dropped, while 09:07:00 is 300 seconds later and counts: the interval ends exactly at five
    // minutes.
    QCOMPARE(control("attendance_punch", panelUid, kOnTime, "2024-05-15 09:02:00"), 1);
    QCOMPARE(control("attendance_punch", panelUid, kOnTime, "2024-05-15 09:06:59"), 0); // within 5 minutes
    QCOMPARE(control("attendance_punch", panelUid, kOnTime, "2024-05-15 09:07:00"), 1);
    m_fixture->sim().runStore([&](SimStore &store) {
        const TelvarDevice *panel = store.table<TelvarDevice>(QStringLiteral("device")).find(panelId);
        QCborMap record;
        QVERIFY(simDeviceParamGroup(store, *panel, -1, QStringLiteral("snap_config"), &record));
        // toMap() gives a copy, so the changed map has to be put back into the record before it is
        // stored. The other snap settings are written back unchanged.
        QCborMap config = record.value(QStringLiteral("snap_config")).toMap();
        config.insert(QStringLiteral("saveAttendanceRecord"), false);
        record.insert(QStringLiteral("snap_config"), config);
        QVERIFY(simDeviceParamStore(store, panelId, -1, QStringLiteral("snap_config"), record));
    });
    // 10:00 is well past the interval after 09:07, and the panel still holds the person, so the 0
    // can only come from the record switch.
    QCOMPARE(control("attendance_punch", panelUid, kOnTime, "2024-05-15 10:00:00"), 0); // keeps no records
}

void tst_AttendanceSearch::tabSearchesFiltersResets()
{
    m_manage = new AttendanceManage;
    m_manage->setShowMode(1);
    m_page = m_manage->findChild<AttendanceSearch *>();
    QVERIFY(m_page);
    // Created before the window is shown, because a spy records only signals sent after its
    // creation and the load could otherwise be missed.
    QSignalSpy loaded(m_page->library(), &AttendanceLibrary::loaded);
    // The desktop's font (the test platform's own is larger), in a window
    // whose detail list squeezes its headers a little, as on the desktop.
    QFont font = m_manage->font();
    font.setPixelSize(12);
    m_manage->setFont(font);
    m_manage->resize(1900, 900);
    m_manage->show();
    QVERIFY(loaded.wait(10000));

    // The operator ticks group 40 as a whole.
    ZNTreeViewSimplify *tree = m_page->library()->tree();
    QVector<NODE> nodes;
    tree->getAllItemData(nodes);
    QVector<NODE> group;
    for (NODE n : nodes) {
        // The loop variable is a copy, so ticking it leaves the list as it was; the tree changes
        // only through updateNode(). The check that follows wants the group reported as a group,
        // not as a list of its persons.
        if (n.uid == QLatin1String("040")) {
            n.checked = true;
            group << n;
        }
    }
    QCOMPARE(group.size(), 1);
    tree->updateNode(group);
    std::vector<int> persons, groups;
    m_page->library()->getChecked(persons, groups);
    QCOMPARE(groups, std::vector<int>{kGroup});

    auto *time = m_page->findChild<QComboBox *>(QStringLiteral("timeComboBox"));
    auto *type = m_page->findChild<QComboBox *>(QStringLiteral("queryTypeComboBox"));
    // With today at 15 May the month runs from the 1st to today, not to the 31st: the details
    // below count 3 persons x 15 days = 45 rows.
    time->setCurrentIndex(1); // this month
    QSignalSpy finished(m_page, &AttendanceSearch::searchFinished);
    m_page->findChild<QPushButton *>(QStringLiteral("searchPushButton"))->click();
    QVERIFY(finished.wait(10000));
    // takeFirst() also removes the signal. Its argument tells whether the search succeeded, so a
    // search that finishes with an error does not pass for a finished one.
    QCOMPARE(finished.takeFirst().at(0).toBool(), true);
    QCOMPARE(m_page->statisticTable()->model()->rowCount(), 3);
    QCOMPARE(shown(m_page->statisticTable(), 1, 0), QStringLiteral("N91002"));
    QCOMPARE(shown(m_page->statisticTable(), 1, 3), QStringLiteral("10"));
    QCOMPARE(shown(m_page->statisticTable(), 1, 6), QStringLiteral("1"));

    type->setCurrentIndex(1); // details
    m_page->findChild<QPushButton *>(QStringLiteral("searchPushButton"))->click();
    QVERIFY(finished.wait(10000));
    // The page size is the page tool's own choice at this point, so the table shows 45 rows or one
    // page of them, whichever is less. The total beside it must be 45 in either case.
    QCOMPARE(m_page->detailTable()->model()->rowCount(), std::min(45, m_page->pageTool()->getCurPageSize()));
    QCOMPARE(m_page->pageTool()->getTotalCount(), 45);
    // Today's face at the point camera: first clock 08:57, no status yet.
    // A page large enough for the first person's fifteen days.
    m_page->slotGoToPage(1, 50);
    QVERIFY(finished.wait(10000));
    QCOMPARE(m_page->detailTable()->model()->rowCount(), 45);
    // Rows are grouped by person and then by day, so the first person's 15th day is at index 14.
    // The punches that intake() added at 09:01 and later do not move the first clock from 08:57.
    const int today = 14;
    QCOMPARE(shown(m_page->detailTable(), today, 5), QStringLiteral("2024-05-15"));
    // The whole date and the cell's margins: squeezed with the headers, the
    // column cut it to "2024-...".
    QVERIFY(m_page->detailTable()->columnWidth(5)
            >= m_page->detailTable()->fontMetrics().horizontalAdvance(QStringLiteral("2024-05-15")) + 8);
    QCOMPARE(shown(m_page->detailTable(), today, 8), QStringLiteral("08:57"));
    QCOMPARE(shown(m_page->detailTable(), today, 11), QStringLiteral("------"));

    // The filter, through its dialog: opened by the shown filter button,
    // only "late" left ticked, OK: the mixed person's late days stay.
    const auto openFilter = [&]() -> AttendanceSearchFilterWidget * {
        QPushButton *shownButton = nullptr;
        for (QPushButton *b : m_page->findChildren<QPushButton *>(QStringLiteral("filterPushButton")))
            shownButton = b->isVisible() ? b : shownButton;
        if (!shownButton)
            return nullptr;
        QTest::mouseClick(shownButton, Qt::LeftButton);
        AttendanceSearchFilterWidget *dialog = m_page->filterWidget();
        if (!dialog || !QTest::qWaitFor([&] { return dialog->isVisible() && !dialog->personTree()->isBuilding(); }, 10000))
            return nullptr;
        return dialog;
    };
    const auto statusBox = [](AttendanceSearchFilterWidget *dialog, const char *name) {
        return dialog->findChild<QCheckBox *>(QLatin1String(name));
    };
    const char *const others[] = {"leaveEarlyBox", "absentCheckBox", "withoutCheckInCheckBox",
                                  "withoutCheckOutCheckBox", "normalCheckBox"};
    const auto shownStatuses = [&] {
        QSet<QString> statuses;
        for (int r = 0; r < m_page->detailTable()->model()->rowCount(); ++r)
            statuses << shown(m_page->detailTable(), r, 11);
        return statuses;
    };
    AttendanceSearchFilterWidget *filter = openFilter();
    QVERIFY(filter);
    QVERIFY(statusBox(filter, "lateCheckBox")->isChecked());
    for (const char *name : others) {
        QCheckBox *box = statusBox(filter, name);
        QVERIFY2(box->isChecked(), name);
        // Clicked near the left edge, where the box's mark is drawn, at half its height. The state
        // is checked on both sides of the click, so a click that missed is noticed here and not as
        // a wrong row count later.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY2(!box->isChecked(), name);
    }
    QTest::mouseClick(filter->findChild<QPushButton *>(QStringLiteral("surePushButton")), Qt::LeftButton);
    QVERIFY(!filter->isVisible());
    // Kept as the measure for the language switch and for Cancel below: both must leave exactly
    // this many rows.
    const int lateRows = m_page->detailTable()->model()->rowCount();
    QVERIFY(lateRows > 0);
    QCOMPARE(shownStatuses(), QSet<QString>{AppLanguageTr::translate("TK_Late")});
    // A language switch keeps the filter: the same rows, in the new words.
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    // The table keeps the words of the last retranslateUi(). English is set back before the
    // comparisons, so a failing one does not leave the later tests in Chinese, and the table still
    // shows the Chinese word until the page is retranslated again.
    m_page->retranslateUi();
    const QString lateInChinese = AppLanguageTr::translate("TK_Late");
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QCOMPARE(m_page->detailTable()->model()->rowCount(), lateRows);
    QCOMPARE(shown(m_page->detailTable(), 0, 11), lateInChinese);
    m_page->retranslateUi();
    QCOMPARE(m_page->detailTable()->model()->rowCount(), lateRows);

    // Opened again it shows the choice made; Cancel drops a change.
    QVERIFY(openFilter() == filter);
    QVERIFY(statusBox(filter, "lateCheckBox")->isChecked());
    for (const char *name : others)
        QVERIFY2(!statusBox(filter, name)->isChecked(), name);
    QCheckBox *normal = statusBox(filter, "normalCheckBox");
    QTest::mouseClick(normal, Qt::LeftButton, {}, QPoint(8, normal->height() / 2));
    QTest::mouseClick(filter->findChild<QPushButton *>(QStringLiteral("cancelPushButton")), Qt::LeftButton);
    QVERIFY(!filter->isVisible());
    QCOMPARE(m_page->detailTable()->model()->rowCount(), lateRows);

    // The mixed person unticked in the tree, every status ticked again:
    // only the others' rows stay.
    QVERIFY(openFilter() == filter);
    QVERIFY(!statusBox(filter, "normalCheckBox")->isChecked());
    // Ticks the five boxes again; the late box was never unticked, so all six are on. From here on
    // only the person choice can take judged rows away.
    for (const char *name : others) {
        QCheckBox *box = statusBox(filter, name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    ZNTreeViewSimplify *personTree = filter->personTree()->tree();
    QVector<NODE> personNodes;
    personTree->getAllItemData(personNodes);
    const auto mixed = std::find_if(personNodes.begin(), personNodes.end(),
                                    [](const NODE &n) { return n.type == NodeTypePerson && n.id == kMixed; });
    QVERIFY(mixed != personNodes.end());
    QVERIFY(mixed->checked);
    auto *model = qobject_cast<ZNStandardItemModelSimp *>(personTree->model());
    QModelIndex at;
    QVERIFY(model && model->findIndexByUid(mixed->uid, at));
    // visualRect() gives a usable place only for a row that is in view, so the tree is scrolled
    // first. The state is then polled, because the tick may follow the click only after further
    // events.
    personTree->scrollTo(at);
    QTest::mouseClick(personTree->viewport(), Qt::LeftButton, {}, personTree->visualRect(at).center());
    QTRY_COMPARE(at.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QTest::mouseClick(filter->findChild<QPushButton *>(QStringLiteral("surePushButton")), Qt::LeftButton);
    // The two others' ten counted workdays each (days without a status go
    // with a choice that is not the default).
    QCOMPARE(m_page->detailTable()->model()->rowCount(), 20);
    for (int r = 0; r < 20; ++r)
        QVERIFY(shown(m_page->detailTable(), r, 1) != QStringLiteral("Person %1").arg(kMixed));

    // Restore default and OK: every row again, those without status too.
    QVERIFY(openFilter() == filter);
    QSignalSpy sent(filter, &AttendanceSearchFilterWidget::sendAttendanceSearchFilter);
    QTest::mouseClick(filter->findChild<QPushButton *>(QStringLiteral("defaultPushButton")), Qt::LeftButton);
    // Restoring the default may fill the person tree again, so OK waits until it is built. The
    // filter sent must be marked as default: that mark, and not merely every box being ticked,
    // brings back the ten rows and more that have no status.
    QTRY_VERIFY_WITH_TIMEOUT(!filter->personTree()->isBuilding(), 10000);
    QTest::mouseClick(filter->findChild<QPushButton *>(QStringLiteral("surePushButton")), Qt::LeftButton);
    QCOMPARE(sent.count(), 1);
    QVERIFY(sent.first().at(0).value<AttendanceSearchFilter>().isDefault);
    QCOMPARE(m_page->detailTable()->model()->rowCount(), 45);

    // Reset on the details page empties them; a filter then shows nothing.
    m_page->findChild<QPushButton *>(QStringLiteral("resetPushButton"))->click();
    QCOMPARE(m_page->detailTable()->model()->rowCount(), 0);
    QCOMPARE(m_page->pageTool()->getTotalCount(), 0);
    // A filter works on the rows the page has kept from its last search. If Reset only cleared the
    // table and not those rows, an empty filter would bring them back.
    m_page->slot_AttendanceSearchFilter(AttendanceSearchFilter());
    QCOMPARE(m_page->detailTable()->model()->rowCount(), 0);
    QCOMPARE(time->currentIndex(), 0);
    QCOMPARE(type->currentIndex(), 0);
}

// The whole result, more rows than one page shows, read back cell by cell.
void tst_AttendanceSearch::exportReadBack()
{
    QVERIFY(m_page);
    QTemporaryDir dir;
    // Given without a suffix; the export adds it, and the file is read back as report.xlsx.
    const QString path = dir.filePath(QStringLiteral("report"));
    QString proposal;
    // Stands in for the file dialog: it notes the proposed name and answers with the path. It
    // refers to local variables, so it has to be taken away before the function ends.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &proposed, const QString &) {
        proposal = proposed;
        return path;
    });
    // Group 40 again, details of this month.
    QVector<NODE> nodes;
    m_page->library()->tree()->getAllItemData(nodes);
    for (NODE &n : nodes)
        n.checked = n.uid == QLatin1String("040") || n.uid.startsWith(QLatin1String("040#"));
    m_page->library()->tree()->updateNode(nodes);
    m_page->findChild<QComboBox *>(QStringLiteral("timeComboBox"))->setCurrentIndex(1);
    m_page->findChild<QComboBox *>(QStringLiteral("queryTypeComboBox"))->setCurrentIndex(1);
    QSignalSpy finished(m_page->exporter(), &AttendanceExport::finished);
    // No search is clicked before the export, and Reset had emptied the table. The rows in the
    // file must therefore come from the export's own query, not from what the page shows.
    m_page->findChild<QPushButton *>(QStringLiteral("exportPushButton"))->click();
    QVERIFY(finished.wait(20000));
    FileChooser::setHandler({});
    // The date in the proposed name is that of the fixed clock. What follows it is left unchecked.
    QVERIFY2(proposal.contains(QLatin1String("AttendanceExport_20240515_")), qPrintable(proposal));
    QCOMPARE(finished.first().at(0).toBool(), true);
    const QJsonArray rows = readBack(path + QStringLiteral(".xlsx"));
    // One header row and 45 rows of details, so the data row for table row r is r + 1. The export
    // ignores paging, and the page is then loaded with 100 rows to have all 45 beside it.
    QCOMPARE(rows.size(), 46);
    const QJsonArray header = rows.at(0).toArray();
    QCOMPARE(header.size(), 12);
    QCOMPARE(header.at(5).toString(), AppLanguageTr::translate("TK_AttendanceTime"));
    // Equal to the table's texts: the same query shown on the page.
    QSignalSpy searched(m_page, &AttendanceSearch::searchFinished);
    m_page->slotGoToPage(1, 100);
    QVERIFY(searched.wait(10000));
    QCOMPARE(m_page->detailTable()->model()->rowCount(), 45);
    for (int r = 0; r < 45; ++r) {
        const QJsonArray row = rows.at(r + 1).toArray();
        for (int c = 0; c < 12; ++c)
            QCOMPARE(row.at(c).toString(), shown(m_page->detailTable(), r, c));
    }
}

// A failed export tells its reason and leaves the old file whole: the
// server refusing the query, and a target that cannot be written.
void tst_AttendanceSearch::exportFailureKeepsOldFile()
{
    QVERIFY(m_page);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.xlsx"));
    {
        // The file lives in its own block so that it is closed, and its content written out,
        // before the export starts.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }
    TelvarSimControlRequestMessage fault;
    fault.set_action("fault");
    // Names the details request, so it takes effect only because the page is still set to details
    // from the export before. The count of 1 uses the fault up with the first export; the second
    // one gets a normal answer and fails at its target instead.
    fault.set_target_op("TelvarGetAttendanceDetailRequestMessage");
    fault.set_fault(SimFault::ErrorCode);
    fault.set_value(TelvarError::Failed);
    fault.set_count(1);
    TelvarSimControlResponseMessage faulted;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, fault, faulted), 0);
    QString target = path;
    // The handler returns target by reference, so giving it a new path later redirects the next
    // export without setting another handler.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return target; });
    QSignalSpy finished(m_page->exporter(), &AttendanceExport::finished);
    m_page->findChild<QPushButton *>(QStringLiteral("exportPushButton"))->click();
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(!finished.first().at(1).toString().isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old content"));
    // Nor anything begun beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.xlsx"});

    // Nobody may create a file there, not even root.
    target = QStringLiteral("/proc/self/attendance.xlsx");
    // Emptied so that first() below is the second export's result and not again that of the first.
    finished.clear();
    m_page->findChild<QPushButton *>(QStringLiteral("exportPushButton"))->click();
    QVERIFY(finished.wait(20000));
    FileChooser::setHandler({});
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(!finished.first().at(1).toString().isEmpty());
    // The button must be usable again after a failure, or the user could not try once more with
    // another target.
    QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("exportPushButton"))->isEnabled());
}

// The monitoring screen's figures of a person group at a moment, the four
// it shows and the further ones, judged as the reports judge: library 940's
// persons, six on the report shift (group 41) and one whose group has no
// schedule, asked on Wednesday 8 May at 20:30, after the day's windows.
void tst_AttendanceSearch::groupFiguresOfTheMoment()
{
    constexpr int kLibrary = 940;
    const char point[] = "att-test-figures";
    struct Member
    {
        int id;
        int group;
        std::vector<const char *> punches;
    };
    // The minutes count from the shift's own times, not from the tolerated ones: 09:20 is 20
    // minutes late, not 15. 18:30 lies in the clock-out window that ends at 20:00, so the fifth
    // person attended but has no clock-in. Worked time leaves out lunch, as 08:50 to 17:40 is 530
    // - 60 = 470.
    const Member members[] = {
            {94001, 41, {"08:50:00", "17:40:00"}}, // left early by 20 min, 470 min worked
            {94002, 41, {"09:20:00"}},             // late by 20 min, no clock-out
            {94003, 41, {}},                       // absent
            {94004, 41, {"09:15:00", "17:45:00"}}, // late and early by 15 min, 450 min worked
            {94005, 41, {"18:30:00"}},             // no clock-in
            {94006, 41, {"08:55:00", "18:05:00"}}, // on time, 490 min worked
            {94007, 42, {"09:00:00"}},             // a group without schedule: resting
    };
    m_fixture->sim().runStore([&](SimStore &store) {
        TelvarArchiveGroup library;
        library.set_id(kLibrary);
        library.set_parent_id(1);
        library.set_group_name("Figures library");
        library.set_code("940940");
        store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).insert(library);
        for (const int id : {41, 42}) {
            TelvarAttendanceGroup g;
            g.set_id(id);
            g.set_attendance_group_name("Figures group " + std::to_string(id));
            store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).insert(g);
        }
        TelvarAttendanceGroupSchedule schedule;
        schedule.set_attendance_group_id(41);
        // Uses the shift that storeMonth() put in for group 40, so the same windows and tolerances
        // apply. Only group 41 gets a schedule.
        schedule.set_attendance_class_id(40);
        schedule.set_start_time("2024-05-01 00:00:00");
        schedule.set_end_time("2024-05-31 00:00:00");
        store.table<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule).insert(schedule);
        // The point serves group 42 too, so the seventh person's punch is made at a proper point,
        // and the resting figure comes from the missing schedule alone.
        storePoint(store, point, {41, 42}, true);
        for (const Member &m : members) {
            SimAttendanceMember row;
            row.set_id(m.id);
            row.set_attendance_group_id(m.group);
            row.set_archive_group_id(kLibrary);
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).insert(row);
            for (const char *time : m.punches)
                punch(store, m.id, point, (std::string("2024-05-08 ") + time).c_str());
        }
    });

    TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage req;
    req.setDetailGroupIDList({kLibrary});
    // Begin and end are the same moment. The clock-out window closes at 20:00, so at 20:30 each
    // person's day can be judged to its end.
    req.setBeginTime("2024-05-08 20:30:00");
    req.setEndTime("2024-05-08 20:30:00");
    TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage resp;
    QCOMPARE(send(m_admin, req, &resp), 0);
    QCOMPARE(int(resp.get_records().size()), 1);
    const AttendanceGroupStatistics &f = resp.get_records().front();
    QCOMPARE(f.get_group_id(), kLibrary);
    const QVector<int> shown{f.get_should_attend(), f.get_attended(), f.get_late(), f.get_left_early()};
    // Six should attend, as the resting person is not expected. Five did, all but the third; the
    // second and fourth were late, the first and fourth left early.
    QCOMPARE(shown, (QVector<int>{6, 5, 2, 2}));
    const QVector<int> further{f.get_late_and_left_early(), f.get_absent(),        f.get_without_clock_in(),
                               f.get_without_clock_out(),   f.get_resting(),       f.get_late_minutes(),
                               f.get_left_early_minutes(),  f.get_working_minutes()};
    // The fourth person counts under late, under left early and under late-and-left-early, unlike
    // in the report, where the three exclude one another. Late minutes are 20 + 15 = 35 and early
    // minutes 20 + 15 = 35. Persons with one punch add nothing to the 1410 minutes worked.
    QCOMPARE(further, (QVector<int>{1, 1, 1, 1, 1, 35, 35, 470 + 450 + 490}));
}

QTEST_MAIN(tst_AttendanceSearch)
void tst_AttendanceSearch::timeChoicesReadAlike_data()
{
    QTest::addColumn<QString>("language");
    // The texts in the order of the box's entries. This order also matters to the tests that
    // choose the month by index 1.
    QTest::addColumn<QStringList>("choices");
    QTest::newRow("English") << QStringLiteral("en")
                             << QStringList{QStringLiteral("Week"), QStringLiteral("Month"), QStringLiteral("Custom")};
    QTest::newRow("Chinese") << QStringLiteral("zh_CN")
                             << QStringList{QString::fromUtf8("周"), QString::fromUtf8("月"),
                                            QString::fromUtf8("自定义")};
}

void tst_AttendanceSearch::timeChoicesReadAlike()
{
    // The period choices name their periods the same way, one word each.
    QFETCH(QString, language);
    QFETCH(QStringList, choices);
    // Set before the page is built, because this page is never retranslated and shows the words it
    // was made with. It is a page of its own, apart from m_page, so the choices made there are not
    // touched.
    AppLanguageTr::setLanguage(language);
    AttendanceSearch page;
    auto *time = page.findChild<QComboBox *>(QStringLiteral("timeComboBox"));
    QVERIFY(time);
    QStringList shown;
    for (int i = 0; i < time->count(); ++i)
        shown << time->itemText(i);
    // Set back before the comparison, so that a mismatch, which leaves the function at once, does
    // not leave the language changed.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QCOMPARE(shown, choices);
}

#include "tst_attendancesearch.moc"
