// The simulator's comparison strategies: what a get answers, what add, set
// and delete refuse (each with nothing stored), the camera rules, the
// library pages' extension and strategies stored in the older shape.

#include "message/aimessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/ai/aiparts.h"
#include "sim/records/aicollections.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using StrategyChange = std::function<void(TelvarArchiveCompareParam &)>;
Q_DECLARE_METATYPE(StrategyChange)

namespace {
using Change = StrategyChange;

// The demo's cameras (device ids are fixed by the demo seed).
const char kStaffDoor[] = "fpt-016#1"; // face panel, no outputs, only the site cameras' strategy
const char kCanteen[] = "fcam-032#1";  // face camera of 8 outputs: stranger, canteen staff, site cameras
const char kEntrance[] = "fcam-015#1"; // the library entrance's face camera (site 7)
const char kGateIpc[] = "ipc-001#1";   // a plain camera
const char kLaneIn[] = "fpc-003#1";    // face and plate camera of 16 outputs


TelvarArchiveCompareParam faceStrategy(const char *camera, std::vector<int> libraries)
{
    TelvarArchiveCompareParam p;
    p.strategy_type = 1;
    p.recognition_type = 1;
    p.similarity = 80;
    for (int day = 0; day < 7; ++day) {
        CompareScheduleItem s;
        s.week_day = day;
        s.start_time = "08-00";
        s.end_time = "18-30";
        p.schedule_list.push_back(s);
    }
    p.group_map[camera] = std::move(libraries);
    return p;
}

CompareIOOutputItem port(int number, int duration)
{
    CompareIOOutputItem io;
    io.port = number;
    io.duration = duration;
    io.enable = 1;
    return io;
}

} // namespace

class tst_SimStrategies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void addRefusals_data();
    void addRefusals();
    void cameraLimits();
    void setAndDelete();
    void deleteIsAllOrNothing();
    void saveIsAllOrNothing();
    void getAnswersWhatTheUserSees();
    void libraryPageOnlyExtends();
    void olderStrategiesAreLifted();

private:
    template<class Req, class Resp>
    int send(int handle, Req &req, Resp &resp) { return DAX_SendReqAndRecvResp(handle, req, resp); }
    int add(int handle, const TelvarArchiveCompareParam &p, int *id = nullptr);
    int count() const;
    TelvarArchiveCompareParam stored(int id);

    std::unique_ptr<SimFixture> m_fixture;
    std::map<QString, int> m_handles;
};

void tst_SimStrategies::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    for (const char *user : {"admin", "operator", "guard", "gatekeeper", "clerk"}) {
        m_handles[QLatin1String(user)] = m_fixture->login(QLatin1String(user));
        QVERIFY2(m_handles[QLatin1String(user)] >= 1, user);
    }
}

void tst_SimStrategies::cleanupTestCase()
{
    m_fixture->logoutAll();
    m_fixture.reset();
}

int tst_SimStrategies::add(int handle, const TelvarArchiveCompareParam &p, int *id)
{
    TelvarAddFaceCompareParamRequestMessage req;
    req.setCmd("add_face_compare_param");
    req.setFaceCompareParam(p);
    TelvarAddFaceCompareParamResponseMessage resp;
    const int code = send(handle, req, resp);
    if (id)
        *id = resp.get_id();
    return code;
}

int tst_SimStrategies::count() const
{
    int n = 0;
    m_fixture->sim().runStore([&](SimStore &store) { n = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).count(); });
    return n;
}

TelvarArchiveCompareParam tst_SimStrategies::stored(int id)
{
    TelvarArchiveCompareParam p;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const auto *row = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).find(id))
            p = *row;
    });
    return p;
}

