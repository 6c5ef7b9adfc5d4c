// The month calendar: the grid of six weeks, month and year navigation and
// their bounds, day clicks, the signals and the record-day marks.

#include "tests/support/testenvironment.h"
#include "video/zncalendarctrl.h"
#include "video/zndaybutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

// Drives a ZNCalendarCtrl through its setters, child widgets and month menu, then checks the dates
// it holds, the look of its day cells and the signals it emits. init() builds and shows a new
// calendar before each test row and cleanup() deletes it, so no date, mark or signal count carries
// over. Tests that choose a start date and count signals create their spies after it, so the
// counts cover only the action under test. Child widgets are found by object name, so renaming one
// in the control breaks the lookups here.
class tst_ZNCalendarCtrl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void gridStartsOnSunday_data();
    void gridStartsOnSunday();
    void monthButtonsStopAtTheYearsHeld_data();
    void monthButtonsStopAtTheYearsHeld();
    void monthMenuClampsTheDay_data();
    void monthMenuClampsTheDay();
    void typedYearEmitsMonthChanged();
    void greyDayMovesToItsMonth();
    void clickingTheSelectedDayEmitsNothing();
    void setCurrentDateCarriesTheClampedDate_data();
    void setCurrentDateCarriesTheClampedDate();
    void marksLastUntilTheMonthChanges();

private:
    // Looks the button up on each call, because the day a cell stands for depends on the month
    // shown. Callers use the result at once, so the date must lie in the six weeks on view.
    ZNDayButton *cell(const QDate &date) const { return m_cal->findDayButton(date); }
    // Has no parent, so it is owned here: created in init(), deleted and set back to null in
    // cleanup().
    ZNCalendarCtrl *m_cal = nullptr;
};

void tst_ZNCalendarCtrl::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ZNCalendarCtrl::init()
{
    m_cal = new ZNCalendarCtrl;
    m_cal->initCalendar();
    m_cal->show();
    // Mouse clicks and isVisible() checks need the window on screen; if it does not appear, the
    // row fails here rather than later in a misleading place.
    QVERIFY(QTest::qWaitForWindowExposed(m_cal));
}

void tst_ZNCalendarCtrl::cleanup()
{
    delete m_cal;
    m_cal = nullptr;
}

void tst_ZNCalendarCtrl::gridStartsOnSunday_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<QDate>("firstCell");
    QTest::addColumn<QDate>("lastCell");
    // No day of February comes first: 31 days of March and 11 of April fill the 42 cells.
    QTest::newRow("March 2020 starts on a Sunday") << QDate(2020, 3, 10) << QDate(2020, 3, 1) << QDate(2020, 4, 11);
    // Six days of January come first, 26 to 31; with 29 of February that makes 35, so the last
    // week is 1 to 7 March.
    QTest::newRow("February 2020 starts on a Saturday") << QDate(2020, 2, 3) << QDate(2020, 1, 26)
                                                        << QDate(2020, 3, 7);
}

void tst_ZNCalendarCtrl::gridStartsOnSunday()
{
    QFETCH(QDate, month);
    QFETCH(QDate, firstCell);
    QFETCH(QDate, lastCell);
    m_cal->setCurrentDate(month);
    const auto &cells = m_cal->dayButtons();
    QCOMPARE(cells.size(), 42);
    QCOMPARE(cells.first()->date(), firstCell);
    QCOMPARE(cells.last()->date(), lastCell);
    QCOMPARE(cells.first()->objectName(), QStringLiteral("DayButton1"));
    for (ZNDayButton *c : cells) {
        // Comparing month numbers is enough: 42 days reach only into neighbouring months, never
        // the same month of another year.
        const bool shown = c->date().month() == month.month();
        // Checks both directions at once: days outside the month are grey, and days of the month
        // are not.
        QCOMPARE(c->textColor() == QColor(QStringLiteral("#686868")), !shown);
    }
}

void tst_ZNCalendarCtrl::monthButtonsStopAtTheYearsHeld_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("shown");
    QTest::newRow("next from December 2035") << QDate(2035, 12, 5) << "m_pobjNextMonthButton" << QDate(2035, 12, 5);
    QTest::newRow("previous from January 1999") << QDate(1999, 1, 5) << "m_pobjPreMonthButton" << QDate(1999, 1, 5);
    // February has no 31st, so the day falls back to the 28th instead of spilling into March.
    QTest::newRow("next from 31 January") << QDate(2021, 1, 31) << "m_pobjNextMonthButton" << QDate(2021, 2, 28);
    QTest::newRow("previous into the year before") << QDate(2021, 1, 15) << "m_pobjPreMonthButton"
                                                   << QDate(2020, 12, 15);
}

