// The statistics page's logic without widgets: the queries of both tabs per
// method and type, the week text, the time-quantum rounding, the slots and
// their labels (a week across a month or a year, days of 23 and 25 hours),
// the value axes' top, and the rows of the tables and workbooks in time
// order.

#include "peoplecount/statistics/areastatisticsrules.h"

#include <QtTest/QtTest>

#include <ctime>

namespace rules = AreaStatisticsRules;

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");
const QString kMinute = QStringLiteral("yyyy-MM-dd hh:mm");

// Expects "yyyy-MM-dd"; a text that does not parse gives an invalid QDate and no error, so a
// typing slip in a row shows only in the comparison.
QDate day(const char *text)
{
    return QDate::fromString(QLatin1String(text), Qt::ISODate);
}

// The time stays text, as in a stored row, so a test can also pass one that cannot be parsed.
RegionFlowRecord flow(const char *time, int in, int out)
{
    RegionFlowRecord r;
    r.time = time;
    r.enterCount = in;
    r.leaveCount = out;
    return r;
}

} // namespace

// Test class for rules that all hang on the same calendar arithmetic. Qt Test calls initTestCase
// before the other slots, so the time zone is fixed before a date is turned into a slot. The tests
// ending in _data fill the table for the slot of the same name; the last two slots build their
// rows themselves.
class tst_AreaStatisticsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void weekText_data();
    void weekText();
    void quantum_data();
    void quantum();
    void stayQuery_data();
    void stayQuery();
    void flowQuery_data();
    void flowQuery();
    void labels_data();
    void labels();
    void slotOfARow_data();
    void slotOfARow();
    void axisTop_data();
    void axisTop();
    void rowsInTimeOrder();
    void stayRowsAndRanges();
};

void tst_AreaStatisticsRules::initTestCase()
{
    // Days of 23 and 25 hours exist here.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read TZ again; without it a zone it had already loaded could stay in
    // force, and the days of 23 and 25 hours would not be tested.
    tzset();
}

void tst_AreaStatisticsRules::weekText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // Weeks run from Monday to Sunday, so a Sunday closes its week: 2 June goes back six days to
    // 27 May.
    QTest::newRow("sunday") << day("2024-06-02") << "2024-05-27~2024-06-02";
    QTest::newRow("monday") << day("2024-05-27") << "2024-05-27~2024-06-02";
    // 31 December 2024 is a Tuesday; its week starts one day earlier and ends five days later, in
    // the next year.
    QTest::newRow("across the new year") << day("2024-12-31") << "2024-12-30~2025-01-05";
}

void tst_AreaStatisticsRules::weekText()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(rules::weekText(date, kDay), text);
}

void tst_AreaStatisticsRules::quantum_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<QTime>("edited");
    QTest::addColumn<QTime>("rounded");
    // An end is rounded up to the half hour, which here would be 24:00. QTime cannot hold that, so
    // the last minute of the day is used.
    QTest::newRow("end 23:40") << false << QTime(23, 40) << QTime(23, 59);
    QTest::newRow("end 10:10") << false << QTime(10, 10) << QTime(10, 30);
    QTest::newRow("end 10:45") << false << QTime(10, 45) << QTime(11, 0);
    // A time already on a half hour stays as it is, so rounding twice changes nothing.
    QTest::newRow("end 10:00") << false << QTime(10, 0) << QTime(10, 0);
    QTest::newRow("end 10:30") << false << QTime(10, 30) << QTime(10, 30);
    // A start is rounded down, the opposite way to an end, so the rounded range always covers the
    // edited one: 10:45 to 10:45 becomes 10:30 to 11:00.
    QTest::newRow("start 10:45") << true << QTime(10, 45) << QTime(10, 30);
    QTest::newRow("start 10:29") << true << QTime(10, 29) << QTime(10, 0);
    QTest::newRow("start 10:30") << true << QTime(10, 30) << QTime(10, 30);
}

void tst_AreaStatisticsRules::quantum()
{
    QFETCH(bool, start);
    QFETCH(QTime, edited);
    QFETCH(QTime, rounded);
    QCOMPARE(start ? rules::roundQuantumStart(edited) : rules::roundQuantumEnd(edited), rounded);
}

