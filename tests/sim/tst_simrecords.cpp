// The generic record handlers (maps, organisations, thermal strategies,
// device changes, and with their hooks roles, users, face libraries,
// persons, layouts and servers) as a client meets them through the SDK:
// every refusal (signed out, missing right, outside the user's scope,
// refused by the validator, a right on the record, a delete guard, unknown
// id) answers its code and leaves the store as it was; answers show records
// without their secrets.
//
// Demo data used: organisations 1 (root), 2 (Harbour District, the guard's),
// 3 (Riverside Campus) and its site 7; maps 1-4 of organisations 1-4;
// thermal channels tcam-010#1 (site 6, below 2), with snapshot policy 1,
// and tcam-025#1 (site 9), without; device 1 in site 5. Roles 4 (auditor, 001004),
// 5 (the supervisor's, 001005) and 6 (gate watch, made under 5, held by the
// gatekeeper); face libraries 1 (top), 2 with its child 3, 6 (visitors), 9;
// persons 31-36 in library 6; the clerk views library 1, views and adds to
// library 6 and holds every right on 9 and 10. Servers: 1 the central one
// (central-1), 2 an online analysis server (iau-1).

#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "dm/airecords.h"
#include "message/aimessages.h"
#include "message/devicemessages.h"
#include "message/filemessages.h"
#include "message/mapmessages.h"
#include "message/layoutmessages.h"
#include "message/orgamessages.h"
#include "message/servermessages.h"
#include "message/sessionmessages.h"
#include "message/aierrors.h"
#include "message/servererrors.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/layout.h"
#include "sim/handlers/map.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/server.h"
#include "sim/handlers/thermal.h"
#include "sim/handlers/user.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simscope.h"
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

