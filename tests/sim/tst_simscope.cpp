// What a user sees (organisations, devices, channels) and who is told about a
// change, decided by SimScope over the demo store. The demo's organisations:
// root 1 (001), regions 2-4 (001001-001003), sites 5/6 below 2, 7/8 below 3,
// 9/10 below 4; device 1 is in site 5, device 7 in site 6, device 13 in site 7.

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/simarea.h"
#include "sim/simscope.h"
#include "sim/store/simseed.h"
#include "sim/store/simstore.h"

#include "tests/support/testenvironment.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

namespace {

// The two channel kinds reach the scope differently. Channel finds the stored record first and
// also asks by its numeric id, while ChannelUid asks by uid alone and so can name a channel the
// store does not hold.
enum class Object { Orga, Device, Channel, ChannelUid };

// One row of sees_data: who asks, what about, and the expected answer. Orga and Device rows use id
// and leave uid null; Channel and ChannelUid rows use uid and leave id at 0.
struct SeenCase
{
    int roleType; // 1 every right, 0 not, -1 no role at all
    int userOrga;
    Object object;
    int id;          // organisation or device id
    const char *uid; // channel uid (Channel and ChannelUid)
    int expected;    // 0 seen, else the refusal (NoRight, NotFound)
};

// A device in an organisation that is not stored, and a channel whose device
// is not stored: what a broken store could hold.
constexpr int kStrayDevice = 500;
// Must match no organisation of the demo. It serves as the group of the stray device, as the group
// of the users "lost" and "chief", and as an id to ask for directly.
constexpr int kMissingOrga = 999;

} // namespace

// Needed for SeenCase to travel through addColumn and QFETCH. The macro specialises a Qt template,
// so it stands outside the unnamed namespace, after the complete type.
Q_DECLARE_METATYPE(SeenCase)

class tst_SimScope : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the data rows, so all rows share one seeded store. The tests only query it;
    // a row that changed it would affect the rows after it.
    void initTestCase();
    void cleanupTestCase();
    void sees_data();
    void sees();
    void whoIsTold_data();
    void whoIsTold();

private:
    void addUser(const char *name, int roleId, int groupId);

    // Declared before m_store, so that it is destroyed after it: the directory has to outlast the
    // store opened in it.
    QTemporaryDir m_dir{KelvaneTest::memoryDirTemplate(QStringLiteral("kelvane-seed"))};
    std::unique_ptr<SimStore> m_store;
};

void tst_SimScope::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_store.reset(new SimStore);
    QVERIFY(m_store->open(m_dir.path()));
    QString error;
    // The seed goes in first, and the broken records below are added to the finished demo.
    QVERIFY2(SimSeed::apply(*m_store, simSeedBook(), QStringLiteral("demo"), m_dir.path(), &error), qPrintable(error));

    TelvarDevice stray;
    stray.id = kStrayDevice;
    stray.device_uid = "stray";
    stray.group_id = kMissingOrga;
    QVERIFY(m_store->table<TelvarDevice>(simcollection::kDevice).insert(stray) > 0);
    // "stray#1" has a stored device whose organisation is missing; "orphan#1" points at device
    // 9999, which is not stored at all. The first element spells out the pair type because a
    // nested brace list alone gives the loop nothing to deduce it from.
    for (auto [uid, deviceId] : {std::pair<const char *, int>{"stray#1", kStrayDevice}, {"orphan#1", 9999}}) {
        TelvarChannel channel;
        channel.channel_uid = uid;
        channel.device_id = deviceId;
        QVERIFY(m_store->table<TelvarChannel>(simcollection::kChannel).insert(channel) > 0);
    }

    // Besides the demo's admin (root), operator (root), guard (region 2) and
    // auditor (root): someone at a site, one whose organisation is gone, and
    // an administrator whose organisation is gone.
    addUser("yard", 2, 6);
    // Expected in no list of whoIsTold_data: with neither every right nor a stored organisation,
    // this user is told of nothing.
    addUser("lost", 2, kMissingOrga);
    addUser("chief", 1, kMissingOrga);
}

void tst_SimScope::cleanupTestCase()
{
    m_store.reset();
}

// QVERIFY returns from this helper only, but the failure still counts against initTestCase, and Qt
// Test then skips the test functions.
void tst_SimScope::addUser(const char *name, int roleId, int groupId)
{
    TelvarUser user;
    user.user_name = name;
    user.role_id = roleId;
    user.group_id = groupId;
    QVERIFY(m_store->table<TelvarUser>(simcollection::kUser).insert(user) > 0);
}

