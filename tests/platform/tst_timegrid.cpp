// The week grid's cells under the mouse, and the schedule range's text form.

#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/timegrid.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

namespace {

// One mouse drag given in cells: rows 0 to 6 are days, slots 0 to 47 are half hours. The end may
// lie before the start, as in the "backwards" row.
struct Drag
{
    int fromRow, fromSlot, toRow, toSlot;
};

// Plays a whole drag through the widget's own mouse handling. The grid needs a size first, because
// the points come from cellRect().
void drag(TimeGrid &grid, const Drag &d)
{
    const QPoint from = grid.cellRect(d.fromRow, d.fromSlot).center();
    const QPoint to = grid.cellRect(d.toRow, d.toSlot).center();
    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, from);
    // A move changes no button, so the button is NoButton while the held buttons still include the
    // left one. sendEvent() delivers at once, so the event can live on the stack.
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &move);
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, to);
}

// Indexes of the marked cells, row * 48 + slot. The tests compare them as lists, so the order
// counts too: ascending, whichever way the drag went.
QVector<int> marked(const TimeGrid &grid)
{
    QVector<int> cells;
    grid.getColoredCellVec(cells);
    return cells;
}

// Both ends are included: span(2, 4, 7) gives 100, 101, 102, 103. A start after the end gives an
// empty list.
QVector<int> span(int row, int fromSlot, int toSlot)
{
    QVector<int> cells;
    for (int s = fromSlot; s <= toSlot; ++s)
        cells << row * 48 + s;
    return cells;
}

} // namespace

// Lets a Drag travel through a test data column. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Drag)

class tst_TimeGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fillsAndFollowsItsParent();
    void dragMarksTheRectangleItCovers_data();
    void dragMarksTheRectangleItCovers();
    void dragFromAMarkedCellUnmarks();
    void draggingBackShrinksTheRectangle();
    void drawColorMarksTheCellsOfTheRange_data();
    void drawColorMarksTheCellsOfTheRange();
    void clearsRowsAndAll();
    void textOfSeconds_data();
    void textOfSeconds();
    void secondsOfText_data();
    void secondsOfText();
};

void tst_TimeGrid::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_TimeGrid::fillsAndFollowsItsParent()
{
    QWidget host;
    host.resize(480, 140);
    // The host is declared before the grid, here and in the tests below, so the grid is destroyed
    // first and leaves its parent. The other way round, the host would delete a child that lives
    // on the stack.
    TimeGrid grid(&host);
    QCOMPARE(grid.geometry(), host.rect());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    host.resize(960, 210);
    QCOMPARE(grid.geometry(), host.rect());
    // Cells are now 960 / 48 = 20 by 210 / 7 = 30 pixels. QRect::bottomRight() is the last pixel
    // inside, hence 959 and 209.
    QCOMPARE(grid.cellRect(6, 47).bottomRight(), QPoint(959, 209));
}

void tst_TimeGrid::dragMarksTheRectangleItCovers_data()
{
    QTest::addColumn<Drag>("move");
    QTest::addColumn<QVector<int>>("cells");
    QTest::newRow("one cell") << Drag{1, 0, 1, 0} << QVector<int>{48};
    QTest::newRow("along a day") << Drag{2, 4, 2, 7} << span(2, 4, 7);
    QTest::newRow("backwards") << Drag{2, 7, 2, 4} << span(2, 4, 7);
    // A rectangle, not a run through the week: slots 46 and 47 of both days (286, 287, 334, 335),
    // without the morning of day 6 in between.
    QTest::newRow("over two days") << Drag{5, 46, 6, 47} << (span(5, 46, 47) + span(6, 46, 47));
    QTest::newRow("last cell of the week") << Drag{6, 47, 6, 47} << QVector<int>{335};
}

