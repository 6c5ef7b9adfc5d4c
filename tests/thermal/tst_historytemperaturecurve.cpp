// The history curve without a server: lines for at most eight areas with
// their buttons and colours, the line chooser, the value kinds, and the zoom
// between the day and an hour.

#include "thermal/choiceshowlinewidget.h"
#include "thermal/historytemperaturecurve.h"

#include "clientlib/charts/znchartview.h"
#include "message/thermalmessages.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "tests/support/testenvironment.h"

#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// Areas 1..n, an hour of samples each at 10:xx; area a's maximum is 20 + a.
ThermalAreaRecords records(int n)
{
    // The result is keyed by area id, and each list holds six samples, from 10:00 to 10:50.
    ThermalAreaRecords all;
    for (int a = 1; a <= n; ++a) {
        std::vector<ST_MsgGetThermalHistAreaTemp> list;
        for (int m = 0; m < 60; m += 10) {
            ST_MsgGetThermalHistAreaTemp r;
            r.area_id = a;
            r.area_name = "Area " + std::to_string(a);
            // The minute is padded to two digits, so 0 gives "10:00:00".
            r.time = QStringLiteral("2026-03-01 10:%1:00").arg(m, 2, 10, QLatin1Char('0')).toStdString();
            // The three kinds differ within an area, so a test can tell which one is drawn: area
            // 10 has a maximum of 30, an average of 20 and a minimum of 5.
            r.max_temperature = 20.0f + a;
            r.average_temperature = 10.0f + a;
            r.min_temperature = 5.0f;
            list.push_back(r);
        }
        all.insert(a, list);
    }
    return all;
}

// A hidden area still has its series, so the lines on screen are found by visibility. The ids come
// back in the order of seriesAreas(), which the comparisons rely on.
QList<int> visibleLines(HistoryTemperatureCurve &curve)
{
    QList<int> ids;
    for (int id : curve.seriesAreas()) {
        if (curve.series(id)->isVisible())
            ids << id;
    }
    return ids;
}

} // namespace

// Each test builds its own curve, so chosen lines, time level and value kind don't carry over. The
// temperature unit and the language are shared by the whole process, and a test that changes them
// has to put them back.
class tst_HistoryTemperatureCurve : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void atMostEightLines();
    void chooserLimitsAndConfirm();
    void valueKindKeepsTheChoice();
    void zoom();
    void axesOfTheDayAndTheHour();
    void followsTheLanguage();
};

