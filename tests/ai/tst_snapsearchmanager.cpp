// The client library's face search against the simulator: a page by
// conditions, both analysis servers' hits by picture as signals, a handle
// that is no server, the stop and a scene's faces.

#include "clientlib/snap/daxclientsnapmanager.h"
#include "message/filemessages.h"
#include "message/snapmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/snap.h"
#include "sim/records/snaprecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <atomic>
#include <memory>
#include <set>

class tst_SnapSearchManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void conditionsPage();
    void noServerHandleRefusedWithoutSending_data();
    void noServerHandleRefusedWithoutSending();
    void pictureHitsOfBothServersArriveAsSignals();
    void sceneAndStop();

private:
    TelvarSearchSnapFaceRequestMessage weekRequest() const;

    std::unique_ptr<SimFixture> m_fixture;
    std::vector<std::string> m_cameras;
    QTemporaryDir m_dir;
};

void tst_SnapSearchManager::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    std::set<std::string> cameras;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach(
                [&](const SimFaceSnap &s) { cameras.insert(s.get_info().get_channel_uid()); });
    });
    m_cameras.assign(cameras.begin(), cameras.end());
    QVERIFY(!m_cameras.empty());
}

void tst_SnapSearchManager::cleanupTestCase()
{
    m_fixture.reset();
}

TelvarSearchSnapFaceRequestMessage tst_SnapSearchManager::weekRequest() const
{
    TelvarSearchSnapFaceRequestMessage req;
    const QDateTime now = QDateTime::currentDateTime();
    req.setStartTime(now.addDays(-8).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    req.setEndTime(now.addDays(1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    for (const std::string &uid : m_cameras)
        req.addChannelUID(uid);
    return req;
}

void tst_SnapSearchManager::conditionsPage()
{
    auto *manager = DAXClientSnapManager::instance();
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    req.page_size = 50;
    TelvarSearchSnapFaceResponseMessage resp;
    QVERIFY(manager->searchSnapFace(manager->getCurClientHandle(), req, resp));
    QCOMPARE(resp.get_faces().size(), size_t(50));
    QVERIFY(resp.get_total_count() > 50);
}

void tst_SnapSearchManager::noServerHandleRefusedWithoutSending_data()
{
    QTest::addColumn<long>("handle");
    QTest::newRow("zero") << 0L;
    QTest::newRow("negative") << -1L;
}

void tst_SnapSearchManager::noServerHandleRefusedWithoutSending()
{
    QFETCH(long, handle);
    auto *manager = DAXClientSnapManager::instance();
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    TelvarSearchSnapFaceResponseMessage resp;
    QVERIFY(!manager->searchSnapFace(handle, req, resp));
    QCOMPARE(manager->getLastErrorCode(), int(TelvarError::InvalidHandle));
    QVERIFY(!manager->stopSearchSnapFace(handle, "iau-1"));
}

void tst_SnapSearchManager::pictureHitsOfBothServersArriveAsSignals()
{
    auto *manager = DAXClientSnapManager::instance();
    const int handle = manager->getCurClientHandle();
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    TelvarSearchSnapFaceResponseMessage page;
    QVERIFY(manager->searchSnapFace(handle, req, page));
    const TelvarSearchSnapFaceInfo probe = page.get_faces().front();
    // The hit's picture as the page would have downloaded it, uploaded as the sample.
    QString filesDir;
    filesDir = m_fixture->sim().filesDir();
    const QString local = m_dir.filePath(QStringLiteral("probe.jpg"));
    QVERIFY(QFile::copy(filesDir + QLatin1Char('/') + QString::fromStdString(probe.get_face_url()), local));
    TelvarFileUploadNameRequestMessage name;
    name.set_folder(kSimSampleFolder);
    name.set_suffix("jpg");
    TelvarFileUploadNameResponseMessage named;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, name, named), 0);
    static std::atomic<int> state;
    state = -1;
    long long transfer = 0;
    const auto callback = [](int, long long, DAXFileTransferState s, qint64, void *) {
        if (s == DAX_FILE_DONE || s == DAX_FILE_FAILED)
            state = s;
        return 0;
    };
    QCOMPARE(DAX_uploadFileOpen(handle, local.toStdString(), named.get_remote_name(), callback, nullptr, &transfer), 0);
    QTRY_VERIFY_WITH_TIMEOUT(state >= 0, 10000);
    DAX_uploadFileClose(transfer);
    QCOMPARE(state.load(), int(DAX_FILE_DONE));

    QSignalSpy batches(manager, &DAXClientSnapManager::signalSearchSnapFaceNotifyReceived);
    int expected = 0;
    for (const char *server : {"iau-1", "iau-2"}) {
        req.iau_uid = server;
        req.face_url = named.get_remote_name();
        req.similarity = 85;
        TelvarSearchSnapFaceResponseMessage resp;
        QVERIFY(manager->searchSnapFace(handle, req, resp));
        expected += resp.get_total_count();
    }
    QVERIFY(expected > 0);
    const auto ended = [&] {
        int ends = 0;
        for (const QList<QVariant> &args : batches)
            ends += args.at(2).toBool() ? 1 : 0;
        return ends;
    };
    QTRY_COMPARE_WITH_TIMEOUT(ended(), 2, 20000);
    int hits = 0, totals = 0;
    bool probeFound = false;
    for (const QList<QVariant> &args : batches) {
        const auto faces = args.at(0).value<TelvarSearchSnapFaceInfoList>();
        hits += int(faces.size());
        if (args.at(2).toBool())
            totals += args.at(1).toInt();
        for (const auto &f : faces)
            probeFound = probeFound || (f.get_face_url() == probe.get_face_url() && f.get_similarity() == 100.0);
    }
    QCOMPARE(hits, expected);
    QCOMPARE(totals, expected);
    QVERIFY(probeFound);
}

void tst_SnapSearchManager::sceneAndStop()
{
    auto *manager = DAXClientSnapManager::instance();
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    TelvarSearchSnapFaceResponseMessage page;
    QVERIFY(manager->searchSnapFace(manager->getCurClientHandle(), req, page));
    TelvarGetDetailImageInfoResponseMessage scene;
    QVERIFY(manager->getBigImagePositon(page.get_faces().front().get_face_url(), scene));
    QCOMPARE(scene.get_scene_url(), page.get_faces().front().get_scene_url());
    QVERIFY(!scene.get_faces().empty());
    QVERIFY(manager->stopSearchSnapFace(manager->getCurClientHandle(), "iau-2"));
    QVERIFY(!manager->stopSearchSnapFace(manager->getCurClientHandle(), "no-such-server"));
    QCOMPARE(manager->getLastErrorCode(), int(TelvarError::NotFound));
}

QTEST_MAIN(tst_SnapSearchManager)
#include "tst_snapsearchmanager.moc"
