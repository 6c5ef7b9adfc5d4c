// The attendance live view of its library, loaded as the program loads it,
// against the demo simulator: the plug-in steps and a page opened again
// starting fresh; punches taken in reaching the list with their standing
// (on time, late beyond the delay, leaving early, outside every window),
// as the day's page reads them too; faces recognised at a point's camera
// pushed as they happen; the notice kept from sessions that do
// not see the point or may not open the page; the list's cap; the server's
// refusals of a bad day or page; the saved split and cameras restored; the
// points' double click and configuration button.

#include "clientlib/device/devicetreeview.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/core/pluginmanage.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/widgets/basewidget.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "message/attendanceerrors.h"
#include "message/attendancemessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "plugins/pageplugininterface.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/snap.h"
#include "sim/handlers/user.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/snaprecords.h"
#include "sim/simscope.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

#include <memory>

namespace {

// Opens the attendance live page from its plug-in library, feeds a simulator with punches and
// recognised faces, and checks what the page's list, point tree and video windows then show. A
// punch goes in by a control request or straight into the store, comes back as a notice to the
// sessions, and is read from the list by row, column and role. The tests share one signed-in
// session, one plug-in object and one store whose punches pile up, so their order matters: a
// running person counter hands out people, and a later test derives its expected total from it.
// Pages are released and the saved split is cleared after each test.
constexpr int kWaitMs = 20000;
constexpr int kGroup = 60;
// One number is the id of both the time rule and the shift that uses it, each in its own
// collection.
constexpr int kRule = 60;
// Persons 96001 ... of the test group, in library 1.
constexpr int kFirstPerson = 96001;
// The limit on people the tests may take from m_nextPerson. A full run uses nine: one for the
// reopened page, five for the standings, and one each for the notice, the face and the row cap.
// Past twelve, a person would not belong to the group.
constexpr int kPersons = 12;
// Of the other columns, the tests read the time in 0, the group in 2, the point in 3 and the
// temperature in 5.
constexpr int kStandingColumn = 4;
// Column 0 carries the person's id under this role, which lets rowOf find a row without relying on
// displayed names.
constexpr int kPersonIdRole = Qt::UserRole + 2;

// Has to be the day the test clock is set to in initTestCase, so that punches written for it are
// today's punches to the page.
const char kToday[] = "2024-05-15";

// Joins day and time in the form the messages use: at("08:40:00") gives "2024-05-15 08:40:00".
std::string at(const char *time)
{
    return std::string(kToday) + " " + time;
}

} // namespace

// The private slots run in the order declared here. A test that takes a person from m_nextPerson
// must stand before pointsPlayAndConfigure if its punch is to be in the total checked there.
class tst_AttendanceVideoPlugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void pluginSteps();
    void reopenedPageStartsFresh();
    void punchStanding_data();
    void punchStanding();
    void noticeOnlyToWhoSeesThePointAndMayOpenThePage();
    void refusals_data();
    void refusals();
    void recognisedFacePushed_data();
    void recognisedFacePushed();
    void listKeepsHundredRows();
    void savedSplitAndCamerasRestored();
    void pointsPlayAndConfigure();
    void pointsFollowTheirChanges();
    void textsShownWhole();
    void fitsTheWindow_data();
    void fitsTheWindow();

private:
    // Passing false skips the wait for the two load signals and returns the page as soon as it is
    // shown.
    BaseWidget *openPage(bool waitLoaded = true);
    QTableView *table(BaseWidget *page) const
    {
        return page->findChild<QTableView *>(QStringLiteral("tableViewPunches"));
    }
    // The row of a person's punch in the page's list; -1 when none.
    int rowOf(BaseWidget *page, int person) const;
    int punchAt(int handle, int person, const std::string &time);
    void settle(int handle);

    // The clock is declared first and the pages after it, so destruction in reverse order takes
    // the pages down before the owner, the simulator and the clock, as cleanupTestCase does by
    // hand.
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<QWidget> m_owner;
    // Created with m_owner's widget as parent; the tests do not delete it.
    PagePlugin *m_plugin = nullptr;
    // Owns the pages made by openPage until cleanup, also those a test has already released, so
    // their models can still be read.
    std::vector<std::unique_ptr<BaseWidget>> m_pages;
    int m_handle = 0;
    // The demo's point at the library entrance, which serves the test group too.
    std::string m_point;
    // The camera goes by two keys: its uid in records, notices and the point tree, and this
    // numeric channel id in the player's windows and the saved layout.
    int m_pointChannel = 0;
    std::string m_pointDevice;
    QString m_pointName;
    // Goes up by one for each person who punches and never back, so a test does not inherit
    // punches from an earlier one, and its distance from kFirstPerson is the number of people who
    // have punched.
    int m_nextPerson = kFirstPerson;
};

