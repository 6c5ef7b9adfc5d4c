// The chart series without widgets: bars sorted with their keys and second
// set, the position-first lookup of equal labels, curves in time order,
// the doughnut builders, and the channel table model under the model tester.

#include "clientlib/i18n/applanguagetr.h"
#include "message/statisticsmessages.h"
#include "statistics/chartseries.h"
#include "statistics/models/overtempchannelmodel.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

// Feeds small hand-made lists to the chart data types and the channel model and checks what they
// hold afterwards. initTestCase runs first and prepares the environment for all other slots; after
// that each slot builds its own objects, so none depends on another. The doughnut checks compare
// with the translation of a key instead of fixed text, so they do not depend on the active
// language.
class tst_ChartSeries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void sortKeepsEveryListWithItsBar_data();
    void sortKeepsEveryListWithItsBar();
    void equalLabelsGoByPosition();
    void curvesInTimeOrder();
    void doughnuts_data();
    void doughnuts();
    void majorTypeDoughnut();
    void channelModel();
};

void tst_ChartSeries::sortKeepsEveryListWithItsBar_data()
{
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("order");
    // The value sort() returns: whether any bar moved. The input a, b, c with 1, 9, 5 is in
    // neither order, so both rows expect true.
    QTest::addColumn<bool>("changed");
    QTest::newRow("descending") << true << QStringList{"b", "c", "a"} << true;
    QTest::newRow("ascending") << false << QStringList{"a", "c", "b"} << true;
}

void tst_ChartSeries::sortKeepsEveryListWithItsBar()
{
    QFETCH(bool, descending);
    QFETCH(QStringList, order);
    QFETCH(bool, changed);
    ChartBars bars;
    bars.values = {{"a", 1}, {"b", 9}, {"c", 5}};
    // Each second value is ten times the first and each key is "k" plus the label, so after
    // sorting the right partner of a bar can be worked out from the bar alone. A list left behind
    // by the sort shows up as a mismatch.
    bars.values2 = {{"a", 10}, {"b", 90}, {"c", 50}};
    bars.keys = {{"a", "ka"}, {"b", "kb"}, {"c", "kc"}};
    bars.types = {{"a", 1}, {"b", 2}, {"c", 3}};
    QCOMPARE(bars.sort(descending), changed);
    QCOMPARE(bars.labels(), order);
    for (int i = 0; i < order.size(); ++i) {
        QCOMPARE(bars.values2.at(i).second, bars.values.at(i).second * 10);
        // The explicit QString keeps qMakePair from deducing a string-builder type where
        // QStringBuilder is enabled; the pair would then not match the one in keys.
        QCOMPARE(bars.keys.at(i), qMakePair(order.at(i), QString(QStringLiteral("k") + order.at(i))));
        QCOMPARE(bars.types.at(i).first, order.at(i));
    }
    // Sorted again the same way, nothing moves.
    QVERIFY(!bars.sort(descending));
}

void tst_ChartSeries::equalLabelsGoByPosition()
{
    ChartBars bars;
    bars.keys = {{"same", "1"}, {"other", "2"}, {"same", "3"}};
    // "same" occurs at 0 and 2. The position is tried first, so the second of the two equal labels
    // can be reached.
    QCOMPARE(bars.entryOf("same", 2), 2);
    QCOMPARE(bars.entryOf("same", 1), 0); // a hint on another label falls back to the first
    // An unknown label gives -1, even with a valid position.
    QCOMPARE(bars.entryOf("none", 0), -1);
    QVERIFY(bars.labelTaken("other"));
    QVERIFY(!bars.labelTaken("none"));
}

void tst_ChartSeries::curvesInTimeOrder()
{
    ChartCurves curves;
    // Labels in year-month-day form sort as text in time order. The two curves have different
    // lengths and are sorted separately, each value moving with its date.
    curves.first = {{"2026-01-03", 3}, {"2026-01-01", 1}, {"2026-01-02", 2}};
    curves.second = {{"2026-01-02", 20}, {"2026-01-01", 10}};
    curves.sortByLabel();
    QCOMPARE(curves.first, (QList<ChartCurves::NameValue>{{"2026-01-01", 1}, {"2026-01-02", 2}, {"2026-01-03", 3}}));
    QCOMPARE(curves.second, (QList<ChartCurves::NameValue>{{"2026-01-01", 10}, {"2026-01-02", 20}}));
}

