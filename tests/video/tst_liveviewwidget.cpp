// The live-view page: its form, channels other pages ask for, restored and
// pushed layouts (the page's own state comes back when a push ends), hot
// keys only on the view being looked at, the side bar and the tool box's
// share of the width.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/formvideoplayer.h"
#include "tests/support/testenvironment.h"
#include "clientlib/device/devicewidget.h"
#include "video/kit/layoutwidget.h"
#include "video/kit/operatorwidget.h"
#include "video/liveviewwidget.h"
#include "video/kit/videoresources.h"
#include "video/windowcountbuttons.h"
#include "video/kit/zntoolbox.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// The state a saved tab hands to a new page. The uuid is not empty, which marks it as something to
// restore; a layoutId of "-1" stands for no saved layout, leaving the window list to say what
// plays.
PREVIEWCONFIGPARAM restoredTab(const QString &layoutId, const QString &mode, QVector<QPair<int, int>> list = {})
{
    PREVIEWCONFIGPARAM p;
    p.uuid = QStringLiteral("1");
    p.layoutId = layoutId;
    p.layoutMode = mode;
    p.layoutInfo = list;
    p.functionId = FunctionLiveView;
    return p;
}

// Starts from a tab without a saved layout and turns it into a push through openMode 1. With flag
// true the player announces a window change, with false it does not;
// pushedLayoutsReturnToThePagesOwnState() counts on both.
PREVIEWCONFIGPARAM pushedLayout(const QVector<QPair<int, int>> &list, const QString &mode, bool flag = true)
{
    PREVIEWCONFIGPARAM p = restoredTab(QStringLiteral("-1"), mode, list);
    p.openMode = 1;
    p.openArg = 30;
    p.openNewPage = flag;
    return p;
}

} // namespace

// Tests the page alone, without the shell or a simulator. init() makes a page but does not show
// it, because much of the behaviour depends on what was set before the first show; each test calls
// showPage() when it wants that moment. Signals and the player's layout mode are checked instead
// of real streams. The login settings are shared by the tests, so cleanup() puts RestoreLayout
// back after the page is released and deleted.
class tst_LiveViewWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void formAsTheShellExpectsIt();
    void channelCountPicksTheLayoutMode_data();
    void channelCountPicksTheLayoutMode();
    void askedChannelsWaitForTheFirstShow();
    void restoredTabOpensTheToolBoxPage_data();
    void restoredTabOpensTheToolBoxPage();
    void toolBoxMarkersFollowTheOpenPageAcrossTabSwitches();
    void windowCountButtonsSetThePlayersLayout_data();
    void windowCountButtonsSetThePlayersLayout();
    void windowCountButtonsFollowTheLayoutShown();
    void pushedLayoutsReturnToThePagesOwnState();
    void hotKeysActOnlyOnTheViewLookedAt();
    void sideBarHidesTheToolBox();
    void narrowToolBoxGetsALargerShare_data();
    void narrowToolBoxGetsALargerShare();

private:
    LiveViewWidget *showPage();
    // "expanded headers|open page", item texts.
    QString toolBoxMarkers() const;
    std::unique_ptr<LiveViewWidget> m_page;
};

void tst_LiveViewWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    VideoResources::init();
}

void tst_LiveViewWidget::init()
{
    m_page.reset(new LiveViewWidget);
    m_page->setId(FunctionLiveView);
}

void tst_LiveViewWidget::cleanup()
{
    if (m_page)
        m_page->releaseResource();
    m_page.reset();
    // A data row may have switched restoring off. Done here and not in the test, it also happens
    // when a check failed halfway.
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.RestoreLayout = true;
    AppConfigHelper::instance()->setLoginConfig(login);
}

// Null when the window did not get exposed in time, so callers wrap the call in QVERIFY. The width
// of 1200 matters to narrowToolBoxGetsALargerShare(), which resizes from it.
LiveViewWidget *tst_LiveViewWidget::showPage()
{
    m_page->resize(1200, 700);
    m_page->show();
    if (!QTest::qWaitForWindowExposed(m_page.get()))
        return nullptr;
    return m_page.get();
}

