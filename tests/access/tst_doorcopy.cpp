// A copy of door settings without widgets: which tree nodes are doors of
// the source's kind, the groups in their order, the targets, and the doors
// the answer names as not stored.

#include "access/settings/doorcopy.h"

#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"

#include <QtTest/QtTest>

#include <map>

// Checks the functions behind a copy of door settings against a small set of devices and channels
// held in two maps. initTestCase fills the maps once, and lookup() hands them to doorOf, which
// turns a tree node into a door reference or nothing. The other tests need no maps: ticked groups
// become type codes, door references become request targets, and an answer is matched with the
// targets sent to name the doors that failed.
class tst_DoorCopy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void nodesAreDoorsByTheCache_data();
    void nodesAreDoorsByTheCache();
    void groupsInTheirOrder_data();
    void groupsInTheirOrder();
    void targetsKeepTheSourceKindOnly();
    void failedDoorsAreNamed();

private:
    DoorLookup lookup();
    std::map<int, TelvarDevice> m_devices;
    std::map<int, TelvarChannel> m_channels;
};

void tst_DoorCopy::initTestCase()
{
    // A door controller (two doors), a face panel, a camera, an older door
    // device that is no controller.
    const struct { int id; int type; const char *uid; std::vector<int> channels; } devices[] = {
            {1, 124, "door-001", {11, 12}}, {2, 122, "fpa-002", {21}}, {3, 1, "ipc-003", {31}},
            {4, 30, "acd-004", {41}},
    };
    for (const auto &d : devices) {
        TelvarDevice device;
        device.id = d.id;
        device.device_type_id = d.type;
        device.device_uid = d.uid;
        m_devices[d.id] = device;
        // The count starts again for each device, so channel 12, the second of device 1, gets the
        // uid door-001#2.
        int n = 0;
        for (int c : d.channels) {
            TelvarChannel channel;
            channel.id = c;
            channel.device_id = d.id;
            channel.channel_uid = std::string(d.uid) + "#" + std::to_string(++n);
            m_channels[c] = channel;
        }
    }
}

// The functions return pointers into the maps, or null for an unknown id. Entries of a std::map
// stay where they are when others are added, so the pointers hold as long as the entry does. Both
// functions capture this and must not be called after the test object is gone.
DoorLookup tst_DoorCopy::lookup()
{
    DoorLookup l;
    l.channel = [this](int id) { return m_channels.count(id) ? &m_channels.at(id) : nullptr; };
    l.device = [this](int id) { return m_devices.count(id) ? &m_devices.at(id) : nullptr; };
    return l;
}

void tst_DoorCopy::nodesAreDoorsByTheCache_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("kind"); // -1 no door, else DoorKind
    QTest::addColumn<QString>("uid");
    QTest::newRow("a controller's door") << int(NodeTypeChannel) << 12 << int(DoorKind::ControllerDoor) << "door-001#2";
    QTest::newRow("the controller itself") << int(NodeTypeDevice) << 1 << -1 << "";
    // The id of a camera node is a channel id: 21 leads to device 2, and the door takes the
    // device's uid, not the channel's fpa-002#1.
    QTest::newRow("a face panel's camera node") << int(NodeTypeCamera) << 21 << int(DoorKind::FacePanel) << "fpa-002";
    QTest::newRow("a face panel's device node") << int(NodeTypeDevice) << 2 << int(DoorKind::FacePanel) << "fpa-002";
    // The same id 21 as the camera node above, so here the node type alone decides that it is no
    // door.
    QTest::newRow("a face panel's channel") << int(NodeTypeChannel) << 21 << -1 << "";
    QTest::newRow("a camera") << int(NodeTypeCamera) << 31 << -1 << "";
    QTest::newRow("a door device that is no controller") << int(NodeTypeChannel) << 41 << -1 << "";
    QTest::newRow("a channel the cache lost") << int(NodeTypeChannel) << 99 << -1 << "";
    // Id 1 is in the device map, so a lookup that ignored the node type would find the controller.
    QTest::newRow("an organisation") << int(NodeTypeUnknown) << 1 << -1 << "";
}

void tst_DoorCopy::nodesAreDoorsByTheCache()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, kind);
    QFETCH(QString, uid);
    NODE node;
    node.type = NodeType(type);
    node.id = id;
    const std::optional<DoorRef> door = doorcopy::doorOf(node, lookup());
    // A kind of -1 in the row stands for an empty result; the uid column is then not compared.
    QCOMPARE(door.has_value(), kind >= 0);
    if (door) {
        QCOMPARE(int(door->kind), kind);
        QCOMPARE(QString::fromStdString(door->uid), uid);
    }
}

