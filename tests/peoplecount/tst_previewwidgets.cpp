// The person-flow preview's parts without a server: times cut to the minute
// and hour, the rolling staying series, the captions across midnight, the
// tiles (digits, levels, lit blocks, a maximum of 0), each chart's y range,
// the ratio texts and arrows, the display mode by right, the mode file, the
// light panel and the fold strip.

#include "peoplecount/preview/areacharts.h"
#include "peoplecount/preview/areasettingdialog.h"
#include "peoplecount/preview/countinglineplayer.h"
#include "peoplecount/preview/flowcharts.h"
#include "peoplecount/preview/lightmodewidgets.h"
#include "peoplecount/preview/previewrules.h"
#include "peoplecount/preview/specialprogressbar.h"
#include "clientlib/look/qssformathelper.h"
#include "tests/support/testenvironment.h"

#include <QtCharts/QValueAxis>
#include <QtCore/QFile>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// Checks the preview's rules and widgets with fixed inputs and no server, mostly as tables of rows
// that pair an input with the expected result. The pure functions of previewrules are called
// directly, while widgets are fed through their setters and read back through named child labels,
// axes and accessors. at() turns a written time into a QDateTime and ys() turns plain values into
// chart points, so the rows stay readable. The tests share nothing but the colours loaded at the
// start and the display mode's settings file, which its test removes before and after use.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Numbers the values from 0 for x: {12, 250, 40} becomes (0, 12), (1, 250), (2, 40). The y ranges
// under test do not depend on x.
QList<QPointF> ys(const QList<double> &values)
{
    QList<QPointF> points;
    double x = 0;
    for (double y : values)
        points.append(QPointF(x++, y));
    return points;
}

} // namespace

// countingLines() passes its line as a test column, and those go through QVariant, which needs a
// metatype.
Q_DECLARE_METATYPE(std::vector<float>)

class tst_PreviewWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void alignsToTheMinuteAndHour();
    void captionsAcrossMidnight_data();
    void captionsAcrossMidnight();
    void rollingStaySeries();
    void tiles_data();
    void tiles();
    void enteredAndLeftTilesHaveNoBar();
    void chartRanges_data();
    void chartRanges();
    void emptyChartsKeepTheirDefaults();
    void barsFollowTheChannelsAndClear();
    void ratioTextsAndArrows_data();
    void ratioTextsAndArrows();
    void modeByRight_data();
    void modeByRight();
    void modeFileReadsBackAndSurvivesGarbage();
    void countingLines_data();
    void countingLines();
    void lightPanel();
    void foldStrip();
};

void tst_PreviewWidgets::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // The path points into the source tree, so no installed resources are needed. If the colours
    // cannot be loaded, none of the tests run.
    QVERIFY(QssFormatHelper::getInstance()->loadColorFile(QStringLiteral(KELVANE_SOURCE_DIR "/resources/qss/default/deep.ini")));
}

void tst_PreviewWidgets::alignsToTheMinuteAndHour()
{
    const QDateTime t = at("2026-03-04 10:27:43");
    // The second argument picks the unit: 0 cuts the seconds, 1 the minutes as well.
    QCOMPARE(previewrules::alignDateTime(t, 0), at("2026-03-04 10:27:00"));
    QCOMPARE(previewrules::alignDateTime(t, 1), at("2026-03-04 10:00:00"));
    // A unit that is not known leaves the time as it is, seconds included.
    QCOMPARE(previewrules::alignDateTime(t, 7), t);
    // An invalid time stays invalid instead of turning into some real one.
    QVERIFY(!previewrules::alignDateTime(QDateTime(), 1).isValid());
}

void tst_PreviewWidgets::captionsAcrossMidnight_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("caption");
    // The caption names the last full hour, so the five minutes already gone of the current one do
    // not count. Hours have no leading zero.
    QTest::newRow("ten o'clock") << at("2026-03-04 10:05:00") << QStringLiteral("9:00~10:00");
    // The hour before 0 is 23 of the day before, so the start has to wrap and not become -1.
    QTest::newRow("twenty past midnight") << at("2026-03-04 00:20:00") << QStringLiteral("23:00~0:00");
    // Exactly on the hour, the hour that has just ended is the last full one.
    QTest::newRow("one o'clock") << at("2026-03-04 01:00:00") << QStringLiteral("0:00~1:00");
}