void tst_HistoryTemperatureCurve::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_HistoryTemperatureCurve::atMostEightLines()
{
    HistoryTemperatureCurve curve;
    curve.resize(900, 420);
    // Qt reports a child widget as not visible while its window is hidden, so the checks of the
    // buttons need the curve shown first.
    curve.show();
    curve.setHistoryData(records(10));
    // Ten areas give ten series; the limit of eight applies to visibility and not to what is
    // loaded.
    QCOMPARE(curve.seriesAreas().size(), 10);
    QCOMPARE(visibleLines(curve), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Button i, the line in that place and lineColor(i) belong together. Ids start at 1 here,
    // hence i + 1.
    const QList<QPushButton *> buttons = curve.areaButtons();
    for (int i = 0; i < 8; ++i) {
        QVERIFY(buttons[i]->isVisible());
        QCOMPARE(buttons[i]->text(), QStringLiteral("Area %1").arg(i + 1));
        QCOMPARE(curve.series(i + 1)->pen().color(), HistoryTemperatureCurve::lineColor(i));
    }
    QVERIFY(curve.findChild<QPushButton *>("pushButtonMoreAreas")->isVisible());
    // The axis spans every area, shown or not.
    QCOMPARE(curve.valueMinimum(), 21.0);
    // 30 is the maximum of area 10, whose line is hidden; the eight visible lines alone would end
    // at 28.
    QCOMPARE(curve.valueMaximum(), 30.0);
    // An area button hides its line and shows it again.
    buttons[2]->click();
    QVERIFY(!curve.series(3)->isVisible());
    buttons[2]->click();
    QVERIFY(curve.series(3)->isVisible());
    // Nothing handed over: no lines, no buttons.
    curve.setHistoryData({});
    // The button pointers collected before are used again below, so an empty load has to hide the
    // buttons and must not delete them.
    QVERIFY(curve.seriesAreas().isEmpty());
    QVERIFY(!buttons[0]->isVisible());
    QVERIFY(!curve.findChild<QPushButton *>("pushButtonMoreAreas")->isVisible());
}

void tst_HistoryTemperatureCurve::chooserLimitsAndConfirm()
{
    HistoryTemperatureCurve curve;
    curve.resize(900, 420);
    curve.show();
    curve.setInteractive(true);
    curve.setHistoryData(records(12));
    // The chooser is created by this click; chooser() gives its widget while it is open and null
    // once it has gone.
    curve.findChild<QPushButton *>("pushButtonMoreAreas")->click();
    ChoiceShowLineWidget *chooser = curve.chooser();
    QVERIFY(chooser);
    auto *all = chooser->findChild<QCheckBox *>("checkBoxAll");
    // "All" counts as ticked once the limit is reached, although areas 9 to 12 are not chosen.
    QVERIFY(all->isChecked());
    // isHidden() asks whether the label itself was hidden, whatever the state of its parents.
    QVERIFY(!chooser->findChild<QLabel *>("labelTip")->isHidden());
    for (int a = 1; a <= 8; ++a)
        QVERIFY(chooser->areaBox(a)->isChecked());
    // A ninth is refused.
    chooser->areaBox(9)->click();
    QVERIFY(!chooser->areaBox(9)->isChecked());
    // Areas 3 and 9: the first two buttons and colours.
    all->click();
    QVERIFY(!all->isChecked());
    chooser->areaBox(3)->click();
    chooser->areaBox(9)->click();
    chooser->findChild<QPushButton *>("pushButton")->click();
    QCOMPARE(visibleLines(curve), (QList<int>{3, 9}));
    QCOMPARE(curve.areaButtons()[0]->text(), QStringLiteral("Area 3"));
    QCOMPARE(curve.areaButtons()[1]->text(), QStringLiteral("Area 9"));
    // The colour follows the place among the shown lines, not the area id: area 9 is second, so it
    // takes colour 1.
    QCOMPARE(curve.series(9)->pen().color(), HistoryTemperatureCurve::lineColor(1));
    QVERIFY(curve.areaButtons()[2]->isHidden());
    // The chooser may disappear only after events have been processed, so this polls for it.
    QTRY_VERIFY(!curve.chooser());
    // Confirming none: no line, also after the next load; a new device
    // gives the first eight again.
    curve.findChild<QPushButton *>("pushButtonMoreAreas")->click();
    curve.chooser()->findChild<QCheckBox *>("checkBoxAll")->click(); // all on
    curve.chooser()->findChild<QCheckBox *>("checkBoxAll")->click(); // all off
    curve.chooser()->findChild<QPushButton *>("pushButton")->click();
    QVERIFY(visibleLines(curve).isEmpty());
    // An empty choice is a choice, so clearing and loading again must not fall back to the first
    // eight. That happens once setAreasChanged(true) comes before the clearing, as in the second
    // round.
    curve.clearShownLines();
    curve.setHistoryData(records(12));
    QVERIFY(visibleLines(curve).isEmpty());
    curve.setAreasChanged(true);
    curve.clearShownLines();
    curve.setHistoryData(records(12));
    QCOMPARE(visibleLines(curve).size(), 8);
}

void tst_HistoryTemperatureCurve::valueKindKeepsTheChoice()
{
    HistoryTemperatureCurve curve;
    curve.show();
    curve.setHistoryData(records(10));
    curve.findChild<QPushButton *>("pushButtonMoreAreas")->click();
    // The first eight are ticked at the start, so this clears them. Area 10 lies outside the
    // default eight, so a lost choice would show up in the comparison.
    curve.chooser()->findChild<QCheckBox *>("checkBoxAll")->click();
    curve.chooser()->areaBox(10)->click();
    curve.chooser()->findChild<QPushButton *>("pushButton")->click();
    QCOMPARE(visibleLines(curve), (QList<int>{10}));
    // This switches from maximum to average. Area 10 goes from 30 to 10 + 10 = 20, which is also
    // the highest average of the ten areas and so the top of the axis.
    curve.findChild<QPushButton *>("pushButtonMid")->click();
    QCOMPARE(visibleLines(curve), (QList<int>{10}));
    QCOMPARE(curve.series(10)->at(0).y(), 20.0);
    QCOMPARE(curve.valueMaximum(), 20.0);
}

void tst_HistoryTemperatureCurve::zoom()
{
    HistoryTemperatureCurve curve;
    curve.resize(1010, 420);
    curve.show();
    curve.setHistoryData(records(2));
    // The signal carries the hour, so last().first() is the hour most recently asked for and
    // count() shows whether a gesture sent anything.
    QSignalSpy hours(&curve, &HistoryTemperatureCurve::signal_timeCoefficient);
    // A chart view is a scroll area and gets its mouse events through the viewport, so the
    // gestures are sent there.
    QWidget *view = curve.chartView()->viewport();
    // Not interactive: nothing zooms.
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    QCOMPARE(hours.count(), 0);
    curve.setInteractive(true);
    const int width = curve.chartView()->width();
    // The area right of the axis band is split into 24 equal hours. 9.5 aims at the middle of hour
    // 9, so rounding to full pixels can't slip into a neighbouring hour.
    const int x = HistoryTemperatureCurve::kAxisBand + int((width - HistoryTemperatureCurve::kAxisBand) / 24.0 * 9.5);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(x, 100));
    QCOMPARE(hours.count(), 1);
    QCOMPARE(hours.last().first().toInt(), 9);
    QCOMPARE(curve.getTimeLevel(), 1);
    // Dragging left by more than 5 pixels: the next hour; 5 or less: nothing.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
    // From 400 to 394 is 6 pixels, which moves from hour 9 to 10. The next drag ends at 395, just
    // 5 pixels away, so the count stays at 2.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(394, 100));
    QCOMPARE(hours.last().first().toInt(), 10);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(395, 100));
    QCOMPARE(hours.count(), 2);
    // At the hour level a double click goes back to the day and sends 0, even though x still
    // points at the place of hour 9.
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(x, 100));
    QCOMPARE(hours.last().first().toInt(), 0);
    QCOMPARE(curve.getTimeLevel(), 0);
    // Every position names an hour of the day.
    QCOMPARE(HistoryTemperatureCurve::hourAt(0, width), 0);
    QCOMPARE(HistoryTemperatureCurve::hourAt(HistoryTemperatureCurve::kAxisBand, width), 0);
    // A position beyond the right edge is held at the last hour, 23, as one inside the axis band
    // is held at 0.
    QCOMPARE(HistoryTemperatureCurve::hourAt(width + 100, width), 23);
}

