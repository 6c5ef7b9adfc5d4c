// The program's page descriptors as start-up registers them: each id once,
// each on a row of its own in the page-id table, and every page a home card
// of the demo offers resolves to a page class with a title. The page table
// both programs read is consistent: one row per id, and every page the
// client registers or a simulator handler names is in it.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/widgets/basewidget.h"
#include "dm/pagetable.h"
#include "dm/userrecords.h"
#include "main/pages.h"
#include "shell/pageapi/pagelinks.h"
#include "shell/tabs/pageregistry.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

class tst_Pages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyIdRegisteredOnceOnItsOwnRow();
    void descriptorsBuildTheirPages();
    void everyCardOfTheDemoResolves();
    void pageTableRows();
    void pageTableSavedKindsAndLibraries();
    void everyRegisteredPageIsInTheTable();
    void everyPageASimulatorHandlerNamesIsAMenuPage();
};

void tst_Pages::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
}

void tst_Pages::cleanupTestCase()
{
    PageRegistry::instance().clear();
}

void tst_Pages::everyIdRegisteredOnceOnItsOwnRow()
{
    QVector<int> ids;
    registerAllPages([&ids](PageDescriptor d) {
        ids.append(d.id);
        QVERIFY2(d.create, qPrintable(QString::number(d.id)));
    });
    QVERIFY2(!ids.isEmpty(), "start-up registers no page");
    QVERIFY(ids.contains(FunctionHomePage));
    QVERIFY(ids.contains(FunctionDeviceManage));
    for (int id : qAsConst(ids)) {
        QCOMPARE(ids.count(id), 1);
        // A descriptor stands for a page of its own, never for a further name
        // of the home page or a plug-in page.
        QCOMPARE(PageIds::normalize(id), id);
        QVERIFY2(!PageIds::isPluginPage(id), qPrintable(QString::number(id)));
        QVERIFY2(!PageIds::area(id).isEmpty(), qPrintable(QString::number(id)));
    }
}

void tst_Pages::descriptorsBuildTheirPages()
{
    PageRegistry::instance().clear();
    registerAllPages(PageRegistry::instance().registrar());
    PageLinks links;
    for (int id = PageIds::kFirstId; id <= PageIds::kLastId; ++id) {
        const PageDescriptor *d = PageRegistry::instance().descriptor(id);
        if (!d || PageIds::normalize(id) != id)
            continue;
        QScopedPointer<QWidget> page(d->create());
        auto *base = qobject_cast<BaseWidget *>(page.data());
        QVERIFY2(base, qPrintable(PageIds::className(id)));
        QVERIFY(!page->parent());
        // The class is the one the table names for the id.
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), PageIds::className(id));
        if (d->link)
            d->link(base, &links);
    }
}

void tst_Pages::everyCardOfTheDemoResolves()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QVERIFY(fixture.signIn());
    std::vector<TelvarMenuPrivilege> menus;
    QVERIFY(DaxClient::instance()->getCurUserMenuPrivilege(menus));
    QVERIFY(!menus.empty());
    for (const TelvarMenuPrivilege &menu : menus) {
        const int id = menu.get_menu_privilege_id();
        if (id == FunctionCardManagement)
            continue;
        QVERIFY2(id >= PageIds::kFirstId && id <= PageIds::kLastId, qPrintable(QString::number(id)));
        if (PageIds::isHomePage(id))
            continue;
        const QString key = QString::fromLatin1(PageIds::titleKey(id));
        QVERIFY2(AppLanguageTr::translate(key) != key, qPrintable(key));
        QVERIFY2(!PageIds::className(id).isEmpty(), qPrintable(QString::number(id)));
    }
}

