// The rules of privilege editing without widgets: channel holders, the
// working channel map across privilege switches and its read-back, the menu
// grid by card category, library masks, a user's menu order, the parent of a
// role and the rows of libraries, and the organisation field checks.

#include "users/orgafieldrules.h"
#include "clientlib/widgets/treenode.h"
#include "users/privilegerules.h"

#include <QtTest/QtTest>

namespace {

TelvarMenuPrivilege menu(int id, int type = 1, int order = 0)
{
    TelvarMenuPrivilege m;
    m.menu_privilege_id = id;
    m.menu_privilege_type = type;
    m.menu_privilege_order = order;
    return m;
}

TelvarChannelPrivilege privilege(int id)
{
    TelvarChannelPrivilege p;
    p.id = id;
    p.name = "P" + std::to_string(id);
    return p;
}

std::vector<int> ids(const std::vector<TelvarChannelPrivilege> &list)
{
    std::vector<int> out;
    for (const TelvarChannelPrivilege &p : list)
        out.push_back(p.get_id());
    return out;
}

// The categories of the cards: 1, 2 basic (0); 9, 10 configuration (1); 14 face (2).
int categoryOf(int page)
{
    switch (page) {
    case 1: case 2: case 4: case 7: case 8: return 0;
    case 9: case 10: return 1;
    case 14: return 2;
    default: return privilegerules::kNoCategory;
    }
}

} // namespace

class tst_PrivilegeRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void holderRule_data();
    void holderRule();
    void workingMapAcrossSwitches();
    void readBack_data();
    void readBack();
    void menuGrid_data();
    void menuGrid();
    void tempLibraryMask_data();
    void tempLibraryMask();
    void userMenuOrder_data();
    void userMenuOrder();
    void parentRole_data();
    void parentRole();
    void libraryRows_data();
    void libraryRows();
    void subtreeIsAPrefix();
    void organisationFields_data();
    void organisationFields();
};

void tst_PrivilegeRules::holderRule_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("holder");
    QTest::newRow("channel orga#device#channel") << int(NodeTypeChannel) << "001002#7#3" << 1 << true;
    QTest::newRow("channel with two parts") << int(NodeTypeChannel) << "001002#31" << 1 << false;
    QTest::newRow("camera of one channel") << int(NodeTypeCamera) << "001002#7" << 1 << true;
    QTest::newRow("recorder") << int(NodeTypeRecorder) << "001002#7" << 4 << false;
    QTest::newRow("organisation") << int(NodeTypeOrganisation) << "001002" << 1 << false;
}

void tst_PrivilegeRules::holderRule()
{
    QFETCH(int, type);
    QFETCH(QString, uid);
    QFETCH(int, channels);
    QFETCH(bool, holder);
    NODE node;
    node.type = NodeType(type);
    node.uid = uid;
    node.channelCount = channels;
    QCOMPARE(privilegerules::isChannelHolder(node), holder);
}

// Checks under privilege 1, then under 3, then 1 again: each switch reads the
// map, each check writes only the current privilege.
void tst_PrivilegeRules::workingMapAcrossSwitches()
{
    const std::map<int, TelvarChannelPrivilege> catalogue{{1, privilege(1)}, {3, privilege(3)}};
    privilegerules::ChannelPrivilegeMap map;
    map[10] = {privilege(1), privilege(3)};
    privilegerules::applyHolderCheck(map, 10, false, 1, catalogue);
    QCOMPARE(ids(map[10]), std::vector<int>{3});
    privilegerules::applyHolderCheck(map, 11, true, 1, catalogue);
    QCOMPARE(ids(map[11]), std::vector<int>{1});
    // Under 3: 11 gets it added after 1, 10 keeps it.
    privilegerules::applyHolderCheck(map, 11, true, 3, catalogue);
    privilegerules::applyHolderCheck(map, 10, true, 3, catalogue);
    QCOMPARE(ids(map[11]), (std::vector<int>{1, 3}));
    QCOMPARE(ids(map[10]), std::vector<int>{3});
    // Unchecking a channel without an entry changes nothing.
    privilegerules::applyHolderCheck(map, 12, false, 1, catalogue);
    QVERIFY(!map.count(12));
    // A privilege the catalogue lacks leaves an empty entry.
    privilegerules::applyHolderCheck(map, 13, true, 9, catalogue);
    QVERIFY(map.at(13).empty());
}

void tst_PrivilegeRules::readBack_data()
{
    QTest::addColumn<bool>("hasEntry");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("send");
    QTest::addColumn<QVector<int>>("expected");
    QTest::newRow("checked with entry: offered ones") << true << true << true << QVector<int>{1, 3};
    QTest::newRow("unchecked with entry: all but current") << true << false << true << QVector<int>{3, 5};
    QTest::newRow("checked without entry: current") << false << true << true << QVector<int>{1};
    QTest::newRow("unchecked without entry: nothing") << false << false << false << QVector<int>{};
}

