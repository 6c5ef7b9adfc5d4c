// The live view's device tree against the simulator: what a double click on
// a channel, a recorder and an organisation opens, the search line, the
// window selection coming back from the player, deleted devices, and the
// icon each device node shows (its kind, and whether it is online). In
// the live view, the menu's configuration entry asks the shell for the
// device configuration page of the node.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/orgamessages.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/pageids.h"
#include "video/kit/zntoolbox.h"
#include "video/liveviewwidget.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <memory>

namespace {

// States 1 and 5 count as online and any other value as offline, so firstNode(type, true) may
// return a device in either of the two.
bool isOnline(int state)
{
    return state == 1 || state == 5;
}

// A camera node carries a channel id, so its device is reached through that channel; the id of
// another node is looked up as a device id directly. The result is null when the session does not
// know the channel or the device.
const TelvarDevice *deviceOf(const NODE &node)
{
    if (node.type == NodeTypeCamera) {
        const TelvarChannel *c = SessionDevices::getChannelById(node.id);
        return c ? SessionDevices::getDevicesById(c->get_device_id()) : nullptr;
    }
    return SessionDevices::getDevicesById(node.id);
}

} // namespace

class tst_DeviceWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void doubleClickOpensWhatIsBelowTheNode();
    void searchFiltersAndPlayerSelectionFindsTheNode();
    void deletedDeviceLeavesTheTree();
    void configurationEntryOpensTheDevicesPage();
    void nodesShowKindAndState();
    void nodeFollowsTheDeviceGoingOffline();

private:
    NODE nodeOf(NodeType type) const;
    // The picture drawn before the node's name (null: none).
    QImage shownIcon(const NODE &node) const;
    // The first node of that type whose device is online (or offline).
    NODE firstNode(NodeType type, bool online) const;
    // A device notice that the device went to that state, its channels with it.
    bool notifyState(int deviceId, int state);
    void doubleClick(const QString &uid);

    // Declared before the tree, so that by reverse destruction the tree goes first even without
    // cleanup().
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<DeviceWidget> m_tree;
};

void tst_DeviceWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// Runs before each test function, which therefore gets its own simulator, session and tree: a
// device deleted or switched offline in one test is back in the next. A failed check here keeps
// the test function from running.
void tst_DeviceWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_tree.reset(new DeviceWidget);
    m_tree->resize(300, 900);
    m_tree->show();
    // The clicks below go to row positions taken from the view, so the tree has to be on screen
    // and laid out before a test starts.
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
}

// The tree is dropped while the simulator and the session it shows still exist.
void tst_DeviceWidget::cleanup()
{
    m_tree.reset();
    m_fixture.reset();
}

// Returns the first node of the type in the order getAllItemData() lists them. With no match it is
// a default NODE, which callers recognise by its empty uid.
NODE tst_DeviceWidget::nodeOf(NodeType type) const
{
    QVector<NODE> all;
    m_tree->treeView()->getAllItemData(all);
    for (const NODE &n : qAsConst(all)) {
        if (n.type == type)
            return n;
    }
    return NODE();
}

