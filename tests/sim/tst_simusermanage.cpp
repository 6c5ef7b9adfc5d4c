// Managing users and roles on the simulator: every right comes from the
// store, grants stay within the granter, protected records stay, passwords
// follow the platform's rule and never come back, and a user whose password,
// role or privileges change is signed out.

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/records/aicollections.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

// The four password rows of refusals_data() expect this code. It is a bare number here, while the
// other expected codes come from TelvarError.
constexpr int kPasswordRefused = -6246;
// Doubles as the needle in answersCarryNoPassword(), which searches whole serialised replies for
// it, so it must stay a string that no other field of a reply could contain.
const char *const kGoodPassword = "Harbour#2024x";

// The demo's roles: 5 the harbour supervisor (pages 1 2 4 7 8 10 11, the
// Harbour District), 6 the gate watch made by the supervisor.
constexpr int kSupervisorRole = 5;
constexpr int kGateRole = 6;
// The demo's guardians' role, "TK_Guardian".
constexpr int kGuardianRole = 8;

using Send = std::function<int(int handle, SimFixture &fixture)>;

// The result code comes back as the return value and the reply's data lands in response, so
// callers check the code before they read the reply.
int send(int handle, const TelvarRequestMessage &request, TelvarResponseMessage &response)
{
    return DAX_SendReqAndRecvResp(handle, request, response);
}

// Id, type, creator and code keep the defaults of TelvarRole. A test that wants to send one of
// them sets it on the returned record.
TelvarRole role(const char *name, int groupId, std::vector<int> pages)
{
    TelvarRole r;
    r.role_name = name;
    r.group_id = groupId;
    r.menu_privilege_ids = std::move(pages);
    return r;
}

TelvarUser user(const char *name, int roleId, int groupId, const char *password = kGoodPassword)
{
    TelvarUser u;
    u.user_name = name;
    u.user_pwd = password;
    u.role_id = roleId;
    u.group_id = groupId;
    return u;
}

// The order counts from 1 in the order given: menus({1, 8}) yields page 1 with order 1 and page 8
// with order 2.
std::vector<TelvarUserMenuPrivilege> menus(std::initializer_list<int> ids)
{
    std::vector<TelvarUserMenuPrivilege> out;
    int order = 0;
    for (int id : ids) {
        TelvarUserMenuPrivilege m;
        m.menu_privilege_id = id;
        m.menu_privilege_order = ++order;
        m.menu_privilege_type = 1;
        out.push_back(m);
    }
    return out;
}

// The channel map goes from a channel id to the list of privileges on it, and a library entry is
// an id with a mask, as in {101, 8}. The reply's id is written to *id even when the request was
// refused, so use it only after a 0.
int addRole(int handle, const TelvarRole &r, const TelvarChannelPrivilegeIds &channels = {},
            std::vector<ST_MSGPersonGroupIDInfo> libraries = {}, int *id = nullptr)
{
    TelvarAddRoleRequestMessage req;
    req.setRole(r);
    req.set_channel_privileges(channels);
    req.setPersonGroupList(libraries);
    TelvarAddRoleResponseMessage resp;
    const int code = send(handle, req, resp);
    if (id)
        *id = resp.get_id();
    return code;
}

// The whole record is sent, not a difference. Callers therefore start from storedRole() and change
// the field under test, which leaves the others at their stored values.
int modifyRole(int handle, const TelvarRole &r, const TelvarChannelPrivilegeIds &channels = {})
{
    TelvarModifyRoleRequestMessage req;
    req.setRole(r);
    req.set_channel_privileges(channels);
    TelvarModifyRoleResponseMessage resp;
    return send(handle, req, resp);
}

int addUser(int handle, const TelvarUser &u, std::vector<TelvarUserMenuPrivilege> m,
            const TelvarChannelPrivilegeIds &channels = {}, int *id = nullptr)
{
    TelvarAddUserRequestMessage req;
    req.setUser(u);
    req.set_user_menus(m);
    req.set_channel_privileges(channels);
    TelvarAddUserResponseMessage resp;
    const int code = send(handle, req, resp);
    if (id)
        *id = resp.get_id();
    return code;
}

