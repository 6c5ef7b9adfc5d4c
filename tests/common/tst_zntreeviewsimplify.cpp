// The simplified tree: placement by uid, linked checking with its limit,
// select-all / select-none of a branch, update, remove, rename, and the
// click handling of the view.

#include "clientlib/i18n/applanguagetr.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>

#include <thread>

namespace {

// A node written as text: "!" in front marks topLevel, "-" a disabled node,
// "+" a node given checked, "~" the id -99999. "001#5" gets id 5.
NODE node(QString text)
{
    // Markers may be combined in either order, since the loop strips one per pass and stops at the
    // first other character. "-+001#1" gives a disabled, checked node with uid "001#1".
    NODE n;
    for (;;) {
        if (text.startsWith(QLatin1Char('!')))
            n.topLevel = true;
        else if (text.startsWith(QLatin1Char('-')))
            n.enabled = false;
        else if (text.startsWith(QLatin1Char('+')))
            n.checked = true;
        else if (text.startsWith(QLatin1Char('~')))
            n.id = -42; // replaced below
        else
            break;
        text.remove(0, 1);
    }
    // The marker has to be read back before the id is overwritten two steps further on.
    const bool noObject = n.id == -42;
    n.uid = text;
    n.name = QStringLiteral("n") + text;
    // The id is the number after the last '#': "001#5#2" gives 2. Without a '#', lastIndexOf()
    // returns -1, the cut starts at 0 and the whole code is converted, so "001002" gives 1002.
    // Text that is no number, as in "a#b", gives 0.
    n.id = noObject ? -99999 : text.mid(text.lastIndexOf(QLatin1Char('#')) + 1).toInt();
    // A single '#' is enough for the device type, so channels such as "001#5#2" carry it too.
    // Depth in the tree has to be told from the uid, not from the type.
    n.type = text.contains(QLatin1Char('#')) ? NodeTypeDevice : NodeTypeOrganisation;
    return n;
}

// Keeps input order and duplicates, because several cases depend on both.
QVector<NODE> nodes(const QStringList &specs)
{
    QVector<NODE> out;
    for (const QString &s : specs)
        out << node(s);
    return out;
}

// "uid>parent" for every shown node ("" parent: top level), sorted by uid.
QStringList placement(const ZNStandardItemModelSimp *model)
{
    // Reads the nodes from the model, then asks the model for each one's index, so the listing and
    // the uid lookup are checked against each other.
    QVector<NODE> all;
    const_cast<ZNStandardItemModelSimp *>(model)->getAllItemData(all);
    QStringList out;
    for (const NODE &n : all) {
        QModelIndex index;
        // A node that is listed but cannot be looked up replaces the whole result with one "lost"
        // entry, so the comparison fails and names the uid.
        if (!model->findIndexByUid(n.uid, index))
            return {QStringLiteral("lost ") + n.uid};
        // A top-level row has an invalid parent index. Its data() is an invalid QVariant,
        // value<NODE>() then returns a default node, and the text ends after the '>' as in "001>".
        out << n.uid + QLatin1Char('>') + index.parent().data(ZNStandardItemModelSimp::NodeRole).value<NODE>().uid;
    }
    return out;
}

// "uid=C|P|U" for every node, sorted by uid.
QString states(const ZNStandardItemModelSimp *model)
{
    // The result is one line so that a whole tree can be compared with a single string and a
    // failure shows all states at once.
    QVector<NODE> all;
    const_cast<ZNStandardItemModelSimp *>(model)->getAllItemData(all);
    QStringList out;
    for (const NODE &n : all) {
        QModelIndex index;
        model->findIndexByUid(n.uid, index);
        // An item without any check state also reads as U, because an invalid QVariant converts to
        // 0, which is Qt::Unchecked. Tests that care whether a check box exists look at isValid()
        // instead.
        const int s = index.data(Qt::CheckStateRole).toInt();
        out << n.uid + QLatin1Char('=') + QLatin1Char(s == Qt::Checked ? 'C' : s == Qt::PartiallyChecked ? 'P' : 'U');
    }
    return out.join(QLatin1Char(' '));
}

// 001 > 001001 > 001001#11 > 001001#11#1..2
// 001 > 001#1 > 001#1#1..3 ; 001 > 001#2 ; 002
QStringList sampleTree()
{
    // Listed level by level, organisations first, since a code is only nested when its parent came
    // earlier. Expected strings use uid order instead, where '#' sorts before digits: "001#2"
    // comes before "001001".
    return {QStringLiteral("001"), QStringLiteral("001001"), QStringLiteral("002"), QStringLiteral("001001#11"),
            QStringLiteral("001#1"), QStringLiteral("001#2"), QStringLiteral("001001#11#1"), QStringLiteral("001001#11#2"),
            QStringLiteral("001#1#1"), QStringLiteral("001#1#2"), QStringLiteral("001#1#3")};
}

// The sample tree with the given specs replacing nodes of the same uid.
QStringList sampleTreeWith(const QStringList &overrides)
{
    // Replacing in place keeps the input order of the sample, so only the markers differ from the
    // plain tree.
    QStringList tree = sampleTree();
    for (const QString &o : overrides) {
        // Parsing the override strips its markers for the comparison: "-001#1#2" replaces
        // "001#1#2". An override whose uid is not in the sample has no effect.
        const NODE n = node(o);
        for (QString &t : tree) {
            if (t == n.uid)
                t = o;
        }
    }
    return tree;
}

// One row of placement(). The expected list serves twice: its entries are compared with the tree,
// and its size with the number of rows in the model.
struct PlaceCase
{
    QStringList first;               // appended in a first call
    QStringList second;              // then in a second call
    bool thirdLevel = true;
    QStringList expected;            // "uid>parent", in uid order
    QStringList warnings = {};       // patterns of expected warning lines
};

// One row of detachedItemsPlacedAsAppended(). The insertions field counts rowsInserted signals,
// which come once per parent that receives rows, not once per item.
struct AdoptCase
{
    QStringList tree;     // appended first
    QStringList detached; // then made on another thread and adopted
    QStringList expected; // "uid>parent", in uid order
    QString expectedStates;
    int insertions;
};

// One row of linkedChecking(): the clicks are made in order on a shown tree, then all states are
// compared. The default limit is far above the size of the sample tree, so it only matters where a
// row sets it.
struct CheckCase
{
    QStringList tree;
    QStringList clicks;
    QString expected;
    bool linkage = true;
    int maxChecked = 50000;
};

// One row of branchMenu(): a right-click on the target, then one of the two menu actions.
struct BranchCase
{
    QStringList tree;
    QString target;
    bool selectAll;
    QString expected;
};

// One row of updateAndRemove(). An empty enabledAfter stands for "all remaining nodes enabled", so
// only rows that disable something fill it.
struct ChangeCase
{
    QStringList tree;
    QString operation; // "update", "enable", "remove"
    QStringList given;
    QStringList expectedPlacement;
    QString expectedStates;
    QStringList enabledAfter = {}; // uids expected enabled, others disabled
};

} // namespace

