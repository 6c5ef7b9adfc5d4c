// The page factory and the tab bookkeeping of one window's tab widget: pages
// by id, parameters, closing, raising open pages, home tabs, the preview
// layouts collected for saving, the list button and plug-in pages.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/pluginmanage.h"
#include "home/cardwidget.h"
#include "home/homepages.h"
#include "plugins/pageplugininterface.h"
#include "shell/tabs/pageregistry.h"
#include "shell/tabs/tabbar.h"
#include "shell/tabs/tabwidget.h"
#include "shell/titlebar/timewidget.h"
#include "shell/window/navigationwidgetinfo.h"
#include "tests/shell/testpage.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

int TestPage::s_alive = 0;

using TabList = QVector<QPair<int, int>>; // (page id, instance) per tab

namespace {

// Ids left without a registered class: their subsystem is "not built".
constexpr int kUnregisteredId = 3;

struct TableCase
{
    int id;
    int instance;
    const char *titleKey;
    const char *titleSuffix; // the instance number as the title shows it
    int pageId;              // what the page says it is
    int mode;                // -1: setShowMode not called
};

// A plug-in built here: counts its objects and init() calls.
class CountingPlugin : public QObject, public PagePlugin
{
public:
    explicit CountingPlugin(QObject *parent) : QObject(parent) { ++s_objects; }
    int init(QWidget *parent) override
    {
        Q_ASSERT(!parent);
        ++s_inits;
        if (s_initResult <= 0)
            return s_initResult;
        m_pages.append(new TestPage);
        return m_pages.size();
    }
    BaseWidget *getWidget(const int &number) override
    {
        if (s_giveNoPage || number < 1 || number > m_pages.size())
            return nullptr;
        return m_pages.at(number - 1);
    }
    static int s_objects;
    static int s_inits;
    static int s_initResult;
    static bool s_giveNoPage;

private:
    QVector<QPointer<TestPage>> m_pages;
};
int CountingPlugin::s_objects = 0;
int CountingPlugin::s_inits = 0;
int CountingPlugin::s_initResult = 1;
bool CountingPlugin::s_giveNoPage = false;

TestPage *testPage(TabWidget &tabs, int index)
{
    return qobject_cast<TestPage *>(tabs.widget(index));
}

PREVIEWCONFIGPARAM previewOf(int id)
{
    PREVIEWCONFIGPARAM p;
    p.functionId = id;
    return p;
}

} // namespace

Q_DECLARE_METATYPE(TableCase)

class tst_TabWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pageTable_data();
    void pageTable();
    void homePageRelaysItsRequests();
    void pageConnectionsFollowTheId();
    void parametersBecomeProperties();
    void emptyParametersTouchNothing();
    void mapOpenedByIntegratedMonitoring();
    void closeTab_data();
    void closeTab();
    void closeButtonsNeedTwoTabs();
    void activateFunctionPage_data();
    void activateFunctionPage();
    void replaceNewPageTab();
    void replaceWithoutHomeTabDestroysThePage();
    void previewWindows();
    void previewConfigParams_data();
    void previewConfigParams();
    void previewConfigParamsKeepTheListWithoutEntries();
    void listButtonAndClockWidth();
    void retranslateTabs();
    void pluginObjectMadeOnceInitOnEveryOpening();
    void pluginRefusals_data();
    void pluginRefusals();
    void pluginPageOpenedClosedAndOpenedAgain_data();
    void pluginPageOpenedClosedAndOpenedAgain();
    void missingPluginLibraryOpensNothing();
    void pluginPagesFromTheirLibraries_data();
    void pluginPagesFromTheirLibraries();

private:
    static void registerTestPages();
};

void tst_TabWidget::registerTestPages()
{
    PageRegistry::instance().clear();
    registerHomePages(PageRegistry::instance().registrar());
    for (int id = 1; id <= 56; ++id) {
        if (id == kUnregisteredId || PageIds::isPluginPage(id) || PageIds::isHomePage(id))
            continue;
        PageRegistry::instance().registerPage(testPageDescriptor(id));
    }
}

void tst_TabWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    qRegisterMetaType<QVector<RecordInfoBySegment>>();
    PluginManage::instance()->setPagePluginDir(QStringLiteral(KELVANE_PAGE_PLUGIN_DIR));
    registerTestPages();
}

void tst_TabWidget::init()
{
    CountingPlugin::s_objects = 0;
    CountingPlugin::s_inits = 0;
    CountingPlugin::s_initResult = 1;
    CountingPlugin::s_giveNoPage = false;
    TabWidget::setPluginObjectMaker([](const QString &, QObject *parent) { return new CountingPlugin(parent); });
}

