// The page-id table (class, mode, title key of every id, the home-page ids,
// the numbered tab titles), the registry through which the areas hand the
// page factory their pages, the restore of saved-layout entries, and the
// service registry through which areas make what other areas provide.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/widgets/basewidget.h"
#include "shell/pageapi/serviceregistry.h"
#include "shell/tabs/pageregistry.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

namespace {

// Services as areas declare them: an interface with its factory's signature.
class Greeter
{
public:
    using Factory = std::function<Greeter *(const QString &name)>;
    // The tests delete greeters through this interface, so the destructor must be virtual for the
    // derived object's string to be released.
    virtual ~Greeter() = default;
    virtual QString greet() const = 0;
};

// The greeting contains the constructor argument, so a test can read from the text alone which
// factory ran and what it was given.
class EnglishGreeter : public Greeter
{
public:
    explicit EnglishGreeter(QString name) : m_name(std::move(name)) {}
    QString greet() const override { return QStringLiteral("Hello ") + m_name; }

private:
    QString m_name;
};

// No test provides this one. It shows that a lookup goes by the interface type and does not find a
// factory registered for another.
class OtherService
{
public:
    using Factory = std::function<OtherService *()>;
    virtual ~OtherService() = default;
};

// A service made as a plain widget, with two arguments.
struct TitledWindow
{
    using Factory = std::function<QWidget *(QWidget *parent, const QString &title)>;
};

} // namespace

// The tests share process-wide state: both registries, the login configuration, the language and
// the SavedPreviews slots. cleanup() resets all of these but the slots, so a test that checks a
// slot empties it first. The restore tests also register nothing beforehand unless they mean to
// replace the table's behaviour.
class tst_PageIds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void table_data();
    void table();
    void tabTitle_data();
    void tabTitle();
    void tabTitleFollowsLanguage();

    void registerAndCreate();
    void homePageIdsShareOneFactory();
    void refusedRegistrations_data();
    void refusedRegistrations();
    void laterRegistrationReplaces();

    void savedEntryNamesItsPage_data();
    void savedEntryNamesItsPage();
    void restoreByTheTable_data();
    void restoreByTheTable();
    void descriptorRestoreReplacesTheTable();

    void serviceMadeByItsProvider();
    void unprovidedServiceMakesNull();
    void namedServicesAreApart();
    void laterProviderReplaces();
    void factoryArgumentsPassThrough();
};

void tst_PageIds::initTestCase()
{
    // The English set after this is what the literal titles in the tab title rows rely on.
    KelvaneTest::initTestEnvironment();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
}

// QtTest runs this after each data row as well as after each plain test, also when a check failed.
// Factories that captured a test's local variables by reference are dropped here before another
// test can call them.
void tst_PageIds::cleanup()
{
    PageRegistry::instance().clear();
    ServiceRegistry::instance().clear();
    // A default record undoes the RestoreLayout value that restoreByTheTable() sets.
    AppConfigHelper::instance()->setLoginConfig(AppConfigLogin());
    AppLanguageTr::setLanguage(QStringLiteral("en"));
}