// An empty channel map names no channel at all, which is different from naming a channel with an
// empty list. The latter revokes it, see namedChannelsAreReplacedOthersKept().
int modifyUser(int handle, const TelvarUser &u, std::vector<TelvarUserMenuPrivilege> m,
               const TelvarChannelPrivilegeIds &channels = {})
{
    TelvarModifyUserRequestMessage req;
    req.setUser(u);
    req.set_user_menus(m);
    req.set_channel_privileges(channels);
    TelvarModifyUserResponseMessage resp;
    return send(handle, req, resp);
}

// The list gets one code for all its ids, so a test that must know which id was refused sends a
// single one.
int deleteUsers(int handle, std::vector<int> ids)
{
    TelvarDelUserRequestMessage req;
    req.set_list_id(ids);
    TelvarDelUserResponseMessage resp;
    return send(handle, req, resp);
}

int deleteRoles(int handle, std::vector<int> ids)
{
    TelvarDelRoleRequestMessage req;
    req.set_list_id(ids);
    TelvarDelRoleResponseMessage resp;
    return send(handle, req, resp);
}

// Reads the store directly instead of asking over the connection, so it shows what was really
// kept. The record is copied inside the callback, and no pointer into the store outlives
// runStore(). An unknown name yields a default TelvarUser, not an error.
TelvarUser storedUser(SimFixture &fixture, const char *name)
{
    TelvarUser out;
    fixture.sim().runStore([&](SimStore &store) {
        if (const TelvarUser *u = store.table<TelvarUser>(simcollection::kUser).findFirst(
                    [&](const TelvarUser &x) { return x.get_user_name() == name; }))
            out = *u;
    });
    return out;
}

// The result is a copy: changing it has no effect on the simulator until modifyRole() sends it. An
// unknown id yields a default TelvarRole.
TelvarRole storedRole(SimFixture &fixture, int id)
{
    TelvarRole out;
    fixture.sim().runStore([&](SimStore &store) {
        if (const TelvarRole *r = store.table<TelvarRole>(simcollection::kRole).find(id))
            out = *r;
    });
    return out;
}

// A channel of a device in the organisation (by id).
int channelOfOrga(SimFixture &fixture, int groupId)
{
    // Stays -1 when the organisation has no device with a channel. The callback cannot stop
    // forEach(), so the test on found < 0 keeps the first match and ignores later ones. Channels
    // whose device is not in the store are skipped.
    int found = -1;
    fixture.sim().runStore([&](SimStore &store) {
        store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(c.get_device_id());
            if (found < 0 && d && d->get_group_id() == groupId)
                found = c.get_id();
        });
    });
    return found;
}

} // namespace

// Lets Qt carry a Send in a test data column, which addColumn<Send>() and QFETCH need. The macro
// specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Send)

class tst_SimUserManage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refusals_data();
    void refusals();
    void serverOwnsCreatorTypeAndLevel();
    void answersCarryNoPassword();
    void changesEndTheUsersSessions();
    void namedChannelsAreReplacedOthersKept();
    void plateRightsAreClampedToTheGranter();
    void grantsOfARoleBoundTheRolesBelow();
};

void tst_SimUserManage::initTestCase()
{
    // Qt Test runs this slot once, before the first test function, so the environment is ready
    // when the first fixture starts.
    KelvaneTest::initTestEnvironment();
}

