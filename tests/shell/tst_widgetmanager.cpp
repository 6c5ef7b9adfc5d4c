// The window manager against the in-process simulator: windows opened after
// login and from the saved layout, where pages open, the instance numbers of
// the live view and the screening page, the limit of 25 tabs, saving only
// what changed, the operator's layout pushes, and tab drags between windows.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/widgets/basewidget.h"
#include "dm/pagetable.h"
#include "home/homepages.h"
#include "plugins/pageplugininterface.h"
#include "message/orgamessages.h"
#include "shell/tabs/pageregistry.h"
#include "shell/tabs/tabwidget.h"
#include "shell/window/navigationwidget.h"
#include "shell/window/widgetmanager.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QtTest>

namespace {

// A page standing in for a feature page: it records what the factory and the
// window manager hand it.
class ProbePage : public BaseWidget
{
public:
    void setPreviewConfigParam(const PREVIEWCONFIGPARAM &param) override
    {
        BaseWidget::setPreviewConfigParam(param);
        ++previewSets;
    }
    int previewSets = 0;
};

// A page library standing in for the plug-in pages: one probe page a library.
class ProbePlugin : public QObject, public PagePlugin
{
public:
    explicit ProbePlugin(QObject *parent) : QObject(parent) {}
    int init(QWidget *) override
    {
        m_pages.append(new ProbePage);
        return m_pages.size();
    }
    BaseWidget *getWidget(const int &number) override
    {
        return number >= 1 && number <= m_pages.size() ? m_pages.at(number - 1).data() : nullptr;
    }

private:
    QVector<QPointer<ProbePage>> m_pages;
};

QVector<BaseWidget *> pagesOf(NavigationWidget *window, int id)
{
    QVector<BaseWidget *> pages;
    TabWidget *tabs = window->getTabWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        auto *page = qobject_cast<BaseWidget *>(tabs->widget(i));
        if (page && page->getId() == id)
            pages.append(page);
    }
    return pages;
}

QVector<int> instancesOf(NavigationWidget *window, int id)
{
    QVector<int> numbers;
    for (BaseWidget *page : pagesOf(window, id))
        numbers.append(page->property("priviewWinId").toInt());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

int totalTabs(const WidgetManager &manager)
{
    int tabs = 0;
    for (NavigationWidget *w : manager.windows())
        tabs += w->getTabWidget()->count();
    return tabs;
}

} // namespace

struct PlaceCase
{
    QRect saved;    // x, y, width, height of the saved window
    QRect expected; // relative to the primary screen's available area
};
Q_DECLARE_METATYPE(PlaceCase)

class tst_WidgetManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void placeWindow_data();
    void placeWindow();
    void keepOnScreen_data();
    void keepOnScreen();
    void firstStartOpensOneMainWindowWithTheHomePage();
    void liveViewInstancesAreLimitedAndReused();
    void screeningPageHasTwoInstances();
    void openPageIsRaisedInsteadOfOpenedTwice();
    void homeTabOfAnotherWindowIsReused();
    void tabLimitRefusesAndGivesTheNumberBack();
    void closingASecondaryWindowFreesItsNumbers();
    void layoutIsSavedOnlyWhenChangedAndRestored();
    void everyPageWithASavedEntryComesBack_data();
    void everyPageWithASavedEntryComesBack();
    void damagedLayoutFileFallsBackAndIsKept();
    void logoutNoticeSavesOnceAndStopsTheTimer();
    void pushedLayout_data();
    void pushedLayout();
    void tabDraggedToAnotherWindowAndOut();
    void cancelledDragTakesTheOverlayDown();

private:
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<WidgetManager> m_manager;
};

void tst_WidgetManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    registerHomePages(PageRegistry::instance().registrar());
    for (int id : {1, 2, 3, 8, 46}) {
        PageRegistry::instance().registerPage(id, [] { return new ProbePage; });
    }
}

void tst_WidgetManager::init()
{
    QFile::remove(WidgetManager::layoutFilePath());
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_manager.reset(new WidgetManager);
}

void tst_WidgetManager::cleanup()
{
    m_manager.reset();
    m_fixture.reset();
}