// The rows spell out the whole expected table, ids 0 to 56, plus four ids outside it (-5, -1, 57,
// 999) that must behave like the home page. A new page id needs its own row here, and 57 then has
// to move to the next free number.
void tst_PageIds::table_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("titleKey");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("plugin");
    QTest::addColumn<int>("maxInstances");

    // The defaults describe the usual page: no mode, not a plug-in, a single instance. A row gives
    // only the leading values that differ, so {12, ..., 0} sets just the mode, while a plug-in row
    // must repeat -1 to get as far as its flag.
    struct Row
    {
        int id;
        const char *className;
        const char *titleKey;
        int mode = -1;
        bool plugin = false;
        int maxInstances = 1;
    };
    const Row rows[] = {
        {0, "CardWidget", "TK_NewPage"},
        {1, "LiveViewWidget", "TK_Preview", -1, false, 4},
        {2, "PlaybackWidget", "TK_PlayBack"},
        {3, "DevManageWidget", "TK_DevManager"},
        {4, "LayoutManage", "TK_Layout"},
        {5, "ServerManageWidget", "TK_ServerManage"},
        {6, "LogWidgetPlugin", "TK_LogManege", -1, true},
        {7, "GisMapWidget", "TK_ElectronicMap"},
        {8, "AlarmRealWidget", "TK_RealtimeAlarm"},
        {9, "OrganizationWidget", "TK_Organization"},
        {10, "UserAndRoleManager", "TK_UserManager"},
        {11, "AllAlramWidget", "TK_AlarmSearch"},
        {12, "DataStaticsWidget", "TK_DataStatistic", 0},
        {13, "CardWidget", "TK_NewPage"},
        {14, "AIPreview", "TK_FaceRecognition"},
        {15, "CardWidget", "TK_NewPage"},
        {16, "DevConfigWidget", "TK_DeviceConfig"},
        {17, "ServerManageWidget", "TK_ServerManage"},
        {18, "OverTemperatureAlarm", "TK_OverTemperature"},
        {19, "AICompareSearchWidget", "TK_CompareSearch"},
        {20, "CardWidget", "TK_NewPage"},
        {21, "CardWidget", "TK_NewPage"},
        {22, "CardWidget", "TK_NewPage"},
        {23, "IntelligentpreviewPlugin", "TK_AIRecognition", -1, true},
        {24, "HealthRecordsWidget", "TK_HealthArchive"},
        {25, "LicensePlateRecognition", "TK_LicensePlateRecognition"},
        {26, "ExtFaceManage", "TK_WitnessEntranceGuard"},
        {27, "AIFaceSearchWidget", "TK_PersonFaceSearch"},
        {28, "AiSearchWidget", "TK_LicensePlateSearch"},
        {29, "PersonCarSearchWidget", "TK_PersonAndCarSearch"},
        {30, "FaceManagement", "TK_PersonFaceLibManage"},
        {31, "LicensePlateLibManage", "TK_LicensePlateLibManage"},
        {32, "AiStrategyConfig", "TK_PersonalFaceStrategyConfig", 0},
        {33, "AiStrategyConfig", "TK_LicensePlateStrategyConfig", 1},
        {34, "DataStaticsWidget", "TK_PersonalAndLicensePlateDataStatistic", 2},
        {35, "DataStaticsWidget", "TK_OverTemperatureDataStatistic", 1},
        {36, "FormThermalSnapPolicy", "TK_ThermalCaptureStrategy"},
        {37, "FormSnapshotRetrieval", "TK_ThermalCaptureSearch"},
        {38, "ThermalHistoryTemperatureWidget", "TK_ThermalHistoricalSearch"},
        {39, "AttendanceVideoPlugin", "TK_AttendancePreview", -1, true},
        {40, "AttendanceManage", "TK_AttendanceDataStatistic", 1},
        {41, "AttendanceManage", "TK_AttendanceConfig", 2},
        {42, "AiStrategyConfig", "TK_TemperatureConfig", 2},
        {43, "AiStrategyConfig", "TK_AlarmMail", 3},
        {44, "FormPersonFielded", "TK_PersonFaceFielded"},
        {45, "IntegratedMonitoringMainWin", "TK_IntegratedMonitoring"},
        {46, "EpidemicPreview", "TK_RealtimeTempScreening", -1, false, 2},
        {47, "AlarmLinkageManage", "TK_AlarmEventLinkageManage"},
        {48, "VideoWallWidget", "TK_VideoWall"},
        {49, "AreaPeopleStatistics", "TK_RegionPersonFlowStatistics"},
        {50, "PeopleStatisticsAreaConfig", "TK_RegionPersonFlowConfig"},
        {51, "MainPreviewWidget", "TK_RegionPersonFlowPreview"},
        {52, "AccessControlLiveWidget", "TK_AccessControlLive"},
        {53, "AccessControlSearchMainWidget", "TK_AccessControlSearch"},
        {54, "AccessControlConfig", "TK_AccessControlSet"},
        {55, "ThermalPreviewPlugin", "TK_ThermalPreview", -1, true},
        {56, "ThermalPatrolPlugin", "TK_ThermalPatrol", -1, true},
        {-5, "CardWidget", "TK_NewPage"},
        {-1, "CardWidget", "TK_NewPage"},
        {57, "CardWidget", "TK_NewPage"},
        {999, "CardWidget", "TK_NewPage"},
    };
    for (const Row &r : rows) {
        // The id is part of the row name because several ids share a class; 32, 33, 42 and 43 are
        // all AiStrategyConfig. The conversions to QString are needed since the streamed type must
        // match the type of the column.
        QTest::addRow("%d %s", r.id, r.className) << r.id << QString::fromLatin1(r.className)
                                                  << QString::fromLatin1(r.titleKey) << r.mode << r.plugin
                                                  << r.maxInstances;
    }
}