// A picture map below the demo's Overview (id 1, coded 001003 below the GIS
// root), as the map page adds one.
TelvarLocalMap childOfOverview(const char *name = "Floor 2")
{
    TelvarLocalMap m = mapOf(0, 1, name);
    m.parent_map_id = 1;
    m.local_map_code = "001003009";
    m.map_width = 640;
    m.map_height = 480;
    m.local_map_postion_x = -120;
    m.local_map_position_y = 80;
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

ST_MSGThermalStrategyParamsInfo strategyOf(int id, const char *channelUid, int interval = 2)
{
    ST_MSGThermalStrategyParamsInfo s;
    s.strategyId = id;
    s.channelUID = channelUid;
    s.enable = 1;
    s.snapInterval = interval;
    s.snapCount = 1;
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

template<class Req, class Resp>
Send deleteIds(const std::vector<int> &ids)
{
    Req req;
    req.set_list_id(ids);
    return request<Req, Resp>(req);
}

Send addLibrary(int parentId, const char *code, const char *name = "Night shift")
{
    TelvarAddPersonGroupRequestMessage req;
    TelvarPersonGroup g;
    g.parent_id = parentId;
    g.code = code;
    g.group_name = name;
    req.set_person_group(g);
    return request<TelvarAddPersonGroupRequestMessage, TelvarAddPersonGroupResponseMessage>(req);
}

Send renameLibrary(int id, int parentId, const char *name)
{
    TelvarModifyPersonGroupRequestMessage req;
    TelvarPersonGroup g;
    g.id = id;
    g.parent_id = parentId;
    g.group_name = name;
    req.set_person_group(g);
    return request<TelvarModifyPersonGroupRequestMessage, TelvarModifyPersonGroupResponseMessage>(req);
}

Send addPerson(int libraryId, const char *name)
{
    TelvarAddPersonRequestMessage req;
    TelvarArchive p;
    p.archive_group_id = libraryId;
    p.name = name;
    p.certificate_no = "ID0000001";
    req.set_person(p);
    req.set_faces({"faces/seed_1_0.jpg"});
    return request<TelvarAddPersonRequestMessage, TelvarAddPersonResponseMessage>(req);
}

Send deleteServers(const std::vector<std::pair<int, const char *>> &servers)
{
    TelvarDeleteServerRequestMessage req;
    std::vector<ST_TelvarServerDel> list;
    for (const auto &[id, uid] : servers) {
        ST_TelvarServerDel d;
        d.server_id = id;
        d.server_uid = uid;
        list.push_back(d);
    }
    req.set_servers(list);
    return request<TelvarDeleteServerRequestMessage, TelvarDeleteServerResponseMessage>(req);
}

} // namespace

Q_DECLARE_METATYPE(Send)

// A write made straight into the store.
using StoreWrite = std::function<void(SimStore &)>;
Q_DECLARE_METATYPE(StoreWrite)

class tst_SimRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void refusals_data();
    void refusals();
    void hookRefusals_data();
    void hookRefusals();
    void answersKeepSecrets();
    void deviceLists_data();
    void deviceLists();
    void userChannelPagesFollowWrites_data();
    void userChannelPagesFollowWrites();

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
    for (const char *user : {"admin", "operator", "guard", "clerk", "supervisor", "signed out"}) {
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
    m_fixture->sim().runStore([&](SimStore &store) {
        auto keep = [&](const QString &collection, const auto &table) {
            table.forEach([&](const auto &r) { out[collection + QLatin1Char('/') + QString::number(r.id)] = r.toCbor(); });
        };
        keep(simcollection::kMap, store.table<TelvarLocalMap>(simcollection::kMap));
        keep(simcollection::kGroup, store.table<TelvarGroup>(simcollection::kGroup));
        keep(simcollection::kThermalPolicy, store.table<SimThermalPolicy>(simcollection::kThermalPolicy));
        keep(simcollection::kDevice, store.table<TelvarDevice>(simcollection::kDevice));
        keep(simcollection::kRole, store.table<TelvarRole>(simcollection::kRole));
        keep(simcollection::kUser, store.table<TelvarUser>(simcollection::kUser));
        keep(simcollection::kArchiveGroup, store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup));
        keep(simcollection::kAiPerson, store.table<SimAiPerson>(simcollection::kAiPerson));
        keep(simcollection::kLayout, store.table<TelvarLayout>(simcollection::kLayout));
        keep(simcollection::kServer, store.table<TelvarServer>(simcollection::kServer));
        keep(simcollection::kServerState, store.table<SimServerState>(simcollection::kServerState));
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

    // Maps change only with the map-editing right, a role with every right.
    QTest::newRow("map-editing right: a map for another region") << "guard" << addMap(mapOf(0, 3)) << noRight;
    QTest::newRow("map-editing right: a map for an organisation not stored") << "guard" << addMap(mapOf(0, 999)) << noRight;
    QTest::newRow("map-editing right: change another region's map") << "guard" << modifyMap(mapOf(3, 2)) << noRight;
    QTest::newRow("map-editing right: move an own map to another region") << "guard" << modifyMap(mapOf(2, 3)) << noRight;
    QTest::newRow("map-editing right: delete an own and the root's map") << "guard" << deleteMaps({2, 1}) << noRight;
    QTest::newRow("map-editing right: the guard's map without a name") << "guard" << addMap(mapOf(0, 3, "")) << noRight;
    QTest::newRow("map-editing right: the guard's map of its region with a handed picture")
            << "guard" << addMapWithHandedPicture(childOfOverview()) << noRight;
    QTest::newRow("outside scope: a strategy of another region's channel")
            << "guard" << addStrategy(strategyOf(0, "tcam-025#1")) << noRight;
    QTest::newRow("outside scope: move an own strategy to another region's channel")
            << "guard" << modifyStrategy(strategyOf(1, "tcam-025#1")) << noRight;

    QTest::newRow("validator: a map without a name") << "admin" << addMap(childOfOverview("")) << invalid;
    QTest::newRow("validator: a strategy of an unknown channel") << "admin" << addStrategy(strategyOf(0, "nowhere#1")) << unknown;
    QTest::newRow("validator: a strategy's mode") << "guard" << addStrategy(strategyOf(0, "tcam-010#1", 11)) << invalid;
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
    QTest::newRow("accepted: the administrator's map below the Overview") << "admin" << addMap(childOfOverview()) << 0;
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

// The hooks of the types that need more than a scope: the right of an
// operation on the record, the delete guard over the whole request, the
// record's own fields, the number of ids a delete names.
void tst_SimRecords::hookRefusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<Send>("send");
    QTest::addColumn<int>("expected");
    const int noRight = TelvarError::NoRight;
    const int invalid = TelvarError::InvalidParam;
    const int failed = TelvarError::Failed;
    using DelRoles = TelvarDelRoleRequestMessage;
    using DelRolesResp = TelvarDelRoleResponseMessage;
    using DelUsers = TelvarDelUserRequestMessage;
    using DelUsersResp = TelvarDelUserResponseMessage;

    QTest::newRow("library bits: the clerk adds below a library they only view")
            << "clerk" << addLibrary(1, "001099") << noRight;
    QTest::newRow("library bits: the clerk renames a library they only view")
            << "clerk" << renameLibrary(6, 1, "Guests") << noRight;
    QTest::newRow("library bits: the clerk deletes a person of a library without the delete bit")
            << "clerk" << deleteIds<TelvarDelPersonRequestMessage, TelvarDelPersonResponseMessage>({31}) << noRight;
    QTest::newRow("library bits: a library that is not a face library reads as unknown")
            << "admin" << renameLibrary(kSimTempLibraryId, kSimTempLibraryId, "Strangers") << int(TelvarError::NotFound);
    QTest::newRow("own fields: a person without a name, before the library's bits")
            << "clerk" << addPerson(1, "") << invalid;
    QTest::newRow("below my role: the supervisor deletes a role not made under theirs")
            << "supervisor" << deleteIds<DelRoles, DelRolesResp>({4}) << noRight;
    QTest::newRow("below my role: the supervisor deletes their own role")
            << "supervisor" << deleteIds<DelRoles, DelRolesResp>({5}) << noRight;
    QTest::newRow("protected: the administrators' role") << "admin" << deleteIds<DelRoles, DelRolesResp>({1}) << noRight;
    QTest::newRow("protected: oneself") << "admin" << deleteIds<DelUsers, DelUsersResp>({1}) << noRight;
    QTest::newRow("guard: a role users still hold") << "admin" << deleteIds<DelRoles, DelRolesResp>({6}) << failed;
    QTest::newRow("guard: a role its user and a role made under it hold")
            << "admin" << deleteIds<DelRoles, DelRolesResp>({5}) << failed;
    QTest::newRow("guard: a library that holds a library")
            << "admin" << deleteIds<TelvarDelPersonGroupRequestMessage, TelvarDelPersonGroupResponseMessage>({2})
            << int(TelvarError::LibraryNotEmpty);
    QTest::newRow("guard: the top library")
            << "admin" << deleteIds<TelvarDelPersonGroupRequestMessage, TelvarDelPersonGroupResponseMessage>({1})
            << int(TelvarError::LibraryIsTop);
    QTest::newRow("guard: the login server") << "admin" << deleteServers({{1, "central-1"}})
                                             << int(TelvarError::ServerIsLoginServer);
    QTest::newRow("guard: an online server") << "admin" << deleteServers({{2, "iau-1"}}) << int(TelvarError::ServerOnline);
    QTest::newRow("guard: a server named with another's uid")
            << "admin" << deleteServers({{2, "central-1"}}) << int(TelvarError::NotFound);
    QTest::newRow("batch: a delete of no layout")
            << "admin" << deleteIds<TelvarDelLayoutRequestMessage, TelvarDelLayoutResponseMessage>({}) << invalid;
    QTest::newRow("batch: a delete of no person")
            << "admin" << deleteIds<TelvarDelPersonRequestMessage, TelvarDelPersonResponseMessage>({}) << invalid;
    QTest::newRow("batch: a delete of no server") << "admin" << deleteServers({}) << invalid;
    QTest::newRow("unknown id: a layout not stored") << "guard"
            << deleteIds<TelvarDelLayoutRequestMessage, TelvarDelLayoutResponseMessage>({9999}) << int(TelvarError::NotFound);

    // What the rules let through.
    QTest::newRow("accepted: the clerk adds below a library they hold every right on")
            << "clerk" << addLibrary(9, "001005001", "Night crew") << 0;
    QTest::newRow("accepted: the clerk renames it") << "clerk" << renameLibrary(9, 1, "Contract staff") << 0;
}

void tst_SimRecords::hookRefusals()
{
    refusals();
}

// Persons' access passwords and users' passwords stay on the server,
// whatever a list asks for; persons' ids are their records'.
void tst_SimRecords::answersKeepSecrets()
{
    const int handle = m_handles.value(QStringLiteral("admin"));
    TelvarGetArchiveRequestMessage req;
    req.set_list_group_id({1, 2, 3, 4, 5, 6});
    req.set_page_no(1);
    req.set_page_size(1000);
    req.set_with_access(1);
    TelvarGetArchiveResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), 0);
    QCOMPARE(int(resp.archives.size()), resp.get_total_count());
    QVERIFY(!resp.archives.empty());
    int withCards = 0;
    for (const auto &entry : resp.access) {
        QVERIFY2(entry.second.get_password().empty(), "an access password left the server");
        withCards += entry.second.get_card_no().empty() ? 0 : 1;
    }
    // The demo gives a quarter of its persons a card and a password.
    QVERIFY(withCards > 0);
    int stored = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            stored += p.access.get_password().empty() ? 0 : 1;
        });
    });
    QVERIFY(stored > 0);
    for (const TelvarArchive &p : resp.archives)
        QVERIFY(resp.access.count(p.get_id()));

    TelvarListUserRequestMessage users;
    users.set_kind(1);
    TelvarListUserResponseMessage listed;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, users, listed), 0);
    QVERIFY(listed.get_users().size() >= 5);
    for (const TelvarUser &u : listed.get_users())
        QVERIFY(u.get_user_pwd().empty());
}