void tst_AreaStatisticsRules::stayQuery_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("statisticalMethod");
    QTest::addColumn<int>("detailType");
    QTest::addColumn<QString>("queryTime");
    QTest::addColumn<QString>("startTime");
    QTest::addColumn<QString>("endTime");
    // Day and week send full start and end stamps with an empty query time and differ in the
    // detail type, 1 or 2; the statistical method stays unset.
    QTest::newRow("day") << int(rules::Day) << day("2024-06-02") << rules::kUnset << 1 << ""
                         << "2024-06-02 00:00:00" << "2024-06-02 23:59:59";
    QTest::newRow("week") << int(rules::Week) << day("2024-06-02") << rules::kUnset << 2 << ""
                          << "2024-05-27 00:00:00" << "2024-06-02 23:59:59";
    QTest::newRow("week across the new year") << int(rules::Week) << day("2024-12-31") << rules::kUnset << 2 << ""
                                              << "2024-12-30 00:00:00" << "2025-01-05 23:59:59";
    // A month swaps the roles: the statistical method is set and the detail type is not, the query
    // time is the end of the chosen day, and start and end hold only the clock times passed in.
    QTest::newRow("month") << int(rules::Month) << day("2024-02-17") << 1 << rules::kUnset << "2024-02-17 23:59:59"
                           << "08:30" << "17:00";
}

void tst_AreaStatisticsRules::stayQuery()
{
    QFETCH(int, method);
    QFETCH(QDate, date);
    QFETCH(int, statisticalMethod);
    QFETCH(int, detailType);
    QFETCH(QString, queryTime);
    QFETCH(QString, startTime);
    QFETCH(QString, endTime);
    // 08:30 and 17:00 are passed for every method. Only the month row expects them back, so the
    // other rows also prove that a day or a week ignores them.
    const ST_MSGRegionPeopleStayStatisticsReq q = rules::stayQuery(7, method, date, QTime(8, 30), QTime(17, 0), 3);
    QCOMPARE(q.get_userId(), 7);
    QCOMPARE(q.get_statisticalMethod(), statisticalMethod);
    QCOMPARE(q.get_detailType(), detailType);
    QCOMPARE(QString::fromStdString(q.get_queryTime()), queryTime);
    QCOMPARE(QString::fromStdString(q.get_startTime()), startTime);
    QCOMPARE(QString::fromStdString(q.get_endTime()), endTime);
    QCOMPARE(q.get_regionIds(), std::vector<int>{3});
}

void tst_AreaStatisticsRules::flowQuery_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("uids");
    QTest::addColumn<QString>("queryTime");
    // The chosen day, not the Monday, for a week; a month as "yyyy-MM".
    QTest::newRow("day, one channel") << int(rules::Day) << int(rules::OneChannel) << QStringList{"a#1"} << "2024-12-31";
    QTest::newRow("week, several") << int(rules::Week) << int(rules::SeveralChannels) << QStringList{"a#1", "b#2"}
                                   << "2024-12-31";
    // No channel uids marks the area row; the test then builds an area target in their place.
    QTest::newRow("month, area") << int(rules::Month) << int(rules::OneArea) << QStringList() << "2024-12";
}

void tst_AreaStatisticsRules::flowQuery()
{
    QFETCH(int, method);
    QFETCH(int, type);
    QFETCH(QStringList, uids);
    QFETCH(QString, queryTime);
    std::vector<RegionFlowTarget> targets;
    for (const QString &uid : uids)
        targets.push_back(rules::channelTarget(uid));
    // The query needs a target in each case, so the row without channels gets area 5.
    if (uids.isEmpty())
        targets.push_back(rules::areaTarget(5));
    const ST_MSGRegionPeopleFlowStatisticsReq q = rules::flowQuery(7, method, type, day("2024-12-31"), targets);
    QCOMPARE(q.get_userId(), 7);
    QCOMPARE(q.get_statisticalMethod(), method);
    QCOMPARE(q.get_statisticalType(), type);
    QCOMPARE(q.get_queryFlag(), 1);
    QCOMPARE(QString::fromStdString(q.get_queryTime()), queryTime);
    // Unlike the stay query, this one gives its period by the query time and the method alone.
    QVERIFY(q.get_startTime().empty() && q.get_endTime().empty());
    // The area row has no uids but one target, hence the lower bound of 1.
    QCOMPARE(int(q.get_targets().size()), std::max(1, int(uids.size())));
    for (int i = 0; i < uids.size(); ++i) {
        QCOMPARE(QString::fromStdString(q.get_targets()[size_t(i)].get_channelUid()), uids[i]);
        // A target names either a channel or an area. For a channel the area id must be unset, and
        // the block below checks the reverse for an area.
        QCOMPARE(q.get_targets()[size_t(i)].get_regionId(), rules::kUnset);
    }
    if (uids.isEmpty()) {
        QCOMPARE(q.get_targets()[0].get_regionId(), 5);
        QVERIFY(q.get_targets()[0].get_channelUid().empty());
    }
}

