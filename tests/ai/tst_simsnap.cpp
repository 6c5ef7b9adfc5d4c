// The simulator's face snapshots: the face engine, the search by conditions
// with its refusals and rights, the search by picture on each analysis
// server with its pushed batches, and a scene's faces.

#include "dm/userrecords.h"
#include "message/filemessages.h"
#include "message/snapmessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/snap.h"
#include "sim/faceengine.h"
#include "sim/handlers/user.h"
#include "sim/records/snapcollections.h"
#include "sim/simscope.h"
#include "sim/store/simstore.h"
#include "tests/support/simrequests.h"
#include "tests/support/simfixture.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <memory>

class tst_SimSnap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void engine_data();
    void engine();
    void refusals_data();
    void refusals();
    void pageRightNeeded();
    void unseenCamerasAreLeftOut();
    void conditionsFilterAndPage();
    void personSearchFindsThatPerson();
    void pictureSearchRanksTheIdentityFirst();
    void foreignSampleRefused();
    void pictureWithoutFaceRefused();
    void sceneHoldsTheFace();

private:
    template<class Req, class Resp>
    int send(int handle, Req &req, Resp &resp) { return DAX_SendReqAndRecvResp(handle, req, resp); }
    TelvarSearchSnapFaceRequestMessage weekRequest() const;
    std::string upload(int handle, const QByteArray &bytes)
    {
        return KelvaneTest::uploadBytes(handle, kSimSampleFolder, m_dir.filePath(QStringLiteral("sample.jpg")), bytes);
    }
    QByteArray storedFile(const std::string &name) const { return KelvaneTest::storedFile(*m_fixture, name); }

    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;
    int m_guard = 0;
    int m_clerk = 0;
    std::vector<std::string> m_cameras;
    QTemporaryDir m_dir;
};

void tst_SimSnap::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    m_guard = m_fixture->login(QStringLiteral("guard"));
    m_clerk = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(m_admin >= 1 && m_guard >= 1 && m_clerk >= 1);
    // Every camera a snapshot names, from the store the searches read.
    m_cameras = KelvaneTest::faceSnapCameras(*m_fixture);
    QVERIFY(m_cameras.size() >= 2);
}

void tst_SimSnap::cleanupTestCase()
{
    m_fixture->logoutAll();
    m_fixture.reset();
}

TelvarSearchSnapFaceRequestMessage tst_SimSnap::weekRequest() const
{
    TelvarSearchSnapFaceRequestMessage req;
    const QDateTime now = QDateTime::currentDateTime();
    req.setStartTime(now.addDays(-8).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    req.setEndTime(now.addDays(1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    for (const std::string &uid : m_cameras)
        req.addChannelUID(uid);
    req.page_no = 1;
    req.page_size = 50;
    return req;
}

void tst_SimSnap::engine_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("atLeast");
    QTest::addColumn<double>("below");
    QTest::newRow("same identity") << 0 << 100.0 << 100.1;
    QTest::newRow("jittered") << 1 << 90.0 << 100.1;
    QTest::newRow("unrelated") << 2 << 0.0 << 50.0;
    QTest::newRow("no vector") << 3 << -1.0 << -1.0;
}

void tst_SimSnap::engine()
{
    QFETCH(int, kind);
    QFETCH(double, atLeast);
    QFETCH(double, below);
    const std::vector<simface::Features> ids = simface::identities(12, 7u);
    QCOMPARE(ids.size(), size_t(12));
    for (size_t i = 0; i < ids.size(); ++i) {
        // Through the picture: the features a copy of the JPEG carries.
        const QByteArray picture = simface::drawFace(kind == 1 ? simface::jittered(ids[i], unsigned(i) * 31u) : ids[i]);
        if (kind == 3) {
            QImage plain(40, 40, QImage::Format_RGB32);
            plain.fill(Qt::gray);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            plain.save(&buffer, "JPG");
            QVERIFY(!simface::readFeatures(bytes));
            QVERIFY(!simface::readFeatures(QByteArrayLiteral("not a picture")));
            return;
        }
        QVERIFY(!QImage::fromData(picture, "JPG").isNull());
        const std::optional<simface::Features> read = simface::readFeatures(QByteArray(picture));
        QVERIFY(read);
        const simface::Features &other = kind == 2 ? ids[(i + 1) % ids.size()] : ids[i];
        const double score = simface::similarity(*read, other);
        QVERIFY2(score >= atLeast && score < below, qPrintable(QString::number(score)));
        QCOMPARE(std::round(score * 10.0) / 10.0, score);
    }
}

void tst_SimSnap::refusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("time does not parse") << "start";
    QTest::newRow("ends before it begins") << "reversed";
    QTest::newRow("crossed temperature bounds") << "temperature";
    QTest::newRow("similarity above 100") << "similarity";
    QTest::newRow("no camera") << "cameras";
    QTest::newRow("unknown result filter") << "filter";
}

void tst_SimSnap::refusals()
{
    QFETCH(QString, field);
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    if (field == QLatin1String("start"))
        req.start_time = "2026-13-40 99:00:00";
    else if (field == QLatin1String("reversed"))
        std::swap(req.start_time, req.end_time);
    else if (field == QLatin1String("temperature")) {
        req.low_temperature = 38.0;
        req.high_temperature = 37.0;
    } else if (field == QLatin1String("similarity"))
        req.similarity = 101;
    else if (field == QLatin1String("cameras"))
        req.channel_uids.clear();
    else if (field == QLatin1String("filter"))
        req.compare_result = 7;
    TelvarSearchSnapFaceResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::InvalidParam));
    QVERIFY(resp.get_faces().empty());
}