void tst_SimStrategies::addRefusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("expected");
    const Change none = [](TelvarArchiveCompareParam &) {};
    const auto at = [](const char *camera, std::vector<int> libraries) {
        return Change([=](TelvarArchiveCompareParam &p) { p.group_map = {{camera, libraries}}; });
    };
    QTest::newRow("missing page right") << "gatekeeper" << none << int(TelvarError::NoRight);
    QTest::newRow("library page only") << "clerk" << none << int(TelvarError::NoRight);
    QTest::newRow("camera out of sight") << "guard" << at(kEntrance, {2}) << int(TelvarError::NoRight);
    QTest::newRow("unknown camera") << "admin" << at("nvr-999#1", {2}) << int(TelvarError::NotFound);
    QTest::newRow("camera of another kind") << "admin" << at(kGateIpc, {2}) << int(TelvarError::InvalidParam);
    QTest::newRow("no camera") << "admin" << Change([](TelvarArchiveCompareParam &p) { p.group_map.clear(); })
                               << int(TelvarError::InvalidParam);
    QTest::newRow("plate library") << "admin" << at(kStaffDoor, {101}) << int(TelvarError::NoRight);
    QTest::newRow("plate type on a face panel")
            << "admin" << Change([](TelvarArchiveCompareParam &p) { p.strategy_type = 3; p.group_map = {{kStaffDoor, {101}}}; })
            << int(TelvarError::InvalidParam);
    QTest::newRow("strategy type 2") << "admin" << Change([](TelvarArchiveCompareParam &p) { p.strategy_type = 2; })
                                     << int(TelvarError::InvalidParam);
    QTest::newRow("similarity 0") << "admin" << Change([](TelvarArchiveCompareParam &p) { p.similarity = 0; })
                                  << int(TelvarError::InvalidParam);
    QTest::newRow("similarity 101") << "admin" << Change([](TelvarArchiveCompareParam &p) { p.similarity = 101; })
                                    << int(TelvarError::InvalidParam);
    QTest::newRow("week day 7") << "admin" << Change([](TelvarArchiveCompareParam &p) { p.schedule_list[0].week_day = 7; })
                                << int(TelvarError::InvalidParam);
    QTest::newRow("start after end")
            << "admin" << Change([](TelvarArchiveCompareParam &p) { p.schedule_list[0].start_time = "19-00"; })
            << int(TelvarError::InvalidParam);
    QTest::newRow("not a time")
            << "admin" << Change([](TelvarArchiveCompareParam &p) { p.schedule_list[0].end_time = "25-00"; })
            << int(TelvarError::InvalidParam);
    QTest::newRow("port of a device without outputs")
            << "admin" << Change([](TelvarArchiveCompareParam &p) { p.io_output_list = {port(1, 5000)}; })
            << int(TelvarError::InvalidParam);
    QTest::newRow("port mask beyond the outputs")
            << "admin" << Change([](TelvarArchiveCompareParam &p) { p.group_map = {{kCanteen, {8}}}; p.io_port = 1 << 8; })
            << int(TelvarError::InvalidParam);
    QTest::newRow("port 9 of 8")
            << "admin" << Change([](TelvarArchiveCompareParam &p) { p.group_map = {{kCanteen, {8}}}; p.io_output_list = {port(9, 5000)}; })
            << int(TelvarError::InvalidParam);
    QTest::newRow("duration 0")
            << "admin" << Change([](TelvarArchiveCompareParam &p) { p.group_map = {{kCanteen, {8}}}; p.io_output_list = {port(1, 0)}; })
            << int(TelvarError::InvalidParam);
    QTest::newRow("duration 1000000")
            << "admin" << Change([](TelvarArchiveCompareParam &p) { p.group_map = {{kCanteen, {8}}}; p.io_output_list = {port(2, 1000000)}; })
            << int(TelvarError::InvalidParam);
    QTest::newRow("unknown mail strategy")
            << "admin" << Change([](TelvarArchiveCompareParam &p) { p.trigger_mail_alarm = 1; p.mail_id = 99; })
            << int(TelvarError::NotFound);
    QTest::newRow("second stranger strategy")
            << "admin" << Change([](TelvarArchiveCompareParam &p) { p.recognition_type = 2; p.group_map = {{kCanteen, {8}}}; })
            << int(TelvarError::StrategyLimit);
    QTest::newRow("library of another in-library strategy")
            << "admin" << at(kCanteen, {4, 8}) << int(TelvarError::LibraryInTwoStrategies);
}

void tst_SimStrategies::addRefusals()
{
    QFETCH(QString, user);
    QFETCH(Change, change);
    QFETCH(int, expected);
    TelvarArchiveCompareParam p = faceStrategy(kStaffDoor, {2});
    change(p);
    const int before = count();
    QCOMPARE(add(m_handles.at(user), p), expected);
    QCOMPARE(count(), before);
}

