// The generic record handlers (maps, organisations, thermal strategies,
// device changes) as a client meets them through the SDK: every refusal
// (signed out, missing right, outside the user's scope, refused by the
// validator, unknown id) answers its code and leaves the store as it was.
//
// Demo data used: organisations 1 (root), 2 (Harbour District, the guard's),
// 3 (Riverside Campus) and its site 7; maps 1-4 of organisations 1-4;
// thermal channels tcam-010#1 (site 6, below 2) and tcam-025#1 (site 9) with
// strategies 1-2 and 5-6; device 1 in site 5.

#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "message/devicemessages.h"
#include "message/filemessages.h"
#include "message/mapmessages.h"
#include "message/orgamessages.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/map.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/thermal.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <functional>
#include <map>
#include <memory>

namespace {

// Sends one request on a client handle; the server's code.
using Send = std::function<int(int handle)>;

template<class Req, class Resp>
Send request(const Req &req)
{
    return [req](int handle) {
        Resp resp;
        return DAX_SendReqAndRecvResp(handle, req, resp);
    };
}

TelvarLocalMap mapOf(int id, int groupId, const char *name = "A map")
{
    TelvarLocalMap m;
    m.id = id;
    m.group_id = groupId;
    m.map_name = name;
    m.map_file = "maps/overview.png";
    return m;
}

Send listMaps()
{
    return request<TelvarGetMapRequestMessage, TelvarGetMapResponseMessage>(TelvarGetMapRequestMessage());
}

Send addMap(const TelvarLocalMap &m)
{
    TelvarAddMapRequestMessage req;
    req.set_map(m);
    return request<TelvarAddMapRequestMessage, TelvarAddMapResponseMessage>(req);
}

// A map whose picture has a name the server handed out for an upload: a user
// who may not see every organisation names no other picture.
Send addMapWithHandedPicture(TelvarLocalMap m)
{
    return [m](int handle) mutable {
        TelvarFileUploadNameRequestMessage nameReq;
        nameReq.set_folder("maps");
        nameReq.set_suffix("png");
        TelvarFileUploadNameResponseMessage name;
        if (const int code = DAX_SendReqAndRecvResp(handle, nameReq, name))
            return code;
        m.set_map_file(name.get_remote_name());
        TelvarAddMapRequestMessage req;
        req.set_map(m);
        TelvarAddMapResponseMessage resp;
        return DAX_SendReqAndRecvResp(handle, req, resp);
    };
}

Send modifyMap(const TelvarLocalMap &m)
{
    TelvarModifyMapRequestMessage req;
    req.set_map(m);
    return request<TelvarModifyMapRequestMessage, TelvarModifyMapResponseMessage>(req);
}

Send deleteMaps(const std::vector<int> &ids)
{
    TelvarDelMapRequestMessage req;
    req.set_list_id(ids);
    return request<TelvarDelMapRequestMessage, TelvarDelMapResponseMessage>(req);
}

TelvarGroup orgaOf(int id, int parentId, const char *name)
{
    TelvarGroup g;
    g.id = id;
    g.parent_id = parentId;
    g.group_name = name;
    return g;
}

Send addOrga(const TelvarGroup &g)
{
    TelvarAddOrgaRequestMessage req;
    req.set_orga(g);
    return request<TelvarAddOrgaRequestMessage, TelvarAddOrgaResponseMessage>(req);
}

Send modifyOrga(const TelvarGroup &g)
{
    TelvarModifyOrgaRequestMessage req;
    req.set_orga(g);
    return request<TelvarModifyOrgaRequestMessage, TelvarModifyOrgaResponseMessage>(req);
}

ST_MSGThermalStrategyParamsInfo strategyOf(int id, const char *channelUid, int snapMode = 0)
{
    ST_MSGThermalStrategyParamsInfo s;
    s.id = id;
    s.channel_uid = channelUid;
    s.snap_mode = snapMode;
    return s;
}

Send addStrategy(const ST_MSGThermalStrategyParamsInfo &s)
{
    TelvarAddThermalStrategyRequestMessage req;
    req.set_thermal_strategy_params_info(s);
    return request<TelvarAddThermalStrategyRequestMessage, TelvarAddThermalStrategyResponseMessage>(req);
}

Send modifyStrategy(const ST_MSGThermalStrategyParamsInfo &s)
{
    TelvarSetThermalStrategyRequestMessage req;
    req.set_thermal_strategy_params_info(s);
    return request<TelvarSetThermalStrategyRequestMessage, TelvarSetThermalStrategyResponseMessage>(req);
}

TelvarDevice deviceOf(int id, int port = 8000)
{
    TelvarDevice d;
    d.id = id;
    d.device_name = "Renamed";
    d.device_ip = "192.168.1.101";
    d.device_port = port;
    d.group_id = 5;
    return d;
}

Send modifyDevice(const TelvarDevice &d)
{
    TelvarUpdateDeviceRequestMessage req;
    req.set_device(d);
    return request<TelvarUpdateDeviceRequestMessage, TelvarUpdateDeviceResponseMessage>(req);
}

} // namespace

