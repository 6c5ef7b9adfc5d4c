// FramelessHelper: resizing from the border band, moving by the title band,
// live or through a rubber band, and the resize cursors.

#include "shell/window/framelesshelper.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QHoverEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QRubberBand>
#include <QtWidgets/QWidget>

namespace {
// The window starts at kOrigin with kSize; points and rectangles in the
// tables are relative to kOrigin.
const QPoint kOrigin(100, 100);
const QSize kSize(400, 300);
const QSize kMinimum(200, 150);
} // namespace

struct DragCase
{
    QPoint start;
    QPoint end;
    QRect expected;
    QPoint via = QPoint(-1000, -1000); // a move on the way, when set
};
Q_DECLARE_METATYPE(DragCase)

class tst_FramelessHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void resize_data();
    void resize();
    void pressesThatDoNotResize_data();
    void pressesThatDoNotResize();
    void moveByTheTitleBand();
    void moveRubberBand_data();
    void moveRubberBand();
    void titleBandHeight();
    void cursor_data();
    void cursor();
    void noResizeCursorWhenMaximised();
    void leavingKeepsTheCursorOnlyWhileDragging();
    void destroyingGivesTheWidgetBack();
    void widgetDestroyedFirst();

private:
    void send(QEvent::Type type, const QPoint &relative, Qt::MouseButton button = Qt::LeftButton);
    void hover(const QPoint &relative);
    QRect relativeGeometry() const { return m_window->geometry().translated(-kOrigin); }
    static QRubberBand *rubberBand();

    QWidget *m_window = nullptr;
    FramelessHelper *m_helper = nullptr;
};

void tst_FramelessHelper::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_FramelessHelper::init()
{
    FramelessHelper::setTitleBarHeight(30);
    m_window = new QWidget(nullptr, Qt::FramelessWindowHint);
    m_window->setMinimumSize(kMinimum);
    m_window->setGeometry(QRect(kOrigin, kSize));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_window->frameGeometry(), QRect(kOrigin, kSize));
    // As the top-level window uses it: resize through a rubber band, no moving.
    m_helper = new FramelessHelper(m_window);
    m_helper->attachTo(m_window);
}

void tst_FramelessHelper::cleanup()
{
    delete m_window; // and the helper with it
    m_window = nullptr;
    m_helper = nullptr;
}

void tst_FramelessHelper::send(QEvent::Type type, const QPoint &relative, Qt::MouseButton button)
{
    const QPoint global = kOrigin + relative;
    const QPoint local = global - m_window->geometry().topLeft();
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(m_window, &event);
}

void tst_FramelessHelper::hover(const QPoint &relative)
{
    const QPoint local = kOrigin + relative - m_window->geometry().topLeft();
    QHoverEvent event(QEvent::HoverMove, local, local);
    QApplication::sendEvent(m_window, &event);
}

QRubberBand *tst_FramelessHelper::rubberBand()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *band = qobject_cast<QRubberBand *>(widget))
            return band;
    }
    return nullptr;
}

void tst_FramelessHelper::resize_data()
{
    QTest::addColumn<bool>("useRubberBand");
    QTest::addColumn<DragCase>("c");
    const QRect unchanged(QPoint(0, 0), kSize);
    const QList<QPair<const char *, DragCase>> cases = {
        {"left edge", {{2, 150}, {-50, 150}, {-50, 0, 450, 300}, {-10, 150}}},
        {"right edge", {{397, 150}, {449, 150}, {0, 0, 450, 300}}},
        {"top edge", {{200, 2}, {200, -40}, {0, -40, 400, 340}}},
        {"bottom edge", {{200, 298}, {200, 349}, {0, 0, 400, 350}}},
        {"top-left corner", {{1, 1}, {-20, -30}, {-20, -30, 420, 330}}},
        {"top-right corner", {{398, 1}, {419, -30}, {0, -30, 420, 330}}},
        {"bottom-left corner", {{1, 298}, {-20, 319}, {-20, 0, 420, 320}}},
        {"bottom-right corner", {{398, 298}, {449, 349}, {0, 0, 450, 350}}},
        {"outermost pixel of the band", {{400, 150}, {430, 150}, {0, 0, 431, 300}}},
        {"right edge below the minimum keeps the last width", {{398, 150}, {100, 150}, {0, 0, 450, 300}, {449, 150}}},
        {"left edge below the minimum", {{2, 150}, {350, 150}, unchanged}},
        {"top edge below the minimum", {{200, 2}, {200, 250}, unchanged}},
        {"bottom edge across the top", {{200, 298}, {200, -20}, unchanged}},
        {"corner: one axis below the minimum", {{398, 298}, {100, 349}, {0, 0, 400, 350}}},
    };
    for (bool band : {false, true}) {
        for (const auto &c : cases)
            QTest::addRow("%s: %s", band ? "rubber band" : "live", c.first) << band << c.second;
    }
}