void tst_SimStrategies::cameraLimits()
{
    const int admin = m_handles.at(QStringLiteral("admin"));
    // The canteen holds the site cameras' and its staff's strategies: a
    // third in-library one fits, a fourth does not.
    int third = 0;
    TelvarArchiveCompareParam p = faceStrategy(kCanteen, {8});
    p.io_output_list = {port(1, 250), port(8, 999999)};
    p.io_port = 0x81;
    p.trigger_mail_alarm = 1;
    p.mail_id = 2;
    QCOMPARE(add(admin, p, &third), 0);
    QVERIFY(third > 0);
    const TelvarArchiveCompareParam kept = stored(third);
    QCOMPARE(kept.get_io_port(), 0x81);
    QCOMPARE(kept.get_mail_id(), 2);
    QCOMPARE(kept.get_group_map().at(kCanteen), std::vector<int>{8});
    QCOMPARE(add(admin, faceStrategy(kCanteen, {9})), int(TelvarError::StrategyLimit));
    // Plate and face strategies count apart: the lane's two in-library plate
    // strategies leave room for a face one and a third plate one.
    TelvarArchiveCompareParam plate = faceStrategy(kLaneIn, {104});
    plate.strategy_type = 3;
    QCOMPARE(add(admin, plate), 0);
    plate.group_map = {{kLaneIn, {103}}};
    QCOMPARE(add(admin, plate), int(TelvarError::StrategyLimit));
    QCOMPARE(add(admin, faceStrategy(kLaneIn, {2})), 0);
}

void tst_SimStrategies::setAndDelete()
{
    const int admin = m_handles.at(QStringLiteral("admin"));
    int id = 0;
    QCOMPARE(add(admin, faceStrategy(kStaffDoor, {2, 5}), &id), 0);
    TelvarArchiveCompareParam p = stored(id);
    p.similarity = 92;
    p.group_map = {{kStaffDoor, {5}}};
    TelvarSetFaceCompareParamRequestMessage set;
    set.setFaceCompareParam(p);
    TelvarSetFaceCompareParamResponseMessage setResp;
    QCOMPARE(send(admin, set, setResp), 0);
    QCOMPARE(stored(id).get_similarity(), 92.f);
    QCOMPARE(stored(id).get_group_map().at(kStaffDoor), std::vector<int>{5});
    // Unknown ids, id 0 and another type are refused.
    for (int bad : {0, 99999}) {
        TelvarArchiveCompareParam unknown = p;
        unknown.id = bad;
        set.setFaceCompareParam(unknown);
        QCOMPARE(send(admin, set, setResp), int(TelvarError::NotFound));
    }
    TelvarArchiveCompareParam retyped = p;
    retyped.strategy_type = 3;
    set.setFaceCompareParam(retyped);
    QCOMPARE(send(admin, set, setResp), int(TelvarError::InvalidParam));
    // Without the strategy page the settings stay.
    TelvarArchiveCompareParam foreign = p;
    foreign.similarity = 40;
    set.setFaceCompareParam(foreign);
    QCOMPARE(send(m_handles.at(QStringLiteral("gatekeeper")), set, setResp), int(TelvarError::NoRight));
    QCOMPARE(stored(id).get_similarity(), 92.f);

    // A delete takes the camera; the strategy left without cameras goes.
    TelvarDelFaceCompareParamRequestMessage del;
    DelFaceCompareParam entry;
    entry.param_id = id;
    entry.channel_uids = {kStaffDoor};
    del.setParamIdList({entry});
    TelvarDelFaceCompareParamResponseMessage delResp;
    QCOMPARE(send(m_handles.at(QStringLiteral("gatekeeper")), del, delResp), int(TelvarError::NoRight));
    QCOMPARE(send(admin, del, delResp), 0);
    QCOMPARE(stored(id).get_id(), telvar::kUnsetInt);
    QCOMPARE(send(admin, del, delResp), int(TelvarError::NotFound));
    entry.param_id = 0;
    del.setParamIdList({entry});
    QCOMPARE(send(admin, del, delResp), int(TelvarError::NotFound));
}

void tst_SimStrategies::deleteIsAllOrNothing()
{
    const int admin = m_handles.at(QStringLiteral("admin"));
    // Strategy 2 names every camera but the entrances: taking it from one
    // camera keeps it for the others.
    const size_t cameras = stored(2).get_group_map().size();
    DelFaceCompareParam keep;
    keep.param_id = 2;
    keep.channel_uids = {kGateIpc};
    DelFaceCompareParam wrong;
    wrong.param_id = 3;
    wrong.channel_uids = {kGateIpc}; // not one of strategy 3's cameras
    TelvarDelFaceCompareParamRequestMessage del;
    del.setParamIdList({keep, wrong});
    TelvarDelFaceCompareParamResponseMessage resp;
    QCOMPARE(send(admin, del, resp), int(TelvarError::NotFound));
    QCOMPARE(stored(2).get_group_map().size(), cameras);
    del.setParamIdList({keep});
    QCOMPARE(send(admin, del, resp), 0);
    QCOMPARE(stored(2).get_group_map().size(), cameras - 1);
    QVERIFY(!stored(2).get_group_map().count(kGateIpc));
}