// These specialise a Qt template and so have to stand at global scope, outside the unnamed
// namespace. They let the structs travel through the test data columns to QFETCH.
Q_DECLARE_METATYPE(PlaceCase)
Q_DECLARE_METATYPE(AdoptCase)
Q_DECLARE_METATYPE(CheckCase)
Q_DECLARE_METATYPE(BranchCase)
Q_DECLARE_METATYPE(ChangeCase)

class tst_ZNTreeViewSimplify : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other slots. A slot with a "_data" twin runs once per row
    // that the twin adds.
    void initTestCase();
    void placement_data();
    void placement();
    void secondLevelGoesInOneInsertionInInputOrder();
    void detachedItemsPlacedAsAppended_data();
    void detachedItemsPlacedAsAppended();
    void organisationToolTipCountsDevicesOnce();
    void givenCheckStates();
    void linkedChecking_data();
    void linkedChecking();
    void clickSignals();
    void rowSelectionStopsToggling();
    void selectAllNodeClicksFirstItem();
    void branchMenu_data();
    void branchMenu();
    void menuNotForNodesWithoutObject();
    void branchMenuKeepsPlainTreePlain();
    void updateAndRemove_data();
    void updateAndRemove();
    void readBackInUidOrder();
    void clearingALargeTree_data();
    void clearingALargeTree();
    void rename_data();
    void rename();
    void rootAsCurrentItem();
    void itemRemovedWhileClickYields();

private:
    // A filled view on screen, for tests that send real mouse and menu events. The model tester is
    // declared after the view because it is built from the view's model, and it is therefore
    // destroyed before it. In Fatal mode it aborts at the first broken model rule.
    struct Tree
    {
        ZNTreeViewSimplify view;
        QAbstractItemModelTester tester{view.treeModel(), QAbstractItemModelTester::FailureReportingMode::Fatal};
        ZNStandardItemModelSimp *model() { return view.treeModel(); }
        Tree(bool checkable, bool linkage, const QStringList &specs)
        {
            // Check boxes and linkage are set before the nodes go in, so the items are made under
            // the settings the test asks for.
            view.setObjectName(QStringLiteral("treeViewDevices"));
            view.setCheckable(checkable);
            view.setLinkageCheck(linkage);
            view.resize(400, 600);
            view.appendItemData(nodes(specs), true);
            view.show();
            // Items below a collapsed parent have an empty visual rectangle, so without this
            // centre() could not aim at devices and channels.
            view.expandAll();
            // Clicks are aimed at laid-out rows, so the window has to be exposed before a test
            // sends any.
            QVERIFY(QTest::qWaitForWindowExposed(&view));
        }
        // Returns a point in viewport coordinates. Scrolling comes first because it moves the
        // rows; a rectangle taken before it would point at another item.
        QPoint centre(const QString &uid)
        {
            QModelIndex index;
            model()->findIndexByUid(uid, index);
            view.scrollTo(index);
            return view.visualRect(index).center();
        }
        // Item views receive mouse input on their viewport, so the event goes there and not to the
        // view itself.
        void click(const QString &uid) { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre(uid)); }
        void rightClick(const QString &uid)
        {
            const QPoint pos = centre(uid);
            // The event is built by hand because a simulated right-button click does not produce a
            // context menu event. The widget position and the global position must describe the
            // same point.
            QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
            // sendEvent() delivers at once, so signals emitted by the handler have been recorded
            // when this returns.
            QCoreApplication::sendEvent(view.viewport(), &event);
        }
    };
};

void tst_ZNTreeViewSimplify::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ZNTreeViewSimplify::placement_data()
{
    QTest::addColumn<PlaceCase>("c");
    // Used for codes only; devices and channels without a parent have texts of their own.
    const QString noParent = QStringLiteral("parent node not found");
    // Cutting the last three characters gives the parent: "001002003" belongs under "001002", and
    // that under "001".
    QTest::newRow("codes-three-characters-per-level")
        << PlaceCase{{"001", "001002", "001002003", "002"}, {}, true, {"001>", "001002>001", "001002003>001002", "002>"}};
    // Codes of two and four characters have no parent here, so both land on top, with one warning
    // each. They are expected as "0012", "01" because the list is in text order.
    QTest::newRow("short-code-lands-on-top-with-warning")
        << PlaceCase{{"01", "0012"}, {}, true, {"0012>", "01>"}, {noParent, noParent}};
    // Input order matters among codes: "001002" is placed while "001" is still unknown, and it is
    // not moved when "001" follows.
    QTest::newRow("code-before-its-parent-lands-on-top")
        << PlaceCase{{"001002", "001"}, {}, true, {"001>", "001002>"}, {noParent}};
    QTest::newRow("code-parent-from-earlier-call")
        << PlaceCase{{"001"}, {"001002"}, true, {"001>", "001002>001"}};
    // Devices differ from codes here: the organisation may come later in the same call and is
    // still found.
    QTest::newRow("device-before-its-organisation")
        << PlaceCase{{"001#5", "001"}, {}, true, {"001>", "001#5>001"}};
    // A device without its organisation stays visible on top, with a warning, whereas a channel
    // without its device is dropped.
    QTest::newRow("device-without-organisation-on-top")
        << PlaceCase{{"009#5"}, {}, true, {"009#5>"}, {QStringLiteral("parent org not found")}};
    QTest::newRow("channel-under-device")
        << PlaceCase{{"001", "001#5", "001#5#2"}, {}, true, {"001>", "001#5>001", "001#5#2>001#5"}};
    // The input is fully reversed, yet each level finds its parent.
    QTest::newRow("channel-before-device-same-call")
        << PlaceCase{{"001#5#2", "001#5", "001"}, {}, true, {"001>", "001#5>001", "001#5#2>001#5"}};
    QTest::newRow("channel-dropped-without-third-level")
        << PlaceCase{{"001", "001#5", "001#5#2"}, {}, false, {"001>", "001#5>001"}};
    QTest::newRow("channel-without-device-dropped-with-warning")
        << PlaceCase{{"001", "001#5#2"}, {}, true, {"001>"}, {QStringLiteral("parent devices not found")}};
    // A uid with three hashes is left out at any place, and the top-level mark on the last one
    // does not bring it in.
    QTest::newRow("three-hashes-never-shown")
        << PlaceCase{{"001", "001#5", "001#5#2#1", "!001#5#2#3"}, {}, true, {"001>", "001#5>001"}};
    // By their uids both marked nodes belong under "001"; the flag puts them beside it.
    QTest::newRow("top-level-flag-wins-over-code")
        << PlaceCase{{"001", "!001002", "!001#7"}, {}, true, {"001>", "001#7>", "001002>"}};
    // The '#' would make "a#b" a device, but its length of three decides first, so no organisation
    // is looked for and no warning is expected.
    QTest::newRow("three-character-uid-is-top-level")
        << PlaceCase{{"001", "a#b"}, {}, true, {"001>", "a#b>"}};
    // The second call adds nothing and still returns true: the result tells whether input was
    // given, not whether items were made.
    QTest::newRow("known-uids-skipped-but-true")
        << PlaceCase{{"001", "001#5"}, {"001", "001#5"}, true, {"001>", "001#5>001"}};
    QTest::newRow("device-twice-in-one-call-made-once")
        << PlaceCase{{"001", "001#5", "001#5"}, {}, true, {"001>", "001#5>001"}};
    QTest::newRow("empty-second-call-false")
        << PlaceCase{{"001"}, {}, true, {"001>"}};
}