void tst_PreviewWidgets::captionsAcrossMidnight()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, caption);
    QCOMPARE(previewrules::lastHourCaption(now), caption);
}

void tst_PreviewWidgets::rollingStaySeries()
{
    const QDateTime t0 = at("2026-03-04 10:00:00");
    QList<QPointF> points;
    // Point i lies 29 - i minutes after ten: the first is 10:29 with the value 0, the thirtieth
    // 10:00 with the value 29. The reversed order makes the later checks depend on sorting.
    for (int i = 0; i < 30; ++i)
        points.append(QPointF(double(t0.addSecs(60 * (29 - i)).toMSecsSinceEpoch()), i)); // newest first
    // Thirty points: a refresh of the last minute adds, nothing goes.
    const QDateTime last = t0.addSecs(29 * 60);
    previewrules::rollStayPoints(points, last, 100);
    // Below 31 points the new one is added even though 10:29 is in the series already.
    QCOMPARE(points.size(), 31);
    // At 31 the series is sorted; the same minute again replaces the last.
    previewrules::rollStayPoints(points, last, 101);
    // Now the series is full, so a value for a minute it already ends with takes the last point's
    // place.
    QCOMPARE(points.size(), 31);
    // The 10:00 point began as the thirtieth and is now the first, which shows the sorting by
    // time.
    QCOMPARE(points.first().x(), double(t0.toMSecsSinceEpoch()));
    // The 100 of the call before has given way to 101.
    QCOMPARE(points.last(), QPointF(double(last.toMSecsSinceEpoch()), 101));
    // A new minute drops the oldest.
    previewrules::rollStayPoints(points, last.addSecs(60), 7);
    // 10:30 came in and 10:00 went out, so the length stays at 31.
    QCOMPARE(points.size(), 31);
    // The window has moved on by one minute and now starts at 10:01.
    QCOMPARE(points.first().x(), double(t0.addSecs(60).toMSecsSinceEpoch()));
    QCOMPARE(points.last().y(), 7.0);
}

void tst_PreviewWidgets::tiles_data()
{
    // The columns hold the alarm number before the maximum, while setPersonNum() takes the maximum
    // first. Keep that in mind when adding a row.
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("persons");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("lit");
    QTest::addColumn<int>("blocks");
    // With nobody inside, the tile has a picture of its own, although the level is 0 as in the
    // normal state. A large tile has 29 blocks, a small one 19.
    QTest::newRow("empty") << true << 0 << 200 << 500 << "00000000" << 0 << "bg_stay_peopleCounting" << 0 << 29;
    // 123 of 500 is 24.6 percent. Six blocks fit a percentage cut to 24 first: 24 * 29 / 100 =
    // 6.96, cut to 6. Working from 123 * 29 / 500 = 7.1 would light seven.
    QTest::newRow("normal") << true << 123 << 200 << 500 << "00000123" << 0 << "bg_stay_peopleCounting_normal" << 6 << 29;
    // 250 has passed the alarm number 200 but not the maximum 500, hence level 1. Half of 29
    // blocks is 14.5, cut to 14.
    QTest::newRow("alarm 1") << true << 250 << 200 << 500 << "00000250" << 1 << "bg_stay_peopleCounting_alarm1" << 14
                             << 29;
    // Above the maximum the bar stops at its 29 blocks, and the digits still show the real number.
    QTest::newRow("full") << true << 600 << 200 << 500 << "00000600" << 2 << "bg_stay_peopleCounting_alarm2" << 29 << 29;
    // Eight digits are the least width, not a limit: a longer number is shown whole.
    QTest::newRow("nine digits") << false << 123456789 << 200 << 500 << "123456789" << 2
                                 << "bg_stay_peopleCounting_alarm2" << 19 << 19;
    // No maximum: the area reads as full, nothing divides by 0.
    QTest::newRow("maximum 0") << false << 3 << 0 << 0 << "00000003" << 2 << "bg_stay_peopleCounting_alarm2" << 19 << 19;
    // A negative maximum counts as none, just like 0.
    QTest::newRow("maximum unset") << false << 3 << -99999 << -99999 << "00000003" << 2
                                   << "bg_stay_peopleCounting_alarm2" << 19 << 19;
    // Nobody inside comes before the missing maximum: the tile reads as empty, not as full.
    QTest::newRow("maximum 0, empty") << false << 0 << 0 << 0 << "00000000" << 0 << "bg_stay_peopleCounting" << 0 << 19;
}