void tst_PrivilegeRules::readBack()
{
    QFETCH(bool, hasEntry);
    QFETCH(bool, checked);
    QFETCH(bool, send);
    QFETCH(QVector<int>, expected);
    privilegerules::ChannelPrivilegeMap map;
    if (hasEntry)
        map[7] = {privilege(1), privilege(3), privilege(5)};
    bool sent = false;
    // Offered: 1 and 3 (5 is not in the list); current: 1.
    const std::vector<int> out = privilegerules::holderReadBack(map, 7, checked, 1, {1, 3}, &sent);
    QCOMPARE(sent, send);
    QCOMPARE(QVector<int>(out.begin(), out.end()), expected);
}

void tst_PrivilegeRules::menuGrid_data()
{
    QTest::addColumn<bool>("userEditor");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("rows");
    // Basic: 1, 2, 4, 7, 8 (8 of type 3); configuration: 10; no card: 13, 99.
    QTest::newRow("role editor: type 3 and no card not offered") << false << 5 << 5 << 5;
    QTest::newRow("user editor: type 3 offered, no card not counted") << true << 6 << 6 << 5;
}

void tst_PrivilegeRules::menuGrid()
{
    QFETCH(bool, userEditor);
    QFETCH(int, boxes);
    QFETCH(int, total);
    QFETCH(int, rows);
    const std::vector<TelvarMenuPrivilege> grantable{menu(1), menu(2), menu(13), menu(4), menu(7), menu(8, 3),
                                                     menu(10), menu(99)};
    const privilegerules::MenuGrid grid = privilegerules::layoutMenuGrid(grantable, userEditor, categoryOf);
    QCOMPARE(grid.boxes.size(), boxes);
    QCOMPARE(grid.total, total);
    QCOMPARE(grid.rowCount, rows);
    // Headers: basic at row 0 with two box rows (five privileges), configuration right after.
    QCOMPARE(grid.headers.size(), size_t(2));
    QCOMPARE(grid.headers.at(0), 0);
    QCOMPARE(grid.headers.at(3), 1);
    QCOMPARE(grid.boxes.first().row, 1);
    QCOMPARE(grid.boxes.first().column, 0);
    // The fifth basic privilege (8) sits at row 2, column 0 when offered.
    const privilegerules::MenuBox last = grid.boxes.last();
    QCOMPARE(last.privilege.get_menu_privilege_id(), 10);
    QCOMPARE(last.row, 4);
    QCOMPARE(last.column, 0);
}

void tst_PrivilegeRules::tempLibraryMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("offered");
    QTest::newRow("3: none") << 3 << -1;
    QTest::newRow("7: edit") << 7 << 4;
    QTest::newRow("8: view") << 8 << 8;
    QTest::newRow("13: view and edit") << 13 << 12;
    QTest::newRow("16: none") << 16 << -1;
    QTest::newRow("negative: none") << -1 << -1;
}

void tst_PrivilegeRules::tempLibraryMask()
{
    QFETCH(int, mask);
    QFETCH(int, offered);
    QCOMPARE(privilegerules::tempLibPrivilege(mask), offered);
}

void tst_PrivilegeRules::userMenuOrder_data()
{
    QTest::addColumn<QVector<int>>("checked");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QVector<int>>("order");
    QTest::addColumn<QVector<int>>("types");
    // Defaults: 8 (order 1), 1 (2), 10 (3), 2 (4), 7 type 3 (5). Held: 10 (order 1), 1 (order 2, type 3).
    QTest::newRow("add: by the default order; playback added without right")
            << QVector<int>{10, 1, 8} << false << QVector<int>{8, 1, 10, 2} << QVector<int>{1, 1, 1, 3};
    QTest::newRow("modify: held first by held order, then new")
            << QVector<int>{8, 1, 10} << true << QVector<int>{10, 1, 8, 2} << QVector<int>{1, 2, 1, 3};
    QTest::newRow("a checked id the defaults lack is dropped")
            << QVector<int>{55, 1} << false << QVector<int>{1, 2} << QVector<int>{1, 3};
    QTest::newRow("a checked card the signer hid still grants")
            << QVector<int>{7} << false << QVector<int>{7, 1, 2} << QVector<int>{2, 3, 3};
}

