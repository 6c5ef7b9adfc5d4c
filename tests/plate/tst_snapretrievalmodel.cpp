// The structured snapshot pages against the demo simulator, for the plate
// search and the person and vehicle search: a page's rows once their
// pictures came (plates in the page's order named by their cache files,
// snapshots in arrival order, failed pictures left out), a late page that a
// newer one replaced dropped, a stop that drops what is still coming, and a
// refused page. Checked under QAbstractItemModelTester.

#include "plate/models/snapretrievalmodel.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "message/telvarerrorcode.h"
#include "sim/simfaults.h"
#include "sim/simulator.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QFileInfo>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Drives a SnapRetrievalModel through real requests to a simulator that is started and signed in
// once and shared by the test functions. Each test makes its own model, asks for pages built from
// the channel list gathered at start-up, and judges the outcome by the model's signals, counters
// and rows. Faults set on the simulator before a search slow down or refuse chosen requests; they
// are shared state, so they are cleared after each test. Ended searches are told apart by the
// generation number that comes with the signal.
constexpr int kWaitMs = 30000;
const char kFileOpen[] = "TelvarFileOpenRequestMessage";
const char kPage[] = "TelvarGetSnapInfoRequestMessage";
// Image type values put in the request; kVehicle is also compared with the type of the records
// that come back.
constexpr int kPlate = 3;
constexpr int kVehicle = 4;

} // namespace

// Lets the ending be read back out of the QVariants that QSignalSpy records.
Q_DECLARE_METATYPE(AsyncSearchListModel::Ending)

class tst_SnapRetrievalModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void pageRows_data();
    void pageRows();
    void failedPicturesLeftOut();
    void latePageDropped();
    void stopDropsWhatIsComing();
    void refusedPage();

private:
    TelvarGetSnapInfoRequestMessage request(int kind, int page) const;
    // Asks the page and waits for the search's end; the endings seen.
    QList<AsyncSearchListModel::Ending> run(SnapRetrievalModel &model, const TelvarGetSnapInfoRequestMessage &req);

    // Created in initTestCase and released in cleanupTestCase; the tests in between reach the
    // simulator through it.
    std::unique_ptr<SimFixture> m_fixture;
    // Filled once in initTestCase and only read afterwards, by request().
    std::vector<std::string> m_channels;
};

// The order matters: the fixture must be started before the sign-in, and the channels are gathered
// only after the wait for the analysis servers, since the loop skips a channel whose server has no
// handle yet. A failed check returns at once and QtTest then skips the test functions.
void tst_SnapRetrievalModel::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    qRegisterMetaType<AsyncSearchListModel::Ending>();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    QVERIFY2(m_fixture->waitForAnalysisServers(), qPrintable(m_fixture->error()));
    // Every channel whose device has a reachable analysis server.
    auto *ai = DAXClientAIAlarmManager::instance();
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        const TelvarDevice *d = SessionDevices::getDevicesById(deviceId);
        // An unknown device or one without a positive server id gives an empty uid, which the next
        // check skips.
        const std::string uid = d && d->get_iau_id() > 0 ? ai->iauUidOfServer(d->get_iau_id()) : std::string();
        if (uid.empty() || ai->getIAUServerHandle(uid) <= 0)
            continue;
        for (const TelvarChannel &c : channels)
            m_channels.push_back(c.get_channel_uid());
    }
    // With no channels the searches would have nothing to ask about, so the run stops here.
    QVERIFY(!m_channels.empty());
}

// QtTest calls this even when initTestCase failed; resetting an empty pointer does nothing.
void tst_SnapRetrievalModel::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_SnapRetrievalModel::cleanup()
{
    // A fault may have uses left, such as the slow file opens of a stopped page, and would
    // otherwise spill into the next test.
    m_fixture->sim().clearFaults();
}