// With pages A and B and B open, a correct box gives "B|B"; a marker left behind on A gives
// "A,B|B". Comparing the text shows a missing marker as well as a surplus one.
QString tst_LiveViewWidget::toolBoxMarkers() const
{
    ZNToolBox *box = m_page->toolBox();
    QStringList expanded;
    for (int i = 0; i < box->count(); ++i) {
        if (box->isItemExpanded(i))
            expanded << box->itemText(i);
    }
    return expanded.join(QLatin1Char(',')) + QLatin1Char('|') + box->itemText(box->currentIndex());
}

void tst_LiveViewWidget::formAsTheShellExpectsIt()
{
    QCOMPARE(m_page->objectName(), QStringLiteral("LiveViewWidget"));
    QCOMPARE(m_page->focusPolicy(), Qt::StrongFocus);
    auto *button = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonHideSideBar"));
    QVERIFY(button);
    QCOMPARE(button->size(), QSize(7, 67));
    QCOMPARE(button->property("stated").toString(), QStringLiteral("hide"));
    QVERIFY(m_page->findChild<ZNToolBox *>(QStringLiteral("widget")));
    QVERIFY(m_page->findChild<FormVideoPlayer *>(QStringLiteral("VideoPlayWidget")));
    QCOMPARE(m_page->player()->getFunctionId(), int(FunctionLiveView));
    ZNToolBox *box = m_page->toolBox();
    QVERIFY(box->getLayoutWidget() && box->getDeviceWidget() && box->getOperatorWidget());
    // The live view's tool box is made without a map tree.
    QVERIFY(!box->getMapTreeView());
    QVERIFY(showPage());
    // Checked after the show, when the page picks its tool box page; with nothing to restore it is
    // the device page.
    QCOMPARE(box->currentWidget(), static_cast<QWidget *>(box->getDeviceWidget()));
    QVERIFY(box->searchButton());
}

// The rows 3, 5, 7, 17 and 33 lie one above a window count or in the gap after it, so the next
// larger layout must be taken, while 16 still fits sixteen windows. Mode numbers do not follow the
// window count: two windows are mode 12, four are mode 1.
void tst_LiveViewWidget::channelCountPicksTheLayoutMode_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("mode");
    QTest::newRow("1 -> one window") << 1 << 0;
    QTest::newRow("2 -> two") << 2 << 12;
    QTest::newRow("3 -> four") << 3 << 1;
    QTest::newRow("5 -> six") << 5 << 2;
    QTest::newRow("7 -> nine") << 7 << 5;
    QTest::newRow("16 -> sixteen") << 16 << 6;
    QTest::newRow("17 -> thirty-two") << 17 << 7;
    QTest::newRow("33 -> sixty-four") << 33 << 8;
}

// The page is not shown, so this also proves that the layout is set at once even though playing
// waits for the first show. The mode is checked twice, through a request and through the static
// function that maps the count.
void tst_LiveViewWidget::channelCountPicksTheLayoutMode()
{
    QFETCH(int, channels);
    QFETCH(int, mode);
    ParamMap params;
    for (int i = 0; i < channels; ++i)
        params.insert(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(100 + i));
    m_page->processSpecialParam(params);
    QCOMPARE(m_page->player()->curLayoutMode(), mode);
    QCOMPARE(LiveViewWidget::layoutModeForChannelCount(channels), mode);
}