void tst_ZNTreeViewSimplify::placement()
{
    QFETCH(PlaceCase, c);
    ZNTreeViewSimplify view;
    QAbstractItemModelTester tester(view.treeModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Has to be registered before the nodes are added. Each entry covers one message, which is why
    // two equal warnings are listed twice, and an entry that stays unused fails the test. Escaping
    // makes the text match literally, at any position in the line.
    for (const QString &w : c.warnings)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(w)));
    QVERIFY(view.appendItemData(nodes(c.first), c.thirdLevel));
    // An empty vector is refused; anything else is accepted, added or not.
    QCOMPARE(view.appendItemData(nodes(c.second), c.thirdLevel), !c.second.isEmpty());
    // The leading "::" selects the free helper; inside this class the plain name would find the
    // test slot.
    QCOMPARE(::placement(view.treeModel()), c.expected);
    // Every item is reachable through the map: no stray rows.
    int rows = 0;
    // A std::function because the lambda calls itself to go down the tree.
    std::function<void(const QModelIndex &)> count = [&](const QModelIndex &parent) {
        for (int r = 0; r < view.treeModel()->rowCount(parent); ++r) {
            ++rows;
            count(view.treeModel()->index(r, 0, parent));
        }
    };
    count(QModelIndex());
    // A row that the uid lookup does not know is missing from the placement list but is counted
    // here, so the two numbers would differ.
    QCOMPARE(rows, c.expected.size());
}

