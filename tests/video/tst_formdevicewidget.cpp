// The playback device tree against the simulator: ticks as add, delete and
// clear signals, tick limits by layout, the base-parameter pass one device
// at a time, and stale answers that leave the request tracker.

#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/orgamessages.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "video/kit/formdevicewidget.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>

// Drives the device tree through its model and reads the result back from signal spies, the
// pending queue and the current channels. init gives each test its own simulator, session and
// shown widget, and cleanup drops them, so no tick or layout carries over from one test to the
// next. tick sets the check state on the model item, so it works even while the view is disabled
// by a running parameter pass. Tests that need more than one tick first choose layout mode 1,
// because a fresh tree accepts a single tick.
class tst_FormDeviceWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void tickingACameraAddsItAndAsksItsDevice();
    void untickingReportsDeletesThenClear();
    void layoutModeSetsTheTickLimit_data();
    void layoutModeSetsTheTickLimit();
    void newLayoutKeepsTheChannelsThatKeepAWindow_data();
    void newLayoutKeepsTheChannelsThatKeepAWindow();
    void staleAnswerIsDroppedAndLeavesTheTracker();
    void deletedDeviceLeavesTheTree();
    void searchIgnoresCase();

private:
    // The item of the first camera node named name.
    QStandardItem *cameraItem(const QString &name) const;
    void tick(const QString &name, bool on);

    // Must outlive m_tree, which is built on the session this fixture signs in; cleanup keeps that
    // order.
    std::unique_ptr<SimFixture> m_fixture;
    // Has no parent widget, so the test owns it and cleanup deletes it.
    FormDeviceWidget *m_tree = nullptr;
};

void tst_FormDeviceWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_FormDeviceWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // A failure here returns before the widget is created. QtTest then does not run the test
    // function, so the tests can rely on m_tree being set.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_tree = new FormDeviceWidget;
    // tick refuses an item that is not checkable, so this has to come before the first tick.
    m_tree->setTreeCheckable(true);
    m_tree->resize(400, 600);
    m_tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tree));
}

void tst_FormDeviceWidget::cleanup()
{
    // The widget goes before the simulator and session it was working with.
    delete m_tree;
    m_tree = nullptr;
    m_fixture.reset();
}

// Searches the display text at every depth and returns null when nothing matches. The kind of node
// is not looked at, so a name used here must be the text of the camera alone.
QStandardItem *tst_FormDeviceWidget::cameraItem(const QString &name) const
{
    QStandardItemModel *model = m_tree->treeView()->itemModel();
    // The flags leave out wrapping, so the search has to start at row 0 to cover the whole tree.
    // It stops after one hit.
    const QModelIndexList found =
            model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model->itemFromIndex(found.first());
}

void tst_FormDeviceWidget::tick(const QString &name, bool on)
{
    QStandardItem *item = cameraItem(name);
    // A failed check returns from this helper only. The test is marked as failed, but its
    // remaining lines still run.
    QVERIFY2(item && item->isCheckable(), qPrintable(name));
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void tst_FormDeviceWidget::tickingACameraAddsItAndAsksItsDevice()
{
    // The spies exist before the tick because the signal is expected during the setCheckState
    // call, not from a later event.
    QSignalSpy added(m_tree, &FormDeviceWidget::addChannel);
    QSignalSpy state(m_tree, &FormDeviceWidget::sigUpdateBackPlayState);
    tick(QStringLiteral("Gate Entrance"), true);
    QCOMPARE(added.count(), 1);
    const int id = SessionDevices::getChannelByUid(QStringLiteral("ipc-001#1"))->get_id();
    QCOMPARE(added.at(0).at(0).value<QVector<int>>(), QVector<int>{id});
    // No event loop has run in the test since the tick, so these lines see the pass still open:
    // tree locked, request handle set, one device queued.
    QVERIFY(!m_tree->treeView()->isEnabled());
    QVERIFY(m_tree->requestHandle() > 0);
    QCOMPARE(m_tree->pendingQueue(), QVector<int>{id});
    // Runs the event loop so that the answer can arrive. Only an emission made after wait starts
    // ends it.
    QVERIFY(state.wait(5000));
    QCOMPARE(state.at(0).at(0).toBool(), true);
    QVERIFY(m_tree->pendingQueue().isEmpty());
    // The tick limit of the first show is one.
    QSignalSpy full(m_tree, &FormDeviceWidget::checkedCountIsFull);
    tick(QStringLiteral("Gate Exit"), true);
    QCOMPARE(full.count(), 1);
    // The refused tick is taken back on the item itself, so the model does not show more ticks
    // than the limit.
    QCOMPARE(cameraItem(QStringLiteral("Gate Exit"))->checkState(), Qt::Unchecked);
}

void tst_FormDeviceWidget::untickingReportsDeletesThenClear()
{
    m_tree->slot_selectedLayoutMode(1);
    tick(QStringLiteral("Gate Entrance"), true);
    tick(QStringLiteral("Yard North"), true);
    // Created after the two ticks, so the counts below come from the unticks alone.
    QSignalSpy deleted(m_tree, &FormDeviceWidget::deleteChannel);
    QSignalSpy cleared(m_tree, &FormDeviceWidget::clearAllChannel);
    tick(QStringLiteral("Gate Entrance"), false);
    QCOMPARE(deleted.count(), 1);
    // Unticking unlocks the tree at once; the test has not waited for any answer.
    QVERIFY(m_tree->treeView()->isEnabled());
    QCOMPARE(m_tree->currentChannels().size(), 1);
    tick(QStringLiteral("Yard North"), false);
    QCOMPARE(cleared.count(), 1);
    // Removing the last channel is reported by clearAllChannel in place of deleteChannel, so this
    // count stays at 1.
    QCOMPARE(deleted.count(), 1);
    QVERIFY(m_tree->currentChannels().isEmpty());
}

void tst_FormDeviceWidget::layoutModeSetsTheTickLimit_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("limit");
    // The mode is an identifier and not a window count: mode 1 allows 4 ticks, mode 5 allows 9 and
    // mode 12 only 2.
    QTest::newRow("one") << 0 << 1;
    QTest::newRow("four") << 1 << 4;
    QTest::newRow("nine") << 5 << 9;
    QTest::newRow("sixteen") << 6 << 16;
    QTest::newRow("two") << 12 << 2;
    QTest::newRow("six is not in the table") << 2 << 1;
}