void tst_SimScope::sees_data()
{
    QTest::addColumn<SeenCase>("c");
    const int no = TelvarError::NoRight;
    const int gone = TelvarError::NotFound;
    // clang-format off
    QTest::newRow("every right, at the root: a site")              << SeenCase{1, 1, Object::Orga, 7, nullptr, 0};
    QTest::newRow("every right, at a site: the root")              << SeenCase{1, 6, Object::Orga, 1, nullptr, 0};
    // Every right does not make an unknown organisation visible: the answer is NoRight, whereas an
    // unknown channel uid gives NotFound.
    QTest::newRow("every right: an organisation not stored")       << SeenCase{1, 1, Object::Orga, kMissingOrga, nullptr, no};
    QTest::newRow("region: itself")                                << SeenCase{0, 2, Object::Orga, 2, nullptr, 0};
    QTest::newRow("region: its site")                              << SeenCase{0, 2, Object::Orga, 6, nullptr, 0};
    QTest::newRow("region: a site of another region")              << SeenCase{0, 2, Object::Orga, 7, nullptr, no};
    QTest::newRow("region: its parent")                            << SeenCase{0, 2, Object::Orga, 1, nullptr, no};
    QTest::newRow("site: its sibling")                             << SeenCase{0, 5, Object::Orga, 6, nullptr, no};
    // Without a role, the place in the organisation tree still decides: a user at root 1 sees site
    // 10.
    QTest::newRow("no role, at the root: a site")                  << SeenCase{-1, 1, Object::Orga, 10, nullptr, 0};
    QTest::newRow("own organisation gone: the root")               << SeenCase{0, kMissingOrga, Object::Orga, 1, nullptr, no};
    QTest::newRow("region: a device of its site")                  << SeenCase{0, 2, Object::Device, 1, nullptr, 0};
    QTest::newRow("region: a device of another region")            << SeenCase{0, 2, Object::Device, 13, nullptr, no};
    QTest::newRow("site: a device of its sibling")                 << SeenCase{0, 5, Object::Device, 7, nullptr, no};
    QTest::newRow("every right: a device whose organisation is gone") << SeenCase{1, 1, Object::Device, kStrayDevice, nullptr, 0};
    // The counterpart of the row above. Being at the root is not enough here, since organisation
    // 999 is not stored and so does not lie below the root; only every right reaches the device.
    QTest::newRow("root: a device whose organisation is gone")    << SeenCase{0, 1, Object::Device, kStrayDevice, nullptr, no};
    QTest::newRow("every right: a device not stored")              << SeenCase{1, 1, Object::Device, 9999, nullptr, no};
    QTest::newRow("site: a channel of its device")                 << SeenCase{0, 5, Object::Channel, 0, "ipc-001#1", 0};
    QTest::newRow("site: a channel of its sibling's device")       << SeenCase{0, 5, Object::Channel, 0, "ipc-007#1", no};
    QTest::newRow("by uid, region: a channel of its site")         << SeenCase{0, 2, Object::ChannelUid, 0, "ipc-007#1", 0};
    QTest::newRow("by uid, region: a channel of another region")   << SeenCase{0, 2, Object::ChannelUid, 0, "ipc-013#1", no};
    QTest::newRow("by uid, every right: a channel not stored")     << SeenCase{1, 1, Object::ChannelUid, 0, "nowhere#1", gone};
    // The missing device makes the channel itself count as not found, while in the next row the
    // device exists and only its organisation is missing, so the channel is seen.
    QTest::newRow("by uid, every right: a channel whose device is gone") << SeenCase{1, 1, Object::ChannelUid, 0, "orphan#1", gone};
    QTest::newRow("by uid, every right: a device whose organisation is gone") << SeenCase{1, 1, Object::ChannelUid, 0, "stray#1", 0};
    // clang-format on
}