void tst_PageIds::table()
{
    QFETCH(int, id);
    QFETCH(QString, className);
    QFETCH(QString, titleKey);
    QFETCH(int, mode);
    QFETCH(bool, plugin);
    QFETCH(int, maxInstances);

    // The expected class decides whether the id counts as a home page. Id 57 is listed as
    // CardWidget, so it must normalise to 0; id 12 is not, so it must stay 12.
    const bool home = className == QLatin1String("CardWidget");
    QCOMPARE(PageIds::isHomePage(id), home);
    QCOMPARE(PageIds::normalize(id), home ? 0 : id);
    QCOMPARE(PageIds::className(id), className);
    QCOMPARE(QString::fromLatin1(PageIds::titleKey(id)), titleKey);
    QCOMPARE(PageIds::mode(id), mode);
    QCOMPARE(PageIds::isPluginPage(id), plugin);
    QCOMPARE(PageIds::maxInstances(id), maxInstances);

    // Every title has a text in both languages; an id that is not numbered
    // has its title as tab title whatever the instance number.
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    const QString chinese = AppLanguageTr::translate(titleKey);
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    // English is set last on purpose: tabTitle() follows the current language and is compared with
    // this text below.
    const QString english = AppLanguageTr::translate(titleKey);
    // A key handed back untranslated in both languages would pass as a text if only its presence
    // were checked. English must differ from the key, and Chinese from English.
    QVERIFY2(english != titleKey, qPrintable(titleKey));
    QVERIFY2(chinese != english, qPrintable(titleKey));
    // Live view and screening put the instance number into the title, so tabTitle() covers them
    // with rows of their own. For the other ids, instances 0 and 2 must both give the bare title.
    if (id != 1 && id != 46) {
        QCOMPARE(PageIds::tabTitle(id, 0), english);
        QCOMPARE(PageIds::tabTitle(id, 2), english);
    }
}

// The expected titles are English literals, so these rows depend on the language that
// initTestCase() and cleanup() leave set.
void tst_PageIds::tabTitle_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("instance");
    QTest::addColumn<QString>("title");

    // The live view is always numbered, even where no number was given.
    QTest::newRow("live view 1") << 1 << 1 << "Live view-1";
    QTest::newRow("live view 2") << 1 << 2 << "Live view-2";
    QTest::newRow("live view 4") << 1 << 4 << "Live view-4";
    QTest::newRow("live view 0") << 1 << 0 << "Live view-0";
    // The number is appended with its sign after the hyphen, which gives the double hyphen.
    QTest::newRow("live view -1") << 1 << -1 << "Live view--1";
    // Screening is numbered from its second instance on.
    QTest::newRow("screening 1") << 46 << 1 << "Temperature screening";
    QTest::newRow("screening 2") << 46 << 2 << "Temperature screening-2";
    QTest::newRow("screening 0") << 46 << 0 << "Temperature screening";
    // Instances 1, 0 and -1 all give the bare title; the number first appears at 2.
    QTest::newRow("screening -1") << 46 << -1 << "Temperature screening";
    QTest::newRow("home page") << 0 << 3 << "New page";
    // An alias of the home page takes the title of id 0 and ignores the instance number.
    QTest::newRow("home page alias 21") << 21 << 1 << "New page";
    QTest::newRow("server page 5") << 5 << 0 << "Servers";
    QTest::newRow("server page 17") << 17 << 0 << "Servers";
}

void tst_PageIds::tabTitle()
{
    QFETCH(int, id);
    QFETCH(int, instance);
    QFETCH(QString, title);
    QCOMPARE(PageIds::tabTitle(id, instance), title);
}

void tst_PageIds::tabTitleFollowsLanguage()
{
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    // This line ties the suffix to whatever text the translation gives; the literal on the next
    // line pins the text itself, so a wrong translation cannot pass by agreeing with itself.
    QCOMPARE(PageIds::tabTitle(1, 3), AppLanguageTr::translate("TK_Preview") + QStringLiteral("-3"));
    QCOMPARE(PageIds::tabTitle(1, 3), QString::fromUtf8("实时预览-3"));
    QCOMPARE(PageIds::tabTitle(46, 2), QString::fromUtf8("实时测温-2"));
    QCOMPARE(PageIds::tabTitle(0, 0), QString::fromUtf8("新页面"));
}

