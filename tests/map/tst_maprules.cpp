// The rules of the tree of maps: codes, depth, re-coding, the path label,
// the order, point texts and placement values.

#include "map/kit/model/maprules.h"

#include <QtTest/QtTest>

using MapRules::CodeRefusal;

namespace {

// Fills only the fields the rules under test read. When the name is left out, the map gets an
// empty one.
TelvarLocalMap mapOf(int id, int parent, const char *code, const char *name = "")
{
    TelvarLocalMap m;
    m.id = id;
    m.parent_map_id = parent;
    m.local_map_code = code;
    m.map_name = name;
    return m;
}

// A root "001" (id 1, its own parent) and the children given as codes; the
// parent of each is found by its code.
std::vector<TelvarLocalMap> treeOf(const QStringList &codes)
{
    // The root takes id 1 and the children count up from 2 in list order, so {"001001",
    // "001001001"} gives ids 1, 2 and 3. The expected ids in the tests rest on this.
    std::vector<TelvarLocalMap> maps{mapOf(1, 1, "001", "Root")};
    int id = 1;
    for (const QString &code : codes) {
        // The parent's code is the child's without its last three digits, so "001001004" looks for
        // "001001". Only maps already added are searched: a parent must stand before its children
        // in the list, or the child keeps parent id 0.
        int parent = 0;
        for (const TelvarLocalMap &m : maps)
            if (QString::fromStdString(m.get_local_map_code()) == code.left(code.size() - 3))
                parent = m.get_id();
        // The name is built from the code, which lets the lookup and path label tests tell the
        // maps apart by name.
        maps.push_back(mapOf(++id, parent, qPrintable(code), qPrintable(QStringLiteral("Map ") + code)));
    }
    return maps;
}

} // namespace

// Lets the enum travel through a test data column as a QVariant. It has to stand outside any
// namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(CodeRefusal)

class tst_MapRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with its data slot by the _data suffix and runs the test once for each
    // row. Renaming one of the two alone breaks the pair.
    void organizeMapCode_data();
    void organizeMapCode();
    void allIndicesTaken();
    void lookups();
    void depth_data();
    void depth();
    void recode();
    void pathLabel_data();
    void pathLabel();
    void sortPutsParentsFirst();
    void pointTexts_data();
    void pointTexts();
    void placements();
    void cycleRefusal_data();
    void cycleRefusal();
    void alarmMatching_data();
    void alarmMatching();
};

void tst_MapRules::organizeMapCode_data()
{
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<int>("parentId");
    QTest::addColumn<QString>("code");
    QTest::addColumn<CodeRefusal>("why");
    QTest::newRow("no children") << QStringList() << 1 << "001001" << CodeRefusal::None;
    // Indices 1 and 3 are in use, so the lowest free one from 2 upwards is handed out.
    QTest::newRow("gap at 2") << QStringList{"001001", "001003"} << 1 << "001002" << CodeRefusal::None;
    // Index 1 goes to a first child only.
    QTest::newRow("002 alone") << QStringList{"001002"} << 1 << "001003" << CodeRefusal::None;
    QTest::newRow("001 alone") << QStringList{"001001"} << 1 << "001002" << CodeRefusal::None;
    // Parent id 2 is "001001", whose only child has index 4. As it already has a child, index 1 is
    // passed over and the new code ends in 002.
    QTest::newRow("below a child") << QStringList{"001001", "001001004"} << 2 << "001001002" << CodeRefusal::None;
    QTest::newRow("unknown parent") << QStringList{"001001"} << 77 << "" << CodeRefusal::MissingParent;
}

void tst_MapRules::organizeMapCode()
{
    QFETCH(QStringList, children);
    QFETCH(int, parentId);
    QFETCH(QString, code);
    QFETCH(CodeRefusal, why);
    // The expected warning must be announced before the call that logs it. The text has to match
    // in full, and the test fails if the message never comes.
    if (why == CodeRefusal::MissingParent)
        QTest::ignoreMessage(QtWarningMsg, "GisMapWidget::organizeMapCode miss parent map");
    // No row expects this starting value, so a call that leaves the reason unwritten cannot pass.
    CodeRefusal got = CodeRefusal::NoFreeIndex;
    QCOMPARE(MapRules::organizeMapCode(treeOf(children), parentId, &got), code);
    QCOMPARE(got, why);
    // The first map of all is the root, whatever the parent.
    QCOMPARE(MapRules::organizeMapCode({}, parentId), QStringLiteral("001"));
}

