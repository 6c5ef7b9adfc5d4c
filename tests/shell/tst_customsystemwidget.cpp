// The clock row's load gauge: the larger of the CPU and memory use, drawn as a
// disc filled from the bottom.

#include "clientlib/look/qssformathelper.h"
#include "shell/titlebar/customsystemwidget.h"
#include "tests/support/fakeproc.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QtTest>

namespace {
// initTestCase puts this colour into the colour table, so the expected pixels do not depend on a
// skin.
const QColor kAccent(0x41, 0xA0, 0xFF);
const QColor kHighLoad(255, 122, 67);
const QColor kGray(Qt::gray);

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets the paint go on to the widget, so counting does not change what is
        // drawn.
        return false;
    }
};
} // namespace

struct LoadCase
{
    // A percentage, while the two memory figures share one unit and count by their ratio.
    unsigned cpu;
    unsigned memTotal;
    unsigned memUsed;
    int value;
};
Q_DECLARE_METATYPE(LoadCase)

class tst_CustomSystemWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void form();
    void value_data();
    void value();
    void missingMemoryFigureKeepsTheValue();
    void paint_data();
    void paint();
    void repaintsOnlyWhenTheValueChanges();
    void hoverSignals();
};

void tst_CustomSystemWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QssFormatHelper::getInstance()->setColorTable({{QStringLiteral("$word_color_4"), kAccent.name()}});
}

void tst_CustomSystemWidget::form()
{
    CustomSystemWidget gauge;
    QCOMPARE(gauge.objectName(), QStringLiteral("CustomSystemWidget"));
    QCOMPARE(gauge.size(), QSize(59, 27));
    QCOMPARE(gauge.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(gauge.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(gauge.value(), 0);
    auto *timer = gauge.findChild<QTimer *>(QStringLiteral("timerSystemInfo"));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    // The tests call getSystemInfo themselves, so none of them has to wait a second for this
    // timer.
    QCOMPARE(timer->interval(), 1000);
}

void tst_CustomSystemWidget::value_data()
{
    QTest::addColumn<LoadCase>("c");
    // 750 of 1000 is 75 percent, which is above the processor's 20.
    QTest::newRow("memory above processor") << LoadCase{20, 1000, 750, 75};
    QTest::newRow("processor above memory") << LoadCase{60, 1000, 100, 60};
    QTest::newRow("idle") << LoadCase{0, 1000, 0, 0};
    QTest::newRow("full") << LoadCase{100, 1000, 1000, 100};
    // 1999 × 100 / 3000 is 66.6, and the fraction is dropped.
    QTest::newRow("memory use rounds down") << LoadCase{0, 3000, 1999, 66};
    // 64 GiB in KiB: used × 100 does not fit 32 bits.
    QTest::newRow("large memory") << LoadCase{10, 64u << 20, 48u << 20, 75};
}

void tst_CustomSystemWidget::value()
{
    QFETCH(LoadCase, c);
    FakeProc proc;
    QVERIFY(proc.set(c.cpu, c.memTotal, c.memUsed));
    CustomSystemWidget gauge;
    gauge.getSystemInfo();
    QCOMPARE(gauge.value(), c.value);
}

void tst_CustomSystemWidget::missingMemoryFigureKeepsTheValue()
{
    FakeProc proc;
    QVERIFY(proc.set(20, 1000, 750));
    CustomSystemWidget gauge;
    gauge.getSystemInfo();
    QCOMPARE(gauge.value(), 75);
    // A higher CPU figure does not count while memory has no figure.
    QVERIFY(proc.set(90, 0, 0));
    // With memory taken as 0 percent the larger figure would be 90; instead the whole reading is
    // left out and 75 stays.
    gauge.getSystemInfo();
    QCOMPARE(gauge.value(), 75);
}

void tst_CustomSystemWidget::paint_data()
{
    QTest::addColumn<unsigned>("load");
    QTest::addColumn<QColor>("low");  // near the bottom of the inner disc
    QTest::addColumn<QColor>("high"); // near its top
    QTest::newRow("empty: no level") << 0u << kGray << kGray;
    // Measured by height, 60 percent of the 72 px inner disc reaches from y 86 up to about y 43,
    // so the lower sample at y 84 is filled and the upper one at y 18 is not.
    QTest::newRow("normal load") << 60u << kAccent << kGray;
    // The level ends near y 32, still below the upper sample. These rows show that the colour
    // changes above 60 and at 75 at the latest, not at which figure.
    QTest::newRow("high load") << 75u << kHighLoad << kGray;
    QTest::newRow("full: the whole disc") << 100u << kHighLoad << kHighLoad;
}

void tst_CustomSystemWidget::paint()
{
    QFETCH(unsigned, load);
    QFETCH(QColor, low);
    QFETCH(QColor, high);
    FakeProc proc;
    // No memory is used, so the processor figure alone sets the value.
    QVERIFY(proc.set(load, 1000, 0));
    CustomSystemWidget gauge;
    // Large enough to sample away from the antialiased edges and the digits:
    // outer disc 80 px at (20, 10), inner disc 72 px at (24, 14), centre (60, 50).
    gauge.setFixedSize(120, 100);
    gauge.getSystemInfo();
    // Checked before the pixels, so that a wrong colour points to the painting and not to the
    // reading.
    QCOMPARE(gauge.value(), int(load));
    const QImage image = gauge.grab().toImage();
    // The ring is what the inner disc leaves free: 4 px, here from y 10 to y 14.
    QCOMPARE(image.pixelColor(60, 12).rgb(), kAccent.rgb()); // the outer ring
    QCOMPARE(image.pixelColor(60, 84).rgb(), low.rgb());
    QCOMPARE(image.pixelColor(60, 18).rgb(), high.rgb());
}

void tst_CustomSystemWidget::repaintsOnlyWhenTheValueChanges()
{
    FakeProc proc;
    QVERIFY(proc.set(10, 1000, 500));
    CustomSystemWidget gauge;
    // Read before the window shows, so the value is already 50 when counting begins.
    gauge.getSystemInfo();
    gauge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gauge));
    PaintCounter counter;
    gauge.installEventFilter(&counter);
    // Handles the repaints still pending from showing the window; the count starts at zero after
    // them.
    QCoreApplication::sendPostedEvents();
    counter.count = 0;

    gauge.getSystemInfo(); // same figures
    QCoreApplication::sendPostedEvents();
    QCOMPARE(counter.count, 0);

    QVERIFY(proc.set(10, 1000, 600));
    gauge.getSystemInfo();
    QCOMPARE(gauge.value(), 60);
    // The repaint comes through the event loop, so the test waits for it. A tick of the gauge's
    // own timer in between reads the same figures and adds no paint.
    QTRY_COMPARE(counter.count, 1);
}

void tst_CustomSystemWidget::hoverSignals()
{
    CustomSystemWidget gauge;
    QSignalSpy entered(&gauge, &CustomSystemWidget::signalEnterSystemWidget);
    QSignalSpy left(&gauge, &CustomSystemWidget::signalLeaveSystemWidget);
    QEvent enter(QEvent::Enter);
    // The events are sent straight to the widget, so the position of the real pointer does not
    // matter.
    QCoreApplication::sendEvent(&gauge, &enter);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&gauge, &leave);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
}

QTEST_MAIN(tst_CustomSystemWidget)
#include "tst_customsystemwidget.moc"