void tst_WidgetManager::placeWindow_data()
{
    QTest::addColumn<PlaceCase>("c");
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect full(0, 0, a.width(), a.height());
    QTest::newRow("no size saved") << PlaceCase{QRect(10, 10, 0, 0), full};
    QTest::newRow("corner on no screen") << PlaceCase{QRect(a.right() + 500, 10, 300, 200), full};
    QTest::newRow("fits, kept as saved") << PlaceCase{QRect(a.x() + 10, a.y() + 10, 300, 200),
                                                      QRect(a.x() + 10, a.y() + 10, 300, 200)};
    // Less than 30 % of the width lies on the screen: centred with its size.
    QTest::newRow("mostly off the right edge, centred")
        << PlaceCase{QRect(a.right() - 20, a.y() + 10, 300, 200),
                     QRect(a.x() + (a.width() - 300) / 2, a.y() + (a.height() - 200) / 2, 300, 200)};
    QTest::newRow("larger than the screen and off, fills it")
        << PlaceCase{QRect(a.right() - 20, a.y(), a.width() + 100, 200), a};
}

void tst_WidgetManager::placeWindow()
{
    QFETCH(PlaceCase, c);
    NavigationWidgetInfo info;
    info.X = c.saved.x();
    info.Y = c.saved.y();
    info.Width = c.saved.width();
    info.Height = c.saved.height();
    QCOMPARE(WidgetManager::placeWindow(info, QGuiApplication::primaryScreen()->availableGeometry()), c.expected);
}

void tst_WidgetManager::keepOnScreen_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("expected");
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    const int right = a.x() + a.width();
    const int bottom = a.y() + a.height();
    QTest::newRow("inside, unchanged") << QRect(a.x() + 10, a.y() + 10, 200, 100)
                                       << QRect(a.x() + 10, a.y() + 10, 200, 100);
    QTest::newRow("over the right edge, moved in") << QRect(right - 50, a.y() + 10, 200, 100)
                                                   << QRect(right - 200, a.y() + 10, 200, 100);
    QTest::newRow("above and left, moved in") << QRect(a.x() - 30, a.y() - 40, 200, 100)
                                              << QRect(a.x(), a.y(), 200, 100);
    // A tab dropped near the corner opens its window at the drop point.
    QTest::newRow("tab window at the corner, shrunk and moved in")
            << QRect(right - 100, bottom - 100, a.width() + 400, a.height() + 300) << a;
}

void tst_WidgetManager::keepOnScreen()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, expected);
    QCOMPARE(WidgetManager::keepOnScreen(wanted), expected);
}

void tst_WidgetManager::firstStartOpensOneMainWindowWithTheHomePage()
{
    m_manager->restoreWindows();
    QCOMPARE(m_manager->windows().size(), 1);
    NavigationWidget *main = m_manager->mainWindow();
    QVERIFY(main);
    QVERIFY(main->mainFlag());
    QCOMPARE(main->getTabWidget()->count(), 1);
    QCOMPARE(pagesOf(main, 0).size(), 1);
    QVERIFY(m_manager->saveTimer()->isActive());
    QCOMPARE(m_manager->saveTimer()->interval(), 30000);
    QCOMPARE(BaseHelper::getMainWidgetList().size(), 1);
}

void tst_WidgetManager::liveViewInstancesAreLimitedAndReused()
{
    m_manager->restoreWindows();
    NavigationWidget *main = m_manager->mainWindow();
    for (int i = 0; i < 5; ++i)
        m_manager->slot_clickedItem(1, main, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(instancesOf(main, 1), (QVector<int>{1, 2, 3, 4}));

    // Close the tab holding number 2; the next request takes 2 again.
    TabWidget *tabs = main->getTabWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->property("priviewWinId").toInt() == 2) {
            tabs->slot_closeTab(i);
            break;
        }
    }
    QCOMPARE(instancesOf(main, 1), (QVector<int>{1, 3, 4}));
    m_manager->slot_clickedItem(1, main, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(instancesOf(main, 1), (QVector<int>{1, 2, 3, 4}));
}