void tst_AttendanceVideoPlugin::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // The tests compare with English words such as "Late", "On" and "punched".
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    // The spy on clickDevConfig names this type as text, and QSignalSpy can record an argument
    // only if its type is registered.
    qRegisterMetaType<ParamMap>("ParamMap");
    // Set before the simulator and the pages start, so that they begin on the fixed day.
    m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning()); // Wednesday 15 May 2024, 10:20
    PluginManage::instance()->setPagePluginDir(QStringLiteral(KELVANE_PAGE_PLUGIN_DIR));
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    m_handle = m_fixture->startSignedIn();
    QVERIFY2(m_handle > 0, qPrintable(m_fixture->error()));
    // Group 60 on a weekday shift of 09:00-18:00: clock-in 08:00-09:30 with
    // five minutes tolerated, clock-out 17:30-20:00 with five minutes.
    m_fixture->sim().runStore([&](SimStore &store) {
        TelvarAttendanceGroup g;
        g.set_id(kGroup);
        // The markup is deliberate: punchStanding and pointsPlayAndConfigure check that it is
        // shown as plain text.
        g.set_attendance_group_name("Live <b>group</b>");
        store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).insert(g);
        // A person needs two records under the same id, 96001 to 96012: the membership, which ties
        // them to the group, and the archive entry, which holds the name.
        for (int i = 0; i < kPersons; ++i) {
            SimAttendanceMember m;
            m.set_id(kFirstPerson + i);
            m.set_attendance_group_id(kGroup);
            m.set_archive_group_id(1);
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).insert(m);
            SimAiPerson person;
            person.set_id(kFirstPerson + i);
            TelvarArchive a;
            a.set_id(kFirstPerson + i);
            a.set_name("Live person " + std::to_string(i + 1));
            a.set_archive_group_id(1);
            person.set_person(a);
            store.table<SimAiPerson>(simcollection::kAiPerson).insert(person);
        }
        TelvarAttendanceTime rule;
        rule.set_id(kRule);
        rule.set_time_name("Live day");
        // Clock times are minutes after midnight and the rest are minutes around them: 540 is
        // 09:00, so 540 - 60 = 480 opens clock-in at 08:00 and 540 + 5 = 545 ends the tolerance at
        // 09:05. For leaving, 1080 - 5 = 1075 makes 17:55 the first time that is not early.
        rule.set_clock_in_time(540);
        rule.set_clock_out_time(1080);
        rule.set_clock_in_time_min(60);
        rule.set_clock_in_time_max(30);
        rule.set_clock_in_time_delay(5);
        rule.set_clock_out_time_min(30);
        rule.set_clock_out_time_max(120);
        rule.set_clock_out_time_early(5);
        store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime).insert(rule);
        SimAttendanceShift shift;
        shift.set_id(kRule);
        ST_MSGAttendanceShift plan;
        TelvarAttendanceClass head;
        head.set_id(kRule);
        head.set_cycle_time_unit(1);
        head.set_cycle_time_value(1);
        plan.set_attendance_class(head);
        std::vector<ShiftDayRules> days;
        // Days 1 to 5 get the rule, and the test day, a Wednesday, is one of them.
        for (int d = 1; d <= 5; ++d) {
            ShiftDayRules day;
            day.set_day(d);
            day.set_time_rule_ids({kRule});
            days.push_back(day);
        }
        plan.set_day_time_rules(days);
        shift.set_shift(plan);
        store.table<SimAttendanceShift>(simcollection::kAttendanceShift).insert(shift);
        // Ties the group to the shift for a span that includes the test day. Without it the group
        // would have no rule to judge a punch by.
        TelvarAttendanceGroupSchedule schedule;
        schedule.set_attendance_group_id(kGroup);
        schedule.set_attendance_class_id(kRule);
        schedule.set_start_time("2024-05-01 00:00:00");
        schedule.set_end_time("2024-05-31 00:00:00");
        store.table<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule).insert(schedule);

        const TelvarDevice *entrance = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [](const TelvarDevice &d) { return d.get_device_name() == "Library Entrance"; });
        // A QVERIFY in here would leave just the lambda, so a failed lookup returns and leaves
        // m_point empty for the check after the store call.
        if (!entrance)
            return;
        m_pointDevice = entrance->get_device_uid();
        const TelvarChannel *channel = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                [&](const TelvarChannel &c) { return c.get_device_id() == entrance->get_id(); });
        if (!channel)
            return;
        m_point = channel->get_channel_uid();
        m_pointName = QString::fromStdString(channel->get_channel_name());
        m_pointChannel = channel->get_id();
        auto &points = store.table<SimAttendancePoint>(simcollection::kAttendancePoint);
        const SimAttendancePoint *stored = points.findFirst(
                [&](const SimAttendancePoint &p) { return p.get_point().get_dev_chn_uid() == m_point; });
        if (!stored)
            return;
        // The store hands out const rows, so the point is copied, changed and written back. The
        // new group is added to those the point already serves, which keeps the demo's own groups
        // working.
        SimAttendancePoint row = *stored;
        ST_MSGAttendanceMapDeviceStrategy point = row.get_point();
        std::vector<int> groups = point.get_attendance_group_ids();
        groups.push_back(kGroup);
        point.set_attendance_group_ids(groups);
        row.set_point(point);
        points.update(row);
    });
    QVERIFY(!m_point.empty());
    m_owner = std::make_unique<QWidget>();
    PagePluginFactory *factory =
            PluginManage::instance()->pagePlugin(QLatin1String(PagePluginLibrary::kAttendanceVideo));
    QVERIFY(factory);
    // A widget-based plug-in: no object for a parent that is no widget.
    QObject notAWidget;
    QVERIFY(!factory->create(&notAWidget));
    m_plugin = factory->create(m_owner.get());
    QVERIFY(m_plugin);
}

void tst_AttendanceVideoPlugin::cleanupTestCase()
{
    // Users go before what they use: the pages, then the plug-in's owner, then the simulator, and
    // the clock last.
    m_pages.clear();
    m_owner.reset();
    m_fixture.reset();
    m_clock.reset();
}

void tst_AttendanceVideoPlugin::cleanup()
{
    // A test may have released its page already, so releaseResource has to bear a second call. It
    // comes before the deletion, as when a tab is closed.
    for (auto &page : m_pages)
        page->releaseResource();
    m_pages.clear();
    // An empty entry takes away whatever split a test left behind, so the next page starts from
    // its default.
    SavedPreviews::set(FunctionAttendancePreview, 0, PREVIEWCONFIGPARAM());
}