// Follows one registration through its life: registered, used twice, then cleared. The counter
// shows when the factory really ran.
void tst_PageIds::registerAndCreate()
{
    PageRegistry &registry = PageRegistry::instance();
    int built = 0;
    // The factory holds a reference to the local counter, so it must not outlive this test. The
    // clear() at the end drops it, and cleanup() does so if a check fails earlier.
    registry.registerPage(3, [&built] {
        ++built;
        auto *page = new BaseWidget;
        page->setObjectName(QStringLiteral("devices"));
        return page;
    });
    QVERIFY(registry.isRegistered(3));
    QVERIFY(!registry.isRegistered(4));

    // A new page on every call, without a parent, for the caller to keep.
    QScopedPointer<QWidget> first(registry.create(3));
    // Both pages stay alive while their addresses are compared; a page already deleted could have
    // its address reused by the next one.
    QScopedPointer<QWidget> second(registry.create(3));
    QVERIFY(first);
    QVERIFY(second);
    QVERIFY(first.data() != second.data());
    QCOMPARE(first->objectName(), QStringLiteral("devices"));
    QVERIFY(!first->parent());
    // create() hands out a QWidget pointer, but the object behind it is still the type the factory
    // built.
    QVERIFY(qobject_cast<BaseWidget *>(first.data()));
    QCOMPARE(built, 2);

    // An id without a factory gives null and runs nobody else's factory, so the count stays at 2.
    QVERIFY(!registry.create(4));
    QVERIFY(!registry.create(0)); // not even the home page is built in
    QCOMPARE(built, 2);

    registry.clear();
    QVERIFY(!registry.isRegistered(3));
    QVERIFY(!registry.create(3));
}

// Registering under 0 is enough for the aliases and for ids outside the table: a lookup of 21 or
// 57 is normalised to 0 and finds this factory. Registering under an alias is refused, as the next
// test shows.
void tst_PageIds::homePageIdsShareOneFactory()
{
    PageRegistry &registry = PageRegistry::instance();
    registry.registerPage(0, [] { return new QWidget; });
    for (int id : {0, 13, 15, 20, 21, 22, -5, 57}) {
        // The loop is a single test without data rows, so the message carries the id that failed.
        QVERIFY2(registry.isRegistered(id), qPrintable(QString::number(id)));
        QScopedPointer<QWidget> page(registry.create(id));
        QVERIFY2(page, qPrintable(QString::number(id)));
    }
}

// Each row has one reason to be refused. The first four bring a working factory with an id that
// may not be registered; the last has a valid id, 8, but no factory.
void tst_PageIds::refusedRegistrations_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("withFactory");
    QTest::newRow("home page alias 13") << 13 << true;
    QTest::newRow("home page alias 22") << 22 << true;
    QTest::newRow("below the table") << -1 << true;
    QTest::newRow("above the table") << 57 << true;
    QTest::newRow("no factory") << 8 << false;
}

void tst_PageIds::refusedRegistrations()
{
    QFETCH(int, id);
    QFETCH(bool, withFactory);
    // An expected message is also a required one: QtTest fails the row if the warning does not
    // come. It must name the refused id, for instance 13, and has to be announced before the call
    // that logs it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^PageRegistry: .*%1").arg(id)));
    // A default-constructed std::function is empty, which is what the row without a factory passes
    // on.
    PageRegistry::Factory factory;
    if (withFactory)
        factory = [] { return new QWidget; };
    PageRegistry::instance().registerPage(id, factory);
    // Nothing took the home page's place, and nothing was registered.
    QVERIFY(!PageRegistry::instance().isRegistered(id));
    // Lookups of 13, 22, -1 and 57 end at id 0 anyway; for id 8 this is a separate check.
    QVERIFY(!PageRegistry::instance().isRegistered(0));
}