// The device lists page from the store's indexes: every page of a list, put
// together, is what the user sees of the devices under the conditions, in id
// order, with the counts of the whole list; a name matches in any case, also
// letters beyond ASCII.
void tst_SimRecords::deviceLists_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("typeCode"); // of the device type asked for; unset for none
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    const int none = telvar::kUnsetInt;
    QTest::newRow("admin, every device") << "admin" << none << none << QString();
    QTest::newRow("guard, the devices of the harbour") << "guard" << none << none << QString();
    QTest::newRow("admin, cameras") << "admin" << 1 << none << QString();
    QTest::newRow("admin, offline (states 0 and 3)") << "admin" << none << 0 << QString();
    QTest::newRow("admin, online cameras") << "admin" << 1 << 1 << QString();
    QTest::newRow("admin, a name in another case") << "admin" << none << none << "GATE";
    QTest::newRow("admin, a name beyond ASCII") << "admin" << none << none << QStringLiteral("\u00c9T\u00c9");
    QTest::newRow("guard, a name of another region") << "guard" << none << none << "Riverside";
    QTest::newRow("admin, nothing matches") << "admin" << none << none << "no such device";
}

void tst_SimRecords::deviceLists()
{
    QFETCH(QString, user);
    QFETCH(int, typeCode);
    QFETCH(int, state);
    QFETCH(QString, name);
    const int none = telvar::kUnsetInt;
    std::vector<int> expected;
    int expectedOnline = 0;
    int typeId = none;
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        if (!devices.findFirst([](const TelvarDevice &d) { return d.get_device_name() == "Cam\u00e9ra \u00e9t\u00e9"; })) {
            TelvarDevice d = *devices.find(1);
            d.id = 0;
            d.device_uid = "accents";
            d.device_name = "Cam\u00e9ra \u00e9t\u00e9";
            QVERIFY(devices.insert(d) > 0);
        }
        if (typeCode != none) {
            const TelvarDeviceType *type = store.table<TelvarDeviceType>(simcollection::kDeviceType)
                                                   .findFirst([&](const TelvarDeviceType &t) {
                                                       return t.get_device_type_code() == typeCode;
                                                   });
            QVERIFY(type);
            typeId = type->get_id();
        }
        const TelvarUser *account = store.table<TelvarUser>(simcollection::kUser).findFirst(
                [&](const TelvarUser &u) { return u.get_user_name() == user.toStdString(); });
        QVERIFY(account);
        const SimScope scope = SimScope::ofUser(store, *account);
        devices.forEach([&](const TelvarDevice &d) {
            const int s = d.get_device_state();
            const bool stateKept = state == none || (state == 0 ? s == 0 || s == 3 : s == state);
            if (scope.seesDevice(d) && (typeCode == none || d.get_device_type_id() == typeCode) && stateKept
                && QString::fromStdString(d.get_device_name()).contains(name, Qt::CaseInsensitive)) {
                expected.push_back(d.get_id());
                expectedOnline += s == 1 ? 1 : 0;
            }
        });
    });
    if (QTest::currentTestFailed())
        return;
    const int handle = m_handles.value(user);
    std::vector<int> listed;
    for (int pageNo = 1;; ++pageNo) {
        TelvarGetDevicesByNameRequestMessage req;
        req.set_device_type_id(typeId);
        req.set_online_state(state);
        req.set_device_name(name.toStdString());
        req.set_page_no(pageNo);
        req.set_page_size(7);
        TelvarGetDevicesByNameResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), 0);
        QCOMPARE(resp.get_total_count(), int(expected.size()));
        QCOMPARE(resp.get_online_count(), expectedOnline);
        QCOMPARE(resp.get_offline_count(), int(expected.size()) - expectedOnline);
        for (const TelvarDevice &d : resp.devices) {
            QVERIFY2(d.get_device_authpassword().empty(), "a device password left the server");
            listed.push_back(d.get_id());
        }
        if (resp.devices.size() < 7)
            break;
    }
    QCOMPARE(listed, expected);
    if (typeCode != none || state != none || !name.isEmpty())
        return;
    // The same devices on the live view's list, each with its own channels.
    TelvarGetUserChannelRequestMessage req;
    req.set_flag(1);
    req.set_page_size(0);
    TelvarGetUserChannelResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), 0);
    std::vector<int> withChannels;
    for (const TelvarDevice &d : resp.devices) {
        withChannels.push_back(d.get_id());
        const auto channels = resp.channels.find(d.get_id());
        QVERIFY(channels != resp.channels.end());
        int stored = 0;
        m_fixture->sim().runStore([&](SimStore &store) {
            store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
                stored += c.get_device_id() == d.get_id() ? 1 : 0;
            });
        });
        QCOMPARE(int(channels->second.size()), stored);
        for (const TelvarChannel &c : channels->second)
            QCOMPARE(c.get_device_id(), d.get_id());
    }
    QCOMPARE(withChannels, expected);
}

