// The simulator's recorder face snapshots: the search by a sample picture
// (the recorder's own library person first, pages of 20, pushed batches
// ending with the end record), the search by features (the answered infos
// and their pictures, the last record ending), the pending answers a new
// search gives first (their count set through the control channel, ids
// echoed, an unknown id refused) and the refusals.

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/filemessages.h"
#include "message/snapmessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/handlers/snap.h"
#include "sim/faceengine.h"
#include "sim/records/ainvrrecords.h"
#include "sim/records/snapcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simrequests.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <algorithm>
#include <atomic>
#include <set>
#include <memory>

// The tests share one simulator and the recorder, channels and person picked in initTestCase. A
// search is answered directly, while its pictures come later as pushes through DaxNotifier, so
// tests start a QSignalSpy before sending and then wait for the closing record.
class tst_SimNvrSnap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // QtTest calls this before each test function and each data row.
    void init();

    void pendingFirstThenTheResult();
    void pictureSearchFindsTheLibraryPersonFirst();
    void featureSearchByName();
    void refusals_data();
    void refusals();
    void foreignSampleRefused();

private:
    template<class Req, class Resp>
    int send(int handle, Req &req, Resp &resp) { return DAX_SendReqAndRecvResp(handle, req, resp); }
    void setPending(int count);
    // Builds a request that is valid but for its criterion: type 1 searches by sample picture,
    // type 2 by features. The caller still has to add a picture or a feature, as a search with
    // nothing to go by is refused.
    TelvarSearchNvrSnapFaceRequestMessage request(int type, int device) const;
    // Sends until the result, answering the pending answers with their id.
    int search(int handle, TelvarSearchNvrSnapFaceRequestMessage &req, TelvarSearchNvrSnapFaceResponseMessage &resp);
    // Returns the uploaded file's name for use in a request; callers take an empty string as a
    // failed upload. The session matters, because a sample uploaded by another session is refused.
    std::string upload(int handle, const QByteArray &bytes)
    {
        return KelvaneTest::uploadBytes(handle, kSimSampleFolder, m_dir.filePath(QStringLiteral("sample.jpg")), bytes);
    }
    QByteArray storedFile(const std::string &name) const { return KelvaneTest::storedFile(*m_fixture, name); }

    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;
    int m_guard = 0;
    // Device ids, 0 until initTestCase has found two suitable recorders.
    int m_recorder = 0;
    int m_otherRecorder = 0;
    std::vector<std::string> m_channels;
    std::string m_otherChannel;
    // A copy of the stored row, so it can be used outside runTables.
    SimNvrPerson m_person;
    QTemporaryDir m_dir;
};

void tst_SimNvrSnap::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    m_guard = m_fixture->login(QStringLiteral("guard"));
    QVERIFY(m_admin >= 1 && m_guard >= 1);
    // The ids are looked up in the demo data and not written down here, so the tests survive a
    // change of its numbering. The callback only collects; a QVERIFY inside would leave just the
    // lambda, so the checks follow after it.
    m_fixture->sim().runTables([&](SimTables &store) {
        std::vector<int> recorders;
        store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            // The & 1 tests the lowest bit alone: a value of 3 passes and a value of 2 does not.
            if (d.get_device_type_id() == 2 && (d.get_ai_detect() & 1) && d.get_device_state() == 1)
                recorders.push_back(d.get_id());
        });
        // Makes the choice independent of the order in which the table is walked: ids 9 and 4 give
        // 4 as the recorder and 9 as the other one.
        std::sort(recorders.begin(), recorders.end());
        // With fewer than two recorders both ids stay 0, and the check after the callback stops
        // the run.
        if (recorders.size() >= 2) {
            m_recorder = recorders[0];
            m_otherRecorder = recorders[1];
        }
        store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            if (c.get_device_id() == m_recorder)
                m_channels.push_back(c.get_channel_uid());
            else if (c.get_device_id() == m_otherRecorder && m_otherChannel.empty())
                m_otherChannel = c.get_channel_uid();
        });
        // The recorder's first person with a picture: an identity of its faces.
        const SimNvrPerson *p = store.table<SimNvrPerson>(simcollection::kNvrPerson).findFirst(
                [&](const SimNvrPerson &r) { return r.get_device_id() == m_recorder && !r.person.get_pictures().empty(); });
        if (p)
            m_person = *p;
    });
    QVERIFY(m_recorder > 0 && m_otherRecorder > 0 && m_recorder != m_otherRecorder);
    QVERIFY(!m_channels.empty() && !m_otherChannel.empty());
    QVERIFY(m_person.get_id() > 0);
}