Q_DECLARE_METATYPE(Send)

class tst_SimRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void refusals_data();
    void refusals();

private:
    // Every record of the collections these handlers change, as stored.
    std::map<QString, QByteArray> snapshot();

    std::unique_ptr<SimFixture> m_fixture;
    QHash<QString, int> m_handles;
};

void tst_SimRecords::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    for (const char *user : {"admin", "operator", "guard", "signed out"}) {
        const int handle = m_fixture->login(QLatin1String(user) == QLatin1String("signed out") ? QStringLiteral("admin")
                                                                                             : QLatin1String(user));
        QVERIFY(handle >= 1);
        m_handles.insert(QLatin1String(user), handle);
    }
    // The connection stays, its session ends.
    TelvarLogoutResponseMessage out;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles.value(QStringLiteral("signed out")), TelvarLogoutRequestMessage(), out), 0);
}

void tst_SimRecords::cleanupTestCase()
{
    m_fixture.reset();
}

std::map<QString, QByteArray> tst_SimRecords::snapshot()
{
    std::map<QString, QByteArray> out;
    m_fixture->sim().run([&](SimServer &server) {
        SimStore &store = server.store();
        auto keep = [&](const QString &collection, const auto &table) {
            table.forEach([&](const auto &r) { out[collection + QLatin1Char('/') + QString::number(r.id)] = r.toCbor(); });
        };
        keep(simcollection::kMap, store.table<TelvarLocalMap>(simcollection::kMap));
        keep(simcollection::kGroup, store.table<TelvarGroup>(simcollection::kGroup));
        keep(simcollection::kThermalStrategy, store.table<ST_MSGThermalStrategyParamsInfo>(simcollection::kThermalStrategy));
        keep(simcollection::kDevice, store.table<TelvarDevice>(simcollection::kDevice));
    });
    return out;
}