// Qt calls this before refusals() and then runs refusals() once per row. A row holds the user to
// sign in, the request to make with that session, and the code it must return. The lambdas are
// wrapped in Send explicitly because the streamed type has to match the column's type.
void tst_SimUserManage::refusals_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<Send>("request");
    QTest::addColumn<int>("expected");
    // The expected column is declared as int and Qt checks the type of what is streamed into it,
    // hence this int and the int(...) casts in the rows below.
    const int noRight = TelvarError::NoRight;

    QTest::newRow("users and roles need page 10") << "operator" << Send([](int h, SimFixture &) {
        TelvarListRoleResponseMessage resp;
        return send(h, TelvarListRoleRequestMessage(), resp);
    }) << noRight;
    // Page 9 is missing from the supervisor's pages 1 2 4 7 8 10 11. Organisation 2 itself is
    // within reach, since the last row makes a role there.
    QTest::newRow("organisations need page 9") << "supervisor" << Send([](int h, SimFixture &) {
        TelvarAddOrgaRequestMessage req;
        TelvarGroup g;
        g.parent_id = 2;
        g.group_name = "Quay 4";
        req.set_orga(g);
        TelvarAddOrgaResponseMessage resp;
        return send(h, req, resp);
    }) << noRight;
    // Page 1 is the supervisor's own and page 3 is not, so one page too many is enough to refuse
    // the whole role.
    QTest::newRow("new role: a page the caller's role lacks") << "supervisor" << Send([](int h, SimFixture &) {
        return addRole(h, role("Quay watch", 2, {1, 3}));
    }) << noRight;
    // Differs from the accepted last row in the channel's organisation, 7 instead of 5. The demo
    // needs a channel in organisation 7, or channelOfOrga() gives -1 and the row no longer tests
    // reach.
    QTest::newRow("new role: a channel outside the caller's role") << "supervisor" << Send([](int h, SimFixture &f) {
        return addRole(h, role("Quay watch", 2, {1}), {{channelOfOrga(f, 7), {1}}});
    }) << noRight;
    QTest::newRow("new role: in an organisation outside the caller's role")
            << "supervisor" << Send([](int h, SimFixture &) { return addRole(h, role("Quay watch", 3, {1})); })
            << noRight;
    // This is a malformed request rather than a missing right, so the code is InvalidParam and not
    // NoRight.
    QTest::newRow("new role without pages") << "supervisor" << Send([](int h, SimFixture &) {
        return addRole(h, role("Quay watch", 2, {}));
    }) << int(TelvarError::InvalidParam);
    // The stored record supplies the role's real id. Of the pages asked for, 1 and 2 are the
    // supervisor's and 12 is not.
    QTest::newRow("changed role: a page its parent lacks") << "supervisor" << Send([](int h, SimFixture &f) {
        TelvarRole r = storedRole(f, kGateRole);
        r.menu_privilege_ids = {1, 2, 12};
        return modifyRole(h, r);
    }) << noRight;
    // Just the note changes, so no right grows. The refusal has to come from where role 2 stands
    // relative to the caller.
    QTest::newRow("a role not below the caller's") << "supervisor" << Send([](int h, SimFixture &f) {
        TelvarRole r = storedRole(f, 2);
        r.role_note = "mine now";
        return modifyRole(h, r);
    }) << noRight;
    QTest::newRow("taking page 10 from one's own role") << "supervisor" << Send([](int h, SimFixture &f) {
        TelvarRole r = storedRole(f, kSupervisorRole);
        r.menu_privilege_ids = {1, 2};
        return modifyRole(h, r);
    }) << noRight;
    QTest::newRow("user: the caller's own role") << "supervisor" << Send([](int h, SimFixture &) {
        return addUser(h, user("deputy", kSupervisorRole, 2), menus({1}));
    }) << noRight;
    // The supervisor does hold page 10, so a check against the caller alone would let this
    // through. The chosen role is a bound of its own.
    QTest::newRow("user: a page the chosen role lacks") << "supervisor" << Send([](int h, SimFixture &) {
        return addUser(h, user("deputy", kGateRole, 5), menus({1, 10}));
    }) << noRight;
    QTest::newRow("user: an organisation outside the chosen role's") << "supervisor" << Send([](int h, SimFixture &) {
        return addUser(h, user("deputy", kGateRole, 6), menus({1}));
    }) << noRight;
    QTest::newRow("a user not below the caller") << "supervisor" << Send([](int h, SimFixture &f) {
        TelvarUser u = storedUser(f, "operator");
        u.user_note = "mine now";
        return modifyUser(h, u, menus({1}));
    }) << noRight;
    QTest::newRow("changing one's own role") << "supervisor" << Send([](int h, SimFixture &f) {
        TelvarUser u = storedUser(f, "supervisor");
        u.role_id = kGateRole;
        return modifyUser(h, u, menus({1}));
    }) << noRight;
    // The supervisor may place other users in organisation 5, as serverOwnsCreatorTypeAndLevel()
    // does, so what is refused here is the change to the caller's own record.
    QTest::newRow("changing one's own organisation") << "supervisor" << Send([](int h, SimFixture &f) {
        TelvarUser u = storedUser(f, "supervisor");
        u.group_id = 5;
        return modifyUser(h, u, menus({1}));
    }) << noRight;
    // Run as admin, so that the refusal rests on the record being protected and not on a caller
    // with too few rights. The rows for roles 1 and 2 and the guardian role do the same.
    QTest::newRow("deleting user 1") << "admin" << Send([](int h, SimFixture &) { return deleteUsers(h, {1}); })
                                     << noRight;
    QTest::newRow("deleting oneself") << "supervisor" << Send([](int h, SimFixture &f) {
        return deleteUsers(h, {storedUser(f, "supervisor").get_id()});
    }) << noRight;
    QTest::newRow("deleting role 1") << "admin" << Send([](int h, SimFixture &) { return deleteRoles(h, {1}); })
                                     << noRight;
    QTest::newRow("deleting role 2") << "admin" << Send([](int h, SimFixture &) { return deleteRoles(h, {2}); })
                                     << noRight;
    QTest::newRow("deleting the guardian role")
            << "admin" << Send([](int h, SimFixture &) { return deleteRoles(h, {kGuardianRole}); }) << noRight;
    // Failed, not NoRight: the role is not a protected one, but it is still in use by gatekeeper.
    QTest::newRow("deleting a role users hold")
            << "admin" << Send([](int h, SimFixture &) { return deleteRoles(h, {kGateRole}); })
            << int(TelvarError::Failed);
    QTest::newRow("deleting a role roles were made under")
            << "admin" << Send([](int h, SimFixture &) { return deleteRoles(h, {kSupervisorRole}); })
            << int(TelvarError::Failed);
    // Five characters that mix upper case, lower case, a digit and a sign, so length is what
    // fails.
    QTest::newRow("password too short") << "admin" << Send([](int h, SimFixture &) {
        return addUser(h, user("deputy", kGateRole, 5, "Ab1!x"), menus({1}));
    }) << kPasswordRefused;
    // Ten characters, all lower-case letters, so variety is what fails and not length.
    QTest::newRow("password too weak") << "admin" << Send([](int h, SimFixture &) {
        return addUser(h, user("deputy", kGateRole, 5, "abcdefghij"), menus({1}));
    }) << kPasswordRefused;
    // 22 characters, two over the limit, with the same mix of characters as the accepted password.
    QTest::newRow("password longer than 20") << "admin" << Send([](int h, SimFixture &) {
        return addUser(h, user("deputy", kGateRole, 5, "Harbour#2024xHarbour#2"), menus({1}));
    }) << kPasswordRefused;
    // The old password is the right one, taken from the fixture, so the refusal can only concern
    // the new one.
    QTest::newRow("password dialog: too weak") << "gatekeeper" << Send([](int h, SimFixture &f) {
        TelvarModifyUserPasswordRequestMessage req;
        req.setOldPwd(f.password(QStringLiteral("gatekeeper")).toStdString());
        req.setPwd("aaaaaaaaaa");
        TelvarModifyUserPasswordResponseMessage resp;
        return send(h, req, resp);
    }) << kPasswordRefused;
    // The counterpart to the refusals: role, organisation, pages and channel all lie within the
    // supervisor's reach. It makes two requests, as the user is created in the role just added.
    QTest::newRow("within the granter: accepted") << "supervisor" << Send([](int h, SimFixture &f) {
        int id = 0;
        // A refused role ends the row with a value other than the expected 0, before a user is
        // tried with an id that was never assigned.
        if (addRole(h, role("Quay watch", 2, {1, 8}), {{channelOfOrga(f, 5), {1}}}, {}, &id) != 0)
            return -999;
        return addUser(h, user("quaywatch", id, 2), menus({1, 8}), {{channelOfOrga(f, 5), {1}}});
    }) << 0;
}