void tst_PreviewWidgets::tiles()
{
    QFETCH(bool, large);
    QFETCH(int, persons);
    QFETCH(int, alarm);
    QFETCH(int, maximum);
    QFETCH(QString, digits);
    QFETCH(int, level);
    QFETCH(QString, picture);
    QFETCH(int, lit);
    QFETCH(int, blocks);
    SpecialProgressBarWidget tile;
    // Type 0 is the kind of tile that has a bar. Its size is chosen here, before the tile is first
    // shown.
    tile.setDisplayType(0, large);
    tile.show();
    tile.setPersonNum(persons, maximum, alarm);
    QCOMPARE(tile.findChild<QLabel *>("labelNumber")->text(), digits);
    QCOMPARE(tile.level(), level);
    QCOMPARE(tile.picture(), QStringLiteral(":images/home/charts/ai/%1.png").arg(picture));
    QVERIFY(tile.bar());
    // Polled, since the blocks may be made only once the show has been processed.
    QTRY_COMPARE(tile.bar()->blockCount(), blocks);
    // Size and place are fixed for each of the two tile sizes, so a change to the tile's layout
    // must change these numbers too.
    QCOMPARE(tile.bar()->size(), large ? QSize(337, 23) : QSize(224, 15));
    QCOMPARE(tile.bar()->pos(), large ? QPoint(86, 81) : QPoint(58, 57));
    // The blocks made at the first show take the value at once.
    QCOMPARE(tile.bar()->litCount(), lit);
    // Setting the same numbers again must change nothing, as happens when a refresh brings no
    // news.
    tile.setPersonNum(persons, maximum, alarm);
    QCOMPARE(tile.bar()->litCount(), lit);
    // Lit blocks in the level's colour, the others in the background's.
    const QString levelColours[] = {"#29C5C6", "#FF995C", "#E4340E"};
    // Block lit - 1 is the last lit one. An empty bar has none, and the index would be -1.
    if (lit > 0)
        QVERIFY(tile.bar()->blockStyle(lit - 1).contains(levelColours[level], Qt::CaseInsensitive));
    // Block number lit is the first dark one. In a full bar that index lies past the end, so it is
    // left out.
    if (lit < blocks)
        QVERIFY(tile.bar()->blockStyle(lit).contains(QStringLiteral("#191F28"), Qt::CaseInsensitive));
    // These values are refused: the call returns false and the lit blocks stay as they were.
    QVERIFY(!tile.bar()->setProgressValue(10, 3));
    QCOMPARE(tile.bar()->litCount(), lit);
}

void tst_PreviewWidgets::enteredAndLeftTilesHaveNoBar()
{
    // The other two types show a number alone. A new tile for each keeps one type from leaving
    // traces in the next.
    for (int type : {1, 2}) {
        SpecialProgressBarWidget tile;
        tile.setDisplayType(type, false);
        tile.show();
        // The number lies above both limits on purpose. The level must still be 0, because these
        // types have no alarm.
        tile.setPersonNum(70000, 50000, 50000);
        QVERIFY(!tile.bar());
        QCOMPARE(tile.level(), 0);
        QCOMPARE(tile.findChild<QLabel *>("labelNumber")->text(), QStringLiteral("00070000"));
        QCOMPARE(tile.findChild<QLabel *>("labelTitle")->geometry(), QRect(56, 0, 226, 18));
    }
}