void tst_AreaStatisticsRules::labels_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("labels");
    QStringList hours;
    // Labels have two digits with a leading zero, "00" to "23"; the base 10 has to be given to
    // reach the fill character.
    for (int h = 0; h < 24; ++h)
        hours << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    QStringList february;
    for (int d = 1; d <= 29; ++d)
        february << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    QTest::newRow("day") << int(rules::Day) << day("2024-06-02") << hours;
    // A day of 23 hours (clocks forward) and of 25 (back) still has 24 slots.
    QTest::newRow("23-hour day") << int(rules::Day) << day("2024-03-31") << hours;
    QTest::newRow("25-hour day") << int(rules::Day) << day("2024-10-27") << hours;
    // 2 July 2020 is a Thursday, so the week starts on Monday 29 June; the labels are days of the
    // month and start again at "01" within the week.
    QTest::newRow("week across a month") << int(rules::Week) << day("2020-07-02")
                                         << QStringList{"29", "30", "01", "02", "03", "04", "05"};
    QTest::newRow("february of a leap year") << int(rules::Month) << day("2024-02-10") << february;
    // 3 matches none of the three methods and must give no labels and no slots, not those of some
    // default method.
    QTest::newRow("no method") << 3 << day("2024-02-10") << QStringList();
}

void tst_AreaStatisticsRules::labels()
{
    QFETCH(int, method);
    QFETCH(QDate, date);
    QFETCH(QStringList, labels);
    QCOMPARE(rules::flowLabels(method, date), labels);
    // Labels and slots are matched by position, so their numbers must agree, also when both are
    // empty.
    QCOMPARE(rules::flowSlotStarts(method, date).size(), labels.size());
}

void tst_AreaStatisticsRules::slotOfARow_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("flowSlot");
    QTest::addColumn<int>("stayX");
    // The two charts differ in grain. For a day, flow counts hours, giving 9, and stay counts
    // minutes: 9 * 60 + 30 = 570.
    QTest::newRow("day 09:30") << int(rules::Day) << day("2024-06-02") << "2024-06-02 09:30:00" << 9 << 570;
    QTest::newRow("another day") << int(rules::Day) << day("2024-06-02") << "2024-06-03 09:30:00" << -1 << -1;
    // 02:00 to 03:00 does not exist on that day; the hours after it keep their slot.
    QTest::newRow("23-hour day at 03:00") << int(rules::Day) << day("2024-03-31") << "2024-03-31 03:00:00" << 3 << 180;
    // A row may still carry the skipped hour. It must keep 2 and 120, so the time must not be
    // moved to a valid local one on the way.
    QTest::newRow("23-hour day at 02:00") << int(rules::Day) << day("2024-03-31") << "2024-03-31 02:00:00" << 2 << 120;
    // This hour occurs twice on that day, and both passes share slot 2 because the row's text
    // cannot tell them apart.
    QTest::newRow("25-hour day at 02:00") << int(rules::Day) << day("2024-10-27") << "2024-10-27 02:00:00" << 2 << 120;
    // Slots follow the clock, not the time elapsed: 24 hours have passed since midnight here,
    // which would fall outside the slots 0 to 23.
    QTest::newRow("25-hour day at 23:00") << int(rules::Day) << day("2024-10-27") << "2024-10-27 23:00:00" << 23 << 1380;
    // For a week, flow counts days from Monday and stay counts hours: Wednesday is 2, and 2 * 24 +
    // 5 = 53.
    QTest::newRow("week, next month") << int(rules::Week) << day("2020-06-29") << "2020-07-01 05:00:00" << 2 << 53;
    // The last full hour of a week: Sunday is day 6, and 6 * 24 + 23 = 167.
    QTest::newRow("week across the new year") << int(rules::Week) << day("2024-12-31") << "2025-01-05 23:00:00" << 6
                                              << 167;
    // This Sunday lies one hour before the week's first slot; -1 keeps it off the chart instead of
    // clamping it to slot 0.
    QTest::newRow("week before") << int(rules::Week) << day("2024-12-31") << "2024-12-29 23:00:00" << -1 << -1;
    // For a month both charts count days from zero, so the 29th is 28.
    QTest::newRow("month") << int(rules::Month) << day("2024-02-10") << "2024-02-29 00:00:00" << 28 << 28;
    QTest::newRow("garbled") << int(rules::Month) << day("2024-02-10") << "yesterday" << -1 << -1;
}