// The plug-in works in two steps: init hands out a number and getWidget turns it into a page
// without a parent, which m_pages then owns. Null means that a step failed or that loading took
// longer than kWaitMs, so callers check the result first.
BaseWidget *tst_AttendanceVideoPlugin::openPage(bool waitLoaded)
{
    const int number = m_plugin->init(nullptr);
    BaseWidget *page = number > 0 ? m_plugin->getWidget(number) : nullptr;
    if (!page)
        return nullptr;
    m_pages.emplace_back(page);
    // A child of the page, so it checks the list model for as long as the page lives and goes with
    // it.
    new QAbstractItemModelTester(table(page)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, page);
    // Both spies exist before the page is shown, so a quick load is not missed. The signals are
    // named as text because they belong to the page class inside the library, and here it is known
    // as a BaseWidget.
    QSignalSpy view(page, SIGNAL(viewLoaded(bool)));
    QSignalSpy punches(page, SIGNAL(punchesLoaded(bool)));
    page->resize(1500, 800);
    page->show();
    page->doAfterWidgetShow();
    // The view and the punches load separately and may finish in either order, so both signals are
    // awaited.
    if (waitLoaded && !(QTest::qWaitFor([&] { return !view.isEmpty() && !punches.isEmpty(); }, kWaitMs)))
        return nullptr;
    return page;
}

// Searches from the top, and the list is newest first, so a person with several punches is found
// at the latest one.
int tst_AttendanceVideoPlugin::rowOf(BaseWidget *page, int person) const
{
    QAbstractItemModel *model = table(page)->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data(kPersonIdRole).toInt() == person)
            return r;
    }
    return -1;
}

// Returns the delivered count when the request succeeds and the error code when it fails. Callers
// compare with 1, so a refusal shows its code in the failure message.
int tst_AttendanceVideoPlugin::punchAt(int handle, int person, const std::string &time)
{
    TelvarSimControlRequestMessage req;
    req.set_action("attendance_punch");
    req.set_target_op(m_point);
    req.set_value(person);
    req.set_notify_op(time);
    req.set_count(365);
    TelvarSimControlResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    return code == 0 ? resp.get_delivered() : code;
}

void tst_AttendanceVideoPlugin::settle(int handle)
{
    // Refused or not: the answer comes after anything pushed before it.
    TelvarGetAttendanceLiveViewRequestMessage probe;
    probe.set_day(kToday);
    TelvarGetAttendanceLiveViewResponseMessage answer;
    DAX_SendReqAndRecvResp(handle, probe, answer);
    // Notices queued for this thread are seen once its events have run. Tests call settle before
    // claiming that nothing came, or that nothing came twice; without it such a check could pass
    // too early.
    QCoreApplication::processEvents();
}

void tst_AttendanceVideoPlugin::pluginSteps()
{
    const int first = m_plugin->init(nullptr);
    const int second = m_plugin->init(nullptr);
    QVERIFY(first > 0 && second > first);
    // Becomes null when the page is deleted, which the check after the delete relies on.
    QPointer<BaseWidget> one = m_plugin->getWidget(first);
    BaseWidget *two = m_plugin->getWidget(second);
    QVERIFY(one && two && one != two);
    // No parent, so whoever asked for the page must delete it.
    QVERIFY(!one->parent());
    // Compared by name because the class lives in the library and its header is not included here.
    QCOMPARE(one->metaObject()->className(), "AttendancePreviewWidget");
    // Numbers that init never gave out yield null: 0, and the one after the newest.
    QVERIFY(!m_plugin->getWidget(0));
    QVERIFY(!m_plugin->getWidget(second + 1));
    // A released page is freed once and forgotten.
    one->releaseResource();
    delete one.data();
    QVERIFY(one.isNull());
    QVERIFY(!m_plugin->getWidget(first));
    // Deleting the first page must not disturb the second: its number still leads to the same
    // object.
    QCOMPARE(m_plugin->getWidget(second), two);
    delete two;
}