void tst_DeviceWidget::doubleClick(const QString &uid)
{
    ZNTreeView *view = m_tree->treeView();
    const QModelIndex index = view->indexOfUid(uid);
    // visualRect() is relative to the viewport, so a row scrolled out of sight would give a point
    // that no click can reach.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    // The item view takes a double click for a row only if that row was pressed before, so a plain
    // click on the same point comes first.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

void tst_DeviceWidget::doubleClickOpensWhatIsBelowTheNode()
{
    // Two signals share the work: one carries a single channel id, the other a list of ids. Spying
    // on both shows which way each node goes.
    QSignalSpy one(m_tree.get(), &DeviceWidget::doubleClickedPlay);
    QSignalSpy many(m_tree.get(), &DeviceWidget::startPlay);

    const NODE camera = nodeOf(NodeTypeCamera);
    QVERIFY(!camera.uid.isEmpty());
    doubleClick(camera.uid);
    QCOMPARE(one.count(), 1);
    QCOMPARE(one.first().first().toInt(), camera.id);
    // The id sent must resolve as a channel, not as the camera's device.
    QVERIFY(SessionDevices::getChannelById(camera.id));

    const NODE recorder = nodeOf(NodeTypeRecorder);
    QVERIFY(!recorder.uid.isEmpty());
    std::vector<TelvarChannel> channels;
    SessionDevices::getChannelsByDeviceId(recorder.id, channels);
    doubleClick(recorder.uid);
    QCOMPARE(many.count(), 1);
    const QVector<int> opened = many.first().first().value<QVector<int>>();
    // Equal size plus containment compares the list with the session's channels without fixing
    // their order.
    QCOMPARE(opened.size(), int(channels.size()));
    for (const TelvarChannel &c : channels)
        QVERIFY(opened.contains(c.get_id()));

    // An organisation opens every channel below it, recorders' and cameras' alike.
    NODE root;
    QVERIFY(m_tree->treeView()->getRootItemData(root));
    // Asked directly instead of by a double click, so no further play signal is expected. The
    // check on the first spy below still finds 1, which also shows that the recorder did not use
    // the single-channel signal.
    const QVector<int> all = m_tree->channelsBelow(root.uid);
    QVERIFY(all.contains(camera.id));
    QVERIFY(all.contains(opened.first()));
    QCOMPARE(one.count(), 1);
}

void tst_DeviceWidget::searchFiltersAndPlayerSelectionFindsTheNode()
{
    auto *search = m_tree->findChild<QLineEdit *>(QStringLiteral("lineEditSearch"));
    QVERIFY(!search->isVisible());
    m_tree->showSearchEdit(true);
    QVERIFY(search->isVisible());
    const NODE camera = nodeOf(NodeTypeCamera);
    // The upper-cased name shows that the filter ignores case.
    search->setText(camera.name.toUpper());
    ZNTreeView *view = m_tree->treeView();
    QVERIFY(!view->isRowHidden(view->indexOfUid(camera.uid).row(), view->indexOfUid(camera.uid).parent()));
    const NODE recorder = nodeOf(NodeTypeRecorder);
    // A recorder whose name contains the camera's name matches the search as well and rightly
    // stays, for example "Gate recorder" for a camera "Gate". The row is expected to be hidden
    // only when the names do not overlap.
    if (!recorder.name.contains(camera.name, Qt::CaseInsensitive)) {
        const QModelIndex r = view->indexOfUid(recorder.uid);
        QVERIFY(view->isRowHidden(r.row(), r.parent()));
    }
    // Closing the search line also empties it, so that no filter stays behind without a visible
    // line to clear it.
    m_tree->showSearchEdit(false);
    QVERIFY(search->text().isEmpty());

    const TelvarChannel *channel = SessionDevices::getChannelById(camera.id);
    // The player names its channel by the channel uid, while a row is identified by the node uid.
    // The slot has to bridge the two, which is why the selected row is compared through its NODE.
    m_tree->slot_winSelected(QString::fromStdString(channel->get_channel_uid()));
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data(ZNTreeView::NodeRole).value<NODE>().uid, camera.uid);
    // An empty uid, as from a window that plays nothing, must clear the selection and not leave
    // the last row marked.
    m_tree->slot_winSelected(QString());
    QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
}

void tst_DeviceWidget::deletedDeviceLeavesTheTree()
{
    const NODE recorder = nodeOf(NodeTypeRecorder);
    const TelvarDevice *device = SessionDevices::getDevicesById(recorder.id);
    QVERIFY(device);
    TelvarDeviceChangeNotifyMessage gone;
    gone.set_operator_type(TelvarOperatorDelete);
    gone.set_device(*device);
    QCOMPARE(m_fixture->sim().notify(gone), 1);
    // The notice arrives through the event loop, so the row is polled for. The uid comes from the
    // NODE copied before; the cached device may be gone by now.
    QVERIFY(KelvaneTest::waitUntil([&] { return !m_tree->treeView()->indexOfUid(recorder.uid).isValid(); }));
}

