// The user editor's channel tree on a grant of several devices: a device's
// channels are made only when the operator opens it, ticked for the shown
// channel privilege, and every channel, opened or not, keeps its privileges
// through a switch of the shown privilege and a save.

#include "clientlib/core/clientsession.h"
#include "clientlib/users/channelprivileges.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "users/privilegeeditor.h"
#include "users/usereditwidget.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <memory>

namespace {

// Device ids run from 1 to kDevices and channel numbers from 1 to kChannels, so the loops below
// start at 1 and a pair such as {2, 1} names the second device's first channel.
constexpr int kDevices = 3;
constexpr int kChannels = 3;
// Used for the user added by request and also typed into the editor's password field.
const char *const kPassword = "Harbour#2024x";
// Kept in ascending order because the checks compare whole vectors, where the same ids in another
// order would fail.
const std::vector<int> kEvery{1, 2, 3, 4};

// Three cameras of three channels each in the root organisation, written
// before sign-in so the client's caches hold them.
void seedDevices(SimFixture &fixture)
{
    fixture.sim().runTables([&](SimTables &store) {
        store.transaction([&] {
            TelvarDeviceType type;
            // The one device type; each device below refers to it through type id 1.
            type.set_id(1);
            type.set_device_type_code(1);
            type.set_device_type_name("TK_IPCamera");
            store.table<TelvarDeviceType>(simcollection::kDeviceType).insert(type);
            auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
            auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
            for (int i = 1; i <= kDevices; ++i) {
                TelvarDevice d;
                // The id is set by hand so that a device's number in the tests is also its id,
                // which deviceUid() relies on.
                d.set_id(i);
                d.set_device_uid("quay-" + std::to_string(i));
                d.set_device_name("Quay " + std::to_string(i));
                d.set_device_type_id(1);
                d.set_device_ip("10.0.0." + std::to_string(i));
                d.set_device_port(30001);
                d.set_group_id(1);
                d.set_access_protocol(0);
                d.set_device_state(1);
                d.set_input_number(kChannels);
                devices.insert(d);
                for (int n = 1; n <= kChannels; ++n) {
                    // No id is set here, so tests get a channel's id from channelId() rather than
                    // computing it. The uid is the device's uid, "#" and the number, as in
                    // "quay-2#1"; tick() rebuilds the same string.
                    TelvarChannel c;
                    c.set_device_id(i);
                    c.set_channel_uid(d.get_device_uid() + "#" + std::to_string(n));
                    c.set_channel_name(d.get_device_name() + "-" + std::to_string(n));
                    c.set_channel_number(n);
                    channels.insert(c);
                }
            }
        });
    });
}

// The cached channel's id of a device's channel number.
int channelId(int device, int number)
{
    // Reads the client's cache, so it finds nothing before sign-in. An unknown pair gives -1.
    for (const auto &entry : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : entry.second) {
            if (c.get_device_id() == device && c.get_channel_number() == number)
                return c.get_id();
        }
    }
    return -1;
}

// Every channel with every privilege, then the exceptions.
TelvarChannelPrivilegeIds grants(const std::map<std::pair<int, int>, std::vector<int>> &exceptions)
{
    // Needs a signed-in session, because the keys come from channelId(); without the cache all the
    // channels would collapse onto the single key -1.
    TelvarChannelPrivilegeIds out;
    for (int d = 1; d <= kDevices; ++d) {
        for (int n = 1; n <= kChannels; ++n) {
            const auto special = exceptions.find({d, n});
            // An exception replaces the full list and is not merged with it. With {1, 3} mapped to
            // {}, that channel stays in the grant as a key with no privileges, while the channels
            // not named get 1, 2, 3 and 4.
            out[channelId(d, n)] = special == exceptions.end() ? kEvery : special->second;
        }
    }
    return out;
}

std::vector<int> heldBy(const TelvarChannelPrivilegeIds &stored, int device, int number)
{
    // A channel missing from the grant and one stored with no privileges both read as an empty
    // list, so a comparison with an empty list accepts either.
    const auto it = stored.find(channelId(device, number));
    return it == stored.end() ? std::vector<int>{} : it->second;
}

// The editor has its record, the roles and the privileges it offers.
bool loaded(UserEditWidget &editor)
{
    // Waits on the editor's own loading state and returns false if the wait gives up. A test that
    // picks a role calls it a second time, after that choice.
    return KelvaneTest::waitUntil([&editor] { return !editor.isLoading(); });
}

} // namespace