void tst_TimeGrid::dragMarksTheRectangleItCovers()
{
    QFETCH(Drag, move);
    QFETCH(QVector<int>, cells);
    QWidget host;
    host.resize(480, 140);
    TimeGrid grid(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The spy has to exist before the drag, or it would miss the signals. How many arrive is left
    // open.
    QSignalSpy changed(&grid, &TimeGrid::cellsChanged);
    drag(grid, move);
    QCOMPARE(marked(grid), cells);
    QVERIFY(!changed.isEmpty());
}

void tst_TimeGrid::dragFromAMarkedCellUnmarks()
{
    QWidget host;
    host.resize(480, 140);
    TimeGrid grid(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    grid.DrawColor(3, 0, 86400);
    // The cell under the press decides the mode for the whole drag: slot 10 is marked, so 10 to 19
    // are cleared.
    drag(grid, Drag{3, 10, 3, 19});
    QCOMPARE(marked(grid), span(3, 0, 9) + span(3, 20, 47));
    // Starting on an unmarked cell marks again, over marked cells too.
    drag(grid, Drag{3, 12, 3, 30});
    // Slots 12 to 30 are marked, which joins them to 20 to 47. Only 10 and 11 stay clear.
    QCOMPARE(marked(grid), span(3, 0, 9) + span(3, 12, 47));
}

void tst_TimeGrid::draggingBackShrinksTheRectangle()
{
    QWidget host;
    host.resize(480, 140);
    TimeGrid grid(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(0, 2).center());
    QMouseEvent far(QEvent::MouseMove, grid.cellRect(0, 20).center(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &far);
    // Slots 2 to 20 are 19 cells, already marked while the button is still down.
    QCOMPARE(marked(grid).size(), 19);
    // No move to slot 5 is sent, so the release position itself must set the end of the rectangle.
    // Slots 6 to 20 lose their mark again.
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(0, 5).center());
    QCOMPARE(marked(grid), span(0, 2, 5));
}

void tst_TimeGrid::drawColorMarksTheCellsOfTheRange_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QVector<int>>("cells");
    QTest::newRow("first half hour") << 1 << 0 << 1800 << QVector<int>{48};
    QTest::newRow("whole day") << 2 << 0 << 86400 << span(2, 0, 47);
    QTest::newRow("last half hour") << 6 << 84600 << 86400 << QVector<int>{335};
    // A slot lasts 1800 seconds and is marked when the range covers part of it: 900 to 2700
    // touches slots 0 and 1. The end itself is outside, so 0 to 1800 marks slot 0 alone.
    QTest::newRow("off the marks touches its cells") << 0 << 900 << 2700 << span(0, 0, 1);
    QTest::newRow("to 23:59:59") << 4 << 84600 << 86399 << QVector<int>{4 * 48 + 47};
    QTest::newRow("empty range") << 0 << 3600 << 3600 << QVector<int>{};
    QTest::newRow("reversed range") << 0 << 7200 << 3600 << QVector<int>{};
    // Row 7 would start at index 336, one past the last cell of the week, so the call must mark
    // nothing.
    QTest::newRow("day 7 is no row") << 7 << 0 << 1800 << QVector<int>{};
    QTest::newRow("negative day") << -1 << 0 << 1800 << QVector<int>{};
}

void tst_TimeGrid::drawColorMarksTheCellsOfTheRange()
{
    QFETCH(int, day);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QVector<int>, cells);
    // No parent and never shown: marking by time must not depend on the widget's size.
    TimeGrid grid;
    grid.DrawColor(day, start, end);
    QCOMPARE(marked(grid), cells);
}

void tst_TimeGrid::clearsRowsAndAll()
{
    TimeGrid grid;
    for (int day = 0; day < 7; ++day)
        grid.DrawColor(day, 0, 3600);
    // The argument is not a cell index, which would make 48 row 1. It counts 24 per row: 48 / 24 =
    // 2 here and 144 / 24 = 6 below, with Sunday as row 0.
    grid.clearLineSelection(48); // Tuesday
    QVERIFY(!grid.isMarked(2, 0));
    QVERIFY(grid.isMarked(1, 0) && grid.isMarked(3, 0));
    grid.clearLineSelection(144); // Saturday
    QVERIFY(!grid.isMarked(6, 1));
    // Two slots on seven days make 14 marks; the two cleared rows take away 4.
    QCOMPARE(marked(grid).size(), 10);
    grid.clearAllSelection();
    QVERIFY(marked(grid).isEmpty());
    // Marks a cell again so that resetAllSelection() has something to clear.
    grid.DrawColor(0, 0, 1800);
    grid.resetAllSelection();
    QVERIFY(marked(grid).isEmpty());
}

void tst_TimeGrid::textOfSeconds_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("midnight") << 0 << "00-00";
    QTest::newRow("half past eight") << 30600 << "08-30";
    QTest::newRow("quarter to six") << 63900 << "17-45";
    // The end of the day stays 24-00 and does not wrap to 00-00, which would read back as 0.
    QTest::newRow("end of the day") << 86400 << "24-00";
}

void tst_TimeGrid::textOfSeconds()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    // The argument type picks the overload: seconds to text here, text to seconds on the next
    // line. Each row thus checks the round trip.
    QCOMPARE(ScheduleTime::timeFormatConvert(seconds), text);
    QCOMPARE(ScheduleTime::timeFormatConvert(text), seconds);
}

void tst_TimeGrid::secondsOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("one-digit hour") << "8-30" << 30600;
    QTest::newRow("two-digit hour") << "08-30" << 30600;
    QTest::newRow("end of the day") << "24-00" << 86400;
    QTest::newRow("no dash reads whole hours") << "8" << 28800;
    // The parts are read separately: the hour counts 0 and the minutes still give 30 * 60 = 1800.
    QTest::newRow("no number counts 0") << "x-30" << 1800;
    QTest::newRow("empty minute") << "9-" << 32400;
    QTest::newRow("empty") << "" << 0;
}

void tst_TimeGrid::secondsOfText()
{
    // One direction only, since several texts give the same seconds: "8-30" would come back as
    // "08-30".
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QCOMPARE(ScheduleTime::timeFormatConvert(text), seconds);
}

// Widgets need a QApplication, which the guiless main used by tests without widgets does not
// create.
QTEST_MAIN(tst_TimeGrid)
#include "tst_timegrid.moc"