void tst_PreviewWidgets::chartRanges_data()
{
    // The count axes and the speed axis get the same top value but differ in ticks: one more than
    // the maximum, up to 5 for counts and up to 3 for the speed.
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("countMax");
    QTest::addColumn<int>("countTicks");
    QTest::addColumn<int>("speedMax");
    QTest::addColumn<int>("speedTicks");
    // 0.6 is cut to 0 and then raised to 1, since an axis from 0 to 0 would have no height.
    QTest::newRow("0.6 truncates to 0") << QList<double>{0.6} << 1 << 2 << 1 << 2;
    QTest::newRow("1") << QList<double>{1, 0} << 1 << 2 << 1 << 2;
    QTest::newRow("2") << QList<double>{2, 1} << 2 << 3 << 2 << 3;
    // The row where the two rules part: 3 + 1 = 4 ticks for counts, while the speed axis stops at
    // 3.
    QTest::newRow("3") << QList<double>{0, 3} << 3 << 4 << 3 << 3;
    QTest::newRow("4") << QList<double>{4} << 4 << 5 << 4 << 3;
    // The top is cut, not rounded: 7.9 gives 7.
    QTest::newRow("7.9") << QList<double>{7.9, 2} << 7 << 5 << 7 << 3;
    // The largest value stands in the middle, so taking the first or last one would fail.
    QTest::newRow("250") << QList<double>{12, 250, 40} << 250 << 5 << 250 << 3;
}

void tst_PreviewWidgets::chartRanges()
{
    QFETCH(QList<double>, values);
    QFETCH(int, countMax);
    QFETCH(int, countTicks);
    QFETCH(int, speedMax);
    QFETCH(int, speedTicks);
    const QDateTime end = at("2026-03-04 10:00:00");
    // A failed check in here returns from the lambda alone, so the remaining charts are still
    // checked. The null test comes first because the next lines use the axis.
    const auto check = [](QtCharts::QValueAxis *axis, int max, int ticks) {
        QVERIFY(axis);
        QCOMPARE(axis->min(), 0.0);
        QCOMPARE(axis->max(), double(max));
        QCOMPARE(axis->tickCount(), ticks);
    };
    AreaChartLeftWidget left;
    // The left chart spans half an hour, 1800 seconds; the right one spans six hours, 21600
    // seconds.
    left.setChartData(end.addSecs(-1800), end, ys(values));
    check(left.areaChart().yAxis(), countMax, countTicks);
    AreaChartRightWidget right;
    right.setChartData(0, 0, end.addSecs(-21600), end, ys(values));
    check(right.areaChart().yAxis(), speedMax, speedTicks);
    LineChartEnterTotalWidget total;
    // The values go in as the middle one of three series. The other two are empty and must not
    // affect the range.
    total.setChartData(end.addSecs(-21600), end, 5, {}, ys(values), {});
    check(total.countAxis(), countMax, countTicks);
    LineChartEnterOrLeaveWidget today;
    today.setChartData({}, ys(values));
    check(today.countAxis(), countMax, countTicks);
    QList<ChannelFlow> channels;
    // Bars take whole numbers, so 7.9 arrives as 7, the same top the other charts reach by
    // cutting. The value's text serves as an id to keep the channels apart.
    for (double v : values)
        channels.append({QString::number(v), QStringLiteral("Gate"), 0, int(v)});
    BarChartEnterOrLeaveWidget bars;
    bars.setChartData(channels);
    check(bars.countAxis(), countMax, countTicks);
}

