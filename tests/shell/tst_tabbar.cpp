// Dragging tabs between windows: when a drag starts, which tab a drop hits,
// how a tab moves from one tab widget to another, and that a drag which
// moves nothing is reported as ended.

#include "clientlib/i18n/applanguagetr.h"
#include "home/homepages.h"
#include "shell/tabs/pageregistry.h"
#include "shell/tabs/tabbar.h"
#include "shell/tabs/tabwidget.h"
#include "shell/window/navigationwidgetinfo.h"
#include "shell/window/transparentwidget.h"
#include "tests/shell/testpage.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QDropEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>

// The static counter needs this out-of-class definition in exactly one source file of the test
// program, otherwise the link fails.
int TestPage::s_alive = 0;

namespace {

NavigationWidgetInfo windowInfo(bool main)
{
    NavigationWidgetInfo info;
    info.bMainFlag = main;
    return info;
}

// Opens one tab per id, in the given order, so list positions are also tab indexes when the widget
// starts empty. Only id 1 gets 2 as the second argument instead of 0; moveTabToAnotherWindow later
// finds that 2 in the tab title and in the page's priviewWinId property.
void addTabs(TabWidget &tabs, const QVector<int> &ids)
{
    for (int id : ids) {
        PREVIEWCONFIGPARAM preview;
        preview.functionId = id;
        tabs.addFunctionTab(id, id == 1 ? 2 : 0, preview, ParamMap());
    }
}

// Delivers the event synchronously, so signals it triggers directly are already in the spies when
// this returns. The position is in widget coordinates and the global one is derived from it. The
// buttons argument is the state held during the event: LeftButton for a press or a drag move,
// NoButton for a release.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The caller owns the returned object, because a QDropEvent built on it does not take it over.
QMimeData *tabPayload()
{
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(TransparentWidget::kMimeType), QByteArray(TransparentWidget::kMimeData));
    return mime;
}

} // namespace

// Follows a tab drag through its stages. Mouse moves make the bar emit starDragTab, and the tab
// widget answers with starDrag unless it refuses. A drop makes the bar emit endDragTab, from which
// the tab widget records dropIndex and emits endDrag. moveTabFrom on the receiving widget then
// uses that index, and restoreCurrentTab closes the drag on the source. Most tests enter at one
// stage by calling a slot or emitting a signal directly, so a failure points at that stage.
class tst_TabBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dragStart_data();
    void dragStart();
    void dragStartRefusals_data();
    void dragStartRefusals();
    void cancelledDragIsReported();
    void handledDragIsNotReportedAsCancelled();
    void handleDrop_data();
    void handleDrop();
    void endDragRecordsTheDropIndex();
    void moveTabToAnotherWindow();
    void moveTabInsideTheSameBar();
    void lastTabLeavesTheSource();
    void moveWithoutSourceOnlyForgetsTheDrag();
};

void tst_TabBar::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // The registry is a single shared instance, so it is emptied before the pages these tests open
    // are registered.
    PageRegistry::instance().clear();
    registerHomePages(PageRegistry::instance().registrar());
    for (int id : {1, 2, 5, 8, 9})
        PageRegistry::instance().registerPage(testPageDescriptor(id));
}

void tst_TabBar::dragStart_data()
{
    QTest::addColumn<QPoint>("offset"); // pointer movement from the press point
    QTest::addColumn<bool>("starts");
    QTest::newRow("along the bar") << QPoint(60, 0) << false;
    QTest::newRow("a little down") << QPoint(0, 5) << false;
    QTest::newRow("out through the top") << QPoint(0, -100) << true;
    QTest::newRow("down by more than the bar") << QPoint(0, 200) << true;
}

void tst_TabBar::dragStart()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, starts);
    TabWidget tabs;
    addTabs(tabs, {2, 5, 8});
    tabs.resize(800, 400);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    TabBar *bar = tabs.getTabBar();
    QSignalSpy started(bar, &TabBar::starDragTab);

    // Tab 1 is pressed because tab 0 is handled differently when it is the home tab, and an index
    // of 1 in the signal cannot be mistaken for a default 0. With the offset (0, -100) the moves
    // land 25, 50, 75 and 100 pixels above the press point.
    const QPoint press = bar->tabRect(1).center();
    sendMouse(bar, QEvent::MouseButtonPress, press, Qt::LeftButton);
    QCOMPARE(bar->currentIndex(), 1);
    // The pointer reaches the end point in a few steps, as a real drag does.
    for (int step = 1; step <= 4; ++step)
        sendMouse(bar, QEvent::MouseMove, press + offset * step / 4, Qt::LeftButton);
    // One press gives at most one start, even though more moves may follow after the pointer has
    // left the bar.
    QCOMPARE(started.count(), starts ? 1 : 0);
    if (starts)
        QCOMPARE(started.at(0).at(0).toInt(), 1);
    sendMouse(bar, QEvent::MouseButtonRelease, press + offset, Qt::NoButton);
    // After the release moving over the bar starts nothing.
    sendMouse(bar, QEvent::MouseMove, press + QPoint(0, -100), Qt::NoButton);
    QCOMPARE(started.count(), starts ? 1 : 0);
}