// The time axis reads in hours of the day (two decimals) or in minutes of
// the hour; the lines move in as they are drawn; a Fahrenheit display shows
// the converted values.
void tst_HistoryTemperatureCurve::axesOfTheDayAndTheHour()
{
    HistoryTemperatureCurve curve;
    curve.resize(900, 420);
    curve.show();
    curve.setHistoryData(records(2));
    // The axis is looked up anew on each call, as a load may replace it and a kept pointer would
    // then dangle. The result is null without a horizontal value axis, so it is verified before
    // its first use.
    const auto timeAxis = [&] {
        const auto axes = curve.chartView()->chart()->axes(Qt::Horizontal);
        return axes.isEmpty() ? nullptr : qobject_cast<QtCharts::QValueAxis *>(axes.first());
    };
    QVERIFY(timeAxis());
    QCOMPARE(timeAxis()->labelFormat(), QStringLiteral("%.2f"));
    // 25 ticks make 24 steps of one hour. At the hour level 31 ticks over 60 minutes make steps of
    // two minutes.
    QCOMPARE(timeAxis()->tickCount(), 25);
    QCOMPARE(timeAxis()->max(), 24.0);
    QCOMPARE(curve.chartView()->chart()->animationOptions(), QtCharts::QChart::SeriesAnimations);
    // The level is set before the load, and the axis is read after both.
    curve.setTimeLevel(1);
    curve.setHistoryData(records(2));
    QCOMPARE(timeAxis()->labelFormat(), QStringLiteral("%d"));
    QCOMPARE(timeAxis()->tickCount(), 31);
    QCOMPARE(timeAxis()->max(), 60.0);

    AppConfigTemperatureUnit fahrenheit;
    fahrenheit.TemperatureUnit = 1;
    AppConfigHelper::instance()->setTemperatureUnitConfig(fahrenheit);
    ThermalAreaRecords one = records(1);
    // The first sample of area 1 is the one at 10:00, which is point 0 of its line.
    one[1].front().max_temperature = 36.5f;
    curve.setHistoryData(one);
    // The shared setting is put back before the comparison, because a failing QCOMPARE leaves the
    // function at once and later tests would run in Fahrenheit. The curve keeps its converted
    // values: 36.5 * 1.8 + 32 = 97.7.
    AppConfigHelper::instance()->setTemperatureUnitConfig(AppConfigTemperatureUnit());
    QCOMPARE(float(curve.series(1)->at(0).y()), 97.7f);
}