// A page closed (released, as the tab widget does) and one opened again by
// the same plug-in object: the new page takes each notice once, the old one
// none.
void tst_AttendanceVideoPlugin::reopenedPageStartsFresh()
{
    BaseWidget *closed = openPage();
    QVERIFY(closed);
    // Released but still alive in m_pages, so its list can be read at the end to show that it took
    // in nothing more.
    closed->releaseResource();
    BaseWidget *page = openPage();
    QVERIFY(page);
    QVERIFY(page != closed);
    const int before = table(closed)->model()->rowCount();
    QSignalSpy added(page, SIGNAL(punchAdded(int)));
    const int person = m_nextPerson++;
    QCOMPARE(punchAt(m_handle, person, at("08:40:00")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(page, person) >= 0, kWaitMs);
    // Waiting for the row proves that one notice came; settling first gives a second one the
    // chance to arrive before the count is compared.
    settle(m_handle);
    QCOMPARE(added.count(), 1);
    QCOMPARE(table(closed)->model()->rowCount(), before);
    QCOMPARE(rowOf(closed, person), -1);
}

void tst_AttendanceVideoPlugin::punchStanding_data()
{
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QStringList>("shown");
    // The tolerance runs to 09:05, so 09:04 is "Normal" and 09:06 in the next row is "Late".
    QTest::newRow("on time within the delay") << QStringList{"09:04:00"} << QStringList{"Normal"};
    QTest::newRow("late beyond the delay") << QStringList{"09:06:00"} << QStringList{"Late"};
    QTest::newRow("a later punch keeps the earlier on-time clock-in")
            << QStringList{"08:55:00", "09:20:00"} << QStringList{"Normal", "Normal"};
    // 07:30 is before clock-in opens at 08:00, so the punch is listed with an empty standing.
    QTest::newRow("outside every window") << QStringList{"07:30:00"} << QStringList{QString()};
    QTest::newRow("leaving early, then after the tolerance")
            << QStringList{"17:40:00", "17:56:00"} << QStringList{"Left early", "Normal"};
}

void tst_AttendanceVideoPlugin::punchStanding()
{
    QFETCH(QStringList, times);
    QFETCH(QStringList, shown);
    BaseWidget *page = openPage();
    QVERIFY(page);
    // A new person for each data row, because a standing depends on the person's earlier punches
    // that day.
    const int person = m_nextPerson++;
    QAbstractItemModel *model = table(page)->model();
    for (int i = 0; i < times.size(); ++i) {
        QCOMPARE(punchAt(m_handle, person, at(times.at(i).toLatin1().constData())), 1);
        // Newest first: the punch just taken is the person's top row.
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(page, person) >= 0
                                         && model->index(rowOf(page, person), 0).data().toString() == times.at(i),
                                 kWaitMs);
        QCOMPARE(model->index(rowOf(page, person), kStandingColumn).data().toString(), shown.at(i));
    }
    // A page opened now reads the same standings from the day's punches.
    BaseWidget *again = openPage();
    QVERIFY(again);
    QAbstractItemModel *read = table(again)->model();
    QStringList readBack;
    // Read from the bottom up, so the person's punches come out oldest first, the order in which
    // shown lists them.
    for (int r = read->rowCount() - 1; r >= 0; --r) {
        if (read->index(r, 0).data(kPersonIdRole).toInt() == person)
            readBack << read->index(r, kStandingColumn).data().toString();
    }
    QCOMPARE(readBack, shown);
    // Names from the server are text, in the cell and in its tooltip.
    const QModelIndex group = read->index(rowOf(again, person), 2);
    QCOMPARE(group.data().toString(), QStringLiteral("Live <b>group</b>"));
    QVERIFY(group.data(Qt::ToolTipRole).toString().contains(QStringLiteral("&lt;b&gt;")));
}

void tst_AttendanceVideoPlugin::noticeOnlyToWhoSeesThePointAndMayOpenThePage()
{
    // Two sessions that must not be told, for different reasons, and one that must: the guard
    // lacks the point and the auditor lacks the page.
    const int guard = m_fixture->login(QStringLiteral("guard"));
    const int auditor = m_fixture->login(QStringLiteral("auditor"));
    const int admin = m_fixture->login();
    QVERIFY(guard > 0 && auditor > 0 && admin > 0);
    // Starts as true, and a missing user also counts as seeing the point, so the precondition
    // below fails rather than passing without proof.
    bool guardSeesPoint = true;
    m_fixture->sim().runStore([&](SimStore &store) {
        const TelvarUser *user = store.table<TelvarUser>(simcollection::kUser).findFirst(
                [](const TelvarUser &u) { return u.get_user_name() == "guard"; });
        guardSeesPoint = !user || SimScope::ofUser(store, *user).channel(m_point) == 0;
    });
    QVERIFY2(!guardSeesPoint, "the guard's organisation holds no library entrance");

    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    // The notifier reports for all sessions of this program, with the handle as first argument and
    // the message as second, so notices are counted per session and person. Messages of other
    // types give a null cast and add nothing.
    auto noticesTo = [&pushes](int handle, int person) {
        int n = 0;
        for (const QList<QVariant> &args : qAsConst(pushes)) {
            const auto message = args.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
            const auto *notice = dynamic_cast<const TelvarAttendancePunchNotifyMessage *>(message.data());
            n += notice && args.at(0).toInt() == handle && notice->get_punch().get_person_id() == person;
        }
        return n;
    };
    const int person = m_nextPerson++;
    QCOMPARE(punchAt(admin, person, at("08:45:00")), 1);
    QTRY_COMPARE_WITH_TIMEOUT(noticesTo(admin, person), 1, kWaitMs);
    // Each session is settled on its own connection, since an answer on one says nothing about
    // what is still on its way to another.
    settle(guard);
    settle(auditor);
    QCOMPARE(noticesTo(guard, person), 0);
    QCOMPARE(noticesTo(auditor, person), 0);
    // The guard reads no point it does not see; the auditor may not open the page.
    TelvarGetAttendanceLiveViewRequestMessage view;
    view.set_day(kToday);
    TelvarGetAttendanceLiveViewResponseMessage answer;
    QCOMPARE(DAX_SendReqAndRecvResp(guard, view, answer), 0);
    for (const ST_MSGAttendanceLivePoint &p : answer.get_points())
        QVERIFY(p.get_dev_chn_uid() != m_point);
    QCOMPARE(DAX_SendReqAndRecvResp(auditor, view, answer), int(TelvarError::NoRight));
    TelvarGetAttendanceLivePunchesRequestMessage page;
    page.set_day(kToday);
    TelvarGetAttendanceLivePunchesResponseMessage punches;
    // The request succeeds for the guard, but the punch just taken at the point must not be among
    // the rows. The list is narrowed, not refused.
    QCOMPARE(DAX_SendReqAndRecvResp(guard, page, punches), 0);
    for (const ST_MSGAttendanceLivePunch &p : punches.get_punches())
        QVERIFY(p.get_dev_chn_uid() != m_point);
}