// Builds a fixture for every row, so a row that creates or changes records shares no fixture with
// the next. The sign-in is verified first, otherwise a failed login could pass for a refused
// request.
void tst_SimUserManage::refusals()
{
    QFETCH(QString, caller);
    QFETCH(Send, request);
    QFETCH(int, expected);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int handle = fixture.login(caller);
    QVERIFY(handle >= 1);
    QCOMPARE(request(handle, fixture), expected);
}

void tst_SimUserManage::serverOwnsCreatorTypeAndLevel()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int handle = fixture.login(QStringLiteral("supervisor"));
    TelvarUser u = user("quaywatch", kGateRole, 5);
    // The three values set here are ones the caller may not choose. They are accepted without an
    // error and replaced: 2 becomes 0, creator 1 becomes the supervisor's id, and level 7 becomes
    // 3.
    u.authentication_type = 2;
    u.create_user_id = 1;
    u.level_id = 7;
    QCOMPARE(addUser(handle, u, menus({1})), 0);
    const TelvarUser stored = storedUser(fixture, "quaywatch");
    QCOMPARE(stored.get_authentication_type(), 0);
    QCOMPARE(stored.get_create_user_id(), storedUser(fixture, "supervisor").get_id());
    QCOMPARE(stored.get_level_id(), 3);
    int roleId = 0;
    TelvarRole r = role("Quay watch", 2, {1});
    r.role_type = 1;
    r.create_user_id = 1;
    r.code = "001";
    QCOMPARE(addRole(handle, r, {}, {}, &roleId), 0);
    const TelvarRole made = storedRole(fixture, roleId);
    QCOMPARE(made.get_role_type(), 0);
    // The code is 001005 followed by the new role's id, padded with zeros to three digits: id 9
    // would give 001005009. The 001 sent by the caller is dropped.
    QCOMPARE(made.get_code(), "001005" + QStringLiteral("%1").arg(roleId, 3, 10, QLatin1Char('0')).toStdString());
    QCOMPARE(made.get_create_user_id(), storedUser(fixture, "supervisor").get_id());
    // The made user is a platform account: it signs in with its password.
    QVERIFY(fixture.login(QStringLiteral("quaywatch"), QString::fromLatin1(kGoodPassword)) >= 1);
}