void tst_SimRecords::refusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<Send>("send");
    QTest::addColumn<int>("expected");
    const int signedOut = TelvarError::NotLoggedIn;
    const int noRight = TelvarError::NoRight;
    const int invalid = TelvarError::InvalidParam;
    const int unknown = TelvarError::NotFound;

    QTest::newRow("signed out: list maps") << "signed out" << listMaps() << signedOut;
    QTest::newRow("signed out: add a map") << "signed out" << addMap(mapOf(0, 2)) << signedOut;
    QTest::newRow("signed out: add an organisation") << "signed out" << addOrga(orgaOf(0, 1, "Dock")) << signedOut;
    QTest::newRow("signed out: change a strategy") << "signed out" << modifyStrategy(strategyOf(1, "tcam-010#1")) << signedOut;

    QTest::newRow("missing right: the guard adds an organisation") << "guard" << addOrga(orgaOf(0, 2, "Dock")) << noRight;
    QTest::newRow("missing right: the operator renames an organisation")
            << "operator" << modifyOrga(orgaOf(2, 1, "Harbour")) << noRight;
    QTest::newRow("missing right: the guard changes a device") << "guard" << modifyDevice(deviceOf(1)) << noRight;

    QTest::newRow("outside scope: a map for another region") << "guard" << addMap(mapOf(0, 3)) << noRight;
    QTest::newRow("outside scope: a map for an organisation not stored") << "guard" << addMap(mapOf(0, 999)) << noRight;
    QTest::newRow("outside scope: change another region's map") << "guard" << modifyMap(mapOf(3, 2)) << noRight;
    QTest::newRow("outside scope: move an own map to another region") << "guard" << modifyMap(mapOf(2, 3)) << noRight;
    QTest::newRow("outside scope: delete an own and the root's map") << "guard" << deleteMaps({2, 1}) << noRight;
    QTest::newRow("outside scope: a strategy of another region's channel")
            << "guard" << addStrategy(strategyOf(0, "tcam-025#1")) << noRight;
    QTest::newRow("outside scope: change another region's strategy")
            << "guard" << modifyStrategy(strategyOf(5, "tcam-010#1")) << noRight;

    QTest::newRow("validator: a map without a name") << "admin" << addMap(mapOf(0, 2, "")) << invalid;
    QTest::newRow("validator: a map without a name, before its scope") << "guard" << addMap(mapOf(0, 3, "")) << invalid;
    QTest::newRow("validator: a strategy of an unknown channel") << "admin" << addStrategy(strategyOf(0, "nowhere#1")) << unknown;
    QTest::newRow("validator: a strategy's mode") << "guard" << addStrategy(strategyOf(0, "tcam-010#1", 7)) << invalid;
    QTest::newRow("validator: an organisation without a name") << "admin" << addOrga(orgaOf(0, 1, "")) << invalid;
    QTest::newRow("validator: an organisation below one not stored") << "admin" << addOrga(orgaOf(0, 999, "Dock")) << unknown;
    QTest::newRow("validator: an organisation named as its sibling")
            << "admin" << addOrga(orgaOf(0, 1, "Riverside Campus")) << int(TelvarError::AlreadyExists);
    QTest::newRow("validator: an organisation moved") << "admin" << modifyOrga(orgaOf(7, 2, "Library")) << invalid;
    QTest::newRow("validator: a device on port 0") << "admin" << modifyDevice(deviceOf(1, 0)) << invalid;

    QTest::newRow("unknown id: change a map") << "admin" << modifyMap(mapOf(9999, 2)) << unknown;
    QTest::newRow("unknown id: delete a known and an unknown map") << "admin" << deleteMaps({1, 9999}) << unknown;
    QTest::newRow("unknown id: change a strategy") << "admin" << modifyStrategy(strategyOf(9999, "tcam-010#1")) << unknown;
    QTest::newRow("unknown id: change an organisation") << "admin" << modifyOrga(orgaOf(9999, 1, "Dock")) << unknown;
    QTest::newRow("unknown id: change a device") << "admin" << modifyDevice(deviceOf(9999)) << unknown;

    // The same handlers let through what is in order.
    QTest::newRow("picture not handed out: the guard's map naming another's picture")
            << "guard" << addMap(mapOf(0, 2)) << noRight;
    QTest::newRow("accepted: the guard's map of its region") << "guard" << addMapWithHandedPicture(mapOf(0, 2)) << 0;
    QTest::newRow("accepted: the guard's strategy of its channel") << "guard" << modifyStrategy(strategyOf(1, "tcam-010#1", 1)) << 0;
    QTest::newRow("accepted: the administrator renames a site") << "admin" << modifyOrga(orgaOf(7, 3, "Old Library")) << 0;
}

void tst_SimRecords::refusals()
{
    QFETCH(QString, user);
    QFETCH(Send, send);
    QFETCH(int, expected);
    const auto before = snapshot();
    QCOMPARE(send(m_handles.value(user)), expected);
    const auto after = snapshot();
    if (expected != 0)
        QVERIFY2(after == before, "a refused request changed the store");
    else
        QVERIFY(after != before);
}

QTEST_GUILESS_MAIN(tst_SimRecords)
#include "tst_simrecords.moc"
