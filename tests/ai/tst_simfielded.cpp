// The simulator's attribute search: its refusals, the central server's page
// pushed after the answer, an analysis server's every match paced and held
// by the notice control (the session's own queries only), and the scene's
// faces with their boxes.

#include "message/snapfieldedmessages.h"
#include "message/snapmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/faceengine.h"
#include "sim/handlers/snap.h"
#include "sim/records/nvrfacesnaprecords.h"
#include "sim/records/snaprecords.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

struct Pushes
{
    explicit Pushes(int handle) : handle(handle), spy(DaxNotifier::instance(), &DaxNotifier::notificationReceived) {}

    // Takes the batches that came so far.
    void take()
    {
        while (!spy.isEmpty()) {
            const QList<QVariant> args = spy.takeFirst();
            const auto message = args.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
            const auto *n = dynamic_cast<const TelvarQueryCategoricalPropertyFaceNotifyMessage *>(message.data());
            if (n && args.at(0).toInt() == handle)
                batches.push_back(*n);
        }
    }
    int results(const std::string &server = std::string("*")) const
    {
        int count = 0;
        for (const auto &b : batches)
            if (server == "*" || b.get_serverUid() == server)
                count += int(b.get_results().size());
        return count;
    }
    bool ended(const std::string &server) const
    {
        for (const auto &b : batches)
            if (b.get_serverUid() == server && b.get_endFlag())
                return true;
        return false;
    }

    int handle;
    QSignalSpy spy;
    std::vector<TelvarQueryCategoricalPropertyFaceNotifyMessage> batches;
};

} // namespace

Q_DECLARE_METATYPE(std::function<void(TelvarQueryCategoricalPropertyFaceRequestMessage &)>)

class tst_SimFielded : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void refusals_data();
    void refusals();
    void pageRightNeeded();
    void pageIsPushedAfterTheAnswer();
    void boundsAreApplied();
    void attributesAgreeWithTheFaces();
    void exportIsPacedAndHeld();
    void sceneFacesHaveBoxes();
    void olderScenesGainTheirMasksOnce();

private:
    TelvarQueryCategoricalPropertyFaceRequestMessage monthRequest() const;
    template<class Req, class Resp>
    int send(int handle, Req &req, Resp &resp) { return DAX_SendReqAndRecvResp(handle, req, resp); }

    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;
    int m_second = 0;
    int m_clerk = 0;
    std::vector<std::string> m_cameras;
};

void tst_SimFielded::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    m_second = m_fixture->login();
    m_clerk = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(m_admin >= 1 && m_second >= 1 && m_clerk >= 1);
    m_cameras = KelvaneTest::faceSnapCameras(*m_fixture);
    QVERIFY(m_cameras.size() >= 2);
}

void tst_SimFielded::cleanupTestCase()
{
    simsnap::setFieldedPushPace(20);
    m_fixture->logoutAll();
    m_fixture.reset();
}

TelvarQueryCategoricalPropertyFaceRequestMessage tst_SimFielded::monthRequest() const
{
    return KelvaneTest::attributeMonthRequest(m_cameras);
}

using Edit = std::function<void(TelvarQueryCategoricalPropertyFaceRequestMessage &)>;

void tst_SimFielded::refusals_data()
{
    QTest::addColumn<Edit>("edit");
    const auto q = [](TelvarQueryCategoricalPropertyFaceRequestMessage &r) -> ST_MSGQueryCategoricalPropertyFaceReq & {
        return r.queryInfo;
    };
    QTest::newRow("crossed similarity") << Edit([q](auto &r) { q(r).similarityMin = 80; q(r).similarityMax = 20; });
    QTest::newRow("one bound only") << Edit([q](auto &r) { q(r).faceWidthMin = 100; });
    QTest::newRow("quality above 1") << Edit([q](auto &r) { q(r).massFractionMin = 0.2f; q(r).massFractionMax = 1.5f; });
    QTest::newRow("angle above 90") << Edit([q](auto &r) { q(r).rollAngleMin = 0; q(r).rollAngleMax = 91; });
    QTest::newRow("time does not parse") << Edit([q](auto &r) { q(r).beginTime = "yesterday"; });
    QTest::newRow("ends before it begins") << Edit([q](auto &r) { std::swap(q(r).beginTime, q(r).endTime); });
    QTest::newRow("query type 3") << Edit([](auto &r) { r.queryType = 3; });
    QTest::newRow("mask 5") << Edit([q](auto &r) { q(r).maskState = 5; });
    QTest::newRow("filter reason 7") << Edit([q](auto &r) { q(r).filterReasons = {7}; });
    QTest::newRow("no channel") << Edit([q](auto &r) { q(r).channelUids.clear(); });
}

