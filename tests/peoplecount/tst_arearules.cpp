// A new area's default name, and the text each refusal shows.

#include "message/peoplecounterrors.h"
#include "message/telvarerrorcode.h"
#include "peoplecount/arearules.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

// Checks two sets of rules through tables of rows: the name offered for a new area, and the text
// key chosen when an operation on an area is refused. Each test function runs once per row of its
// data function and fetches the columns by name, so the names and types must match in both. The
// refusal test picks the rule function from the operation's name, compares the key, then builds
// the shown text from that same key and code.
class tst_AreaRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void defaultName_data();
    void defaultName();
    void refusalKeys_data();
    void refusalKeys();
};

void tst_AreaRules::defaultName_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("name");
    QTest::newRow("no area") << QStringList() << "Area";
    // "Area 1" with a space is another name than "Area1", so the bare base is still free.
    QTest::newRow("other names") << QStringList{"Hall", "Area 1"} << "Area";
    QTest::newRow("the base taken") << QStringList{"Area"} << "Area1";
    // The lowest free number is taken, not the highest plus one: with 1 and 3 in use the result is
    // 2.
    QTest::newRow("a gap") << QStringList{"Area", "Area1", "Area3"} << "Area2";
    QTest::newRow("numbers in order") << QStringList{"Area2", "Area", "Area1"} << "Area3";
    QTest::newRow("case differs") << QStringList{"area"} << "Area";
}

void tst_AreaRules::defaultName()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, name);
    QCOMPARE(AreaRules::defaultAreaName(taken, QStringLiteral("Area")), name);
}

void tst_AreaRules::refusalKeys_data()
{
    QTest::addColumn<QString>("operation");
    // The column is int, so the enumerators are cast; a row value of another type would not match
    // it.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("key");
    QTest::newRow("add at the limit") << "add" << int(TelvarError::RegionLimit) << "TK_ReachTheLimit";
    QTest::newRow("add, name taken") << "add" << int(TelvarError::RegionNameTaken) << "TK_RepeatAreaName";
    QTest::newRow("add, timeout") << "add" << int(TelvarError::Timeout) << "TK_OperateRegionFail";
    QTest::newRow("rename, taken") << "rename" << int(TelvarError::RegionNameTaken) << "TK_RepeatAreaName";
    QTest::newRow("rename, bad name") << "rename" << int(TelvarError::InvalidParam) << "TK_AreaNameInvalid";
    // A code has a meaning only for its own operation: RegionLimit has its own key when adding,
    // but falls back to the general one here.
    QTest::newRow("rename, limit is no reason") << "rename" << int(TelvarError::RegionLimit) << "TK_OperateRegionFail";
    QTest::newRow("delete at the minimum") << "delete" << int(TelvarError::RegionMinimum) << "TK_ReachTheMinimumLimit";
    QTest::newRow("delete, no right") << "delete" << int(TelvarError::NoRight) << "TK_OperateRegionFail";
    QTest::newRow("face panel elsewhere") << "devices" << int(TelvarError::FacePanelInOtherRegion)
                                          << "TK_FacePanelHasBeenAddedToOtherArea";
    // A bare number with no enumerator named here also ends in the operation's general key.
    QTest::newRow("devices, other") << "devices" << -3 << "TK_OperateAreaDevFail";
}

void tst_AreaRules::refusalKeys()
{
    QFETCH(QString, operation);
    QFETCH(int, code);
    QFETCH(QString, key);
    // The last branch takes every operation not named before it, so a misspelt name in a row would
    // be tested against the device rules.
    const QString got = operation == "add"      ? AreaRules::addAreaFailureKey(code)
                        : operation == "rename" ? AreaRules::renameAreaFailureKey(code)
                        : operation == "delete" ? AreaRules::deleteAreaFailureKey(code)
                                                : AreaRules::areaDevicesFailureKey(code);
    QCOMPARE(got, key);
    // The code follows the text directly.
    QVERIFY(AreaRules::failureText(key, code).endsWith(QString::number(code)));
    // A text that starts with the prefix would mean that the key itself is shown to the user.
    QVERIFY(!AreaRules::failureText(key, code).startsWith(QLatin1String("TK_")));
}

QTEST_GUILESS_MAIN(tst_AreaRules)
#include "tst_arearules.moc"