// QtTest calls init() before and cleanup() after each test slot, so every test gets its own
// simulator, devices and session. The helpers sit outside the slots section so that they are not
// taken for tests.
class tst_PrivilegeEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void init();
    void cleanup();
    void channelsAreMadeWhenADeviceIsOpened();
    void grantsSurviveASwitchAndASave();
    void newUserGetsEveryChannelOfItsRole();
    void grantsKeepOnlyWhatTheClientKnows();

private:
    int addRole(const TelvarChannelPrivilegeIds &channels);
    int addUser(int roleId, const TelvarChannelPrivilegeIds &channels);
    TelvarChannelPrivilegeIds storedGrants(int userId);
    ZNTreeView *tree(UserEditWidget &editor) const;
    QString deviceUid(UserEditWidget &editor, int device) const;
    void showPrivilege(UserEditWidget &editor, int privilegeId) const;
    // The tick of a made channel node; -1 when the node is not made.
    int tick(UserEditWidget &editor, int device, int number) const;

    // Made in init() and released in cleanup(). An editor is a local of its test, so it is
    // destroyed before the fixture it talks to.
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_PrivilegeEditor::init()
{
    // The order matters: the simulator must run before it is seeded, and seeding must precede
    // sign-in. A failed check here makes QtTest skip the test itself.
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    seedDevices(*m_fixture);
    QVERIFY(m_fixture->signIn(QStringLiteral("admin")));
    // Confirms that the device cache is filled before a test builds its grants from the cached
    // channels.
    QCOMPARE(int(SessionDevices::getCurUserDevices().size()), kDevices);
}

void tst_PrivilegeEditor::cleanup()
{
    m_fixture.reset();
}

int tst_PrivilegeEditor::addRole(const TelvarChannelPrivilegeIds &channels)
{
    TelvarAddRoleRequestMessage request;
    TelvarRole role;
    role.set_role_name("Control room");
    role.set_group_id(1);
    role.set_menu_privilege_ids({1, 2});
    request.setRole(role);
    request.set_channel_privileges(channels);
    TelvarAddRoleResponseMessage response;
    // Any non-zero result becomes -1, which the callers catch by requiring an id above 0.
    if (DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), request, response) != 0)
        return -1;
    return response.get_id();
}

int tst_PrivilegeEditor::addUser(int roleId, const TelvarChannelPrivilegeIds &channels)
{
    TelvarAddUserRequestMessage request;
    TelvarUser user;
    user.set_user_name("controller");
    user.set_user_pwd(kPassword);
    user.set_role_id(roleId);
    user.set_group_id(1);
    request.setUser(user);
    std::vector<TelvarUserMenuPrivilege> menus;
    // The user carries the same two menu privileges as the role from addRole(), here as full
    // records whose order equals their id.
    for (int id : {1, 2}) {
        TelvarUserMenuPrivilege m;
        m.set_menu_privilege_id(id);
        m.set_menu_privilege_order(id);
        m.set_menu_privilege_type(1);
        menus.push_back(m);
    }
    request.set_user_menus(menus);
    request.set_channel_privileges(channels);
    TelvarAddUserResponseMessage response;
    if (DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), request, response) != 0)
        return -1;
    return response.get_id();
}

TelvarChannelPrivilegeIds tst_PrivilegeEditor::storedGrants(int userId)
{
    TelvarGetUserInfoRequestMessage request;
    request.set_user_id(userId);
    TelvarGetUserInfoResponseMessage response;
    // A failed request reads as a user with no grants; the callers' checks for non-empty lists
    // then fail.
    if (DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), request, response) != 0)
        return {};
    return response.get_channel_privileges();
}

ZNTreeView *tst_PrivilegeEditor::tree(UserEditWidget &editor) const
{
    // Found by object name, so renaming the widget in the form means changing it here too. The
    // result is null when no such child exists, and callers use it unchecked.
    return editor.findChild<ZNTreeView *>(QStringLiteral("userDevTreeView"));
}