void tst_AttendanceVideoPlugin::refusals_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("pageNo");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("code");
    // The day must be a real date written as yyyy-MM-dd and nothing more; the first three rows
    // break the form, the length and the calendar.
    QTest::newRow("a day without leading zeros") << "2024-5-15" << 1 << 100 << int(TelvarError::AttendanceLiveDayInvalid);
    QTest::newRow("a time, not a day") << "2024-05-15 10:00:00" << 1 << 100
                                       << int(TelvarError::AttendanceLiveDayInvalid);
    QTest::newRow("no such day") << "2024-02-30" << 1 << 100 << int(TelvarError::AttendanceLiveDayInvalid);
    QTest::newRow("page size 0") << kToday << 1 << 0 << int(TelvarError::AttendanceLivePageInvalid);
    // One above the bound: pages may hold 1 to 100 rows.
    QTest::newRow("page size above the bound") << kToday << 1 << 101 << int(TelvarError::AttendanceLivePageInvalid);
    QTest::newRow("page 0") << kToday << 0 << 100 << int(TelvarError::AttendanceLivePageInvalid);
    // Page 11 of 100 would be rows 1001 to 1100, past the limit. Page 10 ends exactly at row 1000
    // and is accepted in the next row.
    QTest::newRow("beyond the first 1000 rows") << kToday << 11 << 100 << int(TelvarError::AttendanceLivePageInvalid);
    QTest::newRow("the last page allowed") << kToday << 10 << 100 << 0;
}

void tst_AttendanceVideoPlugin::refusals()
{
    QFETCH(QString, day);
    QFETCH(int, pageNo);
    QFETCH(int, pageSize);
    QFETCH(int, code);
    const int admin = m_fixture->login();
    TelvarGetAttendanceLivePunchesRequestMessage req;
    req.set_day(day.toStdString());
    req.set_page_no(pageNo);
    req.set_page_size(pageSize);
    TelvarGetAttendanceLivePunchesResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, req, resp), code);
    // A refusal must not carry rows along with its code.
    if (code != 0)
        QVERIFY(resp.get_punches().empty());
    // True for the three bad days alone. The live view request takes a day but no page, so it is
    // tried with those and must refuse them with the same code.
    if (pageSize == 100 && pageNo == 1) {
        TelvarGetAttendanceLiveViewRequestMessage view;
        view.set_day(day.toStdString());
        TelvarGetAttendanceLiveViewResponseMessage answer;
        QCOMPARE(DAX_SendReqAndRecvResp(admin, view, answer), code);
        QVERIFY(answer.get_points().empty());
    }
}

void tst_AttendanceVideoPlugin::listKeepsHundredRows()
{
    BaseWidget *page = openPage();
    QVERIFY(page);
    const int person = m_nextPerson++;
    // Later than every other punch of the day.
    QTime t(20, 0, 0);
    m_fixture->sim().runStore([&](SimStore &store) {
        // Taken directly in the store within one call, which spares 130 control requests. The
        // notices still reach the page as they do for punchAt.
        for (int i = 0; i < 130; ++i)
            simattendance::takePunch(store, m_point, person,
                                     QDateTime(QDate(2024, 5, 15), t.addSecs(i)), telvar::kUnsetInt);
    });
    QAbstractItemModel *model = table(page)->model();
    // The punches arrive in order, so once the last one is on top, 129 seconds after eight, the
    // earlier ones have been handled too and the row count is final.
    QTRY_COMPARE_WITH_TIMEOUT(model->index(0, 0).data().toString(), t.addSecs(129).toString(QStringLiteral("hh:mm:ss")),
                              kWaitMs);
    QCOMPARE(model->rowCount(), 100);
    // The oldest kept is the hundredth newest.
    QCOMPARE(model->index(99, 0).data().toString(), t.addSecs(30).toString(QStringLiteral("hh:mm:ss")));
    // Unmeasured: no temperature shown.
    QCOMPARE(model->index(0, 5).data().toString(), QString());
    // The day's first page is the same hundred.
    BaseWidget *again = openPage();
    QVERIFY(again);
    QAbstractItemModel *read = table(again)->model();
    // A page that loads the list must end up with what a page that grew it by notices holds, both
    // in length and at both ends.
    QCOMPARE(read->rowCount(), 100);
    QCOMPARE(read->index(0, 0).data().toString(), model->index(0, 0).data().toString());
    QCOMPARE(read->index(99, 0).data().toString(), model->index(99, 0).data().toString());
}

void tst_AttendanceVideoPlugin::recognisedFacePushed_data()
{
    QTest::addColumn<bool>("member");
    QTest::addColumn<bool>("atPoint");
    QTest::addColumn<bool>("pushed");
    // The three cases vary who is seen and where; a push needs both a member of the group and a
    // camera that is a point.
    QTest::newRow("a member's face at the point") << true << true << true;
    QTest::newRow("a stranger at the point") << false << true << false;
    QTest::newRow("a member's face at a camera that is no point") << true << false << false;
}

