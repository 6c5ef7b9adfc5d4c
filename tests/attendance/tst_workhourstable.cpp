// The work-hours timeline as the editor and the operator use it: painting
// changes and emits nothing; a rule needing a break correction is told once;
// a colour alone is no new rule; a marker dragged with the mouse moves its
// field; the first rule scrolls the axis to its clock-in hour.

#include "attendance/draglabel.h"
#include "tests/attendance/attendancetestsupport.h"
#include "attendance/workhourstable.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

using attendancetest::dayRule;
using attendancetest::dragMarker;

class tst_WorkHoursTable : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkHoursTable> m_table;

private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }

    void init()
    {
        m_table = std::make_unique<WorkHoursTable>();
        m_table->resize(1100, 142);
        m_table->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_table.get()));
    }

    void cleanup() { m_table.reset(); }

    void paintingChangesNothing()
    {
        QSignalSpy told(m_table.get(), &WorkHoursTable::sig_ScheduleTimeRule);
        ScheduleTimeRule night = dayRule();
        night.clock_in_time = 1320;
        night.clock_out_time = 360;
        night.clock_in_time_max = 60;
        night.break_time_start = 120;
        night.break_time_end = 180;
        m_table->setBreakTimeEnable(true);
        m_table->setTimeRuleInfo(night);
        QCOMPARE(told.count(), 0);
        QCOMPARE(m_table->getTimeRuleInfo().clock_out_time, 1800);
        QCOMPARE(m_table->getTimeRuleInfo().break_time_start, 1560);
        const int before = m_table->paintCount();
        const ScheduleTimeRule shown = m_table->getTimeRuleInfo();
        m_table->grab();
        QVERIFY(m_table->paintCount() > before);
        QCoreApplication::processEvents(); // the updates the rule asked for
        QCOMPARE(told.count(), 0);
        QVERIFY(m_table->getTimeRuleInfo() == shown);
        // Painted once, nothing asks for another paint.
        const int painted = m_table->paintCount();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(m_table->paintCount(), painted);
    }

    // A break of one minute is told once, corrected to two; handing the
    // correction back needs none.
    void breakCorrectionIsToldOnce()
    {
        m_table->setBreakTimeEnable(true);
        QSignalSpy told(m_table.get(), &WorkHoursTable::sig_ScheduleTimeRule);
        ScheduleTimeRule r = dayRule();
        r.break_time_start = 800;
        r.break_time_end = 801;
        m_table->setTimeRuleInfo(r);
        QCOMPARE(told.count(), 1);
        const ScheduleTimeRule corrected = told.first().first().value<ScheduleTimeRule>();
        QCOMPARE(corrected.break_time_start, 799);
        m_table->setTimeRuleInfo(corrected);
        QCOMPARE(told.count(), 1);
        // Without a break, a break outside the span is nobody's concern.
        m_table->setBreakTimeEnable(false);
        r.break_time_start = 100;
        m_table->setTimeRuleInfo(r);
        QCOMPARE(told.count(), 1);
    }

    // A new colour alone changes what is drawn, not the rule a later
    // correction starts from.
    void colourAloneKeepsTheReceivedRule()
    {
        m_table->setBreakTimeEnable(true);
        ScheduleTimeRule r = dayRule();
        m_table->setTimeRuleInfo(r);
        QSignalSpy told(m_table.get(), &WorkHoursTable::sig_ScheduleTimeRule);
        ScheduleTimeRule coloured = r;
        coloured.show_color = 7;
        m_table->setTimeRuleInfo(coloured);
        QCOMPARE(m_table->getTimeRuleInfo().show_color, 7);
        QCOMPARE(told.count(), 0);
        ScheduleTimeRule late = coloured;
        late.break_time_end = 1070;
        m_table->setTimeRuleInfo(late);
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().value<ScheduleTimeRule>().break_time_end, 1059);
    }

    // The operator drags the clock-in marker right: each step tells the
    // rule once, and clock-in follows the mouse by the axis' scale.
    void dragMovesTheField()
    {
        m_table->setTimeRuleInfo(dayRule());
        QSignalSpy told(m_table.get(), &WorkHoursTable::sig_ScheduleTimeRule);
        const int width = m_table->bar(0)->width();
        QVERIFY(width > 100);
        const int dx = width / 36; // about an hour
        // Each move carries the rule to where the previous one left the marker.
        dragMarker(m_table->marker(0), dx, 4);
        QCOMPARE(told.count(), 4);
        const int moved = m_table->getTimeRuleInfo().clock_in_time - 510;
        const int expected = 3 * dx / 4 * 2160 / width;
        QVERIFY2(qAbs(moved - expected) <= 6, qPrintable(QStringLiteral("%1 %2").arg(moved).arg(expected)));
        QCOMPARE(told.last().first().value<ScheduleTimeRule>().clock_in_time, m_table->getTimeRuleInfo().clock_in_time);
        // The marker stands where the rule puts it.
        const int x = int(float(m_table->getTimeRuleInfo().clock_in_time) * float(width) / 2160.0f);
        QCOMPARE(m_table->marker(0)->x(), x - 7);
        // The operator sees the marker there.
        const QImage shot = m_table->grab().toImage();
        const QPoint tip = m_table->marker(0)->mapTo(m_table.get(), QPoint(7, 6));
        QCOMPARE(shot.pixelColor(tip * shot.devicePixelRatio()), QColor(0x30, 0xce, 0xae));
        // A break marker without a break changes nothing.
        const ScheduleTimeRule before = m_table->getTimeRuleInfo();
        dragMarker(m_table->marker(8), dx, 2);
        QVERIFY(m_table->getTimeRuleInfo() == before);
        QVERIFY(m_table->marker(8)->isHidden());
    }

    void firstRuleScrolls_data()
    {
        QTest::addColumn<int>("clockIn");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("leftEnabled");
        QTest::addColumn<bool>("rightEnabled");
        QTest::newRow("07:59") << 479 << 0 << false << true;
        QTest::newRow("08:00") << 480 << 49 << true << true;
        QTest::newRow("18:59") << 1139 << 49 << true << true;
        QTest::newRow("19:00") << 1140 << 99 << true << false;
    }

    void firstRuleScrolls()
    {
        QFETCH(int, clockIn);
        QFETCH(int, value);
        QFETCH(bool, leftEnabled);
        QFETCH(bool, rightEnabled);
        ScheduleTimeRule r = dayRule();
        r.clock_in_time = clockIn;
        r.clock_out_time = clockIn + 300;
        m_table->setTimeRuleInfo(r);
        QCOMPARE(m_table->findChild<QScrollBar *>(QStringLiteral("horizontalScrollBar"))->value(), value);
        QCOMPARE(m_table->findChild<QPushButton *>(QStringLiteral("pushButtonMoreLeft"))->isEnabled(), leftEnabled);
        QCOMPARE(m_table->findChild<QPushButton *>(QStringLiteral("pushButtonMoreRight"))->isEnabled(), rightEnabled);
        // Later rules leave the scroll alone.
        r.clock_in_time = 60;
        m_table->setTimeRuleInfo(r);
        QCOMPARE(m_table->findChild<QScrollBar *>(QStringLiteral("horizontalScrollBar"))->value(), value);
    }
};

QTEST_MAIN(tst_WorkHoursTable)
#include "tst_workhourstable.moc"