void tst_TabWidget::cleanup()
{
    TabWidget::setPluginObjectMaker({});
    AppConfigHelper::instance()->setLoginConfig(AppConfigLogin());
}

void tst_TabWidget::pageTable_data()
{
    QTest::addColumn<TableCase>("c");
    for (int id : {0, 13, 15, 20, 21, 22, -5, 57})
        QTest::addRow("home page id %d", id) << TableCase{id, 0, "TK_NewPage", "", 0, -1};
    QTest::newRow("subsystem not built opens the home page")
            << TableCase{kUnregisteredId, 0, "TK_NewPage", "", 0, -1};
    QTest::newRow("first live view is numbered") << TableCase{1, 1, "TK_Preview", "-1", 1, -1};
    QTest::newRow("fourth live view") << TableCase{1, 4, "TK_Preview", "-4", 1, -1};
    QTest::newRow("first screening has no number") << TableCase{46, 1, "TK_RealtimeTempScreening", "", 46, -1};
    QTest::newRow("second screening is numbered") << TableCase{46, 2, "TK_RealtimeTempScreening", "-2", 46, -1};
    QTest::newRow("screening without a number") << TableCase{46, 0, "TK_RealtimeTempScreening", "", 46, -1};
    QTest::newRow("screening with a negative number") << TableCase{46, -1, "TK_RealtimeTempScreening", "", 46, -1};
    QTest::newRow("servers") << TableCase{5, 0, "TK_ServerManage", "", 5, -1};
    QTest::newRow("servers, second id") << TableCase{17, 0, "TK_ServerManage", "", 17, -1};
    QTest::newRow("playback") << TableCase{2, 0, "TK_PlayBack", "", 2, -1};
    QTest::newRow("statistics mode 0") << TableCase{12, 0, "TK_DataStatistic", "", 12, 0};
    QTest::newRow("person and plate statistics mode 2")
            << TableCase{34, 0, "TK_PersonalAndLicensePlateDataStatistic", "", 34, 2};
    QTest::newRow("temperature statistics mode 1") << TableCase{35, 0, "TK_OverTemperatureDataStatistic", "", 35, 1};
    QTest::newRow("face strategies mode 0") << TableCase{32, 0, "TK_PersonalFaceStrategyConfig", "", 32, 0};
    QTest::newRow("plate strategies mode 1") << TableCase{33, 0, "TK_LicensePlateStrategyConfig", "", 33, 1};
    QTest::newRow("temperature strategies mode 2") << TableCase{42, 0, "TK_TemperatureConfig", "", 42, 2};
    QTest::newRow("alarm mail mode 3") << TableCase{43, 0, "TK_AlarmMail", "", 43, 3};
    QTest::newRow("attendance statistics mode 1") << TableCase{40, 0, "TK_AttendanceDataStatistic", "", 40, 1};
    QTest::newRow("attendance settings mode 2") << TableCase{41, 0, "TK_AttendanceConfig", "", 41, 2};
    QTest::newRow("access control settings") << TableCase{54, 0, "TK_AccessControlSet", "", 54, -1};
}

void tst_TabWidget::pageTable()
{
    QFETCH(TableCase, c);
    TabWidget tabs;
    tabs.addFunctionTab(c.id, c.instance, previewOf(c.id), ParamMap());
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.openTabCount(), 1);
    auto *page = qobject_cast<BaseWidget *>(tabs.widget(0));
    QVERIFY(page);
    QCOMPARE(page->getId(), c.pageId);
    const QString title = AppLanguageTr::translate(c.titleKey) + QLatin1String(c.titleSuffix);
    QCOMPARE(tabs.tabText(0), title);
    QCOMPARE(tabs.tabToolTip(0), title);
    if (c.id != kUnregisteredId)
        QCOMPARE(TabWidget::getTabTitle(c.id, c.instance), title);
    if (c.pageId == 0) {
        QVERIFY(qobject_cast<CardWidget *>(page));
        QVERIFY(tabs.pages().isEmpty());
        return;
    }
    auto *test = qobject_cast<TestPage *>(page);
    QVERIFY(test);
    QCOMPARE(test->showMode, c.mode);
    QCOMPARE(tabs.pages(), QVector<BaseWidget *>{page});
    const bool numbered = c.pageId == 1 || c.pageId == 46;
    QCOMPARE(page->property("priviewWinId").isValid(), numbered);
    if (numbered)
        QCOMPARE(page->property("priviewWinId").toInt(), c.instance);
    QCOMPARE(test->previewSet, c.pageId == 1 ? 1 : 0);
}

