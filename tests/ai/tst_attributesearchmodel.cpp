// The attribute search's results against the demo simulator: the query's
// pushed batches become rows as their faces come (a face that failed shows
// its placeholder, a repeated face is dropped), the search ends with the
// end batch and the page's total, a refused query ends it at once, and a
// stop drops the batches still to come. Checked under
// QAbstractItemModelTester.

#include "ai/fielded/fieldedrecords.h"
#include "ai/models/attributesearchmodel.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/core/filerequest.h"
#include "message/snapfieldedmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/snap.h"
#include "sim/simfaults.h"
#include "sim/simulator.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QSet>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>
#include <set>

namespace {
constexpr int kWaitMs = 30000;
const char kQuery[] = "TelvarQueryCategoricalPropertyFaceRequestMessage";
const char kFileOpen[] = "TelvarFileOpenRequestMessage";
} // namespace

Q_DECLARE_METATYPE(AsyncSearchListModel::Ending)

class tst_AttributeSearchModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void batchesBecomeRows();
    void failedFacesShowTheirPlaceholder();
    void refusedQueryEndsAtOnce();
    void stopDropsWhatIsComing();

private:
    TelvarQueryCategoricalPropertyFaceRequestMessage monthRequest() const;

    std::unique_ptr<SimFixture> m_fixture;
    std::vector<std::string> m_cameras;
    std::unique_ptr<AttributeSearchModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    int m_batches = 0;
};

void tst_AttributeSearchModel::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    qRegisterMetaType<AsyncSearchListModel::Ending>();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    QVERIFY2(m_fixture->waitForAnalysisServers(), qPrintable(m_fixture->error()));
    m_cameras = KelvaneTest::faceSnapCameras(*m_fixture);
    QVERIFY(m_cameras.size() >= 2);
}

void tst_AttributeSearchModel::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_AttributeSearchModel::init()
{
    m_model.reset(new AttributeSearchModel);
    m_tester.reset(new QAbstractItemModelTester(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    m_batches = 0;
    // The page relays its own query's batches (type 1).
    connect(DAXClientSnapManager::instance(), &DAXClientSnapManager::signalQueryCategoricalPropertyFaceNotice, m_model.get(),
            [this](const TelvarQueryCategoricalPropertyFaceNotifyMessage &notice) {
                if (notice.get_queryType() != 1)
                    return;
                ++m_batches;
                m_model->takeBatch(notice.get_results(), notice.get_total(), notice.get_endFlag() != 0);
            });
}

void tst_AttributeSearchModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
    m_fixture->sim().clearFaults();
}

TelvarQueryCategoricalPropertyFaceRequestMessage tst_AttributeSearchModel::monthRequest() const
{
    return KelvaneTest::attributeMonthRequest(m_cameras);
}

void tst_AttributeSearchModel::batchesBecomeRows()
{
    QSignalSpy ended(m_model.get(), &AsyncSearchListModel::searchEnded);
    m_model->search(monthRequest());
    QVERIFY(m_model->isSearching());
    QVERIFY(ended.wait(kWaitMs));
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first().at(1).value<AsyncSearchListModel::Ending>(), AsyncSearchListModel::Ending::Finished);
    QVERIFY(m_batches >= 2);
    QVERIFY2(m_model->endedTotal() > 50, qPrintable(QString::number(m_model->endedTotal())));
    // One page of results, every face counted, each face once.
    QCOMPARE(m_model->expectedCount(), 50);
    QCOMPARE(m_model->countedCount(), 50);
    QCOMPARE(m_model->rowCount() + m_model->repeatCount(), 50);
    QSet<QString> faces;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex at = m_model->index(row);
        QVERIFY(!at.data(AsyncSearchListModel::PictureFailedRole).toBool());
        QVERIFY(QFileInfo(at.data(AsyncSearchListModel::PicturePathRole).toString()).isFile());
        faces.insert(at.data(AttributeSearchModel::FacePathRole).toString());
    }
    QCOMPARE(faces.size(), m_model->rowCount());
}

