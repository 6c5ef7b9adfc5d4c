// The node tree and the combo box that drops it down.

#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

class tst_ZNTreeView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void nodesHangUnderTheirUid_data();
    void nodesHangUnderTheirUid();
    void appendKeepsOrReplaces();
    void comboShowsTheTreesCurrentNode();
};

namespace {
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
    QTest::newRow("organisation code") << "001002" << int(NodeTypeOrganisation) << "001";
    QTest::newRow("root code") << "001" << int(NodeTypeOrganisation) << "";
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
    QCOMPARE(tree.itemModel()->rowCount(), 2);
    tree.appendItemData(QVector<NODE>{node("001002", "South 2")}, false);
    QCOMPARE(tree.indexOfUid(QStringLiteral("001002")).data().toString(), QStringLiteral("South"));
    tree.appendItemData(QVector<NODE>{node("001002", "South 2")}, true);
    QCOMPARE(tree.indexOfUid(QStringLiteral("001002")).data().toString(), QStringLiteral("South 2"));

    QVERIFY(tree.setCurrentItemTo(QStringLiteral("001001001")));
    NODE current;
    QVERIFY(tree.getCurrentItemData(current));
    QCOMPARE(current.name, QStringLiteral("Yard"));
    QVERIFY(!tree.setCurrentItemTo(QStringLiteral("nope")));
    tree.clearItemData();
    QVERIFY(!tree.getCurrentItemData(current));
    QCOMPARE(tree.itemModel()->rowCount(), 0);
}

void tst_ZNTreeView::comboShowsTheTreesCurrentNode()
{
    auto *tree = new ZNTreeView;
    tree->appendItemData(QVector<NODE>{node("001", "Root"), node("001001", "North"), node("001001001", "Yard")}, true);
    tree->expandThree();
    ZNComboBoxWithTree box;
    box.setTreeView(tree);
    QVERIFY(tree->setCurrentItemTo(QStringLiteral("001001001")));
    box.showTreeCurrent();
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
    static_cast<QComboBox &>(box).hidePopup();
    box.showTreeCurrent();
}

QTEST_MAIN(tst_ZNTreeView)
#include "tst_zntreeview.moc"
