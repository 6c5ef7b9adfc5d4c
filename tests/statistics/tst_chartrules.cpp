// The chart rules without widgets: axis tops, bar order, doughnut trimming
// and shares, and the range limits of each granularity.

#include "statistics/chartrules.h"

#include <QtTest/QtTest>

using chartrules::NameValue;

// Checks the free functions of chartrules against tables of inputs and expected results. Qt Test
// runs each slot once per row of the _data function that shares its name, and the slot fetches the
// columns by name, so a column name must match in both places. The slots share no state and can
// run in any order. The current time is itself a column, which keeps the range results independent
// of the clock.
class tst_ChartRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void axisTop_data();
    void axisTop();
    void sortKeepsEqualValuesApart_data();
    void sortKeepsEqualValuesApart();
    void trimDoughnut_data();
    void trimDoughnut();
    void shareText_data();
    void shareText();
    void clampRange_data();
    void clampRange();
};

void tst_ChartRules::axisTop_data()
{
    QTest::addColumn<int>("serviceType");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("top");
    // Alarm and online charts step by hundreds.
    QTest::newRow("alarms, empty") << 1 << 0 << 100;
    QTest::newRow("alarms, 99") << 2 << 99 << 100;
    // The top lies strictly above the value: 99 still fits under 100, but 100 itself moves on to
    // 200.
    QTest::newRow("alarms, 100") << 3 << 100 << 200;
    QTest::newRow("online, 250") << 4 << 250 << 300;
    // The others round up at the leading digit's place.
    QTest::newRow("temperature, 0") << 5 << 0 << 5;
    // Zero and negative values have no leading digit to round at, so the top falls back to 5.
    QTest::newRow("temperature, negative") << 6 << -3 << 5;
    // 7 goes to 10, not to 8. From two digits on, the leading digit goes up by one and the rest
    // become zeros: 23 gives 30, 1234 gives 2000. A round value moves on too, as 30 to 40.
    QTest::newRow("temperature, 7") << 5 << 7 << 10;
    QTest::newRow("traffic, 10") << 7 << 10 << 20;
    QTest::newRow("traffic, 23") << 8 << 23 << 30;
    QTest::newRow("traffic, 30") << 8 << 30 << 40;
    QTest::newRow("organisation alarms, 1234") << 9 << 1234 << 2000;
    // Rounding up would give 3000000000, which an int cannot hold, so the largest int is expected
    // instead of an overflowed, negative top.
    QTest::newRow("huge value stays in range") << 9 << 2000000000 << 2147483647;
}

void tst_ChartRules::axisTop()
{
    QFETCH(int, serviceType);
    QFETCH(int, maxValue);
    QFETCH(int, top);
    QCOMPARE(chartrules::axisTop(serviceType, maxValue), top);
}

void tst_ChartRules::sortKeepsEqualValuesApart_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<bool>("descending");
    // Each entry is an index into the input: order[i] names the value that belongs at position i
    // after sorting.
    QTest::addColumn<QVector<int>>("order");
    // 5 (A), 5 (B): ascending B before A, descending A before B.
    QTest::newRow("ascending equals: later first") << QList<int>{5, 5} << false << QVector<int>{1, 0};
    QTest::newRow("descending equals: input order") << QList<int>{5, 5} << true << QVector<int>{0, 1};
    // Ascending takes 1 (index 1), 2 (index 3), then the two 3s with the later one first: 2 before
    // 0. The descending row below is this order read backwards.
    QTest::newRow("mixed ascending") << QList<int>{3, 1, 3, 2} << false << QVector<int>{1, 3, 2, 0};
    QTest::newRow("mixed descending") << QList<int>{3, 1, 3, 2} << true << QVector<int>{0, 2, 3, 1};
    QTest::newRow("already descending") << QList<int>{9, 4, 1} << true << QVector<int>{0, 1, 2};
    QTest::newRow("empty") << QList<int>{} << true << QVector<int>{};
}