// One save of adds and changes, each checked against those before it: the
// first refusal names its record and leaves every strategy as it was.
void tst_SimStrategies::saveIsAllOrNothing()
{
    const int admin = m_handles.at(QStringLiteral("admin"));
    const auto save = [&](int handle, const std::vector<TelvarArchiveCompareParam> &params,
                          TelvarSaveFaceCompareParamsResponseMessage *resp) {
        TelvarSaveFaceCompareParamsRequestMessage req;
        req.setCmd("save_face_compare_params");
        req.params = params;
        return send(handle, req, *resp);
    };
    const int before = count();
    // The staff door holds one in-library strategy: two more fit, a third
    // is over the camera's three only with the two before it.
    TelvarSaveFaceCompareParamsResponseMessage resp;
    QCOMPARE(save(admin, {faceStrategy(kStaffDoor, {2}), faceStrategy(kStaffDoor, {5}), faceStrategy(kStaffDoor, {6})},
                  &resp),
             int(TelvarError::StrategyLimit));
    QCOMPARE(resp.get_refused_index(), 2);
    QVERIFY(resp.get_ids().empty());
    QCOMPARE(count(), before);
    // Without the strategy page nothing is stored.
    resp = {};
    QCOMPARE(save(m_handles.at(QStringLiteral("gatekeeper")), {faceStrategy(kStaffDoor, {2})}, &resp),
             int(TelvarError::NoRight));
    QCOMPARE(count(), before);
    // Two that fit are both stored, their ids in order.
    resp = {};
    QCOMPARE(save(admin, {faceStrategy(kStaffDoor, {2}), faceStrategy(kStaffDoor, {5})}, &resp), 0);
    QCOMPARE(resp.get_ids().size(), size_t(2));
    QCOMPARE(count(), before + 2);
    const int first = resp.get_ids()[0];
    const int second = resp.get_ids()[1];
    QCOMPARE(stored(first).get_group_map().at(kStaffDoor), std::vector<int>{2});
    QCOMPARE(stored(second).get_group_map().at(kStaffDoor), std::vector<int>{5});
    // A change written before a refused add is undone: the add would be
    // the camera's fourth in-library strategy.
    TelvarArchiveCompareParam changed = stored(first);
    changed.similarity = 55;
    resp = {};
    QCOMPARE(save(admin, {changed, faceStrategy(kStaffDoor, {6})}, &resp), int(TelvarError::StrategyLimit));
    QCOMPARE(resp.get_refused_index(), 1);
    QCOMPARE(stored(first).get_similarity(), 80.f);
    QCOMPARE(count(), before + 2);
    // An unknown id refuses the save; alone, the change goes through.
    TelvarArchiveCompareParam unknown = changed;
    unknown.id = 99999;
    resp = {};
    QCOMPARE(save(admin, {changed, unknown}, &resp), int(TelvarError::NotFound));
    QCOMPARE(stored(first).get_similarity(), 80.f);
    resp = {};
    QCOMPARE(save(admin, {changed}, &resp), 0);
    QCOMPARE(resp.get_ids(), std::vector<int>{first});
    QCOMPARE(stored(first).get_similarity(), 55.f);

    TelvarDelFaceCompareParamRequestMessage del;
    DelFaceCompareParam a, b;
    a.param_id = first;
    a.channel_uids = {kStaffDoor};
    b.param_id = second;
    b.channel_uids = {kStaffDoor};
    del.setParamIdList({a, b});
    TelvarDelFaceCompareParamResponseMessage delResp;
    QCOMPARE(send(admin, del, delResp), 0);
    QCOMPARE(count(), before);
}