void tst_SimUserManage::answersCarryNoPassword()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int handle = fixture.login();
    int id = 0;
    QCOMPARE(addUser(handle, user("quaywatch", kGateRole, 5), menus({1}), {}, &id), 0);
    // CBOR stores text as its plain UTF-8 bytes, so a byte search of the whole reply finds the
    // password in whatever field it might sit.
    const QByteArray secret(kGoodPassword);
    // The code is compared first because a refused request would return no users and pass the
    // search for nothing. A failing macro returns from the lambda only: the test is marked as
    // failed but the remaining requests still run.
    auto check = [&](const TelvarRequestMessage &req, TelvarResponseMessage &resp) {
        QCOMPARE(send(handle, req, resp), 0);
        QVERIFY2(!resp.toCbor().contains(secret), qPrintable(resp.getClassName()));
    };
    TelvarListUserRequestMessage byCaller;
    TelvarListUserResponseMessage users;
    check(byCaller, users);
    // An empty list would contain no password either, so the search above proves something only if
    // users came back.
    QVERIFY(!users.get_users().empty());
    TelvarListUserRequestMessage byRole;
    // Kind 2 goes with a role id and kind 3, further down, with an organisation id. Both ask for
    // values the new user was created with.
    byRole.set_kind(2);
    byRole.set_role_id(kGateRole);
    TelvarListUserResponseMessage holders;
    check(byRole, holders);
    TelvarListUserRequestMessage byOrga;
    byOrga.set_kind(3);
    byOrga.set_group_id(5);
    TelvarListUserResponseMessage members;
    check(byOrga, members);
    TelvarGetUserInfoRequestMessage info;
    info.set_user_id(id);
    TelvarGetUserInfoResponseMessage infoResp;
    check(info, infoResp);
    // Has to precede the next line, since front() on an empty vector is undefined. A failure here
    // leaves the test function.
    QCOMPARE(infoResp.getUser().size(), size_t(1));
    // The byte search finds the password in clear text; this also rules out any other stored form
    // of it in the field.
    QVERIFY(infoResp.getUser().front().get_user_pwd().empty());
    TelvarListRoleResponseMessage roles;
    check(TelvarListRoleRequestMessage(), roles);
    TelvarGetRoleInfoRequestMessage roleInfo;
    roleInfo.set_role_id(kGateRole);
    TelvarGetRoleInfoResponseMessage roleInfoResp;
    check(roleInfo, roleInfoResp);
}