void tst_FramelessHelper::resize()
{
    QFETCH(bool, useRubberBand);
    QFETCH(DragCase, c);
    m_helper->setResizeRubberBand(useRubberBand);
    const QRect before = relativeGeometry();

    send(QEvent::MouseButtonPress, c.start);
    QRubberBand *band = rubberBand();
    QCOMPARE(band != nullptr, useRubberBand);
    if (band) {
        QVERIFY(band->isVisible());
        QCOMPARE(band->geometry(), m_window->frameGeometry());
    }
    if (c.via != QPoint(-1000, -1000))
        send(QEvent::MouseMove, c.via);
    send(QEvent::MouseMove, c.end);
    if (band) {
        // The outline follows; the window waits for the release.
        QCOMPARE(band->geometry().translated(-kOrigin), c.expected);
        QCOMPARE(relativeGeometry(), before);
    } else {
        QCOMPARE(relativeGeometry(), c.expected);
    }

    send(QEvent::MouseButtonRelease, c.end);
    QCOMPARE(relativeGeometry(), c.expected);
    if (band)
        QVERIFY(!band->isVisible());
}

void tst_FramelessHelper::pressesThatDoNotResize_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<int>("button");
    QTest::newRow("inside, off the band") << QPoint(200, 150) << true << int(Qt::LeftButton);
    QTest::newRow("just off the band") << QPoint(6, 150) << true << int(Qt::LeftButton);
    QTest::newRow("resizing off") << QPoint(398, 150) << false << int(Qt::LeftButton);
    QTest::newRow("right button") << QPoint(398, 150) << true << int(Qt::RightButton);
    QTest::newRow("middle button") << QPoint(398, 298) << true << int(Qt::MiddleButton);
}

void tst_FramelessHelper::pressesThatDoNotResize()
{
    QFETCH(QPoint, start);
    QFETCH(bool, resizable);
    QFETCH(int, button);
    m_helper->setMovable(false);
    m_helper->setResizable(resizable);
    for (bool band : {false, true}) {
        m_helper->setResizeRubberBand(band);
        send(QEvent::MouseButtonPress, start, Qt::MouseButton(button));
        QVERIFY(!rubberBand() || !rubberBand()->isVisible());
        send(QEvent::MouseMove, start + QPoint(-60, 40));
        send(QEvent::MouseButtonRelease, start + QPoint(-60, 40), Qt::MouseButton(button));
        QCOMPARE(relativeGeometry(), QRect(QPoint(0, 0), kSize));
    }
    if (!resizable) {
        // Nor is there a resize cursor.
        hover(start);
        QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    }
}

void tst_FramelessHelper::moveByTheTitleBand()
{
    // Movable by default; the press at y 10 is in the 30-px title band.
    send(QEvent::MouseButtonPress, {200, 10});
    send(QEvent::MouseMove, {250, 60});
    QCOMPARE(relativeGeometry(), QRect(QPoint(50, 50), kSize));
    send(QEvent::MouseButtonRelease, {250, 60});

    // Below the title band, or with moving off, nothing moves.
    send(QEvent::MouseButtonPress, {100, 200});
    send(QEvent::MouseMove, {150, 250});
    send(QEvent::MouseButtonRelease, {150, 250});
    QCOMPARE(relativeGeometry(), QRect(QPoint(50, 50), kSize));
    m_helper->setMovable(false);
    send(QEvent::MouseButtonPress, {250, 60});
    send(QEvent::MouseMove, {300, 100});
    send(QEvent::MouseButtonRelease, {300, 100});
    QCOMPARE(relativeGeometry(), QRect(QPoint(50, 50), kSize));
}

void tst_FramelessHelper::moveRubberBand_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<bool>("moves");
    QTest::newRow("title press") << QPoint(200, 10) << true;
    QTest::newRow("press below the title band") << QPoint(200, 150) << false;
}