QString tst_PrivilegeEditor::deviceUid(UserEditWidget &editor, int device) const
{
    QVector<NODE> nodes;
    tree(editor)->getAllItemData(nodes);
    for (const NODE &n : qAsConst(nodes)) {
        // The type is tested as well as the id because ids repeat across kinds of node: the
        // organisation and the first device both have id 1.
        if (n.type == NodeTypeRecorder && n.id == device)
            return n.uid;
    }
    // An empty uid means that the tree has no such device node yet; the new-user test polls for
    // this to change.
    return QString();
}

void tst_PrivilegeEditor::showPrivilege(UserEditWidget &editor, int privilegeId) const
{
    auto *list = editor.findChild<QListWidget *>(QStringLiteral("listWidgetChannelPrivilege"));
    for (int row = 0; row < list->count(); ++row) {
        // The list items carry the privilege id in the role after Qt::UserRole, so the row is
        // found by id and not by its text or position.
        if (list->item(row)->data(Qt::UserRole + 1).toInt() == privilegeId)
            list->setCurrentRow(row);
    }
    // On failure this marks the test failed but returns only from this helper; the calling test
    // goes on.
    QCOMPARE(editor.privileges()->currentChannelPrivilege(), privilegeId);
}

int tst_PrivilegeEditor::tick(UserEditWidget &editor, int device, int number) const
{
    // For device 2 and number 1 this looks up "quay-2#1". The lookup itself does not open the
    // device, so a channel not made yet gives an invalid index and -1.
    const QModelIndex index = tree(editor)->indexOfUid(deviceUid(editor, device) + QStringLiteral("#%1").arg(number));
    if (!index.isValid())
        return -1;
    return index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? 1 : 0;
}

void tst_PrivilegeEditor::channelsAreMadeWhenADeviceIsOpened()
{
    // The role grants everything, so the narrower ticks checked below can only come from the
    // user's own grant.
    const int role = addRole(grants({}));
    QVERIFY(role > 0);
    // The first device's channels get {1, 3}, {3} and nothing, so each one gives a different pair
    // of ticks under privileges 1 and 3. The other six channels hold all four.
    const int user = addUser(role, grants({{{1, 1}, {1, 3}}, {{1, 2}, {3}}, {{1, 3}, {}}}));
    QVERIFY(user > 0);
    UserEditWidget editor;
    editor.showDialog(user);
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(loaded(editor));
    ZNTreeView *devices = tree(editor);

    // Opened: the organisation and its devices, no channel yet.
    QVector<NODE> nodes;
    // Takes a snapshot; the two counts below describe the tree as it was at this call, before any
    // device is opened.
    devices->getAllItemData(nodes);
    const auto ofType = [&nodes](NodeType type) {
        return int(std::count_if(nodes.cbegin(), nodes.cend(), [type](const NODE &n) { return n.type == type; }));
    };
    QCOMPARE(ofType(NodeTypeRecorder), kDevices);
    QCOMPARE(ofType(NodeTypeChannel), 0);
    for (int d = 1; d <= kDevices; ++d) {
        // A deferred device has a node but no channel nodes, which is why tick() gives -1 for it.
        QVERIFY(devices->isDeferred(deviceUid(editor, d)));
        QCOMPARE(tick(editor, d, 1), -1);
    }

    // Opened under playback: the channels tick for playback.
    showPrivilege(editor, 3);
    QVERIFY(devices->fetchDeferred(deviceUid(editor, 1)));
    QCOMPARE(tick(editor, 1, 1), 1);
    QCOMPARE(tick(editor, 1, 2), 1);
    QCOMPARE(tick(editor, 1, 3), 0);
    // Opening one device leaves the others closed.
    QCOMPARE(tick(editor, 2, 1), -1);
    // Back to live view: the made channels follow.
    showPrivilege(editor, 1);
    QCOMPARE(tick(editor, 1, 1), 1);
    // The second channel holds only privilege 3, so its tick goes from 1 to 0 on the switch; the
    // first holds both and stays ticked.
    QCOMPARE(tick(editor, 1, 2), 0);
    QCOMPARE(tick(editor, 1, 3), 0);
}