void tst_ZNTreeViewSimplify::secondLevelGoesInOneInsertionInInputOrder()
{
    ZNTreeViewSimplify view;
    ZNStandardItemModelSimp *model = view.treeModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.setCheckable(true);
    view.appendItemData(nodes({QStringLiteral("001")}), true);

    QStringList devices;
    for (int id = 120; id > 0; --id) // descending ids: input order is not uid order
        devices << QStringLiteral("+001#%1").arg(id);
    // Created after the organisation went in, so that only the insertion of the devices is
    // counted.
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QVERIFY(view.appendItemData(nodes(devices), true));

    QCOMPARE(inserted.count(), 1);
    QModelIndex org;
    QVERIFY(model->findIndexByUid(QStringLiteral("001"), org));
    // All 120 rows came with one signal, so the view is told once instead of 120 times.
    QCOMPARE(model->rowCount(org), 120);
    for (int r = 0; r < 120; ++r)
        QCOMPARE(model->index(r, 0, org).data(ZNStandardItemModelSimp::NodeRole).value<NODE>().id, 120 - r);
    // Every device was checked, so the organisation was raised to Checked.
    QCOMPARE(org.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // Fifty checked devices and ten unchecked ones leave it as it was: it
    // holds unchecked devices (it was raised when any fifty in a row were).
    view.appendItemData(nodes({QStringLiteral("002")}), true);
    QStringList mixed;
    // Devices 1 to 50 are checked and 51 to 60 are not.
    for (int id = 1; id <= 60; ++id)
        mixed << (id <= 50 ? QStringLiteral("+002#%1") : QStringLiteral("002#%1")).arg(id);
    inserted.clear();
    QVERIFY(view.appendItemData(nodes(mixed), true));
    QCOMPARE(inserted.count(), 1);
    QVERIFY(model->findIndexByUid(QStringLiteral("002"), org));
    QCOMPARE(model->rowCount(org), 60);
    // The mixed organisation stays Unchecked, not PartiallyChecked: adding nodes raises a parent
    // only when all its devices are checked, and the partial state comes from clicks.
    QCOMPARE(org.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Known uids, again or twice in one call, make no second item.
    QVERIFY(view.appendItemData(nodes({QStringLiteral("002#7"), QStringLiteral("002#61"), QStringLiteral("002#61")}), true));
    // 60 devices plus "002#61" once make 61; "002#7" was there already.
    QCOMPARE(model->rowCount(org), 61);
}

void tst_ZNTreeViewSimplify::detachedItemsPlacedAsAppended_data()
{
    QTest::addColumn<AdoptCase>("c");
    // The four devices belong to two organisations, hence two insertions. Both devices of "001"
    // are checked, which raises it to C, while "002" stays U.
    QTest::newRow("under-their-parents-in-input-order")
        << AdoptCase{{"001", "002"}, {"002#9", "+001#2", "002#3", "+001#1"},
                     {"001>", "001#1>001", "001#2>001", "002>", "002#3>002", "002#9>002"},
                     "001=C 001#1=C 001#2=C 002=U 002#3=U 002#9=U", 2};
    // One insertion puts "001#4" under its organisation, the other puts both orphans on top
    // together.
    QTest::newRow("without-parent-all-on-top-in-one-insertion")
        << AdoptCase{{"001"}, {"009#5", "008#1", "001#4"}, {"001>", "001#4>001", "008#1>", "009#5>"},
                     "001=U 001#4=U 008#1=U 009#5=U", 2};
    // The detached "001#5" is given checked but the state stays U: the item in the tree wins and
    // is not updated from the newcomer. The doubled "001#6" yields one item.
    QTest::newRow("known-uid-keeps-its-item-twice-made-once")
        << AdoptCase{{"001", "001#5"}, {"+001#5", "001#6", "001#6"}, {"001>", "001#5>001", "001#6>001"},
                     "001=U 001#5=U 001#6=U", 1};
    // Only second-level devices are adopted. A sub-organisation, a channel and a device marked
    // top-level are all left out, so "001#8" is the one insertion.
    QTest::newRow("other-levels-left-out")
        << AdoptCase{{"001", "001#5"}, {"001002", "001#5#1", "!001#7", "001#8"}, {"001>", "001#5>001", "001#8>001"},
                     "001=U 001#5=U 001#8=U", 1};
}

void tst_ZNTreeViewSimplify::detachedItemsPlacedAsAppended()
{
    QFETCH(AdoptCase, c);
    ZNTreeViewSimplify view;
    ZNStandardItemModelSimp *model = view.treeModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.setCheckable(true);
    QVERIFY(view.appendItemData(nodes(c.tree), true));
    QVector<NODE> detached = nodes(c.detached);
    // Added to each row and found in no expected list: a device that has an icon must not arrive
    // by this path.
    NODE withIcon = node(QStringLiteral("001#99"));
    withIcon.icon = QStringLiteral(":/no-such-icon.png");
    detached << withIcon;
    ZNDetachedItems items;
    // The options are read on the test's own thread and passed on, so the worker needs no access
    // to the model or the view.
    const ZNStandardItemModelSimp::ItemOptions options = model->itemOptions();
    std::thread worker([&] { ZNStandardItemModelSimp::makeDetachedItems(detached, options, items); });
    // Joining before the items are used means the two threads never touch them at the same time,
    // so no lock is needed.
    worker.join();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    model->adoptItems(items);
    QCOMPARE(inserted.count(), c.insertions);
    // Adopting empties the container, including items that were left out as already known.
    QCOMPARE(items.size(), 0);
    QCOMPARE(::placement(model), c.expected);
    QCOMPARE(states(model), c.expectedStates);
    // No stray rows beside those of the map.
    int rows = 0;
    std::function<void(const QModelIndex &)> count = [&](const QModelIndex &parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            ++rows;
            count(model->index(r, 0, parent));
        }
    };
    count(QModelIndex());
    QCOMPARE(rows, c.expected.size());
}

void tst_ZNTreeViewSimplify::organisationToolTipCountsDevicesOnce()
{
    ZNTreeViewSimplify view;
    view.appendItemData(nodes({QStringLiteral("001"), QStringLiteral("001#1"), QStringLiteral("001#2")}), true);
    QModelIndex org;
    view.treeModel()->findIndexByUid(QStringLiteral("001"), org);
    const QString tip = org.data(Qt::ToolTipRole).toString();
    // The tip ends in online/total, here none of two devices.
    QVERIFY2(tip.endsWith(QStringLiteral(":0/2")), qPrintable(tip)); // nobody is signed in: nothing online
    QVERIFY(tip.contains(QLatin1Char('/')));

    view.appendItemData(nodes({QStringLiteral("001#3")}), true);
    // A device added by a later call does not refresh the tip; it still shows the count from the
    // call that made the organisation.
    QCOMPARE(org.data(Qt::ToolTipRole).toString(), tip);
}

void tst_ZNTreeViewSimplify::givenCheckStates()
{
    // Without check boxes nothing carries a state; with them the node's own.
    Tree plain(false, false, {QStringLiteral("+001"), QStringLiteral("001#1")});
    QModelIndex index;
    plain.model()->findIndexByUid(QStringLiteral("001"), index);
    // Tested through isValid() because states() would show a missing check box as U.
    QVERIFY(!index.data(Qt::CheckStateRole).isValid());
    QVERIFY(!(index.flags() & Qt::ItemIsUserCheckable));

    Tree checkable(true, true, {QStringLiteral("+001"), QStringLiteral("001#1"), QStringLiteral("-001#2")});
    // Given states are taken as they are even with linkage on: the checked organisation does not
    // check its devices, and the unchecked devices do not lower it.
    QCOMPARE(states(checkable.model()), QStringLiteral("001=C 001#1=U 001#2=U"));
    checkable.model()->findIndexByUid(QStringLiteral("001#2"), index);
    QVERIFY(!(index.flags() & Qt::ItemIsEnabled));
}

void tst_ZNTreeViewSimplify::linkedChecking_data()
{
    QTest::addColumn<CheckCase>("c");
    // One of three channels is checked, so the device becomes partial, and that in turn makes the
    // organisation partial.
    QTest::newRow("leaf-makes-ancestors-partial") << CheckCase{
        sampleTree(), {"001#1#1"},
        "001=P 001#1=P 001#1#1=C 001#1#2=U 001#1#3=U 001#2=U 001001=U 001001#11=U 001001#11#1=U 001001#11#2=U 002=U"};
    // The third click completes the device, which turns from P to C. The organisation stays P
    // because "001#2" and "001001" are still unchecked.
    QTest::newRow("all-leaves-check-device") << CheckCase{
        sampleTree(), {"001#1#1", "001#1#2", "001#1#3"},
        "001=P 001#1=C 001#1#1=C 001#1#2=C 001#1#3=C 001#2=U 001001=U 001001#11=U 001001#11#1=U 001001#11#2=U 002=U"};
    QTest::newRow("branch-checked-whole") << CheckCase{
        sampleTree(), {"001"},
        "001=C 001#1=C 001#1#1=C 001#1#2=C 001#1#3=C 001#2=C 001001=C 001001#11=C 001001#11#1=C 001001#11#2=C 002=U"};
    QTest::newRow("checked-branch-unchecked-whole") << CheckCase{
        sampleTree(), {"001", "001"},
        "001=U 001#1=U 001#1#1=U 001#1#2=U 001#1#3=U 001#2=U 001001=U 001001#11=U 001001#11#1=U 001001#11#2=U 002=U"};
    // The first click leaves "001" partial. Clicking a partial item checks the whole branch; only
    // a fully checked item is unchecked by a click.
    QTest::newRow("partial-item-becomes-checked") << CheckCase{
        sampleTree(), {"001#1#2", "001"},
        "001=C 001#1=C 001#1#1=C 001#1#2=C 001#1#3=C 001#2=C 001001=C 001001#11=C 001001#11#1=C 001001#11#2=C 002=U"};
    // The disabled channel is passed over and stays U, yet the clicked device itself ends as C.
    QTest::newRow("disabled-child-keeps-its-state") << CheckCase{
        sampleTreeWith({"-001#1#2"}), {"001#1"},
        "001=P 001#1=C 001#1#1=C 001#1#2=U 001#1#3=C 001#2=U 001001=U 001001#11=U 001001#11#1=U 001001#11#2=U 002=U"};
    // The second click unchecks the device and its enabled channels. The disabled one keeps its C,
    // and this does not turn the device or the organisation partial.
    QTest::newRow("disabled-checked-child-stays-checked") << CheckCase{
        sampleTreeWith({"-+001#1#2"}), {"001#1", "001#1"},
        "001=U 001#1=U 001#1#1=U 001#1#2=C 001#1#3=U 001#2=U 001001=U 001001#11=U 001001#11#1=U 001001#11#2=U 002=U"};
    QTest::newRow("disabled-item-ignores-click") << CheckCase{
        sampleTreeWith({"-001#1"}), {"001#1"},
        "001=U 001#1=U 001#1#1=U 001#1#2=U 001#1#3=U 001#2=U 001001=U 001001#11=U 001001#11#1=U 001001#11#2=U 002=U"};
    // Without linkage neither the channels below nor the organisation above follow the click.
    QTest::newRow("linkage-off-changes-one-item") << CheckCase{
        sampleTree(), {"001#1"},
        "001=U 001#1=C 001#1#1=U 001#1#2=U 001#1#3=U 001#2=U 001001=U 001001#11=U 001001#11#1=U 001001#11#2=U 002=U",
        false};
    // Visits count: 1 for the click, then one per child until 3 is reached.
    QTest::newRow("limit-leaves-clicked-item-partial") << CheckCase{
        sampleTree(), {"001#1"},
        "001=P 001#1=P 001#1#1=C 001#1#2=C 001#1#3=U 001#2=U 001001=U 001001#11=U 001001#11#1=U 001001#11#2=U 002=U",
        true, 3};
    // Already checked items count again: 1 checked + 1 for the click leaves
    // room for one more visit only.
    QTest::newRow("limit-counts-checked-items-too") << CheckCase{
        sampleTree(), {"002", "001#1"},
        "001=P 001#1=P 001#1#1=C 001#1#2=U 001#1#3=U 001#2=U 001001=U 001001#11=U 001001#11#1=U 001001#11#2=U 002=C",
        true, 3};
}

void tst_ZNTreeViewSimplify::linkedChecking()
{
    QFETCH(CheckCase, c);
    Tree tree(true, c.linkage, c.tree);
    // Set after filling and before the clicks, so the limit bears on the clicks alone.
    tree.model()->setMaxCheckedNumber(c.maxChecked);
    QSignalSpy full(&tree.view, &ZNTreeViewSimplify::checkedCountIsFull);
    QSignalSpy changed(&tree.view, &ZNTreeViewSimplify::stateChangedItems);
    for (const QString &uid : c.clicks)
        tree.click(uid);
    QCOMPARE(states(tree.model()), c.expected);
    // Neither signal is expected even in the rows that run into the limit; there it shows only in
    // the states.
    QCOMPARE(full.count(), 0);
    QCOMPARE(changed.count(), 0);
}

void tst_ZNTreeViewSimplify::clickSignals()
{
    Tree tree(true, true, sampleTree());
    QSignalSpy before(&tree.view, &ZNTreeViewSimplify::clieckCurrentItem);
    QSignalSpy clicked(&tree.view, &ZNTreeViewSimplify::treeItemClicked);
    // The state as it was before the toggle goes out first, the new one after.
    connect(&tree.view, &ZNTreeViewSimplify::clieckCurrentItem, this, [&](const Node &n) {
        QCOMPARE(n.uid, QStringLiteral("001#1"));
        QModelIndex index;
        tree.model()->findIndexByUid(n.uid, index);
        QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    });
    tree.click(QStringLiteral("001#1"));
    QCOMPARE(before.count(), 1);
    QCOMPARE(clicked.count(), 1);
    // The reported node carries the new state, so a receiver need not ask the model again.
    const NODE n = clicked.first().first().value<NODE>();
    QCOMPARE(n.uid, QStringLiteral("001#1"));
    QVERIFY(n.checked);
    QVERIFY(n.enabled);
    QCOMPARE(tree.view.currentIndex().data(ZNStandardItemModelSimp::NodeRole).value<NODE>().uid, QStringLiteral("001#1"));

    // Without check boxes a click reports the node and toggles nothing.
    Tree plain(false, true, sampleTree());
    QSignalSpy plainBefore(&plain.view, &ZNTreeViewSimplify::clieckCurrentItem);
    QSignalSpy plainClicked(&plain.view, &ZNTreeViewSimplify::treeItemClicked);
    plain.click(QStringLiteral("001"));
    // The signal sent ahead of a toggle stays away when there is nothing to toggle; the plain
    // click signal still comes.
    QCOMPARE(plainBefore.count(), 0);
    QCOMPARE(plainClicked.count(), 1);
    QVERIFY(!plainClicked.first().first().value<NODE>().checked);
}

void tst_ZNTreeViewSimplify::rowSelectionStopsToggling()
{
    Tree tree(true, true, sampleTree());
    tree.view.setSelectedRowsFlag(true);
    // Resetting the flag restores single selection, checked at the end, but not the click
    // handling.
    tree.view.setSelectedRowsFlag(false); // does not bring the toggling back
    QSignalSpy clicked(&tree.view, &ZNTreeViewSimplify::treeItemClicked);
    QSignalSpy before(&tree.view, &ZNTreeViewSimplify::clieckCurrentItem);
    tree.click(QStringLiteral("001"));
    // selectAllNode() works by clicking the first item, so it is silenced in the same way.
    tree.view.selectAllNode(Qt::Checked);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(before.count(), 0);
    QVERIFY(!states(tree.model()).contains(QLatin1String("=C")));
    QCOMPARE(tree.view.selectionMode(), QAbstractItemView::SingleSelection);
}

void tst_ZNTreeViewSimplify::selectAllNodeClicksFirstItem()
{
    Tree tree(true, true, sampleTree());
    // Starts from a partial first item, which is neither of the two states asked for below, so the
    // first call has something to do.
    tree.click(QStringLiteral("001#1#1")); // 001 is now PartiallyChecked
    QSignalSpy clicked(&tree.view, &ZNTreeViewSimplify::treeItemClicked);
    tree.view.selectAllNode(Qt::Checked);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(states(tree.model()).startsWith(QLatin1String("001=C 001#1=C 001#1#1=C")));
    // When the first item already has the state asked for, a further click would toggle it back,
    // so none may be made.
    tree.view.selectAllNode(Qt::Checked); // same state: no click
    QCOMPARE(clicked.count(), 1);
    tree.view.selectAllNode(Qt::Unchecked);
    QVERIFY(!states(tree.model()).contains(QLatin1String("=C")));
}

void tst_ZNTreeViewSimplify::branchMenu_data()
{
    QTest::addColumn<BranchCase>("c");
    // Unlike a click, the menu action does not touch ancestors: "001" stays U where a click on
    // "001#1" would have made it P.
    QTest::newRow("select-all-of-device") << BranchCase{
        sampleTree(), "001#1", true,
        "001=U 001#1=C 001#1#1=C 001#1#2=C 001#1#3=C 001#2=U 001001=U 001001#11=U 001001#11#1=U 001001#11#2=U 002=U"};
    // The disabled device keeps its U, but the walk goes on beneath it and checks both of its
    // channels.
    QTest::newRow("select-all-skips-disabled-but-visits-below") << BranchCase{
        sampleTreeWith({"-001001#11"}), "001", true,
        "001=C 001#1=C 001#1#1=C 001#1#2=C 001#1#3=C 001#2=C 001001=C 001001#11=U 001001#11#1=C 001001#11#2=C 002=U"};
    // Unchecking is limited to the branch: "002" lies outside and stays checked.
    QTest::newRow("select-none-of-checked-branch") << BranchCase{
        sampleTreeWith({"+001#1", "+001#1#1", "+001#1#2", "+001#1#3", "+002"}), "001#1", false,
        "001=U 001#1=U 001#1#1=U 001#1#2=U 001#1#3=U 001#2=U 001001=U 001001#11=U 001001#11#1=U 001001#11#2=U 002=C"};
}

void tst_ZNTreeViewSimplify::branchMenu()
{
    QFETCH(BranchCase, c);
    Tree tree(true, true, c.tree);
    QSignalSpy clicked(&tree.view, &ZNTreeViewSimplify::treeItemClicked);
    tree.rightClick(c.target);
    // A right-click reports the node just as a left-click does, in addition to opening the menu.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().value<NODE>().uid, c.target);
    auto *menu = tree.view.findChild<QMenu *>(QStringLiteral("menuTreeSelect"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    auto *action = menu->findChild<QAction *>(c.selectAll ? QStringLiteral("actionSelectAll") : QStringLiteral("actionUNSelectAll"));
    QVERIFY(action);
    QCOMPARE(action->text(), AppLanguageTr::translate(c.selectAll ? "TK_SelectAll" : "TK_UNSelectAll"));
    // The popup is closed first and the action triggered directly, so the test does not depend on
    // where the menu appeared.
    menu->hide();
    action->trigger();
    QCOMPARE(states(tree.model()), c.expected);
}

void tst_ZNTreeViewSimplify::menuNotForNodesWithoutObject()
{
    // "~001" has the id -99999 that marks a node without an object, while its device is an
    // ordinary node.
    Tree tree(true, true, {QStringLiteral("~001"), QStringLiteral("001#1")});
    QSignalSpy clicked(&tree.view, &ZNTreeViewSimplify::treeItemClicked);
    tree.rightClick(QStringLiteral("001#1"));
    auto *menu = tree.view.findChild<QMenu *>(QStringLiteral("menuTreeSelect"));
    // The first right-click proves that the menu exists and can open; without it, the checks for a
    // hidden menu below would prove little.
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    tree.rightClick(QStringLiteral("001"));
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.last().first().value<NODE>().uid, QStringLiteral("001"));
    // The menu comes up from the event itself or not at all; nothing posted
    // meanwhile brings it up.
    QVERIFY(!menu->isVisible());
    // Flushes whatever the handler may have queued, so a delayed popup would be noticed by the
    // check that follows.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!menu->isVisible());
    QCOMPARE(tree.view.contextNode().uid, QStringLiteral("001#1")); // kept from the earlier right-click

    // Nowhere near an item: nothing but the log line.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^getNodeAt indexAt ")));
    // The tree has two rows at the top of a view 600 pixels high, so this point lies in the empty
    // area below them.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 590), QPoint(5, 590));
    QCoreApplication::sendEvent(tree.view.viewport(), &event);
    QCOMPARE(clicked.count(), 2);
}

void tst_ZNTreeViewSimplify::branchMenuKeepsPlainTreePlain()
{
    Tree tree(false, false, sampleTree());
    tree.rightClick(QStringLiteral("001"));
    // Called directly, after the right-click has chosen "001" as the node to work on.
    tree.view.slot_AllSelect();
    QModelIndex index;
    tree.model()->findIndexByUid(QStringLiteral("001#1#1"), index);
    QVERIFY(!index.data(Qt::CheckStateRole).isValid()); // no check box appeared
}

void tst_ZNTreeViewSimplify::updateAndRemove_data()
{
    QTest::addColumn<ChangeCase>("c");
    const QStringList small{"001", "001#1", "001#1#1", "001#1#2", "002"};
    // An update sets the given node alone: the device above stays U where a click on the channel
    // would have made it P.
    QTest::newRow("update-checks-without-propagation") << ChangeCase{
        small, "update", {"+001#1#1"}, {"001>", "001#1>001", "001#1#1>001#1", "001#1#2>001#1", "002>"},
        "001=U 001#1=U 001#1#1=C 001#1#2=U 002=U"};
    QTest::newRow("update-disables") << ChangeCase{
        small, "update", {"-+002"}, {"001>", "001#1>001", "001#1#1>001#1", "001#1#2>001#1", "002>"},
        "001=U 001#1=U 001#1#1=U 001#1#2=U 002=C", {"001", "001#1", "001#1#1", "001#1#2"}};
    // An unknown uid is skipped; updating does not add nodes.
    QTest::newRow("update-unknown-changes-nothing") << ChangeCase{
        small, "update", {"+009"}, {"001>", "001#1>001", "001#1#1>001#1", "001#1#2>001#1", "002>"},
        "001=U 001#1=U 001#1#1=U 001#1#2=U 002=U"};
    // The spec is marked checked as well, but only the enabled flag is taken over, and the
    // channels below stay enabled.
    QTest::newRow("enable-update-leaves-check") << ChangeCase{
        small, "enable", {"-+001#1"}, {"001>", "001#1>001", "001#1#1>001#1", "001#1#2>001#1", "002>"},
        "001=U 001#1=U 001#1#1=U 001#1#2=U 002=U", {"001", "001#1#1", "001#1#2", "002"}};
    QTest::newRow("remove-device-with-channels") << ChangeCase{
        small, "remove", {"001#1"}, {"001>", "002>"}, "001=U 002=U"};
    QTest::newRow("remove-top-level-branch") << ChangeCase{
        small, "remove", {"001"}, {"002>"}, "002=U"};
    // The unknown "009" comes first and must not keep the channel after it from being removed.
    QTest::newRow("remove-unknown-and-channel") << ChangeCase{
        small, "remove", {"009", "001#1#2"}, {"001>", "001#1>001", "001#1#1>001#1", "002>"},
        "001=U 001#1=U 001#1#1=U 002=U"};
}

void tst_ZNTreeViewSimplify::updateAndRemove()
{
    QFETCH(ChangeCase, c);
    ZNTreeViewSimplify view;
    ZNStandardItemModelSimp *model = view.treeModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.setCheckable(true);
    view.appendItemData(nodes(c.tree), true);
    if (c.operation == QLatin1String("update"))
        view.updateNode(nodes(c.given));
    else if (c.operation == QLatin1String("enable"))
        view.updateNodeEnable(nodes(c.given));
    else
        view.removeNode(nodes(c.given));
    QCOMPARE(::placement(model), c.expectedPlacement);
    QCOMPARE(states(model), c.expectedStates);
    QVector<NODE> all;
    view.getAllItemData(all);
    // Compares the flag with membership in the list, so nodes wrongly left enabled are found as
    // well as nodes wrongly disabled.
    for (const NODE &n : all)
        QCOMPARE(n.enabled, c.enabledAfter.isEmpty() || c.enabledAfter.contains(n.uid));

    // What was removed can be given again, channels included.
    const int before = all.size();
    // Adding skips uids the model still knows. If a removal left one behind, that node would not
    // come back and the count would fall short; after removing "001", one node remains and four
    // return.
    view.appendItemData(nodes(c.tree), true);
    all.clear();
    view.getAllItemData(all);
    QCOMPARE(all.size(), c.tree.size());
    QVERIFY(all.size() >= before);
}

void tst_ZNTreeViewSimplify::readBackInUidOrder()
{
    ZNTreeViewSimplify view;
    QAbstractItemModelTester tester(view.treeModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.setCheckable(true);
    // "002#3" is the only device of "002" and is checked, so "002" is raised to Checked although
    // it was given unchecked.
    view.appendItemData(nodes({"002", "+001", "-+001#9", "001#10", "+002#3"}), true);
    // Updates change nothing while the model is not checkable.
    view.setCheckable(false);
    view.updateNode(nodes({"+001#10"}));
    view.setCheckable(true);

    // Starts with one entry to show that the call appends to the vector and does not clear it.
    QVector<NODE> checked{node(QStringLiteral("kept"))};
    view.getItemDataChecked(checked);
    QStringList uids;
    for (const NODE &n : checked)
        uids << n.uid + (n.enabled ? QString() : QStringLiteral("(off)"));
    // Appended after what was there; "001#10" < "001#9" in text order.
    QCOMPARE(uids, QStringList({"kept", "001", "001#9(off)", "002", "002#3"}));
    // The raised organisation 002 counts as checked; its stored node did not.
    QVERIFY(!checked.at(3).checked);

    QVector<NODE> all;
    view.getAllItemData(all);
    uids.clear();
    for (const NODE &n : all)
        uids << n.uid + (n.checked ? QStringLiteral("+") : QString());
    QCOMPARE(uids, QStringList({"001+", "001#10", "001#9+", "002+", "002#3+"}));

    view.clearItemData();
    all.clear();
    view.getAllItemData(all);
    QVERIFY(all.isEmpty());
    QCOMPARE(view.treeModel()->rowCount(), 0);
    // Works only if clearing also forgot the uids; otherwise "001" would be skipped as known and
    // no row would appear.
    QVERIFY(view.appendItemData(nodes({"001"}), true));
    QCOMPARE(view.treeModel()->rowCount(), 1);
}

void tst_ZNTreeViewSimplify::clearingALargeTree_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("perGroup");
    QTest::addColumn<QString>("icon");
    // A tree large enough to be taken off and freed aside, one with icons
    // (freed here), one of many top-level rows (removed here).
    QTest::newRow("3 groups of 1,000") << 3 << 1000 << QString();
    QTest::newRow("with icons") << 3 << 1000 << QStringLiteral(":/images/home/common/tree/dvr.png");
    QTest::newRow("100 groups of 30") << 100 << 30 << QString();
}

void tst_ZNTreeViewSimplify::clearingALargeTree()
{
    QFETCH(int, groups);
    QFETCH(int, perGroup);
    QFETCH(QString, icon);
    ZNTreeViewSimplify view;
    QAbstractItemModelTester tester(view.treeModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.setCheckable(true);
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVector<NODE> tree;
    for (int g = 0; g < groups; ++g) {
        // Padded to three digits, as "001" or "100", because that is the length of a top-level
        // code.
        NODE group = node(QStringLiteral("%1").arg(g + 1, 3, 10, QLatin1Char('0')));
        group.icon = icon;
        tree << group;
        // Counting on across the groups keeps the ids unique in the whole tree: group 2, position
        // 5 gives "003#2005".
        for (int p = 0; p < perGroup; ++p)
            tree << node(group.uid + QLatin1Char('#') + QString::number(g * perGroup + p));
    }
    // The second round fills a model that was cleared before, so anything left over from the first
    // would show up.
    for (int round = 0; round < 2; ++round) {
        view.appendItemData(tree, true);
        view.expandTopLevel();
        QVector<NODE> all;
        view.getAllItemData(all);
        QCOMPARE(all.size(), tree.size());
        QModelIndex index;
        QVERIFY(view.treeModel()->findIndexByUid(tree.last().uid, index));
        QCOMPARE(index.data().toString(), tree.last().name);
        // repaint() draws at once, so the view has really used the items before they are cleared.
        view.repaint();

        view.clearItemData();
        QCOMPARE(view.treeModel()->rowCount(), 0);
        QVERIFY(!view.treeModel()->itemByUid(tree.last().uid));
        QVERIFY(!view.treeModel()->findIndexByUid(tree.first().uid, index));
        all.clear();
        view.getAllItemData(all);
        QVERIFY(all.isEmpty());
        // Painting right after the clearing would run into any index or item the view still held.
        view.repaint();
    }
    // Filled again, the tree shows and ticks as the first time.
    view.appendItemData(tree, true);
    QCOMPARE(view.treeModel()->rowCount(), groups);
    QCOMPARE(view.treeModel()->item(0)->rowCount(), perGroup);
    // Entry 0 is the first group, so entry 1 is its first device, "001#0".
    NODE first = tree.at(1);
    first.checked = true;
    view.updateNode({first});
    QVector<NODE> checked;
    view.getItemDataChecked(checked);
    // Exactly one entry: the update raised neither the group nor a neighbour, and no state
    // survived the clearing.
    QCOMPARE(checked.size(), 1);
    QCOMPARE(checked.front().uid, first.uid);
}

void tst_ZNTreeViewSimplify::rename_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << QStringLiteral("Gate2") << true;
    // With the next row this marks the border: 20 characters pass, 21 do not.
    QTest::newRow("twenty-characters") << QString(20, QLatin1Char('x')) << true;
    QTest::newRow("twenty-one-characters") << QString(21, QLatin1Char('x')) << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("inner-blank") << QStringLiteral("Gate 2") << false;
    QTest::newRow("special-character") << QStringLiteral("Gate/2") << false;
}

void tst_ZNTreeViewSimplify::rename()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    ZNTreeViewSimplify view;
    ZNStandardItemModelSimp *model = view.treeModel();
    view.setCheckable(true);
    view.appendItemData(nodes({"001"}), true);
    QModelIndex index;
    model->findIndexByUid(QStringLiteral("001"), index);
    QSignalSpy renamed(&view, &ZNTreeViewSimplify::nameChanged);

    // The edit returns true and the signal goes out even for a refused text; only the displayed
    // name tells the two apart. Receivers of nameChanged therefore also get texts that were not
    // taken over.
    QVERIFY(model->setData(index, text, Qt::EditRole));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().at(1).toString(), text);
    QCOMPARE(index.data().toString(), accepted ? text : QStringLiteral("n001"));

    // Check boxes and other roles do not change through setData.
    QVERIFY(!model->setData(index, Qt::Checked, Qt::CheckStateRole));
    // This role reports success but keeps its value, as the tip compared below shows, whereas the
    // check state role reports failure.
    QVERIFY(model->setData(index, QStringLiteral("other"), Qt::ToolTipRole));
    QVERIFY(!model->setData(QModelIndex(), text, Qt::EditRole));
    QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(index.data(Qt::ToolTipRole).toString() != QLatin1String("other"));
    QCOMPARE(renamed.count(), 1);
}

