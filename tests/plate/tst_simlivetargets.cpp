// The simulator's live targets: the pedestrians and vehicles the analysed
// cameras recognise now go only to sessions whose user sees the camera and
// may open the AI recognition page; each is stored where the person and
// vehicle search finds it, as it was pushed, its pictures read with it; the
// control rate and its bounds.

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/platemessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/plate.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

namespace {

// Upper limit for the polling waits. They end as soon as their condition holds, so a long limit
// costs time only when a test fails.
constexpr int kWaitMs = 20000;

// The targets of one camera pushed to one connection.
int targetsOf(QSignalSpy &pushes, int handle, const std::string &camera, std::vector<TelvarSnapRetrieval> *out = nullptr)
{
    int n = 0;
    // The spy records the signal's arguments in order: the connection handle, then the message.
    // qAsConst keeps the loop from detaching the spy's list.
    for (const QList<QVariant> &args : qAsConst(pushes)) {
        const auto message = args.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
        const auto *notice = dynamic_cast<const TelvarStructSnapNotifyMessage *>(message.data());
        // One notifier serves all the connections of this process, so the handle must be compared.
        // Other kinds of notice fail the cast and are skipped before get_snap is reached.
        if (!notice || args.at(0).toInt() != handle || notice->get_snap().get_channel_uid() != camera)
            continue;
        ++n;
        // Targets are appended and the vector isn't cleared, so two calls can gather the targets
        // of two cameras.
        if (out)
            out->push_back(notice->get_snap());
    }
    return n;
}

} // namespace

// One simulator and three logged-in users serve all the tests. The push tests follow one order:
// create the spy, start production through control(), wait until the administrator has received
// enough, stop production, settle the connection in question, and only then count. The
// administrator is the yardstick: that another user got nothing means something only once targets
// have demonstrably been pushed.
class tst_SimLiveTargets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void pushedToWhoSeesTheCameraAndMayOpenThePage_data();
    void pushedToWhoSeesTheCameraAndMayOpenThePage();
    void pushedTargetsAreWhatTheSearchFinds();
    void controlRate_data();
    void controlRate();

private:
    int control(int value, const std::string &cameras);
    // Answered after anything the server pushed this connection before.
    void settle(int handle);

    // Owns the simulator. The three handles below come from its login() and are of use only while
    // it runs.
    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;
    int m_guard = 0;
    int m_auditor = 0;
    // Analysed cameras the guard sees and does not see.
    std::string m_guardCamera;
    std::string m_otherCamera;
};

void tst_SimLiveTargets::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    m_guard = m_fixture->login(QStringLiteral("guard"));
    m_auditor = m_fixture->login(QStringLiteral("auditor"));
    QVERIFY(m_admin > 0 && m_guard > 0 && m_auditor > 0);
    // The lambda fills members that are read right after the call, so this relies on run()
    // returning only when the lambda has finished. The same holds for the later run() and
    // runStore() calls.
    m_fixture->sim().run([&](SimServer &server) {
        // Production is stopped first, so the tests see targets only from the rates they set
        // themselves.
        simplate::setLiveTargetRate(server, 0);
        SimStore &store = server.store();
        const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        const auto &groups = store.table<TelvarGroup>(simcollection::kGroup);
        store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            const TelvarDevice *d = devices.find(c.get_device_id());
            // Face cameras (14) and plate cameras (16), online and analysed.
            if (!d || d->get_iau_id() <= 0 || d->get_device_state() != 1
                || (d->get_device_type_id() != 14 && d->get_device_type_id() != 16))
                return;
            // Sight of a camera is decided by the group of its device: whoSees returns the names
            // of the users who see that group.
            const std::vector<std::string> viewers = SimScope::whoSees(store, groups.find(d->get_group_id()));
            const bool guardSees = std::find(viewers.begin(), viewers.end(), "guard") != viewers.end();
            // The reference picks the member to fill, and the empty check keeps the first match,
            // so later cameras don't replace it.
            std::string &slot = guardSees ? m_guardCamera : m_otherCamera;
            if (slot.empty())
                slot = c.get_channel_uid();
        });
    });
    // The tests need one camera of each sort. Failing here stops the run before an empty uid is
    // used as a camera.
    QVERIFY(!m_guardCamera.empty());
    QVERIFY(!m_otherCamera.empty());
}