void tst_LiveViewWidget::askedChannelsWaitForTheFirstShow()
{
    // The spy is connected before the request, so a start that came too early would be counted.
    QSignalSpy started(m_page.get(), &LiveViewWidget::startPlay);
    // Values in the map's key order; keys are not read, text that is no number is 0.
    m_page->processSpecialParam({{QStringLiteral("b"), QStringLiteral("12")},
                                 {QStringLiteral("a"), QStringLiteral("7")},
                                 {QStringLiteral("c"), QStringLiteral("gate")}});
    QCOMPARE(started.count(), 0);
    QVERIFY(showPage());
    // The pairs went in as b, a, c and come out by key: a gives 7, b gives 12 and c, being no
    // number, gives 0.
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().at(0).value<QVector<int>>(), (QVector<int>{7, 12, 0}));
    QCOMPARE(started.first().at(1).toBool(), true);
    // Shown again: nothing is pending any more.
    m_page->hide();
    m_page->show();
    QCOMPARE(started.count(), 1);
    // After the first show a request plays at once.
    m_page->processSpecialParam({{QStringLiteral("x"), QStringLiteral("3")}});
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.last().at(0).value<QVector<int>>(), QVector<int>{3});
}

// The layout page opens when three things hold together: RestoreLayout is on, the uuid is not
// empty and the layoutId is not "-1". The first row meets them; each other row breaks one and
// falls back to the device page.
void tst_LiveViewWidget::restoredTabOpensTheToolBoxPage_data()
{
    QTest::addColumn<bool>("restoreLayout");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("layoutId");
    QTest::addColumn<int>("page");
    QTest::newRow("saved layout, restoring") << true << "1" << "4" << int(ZNToolBox::LayoutPage);
    QTest::newRow("saved layout, not restoring") << false << "1" << "4" << int(ZNToolBox::DevicePage);
    QTest::newRow("window list only") << true << "1" << "-1" << int(ZNToolBox::DevicePage);
    QTest::newRow("nothing to restore") << true << "" << "4" << int(ZNToolBox::DevicePage);
}

void tst_LiveViewWidget::restoredTabOpensTheToolBoxPage()
{
    QFETCH(bool, restoreLayout);
    QFETCH(QString, uuid);
    QFETCH(QString, layoutId);
    QFETCH(int, page);
    // The setting is written before the page gets its state, so the page sees the row's value
    // whenever it reads it.
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.RestoreLayout = restoreLayout;
    QVERIFY(AppConfigHelper::instance()->setLoginConfig(login));
    PREVIEWCONFIGPARAM p = restoredTab(layoutId, QStringLiteral("5"));
    p.uuid = uuid;
    m_page->setPreviewConfigParam(p);
    // Handed on at once: the panel's id and the player's mode.
    QCOMPARE(m_page->getSelectLayoutId(), layoutId);
    // This holds for the rows that do not restore too: the setting decides the tool box page, not
    // whether the id and mode are passed on.
    QCOMPARE(m_page->player()->curLayoutMode(), 5);
    QVERIFY(showPage());
    ZNToolBox *box = m_page->toolBox();
    // Both branches are cast so that the conditional has one type, which QCOMPARE below needs as
    // well.
    const QWidget *expected = page == ZNToolBox::LayoutPage ? static_cast<QWidget *>(box->getLayoutWidget())
                                                            : static_cast<QWidget *>(box->getDeviceWidget());
    QCOMPARE(box->currentWidget(), expected);
    // The restored page's header, and no other, shows the expanded marker.
    const QString open = box->itemText(box->indexOf(const_cast<QWidget *>(expected)));
    QCOMPARE(toolBoxMarkers(), open + QLatin1Char('|') + open);
}