void tst_SimFielded::refusals()
{
    QFETCH(Edit, edit);
    Pushes pushes(m_admin);
    TelvarQueryCategoricalPropertyFaceRequestMessage req = monthRequest();
    edit(req);
    TelvarQueryCategoricalPropertyFaceResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::InvalidParam));
    // A refused query pushes nothing: a later good one's batches come alone.
    TelvarQueryCategoricalPropertyFaceRequestMessage good = monthRequest();
    good.pageSize = 1;
    QCOMPARE(send(m_admin, good, resp), 0);
    QTRY_VERIFY((pushes.take(), !pushes.batches.empty() && pushes.batches.back().get_endFlag()));
    QCOMPARE(pushes.results(), 1);
}

void tst_SimFielded::pageRightNeeded()
{
    TelvarQueryCategoricalPropertyFaceRequestMessage req = monthRequest();
    TelvarQueryCategoricalPropertyFaceResponseMessage resp;
    QCOMPARE(send(m_clerk, req, resp), int(TelvarError::NoRight));
    TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage ctrl;
    ctrl.noticeControl = 1;
    TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage ctrlResp;
    QCOMPARE(send(m_clerk, ctrl, ctrlResp), int(TelvarError::NoRight));
    ctrl.noticeControl = 3;
    QCOMPARE(send(m_admin, ctrl, ctrlResp), int(TelvarError::InvalidParam));
    TelvarGetDetailImageInfoRequestMessage detail;
    detail.requestType = 2;
    detail.rawImageURL = "snaps/scene_0001.jpg";
    TelvarGetDetailImageInfoResponseMessage detailResp;
    QCOMPARE(send(m_clerk, detail, detailResp), int(TelvarError::NoRight));
}

void tst_SimFielded::pageIsPushedAfterTheAnswer()
{
    Pushes pushes(m_admin);
    TelvarQueryCategoricalPropertyFaceRequestMessage req = monthRequest();
    req.pageNo = 2;
    req.pageSize = 120;
    TelvarQueryCategoricalPropertyFaceResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), 0);
    QTRY_VERIFY((pushes.take(), !pushes.batches.empty() && pushes.batches.back().get_endFlag()));
    // 120 results in batches of at most 50, every batch with the total, the
    // end batch empty; newest first.
    QCOMPARE(pushes.results(), 120);
    const int total = pushes.batches.front().get_total();
    QVERIFY(total > 240);
    std::string previous = "9999";
    for (const auto &b : pushes.batches) {
        QCOMPARE(b.get_total(), total);
        QVERIFY(b.get_results().size() <= 50);
        for (const auto &r : b.get_results()) {
            QVERIFY(r.get_snapTime() <= previous);
            previous = r.get_snapTime();
            QVERIFY(!r.get_serverUid().empty());
        }
    }
    QVERIFY(pushes.batches.back().get_results().empty());
}

void tst_SimFielded::boundsAreApplied()
{
    Pushes pushes(m_admin);
    TelvarQueryCategoricalPropertyFaceRequestMessage req = monthRequest();
    req.pageSize = 1000;
    req.queryInfo.faceWidthMin = 100;
    req.queryInfo.faceWidthMax = 300;
    req.queryInfo.confidenceMin = 0.5f;
    req.queryInfo.confidenceMax = 0.8f;
    req.queryInfo.maskState = 2;
    req.queryInfo.filterPerson = 0;
    req.queryInfo.stranger = 0;
    req.queryInfo.temperatureMin = 36.0f;
    req.queryInfo.temperatureMax = 37.0f;
    TelvarQueryCategoricalPropertyFaceResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), 0);
    QTRY_VERIFY((pushes.take(), !pushes.batches.empty() && pushes.batches.back().get_endFlag()));
    QVERIFY(pushes.results() > 0);
    for (const auto &b : pushes.batches)
        for (const auto &r : b.get_results()) {
            QVERIFY(r.get_faceWidth() >= 100 && r.get_faceWidth() <= 300);
            QVERIFY(r.get_confidence() >= 0.5f - 1e-4f && r.get_confidence() <= 0.8f + 1e-4f);
            QCOMPARE(r.get_mask(), 2);
            QVERIFY(r.get_filterReason() < 2 || r.get_filterReason() > 4);
            QVERIFY(r.get_similarity() >= 0);
            QVERIFY(r.get_temperature() >= 36.0f && r.get_temperature() <= 37.0f);
        }
}