void tst_PreviewWidgets::emptyChartsKeepTheirDefaults()
{
    const QDateTime end = at("2026-03-04 10:00:00");
    AreaChartLeftWidget left;
    left.setChartData(end.addSecs(-1800), end, {});
    // Without points the value stays blank; a 0 would claim that somebody had counted.
    QCOMPARE(left.findChild<QLabel *>("labelAreaPersonNumValue")->text(), QString());
    // The axis keeps a range of its own, so an empty chart is still drawn with a scale.
    QCOMPARE(left.areaChart().yAxis()->max(), 5000.0);
    QCOMPARE(left.areaChart().yAxis()->tickCount(), 5);
    // Points out of order: the latest gives the value.
    left.setChartData(end.addSecs(-1800), end, {QPointF(3000, 9), QPointF(1000, 4), QPointF(2000, 12)});
    // The point at 3000 decides although it comes first in the list, and its 9 is taken although
    // 12 is higher.
    QCOMPARE(left.findChild<QLabel *>("labelAreaPersonNumValue")->text(), QStringLiteral("9"));
    left.setChartData(end.addSecs(-1800), end, {});
    QCOMPARE(left.areaChart().yAxis()->tickCount(), 5); // the last count stays

    AreaChartRightWidget right;
    // The first ratio belongs to yesterday's comparison, the second to last week's. Both are given
    // apart from the points.
    right.setChartData(12.34f, 0, end.addSecs(-21600), end, {});
    QCOMPARE(right.findChild<QLabel *>("labelPersonSpeedValue")->text(), QString());
    QCOMPARE(right.areaChart().yAxis()->max(), 3000.0);
    // The ratio shows even though there is no speed, since it does not come from the series.
    QVERIFY(right.findChild<QLabel *>("labelYesterdayCompareValue")->text().contains(QStringLiteral("12.3%")));

    LineChartEnterTotalWidget total;
    // The total is handed over as a number of its own, so 42 shows with all three series empty.
    total.setChartData(end.addSecs(-21600), end, 42, {}, {}, {});
    // This chart's default is 50000, ten times that of today's chart below.
    QCOMPARE(total.countAxis()->max(), 50000.0);
    QCOMPARE(total.findChild<QLabel *>("labelPersonNumValue")->text(), QStringLiteral("42"));
    LineChartEnterOrLeaveWidget today;
    today.setChartData({}, {});
    QCOMPARE(today.countAxis()->max(), 5000.0);
}

void tst_PreviewWidgets::barsFollowTheChannelsAndClear()
{
    BarChartEnterOrLeaveWidget bars;
    // Two channels of one name stay two bars.
    bars.setChartData({{"a", "A-Gate", 12, 3}, {"b", "A-Gate", 5, 1}, {"c", "B-Gate", 0, 0}});
    // The channels are told apart by their ids a and b, so a shared name does not merge them.
    QCOMPARE(bars.categories().size(), 3);
    QCOMPARE(bars.categories().at(2), QStringLiteral("B-Gate"));
    // The height follows the number of bars: 210 for these three, 100 once they are gone.
    QCOMPARE(bars.host()->height(), 210);
    // An hour without anyone clears the bars.
    bars.setChartData({});
    // An empty list has to remove the old bars. Left standing, they would pass for the new hour's
    // figures.
    QVERIFY(bars.categories().isEmpty());
    QCOMPARE(bars.host()->height(), 100);
    bars.setTimeText(QStringLiteral("9:00~10:00"));
    QCOMPARE(bars.findChild<QLabel *>("labelTime")->text(), QStringLiteral("9:00~10:00"));
}

void tst_PreviewWidgets::ratioTextsAndArrows_data()
{
    QTest::addColumn<float>("ratio");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("up");
    // No change counts as not up, so 0 gets the down picture. The arrow turns up for values above
    // 0.
    QTest::newRow("0") << 0.0f << "0.0%" << false;
    // One decimal is kept: 12.34 becomes 12.3.
    QTest::newRow("12.34") << 12.34f << "12.3%" << true;
    // The minus sign stays in the text, in addition to the arrow.
    QTest::newRow("-50") << -50.0f << "-50.0%" << false;
}

void tst_PreviewWidgets::ratioTextsAndArrows()
{
    QFETCH(float, ratio);
    QFETCH(QString, text);
    QFETCH(bool, up);
    QCOMPARE(previewrules::ratioText(ratio), text);
    QCOMPARE(previewrules::ratioUp(ratio), up);
    AreaChartRightWidget right;
    // The ratio goes in second, which is last week's, so the label read below must be that one.
    right.setChartData(0, ratio, QDateTime::currentDateTime().addSecs(-3600), QDateTime::currentDateTime(), {});
    const QString html = right.findChild<QLabel *>("labelLastWeekCompareValue")->text();
    QVERIFY2(html.contains(text), qPrintable(html));
    // The arrow is a picture inside the label's rich text, so it is recognised by its file name.
    QVERIFY(html.contains(up ? QStringLiteral("state_up.png") : QStringLiteral("state_down.png")));
}

