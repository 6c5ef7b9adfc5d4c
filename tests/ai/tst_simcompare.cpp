// The simulator's comparison records: refusals of bad input and of what the
// session may not see, the filters (library with its sub-libraries, person
// type, temperature condition, ID number), paging, and a recorder's records
// answered after its pending answers with their pictures pushed.

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/snapcomparemessages.h"
#include "message/snapmessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/records/aicollections.h"
#include "sim/handlers/snap.h"
#include "sim/handlers/user.h"
#include "sim/records/nvrfacesnaprecords.h"
#include "sim/records/snaprecords.h"
#include "sim/simscope.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <map>
#include <memory>
#include <set>

class tst_SimCompare : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void refusals_data();
    void refusals();
    void byLibraryIncludesSubLibraries();
    void filters_data();
    void filters();
    void pagesDoNotOverlap();
    void recorderRecordsAfterPendingAnswers();

private:
    template<class Req, class Resp>
    int send(int handle, Req &req, Resp &resp) { return DAX_SendReqAndRecvResp(handle, req, resp); }
    TelvarGetSnapCompareResultRequestMessage monthRequest() const;

    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;
    int m_guard = 0;
    int m_clerk = 0;
    std::vector<std::string> m_cameras;
    std::string m_unseenByGuard;
    // Library id -> parent id.
    std::map<int, int> m_parents;
    int m_recorder = 0;
    std::vector<std::string> m_recorderChannels;
};

void tst_SimCompare::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    m_guard = m_fixture->login(QStringLiteral("guard"));
    m_clerk = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(m_admin >= 1 && m_guard >= 1 && m_clerk >= 1);
    std::set<std::string> cameras;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach(
                [&](const SimFaceSnap &s) { cameras.insert(s.get_info().get_channel_uid()); });
        store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach(
                [&](const TelvarArchiveGroup &g) { m_parents[g.get_id()] = g.get_parent_id(); });
        const TelvarUser *guard = store.table<TelvarUser>(simcollection::kUser).findFirst(
                [](const TelvarUser &u) { return u.get_user_name() == "guard"; });
        if (guard) {
            const SimScope scope = SimScope::ofUser(store, *guard);
            for (const std::string &uid : cameras)
                if (scope.channel(uid) != 0)
                    m_unseenByGuard = uid;
        }
        store.table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap).forEach([&](const SimNvrFaceSnap &s) {
            if (m_recorder == 0)
                m_recorder = s.get_device_id();
            if (s.get_device_id() == m_recorder
                && std::find(m_recorderChannels.begin(), m_recorderChannels.end(), s.get_info().get_channel_id())
                           == m_recorderChannels.end())
                m_recorderChannels.push_back(s.get_info().get_channel_id());
        });
    });
    m_cameras.assign(cameras.begin(), cameras.end());
    QVERIFY(m_cameras.size() >= 2);
    QVERIFY(!m_unseenByGuard.empty());
    QVERIFY(m_recorder > 0 && !m_recorderChannels.empty());
}

void tst_SimCompare::cleanupTestCase()
{
    m_fixture->logoutAll();
    m_fixture.reset();
}

