// Page libraries found by name, made into plug-in objects and pages, and
// bound to the program's own platform code.

#include "clientlib/core/pluginmanage.h"
#include "clientlib/widgets/basewidget.h"
#include "message/usermessages.h"
#include "plugins/pageplugininterface.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Warnings that mention a text, counted while the test runs.
QtMessageHandler g_previous = nullptr;
// While this is empty nothing is counted. It is global because a Qt message handler is a plain
// function and can't carry state of its own.
QString g_watched;
int g_watchedCount = 0;

// Counts matching warnings only, and passes every message on to the handler installed before, so
// normal output goes on.
void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && !g_watched.isEmpty() && message.contains(g_watched))
        ++g_watchedCount;
    if (g_previous)
        g_previous(type, context, message);
}

// A set drops duplicates, so the sizes agree only if each name occurs once. Five entries with one
// name repeated give four names, and the result is false.
bool uniqueFieldNames(const telvar::FieldTable &table)
{
    QSet<QByteArray> names;
    for (const telvar::FieldInfo *field : table.fields())
        names.insert(QByteArray(field->name()));
    return names.size() == int(table.fields().size());
}

} // namespace

// Qt Test runs the slots in the order they are declared. All of them share the one PluginManage
// instance, so libraries loaded and names found missing in one test are still known in the next.
class tst_PluginManage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // Must run first: it looks at message tables before anything else does.
    void libraryUsesTheProgramsRegistrations();
    void loadsTheLogLibraryOnce();
    void unusableNamesGiveNoFactory_data();
    void unusableNamesGiveNoFactory();
    void missingLibraryIsLoggedOnce();
    void eachInitGivesItsOwnPage();
    void unknownNumbersGiveNoPage_data();
    void unknownNumbersGiveNoPage();
    void releasedPageIsForgotten();
    void pluginObjectBelongsToItsParent();
    void staticPluginsLoad();

private:
    PagePlugin *newLogPlugin(QObject *parent);
};

void tst_PluginManage::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    g_previous = qInstallMessageHandler(countingHandler);
    PluginManage::instance()->setPagePluginDir(QStringLiteral(KELVANE_PAGE_PLUGIN_DIR));
}

void tst_PluginManage::cleanupTestCase()
{
    qInstallMessageHandler(g_previous);
}

// Returns null when the library gives no factory, and the tests check for that. The new object
// belongs to the given parent, so callers must not delete it.
PagePlugin *tst_PluginManage::newLogPlugin(QObject *parent)
{
    PagePluginFactory *factory = PluginManage::instance()->pagePlugin(PagePluginLibrary::kLog);
    return factory ? factory->create(parent) : nullptr;
}

void tst_PluginManage::libraryUsesTheProgramsRegistrations()
{
    // The library declares the same messages as the program. Had it its own
    // copy of them, loading it would register their fields a second time.
    QObject owner;
    PagePlugin *plugin = newLogPlugin(&owner);
    QVERIFY(plugin);
    // A page is fetched in two steps: init makes it and returns its number, and getWidget turns
    // that number into the page.
    const int number = plugin->init(nullptr);
    // The test owns the page. Being declared after the owner, it is destroyed before the plug-in
    // object.
    QScopedPointer<BaseWidget> page(plugin->getWidget(number));
    QVERIFY(page);
    QVERIFY(uniqueFieldNames(TelvarOperationLog::staticFieldTable()));
    QVERIFY(uniqueFieldNames(TelvarQueryLogRequestMessage::staticFieldTable()));
    QVERIFY(uniqueFieldNames(TelvarQueryLogResponseMessage::staticFieldTable()));
    // The exact count also catches a second registration: four fields entered twice would make
    // eight.
    QCOMPARE(int(TelvarQueryLogRequestMessage::staticFieldTable().fields().size()), 4);
    // One BaseWidget class for both sides.
    QVERIFY(qobject_cast<BaseWidget *>(static_cast<QWidget *>(page.data())));
    QVERIFY(page->inherits("BaseWidget"));
    // inherits() compares class names and would accept a second copy of BaseWidget. Comparing
    // addresses shows that the library's page derives from the program's own meta-object.
    QCOMPARE(page->metaObject()->superClass(), &BaseWidget::staticMetaObject);
}

void tst_PluginManage::loadsTheLogLibraryOnce()
{
    PagePluginFactory *first = PluginManage::instance()->pagePlugin(QStringLiteral("CuLogWidgetUI64"));
    QVERIFY(first);
    // The same pointer must come back, so factories can be compared and kept by callers.
    QCOMPARE(PluginManage::instance()->pagePlugin(QStringLiteral("CuLogWidgetUI64")), first);
}

void tst_PluginManage::unusableNamesGiveNoFactory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("fileContent"); // placed as lib<name>.so in a folder of its own
    QTest::addColumn<QString>("linkedLibrary");  // or lib<name>.so there links to this library
    const QString logLibrary = QStringLiteral(KELVANE_PAGE_PLUGIN_DIR "/libCuLogWidgetUI64.so");
    // With neither content nor link nothing is placed, and the name is looked up in the regular
    // plug-in folder.
    QTest::newRow("not installed") << "CuNoSuchPageUI64" << QByteArray() << QString();
    QTest::newRow("empty name") << "" << QByteArray() << QString();
    // This names a library that does exist under its plain name; only the path in front makes it
    // unusable.
    QTest::newRow("path instead of a name") << "../pages/CuLogWidgetUI64" << QByteArray() << QString();
    QTest::newRow("file that is no library") << "CuBrokenPageUI64" << QByteArray("not an ELF file") << QString();
    QTest::newRow("link to a library elsewhere") << "CuLinkedPageUI64" << QByteArray() << logLibrary;
}

