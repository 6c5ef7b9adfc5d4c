// The program's page descriptors as start-up registers them: each id once,
// each on a row of its own in the page-id table, and every page a home card
// of the demo offers resolves to a page class with a title.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/widgets/basewidget.h"
#include "dm/userrecords.h"
#include "main/pages.h"
#include "shell/pageapi/pagelinks.h"
#include "shell/tabs/pageregistry.h"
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

QTEST_MAIN(tst_Pages)
#include "tst_pages.moc"