TelvarGetSnapCompareResultRequestMessage tst_SimCompare::monthRequest() const
{
    TelvarGetSnapCompareResultRequestMessage req;
    const QDateTime now = QDateTime::currentDateTime();
    req.setStartTime(now.addDays(-31).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    req.setEndTime(now.addDays(1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    req.search_by = 2;
    req.setDevUidList(m_cameras);
    req.page_size = 50;
    return req;
}

void tst_SimCompare::refusals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("code");
    const int bad = TelvarError::InvalidParam;
    QTest::newRow("time does not parse") << "start" << "admin" << bad;
    QTest::newRow("ends before it begins") << "reversed" << "admin" << bad;
    QTest::newRow("temperature condition out of range") << "temperature" << "admin" << bad;
    QTest::newRow("page size 0") << "size0" << "admin" << bad;
    QTest::newRow("page size 101") << "size101" << "admin" << bad;
    QTest::newRow("by device without cameras") << "nocamera" << "admin" << bad;
    QTest::newRow("ID number over 20 characters") << "certificate" << "admin" << bad;
    QTest::newRow("unknown search mode") << "mode" << "admin" << bad;
    QTest::newRow("a camera the user does not see") << "unseen" << "guard" << int(TelvarError::NoRight);
    QTest::newRow("without the page") << "" << "clerk" << int(TelvarError::NoRight);
}

void tst_SimCompare::refusals()
{
    QFETCH(QString, change);
    QFETCH(QString, user);
    QFETCH(int, code);
    TelvarGetSnapCompareResultRequestMessage req = monthRequest();
    if (change == QLatin1String("start"))
        req.setStartTime("yesterday");
    else if (change == QLatin1String("reversed"))
        std::swap(req.start_time, req.end_time);
    else if (change == QLatin1String("temperature"))
        req.temperature_condition = 6;
    else if (change == QLatin1String("size0"))
        req.page_size = 0;
    else if (change == QLatin1String("size101"))
        req.page_size = 101;
    else if (change == QLatin1String("nocamera"))
        req.dev_uid_list.clear();
    else if (change == QLatin1String("certificate"))
        req.setCertificateNo(std::string(21, '7'));
    else if (change == QLatin1String("mode"))
        req.search_mode = 3;
    else if (change == QLatin1String("unseen"))
        req.setDevUidList({m_unseenByGuard});
    const int handle = user == QLatin1String("guard") ? m_guard : user == QLatin1String("clerk") ? m_clerk : m_admin;
    TelvarGetSnapCompareResultResponseMessage resp;
    QCOMPARE(send(handle, req, resp), code);
    QVERIFY(resp.get_results().empty());
}

void tst_SimCompare::byLibraryIncludesSubLibraries()
{
    // A library with a parent other than the top: the top's search holds its
    // records, its own search only records of it and below it.
    TelvarGetSnapCompareResultRequestMessage req = monthRequest();
    req.search_by = 1;
    req.library_id = 1;
    req.page_size = 100;
    TelvarGetSnapCompareResultResponseMessage top;
    QCOMPARE(send(m_admin, req, top), 0);
    QVERIFY(top.get_total_count() > 100);
    std::map<int, int> perLibrary;
    for (const SnapCompareResult &r : top.get_results()) {
        QVERIFY(r.get_archive().get_personId() > 0);
        QVERIFY(r.get_snap().get_similarity() > 0.5f);
        QVERIFY(!r.get_archive().get_personPicUrl().empty());
        ++perLibrary[r.get_archive().get_libraryId()];
    }
    int child = 0;
    for (const auto &[library, count] : perLibrary)
        if (library != 1 && m_parents.count(library))
            child = library;
    QVERIFY(child > 0);
    const int parent = m_parents[child];
    req.library_id = parent;
    TelvarGetSnapCompareResultResponseMessage under;
    QCOMPARE(send(m_admin, req, under), 0);
    QVERIFY(under.get_total_count() > 0 && under.get_total_count() <= top.get_total_count());
    const auto within = [&](int library) {
        for (int at = library, steps = 0; steps < 16; ++steps) {
            if (at == parent)
                return true;
            const auto up = m_parents.find(at);
            if (up == m_parents.end() || up->second == at)
                return false;
            at = up->second;
        }
        return false;
    };
    bool sawChild = false;
    for (const SnapCompareResult &r : under.get_results()) {
        QVERIFY2(within(r.get_archive().get_libraryId()), qPrintable(QString::number(r.get_archive().get_libraryId())));
        sawChild = sawChild || r.get_archive().get_libraryId() != parent;
    }
    if (parent != child)
        QVERIFY(under.get_total_count() >= perLibrary[child]);
}

void tst_SimCompare::filters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("strangers") << "strangers";
    QTest::newRow("over temperature") << "over";
    QTest::newRow("normal temperature") << "normal";
    QTest::newRow("one person type") << "type";
    QTest::newRow("one ID number") << "certificate";
}

void tst_SimCompare::filters()
{
    QFETCH(QString, filter);
    TelvarGetSnapCompareResultRequestMessage req = monthRequest();
    req.page_size = 100;
    TelvarGetSnapCompareResultResponseMessage all;
    QCOMPARE(send(m_admin, req, all), 0);
    QVERIFY(all.get_total_count() > 100);
    int type = telvar::kUnsetInt;
    std::string certificate;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &s) {
            const TelvarArchive &a = s.get_info().get_archive();
            if (a.get_id() > 0 && !a.get_certificate_no().empty() && certificate.empty())
                certificate = a.get_certificate_no();
            if (a.get_id() > 0 && a.get_archive_type_code() > 0 && type == telvar::kUnsetInt)
                type = a.get_archive_type_code();
        });
    });
    if (filter == QLatin1String("strangers"))
        req.person_type = 0;
    else if (filter == QLatin1String("over"))
        req.temperature_condition = 2;
    else if (filter == QLatin1String("normal"))
        req.temperature_condition = 3;
    else if (filter == QLatin1String("type"))
        req.person_type = type;
    else
        req.setCertificateNo(certificate);
    TelvarGetSnapCompareResultResponseMessage some;
    QCOMPARE(send(m_admin, req, some), 0);
    QVERIFY(some.get_total_count() > 0);
    QVERIFY(some.get_total_count() < all.get_total_count());
    for (const SnapCompareResult &r : some.get_results()) {
        if (filter == QLatin1String("strangers")) {
            QVERIFY(r.get_archive().get_personId() < 0);
            QCOMPARE(r.get_snap().get_similarity(), 0.0f);
        } else if (filter == QLatin1String("over")) {
            QCOMPARE(r.get_snap().get_temperatureState(), 1);
        } else if (filter == QLatin1String("normal")) {
            QCOMPARE(r.get_snap().get_temperatureState(), 0);
        } else if (filter == QLatin1String("type")) {
            QVERIFY(r.get_archive().get_personId() > 0);
        } else {
            QCOMPARE(r.get_archive().get_personNumber(), certificate);
        }
    }
}