void tst_TabBar::dragStartRefusals_data()
{
    QTest::addColumn<QVector<int>>("ids");
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("barStarts");   // the bar asks for a drag
    QTest::addColumn<bool>("widgetStarts"); // the tab widget runs it
    QTest::newRow("home tab") << QVector<int>{0, 2} << false << 0 << false << false;
    QTest::newRow("only tab of the main window") << QVector<int>{2} << true << 0 << true << false;
    QTest::newRow("only tab of a secondary window") << QVector<int>{2} << false << 0 << true << true;
    QTest::newRow("second tab of the main window") << QVector<int>{0, 2} << true << 1 << true << true;
}

// Two spies separate the two decisions. For the only tab of the main window the bar still emits
// starDragTab once, but the tab widget emits no starDrag; for the home tab the bar itself stays
// silent.
void tst_TabBar::dragStartRefusals()
{
    QFETCH(QVector<int>, ids);
    QFETCH(bool, mainWindow);
    QFETCH(int, index);
    QFETCH(bool, barStarts);
    QFETCH(bool, widgetStarts);
    TabWidget tabs;
    tabs.setMainFlag(windowInfo(mainWindow));
    addTabs(tabs, ids);
    tabs.resize(800, 400);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    TabBar *bar = tabs.getTabBar();
    QSignalSpy barSpy(bar, &TabBar::starDragTab);
    QSignalSpy widgetSpy(&tabs, &TabWidget::starDrag);
    const QPoint press = bar->tabRect(index).center();
    sendMouse(bar, QEvent::MouseButtonPress, press, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, press + QPoint(0, -100), Qt::LeftButton);
    QCOMPARE(barSpy.count(), barStarts ? 1 : 0);
    QCOMPARE(widgetSpy.count(), widgetStarts ? 1 : 0);
    // An index of -1 names no tab and must be refused, so the count from the mouse drag stays
    // unchanged.
    tabs.slot_starDrag(-1);
    QCOMPARE(widgetSpy.count(), widgetStarts ? 1 : 0);
}

void tst_TabBar::cancelledDragIsReported()
{
    // The headless platform ends every drag at once without a drop, as
    // Escape does: the window manager must hear that nothing moved.
    TabWidget tabs;
    addTabs(tabs, {0, 2});
    tabs.resize(800, 400);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    TransparentWidget overlay;
    connect(&tabs, &TabWidget::starDrag, &overlay, &QWidget::show);
    connect(&tabs, &TabWidget::dragCancelled, &overlay, &QWidget::hide);
    // -2 is neither a tab index nor the -1 that means no drag, so it shows whether the lambda ran
    // at all.
    int dragIndexSeen = -2;
    // The index has to be read while starDrag is being emitted, since it is back to -1 once
    // slot_starDrag returns.
    connect(&tabs, &TabWidget::starDrag, this, [&] { dragIndexSeen = tabs.dragIndex(); });
    QSignalSpy cancelled(&tabs, &TabWidget::dragCancelled);

    tabs.slot_starDrag(1);
    QCOMPARE(dragIndexSeen, 1);
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(overlay.isHidden());
    QCOMPARE(tabs.dragIndex(), -1);
    QCOMPARE(tabs.dropIndex(), -1);
    QCOMPARE(tabs.count(), 2);
}

