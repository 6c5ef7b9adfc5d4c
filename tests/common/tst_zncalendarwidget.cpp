// The date-time range pop-up.

#include "clientlib/i18n/applanguagetr.h"
#include "common/zncalendarwidget.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QTextCharFormat>
#include <QtTest/QtTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

#include <memory>

namespace {
// Counts back from the current date, so any positive count stays below the calendars' maximum date
// and is not pulled back to it.
QDateTime daysAgo(int days, const QTime &time)
{
    return QDateTime(WallClock::currentDate().addDays(-days), time);
}
} // namespace

// The tests build a fresh pop-up each and mostly drive it as a page would: choose a mode, hand
// over two times with showWithTimes, press a button or key, then read signalDataTimeChanged and
// what is visible. Child widgets are looked up by object name, so renaming one breaks these tests.
class tst_ZNCalendarWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void formAsDesigned();
    void confirmRules_data();
    void confirmRules();
    void modeThreeTodayAfterCurrentHourRefused();
    void enterConfirms();
    void closeButtonEmitsNothing();
    void modeVisibility_data();
    void modeVisibility();
    void sameModeAppliesNothing();
    void futureDateShowsAsBuildDay();
    void dragMovesPopup();

private:
    // The pop-up's today and current hour: they cannot turn during a test.
    std::unique_ptr<TestClock> m_clock;
};

void tst_ZNCalendarWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // Has to be in place before confirmRules_data runs, which reads the hour from it for the mode
    // 3 row.
    m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning());
}

void tst_ZNCalendarWidget::cleanupTestCase()
{
    m_clock.reset();
}