void tst_SimScope::sees()
{
    QFETCH(SeenCase, c);
    TelvarUser user;
    user.group_id = c.userOrga;
    TelvarRole role;
    role.id = 77;
    role.role_type = c.roleType;
    // The user and role are built here and never stored, so the scope must work from what it is
    // handed. For roleType -1 a null role is passed.
    const SimScope scope(*m_store, user, c.roleType < 0 ? nullptr : &role);
    QCOMPARE(scope.seesEverything(), c.roleType == 1);

    // Turns a yes or no into the code of the row. A refusal becomes NoRight, so rows expecting
    // NotFound can only use ChannelUid, which skips this conversion.
    const auto asCode = [](bool seen) { return seen ? 0 : int(TelvarError::NoRight); };
    switch (c.object) {
    case Object::Orga: {
        QCOMPARE(asCode(scope.seesOrga(c.id)), c.expected);
        QCOMPARE(scope.orga(c.id), c.expected);
        // By the record itself, as for a deleted organisation: the same answer.
        if (const TelvarGroup *g = m_store->table<TelvarGroup>(simcollection::kGroup).find(c.id))
            QCOMPARE(asCode(scope.seesOrga(*g)), c.expected);
        break;
    }
    case Object::Device: {
        QCOMPARE(asCode(scope.seesDevice(c.id)), c.expected);
        // Device 9999 has no record, so for that row only the question by id is checked.
        if (const TelvarDevice *d = m_store->table<TelvarDevice>(simcollection::kDevice).find(c.id))
            QCOMPARE(asCode(scope.seesDevice(*d)), c.expected);
        break;
    }
    case Object::Channel: {
        const TelvarChannel *channel = m_store->table<TelvarChannel>(simcollection::kChannel).findFirst(
                [&](const TelvarChannel &ch) { return ch.channel_uid == c.uid; });
        // Stops the row before the null pointer would be dereferenced below, should the uid be
        // missing from the seed.
        QVERIFY(channel);
        QCOMPARE(asCode(scope.seesChannel(channel->id)), c.expected);
        QCOMPARE(scope.channel(c.uid), c.expected);
        break;
    }
    case Object::ChannelUid: {
        const TelvarChannel *found = nullptr;
        QCOMPARE(scope.channel(c.uid, &found), c.expected);
        // The record is handed over exactly when access is granted. For region 2 asking for
        // "ipc-013#1" the expected code is NoRight, so found must not point to that channel.
        QCOMPARE(found && found->channel_uid == c.uid, c.expected == 0);
        break;
    }
    }
}

void tst_SimScope::whoIsTold_data()
{
    QTest::addColumn<int>("orga"); // 0: nothing stored; -1: a deleted site below site 6
    QTest::addColumn<QStringList>("told");
    const QStringList everyRight{QStringLiteral("admin"), QStringLiteral("chief")};
    // Users at the root are told of a change in any stored organisation, so the rows below build
    // on this list. Names not added in initTestCase come from the demo seed.
    const QStringList atRoot = everyRight + QStringList{QStringLiteral("operator"), QStringLiteral("auditor"),
                                                        QStringLiteral("clerk"), QStringLiteral("guardian")};
    QTest::newRow("the root") << 1 << atRoot;
    // The demo's harbour supervisor works in the region, its gatekeeper at site 5.
    const QStringList harbour{QStringLiteral("guard"), QStringLiteral("supervisor")};
    QTest::newRow("a region") << 2 << atRoot + harbour;
    QTest::newRow("a site of that region") << 5 << atRoot + harbour + QStringList{QStringLiteral("gatekeeper")};
    QTest::newRow("the site of a user") << 6 << atRoot + harbour + QStringList{QStringLiteral("yard")};
    QTest::newRow("a site of another region") << 7 << atRoot;
    // Expects the same names as site 6: a deleted organisation is still announced to those who saw
    // the place it was in.
    QTest::newRow("an organisation deleted below that site")
            << -1 << atRoot + harbour + QStringList{QStringLiteral("yard")};
    QTest::newRow("what is not stored") << 0 << everyRight;
}

void tst_SimScope::whoIsTold()
{
    QFETCH(int, orga);
    QFETCH(QStringList, told);
    // Never inserted, so whoSees has only this record to go by. Its code extends 001001002, the
    // code of its parent, site 6.
    TelvarGroup deleted;
    deleted.id = 4242;
    deleted.parent_id = 6;
    deleted.group_code = "001001002005";
    // A positive number is looked up in the store, -1 takes the deleted record, and 0 passes null,
    // which only users with every right are told about.
    const TelvarGroup *group = orga > 0 ? m_store->table<TelvarGroup>(simcollection::kGroup).find(orga)
            : orga < 0                  ? &deleted
                                        : nullptr;
    QStringList names;
    for (const std::string &name : SimScope::whoSees(*m_store, group))
        names << QString::fromStdString(name);
    // The order of the names does not matter, so both lists are sorted; a missing, extra or
    // repeated name still fails the comparison.
    names.sort();
    told.sort();
    QCOMPARE(names, told);
}

QTEST_GUILESS_MAIN(tst_SimScope)
#include "tst_simscope.moc"