void tst_SimSnap::pageRightNeeded()
{
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    TelvarSearchSnapFaceResponseMessage resp;
    QCOMPARE(send(m_clerk, req, resp), int(TelvarError::NoRight));
    TelvarStopSearchSnapFaceRequestMessage stop;
    stop.iau_uid = "iau-1";
    TelvarStopSearchSnapFaceResponseMessage stopped;
    QCOMPARE(send(m_clerk, stop, stopped), int(TelvarError::NoRight));
    QCOMPARE(send(m_admin, stop, stopped), 0);
}

void tst_SimSnap::unseenCamerasAreLeftOut()
{
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    req.page_size = 1000;
    TelvarSearchSnapFaceResponseMessage admin, guard;
    QCOMPARE(send(m_admin, req, admin), 0);
    QCOMPARE(send(m_guard, req, guard), 0);
    QVERIFY(admin.get_total_count() > 1000);
    // The guard sees the harbour only: fewer faces, none of a camera outside.
    QVERIFY(guard.get_total_count() < admin.get_total_count());
    bool allSeen = false;
    m_fixture->sim().runStore([&](SimStore &store) {
        const TelvarUser *user = store.table<TelvarUser>(simcollection::kUser).findFirst(
                [](const TelvarUser &u) { return u.get_user_name() == "guard"; });
        if (!user)
            return;
        const SimScope scope = SimScope::ofUser(store, *user);
        allSeen = std::all_of(guard.get_faces().begin(), guard.get_faces().end(),
                              [&](const auto &f) { return scope.channel(f.get_channel_uid()) == 0; });
    });
    QVERIFY(allSeen);
}

void tst_SimSnap::conditionsFilterAndPage()
{
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    req.page_size = 20;
    TelvarSearchSnapFaceResponseMessage all, strangers, matched, warm, second;
    QCOMPARE(send(m_admin, req, all), 0);
    QCOMPARE(all.get_faces().size(), size_t(20));
    QVERIFY(all.get_page_count() >= 2);
    // Newest first.
    for (size_t i = 1; i < all.get_faces().size(); ++i)
        QVERIFY(all.get_faces()[i - 1].get_snap_time() >= all.get_faces()[i].get_snap_time());
    req.page_no = 2;
    QCOMPARE(send(m_admin, req, second), 0);
    QVERIFY(second.get_faces().front().get_snap_time() <= all.get_faces().back().get_snap_time());
    req.page_no = 1;
    req.compare_result = 2;
    QCOMPARE(send(m_admin, req, strangers), 0);
    req.compare_result = 1;
    QCOMPARE(send(m_admin, req, matched), 0);
    QCOMPARE(strangers.get_total_count() + matched.get_total_count(), all.get_total_count());
    for (const auto &f : strangers.get_faces())
        QVERIFY(f.get_archive().get_id() <= 0);
    for (const auto &f : matched.get_faces())
        QVERIFY(f.get_archive().get_id() > 0 && f.get_similarity() >= 80.0);
    req.compare_result = 3;
    req.low_temperature = 37.3;
    req.high_temperature = 40.0;
    QCOMPARE(send(m_admin, req, warm), 0);
    QVERIFY(warm.get_total_count() > 0 && warm.get_total_count() < all.get_total_count());
    for (const auto &f : warm.get_faces())
        QVERIFY(f.get_temperature() >= 37.3 && f.get_temperature() <= 40.0);
}

void tst_SimSnap::personSearchFindsThatPerson()
{
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    TelvarSearchSnapFaceResponseMessage matched;
    req.compare_result = 1;
    QCOMPARE(send(m_admin, req, matched), 0);
    QVERIFY(!matched.get_faces().empty());
    const int person = matched.get_faces().front().get_archive().get_id();
    req.addArchiveID(person);
    req.compare_result = 3;
    TelvarSearchSnapFaceResponseMessage found;
    QCOMPARE(send(m_admin, req, found), 0);
    QVERIFY(found.get_total_count() > 0);
    for (const auto &f : found.get_faces())
        QCOMPARE(f.get_archive().get_id(), person);
}