void tst_PrivilegeEditor::grantsSurviveASwitchAndASave()
{
    const int role = addRole(grants({}));
    QVERIFY(role > 0);
    const int user = addUser(role, grants({{{1, 1}, {1, 3}}, {{1, 2}, {3}}, {{1, 3}, {}}}));
    QVERIFY(user > 0);
    UserEditWidget editor;
    editor.showDialog(user);
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(loaded(editor));
    ZNTreeView *devices = tree(editor);

    // Under playback the operator opens the second device and takes playback
    // from its first channel; the first and third devices stay closed.
    showPrivilege(editor, 3);
    // Must come before the lookup of the channel, which has no index until its device is opened.
    QVERIFY(devices->fetchDeferred(deviceUid(editor, 2)));
    const QModelIndex first = devices->indexOfUid(deviceUid(editor, 2) + QStringLiteral("#1"));
    // Changes the tick through the model, in place of a click on the check box. Only the shown
    // privilege, 3, is taken away.
    QVERIFY(devices->itemModel()->setData(first, Qt::Unchecked, Qt::CheckStateRole));
    // Leaving playback right after the edit means that the save has to use what the editor kept,
    // not what the tree shows. The channel is still ticked here because it keeps privilege 1.
    showPrivilege(editor, 1);
    QCOMPARE(tick(editor, 2, 1), 1);

    // The spy has to exist before the click, or the signal could be missed.
    QSignalSpy saved(&editor, &UserEditWidget::signalEditUserFinised);
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
    // The save returns at once; the answer closes it.
    QTRY_COMPARE(saved.count(), 1);

    // Asks the simulator again instead of the editor, so the checks cover what was really saved.
    const TelvarChannelPrivilegeIds stored = storedGrants(user);
    QCOMPARE(heldBy(stored, 1, 1), (std::vector<int>{1, 3}));
    QCOMPARE(heldBy(stored, 1, 2), std::vector<int>{3});
    QCOMPARE(heldBy(stored, 1, 3), std::vector<int>{});
    // The channel started with {1, 2, 3, 4} and lost 3 under playback, which leaves {1, 2, 4}.
    QCOMPARE(heldBy(stored, 2, 1), (std::vector<int>{1, 2, 4}));
    QCOMPARE(heldBy(stored, 2, 2), kEvery);
    for (int n = 1; n <= kChannels; ++n)
        QCOMPARE(heldBy(stored, 3, n), kEvery);
}

void tst_PrivilegeEditor::newUserGetsEveryChannelOfItsRole()
{
    // One channel of the third device differs from the rest, so a closed device saved with a full
    // default instead of the role's grant would be noticed. Its list is not empty, as the loop
    // near the end requires.
    const int role = addRole(grants({{{3, 3}, {3}}}));
    QVERIFY(role > 0);
    UserEditWidget editor;
    // An id of -1 opens the editor for a new user.
    editor.showDialog(-1);
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(loaded(editor));
    auto *roles = editor.findChild<QComboBox *>(QStringLiteral("comboBoxRole"));
    // findText() gives -1 for a missing role, which would clear the selection; the next check
    // catches that.
    roles->setCurrentIndex(roles->findText(QStringLiteral("Control room")));
    QVERIFY(roles->currentIndex() >= 0);
    QVERIFY(loaded(editor));
    // Waits for the device nodes themselves, since the steps below look devices up by uid and
    // would get an empty one from an unfilled tree.
    QVERIFY(KelvaneTest::waitUntil([&] { return !deviceUid(editor, 1).isEmpty(); }));
    ZNTreeView *devices = tree(editor);

    // Only the first device is opened; its first channel loses live view.
    QVERIFY(devices->fetchDeferred(deviceUid(editor, 1)));
    // No privilege has been chosen in this test, so the edit applies to the one the editor shows
    // at first; the expected {2, 3, 4} holds only if that is privilege 1.
    QVERIFY(devices->itemModel()->setData(devices->indexOfUid(deviceUid(editor, 1) + QStringLiteral("#1")),
                                          Qt::Unchecked, Qt::CheckStateRole));
    // Going away and back makes the editor carry the removed tick through two switches before the
    // save.
    showPrivilege(editor, 3);
    showPrivilege(editor, 1);
    QVERIFY(devices->isDeferred(deviceUid(editor, 3)));

    editor.findChild<QLineEdit *>(QStringLiteral("lineEditUserName"))->setText(QStringLiteral("nightwatch"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->setText(QString::fromLatin1(kPassword));
    QSignalSpy saved(&editor, &UserEditWidget::signalEditUserFinised);
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
    // The save returns at once; the answer closes it.
    QTRY_COMPARE(saved.count(), 1);
    // The signal's first argument must be true; the count alone would not show whether the save
    // succeeded.
    QCOMPARE(saved.first().first().toBool(), true);

    // The editor created the user, so the test does not know the id and finds it by name in the
    // list.
    int user = -1;
    TelvarListUserRequestMessage list;
    list.set_kind(1);
    list.set_page_no(1);
    // One page is read, so the new user must be among its first 50 entries.
    list.set_page_size(50);
    TelvarListUserResponseMessage listed;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), list, listed), 0);
    for (const TelvarUser &u : listed.get_users()) {
        if (u.get_user_name() == "nightwatch")
            user = u.get_id();
    }
    QVERIFY(user > 0);
    const TelvarChannelPrivilegeIds stored = storedGrants(user);
    // Every channel of the role, the closed devices' as the role holds them.
    for (int d = 1; d <= kDevices; ++d) {
        for (int n = 1; n <= kChannels; ++n)
            QVERIFY(!heldBy(stored, d, n).empty());
    }
    QCOMPARE(heldBy(stored, 1, 1), (std::vector<int>{2, 3, 4}));
    QCOMPARE(heldBy(stored, 1, 2), kEvery);
    QCOMPARE(heldBy(stored, 2, 1), kEvery);
    QCOMPARE(heldBy(stored, 3, 1), kEvery);
    // The third device was never opened, so this shorter list can only have come from the role.
    QCOMPARE(heldBy(stored, 3, 3), std::vector<int>{3});
}

