// The integrated-monitoring screen's own operations against the simulator:
// the device and snapshot figures accepted at once and pushed after to the
// session that asked, for the organisation asked; today's figures of person
// groups, one record per group asked that the session sees; an
// organisation the session does not see is refused, nothing pushed.

#include "clientlib/monitor/daxclientmonitormanager.h"
#include "message/monitormessages.h"
#include "message/telvarerrorcode.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// Demo: organisation 1 is the root, 2 the harbour district, the guard's.
constexpr int kRoot = 1;
constexpr int kHarbourDistrict = 2;

} // namespace

// QtTest runs the private slots in the order declared, with init() before and cleanup() after each
// test. No test therefore depends on the session or pushes of the one before it.
class tst_DAXClientMonitorManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void figuresArePushedAfterTheAcceptance();
    void figuresOfAnOrganisationNotSeenAreRefused();
    void groupFiguresAnswerTheGroupsAsked();

private:
    // Held only while a test runs: init() fills it and cleanup() empties it.
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_DAXClientMonitorManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DAXClientMonitorManager::init()
{
    // reset() builds the new fixture before it destroys the one held, so two would overlap here if
    // cleanup() had not already emptied the pointer.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // Each test starts as admin; one that needs another user signs in again itself.
    QVERIFY2(m_fixture->signIn(QStringLiteral("admin")), qPrintable(m_fixture->error()));
}

void tst_DAXClientMonitorManager::cleanup()
{
    m_fixture.reset();
}

void tst_DAXClientMonitorManager::figuresArePushedAfterTheAcceptance()
{
    DAXClientMonitorManager *manager = DAXClientMonitorManager::instance();
    // The spy is connected before the request goes out, so a push that arrives early is still
    // counted.
    QSignalSpy pushed(manager, &DAXClientMonitorManager::signalDevSnapStatistics);
    bool accepted = false;
    TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage request;
    request.orga_id = kRoot;
    manager->getDevStatusStatisticsAndSnapInfoStatisticsOfOrga(
            request, this, [&](TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage &) {
                accepted = true;
            });
    // The wait runs the event loop, which lets the answer arrive. No error callback is passed, so
    // a refusal would show here as a timeout.
    QTRY_VERIFY_WITH_TIMEOUT(accepted, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(pushed.count(), 1, 10000);
    const auto figures = pushed.first().at(0).value<ST_MSGCenterDetectionDevAndSnapStatistics>();
    QCOMPARE(figures.get_orga_id(), kRoot);
    // The sum is tested, not either count, so 0 online and 3 offline passes as well as 3 and 0.
    QVERIFY(figures.get_online_devices() + figures.get_offline_devices() > 0);
}

void tst_DAXClientMonitorManager::figuresOfAnOrganisationNotSeenAreRefused()
{
    QVERIFY2(m_fixture->signIn(QStringLiteral("guard")), qPrintable(m_fixture->error()));
    DAXClientMonitorManager *manager = DAXClientMonitorManager::instance();
    // One spy covers both requests below, so a push caused by the refused one would be caught by
    // the checks at the end.
    QSignalSpy pushed(manager, &DAXClientMonitorManager::signalDevSnapStatistics);
    int refused = 0;
    bool accepted = false;
    TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage request;
    request.orga_id = kRoot;
    manager->getDevStatusStatisticsAndSnapInfoStatisticsOfOrga(
            request, this, [&](TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage &) { accepted = true; },
            [&](const ClientRequestError &error) { refused = error.code(); });
    QTRY_COMPARE_WITH_TIMEOUT(refused, int(TelvarError::NoRight), 10000);
    // Checked only once the refusal has arrived; before that it would hold whatever the outcome.
    QVERIFY(!accepted);
    // The guard's own district is answered, and its figures alone pushed.
    request.orga_id = kHarbourDistrict;
    manager->getDevStatusStatisticsAndSnapInfoStatisticsOfOrga(
            request, this, [&](TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage &) { accepted = true; });
    QTRY_VERIFY_WITH_TIMEOUT(accepted, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(pushed.count(), 1, 10000);
    // If the refused request had pushed anything, the first entry would carry organisation 1, not
    // 2, and fail here.
    QCOMPARE(pushed.first().at(0).value<ST_MSGCenterDetectionDevAndSnapStatistics>().get_orga_id(), kHarbourDistrict);
}

void tst_DAXClientMonitorManager::groupFiguresAnswerTheGroupsAsked()
{
    DAXClientMonitorManager *manager = DAXClientMonitorManager::instance();
    TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage request;
    // MM is the month and mm the minutes; without an AM/PM mark hh runs from 00 to 23. Begin and
    // end get the same instant.
    const std::string now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    request.setBeginTime(now);
    request.setEndTime(now);
    request.setDetailGroupIDList({1});
    bool answered = false;
    std::vector<AttendanceGroupStatistics> records;
    manager->getAttendanceInfoStatisticsOfAttendanceGroup(
            request, this, [&](TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage &answer) {
                answered = true;
                // The records are copied out because the checks run after the callback has
                // returned.
                records = answer.get_records();
            });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
    // A failed comparison leaves the function, so front() below is never called on an empty
    // vector.
    QCOMPARE(records.size(), size_t(1));
    QCOMPARE(records.front().get_group_id(), 1);
}

QTEST_MAIN(tst_DAXClientMonitorManager)
#include "tst_daxclientmonitormanager.moc"