void tst_ZNTreeViewSimplify::rootAsCurrentItem()
{
    ZNTreeViewSimplify view;
    QSignalSpy clicked(&view, &ZNTreeViewSimplify::treeItemClicked);
    // With no rows the call logs this message and returns false; it must be announced before the
    // call is made.
    QTest::ignoreMessage(QtCriticalMsg, "setRootAsCurrentItem root index is invalidate!");
    QVERIFY(!view.setRootAsCurrentItem());
    QCOMPARE(clicked.count(), 0);

    view.appendItemData(nodes({"002", "001"}), true);
    QVERIFY(view.setRootAsCurrentItem());
    QCOMPARE(clicked.count(), 1);
    // The rows keep input order, so "002" stands first although "001" sorts before it.
    QCOMPARE(clicked.first().first().value<NODE>().uid, QStringLiteral("002")); // first row, not first uid
    QCOMPARE(view.currentIndex().row(), 0);

    QStringList uids{QStringLiteral("002"), QStringLiteral("nope")};
    // Gives "002" a child, so that there is a branch to expand. The unknown uid in the list has to
    // be passed over.
    view.appendItemData(nodes({"002#1"}), true);
    view.expandTreeNodes(uids);
    QVERIFY(view.isExpanded(view.treeModel()->index(0, 0)));
}

