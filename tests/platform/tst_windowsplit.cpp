// The window split of every layout code, shared by the live view's layouts
// and the simulator's wall: how many windows, where the large one and the
// last one lie, and windows that cover the area once without gaps; the
// client library's BaseHelper gives the same.

#include "clientlib/core/basehelper.h"
#include "util/windowsplit.h"

#include <QtGui/QRegion>
#include <QtTest/QtTest>

class tst_WindowSplit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codes_data();
    void codes();
};

void tst_WindowSplit::codes_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("count");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("last");
    QTest::newRow("0") << 0 << 1 << QRect(0, 0, 1000, 600) << QRect(0, 0, 1000, 600);
    QTest::newRow("12") << 12 << 2 << QRect(0, 0, 500, 600) << QRect(500, 0, 500, 600);
    QTest::newRow("1") << 1 << 4 << QRect(0, 0, 500, 300) << QRect(500, 300, 500, 300);
    QTest::newRow("2") << 2 << 6 << QRect(0, 0, 666, 400) << QRect(666, 400, 334, 200);
    QTest::newRow("3") << 3 << 6 << QRect(0, 0, 333, 300) << QRect(666, 300, 334, 300);
    QTest::newRow("4") << 4 << 8 << QRect(0, 0, 750, 450) << QRect(750, 450, 250, 150);
    QTest::newRow("5") << 5 << 9 << QRect(0, 0, 333, 200) << QRect(666, 400, 334, 200);
    QTest::newRow("6") << 6 << 16 << QRect(0, 0, 250, 150) << QRect(750, 450, 250, 150);
    QTest::newRow("7") << 7 << 32 << QRect(0, 0, 125, 150) << QRect(875, 450, 125, 150);
    QTest::newRow("8") << 8 << 64 << QRect(0, 0, 125, 75) << QRect(875, 525, 125, 75);
    QTest::newRow("10") << 10 << 25 << QRect(0, 0, 200, 120) << QRect(800, 480, 200, 120);
    QTest::newRow("11") << 11 << 36 << QRect(0, 0, 166, 100) << QRect(833, 500, 167, 100);
    QTest::newRow("9 has none") << 9 << 0 << QRect() << QRect();
    QTest::newRow("13 has none") << 13 << 0 << QRect() << QRect();
    QTest::newRow("-1 has none") << -1 << 0 << QRect() << QRect();
}

void tst_WindowSplit::codes()
{
    QFETCH(int, model);
    QFETCH(int, count);
    QFETCH(QRect, first);
    QFETCH(QRect, last);
    const QRect area(0, 0, 1000, 600);
    QMap<int, QRect> rects;
    rects.insert(99, QRect(1, 1, 1, 1)); // what was there goes
    windowsplit::splitForm(model, area, rects);
    QCOMPARE(rects.size(), count);
    QMap<int, QRect> helper;
    BaseHelper::getInstance()->splitForm(model, area, helper);
    QCOMPARE(helper, rects);
    if (count == 0)
        return;
    QCOMPARE(rects.firstKey(), 1);
    QCOMPARE(rects.lastKey(), count);
    QCOMPARE(rects.first(), first);
    QCOMPARE(rects.last(), last);
    QRegion covered;
    int sum = 0;
    for (const QRect &r : rects) {
        QVERIFY(!covered.intersects(r));
        covered += r;
        sum += r.width() * r.height();
    }
    QCOMPARE(sum, area.width() * area.height());
    QCOMPARE(covered.boundingRect(), area);
}

QTEST_GUILESS_MAIN(tst_WindowSplit)
#include "tst_windowsplit.moc"