void tst_TabWidget::homePageRelaysItsRequests()
{
    TabWidget tabs;
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    auto *home = qobject_cast<CardWidget *>(tabs.widget(0));
    QVERIFY(home);
    QSignalSpy clicked(&tabs, &TabWidget::clickedItem);
    Q_EMIT home->clickedItem(8);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 8);
}

void tst_TabWidget::pageConnectionsFollowTheId()
{
    TabWidget tabs;
    for (int id : {1, 2, 7, 46, 9})
        tabs.addFunctionTab(id, 1, previewOf(id), ParamMap());
    TestPage *live = testPage(tabs, 0), *playback = testPage(tabs, 1), *map = testPage(tabs, 2),
             *screening = testPage(tabs, 3), *plain = testPage(tabs, 4);
    QSignalSpy lock(&tabs, &TabWidget::lockscreen);
    QSignalSpy devConfig(&tabs, &TabWidget::clickDevConfig);
    QSignalSpy goTo(&tabs, &TabWidget::gotoFunctionCard);
    QSignalSpy spans(&tabs, QOverload<const QString &, const QString &, const QString &, const int &>::of(
                                    &TabWidget::download));
    QSignalSpy segments(&tabs, QOverload<const QVector<RecordInfoBySegment> &>::of(&TabWidget::download));

    Q_EMIT tabs.fullScreen();
    Q_EMIT tabs.snapshoot();
    Q_EMIT tabs.ctrlRecord();
    QCOMPARE(live->fullScreens, 1);
    QCOMPARE(live->snapshots, 1);
    QCOMPARE(live->records, 1);
    QCOMPARE(playback->fullScreens, 1);
    QCOMPARE(playback->snapshots, 0);
    QCOMPARE(screening->fullScreens, 1);
    QCOMPARE(map->fullScreens, 0);
    QCOMPARE(plain->fullScreens, 0);

    Q_EMIT live->lockscreen();
    Q_EMIT playback->lockscreen();
    Q_EMIT map->lockscreen(); // the map page's lock requests are not relayed
    QCOMPARE(lock.count(), 2);
    Q_EMIT live->clickDevConfig(16, ParamMap{{QStringLiteral("devId"), QStringLiteral("4")}});
    Q_EMIT map->clickDevConfig(16, ParamMap());
    Q_EMIT playback->clickDevConfig(16, ParamMap());
    QCOMPARE(devConfig.count(), 2);
    QCOMPARE(devConfig.at(0).at(1).value<ParamMap>().value(QStringLiteral("devId")), QStringLiteral("4"));
    Q_EMIT map->download(QStringLiteral("1#2"), QStringLiteral("a"), QStringLiteral("b"), 0);
    Q_EMIT live->download(QStringLiteral("1#2"), QStringLiteral("a"), QStringLiteral("b"), 0);
    QCOMPARE(spans.count(), 1);
    Q_EMIT playback->download(QVector<RecordInfoBySegment>(2));
    QCOMPARE(segments.count(), 1);
    Q_EMIT plain->gotoFunctionCard(FunctionWidget(8), ParamMap());
    Q_EMIT screening->gotoFunctionCard(FunctionWidget(2), ParamMap());
    QCOMPARE(goTo.count(), 2);
}

void tst_TabWidget::parametersBecomeProperties()
{
    TabWidget tabs;
    const ParamMap params{{QStringLiteral("type"), QStringLiteral("3")}, {QStringLiteral("devId"), QStringLiteral("17")}};
    tabs.addFunctionTab(11, 0, PREVIEWCONFIGPARAM(), params);
    TestPage *page = testPage(tabs, 0);
    QVERIFY(page);
    QCOMPARE(page->dynamicPropertyNames(), (QList<QByteArray>{"devId", "type"}));
    QCOMPARE(page->property("type"), QVariant(QStringLiteral("3")));
    QCOMPARE(page->property("devId"), QVariant(QStringLiteral("17")));
    QCOMPARE(page->specialParams, QVector<ParamMap>{params});
}

void tst_TabWidget::emptyParametersTouchNothing()
{
    TabWidget tabs;
    tabs.addFunctionTab(11, 0, PREVIEWCONFIGPARAM(), ParamMap());
    TestPage *page = testPage(tabs, 0);
    QVERIFY(page->dynamicPropertyNames().isEmpty());
    QVERIFY(page->specialParams.isEmpty());
    ParamMap none;
    tabs.applyPageParams(page, none);
    tabs.applyPageParams(nullptr, none);
    QVERIFY(page->dynamicPropertyNames().isEmpty());
    QVERIFY(page->specialParams.isEmpty());
}