void tst_PreviewWidgets::modeByRight_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("mode");
    // Of the modes here, 1 is the one that needs the right.
    QTest::newRow("management with the right") << 1 << true << 1;
    // Without the right, mode 1 falls back to the preview, 0, rather than to the light mode.
    QTest::newRow("management without") << 1 << false << 0;
    // Mode 2 stays as stored, whether or not the user has the right.
    QTest::newRow("light without") << 2 << false << 2;
    QTest::newRow("preview") << 0 << true << 0;
    // A number that stands for no mode also ends in the preview, even with the right.
    QTest::newRow("unknown 5") << 5 << true << 0;
}

void tst_PreviewWidgets::modeByRight()
{
    QFETCH(int, stored);
    QFETCH(bool, right);
    QFETCH(int, mode);
    QCOMPARE(previewrules::displayModeFor(stored, right), mode);
}

void tst_PreviewWidgets::modeFileReadsBackAndSurvivesGarbage()
{
    AreaSettingDialog dialog;
    // A file left by an earlier run would hide the default. With no file the mode is 0.
    QFile::remove(AreaSettingDialog::settingsPath());
    QCOMPARE(dialog.getDisplayMode(), 0);
    QVERIFY(dialog.saveDisplayMode(2));
    // A second dialog reads the value, so it must come from the file and not from the first one's
    // memory.
    QCOMPARE(AreaSettingDialog().getDisplayMode(), 2);
    QFile file(AreaSettingDialog::settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The length is given because the text starts with a zero byte, where a plain string would
    // end. The 20 bytes include the closing zero.
    file.write("\x00\xff[info\nmode=\x01zz\n=\n", 20);
    file.close();
    // The same dialog that saved 2 now gives 0: it reads the file at each call and takes the
    // default when it finds no usable mode.
    QCOMPARE(dialog.getDisplayMode(), 0);
    // The dialog offers what the user may choose (signed out: no
    // management) and confirms what it shows.
    QSignalSpy changed(&dialog, &AreaSettingDialog::modeChanged);
    // Stores a mode that a signed-out user is not offered, to see what the dialog makes of it.
    QVERIFY(dialog.saveDisplayMode(1));
    dialog.showDisplayModeDialog();
    auto *modes = dialog.findChild<QComboBox *>("comboBoxShowMode");
    // The two entries are modes 0 and 2. The stored 1 is not among them, so the box shows 0.
    QCOMPARE(modes->count(), 2);
    QCOMPARE(modes->currentData().toInt(), 0);
    dialog.findChild<QPushButton *>("pushButtonCancel")->click();
    // Cancel writes nothing, so the file still holds 1 although the box showed 0. The mode comes
    // back as stored, without a look at the right.
    QCOMPARE(dialog.getDisplayMode(), 1);
    // The spy was there before the save above, so this also shows that saving alone sends no
    // signal.
    QCOMPARE(changed.count(), 0);
    dialog.showDisplayModeDialog();
    // Chosen by its data, since the position of mode 2 depends on how many modes are offered.
    modes->setCurrentIndex(modes->findData(2));
    dialog.findChild<QPushButton *>("pushButtonOk")->click();
    // Confirming sends the new mode once and stores it as well.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 2);
    QCOMPARE(dialog.getDisplayMode(), 2);
    QFile::remove(AreaSettingDialog::settingsPath());
}

void tst_PreviewWidgets::countingLines_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("regionType");
    QTest::addColumn<std::vector<float>>("line");
    QTest::addColumn<int>("ruleDirection");
    QTest::addColumn<int>("areaDirection");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("rightward");
    // Two points in one list, x before y: from (100, 500) to (1800, 500).
    const std::vector<float> line{100, 500, 1800, 500};
    // Entering goes rightward when the rule's and the area's direction are equal, as 1 and 1 here.
    // With 1 and 2 it goes the other way.
    QTest::newRow("positive enters") << true << 1 << line << 1 << 1 << 1 << true;
    QTest::newRow("negative enters") << true << 1 << line << 1 << 2 << 1 << false;
    // Both are turned round, 2 and 2, so they agree again and the result is true as in the first
    // row.
    QTest::newRow("rule the other way, negative enters") << true << 1 << line << 2 << 2 << 1 << true;
    QTest::newRow("rule off") << false << 1 << line << 1 << 1 << 0 << false;
    QTest::newRow("an area, no line") << true << 2 << line << 1 << 1 << 0 << false;
    // Four zeros mean that no line was drawn; a line without length is left out.
    QTest::newRow("line never set") << true << 1 << std::vector<float>{0, 0, 0, 0} << 1 << 1 << 0 << false;
    // Fewer than four numbers cannot make two points, so the result is empty and nothing is read
    // past the end.
    QTest::newRow("line cut short") << true << 1 << std::vector<float>{1, 2} << 1 << 1 << 0 << false;
}