void tst_WidgetManager::screeningPageHasTwoInstances()
{
    m_manager->restoreWindows();
    NavigationWidget *main = m_manager->mainWindow();
    for (int i = 0; i < 3; ++i)
        m_manager->slot_clickedItem(46, main, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(instancesOf(main, 46), (QVector<int>{1, 2}));
    // The third request changed nothing, even with a home tab free.
    const int tabs = main->getTabWidget()->count();
    main->slot_newTab();
    m_manager->slot_clickedItem(46, main, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(instancesOf(main, 46), (QVector<int>{1, 2}));
    QCOMPARE(main->getTabWidget()->count(), tabs + 1);
}

void tst_WidgetManager::openPageIsRaisedInsteadOfOpenedTwice()
{
    m_manager->restoreWindows();
    NavigationWidget *main = m_manager->mainWindow();
    m_manager->slot_clickedItem(3, main, PREVIEWCONFIGPARAM(), ParamMap());
    m_manager->slot_clickedItem(2, main, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(pagesOf(main, 3).size(), 1);
    BaseHelper::setMouseEnabled(false);
    ParamMap params;
    params.insert(QStringLiteral("deviceId"), QStringLiteral("7"));
    m_manager->slot_clickedItem(3, main, PREVIEWCONFIGPARAM(), params);
    QCOMPARE(pagesOf(main, 3).size(), 1);
    QCOMPARE(main->getTabWidget()->currentWidget(), pagesOf(main, 3).first());
    QCOMPARE(pagesOf(main, 3).first()->property("deviceId").toString(), QStringLiteral("7"));
    QVERIFY(BaseHelper::getMouseEnabled());
}

void tst_WidgetManager::homeTabOfAnotherWindowIsReused()
{
    m_manager->restoreWindows();
    NavigationWidget *main = m_manager->mainWindow();
    // The main window's home tab becomes page 3; a second window keeps a home tab.
    m_manager->slot_clickedItem(3, main, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(pagesOf(main, 0).size(), 0);
    m_manager->slot_endDrag(-1, QPoint(10, 10), nullptr); // no drag under way: nothing happens
    QCOMPARE(m_manager->windows().size(), 1);

    // Open a second window by dragging page 3 out: it holds only that page,
    // so give the main window a home tab and make the second window ask.
    main->slot_newTab();
    main->slot_newTab(); // two home tabs in the main window now
    m_manager->slot_starDrag(main->getTabWidget()->count() - 1, main);
    m_manager->slot_endDrag(-1, QPoint(20, 20), nullptr);
    QCOMPARE(m_manager->windows().size(), 2);
    NavigationWidget *second = m_manager->windows().at(1);
    QCOMPARE(pagesOf(second, 0).size(), 1);
    // Remove the second window's only home tab by opening page 2 in it.
    m_manager->slot_clickedItem(2, second, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(pagesOf(second, 2).size(), 1);
    // A request from the second window (no home tab left) goes to the main
    // window's home tab.
    const int mainTabs = main->getTabWidget()->count();
    m_manager->slot_clickedItem(8, second, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(pagesOf(main, 8).size(), 1);
    QCOMPARE(main->getTabWidget()->count(), mainTabs);
}

void tst_WidgetManager::tabLimitRefusesAndGivesTheNumberBack()
{
    m_manager->restoreWindows();
    NavigationWidget *main = m_manager->mainWindow();
    while (totalTabs(*m_manager) < WidgetManager::kMaxTabs)
        QVERIFY(m_manager->slot_newTab(main));
    QVERIFY(!m_manager->slot_newTab(main));
    QCOMPARE(totalTabs(*m_manager), 25);

    // Every home tab becomes page 3, so a live view would need a 26th tab.
    TabWidget *tabs = main->getTabWidget();
    int home = -1;
    while (main->findNewPageTab(home)) {
        tabs->setCurrentIndex(home);
        int instance = 0;
        main->openInNewPageTab(3, instance, PREVIEWCONFIGPARAM(), ParamMap());
    }
    QCOMPARE(pagesOf(main, 0).size(), 0);
    m_manager->slot_clickedItem(1, main, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(pagesOf(main, 1).size(), 0);
    QCOMPARE(totalTabs(*m_manager), 25);

    // The number taken for the refused page was given back: once a tab is
    // closed, the live view opens as number 1.
    tabs->slot_closeTab(tabs->count() - 1);
    m_manager->slot_clickedItem(1, main, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(instancesOf(main, 1), (QVector<int>{1}));
}

void tst_WidgetManager::closingASecondaryWindowFreesItsNumbers()
{
    m_manager->restoreWindows();
    NavigationWidget *main = m_manager->mainWindow();
    for (int i = 0; i < 3; ++i)
        m_manager->slot_clickedItem(1, main, PREVIEWCONFIGPARAM(), ParamMap());
    // Drag live views 1 and 3 into a new window, then close that window.
    TabWidget *tabs = main->getTabWidget();
    auto indexOf = [tabs](int number) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->property("priviewWinId").toInt() == number)
                return i;
        }
        return -1;
    };
    m_manager->slot_starDrag(indexOf(1), main);
    m_manager->slot_endDrag(-1, QPoint(30, 30), nullptr);
    QCOMPARE(m_manager->windows().size(), 2);
    NavigationWidget *second = m_manager->windows().at(1);
    m_manager->slot_starDrag(indexOf(3), main);
    m_manager->slot_endDrag(second->getTabWidget()->count(), QPoint(1, 1), second);
    QCOMPARE(instancesOf(second, 1), (QVector<int>{1, 3}));
    QCOMPARE(instancesOf(main, 1), (QVector<int>{2}));

    QSignalSpy destroyed(second, &QObject::destroyed);
    m_manager->slot_closeWnd(second);
    QVERIFY(destroyed.wait());
    QCOMPARE(m_manager->windows().size(), 1);
    m_manager->slot_clickedItem(1, main, PREVIEWCONFIGPARAM(), ParamMap());
    m_manager->slot_clickedItem(1, main, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(instancesOf(main, 1), (QVector<int>{1, 2, 3}));
}

void tst_WidgetManager::layoutIsSavedOnlyWhenChangedAndRestored()
{
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.InitialPageID = 1;
    login.RestoreLayout = true;
    AppConfigHelper::instance()->setLoginConfig(login);

    m_manager->restoreWindows();
    NavigationWidget *main = m_manager->mainWindow();
    m_manager->slot_clickedItem(1, main, PREVIEWCONFIGPARAM(), ParamMap());
    m_manager->slot_clickedItem(1, main, PREVIEWCONFIGPARAM(), ParamMap());
    m_manager->slot_saveConfigParam();
    const QString path = WidgetManager::layoutFilePath();
    QVERIFY(QFileInfo::exists(path));
    const QByteArray first = [&path] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QVERIFY(first.contains("LastSaveConfig"));

    // Nothing changed: the file is not written again.
    QFile::remove(path);
    m_manager->slot_saveConfigParam();
    QVERIFY(!QFileInfo::exists(path));

    // A moved window is a change.
    main->move(main->pos() + QPoint(7, 0));
    main->setWndState(0);
    m_manager->slot_saveConfigParam();
    QVERIFY(QFileInfo::exists(path));

    // A new login restores the window with its two live views.
    m_manager.reset(new WidgetManager);
    m_manager->restoreWindows();
    QCOMPARE(m_manager->windows().size(), 1);
    QCOMPARE(instancesOf(m_manager->mainWindow(), 1), (QVector<int>{1, 2}));
}

void tst_WidgetManager::everyPageWithASavedEntryComesBack_data()
{
    QTest::addColumn<bool>("restoreLayout");
    QTest::newRow("restoring layouts") << true;
    QTest::newRow("not restoring layouts") << false;
}

void tst_WidgetManager::everyPageWithASavedEntryComesBack()
{
    QFETCH(bool, restoreLayout);
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.InitialPageID = 1;
    login.RestoreLayout = restoreLayout;
    AppConfigHelper::instance()->setLoginConfig(login);
    // Every page the saved layout keeps whatever the setting: the numbered
    // live view and screening page, and each page with an entry kind of its
    // own; and pages without one (device management, alarm linkage, device
    // configuration), which come back while the operator restores layouts.
    QVector<int> kept{FunctionLiveView, FunctionTempScreening};
    for (const PageFacts &r : PageTable::rows())
        if (r.saved.kind != 0 && (!r.pluginLibrary || WidgetManager::pageAvailable(r.id)))
            kept.append(r.id);
    const QVector<int> byId{FunctionDeviceManage, FunctionAlarmLinkage, FunctionDeviceConfig};
    for (int id : byId)
        QVERIFY(PageIds::reopensByPageId(id));
    for (int id : kept + byId)
        if (!PageIds::isPluginPage(id))
            PageRegistry::instance().registerPage(id, [] { return new ProbePage; });
    TabWidget::setPluginObjectMaker([](const QString &, QObject *parent) { return new ProbePlugin(parent); });
    const auto noPlugins = qScopeGuard([] { TabWidget::setPluginObjectMaker({}); });

    m_manager->restoreWindows();
    NavigationWidget *main = m_manager->mainWindow();
    // Pages without an entry of their own between the others.
    QVector<int> opened = kept;
    opened.insert(1, byId[0]);
    opened.insert(4, byId[1]);
    opened.append(byId[2]);
    for (int id : qAsConst(opened))
        m_manager->slot_clickedItem(id, main, PREVIEWCONFIGPARAM(), ParamMap());
    const auto tabIds = [](NavigationWidget *window) {
        QVector<int> ids;
        TabWidget *tabs = window->getTabWidget();
        for (int i = 0; i < tabs->count(); ++i)
            if (auto *page = qobject_cast<BaseWidget *>(tabs->widget(i)))
                ids.append(page->getId());
        return ids;
    };
    const auto listed = [](const QVector<int> &ids) {
        QStringList out;
        for (int id : ids)
            out << QString::number(id);
        return out.join(QLatin1Char(','));
    };
    QCOMPARE(listed(tabIds(main)), listed(opened));
    m_manager->slot_saveConfigParam();

    m_manager.reset(new WidgetManager);
    m_manager->restoreWindows();
    QCOMPARE(m_manager->windows().size(), 1);
    QVector<int> expected = restoreLayout ? opened : kept;
    // The file keeps the face-recognition and map entries in groups of
    // their own, after the others: which pages, not their order.
    QVector<int> restored = tabIds(m_manager->mainWindow());
    std::sort(expected.begin(), expected.end());
    std::sort(restored.begin(), restored.end());
    QCOMPARE(listed(restored), listed(expected));
}

void tst_WidgetManager::damagedLayoutFileFallsBackAndIsKept()
{
    const QString path = WidgetManager::layoutFilePath();
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<LastSaveConfig version=\"1.0\"><NavigationWidget bMainFlag=\"1\"");
    }
    m_manager->restoreWindows();
    QCOMPARE(m_manager->windows().size(), 1);
    QCOMPARE(pagesOf(m_manager->mainWindow(), 0).size(), 1);
    const QStringList copies = QFileInfo(path).dir().entryList({QStringLiteral("LastSaveConfig.xml*")}, QDir::Files);
    QVERIFY2(copies.size() >= 2, qPrintable(copies.join(QLatin1Char(','))));
}

void tst_WidgetManager::logoutNoticeSavesOnceAndStopsTheTimer()
{
    m_manager->restoreWindows();
    QVERIFY(m_manager->saveTimer()->isActive());
    emit DaxClient::instance()->signalLogoutNotifyReceived(-6200);
    QVERIFY(!m_manager->saveTimer()->isActive());
    QVERIFY(QFileInfo::exists(WidgetManager::layoutFilePath()));
}

void tst_WidgetManager::pushedLayout_data()
{
    QTest::addColumn<bool>("liveViewOpen");
    QTest::addColumn<int>("operationType");
    QTest::addColumn<int>("liveViews");
    QTest::addColumn<QString>("mode");
    QTest::newRow("type 2 with live view 1 open: applied") << true << 2 << 1 << QStringLiteral("5");
    QTest::newRow("type 2 without live view: nothing") << false << 2 << 0 << QString();
    QTest::newRow("type 1 without live view: opens one") << false << 1 << 1 << QStringLiteral("5");
    QTest::newRow("type 3: ignored") << true << 3 << 1 << QString();
}

void tst_WidgetManager::pushedLayout()
{
    QFETCH(bool, liveViewOpen);
    QFETCH(int, operationType);
    QFETCH(int, liveViews);
    QFETCH(QString, mode);

    m_manager->restoreWindows();
    NavigationWidget *main = m_manager->mainWindow();
    if (liveViewOpen)
        m_manager->slot_clickedItem(1, main, PREVIEWCONFIGPARAM(), ParamMap());

    ST_MSGOperationInfo notice;
    notice.set_operation_type(operationType);
    notice.set_operation_arg(3);
    std::vector<int> channels;
    for (int i = 1; i <= 9; ++i)
        channels.push_back(100 + i);
    notice.set_channel_ids(channels);
    emit DaxClient::instance()->signalUserOperateNotifyMessage(notice);

    const QVector<BaseWidget *> pages = pagesOf(main, 1);
    QCOMPARE(pages.size(), liveViews);
    if (!mode.isEmpty()) {
        const PREVIEWCONFIGPARAM applied = pages.first()->getPreviewConfigParam();
        QCOMPARE(applied.layoutMode, mode);
        QCOMPARE(applied.openMode, 1);
        QCOMPARE(applied.openArg, 3);
        QCOMPARE(applied.layoutInfo.size(), 9);
        QCOMPARE(applied.layoutInfo.first(), qMakePair(101, 1));
        QCOMPARE(applied.layoutInfo.last(), qMakePair(109, 9));
    } else if (!pages.isEmpty()) {
        QCOMPARE(pages.first()->getPreviewConfigParam().openMode, 0);
    }
}

void tst_WidgetManager::tabDraggedToAnotherWindowAndOut()
{
    m_manager->restoreWindows();
    NavigationWidget *main = m_manager->mainWindow();
    m_manager->slot_clickedItem(3, main, PREVIEWCONFIGPARAM(), ParamMap());
    m_manager->slot_clickedItem(2, main, PREVIEWCONFIGPARAM(), ParamMap());
    m_manager->slot_clickedItem(8, main, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(main->getTabWidget()->count(), 3);

    // Out of every bar: a new window at the drop point plus (5, 5), 1440 x 900,
    // kept inside the screen.
    const int pageIndex = main->getTabWidget()->indexOf(pagesOf(main, 8).first());
    m_manager->slot_starDrag(pageIndex, main);
    QVERIFY(m_manager->dropOverlay()->isVisible());
    m_manager->slot_endDrag(-1, QPoint(40, 50), nullptr);
    QVERIFY(!m_manager->dropOverlay()->isVisible());
    QCOMPARE(m_manager->windows().size(), 2);
    NavigationWidget *second = m_manager->windows().at(1);
    // (The window's own minimum size may still exceed a small screen.)
    QCOMPARE(second->pos(), WidgetManager::keepOnScreen(QRect(45, 55, 1440, 900)).topLeft());
    QCOMPARE(second->getTabWidget()->count(), 1);
    QCOMPARE(pagesOf(second, 8).size(), 1);
    QCOMPARE(main->getTabWidget()->count(), 2);

    // Back onto the main window's first tab: the emptied window goes.
    QSignalSpy gone(second, &QObject::destroyed);
    m_manager->slot_starDrag(0, second);
    // The drop lands on the main window's bar at its first tab.
    main->getTabWidget()->slot_endDrag(0, QPoint(1, 1));
    QCOMPARE(main->getTabWidget()->count(), 3);
    QCOMPARE(main->getTabWidget()->widget(0), pagesOf(main, 8).first());
    QVERIFY(gone.wait());
    QCOMPARE(m_manager->windows().size(), 1);
    QCOMPARE(BaseHelper::getMainWidgetList().size(), 1);

    // Dropped on its own tab: nothing moves.
    m_manager->slot_starDrag(1, main);
    main->getTabWidget()->slot_endDrag(1, QPoint(1, 1));
    QCOMPARE(main->getTabWidget()->count(), 3);
    QVERIFY(!m_manager->dropOverlay()->isVisible());
}

void tst_WidgetManager::cancelledDragTakesTheOverlayDown()
{
    m_manager->restoreWindows();
    NavigationWidget *main = m_manager->mainWindow();
    m_manager->slot_clickedItem(3, main, PREVIEWCONFIGPARAM(), ParamMap());
    main->slot_newTab();
    m_manager->slot_starDrag(0, main);
    QVERIFY(m_manager->dropOverlay()->isVisible());
    // The drag ended without a drop on the overlay (Escape, a drop elsewhere).
    emit main->getTabWidget()->dragCancelled();
    QVERIFY(!m_manager->dropOverlay()->isVisible());
    QCOMPARE(main->getTabWidget()->count(), 2);
    QCOMPARE(m_manager->windows().size(), 1);
}

QTEST_MAIN(tst_WidgetManager)
#include "tst_widgetmanager.moc"