void tst_SimLiveTargets::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_SimLiveTargets::cleanup()
{
    // Runs after each test and each data row, also when a check has returned early, so a rate left
    // on can't push targets into the next one.
    control(0, std::string());
}

// Sets the live rate over the administrator's connection and returns the result code, 0 for
// success. The cameras are channel uids joined by commas; an empty string goes with rate 0 to
// stop.
int tst_SimLiveTargets::control(int value, const std::string &cameras)
{
    TelvarSimControlRequestMessage req;
    req.action = "live_targets";
    req.value = value;
    req.target_op = cameras;
    TelvarSimControlResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_admin, req, resp);
}

void tst_SimLiveTargets::settle(int handle)
{
    // The search covers one second of the year 2000, since its content doesn't matter, only that
    // it is a round trip on the same connection.
    TelvarGetSnapInfoRequestMessage probe;
    probe.begin_time = "2000-01-01 00:00:00";
    probe.end_time = "2000-01-01 00:00:01";
    probe.image_types = {2};
    probe.chn_uids = {m_otherCamera};
    TelvarGetSnapInfoResponseMessage answer;
    // Refused or not: the answer comes after the pushes.
    DAX_SendReqAndRecvResp(handle, probe, answer);
    // Lets notifications still queued for this thread reach the spy before the caller counts them.
    QCoreApplication::processEvents();
}

void tst_SimLiveTargets::pushedToWhoSeesTheCameraAndMayOpenThePage_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("guardsCamera");
    QTest::addColumn<bool>("pushed");
    // The rows take the two conditions apart: here both hold, in the second the camera is out of
    // sight, in the third the page is barred.
    QTest::newRow("the guard sees a camera of the harbour") << "guard" << true << true;
    QTest::newRow("the guard does not see a camera elsewhere") << "guard" << false << false;
    QTest::newRow("the auditor sees the camera but may not open the page") << "auditor" << true << false;
}

void tst_SimLiveTargets::pushedToWhoSeesTheCameraAndMayOpenThePage()
{
    QFETCH(QString, user);
    QFETCH(bool, guardsCamera);
    QFETCH(bool, pushed);
    const int handle = user == QLatin1String("guard") ? m_guard : m_auditor;
    const std::string camera = guardsCamera ? m_guardCamera : m_otherCamera;
    // The spy must exist before production starts, or the first pushes would go uncounted.
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    QCOMPARE(control(20, camera), 0);
    // The administrator sees every camera and may open every page.
    QTRY_VERIFY_WITH_TIMEOUT(targetsOf(pushes, m_admin, camera) >= 3, kWaitMs);
    // Production must end before settle(): a target made after the probe's answer could otherwise
    // still arrive after the count.
    QCOMPARE(control(0, std::string()), 0);
    settle(handle);
    // Only whether anything came is compared; the number depends on timing.
    QCOMPARE(targetsOf(pushes, handle, camera) > 0, pushed);
}