// A face the point's camera recognises (stored as the live comparisons and
// the demo's faces store theirs) reaches an open page as it happens, as a
// punch taken in does; not a stranger, nor a face elsewhere, nor to the
// guard, who does not see the point.
void tst_AttendanceVideoPlugin::recognisedFacePushed()
{
    QFETCH(bool, member);
    QFETCH(bool, atPoint);
    QFETCH(bool, pushed);
    BaseWidget *page = openPage();
    QVERIFY(page);
    const int guard = m_fixture->login(QStringLiteral("guard"));
    QVERIFY(guard > 0);
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    // Counted by source and not by person, so that a notice naming an unexpected person would
    // still show up in the rows that expect none.
    auto faceNotices = [&pushes](int handle) {
        int n = 0;
        for (const QList<QVariant> &args : qAsConst(pushes)) {
            const auto message = args.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
            const auto *notice = dynamic_cast<const TelvarAttendancePunchNotifyMessage *>(message.data());
            n += notice && args.at(0).toInt() == handle && notice->get_punch().get_source() == 2;
        }
        return n;
    };
    // A person who has not punched yet only where the face is one.
    const int person = pushed ? m_nextPerson++ : m_nextPerson - 1;
    // The unpushed faces are a minute later, so they cannot be mistaken for the pushed one.
    const std::string time = at(pushed ? "08:50:00" : "08:51:00");
    // Stays 0 if the camera is not found or the snap is not stored, which the check after the
    // store call catches. Without it, the rows that expect no notice would pass although nothing
    // had happened.
    int snapId = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        std::string channelUid = m_point;
        int deviceId = 0;
        if (const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).find(m_pointChannel))
            deviceId = c->get_device_id();
        if (!atPoint) {
            const TelvarDevice *canteen = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                    [](const TelvarDevice &d) { return d.get_device_name() == "Canteen Face Camera"; });
            const TelvarChannel *c = canteen ? store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                                                       [&](const TelvarChannel &ch) {
                                                           return ch.get_device_id() == canteen->get_id();
                                                       })
                                             : nullptr;
            channelUid = c ? c->get_channel_uid() : std::string();
            deviceId = c ? c->get_device_id() : 0;
        }
        if (channelUid.empty())
            return;
        SimFaceSnap snap;
        snap.set_device_id(deviceId);
        TelvarSearchSnapFaceInfo info;
        info.set_channel_uid(channelUid);
        info.set_snap_time(time);
        info.set_temperature(36.4);
        info.set_face_url("snaps/live-face.jpg");
        // A stranger is a snap without an archive entry or a similarity; the other fields are the
        // same as a member's.
        if (member) {
            TelvarArchive archive;
            archive.set_id(person);
            archive.set_name("Live person");
            archive.set_archive_group_id(1);
            info.set_archive(archive);
            info.set_similarity(93);
        }
        snap.set_info(info);
        if (simAddFaceSnap(store, snap))
            snapId = snap.get_id();
    });
    QVERIFY(snapId > 0);
    QAbstractItemModel *model = table(page)->model();
    if (pushed) {
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(page, person) >= 0, kWaitMs);
        const int row = rowOf(page, person);
        QCOMPARE(model->index(row, 0).data().toString(), QStringLiteral("08:50:00"));
        QCOMPARE(model->index(row, 3).data().toString(), m_pointName);
        // 08:50 lies between the opening at 08:00 and the end of the tolerance at 09:05.
        QCOMPARE(model->index(row, kStandingColumn).data().toString(), QStringLiteral("Normal"));
        // The spy hears the push after the page may already show its row.
        QTRY_COMPARE_WITH_TIMEOUT(faceNotices(m_handle), 1, kWaitMs);
    } else {
        settle(m_handle);
        QCOMPARE(faceNotices(m_handle), 0);
    }
    // Checked in each data row, also the one where a notice does go out to the page's session.
    settle(guard);
    QCOMPARE(faceNotices(guard), 0);
}

