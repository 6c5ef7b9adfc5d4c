// The node tree and the combo box that drops it down.

#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QStandardItemModel>
#include <QtGui/QTextDocument>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

// Builds small node trees in memory and checks how ZNTreeView places, replaces, finds, ticks and
// lazily fetches them, and how a combo box shows the current one. Records made by node() go in
// through appendItemData or addNode and are then read back through the item model, the uid lookups
// and the signals the model sent. A record names no parent: its place follows from its uid, which
// is why the parentUid cases underlie the other tests. The tests share no state, since each makes
// its own tree, so they can run in any order once initTestCase has prepared the environment.
class tst_ZNTreeView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void nodesHangUnderTheirUid_data();
    void nodesHangUnderTheirUid();
    void appendKeepsOrReplaces();
    void largeAppendInsertsOncePerParent();
    void itemsAnswerFromTheirNode();
    void deferredChildrenComeWhenOpened();
    void comboShowsTheTreesCurrentNode();
    void addNodeKeepsAndFindsParents();
};

namespace {
// The id is just the length of the name, enough to see a record come back unchanged: "<b>Gate</b>"
// gives 11. It is not unique ("Root" and "Yard" both give 4), so the tests look nodes up by uid.
NODE node(const QString &uid, const QString &name, NodeType type = NodeTypeOrganisation)
{
    NODE n;
    n.uid = uid;
    n.name = name;
    n.type = type;
    n.id = name.size();
    return n;
}
} // namespace

void tst_ZNTreeView::nodesHangUnderTheirUid_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("parent");
    // An organisation code grows by three digits a level, so the parent is the code without its
    // last three: "001002" gives "001", and "001" leaves nothing, which means top level.
    QTest::newRow("organisation code") << "001002" << int(NodeTypeOrganisation) << "001";
    QTest::newRow("root code") << "001" << int(NodeTypeOrganisation) << "";
    // Below an organisation the levels are set apart by '#', and the parent is what stands before
    // the last one: "001#7#2" gives "001#7", and "001#7" gives "001". An id with no '#', such as
    // "42", has no parent here.
    QTest::newRow("second level") << "001#7" << int(NodeTypeDevice) << "001";
    QTest::newRow("third level") << "001#7#2" << int(NodeTypeChannel) << "001#7";
    QTest::newRow("plain id") << "42" << int(NodeTypeUnknown) << "";
}

void tst_ZNTreeView::nodesHangUnderTheirUid()
{
    QFETCH(QString, uid);
    QFETCH(int, type);
    QFETCH(QString, parent);
    QCOMPARE(ZNTreeView::parentUid(node(uid, QStringLiteral("x"), NodeType(type))), parent);
}