void tst_SimStrategies::getAnswersWhatTheUserSees()
{
    TelvarGetFaceCompareParamRequestMessage get;
    get.setCmd("get_face_compare_param");
    TelvarGetFaceCompareParamResponseMessage resp;
    // Another user's id is refused, the session's own is answered.
    get.set_user_id(1);
    QCOMPARE(send(m_handles.at(QStringLiteral("operator")), get, resp), int(TelvarError::NoRight));
    get.set_user_id(telvar::kUnsetInt);
    get.set_strategy_type(3);
    QCOMPARE(send(m_handles.at(QStringLiteral("admin")), get, resp), 0);
    QVERIFY(!resp.get_params().empty());
    for (const TelvarArchiveCompareParam &p : resp.get_params())
        QCOMPARE(p.get_strategy_type(), 3);
    // The guard sees the harbour's cameras only: no strategy answered names
    // another, and the entrance's strategies are left out.
    get.set_strategy_type(1);
    QCOMPARE(send(m_handles.at(QStringLiteral("guard")), get, resp), 0);
    QVERIFY(!resp.get_params().empty());
    for (const TelvarArchiveCompareParam &p : resp.get_params()) {
        QVERIFY(!p.get_group_map().empty());
        QVERIFY(!p.get_group_map().count(kEntrance));
        QVERIFY(!p.get_group_map().count(kCanteen));
    }
    QVERIFY(std::none_of(resp.get_params().begin(), resp.get_params().end(),
                         [](const TelvarArchiveCompareParam &p) { return p.get_id() == 3; }));
    QCOMPARE(send(m_handles.at(QStringLiteral("gatekeeper")), get, resp), int(TelvarError::NoRight));
}

void tst_SimStrategies::libraryPageOnlyExtends()
{
    const int clerk = m_handles.at(QStringLiteral("clerk"));
    const std::string camera = "ipc-002#1"; // the site cameras' strategy compares it with library 1
    TelvarArchiveCompareParam p = stored(2);
    QCOMPARE(p.get_group_map().at(camera), std::vector<int>{1});
    TelvarSetFaceCompareParamRequestMessage set;
    TelvarSetFaceCompareParamResponseMessage resp;
    // A library more: taken, and nothing else of the record.
    TelvarArchiveCompareParam extended = p;
    extended.similarity = 55;
    extended.group_map = {{camera, {1, 9}}};
    set.setFaceCompareParam(extended);
    QCOMPARE(send(clerk, set, resp), 0);
    QCOMPARE(stored(2).get_group_map().at(camera), (std::vector<int>{1, 9}));
    QCOMPARE(stored(2).get_similarity(), p.get_similarity());
    // Dropping a library, naming another camera, or a library the clerk
    // does not see are not an extension.
    const std::vector<std::map<std::string, std::vector<int>>> refused = {
            {{camera, {9}}}, {{kEntrance, {1}}}, {{camera, {1, 9, 2}}}};
    for (const auto &map : refused) {
        TelvarArchiveCompareParam change = p;
        change.group_map = map;
        set.setFaceCompareParam(change);
        QCOMPARE(send(clerk, set, resp), int(TelvarError::NoRight));
    }
    QCOMPARE(stored(2).get_group_map().at(camera), (std::vector<int>{1, 9}));
}

void tst_SimStrategies::olderStrategiesAreLifted()
{
    // A strategy as stores before the settings kept it: the name, type and
    // similarity in a record of their own, the cameras under another key.
    QCborMap strategy;
    strategy.insert(QStringLiteral("id"), 77);
    strategy.insert(QStringLiteral("name"), QStringLiteral("Old gate"));
    strategy.insert(QStringLiteral("recognition_type"), 2);
    strategy.insert(QStringLiteral("similarity"), 72);
    QCborMap cameras;
    cameras.insert(QString::fromLatin1(kStaffDoor), QCborArray{3, 9});
    QCborMap old;
    old.insert(QStringLiteral("id"), 77);
    old.insert(QStringLiteral("strategy"), strategy);
    old.insert(QStringLiteral("channel_libraries"), cameras);
    TelvarArchiveCompareParam row;
    QVERIFY(row.fromCbor(QCborValue(old).toCbor()));
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).insert(row);
        simai::migrateStrategies(store);
    });
    const TelvarArchiveCompareParam lifted = stored(77);
    QCOMPARE(lifted.get_name(), std::string("Old gate"));
    QCOMPARE(lifted.get_recognition_type(), 2);
    QCOMPARE(lifted.get_similarity(), 72.f);
    QCOMPARE(lifted.get_strategy_type(), 1);
    QCOMPARE(lifted.get_group_map().at(kStaffDoor), (std::vector<int>{3, 9}));
    QVERIFY(lifted.unknownFields().isEmpty());
}

QTEST_GUILESS_MAIN(tst_SimStrategies)
#include "tst_simstrategies.moc"