// The live view's device list is served from memory; its pages must hold
// what the store's indexed query of the same devices holds (the device
// management list asks that query) for every user, after every write that
// changes who sees which device. The rows are writes made one after
// another; each row compares every page of three sizes for every user.
void tst_SimRecords::userChannelPagesFollowWrites_data()
{
    using Write = StoreWrite;
    QTest::addColumn<Write>("write");
    const auto devicesOf = [](SimStore &store) -> SimTable<TelvarDevice> & {
        return store.table<TelvarDevice>(simcollection::kDevice);
    };
    // A copy of the first device, in the organisation given.
    const auto newDevice = [devicesOf](SimStore &store, int orga, const std::string &uid) {
        TelvarDevice d = *devicesOf(store).find(1);
        d.id = 0;
        d.device_uid = uid;
        d.device_name = "Added " + uid;
        d.group_id = orga;
        return d;
    };
    // The first device of an organisation.
    const auto firstOf = [devicesOf](SimStore &store, int orga) {
        const TelvarDevice *d = devicesOf(store).findFirst([&](const TelvarDevice &x) { return x.group_id == orga; });
        return d ? *d : TelvarDevice();
    };
    constexpr int kHarbourGate = 5;
    constexpr int kRiverside = 3;
    constexpr int kMainHall = 8;
    QTest::newRow("as seeded") << Write([](SimStore &) {});
    QTest::newRow("a device added to the harbour gate") << Write([=](SimStore &store) {
        TelvarDevice d = newDevice(store, kHarbourGate, "pages-added");
        QVERIFY(devicesOf(store).insert(d) > 0);
    });
    QTest::newRow("a device renamed") << Write([=](SimStore &store) {
        TelvarDevice d = firstOf(store, kHarbourGate);
        d.device_name = "Renamed gate camera";
        QVERIFY(devicesOf(store).update(d));
    });
    QTest::newRow("a harbour device moved to the riverside") << Write([=](SimStore &store) {
        TelvarDevice d = firstOf(store, kHarbourGate);
        d.group_id = kRiverside;
        QVERIFY(devicesOf(store).update(d));
    });
    QTest::newRow("a riverside device moved into the harbour") << Write([=](SimStore &store) {
        TelvarDevice d = firstOf(store, kMainHall);
        d.group_id = kHarbourGate;
        QVERIFY(devicesOf(store).update(d));
    });
    QTest::newRow("a harbour device removed") << Write([=](SimStore &store) {
        QVERIFY(devicesOf(store).remove(firstOf(store, kHarbourGate).id));
    });
    QTest::newRow("an organisation moved under the harbour") << Write([](SimStore &store) {
        auto &groups = store.table<TelvarGroup>(simcollection::kGroup);
        TelvarGroup hall = *groups.find(kMainHall);
        hall.parent_id = 2;
        hall.group_code = groups.find(2)->group_code + "003";
        QVERIFY(groups.update(hall));
    });
    QTest::newRow("the guard moved to the riverside") << Write([](SimStore &store) {
        auto &users = store.table<TelvarUser>(simcollection::kUser);
        const TelvarUser *found =
                users.findFirst([](const TelvarUser &u) { return u.get_user_name() == "guard"; });
        QVERIFY(found);
        TelvarUser guard = *found;
        guard.group_id = kRiverside;
        QVERIFY(users.update(guard));
    });
    // More devices than a scoped page is merged from memory for: its deeper
    // pages come from the store.
    QTest::newRow("1,100 devices added to the riverside") << Write([=](SimStore &store) {
        std::vector<TelvarDevice> added;
        for (int n = 0; n < 1100; ++n)
            added.push_back(newDevice(store, kRiverside, "pages-many-" + std::to_string(n)));
        QVERIFY(devicesOf(store).insertAll(added));
    });
}