void tst_ZNCalendarCtrl::monthButtonsStopAtTheYearsHeld()
{
    QFETCH(QDate, start);
    QFETCH(QString, button);
    QFETCH(QDate, shown);
    m_cal->setCurrentDate(start);
    QSignalSpy months(m_cal, &ZNCalendarCtrl::monthChanged);
    QTest::mouseClick(m_cal->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(m_cal->getCurrentDate(), shown);
    // At a bound the click must leave the date alone and stay silent. Any other click emits once,
    // also when it crosses a year, as from 15 January 2021 to 15 December 2020.
    QCOMPARE(months.count(), shown == start ? 0 : 1);
    if (shown != start)
        QVERIFY(m_cal->isMonthSwitched());
}

void tst_ZNCalendarCtrl::monthMenuClampsTheDay_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("shown");
    QTest::newRow("leap year") << QDate(2020, 1, 31) << QDate(2020, 2, 29);
    QTest::newRow("common year") << QDate(2021, 1, 31) << QDate(2021, 2, 28);
    QTest::newRow("day that exists") << QDate(2021, 1, 12) << QDate(2021, 2, 12);
}

// Each row picks February from a January date. The day is kept if February has it and otherwise
// cut to the last one: 31 becomes 29 in 2020 and 28 in 2021, while 12 stays 12.
void tst_ZNCalendarCtrl::monthMenuClampsTheDay()
{
    QFETCH(QDate, start);
    QFETCH(QDate, shown);
    m_cal->setCurrentDate(start);
    QSignalSpy months(m_cal, &ZNCalendarCtrl::monthChanged);
    m_cal->monthMenu()->actions().at(1)->trigger(); // February
    QCOMPARE(m_cal->getCurrentDate(), shown);
    QCOMPARE(months.count(), 1);
    QCOMPARE(m_cal->findChild<QPushButton *>("pushButtonMonth")->text(), QStringLiteral("02"));
    // The month already shown changes nothing.
    m_cal->monthMenu()->actions().at(1)->trigger();
    QCOMPARE(months.count(), 1);
}

void tst_ZNCalendarCtrl::typedYearEmitsMonthChanged()
{
    // A leap day, so that moving to 2023 also has to shorten the day.
    m_cal->setCurrentDate(QDate(2024, 2, 29));
    QSignalSpy years(m_cal, &ZNCalendarCtrl::yearChanged);
    QSignalSpy months(m_cal, &ZNCalendarCtrl::monthChanged);
    auto *yearButton = m_cal->findChild<QPushButton *>("pushButtonYear");
    auto *spin = m_cal->findChild<QSpinBox *>("spinBoxYear");
    QTest::mouseClick(yearButton, Qt::LeftButton);
    QVERIFY(spin->isVisible());
    // The year typed and confirmed with Return.
    const auto typeYear = [&](const char *year) {
        spin->setFocus();
        // With the old year selected, the typed digits replace it instead of being added to it.
        spin->selectAll();
        QTest::keyClicks(spin, QLatin1String(year));
        QTest::keyClick(spin, Qt::Key_Return);
    };
    // Confirming the year already held is no change and emits nothing.
    typeYear("2024");
    QCOMPARE(months.count(), 0);
    QTest::mouseClick(yearButton, Qt::LeftButton);
    QVERIFY(spin->isVisible());
    typeYear("2023");
    QVERIFY(!spin->isVisible());
    // A typed year is announced by monthChanged alone, unlike setCurrentDate(), which emits
    // yearChanged when the year differs.
    QCOMPARE(years.count(), 0);
    QCOMPARE(months.count(), 1);
    QCOMPARE(m_cal->getCurrentDate(), QDate(2023, 2, 28));
    QCOMPARE(yearButton->text(), QStringLiteral("2023"));
}

void tst_ZNCalendarCtrl::greyDayMovesToItsMonth()
{
    m_cal->setCurrentDate(QDate(2020, 3, 10));
    QSignalSpy months(m_cal, &ZNCalendarCtrl::monthChanged);
    QSignalSpy days(m_cal, &ZNCalendarCtrl::dayChanged);
    // Two spies count separately and can't tell which signal came first, so both slots write to
    // one list.
    QList<QString> order;
    connect(m_cal, &ZNCalendarCtrl::monthChanged, this, [&] { order << QStringLiteral("month"); });
    connect(m_cal, &ZNCalendarCtrl::dayChanged, this, [&] { order << QStringLiteral("day"); });
    // 2 April is in March's grid, which runs to 11 April.
    QTest::mouseClick(cell(QDate(2020, 4, 2)), Qt::LeftButton);
    QCOMPARE(order, QList<QString>({"month", "day"}));
    QCOMPARE(m_cal->getCurrentDate(), QDate(2020, 4, 2));
    QCOMPARE(m_cal->getSelectedDate(), QDate(2020, 4, 2));
    QVERIFY(cell(QDate(2020, 4, 2))->isFrameVisible());
    // A day of the shown month only moves the frame.
    QTest::mouseClick(cell(QDate(2020, 4, 20)), Qt::LeftButton);
    // The second click stays within April: still one month signal, but one day signal for each
    // click.
    QCOMPARE(months.count(), 1);
    QCOMPARE(days.count(), 2);
    QVERIFY(!cell(QDate(2020, 4, 2))->isFrameVisible());
    QVERIFY(cell(QDate(2020, 4, 20))->isFrameVisible());
}