void tst_FormDeviceWidget::layoutModeSetsTheTickLimit()
{
    QFETCH(int, mode);
    QFETCH(int, limit);
    // Starts from a limit of 4, so modes 0, 2 and 12 lower the limit while a channel is ticked.
    // One tick fits even the smallest limit, 1.
    m_tree->slot_selectedLayoutMode(1);
    tick(QStringLiteral("Gate Entrance"), true);
    QSignalSpy cleared(m_tree, &FormDeviceWidget::clearAllChannel);
    QSignalSpy deleted(m_tree, &FormDeviceWidget::deleteChannel);
    m_tree->slot_selectedLayoutMode(mode);
    QCOMPARE(m_tree->treeView()->maxCheckedNumber(), limit);
    // The ticked channel still fits: it stays ticked and goes on playing.
    QCOMPARE(cleared.count(), 0);
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(cameraItem(QStringLiteral("Gate Entrance"))->checkState(), Qt::Checked);
    QCOMPARE(m_tree->currentChannels().size(), 1);
}

void tst_FormDeviceWidget::newLayoutKeepsTheChannelsThatKeepAWindow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("keep");     // the channels the windows still hold
    QTest::addColumn<QStringList>("ticked");   // ticked afterwards
    QTest::addColumn<bool>("cleared");
    const QStringList three{"Gate Entrance", "Yard North", "Gate Exit"};
    QTest::newRow("four to nine keeps all") << 5 << three << three << false;
    // Yard North was ticked second, so this row shows that the list of kept channels decides what
    // stays, not the order of ticking.
    QTest::newRow("four to one keeps the first window's") << 0 << QStringList{"Yard North"}
                                                          << QStringList{"Yard North"} << false;
    QTest::newRow("no window left") << 0 << QStringList() << QStringList() << true;
}

void tst_FormDeviceWidget::newLayoutKeepsTheChannelsThatKeepAWindow()
{
    QFETCH(int, mode);
    QFETCH(QStringList, keep);
    QFETCH(QStringList, ticked);
    QFETCH(bool, cleared);
    const QStringList three{"Gate Entrance", "Yard North", "Gate Exit"};
    m_tree->slot_selectedLayoutMode(1);
    for (const QString &name : three)
        tick(name, true);
    QCOMPARE(m_tree->currentChannels().size(), 3);
    // Reads the channel id from the node stored on the item. The cast holds only for camera nodes,
    // so name must be that of a camera in the tree.
    const auto idOf = [this](const QString &name) {
        const NODE node = cameraItem(name)->data(ZNTreeView::NodeRole).value<NODE>();
        return static_cast<const TelvarChannel *>(node.object)->get_id();
    };
    QVector<int> keepIds;
    for (const QString &name : keep)
        keepIds << idOf(name);
    QSignalSpy deletedSpy(m_tree, &FormDeviceWidget::deleteChannel);
    QSignalSpy clearedSpy(m_tree, &FormDeviceWidget::clearAllChannel);
    m_tree->keepChannelsForLayout(mode, keepIds);
    // Compares with tickLimit itself; the actual numbers per mode are fixed by
    // layoutModeSetsTheTickLimit.
    QCOMPARE(m_tree->treeView()->maxCheckedNumber(), FormDeviceWidget::tickLimit(mode));
    QCOMPARE(clearedSpy.count(), cleared ? 1 : 0);
    QStringList stillTicked;
    QVector<int> tickedIds;
    for (const QString &name : three) {
        if (cameraItem(name)->checkState() == Qt::Checked) {
            stillTicked << name;
            tickedIds << idOf(name);
        }
    }
    QCOMPARE(stillTicked, ticked);
    // Both lists are sorted because only the set of channels matters. stillTicked needs no
    // sorting: it follows the order of three, and the data rows do too.
    std::sort(tickedIds.begin(), tickedIds.end());
    QVector<int> current = m_tree->currentChannels();
    std::sort(current.begin(), current.end());
    QCOMPARE(current, tickedIds);
    // The channels unticked are reported deleted, once, unless all went.
    if (!cleared && ticked.size() < three.size()) {
        QCOMPARE(deletedSpy.count(), 1);
        // Going from four windows to one keeps 1 of 3 channels, so a single signal carries the
        // other 2 ids.
        QCOMPARE(deletedSpy.first().first().value<QVector<int>>().size(), three.size() - ticked.size());
    } else {
        QCOMPARE(deletedSpy.count(), 0);
    }
}

