// The load panel: CPU and memory gauges, refreshed only while it is shown.

#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/circlewidget.h"
#include "shell/titlebar/znsystem.h"
#include "tests/support/fakeproc.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QtTest>

class tst_ZNSystem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void form();
    void gauges();
    void refreshesOnlyWhileShown();
    void background_data();
    void background();

private:
    static QTimer *timerOf(ZNSystem &panel);
    static CircleWidget *gauge(ZNSystem &panel, const char *name);
};

void tst_ZNSystem::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ZNSystem::cleanup()
{
    QssFormatHelper::getInstance()->setColorTable({});
}

QTimer *tst_ZNSystem::timerOf(ZNSystem &panel)
{
    return panel.findChild<QTimer *>(QStringLiteral("timerSystemPanel"));
}

CircleWidget *tst_ZNSystem::gauge(ZNSystem &panel, const char *name)
{
    return panel.findChild<CircleWidget *>(QLatin1String(name));
}

void tst_ZNSystem::form()
{
    ZNSystem panel;
    QCOMPARE(panel.minimumSize(), QSize(130, 70));
    QCOMPARE(panel.maximumSize(), QSize(130, 70));
    QVERIFY(gauge(panel, "widgetCPU"));
    QVERIFY(gauge(panel, "widgetMemory"));
    QCOMPARE(gauge(panel, "widgetCPU")->minimumSize(), QSize(0, 0));
}

void tst_ZNSystem::gauges()
{
    FakeProc proc;
    QVERIFY(proc.set(30, 1000, 400));
    ZNSystem panel; // refreshes once on construction
    QCOMPARE(gauge(panel, "widgetCPU")->value(), 30);
    QCOMPARE(gauge(panel, "widgetMemory")->value(), 40);

    // No memory figure: the memory gauge keeps its value, the CPU one follows.
    QVERIFY(proc.set(50, 0, 0));
    panel.slotGetSys();
    QCOMPARE(gauge(panel, "widgetCPU")->value(), 50);
    QCOMPARE(gauge(panel, "widgetMemory")->value(), 40);
}

void tst_ZNSystem::refreshesOnlyWhileShown()
{
    FakeProc proc;
    QVERIFY(proc.set(10, 1000, 100));
    ZNSystem panel;
    QTimer *timer = timerOf(panel);
    QVERIFY(timer);
    QVERIFY(!timer->isActive());

    for (int round = 0; round < 2; ++round) {
        panel.show();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1500);
        // A tick reads new figures.
        QVERIFY(proc.set(20 + round, 1000, 700));
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(gauge(panel, "widgetCPU")->value(), 20 + round);
        QCOMPARE(gauge(panel, "widgetMemory")->value(), 70);

        panel.hide();
        QVERIFY(!timer->isActive());
        // Disconnected too: a stray tick after hiding changes nothing.
        QVERIFY(proc.set(90, 1000, 900));
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(gauge(panel, "widgetCPU")->value(), 20 + round);
    }
}

void tst_ZNSystem::background_data()
{
    QTest::addColumn<QString>("styleColor"); // empty: the colour style has none
    QTest::addColumn<QColor>("expected");
    QTest::newRow("from the colour style") << QStringLiteral("#102030") << QColor(0x10, 0x20, 0x30);
    QTest::newRow("fallback") << QString() << QColor(42, 43, 49);
}

void tst_ZNSystem::background()
{
    QFETCH(QString, styleColor);
    QFETCH(QColor, expected);
    if (!styleColor.isEmpty())
        QssFormatHelper::getInstance()->setColorTable({{QStringLiteral("$background_cpuinfo_Circle"), styleColor}});
    FakeProc proc;
    QVERIFY(proc.set(10, 1000, 100));
    ZNSystem panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    for (const char *name : {"widgetCPU", "widgetMemory"}) {
        const QImage image = gauge(panel, name)->grab().toImage();
        QCOMPARE(image.pixelColor(1, 1).rgb(), expected.rgb()); // the corner, outside the ring
    }
}

QTEST_MAIN(tst_ZNSystem)
#include "tst_znsystem.moc"
