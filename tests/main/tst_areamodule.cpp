// The areas' module loaded after the login window: on a thread of its own,
// its entry run on the GUI thread with the registrar, and a module that does
// not load or has no entry told, never waited for.

#include "main/areamodule.h"

#include <QtCore/QThread>
#include <QtTest/QtTest>

namespace {

// Another module of the same file loaded to its end: a load that the module
// under test had started before it has handed back by then.
void loadAnotherToItsEnd()
{
    AreaModule probe(QStringLiteral(KELVANE_TEST_AREA_MODULE), [](PageDescriptor) {});
    QSignalSpy loaded(&probe, &AreaModule::loaded);
    probe.load();
    QVERIFY(loaded.wait(20000));
    QCoreApplication::processEvents();
}

} // namespace

class tst_AreaModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entryRegistersOnTheGuiThreadAfterTheLoad();
    void aModuleThatDoesNotLoadRegistersNothing_data();
    void aModuleThatDoesNotLoadRegistersNothing();
    void destroyedWhileLoadingRegistersNothing();
};

void tst_AreaModule::entryRegistersOnTheGuiThreadAfterTheLoad()
{
    QVector<int> ids;
    QVector<bool> onGuiThread;
    AreaModule module(QStringLiteral(KELVANE_TEST_AREA_MODULE), [&](PageDescriptor descriptor) {
        ids << descriptor.id;
        onGuiThread << (QThread::currentThread() == QCoreApplication::instance()->thread());
    });
    QSignalSpy loaded(&module, &AreaModule::loaded);
    module.load();
    // load() returned at once; the entry waits for the event loop.
    QVERIFY(ids.isEmpty());
    QVERIFY(!module.isLoaded());
    QVERIFY(loaded.wait(20000));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toBool(), true);
    QVERIFY(module.isLoaded());
    QVERIFY2(module.errorString().isEmpty(), qPrintable(module.errorString()));
    QCOMPARE(ids, QVector<int>{FunctionAlarmSearch});
    QCOMPARE(onGuiThread, QVector<bool>{true});
    // Once only.
    module.load();
    loadAnotherToItsEnd();
    QCOMPARE(ids.size(), 1);
    QCOMPARE(loaded.count(), 1);
}

void tst_AreaModule::aModuleThatDoesNotLoadRegistersNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    QTest::newRow("no such file") << QStringLiteral("/nonexistent/libkelvane_areas.so")
                                  << QStringLiteral("No such file");
    QTest::newRow("not a library") << QFINDTESTDATA("tst_areamodule.cpp") << QStringLiteral("tst_areamodule.cpp");
    QTest::newRow("no entry") << QStringLiteral(KELVANE_TEST_NO_ENTRY_MODULE)
                              << QString::fromLatin1(AreaModule::kEntry);
}

void tst_AreaModule::aModuleThatDoesNotLoadRegistersNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    int registered = 0;
    AreaModule module(path, [&](PageDescriptor) { ++registered; });
    QSignalSpy loaded(&module, &AreaModule::loaded);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The areas' pages could not be loaded:")));
    module.load();
    QVERIFY(loaded.wait(20000));
    QCOMPARE(loaded.at(0).at(0).toBool(), false);
    QVERIFY(!module.isLoaded());
    QVERIFY2(module.errorString().contains(error), qPrintable(module.errorString()));
    QCOMPARE(registered, 0);
}

void tst_AreaModule::destroyedWhileLoadingRegistersNothing()
{
    int registered = 0;
    {
        AreaModule module(QStringLiteral(KELVANE_TEST_AREA_MODULE), [&](PageDescriptor) { ++registered; });
        module.load();
    }
    loadAnotherToItsEnd();
    QCOMPARE(registered, 0);
}

QTEST_MAIN(tst_AreaModule)
#include "tst_areamodule.moc"