void tst_DoorCopy::groupsInTheirOrder_data()
{
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("ticked"); // bits: open, relay, exit, reader, alarms, face panel
    QTest::addColumn<std::vector<int>>("types");
    // Every bit is set, yet 20 is missing, because a controller's door has no panel group. Open
    // door (7) comes before relay mode (6), so the list is not in ascending order.
    QTest::newRow("all of a door") << false << 0x3f << std::vector<int>{7, 6, 8, 9, 10, 11, 12};
    // One box stands for three type codes.
    QTest::newRow("alarms together") << false << 0x10 << std::vector<int>{10, 11, 12};
    // 0x0a is 0x02 and 0x08, relay mode and card reader.
    QTest::newRow("relay and card reader") << false << 0x0a << std::vector<int>{6, 9};
    QTest::newRow("none") << false << 0 << std::vector<int>{};
    // The five door bits are ignored for a panel, which leaves only 20.
    QTest::newRow("a panel's") << true << 0x3f << std::vector<int>{20};
    // 0x1f is every bit but 0x20, so nothing is left that a panel could take.
    QTest::newRow("a panel without its box") << true << 0x1f << std::vector<int>{};
}

void tst_DoorCopy::groupsInTheirOrder()
{
    QFETCH(bool, panel);
    QFETCH(int, ticked);
    QFETCH(std::vector<int>, types);
    doorcopy::Groups g;
    // The masks must follow the order of bits given at the "ticked" column.
    g.openDoor = ticked & 0x01;
    g.relayWorkMode = ticked & 0x02;
    g.exitSwitch = ticked & 0x04;
    g.cardReader = ticked & 0x08;
    g.alarms = ticked & 0x10;
    g.facePanel = ticked & 0x20;
    QCOMPARE(doorcopy::typesOf(g, panel ? DoorKind::FacePanel : DoorKind::ControllerDoor), types);
}

void tst_DoorCopy::targetsKeepTheSourceKindOnly()
{
    const std::vector<DoorRef> doors{{DoorKind::ControllerDoor, 1, "door-001#1"},
                                     {DoorKind::FacePanel, 2, "fpa-002"},
                                     {DoorKind::ControllerDoor, 1, "door-001#2"}};
    const auto targets = doorcopy::targetsOf(doors, DoorKind::ControllerDoor);
    QCOMPARE(int(targets.size()), 2);
    // The panel between the two doors is dropped and the order kept, so the third reference
    // becomes the second target. Both targets share device id 1 and only the uid tells them apart.
    QCOMPARE(targets[1].get_uid(), std::string("door-001#2"));
    QCOMPARE(targets[1].get_deviceId(), 1);
    QCOMPARE(targets[1].get_result(), -1);
    QCOMPARE(int(doorcopy::targetsOf(doors, DoorKind::FacePanel).size()), 1);
}

void tst_DoorCopy::failedDoorsAreNamed()
{
    const std::vector<DoorRef> doors{{DoorKind::ControllerDoor, 1, "d#1"}, {DoorKind::ControllerDoor, 5, "d#2"},
                                     {DoorKind::ControllerDoor, 6, "d#3"}};
    const auto sent = doorcopy::targetsOf(doors, DoorKind::ControllerDoor);
    // One name for each target, matched by position: sent[1] is "Dock".
    const QStringList names{"Front", "Dock", "Side"};
    TelvarSetAccessControlConfigsResponseMessage answer;
    answer.configsDevice = sent;
    answer.configsDevice[0].result = 0;
    // Any door whose result is 0 counts as stored here; this negative code makes the second one a
    // failure.
    answer.configsDevice[1].result = -6010;
    answer.configsDevice[2].result = 0;
    QCOMPARE(doorcopy::failedDoors(sent, names, answer), QStringList{"Dock"});
    // An answer that leaves targets out names them too.
    answer.configsDevice.pop_back();
    // Dock failed by its result and Side by having no entry. The extra parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    QCOMPARE(doorcopy::failedDoors(sent, names, answer), (QStringList{"Dock", "Side"}));
    // An answer without any entries names every target as failed.
    QCOMPARE(doorcopy::failedDoors(sent, names, TelvarSetAccessControlConfigsResponseMessage()), names);
}

QTEST_GUILESS_MAIN(tst_DoorCopy)
#include "tst_doorcopy.moc"