void tst_AreaStatisticsRules::slotOfARow()
{
    QFETCH(int, method);
    QFETCH(QDate, date);
    QFETCH(QString, time);
    QFETCH(int, flowSlot);
    QFETCH(int, stayX);
    const QDateTime t = rules::rowTime(time.toStdString());
    QCOMPARE(rules::flowSlotOf(method, date, t), flowSlot);
    QCOMPARE(rules::staySlotOf(method, date, t), stayX);
    // The way back from slot to time must give the row's time again. A month's slot knows only the
    // day, so midnight is expected there; the row's time spec is kept so that both sides are the
    // same kind of time.
    if (stayX >= 0)
        QCOMPARE(rules::staySlotTime(method, date, stayX), method == rules::Month ? QDateTime(t.date(), QTime(0, 0), t.timeSpec()) : t);
}

void tst_AreaStatisticsRules::axisTop_data()
{
    QTest::addColumn<int>("largest");
    QTest::addColumn<int>("top");
    // Even with no visitors the axis keeps a height, so the chart has a range to draw.
    QTest::newRow("nobody") << 0 << 20;
    QTest::newRow("39") << 39 << 40;
    // The top lies above the largest value and never on it: 39 fits under 40, but 40 itself moves
    // on to the next step of 20.
    QTest::newRow("40") << 40 << 60;
}

void tst_AreaStatisticsRules::axisTop()
{
    QFETCH(int, largest);
    QFETCH(int, top);
    QCOMPARE(rules::axisTop(largest), top);
}

void tst_AreaStatisticsRules::rowsInTimeOrder()
{
    // A week from Monday 29 June 2020: the first of July lists after June,
    // and a later row of the same slot replaces the earlier one.
    const std::vector<RegionFlowRecord> rows{flow("2020-07-01 00:00:00", 5, 4), flow("2020-06-29 00:00:00", 1, 2),
                                             flow("2020-06-30 00:00:00", 3, 3), flow("2020-07-01 00:00:00", 7, 6),
                                             flow("garbled", 9, 9)};
    const QMap<QString, RegionFlowRecord> map = rules::rowMap(rows);
    // Five rows go in and two share 1 July, so four are left; the unreadable one counts as a row
    // of its own.
    QCOMPARE(map.size(), 4);
    const QList<QStringList> table = rules::flowTable(rules::Week, map, kDay, kMinute);
    QCOMPARE(table.size(), 4);
    QCOMPARE(table[0], (QStringList{"2020-06-29", "1", "2"}));
    QCOMPARE(table[1], (QStringList{"2020-06-30", "3", "3"}));
    // 7 and 6 come from the later of the two rows for this day; their counts are neither added to
    // 5 and 4 nor ignored.
    QCOMPARE(table[2], (QStringList{"2020-07-01", "7", "6"}));
    // A time that cannot be read: an empty time cell, the row still listed.
    QCOMPARE(table[3], (QStringList{"", "9", "9"}));
    const QList<QList<QVariant>> book = rules::flowWorkbook(rules::Week, map, {"T", "In", "Out"}, kDay, kMinute);
    // The heading comes first, so the workbook has one row more than the table and row n of the
    // table is row n + 1 here.
    QCOMPARE(book.size(), 5);
    QCOMPARE(book[0], (QList<QVariant>{"T", "In", "Out"}));
    // The time cell is a range up to the start of the next slot, and the counts are numbers, where
    // the table has texts.
    QCOMPARE(book[1], (QList<QVariant>{"2020-06-29~2020-06-30", 1, 2}));
    QCOMPARE(book[3][0].toString(), QStringLiteral("2020-07-01~2020-07-02"));
    // A day's rows: hour ranges.
    const auto dayBook = rules::flowWorkbook(rules::Day, rules::rowMap(std::vector<RegionFlowRecord>{flow("2020-06-29 23:00:00", 1, 1)}),
                                             {"T", "In", "Out"}, kDay, kMinute);
    // The hour from 23:00 ends on the next date, so the end needs its own date and not just a new
    // hour.
    QCOMPARE(dayBook[1][0].toString(), QStringLiteral("2020-06-29 23:00~2020-06-30 00:00"));
}