// The operator opens another page of the tool box, the tab is left and shown
// again (the page picks its tool box page anew), and the page is made again
// from the saved tab: each time only the open page is marked expanded.
void tst_LiveViewWidget::toolBoxMarkersFollowTheOpenPageAcrossTabSwitches()
{
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.RestoreLayout = true;
    QVERIFY(AppConfigHelper::instance()->setLoginConfig(login));
    m_page->setPreviewConfigParam(restoredTab(QStringLiteral("4"), QStringLiteral("1")));
    QVERIFY(showPage());
    ZNToolBox *box = m_page->toolBox();
    // box is captured by reference because it is assigned again when the page is remade; a copy
    // would still point into the deleted page.
    const auto markedAlone = [this, &box] {
        const QString open = box->itemText(box->currentIndex());
        return toolBoxMarkers() == open + QLatin1Char('|') + open;
    };
    QVERIFY2(markedAlone(), qPrintable(toolBoxMarkers()));
    QCOMPARE(box->currentWidget(), static_cast<QWidget *>(box->getLayoutWidget()));

    QAbstractButton *operation = nullptr;
    // QToolBox gives its header buttons this same object name, so the right one is found by its
    // text.
    for (QAbstractButton *b : box->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"))) {
        if (b->text() == box->itemText(box->indexOf(box->getOperatorWidget())))
            operation = b;
    }
    QVERIFY(operation);
    QTest::mouseClick(operation, Qt::LeftButton, {}, QPoint(20, operation->height() / 2));
    QCOMPARE(box->currentWidget(), static_cast<QWidget *>(box->getOperatorWidget()));
    QVERIFY2(markedAlone(), qPrintable(toolBoxMarkers()));

    // Two rounds, so that a marker left over from one switch is still caught after the next. Which
    // page opens is not checked here, just that it alone is marked.
    for (int round = 0; round < 2; ++round) {
        m_page->hide(); // another tab
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        QVERIFY2(markedAlone(), qPrintable(toolBoxMarkers()));
    }

    // A restart: the page is made again from the saved tab.
    const PREVIEWCONFIGPARAM saved = restoredTab(m_page->getSelectLayoutId(), m_page->getCurLayoutMode());
    m_page->releaseResource();
    m_page.reset(new LiveViewWidget);
    m_page->setId(FunctionLiveView);
    m_page->setPreviewConfigParam(saved);
    QVERIFY(showPage());
    box = m_page->toolBox();
    // The saved tab names a layout, so the layout page opens, not the operator page clicked
    // earlier.
    QCOMPARE(box->currentWidget(), static_cast<QWidget *>(box->getLayoutWidget()));
    QVERIFY2(markedAlone(), qPrintable(toolBoxMarkers()));
}

// Mode and window count are separate columns because they differ: nine windows are mode 5, sixteen
// are mode 6.
void tst_LiveViewWidget::windowCountButtonsSetThePlayersLayout_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tipKey");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("windows");
    QTest::newRow("one") << "pushButtonLayout1" << "TK_OneLayout" << 0 << 1;
    QTest::newRow("four") << "pushButtonLayout4" << "TK_FourLayout" << 1 << 4;
    QTest::newRow("nine") << "pushButtonLayout9" << "TK_NineLayout" << 5 << 9;
    QTest::newRow("sixteen") << "pushButtonLayout16" << "TK_SixteenLayout" << 6 << 16;
}

void tst_LiveViewWidget::windowCountButtonsSetThePlayersLayout()
{
    QFETCH(QString, button);
    QFETCH(QString, tipKey);
    QFETCH(int, mode);
    QFETCH(int, windows);
    QVERIFY(showPage());
    // Started with another count, so every row changes it.
    m_page->player()->setCurLayoutMode(mode == 6 ? 1 : 6);
    WindowCountButtons *counts = m_page->windowCountButtons();
    QVERIFY(counts->isVisible());
    QCOMPARE(counts->parentWidget(), static_cast<QWidget *>(m_page.get()));
    auto *b = counts->findChild<QPushButton *>(button);
    QVERIFY(b);
    QVERIFY(b->isVisible());
    QCOMPARE(b->text(), QString::number(windows));
    QCOMPARE(b->toolTip(), AppLanguageTr::translate(tipKey.toLatin1().constData()));
    // The comparison above would also pass if translate() handed an unknown key back, so a tip
    // that is still a key is ruled out here.
    QVERIFY(!b->toolTip().startsWith(QLatin1String("TK_")));
    // Made after the starting layout was set, so the one change counted is the click's.
    QSignalSpy changed(m_page->player(), &FormPlayer::layoutModeChanged);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_page->player()->curLayoutMode(), mode);
    QCOMPARE(m_page->player()->getWndCount(), windows);
    // The page reports the mode as text, the form in which a saved tab carries it.
    QCOMPARE(m_page->getCurLayoutMode(), QString::number(mode));
    QVERIFY(b->isChecked());
    QCOMPARE(counts->currentMode(), mode);
    // The buttons sit under the player, within the page.
    const QRect player = m_page->player()->geometry();
    // QRect::bottom() is the last row inside the rectangle: a player at y 0 and 600 high gives
    // 599.
    QVERIFY(b->mapTo(m_page.get(), QPoint(0, 0)).y() >= player.bottom());
    QVERIFY(m_page->rect().contains(QRect(b->mapTo(m_page.get(), QPoint(0, 0)), b->size())));
}