void tst_TabWidget::mapOpenedByIntegratedMonitoring()
{
    TabWidget tabs;
    tabs.addFunctionTab(7, 0, PREVIEWCONFIGPARAM(), ParamMap{{QStringLiteral("OpenMapByIntegratedMonitoring"), QString()}});
    tabs.addFunctionTab(7, 0, PREVIEWCONFIGPARAM(), ParamMap{{QStringLiteral("other"), QStringLiteral("1")}});
    tabs.addFunctionTab(45, 0, PREVIEWCONFIGPARAM(), ParamMap{{QStringLiteral("OpenMapByIntegratedMonitoring"), QStringLiteral("1")}});
    QVERIFY(testPage(tabs, 0)->openByMonitoring);
    QVERIFY(!testPage(tabs, 1)->openByMonitoring);
    QVERIFY(!testPage(tabs, 2)->openByMonitoring);
}

void tst_TabWidget::closeTab_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("instance");
    QTest::addColumn<bool>("emitsPreviewClose");
    QTest::newRow("live view 3") << 1 << 3 << true;
    QTest::newRow("screening 2") << 46 << 2 << true;
    QTest::newRow("screening without a number") << 46 << 0 << false;
    QTest::newRow("plain page") << 8 << 0 << false;
    QTest::newRow("home page") << 0 << 0 << false;
}

void tst_TabWidget::closeTab()
{
    QFETCH(int, id);
    QFETCH(int, instance);
    QFETCH(bool, emitsPreviewClose);
    TabWidget tabs;
    tabs.addFunctionTab(2, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(id, instance, previewOf(id), ParamMap());
    tabs.addFunctionTab(5, 0, PREVIEWCONFIGPARAM(), ParamMap());
    const QVector<BaseWidget *> before = tabs.pages();
    QPointer<BaseWidget> page = qobject_cast<BaseWidget *>(tabs.widget(1));
    QSignalSpy previewClosed(&tabs, &TabWidget::closePreviewWindow);

    tabs.slot_closeTab(1);
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.openTabCount(), 2);
    QCOMPARE(previewClosed.count(), emitsPreviewClose ? 1 : 0);
    if (emitsPreviewClose)
        QCOMPARE(previewClosed.at(0), (QVariantList{instance, id}));
    QVERIFY(page);
    QVERIFY(page->m_bClosing);
    if (id == 0) {
        QCOMPARE(tabs.pages(), before);
    } else {
        QVERIFY(!tabs.pages().contains(page));
        QCOMPARE(qobject_cast<TestPage *>(page.data())->released, 1);
    }
    // Released by the client singleton later, never while the slot runs.
    QVERIFY(KelvaneTest::waitUntil([&] { return page.isNull(); }));
}