void tst_ZNTreeView::appendKeepsOrReplaces()
{
    ZNTreeView tree;
    // The tester listens for the whole test, so the appends, the replacement and the clearing
    // below must also send consistent model signals. In QtTest mode a breach counts as a test
    // failure.
    QAbstractItemModelTester tester(tree.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    tree.appendItemData(QVector<NODE>{node("001", "Root"), node("001001", "North"), node("001001001", "Yard"),
                                      node("001002", "South")},
                        true);
    QCOMPARE(tree.itemModel()->rowCount(), 1);
    const QModelIndex root = tree.indexOfUid(QStringLiteral("001"));
    QCOMPARE(tree.itemModel()->rowCount(root), 2);
    QCOMPARE(tree.indexOfUid(QStringLiteral("001001001")).parent(), tree.indexOfUid(QStringLiteral("001001")));
    // A node whose parent is missing stands at the top.
    tree.appendItemData(QVector<NODE>{node("009001", "Orphan")}, true);
    // "009001" would belong under "009", which is not in the tree, so the top level grows from one
    // row to two and the node is not dropped.
    QCOMPARE(tree.itemModel()->rowCount(), 2);
    // The flag decides what happens to a uid already present: false keeps the old record, so
    // "South" stays, and true replaces it, so the next append shows "South 2".
    tree.appendItemData(QVector<NODE>{node("001002", "South 2")}, false);
    QCOMPARE(tree.indexOfUid(QStringLiteral("001002")).data().toString(), QStringLiteral("South"));
    tree.appendItemData(QVector<NODE>{node("001002", "South 2")}, true);
    QCOMPARE(tree.indexOfUid(QStringLiteral("001002")).data().toString(), QStringLiteral("South 2"));

    // Both calls report by their return value: setCurrentItemTo is false for an unknown uid, and
    // getCurrentItemData is false when nothing is current, as after clearItemData below.
    QVERIFY(tree.setCurrentItemTo(QStringLiteral("001001001")));
    NODE current;
    QVERIFY(tree.getCurrentItemData(current));
    QCOMPARE(current.name, QStringLiteral("Yard"));
    QVERIFY(!tree.setCurrentItemTo(QStringLiteral("nope")));
    tree.clearItemData();
    QVERIFY(!tree.getCurrentItemData(current));
    QCOMPARE(tree.itemModel()->rowCount(), 0);
}

// A device list appended under an organisation already shown reaches the
// model as one insertion, with devices and channels in list order.
void tst_ZNTreeView::largeAppendInsertsOncePerParent()
{
    ZNTreeView tree;
    QAbstractItemModelTester tester(tree.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    tree.appendItemData(QVector<NODE>{node("001", "Root"), node("001001", "North")}, true);
    QVERIFY(tree.indexOfUid(QStringLiteral("001001")).isValid());
    // The spy starts after the first append, so it counts the insertions of the large one alone.
    QSignalSpy inserted(tree.itemModel(), &QAbstractItemModel::rowsInserted);
    QVector<NODE> nodes;
    // 300 devices with three channels each make 1200 records, each device listed before its
    // channels. The two appended after the loop bring the list to 1202.
    for (int d = 1; d <= 300; ++d) {
        nodes << node(QStringLiteral("001#%1").arg(d), QStringLiteral("Camera %1").arg(d), NodeTypeRecorder);
        for (int c = 1; c <= 3; ++c)
            nodes << node(QStringLiteral("001#%1#%2").arg(d).arg(c), QStringLiteral("Camera %1-%2").arg(d).arg(c),
                          NodeTypeChannel);
    }
    // These two belong to other parents than the devices do, so the append has to sort its records
    // by parent and not treat the list as one block.
    nodes << node("001001#500", "North gate", NodeTypeCamera) << node("002", "Second root");
    tree.appendItemData(nodes, true);
    // One insertion each for "001", "001001", the top level and each device.
    QCOMPARE(inserted.count(), 3 + 300);
    const QModelIndex root = tree.indexOfUid(QStringLiteral("001"));
    // "North" was there first and keeps row 0, so the devices take rows 1 to 300 in list order:
    // "Camera 1" at row 1, "Camera 300" at row 300.
    QCOMPARE(tree.itemModel()->rowCount(root), 1 + 300);
    QCOMPARE(tree.itemModel()->index(1, 0, root).data().toString(), QStringLiteral("Camera 1"));
    QCOMPARE(tree.itemModel()->index(300, 0, root).data().toString(), QStringLiteral("Camera 300"));
    const QModelIndex last = tree.indexOfUid(QStringLiteral("001#300"));
    QCOMPARE(tree.itemModel()->rowCount(last), 3);
    QCOMPARE(tree.itemModel()->index(2, 0, last).data().toString(), QStringLiteral("Camera 300-3"));
    // Every item knows its place in the model, channels included.
    QCOMPARE(tree.indexOfUid(QStringLiteral("001#300#3")), tree.itemModel()->index(2, 0, last));
    QCOMPARE(tree.indexOfUid(QStringLiteral("001001#500")).parent(), tree.indexOfUid(QStringLiteral("001001")));
    QCOMPARE(tree.itemModel()->rowCount(), 2);
    QVector<NODE> all;
    tree.getAllItemData(all);
    // Two old records and 1202 new ones give 1204. They come depth first: "001", "001001" and its
    // camera "001001#500" fill places 0 to 2, so "001#1" is at 3 and its first channel at 4.
    QCOMPARE(all.size(), 2 + nodes.size());
    QCOMPARE(all.at(3).uid, QStringLiteral("001#1"));
    QCOMPARE(all.at(4).uid, QStringLiteral("001#1#1"));
}

void tst_ZNTreeView::deferredChildrenComeWhenOpened()
{
    // The model tester fetches every deferred branch it walks; it joins at
    // the end, once what the operator opens has been checked.
    ZNTreeView tree;
    tree.setCheckable(true);
    // Records each call of the child source, which shows both when the children are made and that
    // no device is asked for twice.
    QStringList asked;
    tree.setChildSource([&asked](const NODE &device) {
        asked << device.uid;
        QVector<NODE> channels;
        for (int c = 1; c <= 3; ++c) {
            NODE n = node(device.uid + QStringLiteral("#%1").arg(c), device.name + QStringLiteral("-%1").arg(c),
                          NodeTypeChannel);
            // One channel of three is ticked, so opening one device must add exactly one checked
            // record.
            n.checked = c == 2;
            channels << n;
        }
        return channels;
    });
    tree.appendItemData(QVector<NODE>{node("001", "Root"), node("001#1", "Quay", NodeTypeRecorder),
                                      node("001#2", "Gate", NodeTypeRecorder)},
                        true);
    // Deferring marks a node that is already in the tree; an unknown uid is refused with false.
    QVERIFY(tree.deferChildren(QStringLiteral("001#1")));
    QVERIFY(tree.deferChildren(QStringLiteral("001#2")));
    QVERIFY(!tree.deferChildren(QStringLiteral("001#9")));
    const QModelIndex quay = tree.indexOfUid(QStringLiteral("001#1"));
    // Views see an expander before anything is made.
    QVERIFY(tree.model()->hasChildren(quay));
    // hasChildren and rowCount disagree on purpose until the branch is fetched. That is how a Qt
    // view knows to draw an expander and to ask for rows later.
    QCOMPARE(tree.model()->rowCount(quay), 0);
    QVERIFY(asked.isEmpty());
    QVector<NODE> all;
    tree.getAllItemData(all);
    // Reading the whole tree must not fetch: the root and two devices are returned, and the check
    // of asked further down would list more uids if this call had reached the source.
    QCOMPARE(all.size(), 3);

    // The operator opens the first device in the shown tree.
    tree.resize(300, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.expand(tree.indexOfUid(QStringLiteral("001")));
    tree.expand(quay);
    // Polled, because the rows may come only once the event loop has run. They go in below quay,
    // so the index taken before keeps its row.
    QTRY_COMPARE(tree.model()->rowCount(quay), 3);
    QCOMPARE(asked, QStringList{QStringLiteral("001#1")});
    QVERIFY(!tree.isDeferred(QStringLiteral("001#1")));
    QVERIFY(tree.isDeferred(QStringLiteral("001#2")));
    QCOMPARE(tree.indexOfUid(QStringLiteral("001#1#3")).parent(), quay);
    // The made channels have their check boxes with the given ticks.
    QCOMPARE(tree.getItemDataChecked().size(), 1);
    QCOMPARE(tree.getItemDataChecked().first().uid, QStringLiteral("001#1#2"));

    // Made on request too, once.
    QVERIFY(tree.fetchDeferred(QStringLiteral("001#2")));
    // The second request finds nothing deferred and returns false, and asked stays at two uids, so
    // the source was not called again.
    QVERIFY(!tree.fetchDeferred(QStringLiteral("001#2")));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(tree.model()->rowCount(tree.indexOfUid(QStringLiteral("001#2"))), 3);
    tree.getAllItemData(all);
    // Three records plus two times three channels. The vector still held three from the earlier
    // call, so 9 also shows that its old content is replaced.
    QCOMPARE(all.size(), 9);

    // A tree with a branch still deferred satisfies the model tester, which
    // fetches it as a view would.
    tree.appendItemData(QVector<NODE>{node("001#3", "Dock", NodeTypeRecorder)}, true);
    QVERIFY(tree.deferChildren(QStringLiteral("001#3")));
    // The tester walks the model in its constructor and fetches what it meets, so the third source
    // call has happened by the next line, with no waiting.
    QAbstractItemModelTester tester(tree.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(asked.size(), 3);
    QCOMPARE(tree.model()->rowCount(tree.indexOfUid(QStringLiteral("001#3"))), 3);
}

// Text, record and tool tip come from the node, and follow its changes.
void tst_ZNTreeView::itemsAnswerFromTheirNode()
{
    ZNTreeView tree;
    tree.setCheckable(true);
    QAbstractItemModelTester tester(tree.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Markup in the name shows whether the tool tip is escaped: shown raw, Qt would take it for
    // rich text and print a bold "Gate".
    NODE rich = node("001#1", "<b>Gate</b>", NodeTypeRecorder);
    NODE off = node("001#1#1", "Lane", NodeTypeChannel);
    off.enabled = false;
    NODE tipped = node("001#1#2", "Dock", NodeTypeChannel);
    tipped.toolTip = QStringLiteral("Dock, north side");
    tree.appendItemData(QVector<NODE>{node("001", "Root"), rich, off, tipped}, true);
    const QModelIndex gate = tree.indexOfUid(rich.uid);
    QCOMPARE(gate.data().toString(), rich.name);
    QCOMPARE(gate.data(Qt::ToolTipRole).toString(), Qt::convertFromPlainText(rich.name));
    QCOMPARE(gate.data(ZNTreeView::NodeRole).value<NODE>().id, rich.id);
    QVERIFY(!(tree.itemModel()->flags(tree.indexOfUid(off.uid)) & Qt::ItemIsEnabled));
    QVERIFY(tree.itemModel()->flags(gate) & Qt::ItemIsEnabled);
    QCOMPARE(tree.indexOfUid(tipped.uid).data(Qt::ToolTipRole).toString(), tipped.toolTip);
    // Only channels get check boxes here.
    QVERIFY(tree.indexOfUid(tipped.uid).data(Qt::CheckStateRole).isValid());
    QVERIFY(!gate.data(Qt::CheckStateRole).isValid());

    // From here the node changes while its row stays put, so gate remains usable throughout.
    QSignalSpy changed(tree.itemModel(), &QAbstractItemModel::dataChanged);
    NODE renamed = rich;
    renamed.name = QStringLiteral("Main gate");
    tree.updateNode({renamed});
    QVERIFY(!changed.isEmpty());
    QCOMPARE(gate.data().toString(), QStringLiteral("Main gate"));
    // A name without markup is its own tool tip; the conversion expected above applies to the name
    // that looks like rich text.
    QCOMPARE(gate.data(Qt::ToolTipRole).toString(), QStringLiteral("Main gate"));
    QCOMPARE(gate.data(ZNTreeView::NodeRole).value<NODE>().name, QStringLiteral("Main gate"));
    // A tool tip set on the item wins over the node's.
    tree.itemModel()->setData(gate, QStringLiteral("Own tip"), Qt::ToolTipRole);
    QCOMPARE(gate.data(Qt::ToolTipRole).toString(), QStringLiteral("Own tip"));
    // Ticks set through the tree read back through the records.
    tree.setChecked({tipped});
    QCOMPARE(tree.getItemDataChecked().size(), 1);
    QCOMPARE(tree.getItemDataChecked().front().uid, tipped.uid);
}

void tst_ZNTreeView::addNodeKeepsAndFindsParents()
{
    ZNTreeView tree;
    tree.addNode(QVector<NODE>{node("001", "Root"), node("001#7", "Host", NodeTypeRecorder)});
    // Present already: kept as it was.
    tree.addNode(QVector<NODE>{node("001#7", "Host again", NodeTypeRecorder), node("001#7#1", "Door", NodeTypeDevice)});
    QVector<NODE> all;
    tree.getAllItemData(all);
    QCOMPARE(all.size(), 3);
    NODE parent;
    // The child is passed as a fresh record, so its parent is worked out from the uid and then
    // looked up. The return value tells whether one was found.
    QVERIFY(tree.findParentNodeByChildNode(node("001#7#1", "Door", NodeTypeDevice), parent));
    QCOMPARE(parent.name, QStringLiteral("Host"));
    QVERIFY(tree.findParentNodeByChildNode(node("001#7", "Host", NodeTypeRecorder), parent));
    QCOMPARE(parent.uid, QStringLiteral("001"));
    // A top-level node, and one whose parent is not in the tree.
    QVERIFY(!tree.findParentNodeByChildNode(node("001", "Root"), parent));
    QVERIFY(!tree.findParentNodeByChildNode(node("002#1", "Elsewhere", NodeTypeCamera), parent));
    const QModelIndex door = tree.getSelectedNode(QStringLiteral("001#7#1"));
    QVERIFY(door.isValid());
    QCOMPARE(door.parent(), tree.getSelectedNode(QStringLiteral("001#7")));
    QVERIFY(!tree.getSelectedNode(QStringLiteral("001#8")).isValid());
    tree.expandAll();
    QVERIFY(tree.isExpanded(door.parent()));
}

void tst_ZNTreeView::comboShowsTheTreesCurrentNode()
{
    // On the heap because the test deletes the tree while the box is still using it.
    auto *tree = new ZNTreeView;
    tree->appendItemData(QVector<NODE>{node("001", "Root"), node("001001", "North"), node("001001001", "Yard")}, true);
    tree->expandThree();
    ZNComboBoxWithTree box;
    box.setTreeView(tree);
    QVERIFY(tree->setCurrentItemTo(QStringLiteral("001001001")));
    box.showTreeCurrent();
    // "Yard" is three levels down and the sole top-level row is "Root", so the text has to come
    // from the tree's current index, not from a top-level row.
    QCOMPARE(box.currentText(), QStringLiteral("Yard"));
    NODE current;
    QVERIFY(tree->getCurrentItemData(current));
    QCOMPARE(current.uid, QStringLiteral("001001001"));
    // The caller owns the tree and may replace it.
    delete tree;
    auto *other = new ZNTreeView;
    other->appendItemData(QVector<NODE>{node("002", "Other")}, true);
    box.setTreeView(other);
    QVERIFY(other->setCurrentItemTo(QStringLiteral("002")));
    box.showTreeCurrent();
    QCOMPARE(box.currentText(), QStringLiteral("Other"));
    delete other;
    // A deleted tree is forgotten: hiding the box (as its dialog closes) reads nothing of it.
    QVERIFY(!box.treeView());
    // Called through the base class; hidePopup is virtual, so an override in the box still runs.
    // Neither this nor showTreeCurrent may touch the deleted tree.
    static_cast<QComboBox &>(box).hidePopup();
    box.showTreeCurrent();
}

// Supplies main() with an application object. The moc include has to follow because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(tst_ZNTreeView)
#include "tst_zntreeview.moc"