void tst_SimNvrSnap::cleanupTestCase()
{
    m_fixture->logoutAll();
    m_fixture.reset();
}

void tst_SimNvrSnap::init()
{
    // A test that fails halfway may leave pending answers set; clearing them here keeps them from
    // reaching the next one.
    setPending(0);
}

void tst_SimNvrSnap::setPending(int count)
{
    TelvarSimNvrSearchPendingRequestMessage req;
    req.count = count;
    TelvarSimNvrSearchPendingResponseMessage resp;
    // A failed comparison leaves only this helper: the test is marked as failed, but its caller
    // runs on.
    QCOMPARE(send(m_admin, req, resp), 0);
}

TelvarSearchNvrSnapFaceRequestMessage tst_SimNvrSnap::request(int type, int device) const
{
    TelvarSearchNvrSnapFaceRequestMessage req;
    ST_MSGSearchNvrSnapFaceReqInfo q;
    const QDateTime now = QDateTime::currentDateTime();
    // The window reaches from four days back to one day ahead, so records stamped later today
    // still fall inside it.
    q.start_time = now.addDays(-4).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    q.end_time = now.addDays(1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    q.search_type = std::uint8_t(type);
    ST_MSGSearchNvrDeviceInfo entry;
    entry.device_id = device;
    entry.channel_uids = m_channels;
    q.devices = {entry};
    // Tests change req.query_info directly after this, so the struct built here is only the
    // starting point.
    req.setQueryInfo(q);
    req.page_no = 1;
    // The largest page accepted: the refusal row with 21 goes one above it.
    req.page_size = 20;
    return req;
}

int tst_SimNvrSnap::search(int handle, TelvarSearchNvrSnapFaceRequestMessage &req,
                           TelvarSearchNvrSnapFaceResponseMessage &resp)
{
    // The limit turns a simulator that never stops answering "pending" into a failed comparison
    // instead of an endless loop. With the count set to 0 by init(), the first round already
    // returns.
    for (int i = 0; i < 10; ++i) {
        // A fresh response each round, so an id read below cannot be left over from the round
        // before.
        resp = TelvarSearchNvrSnapFaceResponseMessage();
        const int code = send(handle, req, resp);
        if (code != TelvarError::NvrSearchPending)
            return code;
        // The id is written into the caller's request and stays there after the return, so a
        // request used for a second, different search has to set it back to 0.
        req.query_info.search_id = std::uint8_t(resp.get_search_id());
    }
    return TelvarError::NvrSearchPending;
}

void tst_SimNvrSnap::pendingFirstThenTheResult()
{
    // With 2 set, the first and second request are answered as pending and the third brings the
    // result.
    setPending(2);
    TelvarSearchNvrSnapFaceRequestMessage req = request(2, m_recorder);
    // Any criterion will do; without one the search would be refused and not pending.
    req.query_info.gender = 1;
    TelvarSearchNvrSnapFaceResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::NvrSearchPending));
    const int id = resp.get_search_id();
    // The request carries the id in one byte, so it must fit 1 to 255 for the cast below to lose
    // nothing. 0 is what a request sends when it names no search.
    QVERIFY(id > 0 && id < 256);
    req.query_info.search_id = std::uint8_t(id);
    req.query_info.re_query = 1;
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::NvrSearchPending));
    QCOMPARE(resp.get_search_id(), id);
    QCOMPARE(send(m_admin, req, resp), 0);
    QCOMPARE(resp.get_search_id(), id);
    QVERIFY(resp.get_result_count() > 0);
    // A later page names the same search and is answered at once.
    req.page_no = 2;
    QCOMPARE(send(m_admin, req, resp), 0);
    // An id the session was not handed is refused; so is another session's.
    req.query_info.search_id = std::uint8_t(id % 255 + 1);
    // The expression gives another id that is also between 1 and 255: 7 becomes 8, 254 becomes
    // 255, and 255 becomes 1. It can be neither 0 nor the real id.
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::InvalidParam));
    // The real id is put back, so in the next request only the session differs.
    req.query_info.search_id = std::uint8_t(id);
    QCOMPARE(send(m_guard, req, resp), int(TelvarError::InvalidParam));
}