void tst_SimLiveTargets::pushedTargetsAreWhatTheSearchFinds()
{
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    QCOMPARE(control(20, m_guardCamera + "," + m_otherCamera), 0);
    // Both cameras must deliver, so that neither part of the target list below is empty.
    QTRY_VERIFY_WITH_TIMEOUT(targetsOf(pushes, m_admin, m_guardCamera) >= 2
                                     && targetsOf(pushes, m_admin, m_otherCamera) >= 2,
                             kWaitMs);
    QCOMPARE(control(0, std::string()), 0);
    settle(m_admin);
    std::vector<TelvarSnapRetrieval> targets;
    targetsOf(pushes, m_admin, m_guardCamera, &targets);
    targetsOf(pushes, m_admin, m_otherCamera, &targets);
    const QDateTime now = QDateTime::currentDateTime();
    int vehicles = 0;
    for (const TelvarSnapRetrieval &pushed : targets) {
        // A face camera gives pedestrians, a plate camera vehicles.
        QVERIFY(pushed.get_image_type() == 2 || pushed.get_image_type() == 4);
        TelvarGetSnapInfoRequestMessage search;
        // Ten minutes either side of now takes in targets pushed moments ago, without depending on
        // the exact second.
        search.begin_time = now.addSecs(-600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
        search.end_time = now.addSecs(600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
        search.image_types = {pushed.get_image_type()};
        search.chn_uids = {pushed.get_channel_uid()};
        // Only one page is requested, so the match must lie within it. Searching by one camera,
        // one type and a short window keeps the list small.
        search.page_size = 200;
        TelvarGetSnapInfoResponseMessage found;
        QCOMPARE(DAX_SendReqAndRecvResp(m_admin, search, found), 0);
        const auto hit = std::find_if(found.get_snap_list().begin(), found.get_snap_list().end(),
                                      [&](const TelvarSnapRetrieval &s) { return s.get_id() == pushed.get_id(); });
        QVERIFY(hit != found.get_snap_list().end());
        // The record found must equal the pushed one as a whole, not just share its id.
        QVERIFY(*hit == pushed);
        QVERIFY(!pushed.get_channel_name().empty());
        if (pushed.get_image_type() != 4)
            continue;
        // The car's plate was read as it passed: the plate search (100 a
        // page at most) finds it.
        search.image_types = {3};
        search.page_size = 100;
        TelvarGetSnapInfoResponseMessage reads;
        QCOMPARE(DAX_SendReqAndRecvResp(m_admin, search, reads), 0);
        // The plate read is looked up by time and plate number rather than by the vehicle record's
        // id. On failure the plate is printed.
        QVERIFY2(std::any_of(reads.get_snap_list().begin(), reads.get_snap_list().end(),
                             [&](const TelvarSnapRetrieval &s) {
                                 return s.get_snap_time() == pushed.get_snap_time()
                                        && s.get_vehicle().get_plate() == pushed.get_vehicle().get_plate();
                             }),
                 pushed.get_vehicle().get_plate().c_str());
        ++vehicles;
    }
    // Without this the plate check could be skipped for every target and the test still pass. It
    // needs at least one of the two cameras to be a plate camera.
    QVERIFY(vehicles > 0);
    // Its card is read with the record, by a user who sees it.
    const TelvarSnapRetrieval &first = targets.front();
    // The result is carried out in a flag because QVERIFY returns from the function it stands in,
    // which inside the lambda would end only the lambda.
    bool readable = false;
    m_fixture->sim().runStore([&](SimStore &store) {
        readable = !simplate::drawPicture(store, QString::fromStdString(first.get_card_url())).isEmpty();
    });
    QVERIFY(readable);
}

void tst_SimLiveTargets::controlRate_data()
{
    QTest::addColumn<int>("perSecond");
    QTest::addColumn<int>("code");
    QTest::newRow("stopped") << 0 << 0;
    // The limit is inclusive: 500 is accepted and 501 refused.
    QTest::newRow("the most") << 500 << 0;
    QTest::newRow("one over the most") << 501 << int(TelvarError::InvalidParam);
    QTest::newRow("negative") << -1 << int(TelvarError::InvalidParam);
}

void tst_SimLiveTargets::controlRate()
{
    QFETCH(int, perSecond);
    QFETCH(int, code);
    // The counter isn't reset between rows, so progress is measured as a difference from this
    // reading.
    int before = 0;
    m_fixture->sim().run([&](SimServer &server) { before = simplate::liveTargetsProduced(server); });
    QCOMPARE(control(perSecond, m_otherCamera), code);
    bool direct = false;
    // The same rate is set again by a direct call, so the bounds must hold there as well as in the
    // control message: true exactly where the message returned 0.
    m_fixture->sim().run([&](SimServer &server) { direct = simplate::setLiveTargetRate(server, perSecond); });
    QCOMPARE(direct, code == 0);
    if (perSecond == 500) {
        // At that rate targets come at once.
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    // The wait macro evaluates its expression on each poll, so the lambda is
                    // called on the spot and reads a fresh count each time. More than 50 new
                    // targets is about a tenth of a second's work at 500 a second.
                    int now = 0;
                    m_fixture->sim().run([&](SimServer &server) { now = simplate::liveTargetsProduced(server); });
                    return now > before + 50;
                }(),
                kWaitMs);
    }
    // Stopping must succeed after a refused rate as well as after an accepted one.
    QCOMPARE(control(0, std::string()), 0);
}

QTEST_MAIN(tst_SimLiveTargets)
#include "tst_simlivetargets.moc"
