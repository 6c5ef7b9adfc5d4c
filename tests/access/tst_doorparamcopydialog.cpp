// The door settings copy as an operator uses it against the real simulator:
// only doors of the source's kind are offered, the source never; the ticked
// groups go to the ticked doors in one request, the offline controller's
// door is named as failed while the others are stored; more doors than one
// request names go in several, their results put together.

#include "access/settings/doorparamcopydialog.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/accessmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/access/accesstestsupport.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

// Drives the copy dialog by clicks and model edits while a simulator answers its requests, then
// reads the stored values back over a direct connection. The tests share one fixture and its
// handle, so they run against the same stored settings in the order the slots are declared. A test
// shows the dialog, ticks doors in the tree and groups in the check boxes, presses OK and waits
// for copyFinished, whose two numbers are the doors stored and the doors failed.
class tst_DoorParamCopyDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void offersOnlyDoorsOfTheSourcesKind();
    void copiesTheTickedGroupsAndNamesFailedDoors();
    void nothingTickedSendsNothing();
    // Last: it replaces the demo world with one of its own.
    void copiesToMoreDoorsThanOneRequestNames();

private:
    const TelvarDevice *device(const char *name);
    std::vector<TelvarChannel> doors(const char *name);
    NODE nodeOfChannel(ZNTreeView *tree, int channelId);
    bool tick(ZNTreeView *tree, const NODE &node);
    // The door is an index from 0 into the controller's channels, not the number in its name.
    int relayOf(const char *name, int door);
    TelvarSetAccessControlConfigsRequestMessage sourceRequest();

    // Held by pointer because the last test destroys the fixture and puts another in its place.
    std::unique_ptr<SimFixture> m_fixture;
    // The handle for requests sent past the dialog; it belongs to the current fixture and must be
    // fetched again when that is replaced.
    int m_raw = 0;
};

void tst_DoorParamCopyDialog::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_raw = m_fixture->startSignedIn();
    QVERIFY2(m_raw > 0, qPrintable(m_fixture->error()));
    // The device records may arrive after sign-in has returned, so this waits until one of them
    // can be found.
    QTRY_VERIFY(device("Library Door Controller"));
}

void tst_DoorParamCopyDialog::cleanupTestCase()
{
    m_fixture.reset();
}

const TelvarDevice *tst_DoorParamCopyDialog::device(const char *name)
{
    return accesstest::device(name);
}

std::vector<TelvarChannel> tst_DoorParamCopyDialog::doors(const char *name)
{
    return accesstest::doors(name);
}

// Type and id must both match, since a node of another type may have the same id. A door that is
// not in the tree gives a default NODE with an empty uid, which the tests use to show that it was
// not offered.
NODE tst_DoorParamCopyDialog::nodeOfChannel(ZNTreeView *tree, int channelId)
{
    QVector<NODE> all;
    tree->getAllItemData(all);
    // The const view keeps the loop from detaching the vector.
    for (const NODE &n : qAsConst(all)) {
        if (n.type == NodeTypeChannel && n.id == channelId)
            return n;
    }
    return NODE();
}

bool tst_DoorParamCopyDialog::tick(ZNTreeView *tree, const NODE &node)
{
    const QModelIndex index = tree->indexOfUid(node.uid);
    // Sets the check state through the model, so no row has to be scrolled into view or hit with
    // the mouse. A node that is not in the tree gives an invalid index and false.
    return index.isValid() && tree->model()->setData(index, Qt::Checked, Qt::CheckStateRole);
}

// Asks the simulator itself, so the value is what was stored and not what the client holds. When
// the request fails, its code is returned instead of a relay mode and shows up in the caller's
// comparison.
int tst_DoorParamCopyDialog::relayOf(const char *name, int door)
{
    TelvarGetAccessControlConfigsRequestMessage r;
    r.setCmd("get_access_control_configs");
    r.setCMUID("1");
    r.setDeviceId(device(name)->get_id());
    r.setUid(doors(name).at(size_t(door)).get_channel_uid());
    r.setDevAttr(accessconfig::kDoor);
    r.setConfigsTypeList({accessconfig::RelayWorkMode});
    TelvarGetAccessControlConfigsResponseMessage a;
    const int code = DAX_SendReqAndRecvResp(m_raw, r, a);
    return code == 0 ? a.get_relayWorkMode() : code;
}

