// The live view's device tree against the simulator: what a double click on
// a channel, a recorder and an organisation opens, the search line, the
// window selection coming back from the player, and deleted devices.

#include "clientlib/core/daxclient.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/orgamessages.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "clientlib/device/devicewidget.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

#include <memory>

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

private:
    NODE nodeOf(NodeType type) const;
    void doubleClick(const QString &uid);

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<DeviceWidget> m_tree;
};

void tst_DeviceWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DeviceWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_tree.reset(new DeviceWidget);
    m_tree->resize(300, 900);
    m_tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
}

void tst_DeviceWidget::cleanup()
{
    m_tree.reset();
    m_fixture.reset();
}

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
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

void tst_DeviceWidget::doubleClickOpensWhatIsBelowTheNode()
{
    QSignalSpy one(m_tree.get(), &DeviceWidget::doubleClickedPlay);
    QSignalSpy many(m_tree.get(), &DeviceWidget::startPlay);

    const NODE camera = nodeOf(NodeTypeCamera);
    QVERIFY(!camera.uid.isEmpty());
    doubleClick(camera.uid);
    QCOMPARE(one.count(), 1);
    QCOMPARE(one.first().first().toInt(), camera.id);
    QVERIFY(DaxClient::instance()->getChannelById(camera.id));

    const NODE recorder = nodeOf(NodeTypeRecorder);
    QVERIFY(!recorder.uid.isEmpty());
    std::vector<TelvarChannel> channels;
    DaxClient::instance()->getChannelsByDeviceId(recorder.id, channels);
    doubleClick(recorder.uid);
    QCOMPARE(many.count(), 1);
    const QVector<int> opened = many.first().first().value<QVector<int>>();
    QCOMPARE(opened.size(), int(channels.size()));
    for (const TelvarChannel &c : channels)
        QVERIFY(opened.contains(c.get_id()));

    // An organisation opens every channel below it, recorders' and cameras' alike.
    NODE root;
    QVERIFY(m_tree->treeView()->getRootItemData(root));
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
    search->setText(camera.name.toUpper());
    ZNTreeView *view = m_tree->treeView();
    QVERIFY(!view->isRowHidden(view->indexOfUid(camera.uid).row(), view->indexOfUid(camera.uid).parent()));
    const NODE recorder = nodeOf(NodeTypeRecorder);
    if (!recorder.name.contains(camera.name, Qt::CaseInsensitive)) {
        const QModelIndex r = view->indexOfUid(recorder.uid);
        QVERIFY(view->isRowHidden(r.row(), r.parent()));
    }
    m_tree->showSearchEdit(false);
    QVERIFY(search->text().isEmpty());

    const TelvarChannel *channel = DaxClient::instance()->getChannelById(camera.id);
    m_tree->slot_winSelected(QString::fromStdString(channel->get_channel_uid()));
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data(ZNTreeView::NodeRole).value<NODE>().uid, camera.uid);
    m_tree->slot_winSelected(QString());
    QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
}

void tst_DeviceWidget::deletedDeviceLeavesTheTree()
{
    const NODE recorder = nodeOf(NodeTypeRecorder);
    const TelvarDevice *device = DaxClient::instance()->getDevicesById(recorder.id);
    QVERIFY(device);
    TelvarDeviceChangeNotifyMessage gone;
    gone.set_operator_type(TelvarOperatorDelete);
    gone.set_device(*device);
    QCOMPARE(m_fixture->sim().notify(gone), 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return !m_tree->treeView()->indexOfUid(recorder.uid).isValid(); }));
}

QTEST_MAIN(tst_DeviceWidget)
#include "tst_devicewidget.moc"