void tst_AttendanceVideoPlugin::savedSplitAndCamerasRestored()
{
    // The entry the last run saved: nine windows, the point's camera in window 3.
    PREVIEWCONFIGPARAM saved;
    saved.uuid = QStringLiteral("-6");
    saved.layoutId = QStringLiteral("-1");
    saved.functionId = FunctionAttendancePreview;
    saved.layoutMode = QString::number(FormPlayer::modeForWindowCount(9));
    // Pairs of channel id and window number, the same form that getCurrLayoutList returns further
    // down.
    saved.layoutInfo = {qMakePair(m_pointChannel, 3)};
    // Has to be in place before the page opens, since the page takes the entry up while it starts.
    SavedPreviews::set(FunctionAttendancePreview, 0, saved);
    BaseWidget *first = openPage();
    QVERIFY(first);
    auto *player = first->findChild<FormVideoPlayer *>(QStringLiteral("videoPlayWidget"));
    // Polled because playing starts some time after the page has loaded; the window count needs no
    // such wait.
    QTRY_COMPARE_WITH_TIMEOUT(player->channelOfWnd(3), m_pointChannel, kWaitMs);
    QCOMPARE(player->getWndCount(), 9);
    QVERIFY(first->findChild<QPushButton *>(QStringLiteral("pushButtonSplit9"))->isChecked());
    // Consumed: a page opened afterwards starts with four windows playing the points.
    QCOMPARE(SavedPreviews::get(FunctionAttendancePreview, 0).layoutMode, QString());
    BaseWidget *fresh = openPage();
    QVERIFY(fresh);
    auto *freshPlayer = fresh->findChild<FormVideoPlayer *>(QStringLiteral("videoPlayWidget"));
    QCOMPARE(freshPlayer->getWndCount(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(freshPlayer->channelOfWnd(1) > 0, kWaitMs);

    // What the tab widget saves of the first page at the quit comes back
    // whole at the next start.
    PREVIEWCONFIGPARAM entry = saved;
    entry.layoutMode = first->getCurLayoutMode();
    entry.layoutInfo = first->getCurrLayoutList();
    QCOMPARE(entry.layoutMode, saved.layoutMode);
    QCOMPARE(entry.layoutInfo, saved.layoutInfo);
    first->releaseResource();
    fresh->releaseResource();
    SavedPreviews::set(FunctionAttendancePreview, 0, entry);
    BaseWidget *restarted = openPage();
    QVERIFY(restarted);
    auto *restored = restarted->findChild<FormVideoPlayer *>(QStringLiteral("videoPlayWidget"));
    QTRY_COMPARE_WITH_TIMEOUT(restored->channelOfWnd(3), m_pointChannel, kWaitMs);
    QCOMPARE(restarted->getCurLayoutMode(), saved.layoutMode);
    // A restored split stays as it was saved: window 1 was empty and remains so, whereas the fresh
    // page above put a point there by itself.
    QCOMPARE(restored->channelOfWnd(1), 0);
}

void tst_AttendanceVideoPlugin::pointsPlayAndConfigure()
{
    BaseWidget *page = openPage();
    QVERIFY(page);
    auto *points = page->findChild<QTreeWidget *>(QStringLiteral("treeWidgetPoints"));
    QVERIFY(points);
    QTreeWidgetItem *entrance = nullptr;
    // The item is found by the camera's uid, stored under a role in column 0, and not by its
    // visible name.
    for (int i = 0; i < points->topLevelItemCount(); ++i) {
        if (points->topLevelItem(i)->data(0, Qt::UserRole + 1).toString() == QString::fromStdString(m_point))
            entrance = points->topLevelItem(i);
    }
    QVERIFY(entrance);
    QCOMPARE(entrance->text(0), m_pointName);
    QVERIFY(!m_pointName.isEmpty());
    QVERIFY(entrance->text(1).contains(QStringLiteral("Live <b>group</b>")));
    QCOMPARE(entrance->text(2), QStringLiteral("On"));
    // The group's day: persons scheduled today, of them those who punched.
    auto *groups = page->findChild<QTreeWidget *>(QStringLiteral("treeWidgetGroups"));
    const auto found = groups->findItems(QStringLiteral("Live <b>group</b>"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // Every person the tests before punched for is counted once.
    QCOMPARE(found.first()->text(1),
             QStringLiteral("%1 of %2 punched").arg(m_nextPerson - kFirstPerson).arg(kPersons));

    auto *button = page->findChild<QPushButton *>(QStringLiteral("pushButtonDevConfig"));
    QVERIFY(button && button->isVisible());
    // The button acts on the current point, so with none selected it has to be disabled.
    points->setCurrentItem(nullptr);
    QVERIFY(!button->isEnabled());
    points->setCurrentItem(entrance);
    QVERIFY(button->isEnabled());
    QSignalSpy config(page, SIGNAL(clickDevConfig(int, ParamMap)));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(config.count(), 1);
    QCOMPARE(config.at(0).at(0).toInt(), int(FunctionDeviceConfig));
    // The signal carries the uid of the device that owns the camera, not the camera's own uid by
    // which the tree item was found.
    QCOMPARE(config.at(0).at(1).value<ParamMap>().value(QStringLiteral("deviceUid")),
             QString::fromStdString(m_pointDevice));

    // A double click plays the point's camera in the selected window.
    auto *player = page->findChild<FormVideoPlayer *>(QStringLiteral("videoPlayWidget"));
    // The last of the four windows a page has when nothing was saved, so a camera appearing there
    // comes from the double click.
    player->setSelectedWnd(4);
    const QRect cell = points->visualItemRect(entrance);
    // On the camera's name, at the row's left.
    const QPoint name(12, cell.center().y());
    // A single click comes first, as with a real mouse. Both go to the viewport, because
    // visualItemRect gives viewport coordinates.
    QTest::mouseClick(points->viewport(), Qt::LeftButton, Qt::NoModifier, name);
    QTest::mouseDClick(points->viewport(), Qt::LeftButton, Qt::NoModifier, name);
    // Playing leaves the selection where it was and does not move it to another window.
    QCOMPARE(player->getSelectedWndId(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(player->channelOfWnd(4), m_pointChannel, kWaitMs);
}

// A point switched off on the configuration page, which tells the device
// trees so, reads as off here without reopening the page.
void tst_AttendanceVideoPlugin::pointsFollowTheirChanges()
{
    BaseWidget *page = openPage();
    QVERIFY(page);
    auto *points = page->findChild<QTreeWidget *>(QStringLiteral("treeWidgetPoints"));
    // Looks the item up anew at each call, because a reload may rebuild the items and leave a kept
    // pointer dangling. An empty result means that the point is missing.
    const auto entranceState = [&] {
        for (int i = 0; i < points->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = points->topLevelItem(i);
            if (item->data(0, Qt::UserRole + 1).toString() == QString::fromStdString(m_point))
                return item->text(2);
        }
        return QString();
    };
    QCOMPARE(entranceState(), QStringLiteral("On"));
    // Writes the state straight into the store, 1 for off and 2 for on. The page learns of it
    // through the tree update that follows, not from the write.
    const auto switchPoint = [this](int state) {
        m_fixture->sim().runStore([&](SimStore &store) {
            auto &table = store.table<SimAttendancePoint>(simcollection::kAttendancePoint);
            SimAttendancePoint row = *table.findFirst(
                    [&](const SimAttendancePoint &p) { return p.get_point().get_dev_chn_uid() == m_point; });
            ST_MSGAttendanceMapDeviceStrategy point = row.get_point();
            point.set_enable_state(state);
            row.set_point(point);
            QVERIFY(table.update(row));
        });
    };
    switchPoint(1);
    QSignalSpy view(page, SIGNAL(viewLoaded(bool)));
    DeviceTreeView::instance()->updateDeviceTreeView(DeviceTreeView::kAttendancePoints);
    // QSignalSpy::wait counts only signals sent after it is called, so the reload has to finish
    // through the event loop and not within updateDeviceTreeView.
    QVERIFY(view.wait(kWaitMs));
    QCOMPARE(entranceState(), QStringLiteral("Off"));
    // Besides checking the way back, this leaves the point switched on for the tests that follow.
    switchPoint(2);
    DeviceTreeView::instance()->updateDeviceTreeView(DeviceTreeView::kAttendancePoints);
    QVERIFY(view.wait(kWaitMs));
    QCOMPARE(entranceState(), QStringLiteral("On"));
}

// At the page's usual size every header is shown whole, and every cell
// either whole or with its whole text as a tool tip.
void tst_AttendanceVideoPlugin::textsShownWhole()
{
    BaseWidget *page = openPage();
    QVERIFY(page);
    page->resize(1600, 900);
    QTableView *view = table(page);
    QTRY_VERIFY_WITH_TIMEOUT(view->model()->rowCount() > 0, kWaitMs);
    QCoreApplication::processEvents();
    QStringList cut;
    // Leaves 8 pixels for the space around the text: a text 92 pixels wide needs a column of 100.
    const auto fits = [](const QFontMetrics &metrics, const QString &text, int width) {
        return metrics.horizontalAdvance(text) + 8 <= width;
    };
    // Tool tips are rich text: the text they show.
    const auto shown = [](const QString &tip) { return QTextDocumentFragment::fromHtml(tip).toPlainText(); };
    const QFontMetrics metrics(view->font());
    QAbstractItemModel *model = view->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString header = model->headerData(c, Qt::Horizontal).toString();
        // Headers get no allowance for a tool tip; one that does not fit is a failure, while a
        // cell below may be cut if its tip has the whole text.
        if (!fits(QFontMetrics(view->horizontalHeader()->font()), header, view->columnWidth(c)))
            cut << header;
        // The first 40 rows stand for the list, which can hold 100.
        for (int r = 0; r < qMin(40, model->rowCount()); ++r) {
            const QModelIndex cell = model->index(r, c);
            const QString text = cell.data().toString();
            if (!fits(metrics, text, view->columnWidth(c)) && shown(cell.data(Qt::ToolTipRole).toString()) != text)
                cut << text;
        }
    }
    auto *points = page->findChild<QTreeWidget *>(QStringLiteral("treeWidgetPoints"));
    QVERIFY(points && points->topLevelItemCount() > 0);
    const QFontMetrics pointMetrics(points->font());
    for (int c = 0; c < points->columnCount(); ++c) {
        if (!fits(QFontMetrics(points->header()->font()), points->headerItem()->text(c), points->columnWidth(c)))
            cut << points->headerItem()->text(c) + QStringLiteral(" (%1 of %2)").arg(points->columnWidth(c)).arg(points->width());
        for (int i = 0; i < points->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = points->topLevelItem(i);
            if (!fits(pointMetrics, item->text(c), points->columnWidth(c)) && shown(item->toolTip(c)) != item->text(c))
                cut << item->text(c);
        }
    }
    // The same name may be cut in many rows; the message lists it once.
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
}

void tst_AttendanceVideoPlugin::fitsTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QLocale::Language>("language");
    // The page as a 1280x800 and a 1280x720 window hold it.
    for (const QSize size : {QSize(1270, 700), QSize(1270, 620)}) {
        QTest::addRow("%dx%d English", size.width(), size.height()) << size << QLocale::English;
        QTest::addRow("%dx%d Chinese", size.width(), size.height()) << size << QLocale::Chinese;
    }
}

// In a window 1280 pixels wide, in either language, the points, the live
// windows and today's punches lie side by side inside the page, every
// column of the punches within the list: nothing lies beyond the window's
// right edge.
void tst_AttendanceVideoPlugin::fitsTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(QLocale::Language, language);
    // Switched before the page is opened, so that it is built with the texts of that language.
    KelvaneTest::useLanguage(language);
    // A failed check returns from the test early, and the guard still brings English back for
    // whatever runs next.
    const auto restore = qScopeGuard([] { KelvaneTest::useLanguage(QLocale::English); });
    BaseWidget *page = openPage();
    QVERIFY(page);
    // The desktop's font size, 9 points on its 100-dpi screen (the test
    // platform's own is larger).
    QFont desktop;
    // 9 points at 100 dots per inch are 9 * 100 / 72 = 12.5 pixels, rounded up to 13. A size in
    // pixels does not depend on the screen the test runs on.
    desktop.setPixelSize(13);
    page->setFont(desktop);
    QTableView *view = table(page);
    view->setFont(desktop);
    page->resize(size);
    // Needs at least one row, so that the column widths are measured on a filled list.
    QTRY_VERIFY_WITH_TIMEOUT(view->model()->rowCount() > 0, kWaitMs);
    QCoreApplication::processEvents();
    // A page wider than the window at its least is cut at the window's edge.
    QCOMPARE(page->width(), size.width());
    for (const char *name : {"widgetPoints", "widgetPunches"}) {
        auto *panel = page->findChild<QWidget *>(QLatin1String(name));
        QVERIFY(panel);
        // The panel's corner is mapped into the page's coordinates, because the panel may sit
        // inside other widgets and its own position would be relative to those.
        const QRect at(panel->mapTo(page, QPoint(0, 0)), panel->size());
        QVERIFY2(page->rect().contains(at), qPrintable(QStringLiteral("%1 at %2..%3 of %4")
                                                               .arg(QLatin1String(name))
                                                               .arg(at.left())
                                                               .arg(at.right())
                                                               .arg(page->width())));
    }
    int columns = 0;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        columns += view->columnWidth(c);
    // Compared with the viewport and not the list itself, since the frame and a vertical scroll
    // bar take room from the columns.
    QVERIFY2(columns <= view->viewport()->width(),
             qPrintable(QStringLiteral("%1 of %2").arg(columns).arg(view->viewport()->width())));
}

// The moc include after this line is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_AttendanceVideoPlugin)
#include "tst_attendancevideoplugin.moc"