void tst_DeviceWidget::configurationEntryOpensTheDevicesPage()
{
    // This test uses the live view's own tree, so the one made by init() is dropped first.
    m_tree.reset();
    LiveViewWidget page;
    page.resize(1200, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    DeviceWidget *tree = page.toolBox()->getDeviceWidget();
    QVERIFY(tree);
    QTRY_VERIFY(tree->isVisible());
    QSignalSpy asked(&page, &LiveViewWidget::clickDevConfig);
    const QString entry = AppLanguageTr::translate("TK_DeviceConfig");
    // Right-clicks the node where the tree draws it; the entries the menu
    // offered, the configuration entry chosen when there is one.
    const auto rightClick = [&](const NODE &node) {
        QStringList entries;
        // The runner is handed the finished menu in place of a user, so the test can read and
        // trigger entries without a popup waiting for input. It holds a reference to the local
        // entries list, so it must be cleared before this lambda returns.
        DeviceWidget::menuRunner = [&](QMenu *menu, const QPoint &) {
            for (QAction *a : menu->actions()) {
                // Separators would add texts of no entry and could make an otherwise empty menu
                // look filled.
                if (!a->isSeparator())
                    entries << a->text();
            }
            if (QAction *config = menu->findChild<QAction *>(QStringLiteral("actionDeviceConfig")))
                config->trigger();
        };
        ZNTreeView *view = tree->treeView();
        const QModelIndex index = view->indexOfUid(node.uid);
        view->scrollTo(index);
        // The row's centre is in viewport coordinates but the event goes to the tree widget
        // itself, so the point is mapped to the screen and then back into the tree.
        const QPoint at = view->viewport()->mapToGlobal(view->visualRect(index).center());
        QContextMenuEvent event(QContextMenuEvent::Mouse, tree->mapFromGlobal(at), at);
        QApplication::sendEvent(tree, &event);
        DeviceWidget::menuRunner = nullptr;
        return entries;
    };
    QVector<NODE> all;
    tree->treeView()->getAllItemData(all);
    // Same search as nodeOf(), which cannot serve here because m_tree is already gone.
    const auto first = [&all](NodeType type) {
        for (const NODE &n : qAsConst(all)) {
            if (n.type == type)
                return n;
        }
        return NODE();
    };

    // A recorder's channel: that channel of its device.
    const NODE channelNode = first(NodeTypeChannel);
    const TelvarChannel *channel = SessionDevices::getChannelById(channelNode.id);
    QVERIFY(channel);
    QVERIFY(rightClick(channelNode).contains(entry));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.last().at(0).toInt(), int(FunctionDeviceConfig));
    // The whole map is compared, so a missing or an extra key fails. A recorder's channel is the
    // case that adds the node's uid as codeId.
    QCOMPARE(asked.last().at(1).value<ParamMap>(),
             (ParamMap{{QStringLiteral("devId"), QString::number(channel->get_device_id())},
                       {QStringLiteral("channelId"), QString::number(channel->get_id())},
                       {QStringLiteral("type"), QStringLiteral("channel")},
                       {QStringLiteral("codeId"), channelNode.uid}}));

    // A camera: its device.
    const NODE camera = first(NodeTypeCamera);
    const TelvarChannel *cameraChannel = SessionDevices::getChannelById(camera.id);
    QVERIFY(cameraChannel);
    QVERIFY(rightClick(camera).contains(entry));
    QCOMPARE(asked.count(), 2);
    // A camera sends both ids like a channel does, but with the type "device" and without codeId.
    QCOMPARE(asked.last().at(1).value<ParamMap>(),
             (ParamMap{{QStringLiteral("devId"), QString::number(cameraChannel->get_device_id())},
                       {QStringLiteral("channelId"), QString::number(cameraChannel->get_id())},
                       {QStringLiteral("type"), QStringLiteral("device")}}));

    // A recorder: the device of several channels.
    const NODE recorder = first(NodeTypeRecorder);
    QVERIFY(!recorder.uid.isEmpty());
    QVERIFY(rightClick(recorder).contains(entry));
    QCOMPARE(asked.count(), 3);
    QCOMPARE(asked.last().at(1).value<ParamMap>(),
             (ParamMap{{QStringLiteral("devId"), QString::number(recorder.id)},
                       {QStringLiteral("type"), QStringLiteral("devices")}}));

    // An organisation is no device: its menu plays and closes only.
    NODE root;
    QVERIFY(tree->treeView()->getRootItemData(root));
    const QStringList rootEntries = rightClick(root);
    // Without this check, a menu that never appeared would pass the next line too.
    QVERIFY(!rootEntries.isEmpty());
    QVERIFY(!rootEntries.contains(entry));
    QCOMPARE(asked.count(), 3);

    // A tool box whose owner takes no such request (the video wall's layout
    // dialog) offers none; once someone takes it, the entry comes.
    ZNToolBox box;
    box.initToolBox(ToolBoxPages());
    box.resize(300, 800);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // rightClick captures tree by reference, so from here on it clicks in the box's tree. The node
    // taken from the page is found there by its uid.
    tree = box.getDeviceWidget();
    QVERIFY(tree);
    const QStringList lone = rightClick(channelNode);
    QVERIFY(!lone.isEmpty());
    QVERIFY(!lone.contains(entry));
    // Connecting the spy is what gives the signal a receiver. The next right click on the same box
    // already offers the entry, so the choice is made for each menu, not once at set-up.
    QSignalSpy boxAsked(&box, &ZNToolBox::clickDevConfig);
    QVERIFY(rightClick(channelNode).contains(entry));
    QCOMPARE(boxAsked.count(), 1);
    QCOMPARE(boxAsked.last().at(1).value<ParamMap>().value(QStringLiteral("type")), QStringLiteral("channel"));
}