void tst_TabBar::handledDragIsNotReportedAsCancelled()
{
    // A move ends with restoreCurrentTab on the source before the drag
    // returns; that drag is over and must not be reported again.
    TabWidget source;
    TabWidget target;
    addTabs(source, {0, 2, 5});
    addTabs(target, {0});
    source.resize(800, 400);
    source.show();
    QVERIFY(QTest::qWaitForWindowExposed(&source));
    // Does the window manager's part inside the signal: the tab is moved and the source restored
    // before slot_starDrag gets control back. Without the restoreCurrentTab call the source would
    // not learn that the drag was handled.
    connect(&source, &TabWidget::starDrag, this, [&](const int &index) {
        target.moveTabFrom(index, &source);
        source.restoreCurrentTab();
    });
    QSignalSpy cancelled(&source, &TabWidget::dragCancelled);
    // Starting from tab 0 makes the later check meaningful: after index 2 has left, indexes 0 and
    // 1 remain, and the expected 1 can only come from a new selection.
    source.setCurrentIndex(0);
    source.slot_starDrag(2);
    QCOMPARE(cancelled.count(), 0);
    QCOMPARE(source.count(), 2);
    QCOMPARE(target.count(), 2);
    // The source selects the tab nearest to where the dragged one was.
    QCOMPARE(source.currentIndex(), 1);
    QCOMPARE(source.dragIndex(), -1);
}

void tst_TabBar::handleDrop_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("payload");
    QTest::addColumn<bool>("belongs");
    QTest::addColumn<int>("target"); // -1: no endDragTab
    QTest::newRow("on the second tab") << "tab1" << true << true << 1;
    QTest::newRow("on the first tab") << "tab0" << true << true << 0;
    // The bar holds indexes 0 to 2, so 3 means one past the end, where the tab is appended.
    QTest::newRow("right of the last tab") << "right" << true << true << 3;
    QTest::newRow("below the bar") << "below" << true << false << -1;
    QTest::newRow("foreign data on a tab") << "tab1" << false << false << -1;
}

void tst_TabBar::handleDrop()
{
    QFETCH(QString, where);
    QFETCH(bool, payload);
    QFETCH(bool, belongs);
    QFETCH(int, target);
    TabWidget tabs;
    addTabs(tabs, {0, 2, 5});
    tabs.resize(900, 400);
    // Away from the screen origin, global and bar coordinates differ, so a missing conversion in
    // handleDrop would change the result.
    tabs.move(120, 80);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    TabBar *bar = tabs.getTabBar();
    // The "right" row drops 20 pixels past the bar's end; this makes sure that point still lies
    // within the tab widget.
    QVERIFY(bar->width() + 40 < tabs.width());
    QPoint local;
    if (where == QLatin1String("tab0"))
        local = bar->tabRect(0).center();
    else if (where == QLatin1String("tab1"))
        local = bar->tabRect(1).center();
    else if (where == QLatin1String("right"))
        local = QPoint(bar->width() + 20, bar->height() / 2);
    else
        local = QPoint(10, bar->height() + 100);

    QMimeData *mime = payload ? tabPayload() : new QMimeData;
    if (!payload)
        mime->setText(QStringLiteral("drag"));
    // The overlay covers the screens from (0, 0): its positions are global.
    QDropEvent drop(bar->mapToGlobal(local), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QSignalSpy ended(bar, &TabBar::endDragTab);
    QCOMPARE(bar->handleDrop(&drop), belongs);
    QCOMPARE(ended.count(), target >= 0 ? 1 : 0);
    if (target >= 0) {
        QCOMPARE(ended.at(0).at(0).toInt(), target);
        // The drop came in with a global position, and the signal must carry it converted back to
        // bar coordinates.
        QCOMPARE(ended.at(0).at(1).toPoint(), local);
    }
    delete mime;
}

void tst_TabBar::endDragRecordsTheDropIndex()
{
    TabWidget tabs;
    addTabs(tabs, {0, 2});
    tabs.move(50, 60);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QSignalSpy ended(&tabs, &TabWidget::endDrag);
    // A negative index or a negative coordinate is refused: no endDrag is emitted and dropIndex
    // keeps its -1.
    tabs.slot_endDrag(-1, QPoint(5, 5));
    tabs.slot_endDrag(1, QPoint(-1, 5));
    QCOMPARE(ended.count(), 0);
    QCOMPARE(tabs.dropIndex(), -1);
    // Emitting the bar's own signal also checks that it is connected to the tab widget, which
    // passes the position on in global coordinates.
    Q_EMIT tabs.getTabBar()->endDragTab(1, QPoint(7, 9));
    QCOMPARE(tabs.dropIndex(), 1);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(1).toPoint(), tabs.mapToGlobal(QPoint(7, 9)));
}