// The steps build on one another: keeper carries its changes from step to step, and after a step
// that ends the session gatekeeper signs in again, so that the next step has a live session to end
// or keep.
void tst_SimUserManage::changesEndTheUsersSessions()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int supervisor = fixture.login(QStringLiteral("supervisor"));
    // A harmless request serves as a probe: 0 while the session lives, NotLoggedIn once the server
    // has ended it.
    auto signedIn = [](int handle) {
        TelvarGetRoleResponseMessage resp;
        return DAX_SendReqAndRecvResp(handle, TelvarGetRoleRequestMessage(), resp);
    };

    // Privileges: the gate watch loses the playback page.
    int gate = fixture.login(QStringLiteral("gatekeeper"));
    QCOMPARE(signedIn(gate), 0);
    TelvarUser keeper = storedUser(fixture, "gatekeeper");
    QCOMPARE(modifyUser(supervisor, keeper, menus({1})), 0);
    QCOMPARE(signedIn(gate), int(TelvarError::NotLoggedIn));

    // Only the note: the session goes on.
    gate = fixture.login(QStringLiteral("gatekeeper"));
    // The record still holds the password as read from the store, and the menus equal those of the
    // step before, so the note is the single difference. Sending the stored password back must not
    // count as a new one.
    keeper.user_note = "night shift";
    QCOMPARE(modifyUser(supervisor, keeper, menus({1})), 0);
    QCOMPARE(signedIn(gate), 0);

    // The password.
    keeper.user_pwd = "Gatehouse#77";
    // From here on the fixture's own password for gatekeeper is out of date, so later sign-ins
    // pass the new one explicitly.
    QCOMPARE(modifyUser(supervisor, keeper, menus({1})), 0);
    QCOMPARE(signedIn(gate), int(TelvarError::NotLoggedIn));
    gate = fixture.login(QStringLiteral("gatekeeper"), QStringLiteral("Gatehouse#77"));
    QVERIFY(gate >= 1);

    // The role's privileges.
    TelvarRole watch = storedRole(fixture, kGateRole);
    // The user was left with page 1, which the role keeps. The session must end all the same,
    // because the role's list changed.
    watch.menu_privilege_ids = {1, 8};
    QCOMPARE(modifyRole(supervisor, watch), 0);
    QCOMPARE(signedIn(gate), int(TelvarError::NotLoggedIn));

    // Deleted.
    gate = fixture.login(QStringLiteral("gatekeeper"), QStringLiteral("Gatehouse#77"));
    // The session opened just before is still live when the user is deleted, so the next check
    // sees it end through the deletion.
    QCOMPARE(deleteUsers(supervisor, {keeper.get_id()}), 0);
    QCOMPARE(signedIn(gate), int(TelvarError::NotLoggedIn));
    QVERIFY(fixture.login(QStringLiteral("gatekeeper"), QStringLiteral("Gatehouse#77")) < 0);
    // The one who made the changes stays.
    QCOMPARE(signedIn(supervisor), 0);
}

void tst_SimUserManage::namedChannelsAreReplacedOthersKept()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int handle = fixture.login(QStringLiteral("supervisor"));
    const int a = channelOfOrga(fixture, 5);
    const int b = channelOfOrga(fixture, 6);
    // Catches the -1 of channelOfOrga(), which would otherwise be sent as a channel id.
    QVERIFY(a > 0 && b > 0);
    int id = 0;
    QCOMPARE(addUser(handle, user("quaywatch", kGateRole, 5), menus({1, 2}), {{a, {1, 3}}}, &id), 0);
    // Read back from the store because modifyUser() needs the record with its assigned id, not the
    // one that was sent.
    TelvarUser u = storedUser(fixture, "quaywatch");
    // Channel b lies outside the gate watch's organisation: never granted.
    QCOMPARE(modifyUser(handle, u, menus({1, 2}), {{b, {1}}}), int(TelvarError::NoRight));
    // Naming a with an empty list revokes it.
    QCOMPARE(modifyUser(handle, u, menus({1, 2}), {{a, {}}}), 0);
    TelvarGetUserInfoRequestMessage req;
    req.set_user_id(id);
    TelvarGetUserInfoResponseMessage resp;
    QCOMPARE(send(handle, req, resp), 0);
    // A revoked channel has no entry at all in the answer, rather than an entry with an empty
    // list.
    QVERIFY(!resp.get_channel_privileges().count(a));
    // Naming another channel keeps what a has.
    QCOMPARE(modifyUser(handle, u, menus({1, 2}), {{a, {3}}}), 0);
    // Looks for a second channel the gate watch may be granted: one on another device of
    // organisation 5, or a further one on the same device as a, whichever the table yields first.
    // Both lie in organisation 5, so the grant cannot fail on reach.
    const int c = [&] {
        int other = -1;
        fixture.sim().runStore([&](SimStore &store) {
            const int device = store.table<TelvarChannel>(simcollection::kChannel).find(a)->get_device_id();
            store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &ch) {
                const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(ch.get_device_id());
                if (other < 0 && ch.get_id() != a && d && d->get_group_id() == 5 && ch.get_device_id() != device)
                    other = ch.get_id();
                if (other < 0 && ch.get_id() != a && ch.get_device_id() == device)
                    other = ch.get_id();
            });
        });
        return other;
    }();
    // The demo must hold at least two channels in organisation 5 for the rest to mean anything.
    QVERIFY(c > 0);
    QCOMPARE(modifyUser(handle, u, menus({1, 2}), {{c, {1}}}), 0);
    TelvarGetUserInfoResponseMessage after;
    QCOMPARE(send(handle, req, after), 0);
    // Channel a went from {1, 3} to nothing and then to {3}. The last request named only c, so {3}
    // must still be there.
    QCOMPARE(after.get_channel_privileges().at(a), std::vector<int>{3});
    QCOMPARE(after.get_channel_privileges().at(c), std::vector<int>{1});
}