void tst_SimFielded::attributesAgreeWithTheFaces()
{
    // Every face, filtered ones included: the attributes say what the
    // filter reason says, and the drawn faces look at the camera.
    Pushes pushes(m_admin);
    TelvarQueryCategoricalPropertyFaceRequestMessage req = monthRequest();
    req.pageSize = 1000;
    req.queryInfo.stranger = 1;
    req.queryInfo.registrar = 1;
    req.queryInfo.filterPerson = 1;
    req.queryInfo.filterReasons = {2, 3, 4};
    TelvarQueryCategoricalPropertyFaceResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), 0);
    QTRY_VERIFY((pushes.take(), !pushes.batches.empty() && pushes.batches.back().get_endFlag()));
    std::map<int, int> reasons;
    for (const auto &b : pushes.batches)
        for (const auto &r : b.get_results()) {
            const int reason = r.get_filterReason();
            ++reasons[reason];
            QCOMPARE(r.get_massFraction() < 0.5f, reason == 2);
            QCOMPARE(r.get_faceWidth() < 80, reason == 3);
            if (reason == 4)
                QVERIFY(r.get_temperature() >= 37.3f);
            for (const float angle : {r.get_driftAngle(), r.get_elevationAngle(), r.get_rollAngle()})
                QVERIFY2(angle >= 0.0f && angle <= 15.0f, qPrintable(QString::number(double(angle))));
        }
    QVERIFY(reasons[0] > 0 && reasons[2] > 0 && reasons[3] > 0);
}

void tst_SimFielded::exportIsPacedAndHeld()
{
    simsnap::setFieldedPushPace(40);
    Pushes pushes(m_admin);
    TelvarQueryCategoricalPropertyFaceRequestMessage req = monthRequest();
    req.queryType = 2;
    req.iauUid = "iau-1";
    TelvarQueryCategoricalPropertyFaceResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), 0);
    QCOMPARE(resp.get_serverUids(), std::vector<std::string>{"iau-1"});
    QTRY_VERIFY((pushes.take(), pushes.results("iau-1") >= 100));
    // Another session's stop does nothing to this session's pushes.
    TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage ctrl;
    ctrl.noticeControl = 1;
    TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage ctrlResp;
    QCOMPARE(send(m_second, ctrl, ctrlResp), 0);
    const int before = (pushes.take(), pushes.results("iau-1"));
    QTRY_VERIFY((pushes.take(), pushes.results("iau-1") > before));
    // The session's own stop holds them; its start lets them run to the end.
    QCOMPARE(send(m_admin, ctrl, ctrlResp), 0);
    // The pushes sent before the stop's answer are in; the count holds from here.
    QVERIFY(KelvaneTest::settle(m_admin));
    const int held = (pushes.take(), pushes.results("iau-1"));
    QTest::qWait(200); // bounded on purpose: held, five paces of 40 ms push nothing
    QVERIFY(KelvaneTest::settle(m_admin));
    pushes.take();
    QCOMPARE(pushes.results("iau-1"), held);
    QVERIFY(!pushes.ended("iau-1"));
    simsnap::setFieldedPushPace(0);
    ctrl.noticeControl = 2;
    QCOMPARE(send(m_admin, ctrl, ctrlResp), 0);
    QTRY_VERIFY_WITH_TIMEOUT((pushes.take(), pushes.ended("iau-1")), 30000);
    QCOMPARE(pushes.results("iau-1"), pushes.batches.front().get_total());
    for (const auto &b : pushes.batches)
        for (const auto &r : b.get_results())
            QCOMPARE(r.get_serverUid(), std::string("iau-1"));
}

void tst_SimFielded::sceneFacesHaveBoxes()
{
    std::string scene, face;
    m_fixture->sim().runStore([&](SimStore &store) {
        const SimFaceSnap *s = store.table<SimFaceSnap>(simcollection::kFaceSnap).find(1);
        if (s) {
            scene = s->get_info().get_scene_url();
            face = s->get_info().get_face_url();
        }
    });
    QVERIFY(!scene.empty());
    TelvarGetDetailImageInfoRequestMessage req;
    req.requestType = 2;
    req.setRawImageURL(scene);
    TelvarGetDetailImageInfoResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), 0);
    QVERIFY(!resp.get_iauUid().empty());
    bool own = false;
    for (const TelvarDetailImageFace &f : resp.get_detectedFaces()) {
        QCOMPARE(QString::fromStdString(f.get_second()).split(QLatin1Char('-')).size(), 4);
        own = own || f.get_first() == face;
    }
    QVERIFY(own);
    req.rawImageURL = "snaps/../users.db";
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::NotFound));
}