void tst_PluginManage::unusableNamesGiveNoFactory()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, fileContent);
    QFETCH(QString, linkedLibrary);
    PluginManage *manage = PluginManage::instance();
    QTemporaryDir dir;
    const QString placed = dir.filePath(QStringLiteral("lib%1.so").arg(name));
    if (!fileContent.isEmpty()) {
        QFile file(placed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileContent);
        file.close();
        manage->setPagePluginDir(dir.path());
    }
    if (!linkedLibrary.isEmpty()) {
        // A symbolic link can be made to a missing file. Without this check the row would also
        // pass when the target isn't there, for the wrong reason.
        QVERIFY2(QFileInfo::exists(linkedLibrary), qPrintable(linkedLibrary));
        QVERIFY(QFile::link(linkedLibrary, placed));
        manage->setPagePluginDir(dir.path());
    }
    // Asked twice, because a remembered failure must give the same null as the first attempt.
    QVERIFY(!manage->pagePlugin(name));
    QVERIFY(!manage->pagePlugin(name));
    // The manager outlives this row, while the temporary folder is deleted on return, so the
    // regular folder is put back for the following rows and tests.
    manage->setPagePluginDir(QStringLiteral(KELVANE_PAGE_PLUGIN_DIR));
    // Libraries loaded before stay usable.
    QVERIFY(manage->pagePlugin(PagePluginLibrary::kLog));
}

void tst_PluginManage::missingLibraryIsLoggedOnce()
{
    // The name is used by no other test. A name already reported missing would not be logged
    // again, and the count would be 0 instead of 1.
    g_watched = QStringLiteral("libCuAlsoMissingUI64.so");
    g_watchedCount = 0;
    for (int i = 0; i < 3; ++i)
        QVERIFY(!PluginManage::instance()->pagePlugin(QStringLiteral("CuAlsoMissingUI64")));
    QCOMPARE(g_watchedCount, 1);
    // Ends the counting, so warnings in later tests are only passed on.
    g_watched.clear();
}

void tst_PluginManage::eachInitGivesItsOwnPage()
{
    // The tab widget keeps one plug-in object and calls init on every opening.
    QObject owner;
    PagePlugin *plugin = newLogPlugin(&owner);
    QVERIFY(plugin);
    const int first = plugin->init(nullptr);
    const int second = plugin->init(nullptr);
    QVERIFY(first > 0);
    QVERIFY(second > 0);
    QVERIFY(first != second);
    QScopedPointer<BaseWidget> firstPage(plugin->getWidget(first));
    QScopedPointer<BaseWidget> secondPage(plugin->getWidget(second));
    QVERIFY(firstPage);
    QVERIFY(secondPage);
    QVERIFY(firstPage.data() != secondPage.data());
    QVERIFY(!firstPage->parent()); // the tab widget takes it
    // Asking again returns the same page and makes no new one. Only one holder may therefore
    // delete it; the scoped pointer does so here.
    QCOMPARE(plugin->getWidget(first), firstPage.data());
}

void tst_PluginManage::unknownNumbersGiveNoPage_data()
{
    QTest::addColumn<int>("offset");
    // A marker rather than a distance: the test turns -1000 into the number 0.
    QTest::newRow("zero") << -1000;
    QTest::newRow("not given yet") << 1;
    QTest::newRow("far off") << 1000;
}

void tst_PluginManage::unknownNumbersGiveNoPage()
{
    QFETCH(int, offset);
    QObject owner;
    PagePlugin *plugin = newLogPlugin(&owner);
    QVERIFY(plugin);
    const int given = plugin->init(nullptr);
    QScopedPointer<BaseWidget> page(plugin->getWidget(given));
    QVERIFY(page);
    // If init gave 3, the rows ask for 0, 4 and 1003. Only the first ignores the number given.
    const int unknown = offset == -1000 ? 0 : given + offset;
    QVERIFY(!plugin->getWidget(unknown));
    QVERIFY(!plugin->getWidget(-1));
}

void tst_PluginManage::releasedPageIsForgotten()
{
    QObject owner;
    PagePlugin *plugin = newLogPlugin(&owner);
    QVERIFY(plugin);
    const int number = plugin->init(nullptr);
    // The page is deleted behind the plug-in's back, as its holder may do at any time. The plug-in
    // has to notice, or getWidget would return a pointer to freed memory.
    delete plugin->getWidget(number);
    QVERIFY(!plugin->getWidget(number));
    // The next opening still works.
    const int again = plugin->init(nullptr);
    QVERIFY(again > 0);
    QScopedPointer<BaseWidget> page(plugin->getWidget(again));
    QVERIFY(page);
}

void tst_PluginManage::pluginObjectBelongsToItsParent()
{
    // Declared outside the block so that it can still be asked after the owner is gone; QPointer
    // turns null when its object is destroyed.
    QPointer<QObject> object;
    {
        QObject owner;
        PagePlugin *plugin = newLogPlugin(&owner);
        QVERIFY(plugin);
        // The plug-in is handled through its interface, and the cast reaches the QObject side of
        // the same object at run time. It gives null if the object has none.
        object = dynamic_cast<QObject *>(plugin);
        QVERIFY(object);
        QCOMPARE(object->parent(), &owner);
    }
    QVERIFY(object.isNull());
}

void tst_PluginManage::staticPluginsLoad()
{
    QVERIFY(PluginManage::instance()->loadAllStaticPlugins());
}

QTEST_MAIN(tst_PluginManage)
#include "tst_pluginmanage.moc"