void tst_ZNCalendarCtrl::clickingTheSelectedDayEmitsNothing()
{
    QSignalSpy days(m_cal, &ZNCalendarCtrl::dayChanged);
    QTest::mouseClick(cell(m_cal->getSelectedDate()), Qt::LeftButton);
    QCOMPARE(days.count(), 0);
}

void tst_ZNCalendarCtrl::setCurrentDateCarriesTheClampedDate_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("given");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("signal");
    QTest::newRow("2040 shows 2035") << QDate(2030, 5, 1) << QDate(2040, 6, 9) << QDate(2035, 6, 9) << "year";
    // The year is clamped before the day: 2040 becomes 2035, which has no 29 February, so the day
    // becomes 28.
    QTest::newRow("leap day of 2040") << QDate(2030, 5, 1) << QDate(2040, 2, 29) << QDate(2035, 2, 28) << "year";
    QTest::newRow("1990 shows 1999") << QDate(2030, 5, 1) << QDate(1990, 1, 3) << QDate(1999, 1, 3) << "year";
    QTest::newRow("same year") << QDate(2030, 5, 1) << QDate(2030, 8, 1) << QDate(2030, 8, 1) << "month";
    // A new day in the same month is taken over without either signal.
    QTest::newRow("same month") << QDate(2030, 5, 1) << QDate(2030, 5, 20) << QDate(2030, 5, 20) << "";
    // The change is judged on the clamped date: 2040 becomes 2035, the year already held, so
    // nothing is emitted although the given year differs.
    QTest::newRow("2040 again while 2035 is shown") << QDate(2035, 6, 1) << QDate(2040, 6, 9) << QDate(2035, 6, 9)
                                                    << "";
}

void tst_ZNCalendarCtrl::setCurrentDateCarriesTheClampedDate()
{
    QFETCH(QDate, start);
    QFETCH(QDate, given);
    QFETCH(QDate, shown);
    QFETCH(QString, signal);
    m_cal->setCurrentDate(start);
    QSignalSpy years(m_cal, &ZNCalendarCtrl::yearChanged);
    QSignalSpy months(m_cal, &ZNCalendarCtrl::monthChanged);
    m_cal->setCurrentDate(given);
    QCOMPARE(m_cal->getCurrentDate(), shown);
    // At most one of the two signals comes: going from May 2030 to June 2035 changes the month
    // too, yet only yearChanged is expected.
    QCOMPARE(years.count(), signal == QLatin1String("year") ? 1 : 0);
    QCOMPARE(months.count(), signal == QLatin1String("month") ? 1 : 0);
    // The signal must carry the clamped date, not the one given. Rows with an empty name have no
    // emission to read.
    if (!signal.isEmpty())
        QCOMPARE((signal == QLatin1String("year") ? years : months).at(0).at(0).toDate(), shown);
}

void tst_ZNCalendarCtrl::marksLastUntilTheMonthChanges()
{
    m_cal->setCurrentDate(QDate(2026, 3, 1));
    // The date in 2027 has no cell in March's grid; it must not disturb the marks that do.
    m_cal->markRecordDays({QDate(2026, 3, 2), QDate(2026, 3, 15), QDate(2027, 1, 1)});
    QVERIFY(cell(QDate(2026, 3, 2))->isSelected());
    QCOMPARE(cell(QDate(2026, 3, 2))->property("stated").toString(), QStringLiteral("selected"));
    QVERIFY(!cell(QDate(2026, 3, 3))->isSelected());
    // False while the marks stand; the two clicks below make it true although they end on the
    // month they began with.
    QVERIFY(!m_cal->isMonthSwitched());
    QTest::mouseClick(m_cal->findChild<QPushButton *>("m_pobjNextMonthButton"), Qt::LeftButton);
    QTest::mouseClick(m_cal->findChild<QPushButton *>("m_pobjPreMonthButton"), Qt::LeftButton);
    // Coming back to March does not bring the marks back; they have to be set again.
    QVERIFY(!cell(QDate(2026, 3, 2))->isSelected());
    QVERIFY(m_cal->isMonthSwitched());
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source
// file, not in a header.
QTEST_MAIN(tst_ZNCalendarCtrl)
#include "tst_zncalendarctrl.moc"