void tst_SimCompare::pagesDoNotOverlap()
{
    TelvarGetSnapCompareResultRequestMessage req = monthRequest();
    req.page_size = 10;
    TelvarGetSnapCompareResultResponseMessage first, second;
    QCOMPARE(send(m_admin, req, first), 0);
    req.page_no = 2;
    QCOMPARE(send(m_admin, req, second), 0);
    QCOMPARE(first.get_results().size(), size_t(10));
    QCOMPARE(second.get_page_no(), 2);
    QCOMPARE(first.get_page_count(), (first.get_total_count() + 9) / 10);
    // Newest first, the second page older than the first.
    QVERIFY(second.get_results().front().get_snapTime() <= first.get_results().back().get_snapTime());
    std::set<std::string> keys;
    for (const auto *page : {&first, &second})
        for (const SnapCompareResult &r : page->get_results())
            keys.insert(r.get_snap().get_snapPicUrl() + r.get_snapTime() + r.get_channelUid());
    QVERIFY(keys.size() > 10);
}

void tst_SimCompare::recorderRecordsAfterPendingAnswers()
{
    TelvarSimNvrSearchPendingRequestMessage pending;
    pending.count = 2;
    TelvarSimNvrSearchPendingResponseMessage set;
    QCOMPARE(send(m_admin, pending, set), 0);
    TelvarGetSnapCompareResultRequestMessage req = monthRequest();
    req.search_mode = 2;
    req.setDevUidList(m_recorderChannels);
    req.page_size = 20;
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    TelvarGetSnapCompareResultResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), int(TelvarError::NvrSearchPending));
    const int searchId = resp.get_nvr_search_id();
    QVERIFY(searchId > 0);
    req.nvr_search_id = searchId;
    req.continuation = 1;
    TelvarGetSnapCompareResultResponseMessage again, done;
    QCOMPARE(send(m_admin, req, again), int(TelvarError::NvrSearchPending));
    QCOMPARE(send(m_admin, req, done), 0);
    pending.count = 0;
    QCOMPARE(send(m_admin, pending, set), 0);
    QCOMPARE(done.get_nvr_search_id(), searchId);
    QCOMPARE(int(done.get_results().size()), 20);
    std::set<std::string> keys;
    for (const SnapCompareResult &r : done.get_results())
        keys.insert(r.get_snap().get_snapPicUrl());
    std::set<std::string> announced;
    bool ended = false;
    bool ordered = true;
    const auto collect = [&] {
        while (!pushes.isEmpty()) {
            const QList<QVariant> args = pushes.takeFirst();
            const auto message = args.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
            const auto *n = dynamic_cast<const TelvarNvrMulitObectDataDownloadNotifyMessage *>(message.data());
            if (!n || args.at(0).toInt() != m_admin)
                continue;
            for (const ST_MSGNvrMulitObectDataIndex &r : n->get_records()) {
                ordered = ordered && !ended && !r.get_pic_urls().empty();
                announced.insert(r.get_key_id());
                ended = ended || r.get_status() == 2;
            }
        }
        return ended;
    };
    QTRY_VERIFY_WITH_TIMEOUT(collect(), 20000);
    QVERIFY(ordered);
    QCOMPARE(announced, keys);
    // A recorder channel of the admin's is not one of the guard's recorder's.
    req.nvr_search_id = 0;
    req.setDevUidList({m_recorderChannels.front(), m_cameras.front()});
    TelvarGetSnapCompareResultResponseMessage mixed;
    QVERIFY(send(m_admin, req, mixed) != 0);
}

QTEST_GUILESS_MAIN(tst_SimCompare)
#include "tst_simcompare.moc"