// However the layout came (channels asked for, a restored tab), the buttons
// show its count; a count they do not offer leaves none checked.
void tst_LiveViewWidget::windowCountButtonsFollowTheLayoutShown()
{
    QVERIFY(showPage());
    WindowCountButtons *counts = m_page->windowCountButtons();
    QCOMPARE(counts->currentMode(), m_page->player()->curLayoutMode());
    ParamMap params;
    // Seven channels need the nine-window layout, mode 5, which has a button.
    for (int i = 0; i < 7; ++i)
        params.insert(QStringLiteral("c%1").arg(i), QString::number(100 + i));
    m_page->processSpecialParam(params);
    QCOMPARE(counts->currentMode(), 5);
    QVERIFY(counts->buttonOfMode(5)->isChecked());
    m_page->player()->setCurLayoutMode(2); // six windows
    // -1 means that no button matches the layout; the player keeps its six windows.
    QCOMPARE(counts->currentMode(), -1);
    for (int mode : {0, 1, 5, 6})
        QVERIFY(!counts->buttonOfMode(mode)->isChecked());
}

void tst_LiveViewWidget::pushedLayoutsReturnToThePagesOwnState()
{
    // The page's own state, layout "7" in mode 5, is what must come back at the end.
    m_page->setPreviewConfigParam(restoredTab(QStringLiteral("7"), QStringLiteral("5")));
    QVERIFY(showPage());
    QSignalSpy changed(m_page->player(), &BaseWidget::wndChanged);

    const QVector<QPair<int, int>> first{{11, 1}, {12, 2}};
    m_page->setPreviewConfigParam(pushedLayout(first, QStringLiteral("12")));
    // The saved copy takes openMode 1 as the sign that it is in use, while its other fields hold
    // the page's own state; the push itself is in currentPreviewParam().
    QCOMPARE(m_page->savedPreviewParam().openMode, 1);
    QCOMPARE(m_page->savedPreviewParam().uuid, QStringLiteral("1"));
    QCOMPARE(m_page->savedPreviewParam().layoutId, QStringLiteral("7"));
    QCOMPARE(m_page->savedPreviewParam().layoutMode, QStringLiteral("5"));
    QCOMPARE(m_page->currentPreviewParam().layoutInfo, first);
    QCOMPARE(m_page->player()->curLayoutMode(), 12);
    // A push brings no stored layout, so none is selected while it shows.
    QCOMPARE(m_page->getSelectLayoutId(), QStringLiteral("-1"));
    QCOMPARE(changed.count(), 1);

    // A second push while the first shows keeps the first copy.
    m_page->setPreviewConfigParam(pushedLayout({{13, 1}}, QStringLiteral("0"), false));
    // Had the second push been saved as well, this would read "-1" and the end would lead back to
    // the first push instead of to the page's own layout.
    QCOMPARE(m_page->savedPreviewParam().layoutId, QStringLiteral("7"));
    QCOMPARE(m_page->player()->curLayoutMode(), 0);
    QCOMPARE(changed.count(), 1); // no new page asked for: no window change

    // Emitted by hand, so the test need not wait for the push to run out.
    Q_EMIT m_page->player()->sendUserNotifyEnd();
    // Back at 0, the saved copy is free for the next push.
    QCOMPARE(m_page->savedPreviewParam().openMode, 0);
    QCOMPARE(m_page->currentPreviewParam().layoutId, QStringLiteral("7"));
    QCOMPARE(m_page->getSelectLayoutId(), QStringLiteral("7"));
    QCOMPARE(m_page->player()->curLayoutMode(), 5);
    QCOMPARE(changed.count(), 2);

    // The next push saves the state again.
    m_page->setPreviewConfigParam(pushedLayout(first, QStringLiteral("12")));
    QCOMPARE(m_page->savedPreviewParam().openMode, 1);
    // Reading "7" again proves that the return restored the page's full state, not just what was
    // visible.
    QCOMPARE(m_page->savedPreviewParam().layoutId, QStringLiteral("7"));
}