void tst_PreviewWidgets::countingLines()
{
    QFETCH(bool, enabled);
    QFETCH(int, regionType);
    QFETCH(std::vector<float>, line);
    QFETCH(int, ruleDirection);
    QFETCH(int, areaDirection);
    QFETCH(int, count);
    QFETCH(bool, rightward);
    const QVector<CountingLine> lines = CountingLinePlayer::linesFrom(line, ruleDirection, enabled, regionType, areaDirection);
    QCOMPARE(lines.size(), count);
    // first() must not be called on an empty list, which the rows with a count of 0 give.
    if (count) {
        QCOMPARE(lines.first().line, QLineF(100, 500, 1800, 500));
        QCOMPARE(lines.first().entersRightward, rightward);
    }
}

void tst_PreviewWidgets::lightPanel()
{
    LightModeCenterWidget panel;
    auto *state = panel.findChild<QLabel *>("labelState");
    // One place is left of 50, so people may still enter.
    panel.updatePersonNum(49, 1, 50);
    QCOMPARE(state->property("state").toString(), QStringLiteral("enter"));
    QVERIFY(panel.showsGo());
    // The light changes when the maximum is reached, not when it is passed.
    panel.updatePersonNum(50, 0, 50);
    QCOMPARE(state->property("state").toString(), QStringLiteral("stop"));
    QVERIFY(!panel.showsGo());
    // A maximum of 0 admits nobody: the panel stops although the area is empty.
    panel.updatePersonNum(0, 0, 0);
    QCOMPARE(state->property("state").toString(), QStringLiteral("stop"));
    QCOMPARE(panel.findChild<QLabel *>("labelAreaPersonRemainValue")->text(), QStringLiteral("0"));
    auto *light = panel.findChild<QLabel *>("labelLightImg");
    // The picture's size depends on the panel's width, with the step between 950 and 951. Both
    // sides are tried to pin it down.
    panel.resize(951, 600);
    panel.show();
    QTRY_COMPARE(light->size(), QSize(466, 524));
    panel.resize(950, 600);
    QTRY_COMPARE(light->size(), QSize(279, 314));
    QSignalSpy full(&panel, &LightModeCenterWidget::fullScreen);
    auto *button = panel.findChild<QPushButton *>("pushButtonFullScreen");
    // One button switches both ways, so the two clicks must report true and then false.
    button->click();
    button->click();
    QCOMPARE(full.count(), 2);
    QCOMPARE(full.at(0).at(0).toBool(), true);
    QCOMPARE(full.at(1).at(0).toBool(), false);
}

void tst_PreviewWidgets::foldStrip()
{
    ExpandToolWidget strip;
    QSignalSpy changed(&strip, &ExpandToolWidget::expandStatusChanged);
    auto *button = strip.findChild<QPushButton *>("pushButtonExpand");
    // The first click reports true and changes the picture to menu_show; the second one reverses
    // both.
    button->click();
    QVERIFY(button->styleSheet().contains(QStringLiteral("menu_show.png")));
    button->click();
    QVERIFY(button->styleSheet().contains(QStringLiteral("menu_hidden.png")));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    // The strip's own width is still 7 after folding and unfolding.
    QCOMPARE(strip.width(), 7);
}

// Creates the QApplication first, without which no widget or chart could be built.
QTEST_MAIN(tst_PreviewWidgets)
#include "tst_previewwidgets.moc"