void tst_SimNvrSnap::pictureSearchFindsTheLibraryPersonFirst()
{
    const QByteArray face = storedFile(m_person.person.get_pictures().front());
    // A precondition: the library picture must carry readable features, or the search would have
    // nothing to compare.
    QVERIFY(simface::readFeatures(face));
    const std::string sample = upload(m_admin, face);
    QVERIFY(!sample.empty());
    TelvarSearchNvrSnapFaceRequestMessage req = request(1, m_recorder);
    // The request gives the threshold in percent, while the records answer with a fraction, hence
    // 0.8f below.
    req.query_info.similarity = 80;
    req.query_info.pictures = {sample};
    // A spy records only what is emitted after its construction. Made after the search, it could
    // miss the first batch.
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    TelvarSearchNvrSnapFaceResponseMessage resp;
    QCOMPARE(search(m_admin, req, resp), 0);
    QVERIFY(resp.get_result_count() > 0);
    // A picture search answers with the count alone; its records come entirely through the pushes.
    // A feature search fills this list.
    QVERIFY(resp.get_feature_infos().empty());
    std::vector<ST_MSGNvrRealTimeDataIndex> records;
    bool ended = false;
    bool bounded = true;
    // Called again and again by the wait below. It empties the spy each time and adds to the
    // captured variables, so batches may arrive over several calls. QVERIFY contains a bare
    // return, which a lambda returning bool cannot hold, so violations are gathered in bounded and
    // checked afterwards.
    const auto collect = [&]() -> bool {
        while (!pushes.isEmpty()) {
            const QList<QVariant> args = pushes.takeFirst();
            const auto message = args.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
            // The spy sees every notification for every session. The cast yields null for other
            // message types, and the handle in the first argument sorts out other sessions.
            const auto *n = dynamic_cast<const TelvarNvrRealTimeDataDownloadNotifyMessage *>(message.data());
            if (!n || args.at(0).toInt() != m_admin)
                continue;
            bounded = bounded && n->get_records().size() <= 10 && n->get_device_id() == m_recorder;
            for (const ST_MSGNvrRealTimeDataIndex &r : n->get_records()) {
                // Nothing after the end record.
                bounded = bounded && !ended;
                // Status 2 marks the end record, which carries no hit and is therefore kept out of
                // records.
                if (r.get_status() == 2)
                    ended = true;
                else
                    records.push_back(r);
            }
        }
        return ended;
    };
    // Keeps the event loop running while it waits, so that pushes can be delivered, and fails
    // after 20 seconds without an end record.
    QTRY_VERIFY_WITH_TIMEOUT(collect(), 20000);
    QVERIFY(bounded);
    // Only the first page is pushed: 35 results give 20 records, 7 results give 7.
    QCOMPARE(int(records.size()), std::min(20, resp.get_result_count()));
    // Best first, each at least the threshold, the person's own faces at the top.
    for (size_t i = 0; i < records.size(); ++i) {
        QVERIFY(records[i].get_similarity() >= 0.8f);
        if (i > 0)
            QVERIFY(records[i - 1].get_similarity() >= records[i].get_similarity());
        QVERIFY(!records[i].get_pic_urls().empty());
    }
    QCOMPARE(records.front().get_person_name(), m_person.person.get_person_name());
    // The sample is the person's own library picture, so the best match should lie well above the
    // 0.8 asked for.
    QVERIFY(records.front().get_similarity() > 0.9f);
    // The record's picture is one the session may fetch: it carries the face.
    QVERIFY(simface::readFeatures(storedFile(records.front().get_pic_urls().front())));
}