void tst_MapRules::allIndicesTaken()
{
    QStringList children;
    // Takes indices 2 to 999 and leaves 1 free on purpose: the refusal below shows that index 1 is
    // not given out once there are children, even as the last one left.
    for (int i = 2; i <= 999; ++i)
        children << QStringLiteral("001%1").arg(i, 3, 10, QLatin1Char('0'));
    CodeRefusal why = CodeRefusal::None;
    QCOMPARE(MapRules::organizeMapCode(treeOf(children), 1, &why), QString());
    QCOMPARE(why, CodeRefusal::NoFreeIndex);
    // The list starts at index 2, so position 500 holds "001502". Removing it opens exactly one
    // gap.
    children.removeAt(500);
    // The reason still says NoFreeIndex from the call before, so this also checks that success
    // sets it back to None.
    QCOMPARE(MapRules::organizeMapCode(treeOf(children), 1, &why), QStringLiteral("001502"));
    QCOMPARE(why, CodeRefusal::None);
}

void tst_MapRules::lookups()
{
    const auto maps = treeOf({"001001", "001001001"});
    QCOMPARE(MapRules::findMapInList(maps, 3).get_local_map_code(), std::string("001001001"));
    // An unknown id yields a map whose id is unset, which is how a caller tells that nothing was
    // found.
    QCOMPARE(MapRules::findMapInList(maps, 9).get_id(), telvar::kUnsetInt);
    QCOMPARE(MapRules::mapNameByCode(maps, QStringLiteral("001001")), QStringLiteral("Map 001001"));
    QCOMPARE(MapRules::mapNameByCode(maps, QStringLiteral("009")), QString());
    QVERIFY(MapRules::hasSubMap(maps, 2));
    QVERIFY(MapRules::hasSubMap(maps, 1));
    QVERIFY(!MapRules::hasSubMap(maps, 3));
    // The root's own parent link is no child.
    QVERIFY(!MapRules::hasSubMap({mapOf(1, 1, "001")}, 1));
}

void tst_MapRules::depth_data()
{
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("tooDeep");
    // Ids follow the list: the deepest map is the last.
    const QStringList chain{"001001", "001001001", "001001001001", "001001001001001"};
    // The chain and the root make five maps, and id 5 is the deepest, four steps below the root.
    QTest::newRow("five maps: no walk") << chain << 5 << false;
    // The extra sibling brings the list to six maps while id 5 stays four steps down, so a larger
    // tree alone does not make a map too deep.
    QTest::newRow("four steps") << (chain + QStringList{"001002"}) << 5 << false;
    QTest::newRow("five steps")
            << (QStringList{"001001", "001001001", "001001001001", "001001001001001", "001001001001001001"}) << 6
            << true;
    QTest::newRow("unknown map") << (chain + QStringList{"001002"}) << 40 << false;
}

void tst_MapRules::depth()
{
    QFETCH(QStringList, children);
    QFETCH(int, selected);
    QFETCH(bool, tooDeep);
    QCOMPARE(MapRules::pictureMapTooDeep(treeOf(children), selected), tooDeep);
    // Here depth is read from the code alone, three digits a level: five levels (15 digits) still
    // pass, six (18 digits) do not. That is the same limit as four and five steps below the root.
    QVERIFY(!MapRules::gisNodeTooDeep(QStringLiteral("001001001001001")));
    QVERIFY(MapRules::gisNodeTooDeep(QStringLiteral("001001001001001001")));
}

void tst_MapRules::recode()
{
    const auto maps = treeOf({"001002", "001002001", "001002001002", "001003", "001020"});
    // The old prefix is swapped for the new one and the rest is kept: "001002" + "001002" becomes
    // "001003001" + "001002". The result holds only the maps below the old code, not the map that
    // bears it, and their ids stay as they were.
    const auto changed = MapRules::recodeDescendants(maps, QStringLiteral("001002"), QStringLiteral("001003001"));
    QCOMPARE(int(changed.size()), 2);
    QCOMPARE(changed.at(0).get_local_map_code(), std::string("001003001001"));
    QCOMPARE(changed.at(1).get_local_map_code(), std::string("001003001001002"));
    QCOMPARE(changed.at(1).get_id(), 4);
    // A code that only begins like another ("001020" and "00102") is another's.
    QVERIFY(MapRules::recodeDescendants(maps, QStringLiteral("001003"), QStringLiteral("001009")).empty());
}