void tst_ChartRules::sortKeepsEqualValuesApart()
{
    QFETCH(QList<int>, values);
    QFETCH(bool, descending);
    QFETCH(QVector<int>, order);
    QCOMPARE(chartrules::sortOrder(values, descending), order);
    // The second set, keys and type codes follow the same order, so pairs stay paired.
    const QList<QString> keys{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    // mid() cuts the keys to the number of values, because the order only covers that many
    // entries. The four keys suffice for rows of up to four values; a longer row needs more keys
    // here.
    const QList<QString> permutedKeys = chartrules::permuted(keys.mid(0, values.size()), order);
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(permutedKeys.at(i), keys.at(order.at(i)));
}

void tst_ChartRules::trimDoughnut_data()
{
    const QString other = QStringLiteral("Other");
    QTest::addColumn<QList<NameValue>>("slices");
    QTest::addColumn<QList<NameValue>>("expected");
    QList<NameValue> twelve;
    for (int i = 1; i <= 11; ++i)
        twelve.append({QStringLiteral("s%1").arg(i), i * 10});
    // The existing "other" goes into the middle of an ascending list, so the rule has to find it
    // by its label and also sort the rest.
    twelve.insert(4, {other, 7});
    QList<NameValue> trimmed;
    // s11 down to s4 are the eight largest, 110 to 40.
    for (int i = 11; i >= 4; --i)
        trimmed.append({QStringLiteral("s%1").arg(i), i * 10});
    // The three slices cut off and the old "other" share one entry: 10 + 20 + 30 + 7 = 67.
    trimmed.append({other, 10 + 20 + 30 + 7});
    QTest::newRow("12 with an other: 8 largest and one other") << twelve << trimmed;
    // "Other" goes last even though its 50 is the largest value here.
    QTest::newRow("5 with other first: other moves last, nothing summed")
            << QList<NameValue>{{other, 50}, {QStringLiteral("a"), 40}, {QStringLiteral("b"), 30},
                                {QStringLiteral("c"), 20}, {QStringLiteral("d"), 10}}
            << QList<NameValue>{{QStringLiteral("a"), 40}, {QStringLiteral("b"), 30}, {QStringLiteral("c"), 20},
                                {QStringLiteral("d"), 10}, {other, 50}};
    QList<NameValue> nine;
    for (int i = 9; i >= 1; --i)
        nine.append({QStringLiteral("n%1").arg(i), i});
    // The input already descends from 9 to 1, so the first eight stay as they are and n1 with its
    // value 1 turns into "other".
    QList<NameValue> nineTrimmed = nine.mid(0, 8);
    nineTrimmed.append({other, 1});
    QTest::newRow("9 without other: the ninth becomes other") << nine << nineTrimmed;
    QTest::newRow("empty") << QList<NameValue>{} << QList<NameValue>{};
}

void tst_ChartRules::trimDoughnut()
{
    QFETCH(QList<NameValue>, slices);
    QFETCH(QList<NameValue>, expected);
    // The label passed in must equal the one used in the rows, since it both marks an existing
    // "other" slice and names a new one.
    QCOMPARE(chartrules::trimDoughnut(slices, QStringLiteral("Other")), expected);
}

void tst_ChartRules::shareText_data()
{
    QTest::addColumn<int>("value");
    // The totals carry an LL suffix because Qt Test requires the type of a streamed value to match
    // its column.
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<QString>("text");
    // 10 / 80 is 12.5 percent. The text has one decimal and is padded with spaces on the left to
    // five characters, as wide as "100.0".
    QTest::newRow("10 of 80") << 10 << 80LL << QStringLiteral(" 12.5");
    QTest::newRow("all of it") << 4 << 4LL << QStringLiteral("100.0");
    QTest::newRow("all zero: no division by zero") << 0 << 0LL << QStringLiteral("  0.0");
}

void tst_ChartRules::shareText()
{
    QFETCH(int, value);
    QFETCH(qlonglong, total);
    QFETCH(QString, text);
    QCOMPARE(chartrules::shareText(value, total), text);
}

void tst_ChartRules::clampRange_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("stop");
    // 1 limits by months, 2 by days and 3 by hours within one day.
    QTest::addColumn<int>("type");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("expectedStop");
    QTest::addColumn<QString>("prompt");
    const QDateTime now(QDate(2026, 5, 14), QTime(13, 20, 0));
    const QDateTime march1(QDate(2026, 3, 1), QTime(0, 0));
    QTest::newRow("month: 1 March to 1 October is cut to 1 September")
            << march1 << QDateTime(QDate(2026, 10, 1), QTime(0, 0)) << 1 << now
            << QDateTime(QDate(2026, 9, 1), QTime(0, 0)) << QStringLiteral("TK_TimeInterval(0-6 months)");
    QTest::newRow("month: six months exactly stay")
            << march1 << QDateTime(QDate(2026, 9, 1), QTime(0, 0)) << 1 << now
            << QDateTime(QDate(2026, 9, 1), QTime(0, 0)) << QString();
    // The limit is inclusive: a stop exactly 7 days after the start passes without a prompt, and
    // one day more is cut back.
    QTest::newRow("day: 7 days stay") << march1 << march1.addDays(7) << 2 << now << march1.addDays(7) << QString();
    QTest::newRow("day: 8 days are cut to 7") << march1 << march1.addDays(8) << 2 << now << march1.addDays(7)
                                              << QStringLiteral("TK_TimeInterval(0-7 days)");
    // When the start is today, the stop stays at now and is not moved to the end of the day.
    QTest::newRow("hour: today from midnight to now stays")
            << QDateTime(now.date(), QTime(0, 0)) << now << 3 << now << now << QString();
    // The range crosses midnight, so it is cut to the last second of the start's day and the user
    // is told.
    QTest::newRow("hour: yesterday 10:00 to now ends yesterday with a prompt")
            << QDateTime(now.date().addDays(-1), QTime(10, 0)) << now << 3 << now
            << QDateTime(now.date().addDays(-1), QTime(23, 59, 59)) << QStringLiteral("TK_TimeInterval(1 day)");
    // Here the stop moves later, from 13:59:59 to 23:59:59. The range never left its day, so
    // nothing was cut and no prompt is due.
    QTest::newRow("hour: an earlier day picked ends that day without prompt")
            << QDateTime(QDate(2026, 5, 2), QTime(0, 0)) << QDateTime(QDate(2026, 5, 2), QTime(13, 59, 59)) << 3 << now
            << QDateTime(QDate(2026, 5, 2), QTime(23, 59, 59)) << QString();
    // The same day of the month in another month is not today: whole dates count.
    QTest::newRow("hour: same day of another month is not today")
            << QDateTime(QDate(2026, 4, 14), QTime(0, 0)) << QDateTime(QDate(2026, 4, 14), QTime(13, 59, 59)) << 3 << now
            << QDateTime(QDate(2026, 4, 14), QTime(23, 59, 59)) << QString();
    QTest::newRow("hour: from the last of a month into today")
            << QDateTime(QDate(2026, 4, 30), QTime(22, 0)) << now << 3 << now
            << QDateTime(QDate(2026, 4, 30), QTime(23, 59, 59)) << QStringLiteral("TK_TimeInterval(1 day)");
    // Type 7 has no limit, so even two years pass unchanged.
    QTest::newRow("other type: unchecked") << march1 << march1.addYears(2) << 7 << now << march1.addYears(2) << QString();
}

void tst_ChartRules::clampRange()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, stop);
    QFETCH(int, type);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, expectedStop);
    QFETCH(QString, prompt);
    QString shown;
    const chartrules::Range r = chartrules::clampRange(start, stop, type, now, &shown);
    // In these rows only the stop is ever adjusted; the start must come back as it was given.
    QCOMPARE(r.start, start);
    QCOMPARE(r.stop, expectedStop);
    // An untouched prompt stays empty, which is what the rows with QString() expect.
    QCOMPARE(shown, prompt);
}

// A QCoreApplication is enough, as no slot creates a widget.
QTEST_GUILESS_MAIN(tst_ChartRules)
#include "tst_chartrules.moc"