void tst_LiveViewWidget::hotKeysActOnlyOnTheViewLookedAt()
{
    QSignalSpy full(m_page.get(), &LiveViewWidget::fullScreen);
    QSignalSpy snap(m_page.get(), &LiveViewWidget::snapshoot);
    QSignalSpy record(m_page.get(), &LiveViewWidget::ctrlRecord);
    // Calls the slots directly, as hot keys would reach the page whether or not it is in front;
    // the signals tell whether it acted.
    const auto press = [&] {
        m_page->slot_fullScreen();
        m_page->slot_snapshoot();
        m_page->slot_ctrlRecord();
    };
    press(); // never shown
    QCOMPARE(full.count() + snap.count() + record.count(), 0);

    QVERIFY(showPage());
    m_page->activateWindow();
    // Activation is asynchronous, and a press before it would find the page not yet active.
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    press();
    QCOMPARE(full.count(), 1);
    QCOMPARE(snap.count(), 1);
    QCOMPARE(record.count(), 1);

    // Another window active: nothing.
    QWidget other;
    other.resize(200, 200);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    press();
    // Still 3, one of each from the press made while the page was active.
    QCOMPARE(full.count() + snap.count() + record.count(), 3);

    m_page->hide();
    press();
    QCOMPARE(full.count() + snap.count() + record.count(), 3);
}

// The button's "stated" property names what the next click does: "hide" while the tool box is
// visible, "show" while it is hidden.
void tst_LiveViewWidget::sideBarHidesTheToolBox()
{
    QVERIFY(showPage());
    auto *button = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonHideSideBar"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(m_page->isSideBarHidden());
    QVERIFY(!m_page->toolBox()->isVisible());
    // The same button brings the tool box back, so it must not vanish along with it.
    QVERIFY(button->isVisible());
    QCOMPARE(button->property("stated").toString(), QStringLiteral("show"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(m_page->toolBox()->isVisible());
    QCOMPARE(button->property("stated").toString(), QStringLiteral("hide"));
}

// The rows sit on both sides of the limit. At 209 px the stretch 3:12 gives the tool box 3 of 15
// parts, a fifth; from 210 px on, 1:5 gives it a sixth. The middle item takes no share in either
// case.
void tst_LiveViewWidget::narrowToolBoxGetsALargerShare_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<int>>("stretch");
    QTest::newRow("209 px") << 209 << QVector<int>{3, 0, 12};
    QTest::newRow("210 px") << 210 << QVector<int>{1, 0, 5};
}

void tst_LiveViewWidget::narrowToolBoxGetsALargerShare()
{
    QFETCH(int, width);
    QFETCH(QVector<int>, stretch);
    // Fixed before the first show, so the page already has this width when it is laid out.
    m_page->toolBox()->setFixedWidth(width);
    QVERIFY(showPage());
    // Another width than showPage() set, so that a resize really takes place; the wait below lets
    // it arrive before the stretch is read.
    m_page->resize(1300, 700);
    auto *layout = m_page->findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout_2"));
    QVERIFY(KelvaneTest::waitUntil([&] { return m_page->width() == 1300; }));
    QCOMPARE((QVector<int>{layout->stretch(0), layout->stretch(1), layout->stretch(2)}), stretch);
}

QTEST_MAIN(tst_LiveViewWidget)
#include "tst_liveviewwidget.moc"