// Covers the seven days up to the moment of the call, so two requests made one after the other can
// differ slightly in their range. Any kind other than Plates asks for vehicles.
TelvarGetSnapInfoRequestMessage tst_SnapRetrievalModel::request(int kind, int page) const
{
    TelvarGetSnapInfoRequestMessage req;
    const QDateTime now = QDateTime::currentDateTime();
    req.setBeginTime(now.addDays(-7).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    req.setEndTime(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    req.setImageTypeList({kind == SnapRetrievalModel::Plates ? kPlate : kVehicle});
    req.setChnUIDList(m_channels);
    req.page_num = page;
    req.page_size = 50;
    return req;
}

// Returns an empty list on a timeout, so a comparison with one expected ending fails instead of
// hanging. Returning a list also makes a second ending recorded by then show up as a mismatch.
QList<AsyncSearchListModel::Ending> tst_SnapRetrievalModel::run(SnapRetrievalModel &model,
                                                                const TelvarGetSnapInfoRequestMessage &req)
{
    // The spy has to exist before the search starts. wait() counts only signals that arrive while
    // it is waiting, so this relies on the ending coming through the event loop and not from
    // inside searchPage().
    QSignalSpy ended(&model, &AsyncSearchListModel::searchEnded);
    model.searchPage(req);
    if (!ended.wait(kWaitMs))
        return {};
    QList<AsyncSearchListModel::Ending> out;
    for (const QList<QVariant> &e : ended)
        out << e.at(1).value<AsyncSearchListModel::Ending>();
    return out;
}

void tst_SnapRetrievalModel::pageRows_data()
{
    // The kind travels as a plain int, which needs no metatype of its own, and pageRows() casts it
    // back.
    QTest::addColumn<int>("kind");
    QTest::newRow("plates") << int(SnapRetrievalModel::Plates);
    QTest::newRow("vehicles") << int(SnapRetrievalModel::Snapshots);
}

void tst_SnapRetrievalModel::pageRows()
{
    QFETCH(int, kind);
    SnapRetrievalModel model{SnapRetrievalModel::Kind(kind)};
    // Reports a broken model rule as a test failure. Declared after the model, it is destroyed
    // before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy answered(&model, &SnapRetrievalModel::pageAnswered);
    QCOMPARE(run(model, request(kind, 1)), QList<AsyncSearchListModel::Ending>{AsyncSearchListModel::Ending::Finished});
    QCOMPARE(answered.size(), 1);
    // More than one page in total means page 1 must be full, which the counts of 50 below depend
    // on.
    QVERIFY(model.totalCount() > 50);
    QCOMPARE(model.pageNum(), 1);
    QCOMPARE(model.expectedCount(), 50);
    QCOMPARE(model.failedCount(), 0);
    // Repeated cards count as done although they get no row: with 2 repeats, 50 done would leave
    // 48 rows.
    QCOMPARE(model.doneCount(), 50);
    // Every picture decodes: a row each, less the repeated cards.
    QCOMPARE(model.rowCount(), 50 - model.repeatCount());
    if (kind == SnapRetrievalModel::Plates)
        QCOMPARE(model.repeatCount(), 0);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        const QString picture = at.data(AsyncSearchListModel::PicturePathRole).toString();
        QVERIFY(QFileInfo(picture).isFile());
        QVERIFY(picture.startsWith(SnapCache::dir()));
        if (kind == SnapRetrievalModel::Plates) {
            // The page's order (newest first), each card by its cache file.
            QCOMPARE(at.data(SnapRetrievalModel::CardUrlRole).toString(), picture);
            // Neighbouring times are compared as text; equal times pass, so the order need not be
            // strict.
            if (row > 0)
                QVERIFY(model.index(row - 1).data(SnapRetrievalModel::SnapTimeRole).toString()
                        >= at.data(SnapRetrievalModel::SnapTimeRole).toString());
        } else {
            // The server's path stays the record's.
            QVERIFY(at.data(SnapRetrievalModel::CardUrlRole).toString() != picture);
            QCOMPARE(model.record(row).get_image_type(), kVehicle);
        }
    }
}

void tst_SnapRetrievalModel::failedPicturesLeftOut()
{
    SnapRetrievalModel model(SnapRetrievalModel::Plates);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Refuses three file opens while the page request itself succeeds, so the search still ends as
    // Finished.
    m_fixture->sim().injectFault({kFileOpen, SimFault::ErrorCode, TelvarError::NotFound, 3});
    QCOMPARE(run(model, request(SnapRetrievalModel::Plates, 2)),
             QList<AsyncSearchListModel::Ending>{AsyncSearchListModel::Ending::Finished});
    QCOMPARE(model.failedCount(), 3);
    QCOMPARE(model.doneCount() + model.failedCount(), model.expectedCount());
    // With 50 expected, 47 are done and 47 rows remain. Plates add no repeats to subtract.
    QCOMPARE(model.rowCount(), model.expectedCount() - 3);
}

void tst_SnapRetrievalModel::latePageDropped()
{
    SnapRetrievalModel model(SnapRetrievalModel::Plates);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Page 2 is answered late; page 3, asked meanwhile, replaces it.
    m_fixture->sim().injectFault({kPage, SimFault::Delay, 400, 1});
    QSignalSpy answered(&model, &SnapRetrievalModel::pageAnswered);
    QSignalSpy ended(&model, &AsyncSearchListModel::searchEnded);
    model.searchPage(request(SnapRetrievalModel::Plates, 2));
    const quint64 late = model.generation();
    // Asked without returning to the event loop, so page 2's answer cannot have been handled yet.
    model.searchPage(request(SnapRetrievalModel::Plates, 3));
    QVERIFY(model.generation() > late);
    QVERIFY(ended.wait(kWaitMs));
    // The replaced page reports no ending of its own; the single one carries the newer generation.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first().at(0).toULongLong(), model.generation());
    QCOMPARE(answered.size(), 1);
    QCOMPARE(model.pageNum(), 3);
    QCOMPARE(model.answeredRequest().page_num, 3);
    // Page 2's answer came first on the connection (one request at a time):
    // it was dropped, and nothing more follows.
    QCOMPARE(run(model, request(SnapRetrievalModel::Plates, 4)),
             QList<AsyncSearchListModel::Ending>{AsyncSearchListModel::Ending::Finished});
    // One answer for page 3 and one for page 4; page 2 would have made it three.
    QCOMPARE(answered.size(), 2);
    QCOMPARE(model.pageNum(), 4);
}

void tst_SnapRetrievalModel::stopDropsWhatIsComing()
{
    SnapRetrievalModel model(SnapRetrievalModel::Snapshots);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Slow pictures: the page is still fetching them when it is stopped.
    m_fixture->sim().injectFault({kFileOpen, SimFault::Delay, 200, 50});
    QSignalSpy answered(&model, &SnapRetrievalModel::pageAnswered);
    QSignalSpy ended(&model, &AsyncSearchListModel::searchEnded);
    model.searchPage(request(SnapRetrievalModel::Snapshots, 1));
    QVERIFY(answered.wait(kWaitMs));
    // At least one row must be in before the stop, so that the test catches the page halfway.
    QTRY_VERIFY_WITH_TIMEOUT(model.rowCount() > 0, kWaitMs);
    const quint64 stopped = model.generation();
    model.stop();
    // Checked without waiting: stop() emits the ending before it returns.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first().at(1).value<AsyncSearchListModel::Ending>(), AsyncSearchListModel::Ending::Stopped);
    QVERIFY(model.generation() > stopped);
    QVERIFY(!model.isSearching());
    QCOMPARE(model.pendingDownloads(), 0);
    const int rows = model.rowCount();
    // Shows the stop came before the page was complete; otherwise nothing would have been left to
    // drop.
    QVERIFY(rows < 50);
    // A later page on the same connection comes after what was under way:
    // nothing of the stopped page joins its rows.
    m_fixture->sim().clearFaults();
    QCOMPARE(run(model, request(SnapRetrievalModel::Snapshots, 2)),
             QList<AsyncSearchListModel::Ending>{AsyncSearchListModel::Ending::Finished});
    // A row left over from page 1, or one that joined late, would break this sum.
    QCOMPARE(model.rowCount(), model.doneCount() - model.repeatCount());
    QCOMPARE(model.pageNum(), 2);
}

// A refusal ends the search with the server's error code as the signal's third argument, and
// pageAnswered is never emitted.
void tst_SnapRetrievalModel::refusedPage()
{
    SnapRetrievalModel model(SnapRetrievalModel::Plates);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_fixture->sim().injectFault({kPage, SimFault::ErrorCode, TelvarError::NoRight, 1});
    QSignalSpy ended(&model, &AsyncSearchListModel::searchEnded);
    QSignalSpy answered(&model, &SnapRetrievalModel::pageAnswered);
    model.searchPage(request(SnapRetrievalModel::Plates, 1));
    QVERIFY(ended.wait(kWaitMs));
    QCOMPARE(ended.first().at(1).value<AsyncSearchListModel::Ending>(), AsyncSearchListModel::Ending::Refused);
    QCOMPARE(ended.first().at(2).toInt(), int(TelvarError::NoRight));
    QCOMPARE(answered.size(), 0);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.isSearching());
}

QTEST_MAIN(tst_SnapRetrievalModel)
#include "tst_snapretrievalmodel.moc"