// The caption, the buttons and the axis titles follow a change of language.
void tst_HistoryTemperatureCurve::followsTheLanguage()
{
    HistoryTemperatureCurve curve;
    curve.show();
    curve.setHistoryData(records(10));
    // The order matters, since the list is compared as a whole with wanted(): caption, four
    // buttons, then the time axis before the temperature axis.
    auto texts = [&] {
        QStringList out{curve.findChild<QLabel *>("labelCurve")->text()};
        for (const char *name : {"pushButtonHigh", "pushButtonMid", "pushButtonLow", "pushButtonMoreAreas"})
            out << curve.findChild<QPushButton *>(name)->text();
        const auto axes = curve.chartView()->chart()->axes();
        for (const QtCharts::QAbstractAxis *axis : axes)
            out << axis->titleText();
        return out;
    };
    // The texts are translated on each call, so the result depends on the language set at that
    // moment.
    auto wanted = [&] {
        return QStringList{AppLanguageTr::translate("TK_Curve"),       AppLanguageTr::translate("TK_HighTemp"),
                           AppLanguageTr::translate("TK_AvgTemp"),     AppLanguageTr::translate("TK_LowTemp"),
                           AppLanguageTr::translate("TK_MoreAreas"),   AppLanguageTr::translate("TK_Time"),
                           AppLanguageTr::translate("TK_Temperature")};
    };
    const QStringList before = texts();
    QCOMPARE(before, wanted());
    const QString was = AppLanguageTr::language();
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    // The event is sent by hand. sendEvent() returns after the widget has handled it, so the texts
    // can be read right away, and it leaves ownership with the caller, so one event serves both
    // changes.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&curve, &change);
    const QStringList chinese = texts();
    // This has to be collected before the language is put back, or it would hold the old texts.
    const QStringList expected = wanted();
    // The language is restored before the checks, so that a failure can't leave the tests that
    // follow in Chinese.
    AppLanguageTr::setLanguage(was);
    QCoreApplication::sendEvent(&curve, &change);
    // If the two languages gave equal texts, the next comparison would pass even for a curve that
    // ignores the event.
    QVERIFY(expected != before);
    QCOMPARE(chinese, expected);
    QCOMPARE(texts(), before);
}

// The generated main() creates the application object, which has to exist before a widget is
// built.
QTEST_MAIN(tst_HistoryTemperatureCurve)
#include "tst_historytemperaturecurve.moc"