void tst_TabWidget::closeButtonsNeedTwoTabs()
{
    TabWidget tabs;
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QVERIFY(!tabs.tabsClosable());
    tabs.addFunctionTab(2, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QVERIFY(tabs.tabsClosable());
    tabs.slot_closeTab(1);
    QVERIFY(!tabs.tabsClosable());
    tabs.slot_closeTab(-1);
    QCOMPARE(tabs.count(), 1);
    tabs.slot_closeTab(0);
    QCOMPARE(tabs.count(), 0);
    QCOMPARE(tabs.openTabCount(), 0);
    tabs.slot_closeTab(0); // nothing left: the counter stays at 0
    QCOMPARE(tabs.openTabCount(), 0);
}

void tst_TabWidget::activateFunctionPage_data()
{
    QTest::addColumn<TabList>("open");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("openMode");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("current");
    QTest::addColumn<QVector<int>>("paramsReceived"); // processSpecialParam calls per tab
    using Tabs = QVector<QPair<int, int>>;
    QTest::newRow("instance 2 before 1") << Tabs{{0, 0}, {1, 2}, {1, 1}} << 1 << 0 << 0 << 2 << QVector<int>{0, 1, 1};
    QTest::newRow("instance 1 first") << Tabs{{0, 0}, {1, 1}, {1, 2}} << 1 << 0 << 0 << 1 << QVector<int>{0, 1, 0};
    QTest::newRow("only instance 2") << Tabs{{0, 0}, {1, 2}} << 1 << 0 << -1 << 1 << QVector<int>{0, 1};
    QTest::newRow("screening instance 1") << Tabs{{2, 0}, {46, 1}, {0, 0}} << 46 << 0 << 0 << 1 << QVector<int>{0, 1, 0};
    QTest::newRow("plain page") << Tabs{{2, 0}, {8, 0}, {0, 0}} << 8 << 0 << 1 << 1 << QVector<int>{0, 1, 0};
    QTest::newRow("not open") << Tabs{{2, 0}, {0, 0}} << 8 << 0 << -1 << 1 << QVector<int>{0, 0};
    QTest::newRow("pushed layout") << Tabs{{0, 0}, {1, 1}} << 1 << 1 << 0 << 1 << QVector<int>{0, 1};
}

void tst_TabWidget::activateFunctionPage()
{
    QFETCH(TabList, open);
    QFETCH(int, id);
    QFETCH(int, openMode);
    QFETCH(int, result);
    QFETCH(int, current);
    QFETCH(QVector<int>, paramsReceived);
    TabWidget tabs;
    for (const auto &tab : open)
        tabs.addFunctionTab(tab.first, tab.second, previewOf(tab.first), ParamMap());
    PREVIEWCONFIGPARAM preview = previewOf(id);
    preview.openMode = openMode;
    preview.layoutId = QStringLiteral("9");
    const ParamMap params{{QStringLiteral("type"), QStringLiteral("2")}};
    QCOMPARE(tabs.activateFunctionPage(id, params, preview), result);
    QCOMPARE(tabs.currentIndex(), current);
    for (int i = 0; i < tabs.count(); ++i) {
        TestPage *page = testPage(tabs, i);
        QCOMPARE(page ? page->specialParams.size() : 0, paramsReceived.at(i));
    }
    if (openMode == 1) {
        TestPage *first = testPage(tabs, current);
        QCOMPARE(first->previewSet, 2);
        QCOMPARE(first->getPreviewConfigParam().layoutId, QStringLiteral("9"));
    }
}

void tst_TabWidget::replaceNewPageTab()
{
    TabWidget tabs;
    tabs.addFunctionTab(2, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.setCurrentIndex(0);
    int index = -1;
    QVERIFY(tabs.findNewPageIndex(index));
    QCOMPARE(index, 1);

    // The current tab holds no home page: the first home tab makes way.
    QPointer<QWidget> firstHome = tabs.widget(1);
    tabs.replaceNewPageTab(5, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(tabs.count(), 3);
    QCOMPARE(tabs.openTabCount(), 3);
    QCOMPARE(tabs.currentIndex(), 1);
    TestPage *servers = testPage(tabs, 1);
    QVERIFY(servers);
    QCOMPARE(servers->getId(), 5);
    QCOMPARE(tabs.tabText(1), AppLanguageTr::translate("TK_ServerManage"));
    QVERIFY(tabs.pages().contains(servers));
    QVERIFY(KelvaneTest::waitUntil([&] { return firstHome.isNull(); }));

    // The current tab is a home tab: it is the one replaced.
    tabs.setCurrentIndex(2);
    tabs.replaceNewPageTab(1, 2, previewOf(1), ParamMap());
    QCOMPARE(tabs.currentIndex(), 2);
    QCOMPARE(tabs.tabText(2), AppLanguageTr::translate("TK_Preview") + QStringLiteral("-2"));
    QVERIFY(!tabs.findNewPageIndex(index));

    QSignalSpy changed(testPage(tabs, 2), &BaseWidget::wndChanged);
    QSignalSpy notReplaced(testPage(tabs, 0), &BaseWidget::wndChanged);
    Q_EMIT tabs.wndChanged();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(notReplaced.count(), 0);
}

void tst_TabWidget::replaceWithoutHomeTabDestroysThePage()
{
    TabWidget tabs;
    tabs.replaceNewPageTab(2, 0, PREVIEWCONFIGPARAM(), ParamMap()); // no tab at all
    QCOMPARE(tabs.count(), 0);
    tabs.addFunctionTab(2, 0, PREVIEWCONFIGPARAM(), ParamMap());
    const int alive = TestPage::s_alive;
    tabs.replaceNewPageTab(5, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(TestPage::s_alive, alive);
    QCOMPARE(tabs.pages().size(), 1);
}

void tst_TabWidget::previewWindows()
{
    TabWidget tabs;
    const QVector<QPair<int, int>> open{{1, 3}, {0, 0}, {46, 1}, {1, 1}, {46, 0}, {8, 0}};
    for (const auto &tab : open)
        tabs.addFunctionTab(tab.first, tab.second, previewOf(tab.first), ParamMap());
    int count = -1;
    QVector<QPair<int, int>> windows;
    tabs.getPreviewWindows(count, windows);
    QCOMPARE(count, 4);
    QCOMPARE(windows, (QVector<QPair<int, int>>{{1, 3}, {46, 1}, {1, 1}}));
}

void tst_TabWidget::previewConfigParams_data()
{
    QTest::addColumn<int>("initialPage");
    QTest::addColumn<bool>("restoreLayout");
    QTest::newRow("live views kept with layouts") << 1 << true;
    QTest::newRow("live views kept without layouts") << 1 << false;
    QTest::newRow("start on the home page") << 0 << true;
}

void tst_TabWidget::previewConfigParams()
{
    QFETCH(int, initialPage);
    QFETCH(bool, restoreLayout);
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.InitialPageID = initialPage;
    login.RestoreLayout = restoreLayout;
    QVERIFY(AppConfigHelper::instance()->setLoginConfig(login));

    TabWidget tabs;
    PREVIEWCONFIGPARAM live = previewOf(1);
    live.layoutId = QStringLiteral("12");
    live.layoutMode = QStringLiteral("4");
    live.layoutInfo = {{101, 0}, {102, 1}};
    tabs.addFunctionTab(1, 2, live, ParamMap());
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(7, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(46, 2, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(8, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(14, 0, PREVIEWCONFIGPARAM(), ParamMap());
    PREVIEWCONFIGPARAM pip;
    pip.picInPicModel = 1;
    pip.picInPicPos = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    pip.layoutMode = QStringLiteral("6");
    testPage(tabs, 3)->BaseWidget::setPreviewConfigParam(pip);

    NavigationWidgetInfo info;
    tabs.getPreviewConfigParams(info);

    QVector<PREVIEWCONFIGPARAM> entries = info.previewParams;
    if (initialPage == 1) {
        QVERIFY(!entries.isEmpty());
        const PREVIEWCONFIGPARAM first = entries.takeFirst();
        QCOMPARE(first.functionId, 1);
        QCOMPARE(first.uuid, QStringLiteral("2"));
        QCOMPARE(first.layoutId, restoreLayout ? QStringLiteral("12") : QString());
        QCOMPARE(first.layoutMode, restoreLayout ? QStringLiteral("4") : QString());
        QCOMPARE(first.layoutInfo.size(), restoreLayout ? 2 : 0);
    }
    // While layouts are restored, a page without an entry kind of its own
    // (8) is kept by its page id; the home page never is.
    QCOMPARE(entries.size(), restoreLayout ? 4 : 3);
    if (restoreLayout) {
        const PREVIEWCONFIGPARAM byId = entries.takeAt(2);
        QCOMPARE(byId.functionId, 8);
        QCOMPARE(byId.uuid, QString::number(PageIds::kPageByIdKind));
        QVERIFY(byId.layoutInfo.isEmpty());
    }
    QCOMPARE(entries.at(0).functionId, 7);
    QCOMPARE(entries.at(0).uuid, QStringLiteral("-2"));
    QCOMPARE(entries.at(0).layoutId, QStringLiteral("-1"));
    QCOMPARE(entries.at(1).functionId, 46);
    QCOMPARE(entries.at(1).uuid, QStringLiteral("2"));
    QCOMPARE(entries.at(1).layoutMode, QStringLiteral("6"));
    QCOMPARE(entries.at(1).picInPicModel, 1);
    QCOMPARE(entries.at(1).picInPicPos.size(), 4);
    QCOMPARE(entries.at(2).functionId, 14);
    QCOMPARE(entries.at(2).uuid, QStringLiteral("-1"));
    // The map page saves its state on every collection.
    QCOMPARE(testPage(tabs, 2)->quitProcessed, 1);
    QCOMPARE(testPage(tabs, 4)->quitProcessed, 0);
}

void tst_TabWidget::previewConfigParamsKeepTheListWithoutEntries()
{
    // Without restoring layouts, page 8 gives no entry.
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.RestoreLayout = false;
    QVERIFY(AppConfigHelper::instance()->setLoginConfig(login));
    TabWidget tabs;
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(8, 0, PREVIEWCONFIGPARAM(), ParamMap());
    NavigationWidgetInfo info;
    info.previewParams = {previewOf(14)};
    tabs.getPreviewConfigParams(info);
    QCOMPARE(info.previewParams.size(), 1);
    QCOMPARE(info.previewParams.at(0).functionId, 14);
}

void tst_TabWidget::listButtonAndClockWidth()
{
    TabWidget tabs;
    tabs.resize(900, 400);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    auto *list = tabs.findChild<QAction *>(QStringLiteral("ListTab"));
    auto *clock = tabs.findChild<TimeWidget *>();
    QVERIFY(list);
    QVERIFY(clock);
    QVERIFY(tabs.findChild<QAction *>(QStringLiteral("NewTab")));

    tabs.addFunctionTab(2, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QVERIFY(!list->isVisible());
    const int tabsWidth = tabs.getTabBar()->tabRect(0).width();
    QCOMPARE(clock->minimumWidth(), qMax(30, tabs.width() - tabsWidth - 50));

    int added = 0;
    while (!list->isVisible() && added < 40) {
        tabs.addFunctionTab(8, 0, PREVIEWCONFIGPARAM(), ParamMap());
        ++added;
    }
    QVERIFY(list->isVisible());
    QCOMPARE(clock->minimumWidth(), 30);

    tabs.setListTabs();
    QMenu *menu = list->menu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), tabs.count());
    for (int i = 0; i < tabs.count(); ++i)
        QCOMPARE(menu->actions().at(i)->text(), tabs.tabText(i));
    tabs.setCurrentIndex(tabs.count() - 1);
    menu->actions().at(0)->trigger();
    QCOMPARE(tabs.currentIndex(), 0);

    QSignalSpy newTab(&tabs, &TabWidget::newTab);
    tabs.findChild<QAction *>(QStringLiteral("NewTab"))->trigger();
    QCOMPARE(newTab.count(), 1);
}

void tst_TabWidget::retranslateTabs()
{
    TabWidget tabs;
    tabs.addFunctionTab(1, 3, previewOf(1), ParamMap());
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.setTabText(0, QStringLiteral("stale"));
    tabs.setTabText(1, QStringLiteral("stale"));
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    tabs.retranslateTabs();
    const QString chinese0 = tabs.tabText(0);
    const QString chineseHome = tabs.tabText(1);
    const QString tip = tabs.findChild<QAction *>(QStringLiteral("NewTab"))->toolTip();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    tabs.retranslateTabs();
    QCOMPARE(chinese0, QString::fromUtf8("实时预览-3"));
    QCOMPARE(chineseHome, QString::fromUtf8("新页面"));
    QCOMPARE(tip, QString::fromUtf8("新建功能页"));
    QCOMPARE(tabs.tabText(0), QStringLiteral("Live view-3"));
    QCOMPARE(tabs.tabToolTip(1), QStringLiteral("New page"));
}

void tst_TabWidget::pluginObjectMadeOnceInitOnEveryOpening()
{
    TabWidget tabs;
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(55, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(tabs.count(), 2);
    TestPage *first = testPage(tabs, 1);
    QVERIFY(first);
    QCOMPARE(first->getId(), 55);
    QCOMPARE(tabs.tabText(1), AppLanguageTr::translate("TK_ThermalPreview"));
    QSignalSpy devConfig(&tabs, &TabWidget::clickDevConfig);
    Q_EMIT first->clickDevConfig(16, ParamMap());
    QCOMPARE(devConfig.count(), 1);

    tabs.slot_closeTab(1);
    tabs.addFunctionTab(55, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(tabs.count(), 2);
    QVERIFY(testPage(tabs, 1) != first);
    QCOMPARE(CountingPlugin::s_objects, 1);
    QCOMPARE(CountingPlugin::s_inits, 2);

    // Another plug-in page has an object of its own.
    tabs.addFunctionTab(56, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(CountingPlugin::s_objects, 2);
}

void tst_TabWidget::pluginRefusals_data()
{
    QTest::addColumn<int>("initResult");
    QTest::addColumn<bool>("noPage");
    QTest::newRow("init gives 0") << 0 << false;
    QTest::newRow("init gives a negative number") << -3 << false;
    QTest::newRow("no page for the number") << 1 << true;
}

void tst_TabWidget::pluginRefusals()
{
    QFETCH(int, initResult);
    QFETCH(bool, noPage);
    CountingPlugin::s_initResult = initResult;
    CountingPlugin::s_giveNoPage = noPage;
    TabWidget tabs;
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(23, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.openTabCount(), 1);
    tabs.replaceNewPageTab(39, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(tabs.count(), 1);
    QVERIFY(qobject_cast<CardWidget *>(tabs.widget(0)));
    QVERIFY(!tabs.createFunctionWidget(6, 0, PREVIEWCONFIGPARAM(), ParamMap()));
    // No loading indicator is left over the tabs.
    QVERIFY(KelvaneTest::waitUntil([&] { return !tabs.findChild<QWidget *>(QStringLiteral("ZNLoaddingWidget")); }));
}

void tst_TabWidget::pluginPageOpenedClosedAndOpenedAgain_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("objectClass");
    QTest::addColumn<QString>("title");
    QTest::newRow("log") << 6 << QString::fromLatin1(PagePluginLibrary::kLog) << "LogWidgetPlugin" << "TK_LogManege";
    QTest::newRow("attendance live view") << 39 << QString::fromLatin1(PagePluginLibrary::kAttendanceVideo)
                                          << "AttendanceVideoPlugin" << "TK_AttendancePreview";
}

void tst_TabWidget::pluginPageOpenedClosedAndOpenedAgain()
{
    QFETCH(int, id);
    QFETCH(QString, library);
    QFETCH(QString, objectClass);
    QFETCH(QString, title);
    TabWidget::setPluginObjectMaker({}); // the real library through the plug-in manager
    if (!PluginManage::instance()->pagePlugin(library))
        QSKIP("the page library is not built");
    TabWidget tabs;
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(id, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(tabs.count(), 2);
    QPointer<BaseWidget> first = qobject_cast<BaseWidget *>(tabs.widget(1));
    QVERIFY(first);
    QCOMPARE(first->getId(), id);
    QCOMPARE(tabs.tabText(1), AppLanguageTr::translate(title.toLatin1().constData()));
    tabs.slot_closeTab(1);
    QVERIFY(KelvaneTest::waitUntil([&] { return first.isNull(); }));

    tabs.addFunctionTab(id, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(tabs.count(), 2);
    auto *second = qobject_cast<BaseWidget *>(tabs.widget(1));
    QVERIFY(second);
    QCOMPARE(second->getId(), id);
    // One plug-in object, a child of the tab widget, made both pages.
    int objects = 0;
    for (QObject *child : tabs.children())
        objects += child->inherits(objectClass.toLatin1().constData()) ? 1 : 0;
    QCOMPARE(objects, 1);
}

void tst_TabWidget::missingPluginLibraryOpensNothing()
{
    TabWidget::setPluginObjectMaker({});
    // A folder without the page's library (one no test before has loaded:
    // a library loaded stays).
    QTemporaryDir empty;
    PluginManage::instance()->setPagePluginDir(empty.path());
    TabWidget tabs;
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(56, 0, PREVIEWCONFIGPARAM(), ParamMap());
    PluginManage::instance()->setPagePluginDir(QStringLiteral(KELVANE_PAGE_PLUGIN_DIR));
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.openTabCount(), 1);
}

void tst_TabWidget::pluginPagesFromTheirLibraries_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("objectClass");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("asksForConfig");
    QTest::newRow("thermal preview") << 55 << "ThermalPreviewPlugin" << "TK_ThermalPreview" << true;
    QTest::newRow("thermal patrol") << 56 << "ThermalPatrolPlugin" << "TK_ThermalPatrol" << false;
    QTest::newRow("AI recognition") << 23 << "IntelligentpreviewPlugin" << "TK_AIRecognition" << true;
    QTest::newRow("attendance live view") << 39 << "AttendanceVideoPlugin" << "TK_AttendancePreview" << true;
}

void tst_TabWidget::pluginPagesFromTheirLibraries()
{
    QFETCH(int, id);
    QFETCH(QString, objectClass);
    QFETCH(QString, title);
    QFETCH(bool, asksForConfig);
    TabWidget::setPluginObjectMaker({});
    TabWidget tabs;
    tabs.addFunctionTab(0, 0, PREVIEWCONFIGPARAM(), ParamMap());
    tabs.addFunctionTab(id, 0, PREVIEWCONFIGPARAM(), ParamMap());
    QCOMPARE(tabs.count(), 2);
    auto *page = qobject_cast<BaseWidget *>(tabs.widget(1));
    QVERIFY(page);
    QCOMPARE(page->getId(), id);
    QCOMPARE(tabs.tabText(1), AppLanguageTr::translate(title.toLatin1().constData()));
    int objects = 0;
    for (QObject *child : tabs.children())
        objects += child->inherits(objectClass.toLatin1().constData()) ? 1 : 0;
    QCOMPARE(objects, 1);
    // The preview's configuration link reaches the tab widget.
    if (!asksForConfig) {
        QVERIFY(page->metaObject()->indexOfSignal("clickDevConfig(int,ParamMap)") < 0);
        return;
    }
    QSignalSpy devConfig(&tabs, &TabWidget::clickDevConfig);
    QVERIFY(QMetaObject::invokeMethod(page, "clickDevConfig", Q_ARG(int, 16), Q_ARG(ParamMap, ParamMap())));
    QCOMPARE(devConfig.count(), 1);
}

QTEST_MAIN(tst_TabWidget)
#include "tst_tabwidget.moc"