void tst_ZNCalendarWidget::formAsDesigned()
{
    ZNCalendarWidget popup;
    QCOMPARE(popup.objectName(), QStringLiteral("ZNCalendarWidget"));
    QCOMPARE(popup.size(), QSize(671, 454));
    QVERIFY(popup.isHidden());
    QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
    // Compared through the type mask: Qt::Tool shares bits with plain windows and dialogs, so a
    // simple bit test would pass for those too.
    QCOMPARE(popup.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QCOMPARE(popup.windowModality(), Qt::WindowModal);
    QCOMPARE(popup.findChild<QLabel *>(QStringLiteral("labelSelectTimeSegment"))->text(),
             AppLanguageTr::translate("TK_SelectTimeSegment"));
    auto *confirm = popup.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"));
    QCOMPARE(confirm->text(), AppLanguageTr::translate("TK_Confirm"));
    QCOMPARE(confirm->minimumSize(), QSize(80, 28));
    for (const char *name : {"calendarWidgetStart", "calendarWidgetStop"}) {
        auto *calendar = popup.findChild<QCalendarWidget *>(QLatin1String(name));
        QVERIFY(calendar);
        QCOMPARE(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        QCOMPARE(calendar->maximumDate(), m_clock->now().date());
        QCOMPARE(calendar->weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(0xCC, 0xCC, 0xCC));
        QCOMPARE(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(0xCC, 0xCC, 0xCC));
    }
    for (const char *name : {"timeEditStart", "timeEditStop"}) {
        auto *edit = popup.findChild<QTimeEdit *>(QLatin1String(name));
        QVERIFY(edit);
        QCOMPARE(edit->displayFormat(), QStringLiteral("HH:mm"));
        QVERIFY(!edit->calendarPopup());
    }
}

void tst_ZNCalendarWidget::confirmRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("accepted");
    // The end expected in the signal, which in mode 3 differs from the end handed over. Refused
    // rows leave it invalid, as it is not read for them.
    QTest::addColumn<QDateTime>("confirmedEnd");
    const QDateTime monday8 = daysAgo(3, QTime(8, 0));
    const QDateTime later = daysAgo(1, QTime(18, 30));
    const QDateTime sameMinute = daysAgo(2, QTime(10, 15));
    QTest::newRow("mode 0 start before end") << 0 << monday8 << later << true << later;
    // One minute is the smallest gap the HH:mm editors can express; the next row, with no gap, is
    // refused, so the start must be strictly earlier.
    QTest::newRow("mode 0 start one minute before end")
        << 0 << sameMinute << sameMinute.addSecs(60) << true << sameMinute.addSecs(60);
    QTest::newRow("mode 0 equal start and end") << 0 << sameMinute << sameMinute << false << QDateTime();
    QTest::newRow("mode 0 start after end") << 0 << later << monday8 << false << QDateTime();
    // The time editors are hidden in this mode, yet the times come back to the second: 23:59:59 is
    // not cut to the 23:59 that the editors could show.
    QTest::newRow("mode 1 confirms hidden whole-day times")
        << 1 << daysAgo(2, QTime(0, 0, 0)) << daysAgo(1, QTime(23, 59, 59)) << true << daysAgo(1, QTime(23, 59, 59));
    QTest::newRow("mode 2 confirms hidden whole-day times")
        << 2 << daysAgo(6, QTime(0, 0, 0)) << daysAgo(6, QTime(23, 59, 59)) << true << daysAgo(6, QTime(23, 59, 59));
    // Two days ago at 23:59:59 is still before yesterday at 00:00, so the late hour does not help.
    QTest::newRow("mode 1 end day before start day")
        << 1 << daysAgo(1, QTime(0, 0, 0)) << daysAgo(2, QTime(23, 59, 59)) << false << QDateTime();
    // The end handed over, nine days ago at 01:00, plays no part. With 10:20 on the clock, the
    // range ends on the start's own day at 10:59:59.
    QTest::newRow("mode 3 earlier day ends at current hour")
        << 3 << daysAgo(5, QTime(0, 0, 0)) << daysAgo(9, QTime(1, 0))
        << true << daysAgo(5, QTime(m_clock->now().time().hour(), 59, 59));
}

void tst_ZNCalendarWidget::confirmRules()
{
    QFETCH(int, mode);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(bool, accepted);
    QFETCH(QDateTime, confirmedEnd);
    ZNCalendarWidget popup;
    popup.setSelectMode(mode);
    QSignalSpy changed(&popup, &ZNCalendarWidget::signalDataTimeChanged);
    popup.showWithTimes(start, end);
    QVERIFY(popup.isVisible());

    // The click is delivered directly, so the signal and the hiding have happened by the next line
    // and no waiting is needed.
    QTest::mouseClick(popup.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    if (accepted) {
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toDateTime(), start);
        QCOMPARE(changed.at(0).at(1).toDateTime(), confirmedEnd);
        QVERIFY(!popup.isVisible());
    } else {
        QCOMPARE(changed.count(), 0);
        QVERIFY(popup.isVisible());
        auto *tip = popup.findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        QVERIFY(tip && tip->isVisible());
        QCOMPARE(tip->text(), AppLanguageTr::translate("TK_InvalidTime"));
        QCOMPARE(tip->property("tipKind").toInt(), 2);
        // The choice stays for correction.
        QCOMPARE(popup.findChild<QCalendarWidget *>(QStringLiteral("calendarWidgetStart"))->selectedDate(), start.date());
    }
}

void tst_ZNCalendarWidget::modeThreeTodayAfterCurrentHourRefused()
{
    // 10:20 on the clock: 11:00 today lies after the hour that ends the range.
    ZNCalendarWidget popup;
    popup.setSelectMode(3);
    QSignalSpy changed(&popup, &ZNCalendarWidget::signalDataTimeChanged);
    // hour() + 1 gives 11:00, and the range would end today at 10:59:59, before it starts. The sum
    // is a valid hour as long as the clock stands before 23:00.
    const QDateTime start(m_clock->now().date(), QTime(m_clock->now().time().hour() + 1, 0));
    popup.showWithTimes(start, start.addDays(-1));
    QTest::mouseClick(popup.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QCOMPARE(changed.count(), 0);
    QVERIFY(popup.isVisible());
}

void tst_ZNCalendarWidget::enterConfirms()
{
    ZNCalendarWidget popup;
    QSignalSpy changed(&popup, &ZNCalendarWidget::signalDataTimeChanged);
    // No mode is set, so this runs in the mode a new pop-up starts with; 09:00 to 17:00 on one day
    // is a range that may be confirmed.
    popup.showWithTimes(daysAgo(2, QTime(9, 0)), daysAgo(2, QTime(17, 0)));
    QTest::keyClick(&popup, Qt::Key_Return);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!popup.isVisible());
}

void tst_ZNCalendarWidget::closeButtonEmitsNothing()
{
    ZNCalendarWidget popup;
    QSignalSpy changed(&popup, &ZNCalendarWidget::signalDataTimeChanged);
    // A valid range, so the missing signal comes from closing and not from a refusal.
    popup.showWithTimes(daysAgo(2, QTime(9, 0)), daysAgo(1, QTime(9, 0)));
    QTest::mouseClick(popup.findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QVERIFY(!popup.isVisible());
    QCOMPARE(changed.count(), 0);
}

void tst_ZNCalendarWidget::modeVisibility_data()
{
    QTest::addColumn<QList<int>>("modes"); // applied in order
    QTest::addColumn<bool>("stopCalendar");
    QTest::addColumn<bool>("timeEdits");
    QTest::newRow("mode 0") << QList<int>{0} << true << true;
    QTest::newRow("mode 1") << QList<int>{1} << true << false;
    QTest::newRow("mode 2") << QList<int>{2} << true << false;
    QTest::newRow("mode 3") << QList<int>{3} << false << false;
    // Mode 3 hides the stop calendar; a change to mode 1 has to bring it back.
    QTest::newRow("mode 3 then 1") << QList<int>{3, 1} << true << false;
    QTest::newRow("mode 3 back to 0") << QList<int>{3, 0} << true << true;
}

void tst_ZNCalendarWidget::modeVisibility()
{
    QFETCH(QList<int>, modes);
    QFETCH(bool, stopCalendar);
    QFETCH(bool, timeEdits);
    ZNCalendarWidget popup;
    for (int mode : modes)
        popup.setSelectMode(mode);
    QCOMPARE(popup.selectMode(), modes.last());
    // isVisible() is false for the children of a hidden window, so the pop-up must be shown before
    // the checks below mean anything.
    popup.showWithTimes(daysAgo(2, QTime(9, 0)), daysAgo(1, QTime(9, 0)));
    QCOMPARE(popup.findChild<QCalendarWidget *>(QStringLiteral("calendarWidgetStop"))->isVisible(), stopCalendar);
    QCOMPARE(popup.findChild<QTimeEdit *>(QStringLiteral("timeEditStart"))->isVisible(), timeEdits);
    QCOMPARE(popup.findChild<QTimeEdit *>(QStringLiteral("timeEditStop"))->isVisible(), timeEdits);
    QVERIFY(popup.findChild<QCalendarWidget *>(QStringLiteral("calendarWidgetStart"))->isVisible());
}

void tst_ZNCalendarWidget::sameModeAppliesNothing()
{
    ZNCalendarWidget popup;
    popup.setSelectMode(1);
    auto *timeStart = popup.findChild<QTimeEdit *>(QStringLiteral("timeEditStart"));
    timeStart->setVisible(true); // a page's own change
    // Mode 1 hides the time editors; a repeated call that applied the mode again would hide this
    // one once more.
    popup.setSelectMode(1);
    // isHidden() reflects the widget's own setting, which matters here: the pop-up was never
    // shown, so isVisible() would be false either way.
    QVERIFY(!timeStart->isHidden());
}

void tst_ZNCalendarWidget::futureDateShowsAsBuildDay()
{
    ZNCalendarWidget popup;
    const QDate today = m_clock->now().date();
    // Three days ahead is past the maximum date, so the calendar shows today instead.
    popup.showWithTimes(QDateTime(today.addDays(3), QTime(8, 0)), QDateTime(today.addDays(4), QTime(9, 0)));
    auto *start = popup.findChild<QCalendarWidget *>(QStringLiteral("calendarWidgetStart"));
    QCOMPARE(start->selectedDate(), today);
    // A later choice in the calendar itself is pulled back in the same way.
    start->setSelectedDate(today.addDays(1));
    QCOMPARE(start->selectedDate(), today);
}

void tst_ZNCalendarWidget::dragMovesPopup()
{
    ZNCalendarWidget popup;
    popup.showWithTimes(daysAgo(2, QTime(9, 0)), daysAgo(1, QTime(9, 0)));
    popup.move(100, 100);
    // Read back rather than taken as 100, 100, since a window system may place the window
    // elsewhere.
    const QPoint before = popup.pos();
    const QPoint grip(300, 5); // title row, between the label and the close button
    QTest::mousePress(&popup, Qt::LeftButton, Qt::NoModifier, grip);
    // A move event names no button of its own; the held left one is in the button state. The
    // global position moves by the same 40 and 25 pixels as the local one.
    QMouseEvent move(QEvent::MouseMove, grip + QPoint(40, 25), popup.mapToGlobal(grip) + QPoint(40, 25),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&popup, &move);
    QCOMPARE(popup.pos(), before + QPoint(40, 25));
}

QTEST_MAIN(tst_ZNCalendarWidget)
#include "tst_zncalendarwidget.moc"