// A grant naming channels and privileges the client does not know, between
// and around those it knows: the known channels stay with their known
// privileges, grouped under their devices in the grant's order.
void tst_PrivilegeEditor::grantsKeepOnlyWhatTheClientKnows()
{
    bool known = false;
    // The callback may come later, so the test waits for it; filtering a grant before the known
    // privileges have arrived would not give the expected result.
    ChannelPrivileges::whenChannelPrivilegesKnown(this, [&known] { known = true; });
    QTRY_VERIFY(known);
    const int unknownPrivilege = 97;
    // Guards the test's own assumption: if 97 became a known privilege, the expected lists below
    // would be wrong.
    QVERIFY(!ChannelPrivileges::getChannelPrivilegeById(unknownPrivilege));
    TelvarChannelPrivilegeIds grant;
    // The unknown ids lie on both sides of the known ones: -5 below them, the other two far above.
    grant[-5] = kEvery;
    grant[channelId(3, 2)] = {2, unknownPrivilege};
    grant[channelId(1, 1)] = kEvery;
    // Its only privilege is unknown, so the channel must stay with an empty list, unlike an
    // unknown channel, which disappears.
    grant[channelId(1, 3)] = {unknownPrivilege};
    grant[channelId(3, 1) + 1000] = kEvery;
    grant[900000] = {1};
    const TelvarChannelPrivilegeIds expected{{channelId(3, 2), {2}}, {channelId(1, 1), kEvery}, {channelId(1, 3), {}}};

    TelvarGetUserInfoResponseMessage user;
    user.set_channel_privileges(grant);
    // The same grant goes through the user's path here and the role's path below, and both must
    // reduce it to the same three channels.
    QCOMPARE(CuDAXClientUserManager::takeUserPrivileges(user), expected);

    TelvarGetRoleInfoResponseMessage role;
    role.set_channel_privileges(grant);
    TelvarGetRoleResponseMessage roles;
    TelvarDeviceChannelPrivilege channels;
    std::vector<NODE> orgas;
    // Only the channel part of the results is checked; the role and organisation outputs are there
    // because the call needs them.
    CuDAXClientUserManager::takeRoleInfo(role, roles, channels, orgas);
    QCOMPARE(channels.privilegesByChannel, expected);
    // Channel ids follow the seeding: the first device's come first.
    QCOMPARE(channels.deviceIds, (std::vector<int>{1, 3}));
    QCOMPARE(channels.channelIdsByDevice.size(), std::size_t(2));
    // The third channel is listed although it has no privileges left; the second is missing
    // because it was not in the grant.
    QCOMPARE(channels.channelIdsByDevice.at(1), (std::vector<int>{channelId(1, 1), channelId(1, 3)}));
    QCOMPARE(channels.channelIdsByDevice.at(3), std::vector<int>{channelId(3, 2)});
}

// The editor is a widget, so the test needs the application object that this macro creates. The
// moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_PrivilegeEditor)
#include "tst_privilegeeditor.moc"