void tst_AreaStatisticsRules::stayRowsAndRanges()
{
    RegionStayRecord a;
    a.time = "2024-05-31 23:00:00";
    a.averageStay = 4;
    a.peak = 9;
    // Copied from the first record; time, average and peak are then all replaced.
    RegionStayRecord b = a;
    b.time = "2024-06-01 00:00:00";
    b.averageStay = 2;
    b.peak = 3;
    // The later record is passed first, so the order expected below must come from the map and not
    // from the input.
    const QMap<QString, RegionStayRecord> map = rules::rowMap(std::vector<RegionStayRecord>{b, a});
    QCOMPARE(rules::stayTable(rules::Week, map, kDay, kMinute),
             (QList<QStringList>{{"2024-05-31 23:00", "4", "9"}, {"2024-06-01 00:00", "2", "3"}}));
    // A day has no peak column; its rows are minutes.
    QCOMPARE(rules::stayTable(rules::Day, map, kDay, kMinute)[0], (QStringList{"2024-05-31 23:00", "4"}));
    // A week's stay rows are hours: the range from 23:00 ends at midnight, here already in the
    // next month.
    const auto week = rules::stayWorkbook(rules::Week, map, {"T", "Avg", "Peak"}, kDay, kMinute);
    QCOMPARE(week[1], (QList<QVariant>{"2024-05-31 23:00~2024-06-01 00:00", 4, 9}));
    const auto dayBook = rules::stayWorkbook(rules::Day, map, {"T", "Avg"}, kDay, kMinute);
    // The same record is one minute long when read as a day's row, and the peak of 9 is left out
    // to fit the two headings.
    QCOMPARE(dayBook[1], (QList<QVariant>{"2024-05-31 23:00~2024-05-31 23:01", 4}));
    const auto month = rules::stayWorkbook(rules::Month, map, {"T", "Avg", "Peak"}, kDay, kMinute);
    // A month's rows are whole days, so the clock time is dropped from both ends; index 2 is the
    // second record, after the heading.
    QCOMPARE(month[2][0].toString(), QStringLiteral("2024-06-01~2024-06-02"));
    // The stay chart's axes: a day to minute 1440, a week to hour 168.
    QCOMPARE(rules::stayAxisEnd(rules::Day, day("2024-06-01")), 1440);
    // One label per hour plus the closing one at minute 1440: 1440 / 60 + 1 = 25.
    QCOMPARE(rules::stayAxisLabels(rules::Day, day("2024-06-01")).size(), 25);
    // The closing label belongs to the day after the week: 7 * 24 = 168 is the start of Monday 6
    // July.
    QCOMPARE(rules::stayAxisLabels(rules::Week, day("2020-07-02")).last(), (QPair<int, QString>{168, "06"}));
    // A month ends on its last day's own slot, 29 days giving 28, whereas day and week end one
    // past their last slot.
    QCOMPARE(rules::stayAxisEnd(rules::Month, day("2024-02-01")), 28);
}

QTEST_GUILESS_MAIN(tst_AreaStatisticsRules)
#include "tst_areastatisticsrules.moc"