QImage tst_DeviceWidget::shownIcon(const NODE &node) const
{
    ZNTreeView *view = m_tree->treeView();
    // Taken from the model instead of a screenshot, so selection and hover cannot change it. The
    // fixed 16 by 16 size lets two icons be compared pixel by pixel.
    const QIcon icon = view->model()->data(view->indexOfUid(node.uid), Qt::DecorationRole).value<QIcon>();
    return icon.isNull() ? QImage() : icon.pixmap(QSize(16, 16)).toImage();
}

NODE tst_DeviceWidget::firstNode(NodeType type, bool online) const
{
    for (const NODE &node : m_tree->getDevicesNodes()) {
        // The type is tested first because deviceOf() would misread the id of other nodes. A node
        // without a known device is skipped for both values of online, not counted as offline.
        const TelvarDevice *device = node.type == type ? deviceOf(node) : nullptr;
        if (device && isOnline(device->get_device_state()) == online)
            return node;
    }
    return NODE();
}

bool tst_DeviceWidget::notifyState(int deviceId, int state)
{
    const TelvarDevice *cached = SessionDevices::getDevicesById(deviceId);
    if (!cached)
        return false;
    TelvarDeviceChangeNotifyMessage notice;
    notice.set_operator_type(TelvarOperatorModify);
    // The change is made on a copy. Changing the cached record would satisfy the wait below before
    // any notice had arrived.
    TelvarDevice device = *cached;
    device.set_device_state(state);
    notice.set_device(device);
    std::vector<TelvarChannel> channels;
    // The map is kept in a local so that the iterator found in it stays valid. A device without an
    // entry is sent with an empty channel list.
    const auto all = SessionDevices::getCurUserChannels();
    const auto own = all.find(deviceId);
    if (own != all.end())
        channels = own->second;
    for (TelvarChannel &c : channels)
        c.set_channel_state(state);
    notice.set_channels(channels);
    if (m_fixture->sim().notify(notice) < 1)
        return false;
    return KelvaneTest::waitUntil(
            [&] {
                // Looked up again at each poll, since the update may replace the record that
                // cached points to. True means the session has the new state; the tree may follow
                // later, so callers still wait for the icon.
                const TelvarDevice *now = SessionDevices::getDevicesById(deviceId);
                return now && now->get_device_state() == state;
            },
            10000);
}

void tst_DeviceWidget::nodesShowKindAndState()
{
    const NODE onlineCamera = firstNode(NodeTypeCamera, true);
    const NODE offlineCamera = firstNode(NodeTypeCamera, false);
    const NODE onlineRecorder = firstNode(NodeTypeRecorder, true);
    QVERIFY2(!onlineCamera.uid.isEmpty() && !offlineCamera.uid.isEmpty() && !onlineRecorder.uid.isEmpty(),
             "the demo has online and offline cameras and an online recorder");
    const QImage online = shownIcon(onlineCamera);
    const QImage offline = shownIcon(offlineCamera);
    const QImage recorder = shownIcon(onlineRecorder);
    // A null image differs from any real one, so the inequalities below would pass without an icon
    // unless this is checked first.
    QVERIFY(!online.isNull() && !offline.isNull() && !recorder.isNull());
    // The state tells apart cameras of one kind, the kind a camera from a recorder.
    QVERIFY(online != offline);
    QVERIFY(recorder != online && recorder != offline);
    // Organisations show no device's icon.
    NODE root;
    QVERIFY(m_tree->treeView()->getRootItemData(root));
    QVERIFY(shownIcon(root).isNull());
}

void tst_DeviceWidget::nodeFollowsTheDeviceGoingOffline()
{
    const NODE camera = firstNode(NodeTypeCamera, true);
    const NODE offlineCamera = firstNode(NodeTypeCamera, false);
    QVERIFY(!camera.uid.isEmpty() && !offlineCamera.uid.isEmpty());
    const QImage online = shownIcon(camera);
    // Another camera that is already offline supplies the picture to expect, so the test needs no
    // knowledge of the icon files.
    const QImage offline = shownIcon(offlineCamera);
    QVERIFY(!online.isNull() && online != offline);
    const int deviceId = deviceOf(camera)->get_id();

    // 3 is not one of the states isOnline() accepts, so the icon must change. State 1 afterwards
    // has to bring back the very picture taken at the start.
    QVERIFY(notifyState(deviceId, 3));
    QTRY_VERIFY(shownIcon(camera) == offline);
    QVERIFY(notifyState(deviceId, 1));
    QTRY_VERIFY(shownIcon(camera) == online);
}

QTEST_MAIN(tst_DeviceWidget)
#include "tst_devicewidget.moc"