void tst_PageIds::laterRegistrationReplaces()
{
    PageRegistry &registry = PageRegistry::instance();
    registry.registerPage(5, [] {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("first"));
        return w;
    });
    // Registering an id twice is allowed but must be reported. The test fails without the warning,
    // and the later factory must still win.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("registered again")));
    registry.registerPage(5, [] {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("second"));
        return w;
    });
    QScopedPointer<QWidget> page(registry.create(5));
    QCOMPARE(page->objectName(), QStringLiteral("second"));
    // Ids 5 and 17 name the same class but are registered one by one.
    QVERIFY(!registry.isRegistered(17));
}

// The kind of a saved entry is either a positive instance number or a negative code for a single
// page. The page id decides only where the kind leaves it open, so several rows give a kind
// together with a page id that contradicts it. A page of -1 means that the entry names no page.
void tst_PageIds::savedEntryNamesItsPage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("functionId");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("instance");
    QTest::newRow("live view by its instance") << 3 << 1 << 1 << 3;
    // Page 7 has no numbered instances, so a positive kind overrides it: kind 2 with page id 7
    // becomes live view 2.
    QTest::newRow("an instance of no numbered page is a live view") << 2 << 7 << 1 << 2;
    QTest::newRow("screening by its instance") << 2 << 46 << 46 << 2;
    // This kind means screening instance 1 whatever the page id says; the row further down repeats
    // it with 46 and expects the same.
    QTest::newRow("old screening kind") << -3 << 0 << 46 << 1;
    QTest::newRow("face recognition") << -1 << 14 << 14 << 0;
    QTest::newRow("map") << -2 << 7 << 7 << 0;
    QTest::newRow("people-flow preview") << -8 << 51 << 51 << 0;
    QTest::newRow("thermal preview") << -9 << 55 << 55 << 0;
    QTest::newRow("plate recognition") << -5 << 25 << 25 << 0;
    // The kinds of the first single pages win over a screening page id, the later ones do not.
    QTest::newRow("map kind naming screening") << -2 << 46 << 7 << 0;
    QTest::newRow("old screening kind naming screening") << -3 << 46 << 46 << 1;
    // Here the page id wins, and the kind is passed on unchanged as the instance number, hence -4.
    QTest::newRow("AI recognition kind naming screening") << -4 << 46 << 46 << -4;
    QTest::newRow("no number naming screening") << 0 << 46 << 46 << 0;
    QTest::newRow("monitoring screen") << -7 << 45 << 45 << 0;
    QTest::newRow("unknown kind") << -11 << 0 << -1 << 0;
    // A kind of 0 is not enough to accept page id 3, although 0 together with 46 is accepted
    // above.
    QTest::newRow("no number") << 0 << 3 << -1 << 0;
}

void tst_PageIds::savedEntryNamesItsPage()
{
    QFETCH(int, kind);
    QFETCH(int, functionId);
    QFETCH(int, page);
    QFETCH(int, instance);
    const PageIds::SavedPage saved = PageIds::pageOfSavedEntry(kind, functionId);
    QCOMPARE(saved.page, page);
    // An entry that names no page has no meaningful instance, so the 0 in those rows is a filler
    // and is not compared.
    if (page >= 0)
        QCOMPARE(saved.instance, instance);
}

// An entry travels one of two ways: inside the returned request, or through the SavedPreviews slot
// of its page and instance. No row expects both.
void tst_PageIds::restoreByTheTable_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("instance");
    QTest::addColumn<bool>("restoreLayout");
    QTest::addColumn<bool>("carried"); // the request carries the entry
    QTest::addColumn<bool>("kept");    // else the page finds it kept for it
    QTest::newRow("live view restoring layouts") << 1 << 2 << true << true << false;
    // With RestoreLayout off the live view's entry is dropped altogether: the request is empty and
    // nothing is kept.
    QTest::newRow("live view not restoring layouts") << 1 << 2 << false << false << false;
    QTest::newRow("map") << 7 << 0 << true << false << true;
    QTest::newRow("monitoring screen") << 45 << 0 << true << false << true;
    QTest::newRow("screening instance 2") << 46 << 2 << true << false << true;
    // RestoreLayout is off here too, yet the entry is still kept. The setting matters to the live
    // view, not to this page.
    QTest::newRow("thermal preview plug-in") << 55 << 0 << false << false << true;
}