void tst_MapRules::pathLabel_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    QTest::newRow("root") << "001" << "Root";
    QTest::newRow("two below") << "001001001" << "Root>>Map 001001>>Map 001001001";
    // Level "001001009" does not exist, so the label stops after "Map 001001" and the last level
    // is not looked at on its own.
    QTest::newRow("a missing level ends it") << "001001009001" << "Root>>Map 001001";
    QTest::newRow("empty") << "" << "";
}

void tst_MapRules::pathLabel()
{
    QFETCH(QString, code);
    QFETCH(QString, label);
    QCOMPARE(MapRules::mapPathLabel(treeOf({"001001", "001001001"}), code), label);
}

void tst_MapRules::sortPutsParentsFirst()
{
    // Given in reverse order. Plain text order would put "001001001" (id 4) ahead of "001002" (id
    // 3); the expected result has the shorter codes first, so a whole level comes before the next
    // one down.
    std::vector<TelvarLocalMap> maps{mapOf(4, 2, "001001001"), mapOf(3, 1, "001002"), mapOf(2, 1, "001001"),
                                     mapOf(1, 1, "001")};
    MapRules::sortMaps(maps);
    QList<int> ids;
    for (const TelvarLocalMap &m : maps)
        ids << m.get_id();
    QCOMPARE(ids, (QList<int>{1, 2, 3, 4}));
}

void tst_MapRules::pointTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPointF>("pointF");
    QTest::newRow("plain") << "3,4" << QPoint(3, 4) << QPointF(3, 4);
    QTest::newRow("no comma") << "12.5" << QPoint() << QPointF();
    QTest::newRow("three parts") << "3,4,5" << QPoint(3, 4) << QPointF(3, 4);
    // A part with decimals is no whole number and reads as 0 in the integer point; it is not cut
    // down to 12 or -20.
    QTest::newRow("decimals") << "12.345678,-20.5" << QPoint(0, 0) << QPointF(12.345678, -20.5);
    // Each part is read by itself: one that cannot be read becomes 0 and the other keeps its
    // value.
    QTest::newRow("not numbers") << "a,7" << QPoint(0, 7) << QPointF(0, 7);
    QTest::newRow("blanks") << " 3 ,\t4 " << QPoint(3, 4) << QPointF(3, 4);
    QTest::newRow("signs and exponent") << "+2.5,-1e3" << QPoint(0, 0) << QPointF(2.5, -1000);
    QTest::newRow("signed integers") << "+8,-9" << QPoint(8, -9) << QPointF(8, -9);
    QTest::newRow("trailing letters") << "1.5x,2" << QPoint(0, 2) << QPointF(0, 2);
    QTest::newRow("empty parts") << "," << QPoint() << QPointF();
    QTest::newRow("empty") << "" << QPoint() << QPointF();
}

void tst_MapRules::pointTexts()
{
    QFETCH(QString, text);
    QFETCH(QPoint, point);
    QFETCH(QPointF, pointF);
    QCOMPARE(MapRules::textToPoint(text), point);
    QCOMPARE(MapRules::textToPointF(text), pointF);
    // Read from the stored text alike.
    QCOMPARE(MapRules::textToPoint(text.toStdString()), point);
    QCOMPARE(MapRules::textToPointF(text.toStdString()), pointF);
}

void tst_MapRules::placements()
{
    QCOMPARE(MapRules::pointToText(QPoint(-3, 40)), QStringLiteral("-3,40"));
    // Fractional positions are written with six decimals, padded with zeros.
    QCOMPARE(MapRules::pointFToText(QPointF(114.2935, 30.5623)), QStringLiteral("114.293500,30.562300"));

    const MapRules::ChannelPlacement placed = MapRules::placedAt(7, QPointF(12.345678, 20.654321));
    QCOMPARE(placed.mapId, 7);
    QCOMPARE(placed.position, std::string("12.345678,20.654321"));
    // The two points lie 100 to the right of the position and 45 to either side of it in y, as
    // whole numbers: 20.654321 + 45 = 65.654321 gives 66, and 20.654321 - 45 = -24.345679 gives
    // -24.
    QCOMPARE(placed.point1, std::string("112,66"));
    QCOMPARE(placed.point2, std::string("112,-24"));

    // A move takes its points from the caller and stores them as given, while the position is
    // written with six decimals as in placing.
    const MapRules::ChannelPlacement moved = MapRules::movedTo(7, QPointF(-5, 6), QPoint(95, 51), QPoint(95, -39));
    QCOMPARE(moved.position, std::string("-5.000000,6.000000"));
    QCOMPARE(moved.point1, std::string("95,51"));

    const MapRules::ChannelPlacement gone = MapRules::removed();
    // Taking a camera off a map sets map id 0 and fixed texts for the position and both points,
    // rather than empty ones.
    QCOMPARE(gone.mapId, 0);
    QCOMPARE(gone.position, std::string("0,0"));
    QCOMPARE(gone.point1, std::string("0,100"));
    QCOMPARE(gone.point2, std::string("100,0"));
}