void tst_FormDeviceWidget::staleAnswerIsDroppedAndLeavesTheTracker()
{
    m_tree->slot_selectedLayoutMode(1);
    SimFault slow;
    slow.op = "TelvarGetDeviceBaseParamRequestMessage";
    slow.kind = SimFault::Delay;
    slow.value = 1500;
    // The fault is used up by the first request, which lets the answer to the second one overtake
    // it.
    slow.count = 1;
    m_fixture->sim().injectFault(slow);
    // The tracker's clock stands still: its buckets never expire, so only
    // removing every handle ends the burst.
    AsyncHandleManager::setSecondCounter([] { return 1000; });
    QSignalSpy done(AsyncHandleManager::instance(), &AsyncHandleManager::asyncHandleDone);
    QSignalSpy state(m_tree, &FormDeviceWidget::sigUpdateBackPlayState);
    tick(QStringLiteral("Gate Entrance"), true);
    // Saved now because the next tick replaces the handle.
    const quint64 stale = m_tree->requestHandle();
    tick(QStringLiteral("Yard North"), true); // a new pass while the first answer is late
    QVERIFY(m_tree->requestHandle() != stale);
    QVERIFY(state.wait(5000));
    // Two passes were started, but only the second one may report completion.
    QCOMPARE(state.count(), 1);
    // The late answer neither shortens a queue nor ends a pass, and its handle
    // leaves the tracker, which then has nothing outstanding.
    const bool emptied = KelvaneTest::waitUntil([&] { return done.count() >= 1; }, 20000);
    // Reset before the result is checked: a failing QVERIFY returns at once and would leave the
    // fixed clock, which is static, to the tests that follow.
    AsyncHandleManager::setSecondCounter(nullptr);
    QVERIFY(emptied);
    QCOMPARE(state.count(), 1);
    QVERIFY(m_tree->pendingQueue().isEmpty());
}

void tst_FormDeviceWidget::deletedDeviceLeavesTheTree()
{
    const TelvarDevice *device = SessionDevices::getDevicesById(
            SessionDevices::getChannelByUid(QStringLiteral("ipc-002#1"))->get_device_id());
    QVERIFY(device);
    TelvarDeviceChangeNotifyMessage gone;
    gone.set_operator_type(TelvarOperatorDelete);
    gone.set_device(*device);
    QSignalSpy changed(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged);
    QCOMPARE(m_fixture->sim().notify(gone), 1);
    // The session reports the change, and the tree must have dropped the camera by the time this
    // wait returns.
    QVERIFY(changed.wait(3000));
    QVERIFY(!cameraItem(QStringLiteral("Gate Exit")));
    // A camera of another device stays, so the notice did not simply empty the tree.
    QVERIFY(cameraItem(QStringLiteral("Gate Entrance")));
}

void tst_FormDeviceWidget::searchIgnoresCase()
{
    m_tree->slotSearchTextChanged(QStringLiteral("gate entrance"));
    ZNTreeView *view = m_tree->treeView();
    const QModelIndex entrance = cameraItem(QStringLiteral("Gate Entrance"))->index();
    // Filtering hides rows in the view and leaves the model alone, so the hidden camera is still
    // found and its index still holds after the search is cleared.
    const QModelIndex yard = cameraItem(QStringLiteral("Yard North"))->index();
    QVERIFY(!view->isRowHidden(entrance.row(), entrance.parent()));
    QVERIFY(view->isRowHidden(yard.row(), yard.parent()));
    m_tree->slotSearchTextChanged(QString());
    QVERIFY(!view->isRowHidden(yard.row(), yard.parent()));
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below.
QTEST_MAIN(tst_FormDeviceWidget)
#include "tst_formdevicewidget.moc"