void tst_SimRecords::userChannelPagesFollowWrites()
{
    QFETCH(StoreWrite, write);
    m_fixture->sim().runStore([&](SimStore &store) { write(store); });
    if (QTest::currentTestFailed())
        return;
    const auto shown = [](const TelvarDevice &d) {
        return QStringLiteral("%1 %2 in %3").arg(d.get_id()).arg(QString::fromStdString(d.get_device_name())).arg(d.get_group_id());
    };
    for (const char *user : {"admin", "operator", "guard", "clerk", "supervisor"}) {
        const int handle = m_handles.value(QLatin1String(user));
        QStringList indexed;
        for (int pageNo = 1;; ++pageNo) {
            TelvarGetDevicesByUserRequestMessage req;
            req.set_page_no(pageNo);
            req.set_page_size(50);
            TelvarGetDevicesByUserResponseMessage resp;
            QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), 0);
            for (const TelvarDevice &d : resp.devices)
                indexed << shown(d);
            if (pageNo >= resp.get_page_count())
                break;
        }
        QVERIFY2(!indexed.isEmpty(), user);
        const int total = indexed.size();
        for (const int pageSize : {1, 7, 0}) {
            const int used = pageSize > 0 ? pageSize : total;
            const int pages = (total + used - 1) / used;
            // One page past the end too: no devices, the same counts.
            for (int pageNo = 1; pageNo <= pages + 1; ++pageNo) {
                TelvarGetUserChannelRequestMessage req;
                req.set_flag(0);
                req.set_page_no(pageNo);
                req.set_page_size(pageSize);
                TelvarGetUserChannelResponseMessage resp;
                QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), 0);
                const QString where = QStringLiteral("%1, page %2 of size %3").arg(QLatin1String(user)).arg(pageNo).arg(pageSize);
                QVERIFY2(resp.get_total_count() == total, qPrintable(where));
                QVERIFY2(resp.get_page_count() == pages, qPrintable(where));
                QStringList listed;
                for (const TelvarDevice &d : resp.devices) {
                    QVERIFY2(d.get_device_authpassword().empty(), "a device password left the server");
                    listed << shown(d);
                }
                const QStringList expected = indexed.mid((pageNo - 1) * used, used);
                QVERIFY2(listed == expected, qPrintable(where + QStringLiteral(": ") + listed.join(QStringLiteral(", "))
                                                        + QStringLiteral(" instead of ")
                                                        + expected.join(QStringLiteral(", "))));
            }
        }
    }
}

QTEST_GUILESS_MAIN(tst_SimRecords)
#include "tst_simrecords.moc"