void tst_FramelessHelper::moveRubberBand()
{
    QFETCH(QPoint, start);
    QFETCH(bool, moves);
    m_helper->setMoveRubberBand(true);
    send(QEvent::MouseButtonPress, start);
    QRubberBand *band = rubberBand();
    QVERIFY(band);
    QCOMPARE(band->isVisible(), moves);
    send(QEvent::MouseMove, start + QPoint(30, 20));
    QCOMPARE(relativeGeometry(), QRect(QPoint(0, 0), kSize));
    if (moves)
        QCOMPARE(band->geometry().translated(-kOrigin), QRect(QPoint(30, 20), kSize));
    send(QEvent::MouseButtonRelease, start + QPoint(30, 20));
    QCOMPARE(relativeGeometry(), QRect(moves ? QPoint(30, 20) : QPoint(0, 0), kSize));
    QVERIFY(!band->isVisible());

    // Both rubber bands off: the band goes away.
    m_helper->setMoveRubberBand(false);
    QVERIFY(!rubberBand());
}

void tst_FramelessHelper::titleBandHeight()
{
    // Shared by every helper: set through another one.
    FramelessHelper other;
    other.setTitleBarHeight(40);
    other.setTitleBarHeight(0); // keeps 40
    send(QEvent::MouseButtonPress, {200, 35});
    send(QEvent::MouseMove, {210, 45});
    send(QEvent::MouseButtonRelease, {210, 45});
    QCOMPARE(relativeGeometry(), QRect(QPoint(10, 10), kSize));

    FramelessHelper::setTitleBarHeight(-1); // no press is a title press
    send(QEvent::MouseButtonPress, {200, 20});
    send(QEvent::MouseMove, {260, 80});
    send(QEvent::MouseButtonRelease, {260, 80});
    QCOMPARE(relativeGeometry(), QRect(QPoint(10, 10), kSize));
}

void tst_FramelessHelper::cursor_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("shape");
    QTest::newRow("top-left") << QPoint(2, 2) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-right") << QPoint(397, 297) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << QPoint(397, 2) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left") << QPoint(2, 297) << int(Qt::SizeBDiagCursor);
    QTest::newRow("left") << QPoint(0, 150) << int(Qt::SizeHorCursor);
    QTest::newRow("right") << QPoint(395, 150) << int(Qt::SizeHorCursor);
    QTest::newRow("top") << QPoint(200, 5) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(200, 299) << int(Qt::SizeVerCursor);
}

void tst_FramelessHelper::cursor()
{
    QFETCH(QPoint, at);
    QFETCH(int, shape);
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    hover(at);
    QCOMPARE(int(m_window->cursor().shape()), shape);
    // Off the band the default cursor comes back.
    hover({200, 150});
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);

    // A mouse move without a button does the same as a hover.
    send(QEvent::MouseMove, at);
    QCOMPARE(int(m_window->cursor().shape()), shape);
}

void tst_FramelessHelper::noResizeCursorWhenMaximised()
{
    hover({0, 150});
    QCOMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
    m_window->setWindowState(Qt::WindowMaximized);
    hover({0, 150});
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    hover({2, 2});
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

void tst_FramelessHelper::leavingKeepsTheCursorOnlyWhileDragging()
{
    hover({0, 150});
    send(QEvent::MouseButtonPress, {0, 150});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_window, &leave);
    QCOMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
    send(QEvent::MouseButtonRelease, {0, 150});
    QApplication::sendEvent(m_window, &leave);
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

void tst_FramelessHelper::destroyingGivesTheWidgetBack()
{
    QWidget widget(nullptr, Qt::FramelessWindowHint);
    const Qt::WindowFlags flags = widget.windowFlags();
    auto *helper = new FramelessHelper;
    helper->attachTo(&widget);
    helper->attachTo(&widget); // a second attach changes nothing
    QVERIFY(widget.hasMouseTracking());
    QVERIFY(widget.testAttribute(Qt::WA_Hover));
    widget.setWindowFlags(flags | Qt::WindowStaysOnTopHint);
    helper->setResizeRubberBand(true);
    QVERIFY(rubberBand());

    delete helper;
    QVERIFY(!widget.hasMouseTracking());
    QVERIFY(!widget.testAttribute(Qt::WA_Hover));
    QCOMPARE(widget.windowFlags(), flags);
    QVERIFY(!rubberBand());
}

void tst_FramelessHelper::widgetDestroyedFirst()
{
    FramelessHelper helper;
    helper.setResizeRubberBand(true);
    auto *widget = new QWidget(nullptr, Qt::FramelessWindowHint);
    helper.attachTo(widget);
    delete widget; // the helper forgets it and its rubber band
    QVERIFY(!rubberBand());
    // Neither a later setting nor the helper's end touches the widget.
    helper.setResizeRubberBand(false);
    helper.setMoveRubberBand(true);
}

QTEST_MAIN(tst_FramelessHelper)
#include "tst_framelesshelper.moc"