// Carries values for two groups, relay mode 3 and keep time 8, so that a test ticking just one of
// them can see that the other was not stored. It names no target doors.
TelvarSetAccessControlConfigsRequestMessage tst_DoorParamCopyDialog::sourceRequest()
{
    TelvarSetAccessControlConfigsRequestMessage r;
    r.setCMUID(ClientSession::getLoginServerUid());
    r.setDevAttr(accessconfig::kDoor);
    r.setRelayWorkMode(3);
    ST_MSGACOpenDoorParam open;
    open.openDoorKeepTime = 8;
    r.setOpenDoorParam(open);
    return r;
}

void tst_DoorParamCopyDialog::offersOnlyDoorsOfTheSourcesKind()
{
    QWidget page;
    auto *dialog = new DoorParamCopyDialog(&page);
    auto *tree = dialog->findChild<ZNTreeView *>(QStringLiteral("treeView"));
    QVERIFY(tree);
    const std::vector<TelvarChannel> office = doors("Office Door Controller");
    QCOMPARE(int(office.size()), 2);
    // Shown first without a source, so that the tree holds every door and the source's own node
    // can be looked up in it. The second call then passes that node.
    dialog->showCopyDialog(NODE(), sourceRequest());
    const NODE source = nodeOfChannel(tree, office[0].get_id());
    QVERIFY(!source.uid.isEmpty());
    // The source's own door is left out of the offer; every other door of
    // the three controllers (2 + 4 + 4) is offered, no face panel.
    dialog->showCopyDialog(source, sourceRequest());
    QTRY_VERIFY(dialog->isVisible());
    // An empty uid means the door is no longer in the tree.
    QCOMPARE(nodeOfChannel(tree, office[0].get_id()).uid, QString());
    // Ten doors less the source.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelOptionalValue"))->text(), QStringLiteral("9"));
    // isVisibleTo tells whether the box would show within the dialog, whatever the state of the
    // window itself.
    QVERIFY(dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxRelayWorkMode"))->isVisibleTo(dialog));
    QVERIFY(!dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxFacePanelParam"))->isVisibleTo(dialog));
    // Ticking a door counts it.
    QVERIFY(tick(tree, nodeOfChannel(tree, office[1].get_id())));
    // The label may follow the tick with a delay, so the comparison is repeated until it holds or
    // times out.
    QTRY_COMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelSelectedValue"))->text(), QStringLiteral("1"));
    // A face panel's copy offers the panel's box only.
    TelvarSetAccessControlConfigsRequestMessage panel = sourceRequest();
    // Only the device attribute changes; it alone decides which boxes are offered, as the door
    // values are still in the request.
    panel.setDevAttr(accessconfig::kTerminal);
    dialog->showCopyDialog(NODE(), panel);
    QVERIFY(dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxFacePanelParam"))->isVisibleTo(dialog));
    QCOMPARE(dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxFacePanelParam"))->text(),
             QStringLiteral("Face panel door settings"));
    QVERIFY(!dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxRelayWorkMode"))->isVisibleTo(dialog));
    // Showing the dialog again clears the earlier tick: the count was 1 before this call.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelSelectedValue"))->text(), QStringLiteral("0"));
}

void tst_DoorParamCopyDialog::copiesTheTickedGroupsAndNamesFailedDoors()
{
    QWidget page;
    auto *dialog = new DoorParamCopyDialog(&page);
    auto *tree = dialog->findChild<ZNTreeView *>(QStringLiteral("treeView"));
    const std::vector<TelvarChannel> office = doors("Office Door Controller");
    const std::vector<TelvarChannel> library = doors("Library Door Controller");
    const std::vector<TelvarChannel> warehouse = doors("Warehouse Door Controller");
    QCOMPARE(int(library.size()), 4);
    QCOMPARE(int(warehouse.size()), 4);
    dialog->showCopyDialog(NODE(), sourceRequest());
    const NODE source = nodeOfChannel(tree, office[0].get_id());
    dialog->showCopyDialog(source, sourceRequest());
    // Three doors on three controllers, two online and one offline, so one answer has to hold both
    // outcomes.
    QVERIFY(tick(tree, nodeOfChannel(tree, office[1].get_id())));
    QVERIFY(tick(tree, nodeOfChannel(tree, library[2].get_id())));
    // Kept in a variable because its name is needed later to check the list of failures.
    const NODE offline = nodeOfChannel(tree, warehouse[0].get_id());
    QVERIFY(tick(tree, offline));
    QTest::mouseClick(dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxRelayWorkMode")), Qt::LeftButton);
    // Set up before OK is pressed, so the signal cannot be missed.
    QSignalSpy finished(dialog, &DoorParamCopyDialog::copyFinished);
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!ok->isEnabled()); // until the answer
    QVERIFY(finished.wait(10000));
    // Office door 1 and library door 2 were stored; the warehouse door is the one failure.
    QCOMPARE(finished.at(0).at(0).toInt(), 2);
    QCOMPARE(finished.at(0).at(1).toInt(), 1);
    QCOMPARE(dialog->failedDoors(), QStringList{offline.name});
    // The answer unlocks the button again, even though one door failed.
    QVERIFY(ok->isEnabled());
    // The index is the one ticked above, office[1]; the next line does the same for library[2].
    QCOMPARE(relayOf("Office Door Controller", 1), 3);
    QCOMPARE(relayOf("Library Door Controller", 2), 3);
    // Only the ticked group went: the keep time stays as it was.
    TelvarGetAccessControlConfigsRequestMessage r;
    r.setCmd("get_access_control_configs");
    r.setCMUID("1");
    r.setDeviceId(device("Library Door Controller")->get_id());
    r.setUid(library[2].get_channel_uid());
    r.setDevAttr(accessconfig::kDoor);
    r.setConfigsTypeList({accessconfig::OpenDoor});
    TelvarGetAccessControlConfigsResponseMessage a;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, r, a), 0);
    // The source request holds 8 for the keep time, so finding 8 here would mean that a group
    // nobody ticked was sent.
    QVERIFY(a.get_openDoorParam().get_openDoorKeepTime() != 8);
    // The dialog stays open after a copy with failures, so the operator can still see them.
    QVERIFY(dialog->isVisible());
}

void tst_DoorParamCopyDialog::nothingTickedSendsNothing()
{
    QWidget page;
    auto *dialog = new DoorParamCopyDialog(&page);
    auto *tree = dialog->findChild<ZNTreeView *>(QStringLiteral("treeView"));
    const std::vector<TelvarChannel> library = doors("Library Door Controller");
    dialog->showCopyDialog(NODE(), sourceRequest());
    QSignalSpy finished(dialog, &DoorParamCopyDialog::copyFinished);
    // A group but no door, then a door but no group.
    QTest::mouseClick(dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxAlarm")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    // The second click takes the tick away again, leaving a door without a group.
    QTest::mouseClick(dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxAlarm")), Qt::LeftButton);
    QVERIFY(tick(tree, nodeOfChannel(tree, library[3].get_id())));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    // OK is locked while an answer is awaited, so an enabled button shows that no copy has begun.
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK"))->isEnabled());
    // The signal of a running copy would come later, so its absence right now is not enough; the
    // pending count shows at once that no request is under way.
    QCOMPARE(ClientRequest::pendingCount(dialog), 0);
    QCOMPARE(finished.count(), 0);
}

void tst_DoorParamCopyDialog::copiesToMoreDoorsThanOneRequestNames()
{
    // 70 four-door controllers, the last one offline: 279 doors besides the
    // source go in two requests, the offline doors in the second.
    constexpr int kControllers = 70;
    // Destroyed before the next one is made. A single reset(new ...) would build the new fixture
    // while the old one was still running.
    m_fixture.reset();
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    // Started without signing in: the tables are filled first, so the client finds the whole world
    // when it signs in.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_fixture->sim().runTables([&](SimTables &store) {
        // One transaction covers the device type, 70 devices and 280 channels.
        store.transaction([&] {
            TelvarDeviceType type;
            type.set_id(124);
            type.set_device_type_code(124);
            type.set_device_type_name("TK_DoorController");
            store.table<TelvarDeviceType>(simcollection::kDeviceType).insert(type);
            // Falls back to 124 when the type table gives a channel code of 0.
            const int channelType = DeviceTypeTable::facts(124).channelCode ? DeviceTypeTable::facts(124).channelCode
                                                                            : 124;
            for (int i = 1; i <= kControllers; ++i) {
                TelvarDevice d;
                d.set_id(i);
                d.set_device_uid("door-" + std::to_string(i));
                d.set_device_name("Controller " + std::to_string(i));
                d.set_device_type_id(124);
                d.set_device_ip("10.9.0." + std::to_string(i));
                d.set_device_port(30001);
                d.set_group_id(1);
                d.set_cmu_id(1);
                // The last controller alone gets state 2, and its channels get 0 below; these are
                // the four doors expected to fail.
                d.set_device_state(i == kControllers ? 2 : 1);
                d.set_input_number(4);
                store.table<TelvarDevice>(simcollection::kDevice).insert(d);
                for (int n = 1; n <= 4; ++n) {
                    TelvarChannel c;
                    c.set_device_id(i);
                    c.set_channel_uid(d.get_device_uid() + "#" + std::to_string(n));
                    c.set_channel_name(d.get_device_name() + " door " + std::to_string(n));
                    c.set_channel_number(n);
                    c.set_channel_type_id(channelType);
                    c.set_channel_state(i == kControllers ? 0 : 1);
                    // The channel is inserted without an id set here, so the code below takes ids
                    // from the client's records.
                    store.table<TelvarChannel>(simcollection::kChannel).insert(c);
                }
            }
        });
    });
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    // The old handle went with the old fixture, and relayOf sends through this one.
    m_raw = m_fixture->login();
    QVERIFY(m_raw > 0);
    // Waits for the doors of the controller inserted last before the tree is built from the
    // client's records.
    QTRY_COMPARE(int(doors("Controller 70").size()), 4);

    QWidget page;
    auto *dialog = new DoorParamCopyDialog(&page);
    auto *tree = dialog->findChild<ZNTreeView *>(QStringLiteral("treeView"));
    dialog->showCopyDialog(NODE(), sourceRequest());
    const int sourceId = doors("Controller 1").front().get_id();
    const NODE source = nodeOfChannel(tree, sourceId);
    QVERIFY(!source.uid.isEmpty());
    dialog->showCopyDialog(source, sourceRequest());
    // Collected by controller and then by door; the comparison at the end also needs failedDoors()
    // to give the names in this order.
    QStringList offline;
    for (int i = 1; i <= kControllers; ++i) {
        const std::string name = "Controller " + std::to_string(i);
        for (const TelvarChannel &door : doors(name.c_str())) {
            // The source is not in the tree, so ticking it would fail the check below.
            if (door.get_id() == sourceId)
                continue;
            const NODE node = nodeOfChannel(tree, door.get_id());
            QVERIFY2(tick(tree, node), door.get_channel_name().c_str());
            if (i == kControllers)
                offline << node.name;
        }
    }
    QTRY_COMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelSelectedValue"))->text(), QStringLiteral("279"));
    // Guards the premise of the test: if the limit were 279 or more, one request would hold all
    // the doors and nothing would be split.
    QVERIFY(4 * kControllers - 1 > accessconfig::kMaxTargets);
    QTest::mouseClick(dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxRelayWorkMode")), Qt::LeftButton);
    QSignalSpy finished(dialog, &DoorParamCopyDialog::copyFinished);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    QVERIFY(finished.wait(30000));
    // One signal for the whole copy, not one for each request.
    QCOMPARE(finished.count(), 1);
    // 279 doors less the four offline ones.
    QCOMPARE(finished.at(0).at(0).toInt(), 275);
    QCOMPARE(finished.at(0).at(1).toInt(), 4);
    QCOMPARE(dialog->failedDoors(), offline);
    // Stored from either request: the first door after the source and the
    // last online door.
    QCOMPARE(relayOf("Controller 1", 1), 3);
    QCOMPARE(relayOf("Controller 69", 3), 3);
}

// The dialog needs a full QApplication, unlike the tests without widgets.
QTEST_MAIN(tst_DoorParamCopyDialog)
#include "tst_doorparamcopydialog.moc"