void tst_ZNTreeViewSimplify::itemRemovedWhileClickYields()
{
    // A page that removes the clicked device while the toggle yields: the
    // click ends quietly instead of touching the deleted item.
    QStringList tree{QStringLiteral("001"), QStringLiteral("001#1")};
    for (int c = 1; c <= 60; ++c)
        tree << QStringLiteral("001#1#%1").arg(c);
    Tree t(true, true, tree);
    QSignalSpy clicked(&t.view, &ZNTreeViewSimplify::treeItemClicked);
    // The handler queues the removal and then runs the event loop, so the branch is deleted while
    // the click handler is still waiting for this signal to return.
    connect(&t.view, &ZNTreeViewSimplify::clieckCurrentItem, this, [&] {
        QTimer::singleShot(0, &t.view, [&] { t.view.removeNode(nodes({"001"})); });
        QCoreApplication::processEvents();
    });
    t.click(QStringLiteral("001#1"));
    // The closing signal must not go out, since the node it would report is gone.
    QCOMPARE(clicked.count(), 0);
    // "001" was the only top-level item and took the device and its 60 channels with it.
    QCOMPARE(t.model()->rowCount(), 0);
}

// Supplies main() with the application object the widgets need. The moc file is included after the
// class because a Q_OBJECT class declared in a source file needs its generated code in the same
// unit.
QTEST_MAIN(tst_ZNTreeViewSimplify)
#include "tst_zntreeviewsimplify.moc"