void tst_MapRules::cycleRefusal_data()
{
    QTest::addColumn<int>("map");
    QTest::addColumn<int>("parent");
    QTest::addColumn<bool>("cycle");
    // treeOf: 2 = 001002, 3 = 001002001, 4 = 001002001002, 5 = 001003, 6 = 001020
    QTest::newRow("itself") << 2 << 2 << true;
    QTest::newRow("its child") << 2 << 3 << true;
    QTest::newRow("its grandchild") << 2 << 4 << true;
    QTest::newRow("a sibling") << 2 << 5 << false;
    QTest::newRow("the root") << 3 << 1 << false;
    // "001020" and "001002" share their first digits, but neither lies below the other; codes have
    // to be compared in whole groups of three.
    QTest::newRow("a code that only begins alike") << 6 << 2 << false;
    // With no such parent in the list there is no chain that could lead back to the map, so the
    // answer is false.
    QTest::newRow("an unknown parent") << 2 << 99 << false;
}

void tst_MapRules::cycleRefusal()
{
    QFETCH(int, map);
    QFETCH(int, parent);
    QFETCH(bool, cycle);
    const auto maps = treeOf({"001002", "001002001", "001002001002", "001003", "001020"});
    QCOMPARE(MapRules::wouldBeOwnDescendant(maps, map, parent), cycle);
}

void tst_MapRules::alarmMatching_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<bool>("deviceWide");
    QTest::addColumn<QList<int>>("lit");
    // Cameras 11 and 12 are channels of device "dev-a", 13 of "dev-b".
    QTest::newRow("a device alarm lights every camera of the device") << "dev-a" << true << QList<int>{11, 12};
    QTest::newRow("a channel alarm lights its camera") << "ch-12" << false << QList<int>{12};
    // The flag decides which uid is compared: device uids when it is set, channel uids when it is
    // not. A uid of the other kind matches nothing.
    QTest::newRow("a channel uid taken for a device alarm") << "ch-12" << true << QList<int>{};
    QTest::newRow("a device uid taken for a channel alarm") << "dev-b" << false << QList<int>{};
    QTest::newRow("a device with no camera shown") << "dev-c" << true << QList<int>{};
    QTest::newRow("an empty uid") << "" << true << QList<int>{};
    QTest::newRow("an empty uid for a channel alarm") << "" << false << QList<int>{};
    // Camera 15 stands twice under one channel uid: the first is lit.
    QTest::newRow("a channel shown twice") << "ch-15" << false << QList<int>{15};
}

void tst_MapRules::alarmMatching()
{
    QFETCH(QString, uid);
    QFETCH(bool, deviceWide);
    QFETCH(QList<int>, lit);
    // Camera 14 has no uids at all, so the rows with an empty uid prove that empty does not match
    // empty. Cameras 15 and 16 share a channel uid for the row that expects just one hit.
    const std::vector<MapRules::AlarmCamera> cameras{
            {11, "ch-11", "dev-a"}, {12, "ch-12", "dev-a"}, {13, "ch-13", "dev-b"}, {14, "", ""},
            {15, "ch-15", "dev-d"}, {16, "ch-15", "dev-d"}};
    const std::vector<int> got = MapRules::camerasLitByAlarm(uid.toStdString(), deviceWide, cameras);
    // Copied into a QList to compare with the fetched column; the order of the ids counts too.
    QCOMPARE(QList<int>(got.begin(), got.end()), lit);
}

// Runs on a QCoreApplication, so the tests need no display. The moc output is included after it
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_MapRules)
#include "tst_maprules.moc"