void tst_SimNvrSnap::featureSearchByName()
{
    const std::string name = m_person.person.get_person_name();
    TelvarSearchNvrSnapFaceRequestMessage req = request(2, m_recorder);
    // Sent in lower case to show that case does not matter; the check below then looks for the
    // name inside each answered one in the same way.
    req.query_info.name = QString::fromStdString(name).toLower().toStdString();
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    TelvarSearchNvrSnapFaceResponseMessage resp;
    QCOMPARE(search(m_admin, req, resp), 0);
    QVERIFY(resp.get_result_count() > 0);
    QVERIFY(!resp.get_feature_infos().empty() && resp.get_feature_infos().size() <= 20);
    // The key id links an answered info to its pushed picture. Comparing the two sets shows that
    // every info got a picture and that no picture came for an unknown key, whatever the order of
    // arrival.
    std::set<std::string> keys;
    for (const ST_MSGSearchNvrFeatureInfo &info : resp.get_feature_infos()) {
        QVERIFY(QString::fromStdString(info.get_person_name()).contains(QString::fromStdString(name), Qt::CaseInsensitive));
        QVERIFY(!info.get_key_id().empty());
        keys.insert(info.get_key_id());
    }
    std::set<std::string> pictured;
    bool last = false;
    const auto collect = [&] {
        while (!pushes.isEmpty()) {
            const QList<QVariant> args = pushes.takeFirst();
            const auto message = args.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
            const auto *n = dynamic_cast<const TelvarNvrMulitObectDataDownloadNotifyMessage *>(message.data());
            if (!n || args.at(0).toInt() != m_admin)
                continue;
            for (const ST_MSGNvrMulitObectDataIndex &r : n->get_records()) {
                // Unlike in the picture search, the record with status 2 is itself a picture here,
                // so its key is stored before the status is looked at.
                pictured.insert(r.get_key_id());
                // Assigned, not accumulated: a further record after the closing one would set it
                // back to false and the wait would go on.
                last = r.get_status() == 2;
            }
        }
        return last;
    };
    QTRY_VERIFY_WITH_TIMEOUT(collect(), 20000);
    QCOMPARE(pictured, keys);
    // A number is matched whole.
    TelvarSearchNvrSnapFaceRequestMessage byNumber = request(2, m_recorder);
    byNumber.query_info.number = m_person.person.get_person_no();
    QCOMPARE(search(m_admin, byNumber, resp), 0);
    for (const ST_MSGSearchNvrFeatureInfo &info : resp.get_feature_infos())
        QCOMPARE(info.get_person_no(), m_person.person.get_person_no());
    // search() may have left an id in the request. 0 makes this a new search and not a further
    // page of the one before.
    byNumber.query_info.search_id = 0;
    // The first three characters of the number find nothing, which shows that a number is not
    // matched by its beginning. An empty result is still answered with 0, not as an error.
    byNumber.query_info.number = m_person.person.get_person_no().substr(0, 3);
    QCOMPARE(search(m_admin, byNumber, resp), 0);
    QCOMPARE(resp.get_result_count(), 0);
}

// Each word in the first column is compared literally in refusals(); a word without a branch there
// would send the valid request unchanged.
void tst_SimNvrSnap::refusals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("code");
    QTest::newRow("another recorder's channel") << "otherChannel" << int(TelvarError::InvalidParam);
    QTest::newRow("no channel") << "noChannel" << int(TelvarError::InvalidParam);
    QTest::newRow("end before start") << "crossed" << int(TelvarError::InvalidParam);
    QTest::newRow("time that does not parse") << "badTime" << int(TelvarError::InvalidParam);
    QTest::newRow("threshold above 100") << "threshold" << int(TelvarError::InvalidParam);
    QTest::newRow("nothing to search by") << "nothing" << int(TelvarError::InvalidParam);
    QTest::newRow("page size above 20") << "pageSize" << int(TelvarError::InvalidParam);
    QTest::newRow("not a recorder") << "notRecorder" << int(TelvarError::NotFound);
    QTest::newRow("unseen recorder") << "unseen" << int(TelvarError::NoRight);
}