void tst_PrivilegeRules::userMenuOrder()
{
    QFETCH(QVector<int>, checked);
    QFETCH(bool, held);
    QFETCH(QVector<int>, order);
    QFETCH(QVector<int>, types);
    const std::vector<TelvarMenuPrivilege> defaults{menu(8, 1, 1), menu(1, 1, 2), menu(10, 1, 3), menu(2, 1, 4),
                                                    menu(7, 3, 5)};
    std::vector<TelvarMenuPrivilege> heldMenus;
    if (held)
        heldMenus = {menu(10, 1, 1), menu(1, 3, 2)};
    const std::vector<TelvarMenuPrivilege> grantable{menu(1), menu(8), menu(10), menu(7)};
    const auto out = privilegerules::buildUserMenuPrivilegeList(checked, defaults, heldMenus, grantable, held ? 12 : -1);
    QVector<int> gotOrder;
    QVector<int> gotTypes;
    for (size_t i = 0; i < out.size(); ++i) {
        gotOrder << out[i].get_menu_privilege_id();
        gotTypes << out[i].get_menu_privilege_type();
        QCOMPARE(out[i].get_menu_privilege_order(), int(i) + 1);
        QCOMPARE(out[i].get_user_id(), held ? 12 : telvar::kUnsetInt);
    }
    QCOMPARE(gotOrder, order);
    QCOMPARE(gotTypes, types);
}

void tst_PrivilegeRules::parentRole_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("parent");
    QTest::newRow("second level") << "001005" << 1;
    QTest::newRow("third level") << "001005006" << 5;
    QTest::newRow("top") << "001" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_PrivilegeRules::parentRole()
{
    QFETCH(QString, code);
    QFETCH(int, parent);
    QCOMPARE(privilegerules::parentRoleId(code.toStdString()), parent);
}

void tst_PrivilegeRules::libraryRows_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("root");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("skip");
    QTest::newRow("three characters: top") << "002" << false << "" << false;
    QTest::newRow("root flag: top") << "001001" << true << "" << false;
    QTest::newRow("child of a shown library") << "001001" << false << "001" << false;
    QTest::newRow("grandchild of a shown library") << "001009004" << false << "001" << false;
    QTest::newRow("prefix not shown: top") << "005001" << false << "" << false;
    QTest::newRow("device-like code: no row") << "001#3" << false << "" << true;
}

void tst_PrivilegeRules::libraryRows()
{
    QFETCH(QString, code);
    QFETCH(bool, root);
    QFETCH(QString, parent);
    QFETCH(bool, skip);
    bool skipped = false;
    const QString got = privilegerules::personGroupParentCode(code, root, [](const QString &c) { return c == QLatin1String("001"); },
                                              &skipped);
    QCOMPARE(skipped, skip);
    QCOMPARE(got, parent);
}

// "002" must not take in "001002": the subtree test is a prefix.
void tst_PrivilegeRules::subtreeIsAPrefix()
{
    QVERIFY(privilegerules::codeWithin(QStringLiteral("001002"), QStringLiteral("001")));
    QVERIFY(privilegerules::codeWithin(QStringLiteral("001002"), QStringLiteral("001002")));
    QVERIFY(!privilegerules::codeWithin(QStringLiteral("001002"), QStringLiteral("002")));
    QVERIFY(!privilegerules::codeWithin(QStringLiteral("001"), QString()));
}

void tst_PrivilegeRules::organisationFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    using orgafieldrules::Field;
    QTest::newRow("empty name") << int(Field::Name) << "" << false;
    QTest::newRow("name of 20") << int(Field::Name) << QString(20, QLatin1Char('n')) << true;
    QTest::newRow("name of 21") << int(Field::Name) << QString(21, QLatin1Char('n')) << false;
    QTest::newRow("empty contact") << int(Field::Contact) << "" << true;
    QTest::newRow("contact of 21") << int(Field::Contact) << QString(21, QLatin1Char('c')) << false;
    QTest::newRow("empty phone") << int(Field::Phone) << "" << true;
    QTest::newRow("phone") << int(Field::Phone) << "+1 555 0102" << true;
    QTest::newRow("phone with letters") << int(Field::Phone) << "call me" << false;
    QTest::newRow("phone of 21") << int(Field::Phone) << QString(21, QLatin1Char('1')) << false;
    QTest::newRow("empty address") << int(Field::Address) << "" << true;
    QTest::newRow("address of 50") << int(Field::Address) << QString(50, QLatin1Char('a')) << true;
    QTest::newRow("address of 51") << int(Field::Address) << QString(51, QLatin1Char('a')) << false;
}

void tst_PrivilegeRules::organisationFields()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QString error;
    QCOMPARE(orgafieldrules::verify(orgafieldrules::Field(field), text, error), valid);
    QCOMPARE(error.isEmpty(), valid);
}

QTEST_GUILESS_MAIN(tst_PrivilegeRules)
#include "tst_privilegerules.moc"
