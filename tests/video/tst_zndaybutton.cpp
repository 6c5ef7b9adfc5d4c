// One day cell of the month calendar: its record-day state in the "stated"
// property (re-polished once per change), which mouse buttons report the
// day, and the cursor over an enabled cell.

#include "tests/support/testenvironment.h"
#include "video/zndaybutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QProxyStyle>

namespace {

// Counts how often the cell is polished: each change of state re-polishes it.
class PolishCounter : public QProxyStyle
{
public:
    using QProxyStyle::polish;
    // Counts the watched widget only, then passes the call on so that styling still takes place.
    // The using line keeps the base's other polish() overloads, which this override would hide.
    void polish(QWidget *widget) override
    {
        if (widget == watched)
            ++count;
        QProxyStyle::polish(widget);
    }
    // While null, no call is counted.
    QWidget *watched = nullptr;
    int count = 0;
};

} // namespace

// Each test builds its own cell, so nothing is shared between tests and no init() or cleanup() is
// needed.
class tst_ZNDayButton : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void selectedStateIsPolishedOncePerChange_data();
    void selectedStateIsPolishedOncePerChange();
    void onlyTheLeftButtonReportsTheDay_data();
    void onlyTheLeftButtonReportsTheDay();
    void cursorFollowsTheMouseOverAnEnabledCell();
    void sameTextColourChangesNothing();
};

void tst_ZNDayButton::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ZNDayButton::selectedStateIsPolishedOncePerChange_data()
{
    QTest::addColumn<QVector<bool>>("calls");
    QTest::addColumn<QString>("stated");
    QTest::addColumn<int>("polishes");
    // The property must already hold its text before any call to setSelected().
    QTest::newRow("fresh cell") << QVector<bool>{} << QStringLiteral("unSelected") << 0;
    // The second call repeats the state, so only the first one polishes.
    QTest::newRow("marked twice") << QVector<bool>{true, true} << QStringLiteral("selected") << 1;
    QTest::newRow("unmarked while unmarked") << QVector<bool>{false} << QStringLiteral("unSelected") << 0;
    // Two changes make two polishes, even though the cell ends in the state it began with.
    QTest::newRow("marked and cleared") << QVector<bool>{true, false} << QStringLiteral("unSelected") << 2;
}

void tst_ZNDayButton::selectedStateIsPolishedOncePerChange()
{
    QFETCH(QVector<bool>, calls);
    QFETCH(QString, stated);
    QFETCH(int, polishes);
    auto *counter = new PolishCounter;
    ZNDayButton cell;
    cell.setStyle(counter); // not owned by the cell
    // Watching starts only after setStyle(), which may polish the widget itself; counting that
    // would upset the expected numbers.
    counter->watched = &cell;
    counter->count = 0;
    for (bool selected : qAsConst(calls))
        cell.setSelected(selected);
    QCOMPARE(cell.property("stated").toString(), stated);
    QCOMPARE(counter->count, polishes);
    // The cell outlives the counter, so it must let go of the style before the style is deleted.
    cell.setStyle(nullptr);
    delete counter;
}

void tst_ZNDayButton::onlyTheLeftButtonReportsTheDay_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("reported");
    QTest::newRow("left") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false;
}

void tst_ZNDayButton::onlyTheLeftButtonReportsTheDay()
{
    QFETCH(int, button);
    QFETCH(bool, reported);
    QWidget calendar;
    // Deleted by its parent, which lives on the stack.
    auto *cell = new ZNDayButton(&calendar);
    cell->resize(30, 30);
    const QDate day(2026, 12, 17);
    cell->setDate(day);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QSignalSpy clicked(cell, &ZNDayButton::clicked);
    // Press and release are both sent, inside the 30 by 30 cell, so the test holds whichever of
    // them reports the day.
    QTest::mousePress(cell, Qt::MouseButton(button), {}, QPoint(15, 15));
    QTest::mouseRelease(cell, Qt::MouseButton(button), {}, QPoint(15, 15));
    QCOMPARE(clicked.count(), reported ? 1 : 0);
    // Without a report the spy is empty and has no argument to read.
    if (reported)
        QCOMPARE(clicked.first().first().toDate(), day);
}

void tst_ZNDayButton::cursorFollowsTheMouseOverAnEnabledCell()
{
    ZNDayButton cell;
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    // The events are sent straight to the cell, so it need not be shown and the real pointer plays
    // no part.
    QCoreApplication::sendEvent(&cell, &enter);
    QCOMPARE(cell.cursor().shape(), Qt::PointingHandCursor);
    QCoreApplication::sendEvent(&cell, &leave);
    QCOMPARE(cell.cursor().shape(), Qt::ArrowCursor);
    // The leave before this put the arrow back, so a hand after the next enter could only come
    // from the disabled cell.
    cell.setEnabled(false);
    QCoreApplication::sendEvent(&cell, &enter);
    QCOMPARE(cell.cursor().shape(), Qt::ArrowCursor);
}

void tst_ZNDayButton::sameTextColourChangesNothing()
{
    ZNDayButton cell;
    cell.resize(30, 30);
    cell.setDate(QDate(2026, 12, 7));
    const QImage before = cell.grab().toImage();
    // Expected to be the colour a fresh cell already draws with, hence the equal pictures.
    cell.setTextColor(QColor(QStringLiteral("#bababa")));
    QCOMPARE(cell.textColor(), QColor(QStringLiteral("#bababa")));
    QCOMPARE(cell.grab().toImage(), before);
    cell.setTextColor(QColor(QStringLiteral("#686868")));
    // Shows that the picture does depend on the colour; otherwise the equality above would prove
    // nothing.
    QVERIFY(cell.grab().toImage() != before);
}

QTEST_MAIN(tst_ZNDayButton)
#include "tst_zndaybutton.moc"