// No page is registered at this point, so restore() works from the table alone and needs no
// factory.
void tst_PageIds::restoreByTheTable()
{
    QFETCH(int, page);
    QFETCH(int, instance);
    QFETCH(bool, restoreLayout);
    QFETCH(bool, carried);
    QFETCH(bool, kept);
    AppConfigLogin login;
    login.RestoreLayout = restoreLayout;
    // The setting has to be in place before restore() is called, since the outcome for the live
    // view depends on it.
    AppConfigHelper::instance()->setLoginConfig(login);
    PREVIEWCONFIGPARAM entry;
    // The text names the page and instance, such as entry-46-2, so an entry left over from another
    // row cannot be mistaken for this one.
    entry.uuid = QStringLiteral("entry-%1-%2").arg(page).arg(instance);
    entry.layoutMode = QStringLiteral("6");
    // cleanup() does not empty the slots, so this row clears its own before looking at what
    // restore() puts there.
    SavedPreviews::set(page, instance, PREVIEWCONFIGPARAM());

    const PREVIEWCONFIGPARAM request = PageRegistry::instance().restore(page, instance, entry);
    // A request that does not carry the entry is a default one, with both texts empty.
    QCOMPARE(request.uuid, carried ? entry.uuid : QString());
    QCOMPARE(request.layoutMode, carried ? entry.layoutMode : QString());
    QCOMPARE(SavedPreviews::get(page, instance).uuid, kept ? entry.uuid : QString());
    // Only the page's own slot holds it.
    QCOMPARE(SavedPreviews::get(page, instance + 1).uuid, QString());
}

// A page may bring its own restore function. It then gets the entry and the instance, and its
// result becomes the request, in place of both ways the table offers.
void tst_PageIds::descriptorRestoreReplacesTheTable()
{
    PageDescriptor map;
    map.id = FunctionElectronicMap;
    map.create = [] { return new BaseWidget; };
    QVector<QPair<QString, int>> seen;
    // The function records its arguments and returns a text found nowhere else, so the checks can
    // tell both that it was called and that its result came back unaltered.
    map.restore = [&seen](const PREVIEWCONFIGPARAM &entry, int instance) {
        seen.append(qMakePair(entry.uuid, instance));
        PREVIEWCONFIGPARAM request;
        request.layoutId = QStringLiteral("from the area");
        return request;
    };
    // The registry now owns a function that refers to the local list. Nothing calls it between the
    // end of this test and the clearing in cleanup().
    PageRegistry::instance().registerPage(std::move(map));
    // A slot filled by an earlier test would make the last check fail.
    SavedPreviews::set(FunctionElectronicMap, 0, PREVIEWCONFIGPARAM());

    PREVIEWCONFIGPARAM entry;
    entry.uuid = QStringLiteral("-2");
    const PREVIEWCONFIGPARAM request = PageRegistry::instance().restore(FunctionElectronicMap, 0, entry);
    QCOMPARE(request.layoutId, QStringLiteral("from the area"));
    // Exactly one call, with the entry and the instance as they were passed in.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first(), qMakePair(QStringLiteral("-2"), 0));
    // The table's keeper was not used.
    QCOMPARE(SavedPreviews::get(FunctionElectronicMap, 0).uuid, QString());
}

// The provider registers a factory under the interface type, and make() forwards its arguments to
// it. The caller sees only the interface and owns the result, which is why the results go into
// unique_ptr.
void tst_PageIds::serviceMadeByItsProvider()
{
    ServiceRegistry &services = ServiceRegistry::instance();
    QVERIFY(!services.provides<Greeter>());
    int made = 0;
    services.provide<Greeter>([&made](const QString &name) {
        ++made;
        return new EnglishGreeter(name);
    });
    QVERIFY(services.provides<Greeter>());
    // A new object on every call, for the caller to keep.
    std::unique_ptr<Greeter> first(services.make<Greeter>(QStringLiteral("Ada")));
    std::unique_ptr<Greeter> second(services.make<Greeter>(QStringLiteral("Bob")));
    QVERIFY(first && second);
    QVERIFY(first.get() != second.get());
    QCOMPARE(first->greet(), QStringLiteral("Hello Ada"));
    QCOMPARE(second->greet(), QStringLiteral("Hello Bob"));
    // One factory call for each make(); neither provide() nor provides() builds an object.
    QCOMPARE(made, 2);
    // Another service is not provided by it.
    QVERIFY(!services.provides<OtherService>());
    QVERIFY(!services.make<OtherService>());
}