void tst_SimSnap::pictureSearchRanksTheIdentityFirst()
{
    // A face of the store, copied byte for byte as the client downloads it.
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    TelvarSearchSnapFaceResponseMessage page;
    QCOMPARE(send(m_admin, req, page), 0);
    const TelvarSearchSnapFaceInfo probe = page.get_faces().front();
    const QByteArray face = storedFile(probe.get_face_url());
    QVERIFY(simface::readFeatures(face));
    const std::string sample = upload(m_admin, face);
    QVERIFY(!sample.empty());

    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    int totals = 0;
    for (const char *server : {"iau-1", "iau-2"}) {
        req.iau_uid = server;
        req.face_url = sample;
        req.similarity = 80;
        TelvarSearchSnapFaceResponseMessage resp;
        QCOMPARE(send(m_admin, req, resp), 0);
        totals += resp.get_total_count();
    }
    QVERIFY(totals > 0);
    // Each server ends with a batch marked end carrying its total.
    std::map<std::string, int> ends;
    std::vector<TelvarSearchSnapFaceInfo> hits;
    bool batchesBounded = true;
    const auto collect = [&]() -> bool {
        while (!pushes.isEmpty()) {
            const QList<QVariant> args = pushes.takeFirst();
            const auto message = args.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
            const auto *notice = dynamic_cast<const TelvarSearchSnapFaceNotifyMessage *>(message.data());
            if (!notice || args.at(0).toInt() != m_admin)
                continue;
            batchesBounded = batchesBounded && notice->get_faces().size() <= 20;
            for (const auto &f : notice->get_faces()) {
                batchesBounded = batchesBounded && f.get_iau_uid() == notice->get_iau_uid();
                hits.push_back(f);
            }
            if (notice->get_end())
                ends[notice->get_iau_uid()] = notice->get_total();
        }
        return ends.size() == 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(collect(), 20000);
    QVERIFY(batchesBounded);
    QCOMPARE(ends["iau-1"] + ends["iau-2"], totals);
    QCOMPARE(int(hits.size()), totals);
    // The probe's own face scores 100; every hit is at least the threshold,
    // and the same face (the same identity as that scene saw it) is first.
    for (const auto &f : hits)
        QVERIFY(f.get_similarity() >= 80.0);
    const auto best = std::max_element(hits.begin(), hits.end(), [](const auto &a, const auto &b) {
        return a.get_similarity() < b.get_similarity();
    });
    QCOMPARE(best->get_similarity(), 100.0);
    QCOMPARE(best->get_face_url(), probe.get_face_url());
}

void tst_SimSnap::foreignSampleRefused()
{
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    TelvarSearchSnapFaceResponseMessage page;
    QCOMPARE(send(m_admin, req, page), 0);
    const std::string sample = upload(m_admin, storedFile(page.get_faces().front().get_face_url()));
    QVERIFY(!sample.empty());
    const int other = m_fixture->login();
    QVERIFY(other >= 1);
    req.iau_uid = "iau-1";
    req.face_url = sample;
    req.similarity = 80;
    TelvarSearchSnapFaceResponseMessage resp;
    QCOMPARE(send(other, req, resp), int(TelvarError::NoRight));
    // A stored snapshot is no sample either, nor a path outside the folder.
    req.face_url = page.get_faces().front().get_face_url();
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::NoRight));
    req.face_url = "tmp/../snaps/scene_0000.jpg";
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::NoRight));
    req.face_url = sample;
    req.iau_uid = "cmu-1";
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::NotFound));
}

void tst_SimSnap::pictureWithoutFaceRefused()
{
    QImage plain(64, 64, QImage::Format_RGB32);
    plain.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    plain.save(&buffer, "JPG");
    const std::string sample = upload(m_admin, bytes);
    QVERIFY(!sample.empty());
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    req.iau_uid = "iau-1";
    req.face_url = sample;
    req.similarity = 50;
    TelvarSearchSnapFaceResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::NoFaceInPicture));
}

void tst_SimSnap::sceneHoldsTheFace()
{
    TelvarSearchSnapFaceRequestMessage req = weekRequest();
    TelvarSearchSnapFaceResponseMessage page;
    QCOMPARE(send(m_admin, req, page), 0);
    const TelvarSearchSnapFaceInfo face = page.get_faces().front();
    TelvarGetDetailImageInfoRequestMessage detail;
    detail.face_url = face.get_face_url();
    TelvarGetDetailImageInfoResponseMessage scene;
    QCOMPARE(send(m_admin, detail, scene), 0);
    QCOMPARE(scene.get_scene_url(), face.get_scene_url());
    QVERIFY(!scene.get_faces().empty() && scene.get_faces().size() <= 3);
    QVERIFY(std::any_of(scene.get_faces().begin(), scene.get_faces().end(),
                        [&](const auto &f) { return f.get_face_url() == face.get_face_url() && f.get_face_width() > 0; }));
    const QImage picture = QImage::fromData(storedFile(scene.get_scene_url()));
    QVERIFY(!picture.isNull());
    for (const auto &f : scene.get_faces())
        QVERIFY(picture.rect().contains(QRect(f.get_face_x(), f.get_face_y(), f.get_face_width(), f.get_face_height())));
    detail.face_url = "snaps/nothing.jpg";
    QCOMPARE(send(m_admin, detail, scene), int(TelvarError::NotFound));
    QCOMPARE(send(m_clerk, detail, scene), int(TelvarError::NoRight));
}

QTEST_MAIN(tst_SimSnap)
#include "tst_simsnap.moc"