void tst_SimNvrSnap::refusals()
{
    QFETCH(QString, change);
    QFETCH(int, code);
    TelvarSearchNvrSnapFaceRequestMessage req = request(2, m_recorder);
    // Makes the request valid as it stands, so each row's change is the only reason for its
    // refusal. The "nothing" row takes exactly this criterion away again.
    req.query_info.gender = 2;
    int handle = m_admin;
    // A reference into the request, so the changes below are what gets sent.
    auto &q = req.query_info;
    // The foreign channel is added behind the recorder's own, so one wrong channel is enough to
    // refuse the search.
    if (change == QLatin1String("otherChannel"))
        q.devices.front().channel_uids.push_back(m_otherChannel);
    else if (change == QLatin1String("noChannel"))
        q.devices.front().channel_uids.clear();
    else if (change == QLatin1String("crossed"))
        std::swap(q.start_time, q.end_time);
    else if (change == QLatin1String("badTime"))
        q.start_time = "yesterday";
    else if (change == QLatin1String("threshold")) {
        q.search_type = 1;
        // The expected code is InvalidParam and not the NoRight a foreign sample gets, although
        // the picture named below was never uploaded by this test.
        q.similarity = 101;
        q.pictures = {"tmp/none.jpg"};
    } else if (change == QLatin1String("nothing"))
        q.gender = 0;
    else if (change == QLatin1String("pageSize"))
        req.page_size = 21;
    else if (change == QLatin1String("notRecorder"))
        q.devices.front().device_id = 1;
    else if (change == QLatin1String("unseen")) {
        // The recorder moved for a moment to an organisation outside the
        // guard's: the guard no longer sees it.
        handle = m_guard;
        int moved = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            const TelvarUser *guard = store.table<TelvarUser>(simcollection::kUser).findFirst(
                    [](const TelvarUser &u) { return u.get_user_name() == "guard"; });
            const auto &groups = store.table<TelvarGroup>(simcollection::kGroup);
            const TelvarGroup *own = guard ? groups.find(guard->get_group_id()) : nullptr;
            // rfind(x, 0) can match only at the start, so the two conditions rule out a group
            // whose code begins with the guard's and one whose code the guard's begins with. For a
            // guard at "0102" both "010203" and "01" are passed over, while "0103" qualifies.
            const TelvarGroup *outside = own ? groups.findFirst([&](const TelvarGroup &g) {
                return g.get_group_code().rfind(own->get_group_code(), 0) != 0
                       && own->get_group_code().rfind(g.get_group_code(), 0) != 0;
            })
                                             : nullptr;
            auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
            // Returning early leaves moved at 0, which the check after the callback reports as a
            // failure.
            if (!outside || !devices.find(m_recorder))
                return;
            TelvarDevice d = *devices.find(m_recorder);
            // The original group is remembered before it is overwritten; it is needed to put the
            // recorder back.
            moved = d.get_group_id();
            d.group_id = outside->get_id();
            devices.update(d);
        });
        // The demo seed has organisations outside the guard's; a seed without
        // them leaves nothing to test here, which must not pass unnoticed.
        QVERIFY2(moved != 0, "no organisation outside the guard's");
        QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
        TelvarSearchNvrSnapFaceResponseMessage resp;
        // The code is only kept here and compared after the recorder is back in its group. A
        // failing QCOMPARE returns at once and would leave the recorder moved for the tests that
        // follow.
        const int answered = send(handle, req, resp);
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
            TelvarDevice d = *devices.find(m_recorder);
            d.group_id = moved;
            devices.update(d);
        });
        QCOMPARE(answered, code);
        return;
    }
    // Pushes of the searches before have come.
    QVERIFY(KelvaneTest::settle(m_admin));
    // Both sessions are settled because the notifier is shared: a late push for either would land
    // in the spy created next and look like a result of the refused search.
    QVERIFY(KelvaneTest::settle(m_guard));
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    TelvarSearchNvrSnapFaceResponseMessage resp;
    QCOMPARE(send(handle, req, resp), code);
    // A search's pictures are pushed right after its answer: none came.
    QVERIFY(KelvaneTest::settle(handle));
    // Both push types are ruled out, since the rows contain picture and feature searches alike.
    // Notifications of other kinds may come and are ignored.
    for (const QList<QVariant> &args : pushes) {
        const auto message = args.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
        QVERIFY(!dynamic_cast<const TelvarNvrMulitObectDataDownloadNotifyMessage *>(message.data()));
        QVERIFY(!dynamic_cast<const TelvarNvrRealTimeDataDownloadNotifyMessage *>(message.data()));
    }
}

void tst_SimNvrSnap::foreignSampleRefused()
{
    const QByteArray face = storedFile(m_person.person.get_pictures().front());
    // The guard uploads the very picture that works in the picture search, so the content is fine
    // and only the uploading session is wrong.
    const std::string guards = upload(m_guard, face);
    QVERIFY(!guards.empty());
    TelvarSearchNvrSnapFaceRequestMessage req = request(1, m_recorder);
    req.query_info.similarity = 80;
    req.query_info.pictures = {guards};
    TelvarSearchNvrSnapFaceResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::NoRight));
    // A file the session did not upload, in any folder.
    req.query_info.pictures = {m_person.person.get_pictures().front()};
    // The recorder's own library picture exists in the simulator and carries a face, yet it is
    // refused as a sample because this session did not upload it.
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::NoRight));
}

// The application object created here provides the event loop that the waits for pushes depend on.
QTEST_MAIN(tst_SimNvrSnap)
#include "tst_simnvrsnap.moc"