void tst_ChartSeries::doughnuts_data()
{
    using Pairs = QList<ChartDoughnut::IntPair>;
    QTest::addColumn<int>("kind");
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("values");
    // The first numbers are the abnormal ones, 1 + 2 = 3. The second numbers are totals that
    // include them, so normal is 10 + 5 - 3 = 12.
    QTest::newRow("by number sums abnormal against the rest")
            << 0 << Pairs{{1, 10}, {2, 5}} << QStringList{"TK_Abnormal", "TK_Normal"} << QList<int>{3, 12};
    // Category 7 is unknown and its 9 is dropped, not added to another slice, so the total is 4 +
    // 2 = 6.
    QTest::newRow("temperature leaves unknown categories out")
            << 1 << Pairs{{1, 4}, {7, 9}, {0, 2}} << QStringList{"TK_OvertemperatureOfHighTemperature", "TK_NormalTemperature"}
            << QList<int>{4, 2};
    QTest::newRow("mask") << 2 << Pairs{{2, 1}, {0, 3}} << QStringList{"TK_MaskUncovered", "TK_MaskUndetected"}
                          << QList<int>{1, 3};
    // Both pairs carry the reason -1 and so get the same name; they become one slice of 2 + 3 = 5.
    QTest::newRow("no reason given is named, equal reasons merge")
            << 3 << Pairs{{-1, 2}, {-1, 3}} << QStringList{"TK_NoReasonGiven"} << QList<int>{5};
}

void tst_ChartSeries::doughnuts()
{
    QFETCH(int, kind);
    QFETCH(QList<ChartDoughnut::IntPair>, pairs);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, values);
    // Picks the builder by the row's kind. Any number other than 0, 1 or 2 ends at byReason, so a
    // further builder needs its own branch.
    ChartDoughnut d = kind == 0 ? ChartDoughnut::byNumber(pairs)
                    : kind == 1 ? ChartDoughnut::byTemperature(pairs)
                    : kind == 2 ? ChartDoughnut::byMask(pairs)
                                : ChartDoughnut::byReason(pairs);
    // QCOMPARE leaves the slot on failure, so the at() calls in the loop stay within the slices.
    QCOMPARE(d.slices.size(), keys.size());
    long long total = 0;
    for (int i = 0; i < keys.size(); ++i) {
        // The temporary byte array lives until the end of the full expression, so the pointer from
        // constData() is valid during the call.
        QCOMPARE(d.slices.at(i).first, AppLanguageTr::translate(keys.at(i).toLatin1().constData()));
        QCOMPARE(d.slices.at(i).second, values.at(i));
        total += values.at(i);
    }
    QCOMPARE(d.total(), total);
}

void tst_ChartSeries::majorTypeDoughnut()
{
    SnapDetailGroup group;
    group.set_major_type(1);
    StatisticsPair unknown;
    unknown.set_first(9999);
    unknown.set_second(4);
    // The same unnamed minor type twice, 4 each, which makes the 8 expected under "other".
    group.minor_counts = {unknown, unknown};
    ChartDoughnutSources sources;
    sources.details[4] = {group};
    // An entry with an empty list counts as having no details, and its first major type is -1.
    sources.details[2] = {};
    QVERIFY(sources.hasDetails(4));
    QVERIFY(!sources.hasDetails(2));
    QCOMPARE(sources.firstMajorType(4), 1);
    QCOMPARE(sources.firstMajorType(2), -1);
    // Minor types without a name add up to "other".
    const ChartDoughnut d = ChartDoughnut::byMajorType(sources.details.value(4), 1);
    QCOMPARE(d.slices, (QList<ChartDoughnut::NameValue>{{AppLanguageTr::translate("TK_Other"), 8}}));
    // The only group has major type 1. Asking for 2 gives no slices at all, not an "other" of
    // zero.
    QVERIFY(ChartDoughnut::byMajorType(sources.details.value(4), 2).slices.isEmpty());
}

void tst_ChartSeries::channelModel()
{
    OverTempChannelModel model;
    // Attached while the model is still empty, so that it watches the later resets as well; a
    // breach of the model rules fails this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.table().size(), 1); // the header alone
    // The spy counts from here on and is never cleared: 1 after setRecords, 2 after the first
    // clear.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    TempAlarmHandleChnRecord row;
    row.set_orga_id(-5); // no organisation the client holds
    row.set_device_name("Gate");
    row.set_channel_name("Cam 1");
    row.set_checked_persons(7);
    row.set_normal_persons(6);
    model.setRecords({row, row});
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, OverTempChannelModel::DeviceColumn).data().toString(), QStringLiteral("Gate"));
    QCOMPARE(model.index(1, OverTempChannelModel::CheckedColumn).data().toInt(), 7);
    QCOMPARE(model.index(1, OverTempChannelModel::NormalColumn).data().toInt(), 6);
    // The id -5 finds no organisation, so the cell stays empty instead of showing the number.
    QVERIFY(model.index(0, OverTempChannelModel::OrganisationColumn).data().toString().isEmpty());
    QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isValid());
    const auto table = model.table();
    // The header plus the two records; each record row must be as wide as the model has columns.
    QCOMPARE(table.size(), 3);
    QCOMPARE(table.at(1).size(), int(OverTempChannelModel::ColumnCount));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(reset.count(), 2);
    model.clear(); // nothing to clear: no reset
    QCOMPARE(reset.count(), 2);
}

QTEST_MAIN(tst_ChartSeries)
#include "tst_chartseries.moc"