void tst_AttributeSearchModel::failedFacesShowTheirPlaceholder()
{
    m_fixture->sim().injectFault({kFileOpen, SimFault::ErrorCode, TelvarError::FileMissingOnServer, 1});
    m_fixture->sim().injectFault({kFileOpen, SimFault::ErrorCode, TelvarError::Failed, 1});
    QSignalSpy ended(m_model.get(), &AsyncSearchListModel::searchEnded);
    m_model->search(monthRequest());
    QVERIFY(ended.wait(kWaitMs));
    // Two transfers fail; a second result naming a file whose transfer is
    // still on its way shares its end, so more than two rows may fail.
    QVERIFY2(m_model->failedCount() >= 2, qPrintable(QString::number(m_model->failedCount())));
    QStringList placeholders;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex at = m_model->index(row);
        if (!at.data(AsyncSearchListModel::PictureFailedRole).toBool())
            continue;
        placeholders << at.data(AsyncSearchListModel::PicturePathRole).toString();
        // The row names its face by the placeholder.
        QCOMPARE(at.data(AttributeSearchModel::FacePathRole).toString(), placeholders.last());
    }
    QCOMPARE(placeholders.size(), m_model->failedCount());
    placeholders.removeDuplicates();
    placeholders.sort();
    QCOMPARE(placeholders, (QStringList{QLatin1String(kFieldedNoPhoto), QLatin1String(kFieldedUnloaded)}));
}

void tst_AttributeSearchModel::refusedQueryEndsAtOnce()
{
    m_fixture->sim().injectFault({kQuery, SimFault::ErrorCode, TelvarError::NoRight, 1});
    QSignalSpy ended(m_model.get(), &AsyncSearchListModel::searchEnded);
    m_model->search(monthRequest());
    QVERIFY(ended.wait(kWaitMs));
    QCOMPARE(ended.first().at(1).value<AsyncSearchListModel::Ending>(), AsyncSearchListModel::Ending::Refused);
    QCOMPARE(ended.first().at(2).toInt(), int(TelvarError::NoRight));
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_batches, 0);
}

void tst_AttributeSearchModel::stopDropsWhatIsComing()
{
    // Slow faces: the page's results are still being fetched when it stops.
    m_fixture->sim().injectFault({kFileOpen, SimFault::Delay, 150, 100});
    QSignalSpy ended(m_model.get(), &AsyncSearchListModel::searchEnded);
    m_model->search(monthRequest());
    QTRY_VERIFY_WITH_TIMEOUT(m_model->rowCount() > 0, kWaitMs);
    QCOMPARE(m_model->expectedCount(), 50);
    m_model->stop();
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first().at(1).value<AsyncSearchListModel::Ending>(), AsyncSearchListModel::Ending::Stopped);
    QVERIFY(!m_model->isSearching());
    QCOMPARE(m_model->pendingDownloads(), 0);
    const int rows = m_model->rowCount();
    QVERIFY(rows < 50);
    // A download asked now comes after whatever the stopped search had
    // under way (the transfers go one after another): by then nothing more
    // joined the rows.
    m_fixture->sim().clearFaults();
    const ST_MSGQueryCategoricalPropertyFaceNotify first = m_model->record(0);
    QObject context;
    bool came = false;
    FileRequest::download(FileTask::file(DAXClientPersonLibManager::convertToLocalRegistAbsPath(
                                                 QString::fromStdString(first.get_facePicPath())),
                                         QString::fromStdString(first.get_facePicPath()),
                                         int(DAXClientAIAlarmManager::instance()->getIAUServerHandle(first.get_serverUid()))),
                          &context, [&came] { came = true; });
    QTRY_VERIFY_WITH_TIMEOUT(came, kWaitMs);
    QCOMPARE(m_model->rowCount(), rows);
    // Batches of the stopped search are taken by nobody.
    m_model->takeBatch({first}, 60, true);
    QCOMPARE(m_model->expectedCount(), 50);
    QCOMPARE(ended.size(), 1);
}

QTEST_MAIN(tst_AttributeSearchModel)
#include "tst_attributesearchmodel.moc"