// Callers must expect null from make(). It comes back when nothing was ever provided, after
// withdraw(), and after an empty factory was provided.
void tst_PageIds::unprovidedServiceMakesNull()
{
    ServiceRegistry &services = ServiceRegistry::instance();
    QCOMPARE(services.make<Greeter>(QStringLiteral("nobody")), nullptr);
    services.provide<Greeter>([](const QString &name) { return new EnglishGreeter(name); });
    services.withdraw<Greeter>();
    QVERIFY(!services.provides<Greeter>());
    QCOMPARE(services.make<Greeter>(QStringLiteral("nobody")), nullptr);
    // An empty factory withdraws too.
    services.provide<Greeter>([](const QString &name) { return new EnglishGreeter(name); });
    // Calling an empty std::function throws, so the registry must treat it as no provider at all.
    services.provide<Greeter>(Greeter::Factory());
    QVERIFY(!services.provides<Greeter>());
}

// Providers of one interface can sit side by side under names. The first argument of makeNamed()
// picks the factory and the rest go to it: "a" with "x" reaches the first factory, which builds a
// greeter for "x/a".
void tst_PageIds::namedServicesAreApart()
{
    ServiceRegistry &services = ServiceRegistry::instance();
    services.provideNamed<Greeter>(QStringLiteral("a"), [](const QString &name) { return new EnglishGreeter(name + "/a"); });
    services.provideNamed<Greeter>(QStringLiteral("b"), [](const QString &name) { return new EnglishGreeter(name + "/b"); });
    std::unique_ptr<Greeter> a(services.makeNamed<Greeter>(QStringLiteral("a"), QStringLiteral("x")));
    std::unique_ptr<Greeter> b(services.makeNamed<Greeter>(QStringLiteral("b"), QStringLiteral("x")));
    QCOMPARE(a->greet(), QStringLiteral("Hello x/a"));
    QCOMPARE(b->greet(), QStringLiteral("Hello x/b"));
    // Neither is the unnamed service, and an unknown name makes nothing.
    QVERIFY(!services.provides<Greeter>());
    QVERIFY(!services.makeNamed<Greeter>(QStringLiteral("c"), QStringLiteral("x")));
    services.withdrawNamed<Greeter>(QStringLiteral("a"));
    // With a name, provides() asks about that one provider; without one it asks about the unnamed
    // service. Withdrawing "a" must leave "b" in place.
    QVERIFY(!services.provides<Greeter>(QStringLiteral("a")));
    QVERIFY(services.provides<Greeter>(QStringLiteral("b")));
}

// Both factories ignore their argument and use a fixed name, so the greeting tells which of them
// ran.
void tst_PageIds::laterProviderReplaces()
{
    ServiceRegistry &services = ServiceRegistry::instance();
    services.provide<Greeter>([](const QString &) { return new EnglishGreeter(QStringLiteral("first")); });
    services.provide<Greeter>([](const QString &) { return new EnglishGreeter(QStringLiteral("second")); });
    std::unique_ptr<Greeter> made(services.make<Greeter>(QString()));
    QCOMPARE(made->greet(), QStringLiteral("Hello second"));
}

// The type given to the registry is only a key with a Factory signature; what comes back is the
// factory's own result type, here a plain QWidget.
void tst_PageIds::factoryArgumentsPassThrough()
{
    ServiceRegistry &services = ServiceRegistry::instance();
    QWidget parent;
    // The null result holds for a factory with two arguments as well, before any provider exists.
    QCOMPARE(services.make<TitledWindow>(&parent, QStringLiteral("none")), nullptr);
    services.provide<TitledWindow>([](QWidget *p, const QString &title) {
        // The parent passed to make() must arrive as the same pointer. It also owns the new
        // window, which is why the test neither deletes the window nor wraps it in a smart
        // pointer.
        auto *w = new QWidget(p);
        w->setWindowTitle(title);
        return w;
    });
    QWidget *made = services.make<TitledWindow>(&parent, QStringLiteral("Upgrade"));
    QVERIFY(made);
    QCOMPARE(made->parentWidget(), &parent);
    QCOMPARE(made->windowTitle(), QStringLiteral("Upgrade"));
}

// The pages and windows built here are real widgets, so the test needs the application object with
// GUI support that this macro creates.
QTEST_MAIN(tst_PageIds)
#include "tst_pageids.moc"