void tst_Pages::pageTableRows()
{
    const std::vector<PageFacts> &rows = PageTable::rows();
    QCOMPARE(int(rows.size()), PageTable::kLastId - PageTable::kFirstId + 1);
    QSet<QString> names;
    int menuPages = 0;
    for (int id = PageTable::kFirstId; id <= PageTable::kLastId; ++id) {
        const PageFacts *row = PageTable::find(id);
        QVERIFY(row);
        const QByteArray what = QByteArray::number(id) + ' ' + row->idName;
        // Indexed by id, each id named once.
        QCOMPARE(int(row->id), id);
        QCOMPARE(int(rows.at(size_t(id)).id), id);
        QVERIFY2(QByteArray(row->idName).startsWith("Function"), what.constData());
        QVERIFY2(!names.contains(QLatin1String(row->idName)), what.constData());
        names.insert(QLatin1String(row->idName));
        QVERIFY2(qstrlen(row->className) > 0 && qstrlen(row->area) > 0, what.constData());
        const QString key = QString::fromLatin1(row->titleKey);
        QVERIFY2(AppLanguageTr::translate(row->titleKey) != key, what.constData());
        QVERIFY2(row->maxInstances >= 1, what.constData());
        // The further names of the home page are no pages of the menu and
        // have no card; every other page is both.
        const bool home = PageIds::isHomePage(id);
        QCOMPARE(row->isMenuPage(), !home);
        QCOMPARE(row->cardPicture == nullptr, home);
        QVERIFY2(home ? row->cardCategory == PageTable::kNoCardCategory
                      : row->cardCategory >= 0 && row->cardCategory <= 8,
                 what.constData());
        menuPages += row->isMenuPage() ? 1 : 0;
    }
    QCOMPARE(int(PageTable::menuPages().size()), menuPages);
    QVERIFY(!PageTable::find(PageTable::kFirstId - 1));
    QVERIFY(!PageTable::find(PageTable::kLastId + 1));
    QVERIFY(!PageTable::find(FunctionCardManagement));
    // Administrators' pages the simulator keeps from other roles unless listed.
    QVERIFY(PageTable::find(FunctionDeviceManage)->adminOnly());
    QVERIFY(PageTable::find(FunctionUserManage)->adminOnly());
    QVERIFY(!PageTable::find(FunctionLiveView)->adminOnly());
}

void tst_Pages::pageTableSavedKindsAndLibraries()
{
    QSet<int> kinds;
    QSet<QString> libraries;
    for (const PageFacts &row : PageTable::rows()) {
        const QByteArray what = row.idName;
        if (row.saved.kind != 0) {
            QVERIFY2(row.saved.kind < 0, what.constData());
            QVERIFY2(!kinds.contains(row.saved.kind), what.constData());
            kinds.insert(row.saved.kind);
            QCOMPARE(PageIds::pageOfSavedKind(row.saved.kind), int(row.id));
            // A saved single page opens again from its entry.
            QCOMPARE(PageIds::pageOfSavedEntry(row.saved.kind, row.id).page, int(row.id));
        }
        // Numbered pages are saved by their instance, not by a kind.
        if (row.maxInstances > 1)
            QCOMPARE(row.saved.kind, 0);
        if (row.pluginLibrary) {
            QCOMPARE(QString::fromLatin1(row.area), QStringLiteral("plugin"));
            QVERIFY2(!libraries.contains(QLatin1String(row.pluginLibrary)), what.constData());
            libraries.insert(QLatin1String(row.pluginLibrary));
        } else {
            QVERIFY2(!row.pluginDeviceConfig, what.constData());
        }
    }
    QCOMPARE(libraries.size(), 5);
}

void tst_Pages::everyRegisteredPageIsInTheTable()
{
    QVector<int> ids;
    registerAllPages([&ids](PageDescriptor d) { ids.append(d.id); });
    QVERIFY(!ids.isEmpty());
    for (int id : qAsConst(ids)) {
        const PageFacts *row = PageTable::find(id);
        QVERIFY2(row, qPrintable(QString::number(id)));
        // A page of its own, built by an area of the program, not a library.
        QCOMPARE(PageIds::normalize(id), id);
        QVERIFY2(!row->pluginLibrary, row->idName);
        QVERIFY2(qstrcmp(row->area, "plugin") != 0, row->idName);
    }
}

void tst_Pages::everyPageASimulatorHandlerNamesIsAMenuPage()
{
    SimFixture fixture(QStringLiteral("empty"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QStringList unknown;
    int named = 0;
    fixture.sim().run([&](SimServer &server) {
        const auto &entries = server.handlers().entries();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            for (const int page : it.value().right.pages) {
                ++named;
                const PageFacts *row = PageTable::find(page);
                if (!row || !row->isMenuPage())
                    unknown << QString::fromLatin1(it.key()) + QLatin1Char(':') + QString::number(page);
            }
        }
    });
    QVERIFY(named > 0);
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char(' '))));
}

QTEST_MAIN(tst_Pages)
#include "tst_pages.moc"