void tst_TabBar::moveTabToAnotherWindow()
{
    TabWidget source;
    TabWidget target;
    addTabs(source, {0, 1, 8});
    addTabs(target, {0, 9});
    TestPage *live = qobject_cast<TestPage *>(source.widget(1));
    const QString title = source.tabText(1);
    QCOMPARE(title, AppLanguageTr::translate("TK_Preview") + QStringLiteral("-2"));
    // Records the drop index that moveTabFrom reads next, so the page lands at index 1, between
    // the target's two existing tabs.
    Q_EMIT target.getTabBar()->endDragTab(1, QPoint(3, 3));

    target.moveTabFrom(1, &source);
    QCOMPARE(source.count(), 2);
    QCOMPARE(source.openTabCount(), 2);
    QVERIFY(!source.pages().contains(live));
    QCOMPARE(target.count(), 3);
    QCOMPARE(target.openTabCount(), 3);
    QCOMPARE(target.widget(1), live);
    QCOMPARE(target.currentIndex(), 1);
    QCOMPARE(target.tabText(1), title);
    QCOMPARE(live->property("priviewWinId").toInt(), 2);
    QVERIFY(target.pages().contains(live));
    QCOMPARE(target.dragIndex(), -1);
    QCOMPARE(target.dropIndex(), -1);
    QVERIFY(target.tabsClosable());

    // Hot keys, and the page's own requests, belong to the new window only.
    Q_EMIT target.fullScreen();
    // Both windows emit, but the page must count one call: a connection left over from the source
    // would make it two.
    Q_EMIT source.fullScreen();
    Q_EMIT target.snapshoot();
    QCOMPARE(live->fullScreens, 1);
    QCOMPARE(live->snapshots, 1);
    QSignalSpy sourceLock(&source, &TabWidget::lockscreen);
    QSignalSpy targetLock(&target, &TabWidget::lockscreen);
    QSignalSpy targetGoTo(&target, &TabWidget::gotoFunctionCard);
    QSignalSpy sourceGoTo(&source, &TabWidget::gotoFunctionCard);
    Q_EMIT live->lockscreen();
    Q_EMIT live->gotoFunctionCard(FunctionWidget(2), ParamMap());
    QCOMPARE(targetLock.count(), 1);
    QCOMPARE(sourceLock.count(), 0);
    QCOMPARE(targetGoTo.count(), 1);
    QCOMPARE(sourceGoTo.count(), 0);

    // Returns true as long as the source still has a tab to select; lastTabLeavesTheSource covers
    // the empty case, where it returns false.
    QVERIFY(source.restoreCurrentTab());
    QCOMPARE(source.dragIndex(), -1);
}

void tst_TabBar::moveTabInsideTheSameBar()
{
    TabWidget tabs;
    addTabs(tabs, {0, 2, 5, 8});
    QWidget *moved = tabs.widget(3);
    // Moving index 3 to index 1 turns the ids 0, 2, 5, 8 into 0, 8, 2, 5.
    Q_EMIT tabs.getTabBar()->endDragTab(1, QPoint(3, 3));
    tabs.moveTabFrom(3, &tabs);
    QCOMPARE(tabs.count(), 4);
    QCOMPARE(tabs.openTabCount(), 4);
    QCOMPARE(tabs.widget(1), moved);
    // pages() holds one entry fewer than there are tabs; a page taken out but added twice, or not
    // added again, would change this number.
    QCOMPARE(tabs.pages().size(), 3);
    QVERIFY(tabs.restoreCurrentTab());
    // The moved tab stays selected.
    QCOMPARE(tabs.currentWidget(), moved);
}

void tst_TabBar::lastTabLeavesTheSource()
{
    TabWidget source;
    TabWidget target;
    addTabs(source, {2});
    addTabs(target, {0});
    // The QPointer becomes null if the page is deleted during the move, so the last comparison
    // also proves that the same page survived.
    QPointer<QWidget> page = source.widget(0);
    target.moveTabFrom(0, &source);
    QCOMPARE(source.count(), 0);
    QCOMPARE(source.openTabCount(), 0);
    QVERIFY(!source.restoreCurrentTab());
    QCOMPARE(target.count(), 2);
    QCOMPARE(target.widget(1), page.data());
}

// With a null source nothing is moved, yet the recorded drop index must still be cleared, or it
// would steer the next move.
void tst_TabBar::moveWithoutSourceOnlyForgetsTheDrag()
{
    TabWidget tabs;
    addTabs(tabs, {0, 2});
    Q_EMIT tabs.getTabBar()->endDragTab(1, QPoint(3, 3));
    QCOMPARE(tabs.dropIndex(), 1);
    tabs.moveTabFrom(0, nullptr);
    QCOMPARE(tabs.dropIndex(), -1);
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.openTabCount(), 2);
}

// The generated main creates the application object before the tests run, which the widgets need.
// The moc include below is required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_TabBar)
#include "tst_tabbar.moc"