void tst_SimFielded::olderScenesGainTheirMasksOnce()
{
    // A data folder of the older seed: a scene face drawn without the mask
    // its snapshots say (or with one they do not), its snapshots' masks drawn
    // apart from the picture. At the next start its snapshots take the
    // face's mask and the picture is drawn again to show it, once.
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const QString marker = QStringLiteral("snap_scene_masks");
    std::string url;
    int mask = 0;
    const auto masksOf = [&] {
        std::set<int> seen;
        fixture.sim().runStore([&](SimStore &store) {
            store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &s) {
                if (s.get_info().get_face_url() == url)
                    seen.insert(s.get_info().get_mask());
            });
        });
        return seen;
    };
    const QString file = QDir(fixture.dataDir()).filePath(QStringLiteral("files/"));
    const auto picture = [&] {
        QFile f(file + QString::fromStdString(url));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto wearsMask = [](const QByteArray &jpeg) {
        const QImage face = QImage::fromData(jpeg);
        int blue = 0;
        for (int dy = -6; dy <= 6; dy += 3)
            for (int dx = -12; dx <= 12; dx += 6) {
                const QColor c = face.pixelColor(face.width() / 2 + dx, face.height() * 135 / 200 + dy);
                blue += c.blue() > 180 && c.blue() > c.red() + 30 ? 1 : 0;
            }
        return blue >= 20;
    };
    const auto makeOld = [&](bool clearMarker) {
        bool ok = true;
        fixture.sim().runStore([&](SimStore &store) {
            auto &table = store.table<SimFaceSnap>(simcollection::kFaceSnap);
            std::vector<SimFaceSnap> rows;
            table.forEach([&](const SimFaceSnap &s) {
                if (s.get_info().get_face_url() == url)
                    rows.push_back(s);
            });
            for (SimFaceSnap &s : rows) {
                s.info.mask = 3 - mask;
                ok = table.update(s) && ok;
            }
            if (clearMarker)
                ok = store.setMeta(marker, QStringLiteral("")) && ok;
        });
        return ok;
    };
    // A face of the demo's scenes.
    fixture.sim().runStore([&](SimStore &store) {
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &s) {
            if (url.empty() && QString::fromStdString(s.get_info().get_face_url()).contains(QLatin1String("/scene_"))) {
                url = s.get_info().get_face_url();
                mask = s.get_info().get_mask();
            }
        });
    });
    QVERIFY(!url.empty() && (mask == 1 || mask == 2));
    QCOMPARE(wearsMask(picture()), mask == 1);
    const std::optional<simface::Features> features = simface::readFeatures(picture());
    QVERIFY(features);
    // The older seed's picture and masks.
    QVERIFY(makeOld(true));
    // A recorder snapshot of the older seed said "mask" of a bare face.
    int recorderSnap = 0;
    fixture.sim().runStore([&](SimStore &store) {
        auto &table = store.table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap);
        if (const SimNvrFaceSnap *first = table.find(1)) {
            SimNvrFaceSnap s = *first;
            s.info.mask = 1;
            if (table.update(s) && store.setMeta(QStringLiteral("snap_nvr_masks"), QStringLiteral("")))
                recorderSnap = s.get_id();
        }
    });
    QVERIFY(recorderSnap > 0);
    const auto recorderMask = [&] {
        int mask = 0;
        fixture.sim().runStore([&](SimStore &store) {
            mask = store.table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap).find(recorderSnap)->get_info().get_mask();
        });
        return mask;
    };
    {
        QFile f(file + QString::fromStdString(url));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(simface::drawFace(*features, mask != 1));
    }
    QCOMPARE(masksOf(), std::set<int>{3 - mask});
    fixture.stop();
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QCOMPARE(masksOf(), std::set<int>{mask});
    QCOMPARE(wearsMask(picture()), mask == 1);
    QVERIFY2(recorderMask() == 2 || recorderMask() == 3, qPrintable(QString::number(recorderMask())));
    // The face is still the face: searches compare the same features.
    QCOMPARE(simface::readFeatures(picture()), features);
    // Done once: what changes afterwards is not undone at each start.
    QVERIFY(makeOld(false));
    fixture.stop();
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QCOMPARE(masksOf(), std::set<int>{3 - mask});
}

QTEST_GUILESS_MAIN(tst_SimFielded)
#include "tst_simfielded.moc"