void tst_SimUserManage::plateRightsAreClampedToTheGranter()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int admin = fixture.login();
    // A role that may only view plate library 101 and manage users.
    int viewer = 0;
    // Page 10 is needed for this role's user to add roles below. Library 101 comes with mask 8,
    // and 102 is not granted.
    QCOMPARE(addRole(admin, role("Plate viewer", 1, {10, 28}), {}, {{101, 8}}, &viewer), 0);
    QCOMPARE(addUser(admin, user("plateviewer", viewer, 1), menus({10, 28})), 0);
    const int handle = fixture.login(QStringLiteral("plateviewer"), QString::fromLatin1(kGoodPassword));
    QVERIFY(handle >= 1);
    int below = 0;
    // Asks for more than the granter has and still succeeds: 15 is cut to 15 & 8 = 8 for library
    // 101, and to 0 for 102, where the granter holds nothing.
    QCOMPARE(addRole(handle, role("Plate clerk", 1, {28}), {}, {{101, 15}, {102, 15}}, &below), 0);
    TelvarGetArchiveGroupResponseMessage plates;
    QCOMPARE(send(handle, TelvarGetArchiveGroupRequestMessage(telvar::kUnsetInt, below, 2), plates), 0);
    std::map<int, int> masks;
    for (const TelvarArchiveGroup &g : plates.get_groups())
        masks[g.get_id()] = g.get_archive_group_privilege();
    // Indexing the map yields 0 for a library that was not listed, so the check on 102 accepts
    // both a zero mask and no entry, while this one needs a real entry.
    QCOMPARE(masks[101], 8);
    QCOMPARE(masks[102], 0);
    // A face library right beyond the granter is refused, not clamped.
    QCOMPARE(addRole(handle, role("Face clerk", 1, {28}), {}, {{2, 8}}), int(TelvarError::NoRight));
}

void tst_SimUserManage::grantsOfARoleBoundTheRolesBelow()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int admin = fixture.login();
    // The supervisor's role loses the alarm page: the gate watch made under it
    // loses it too, and so does its user.
    TelvarRole supervisor = storedRole(fixture, kSupervisorRole);
    // The supervisor's pages without 8. Nothing is sent for the gate watch, so what it loses must
    // follow from its parent.
    supervisor.menu_privilege_ids = {1, 2, 4, 7, 10, 11};
    QCOMPARE(modifyRole(admin, supervisor), 0);
    TelvarGetRoleInfoRequestMessage req;
    req.set_role_id(kGateRole);
    TelvarGetRoleInfoResponseMessage resp;
    QCOMPARE(send(admin, req, resp), 0);
    std::vector<int> pages;
    for (const TelvarMenuPrivilege &m : resp.get_menu_privileges())
        pages.push_back(m.get_menu_privilege_id());
    // Compares the order as well as the ids. The extra parentheses keep the comma inside the
    // braces from splitting the macro's arguments.
    QCOMPARE(pages, (std::vector<int>{1, 2}));
    // Signs in after the change and asks for the user's own pages, so the bound is checked for the
    // person as well as for the role.
    const int gate = fixture.login(QStringLiteral("gatekeeper"));
    TelvarGetUserMenuPrivilegeResponseMessage own;
    QCOMPARE(send(gate, TelvarGetUserMenuPrivilegeRequestMessage(), own), 0);
    for (const TelvarMenuPrivilege &m : own.get_menu_privileges())
        QVERIFY(m.get_menu_privilege_id() != 8);
}

// Provides a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_SimUserManage)
#include "tst_simusermanage.moc"
