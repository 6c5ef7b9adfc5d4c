// The time strip: where its text sits, which time it names and the one-second step.

#include "tests/support/testenvironment.h"
#include "video/timeline/recordtime.h"
#include "video/timeline/timescale.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QtTest>

namespace {

const quint32 kNow = recordtime::fromText(QStringLiteral("2031-03-14 12:34:56"));

} // namespace

class tst_TimeScale : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void textBox_data();
    void textBox();
    void shownTime_data();
    void shownTime();
    void wideTextWidensItsBox();
    void reDrawStepsOneSecond();
    void dateAndTimeInShowMode1();

private:
    TimeScale m_scale;
};

void tst_TimeScale::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_scale.resize(960, 20);
    m_scale.setCurTime(kNow);
    m_scale.setSpanTime(86400);
}

void tst_TimeScale::textBox_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("left"); // -1: the box is w wide at the right of the middle
    QTest::newRow("right of the middle tick") << 0 << 485;
    QTest::newRow("centred") << 1 << 480;
    QTest::newRow("left of the middle tick") << 2 << 480;
    QTest::newRow("unknown mode paints nothing") << 7 << -1;
}

void tst_TimeScale::textBox()
{
    QFETCH(int, align);
    QFETCH(int, left);
    m_scale.setAlignMode(align);
    const QRect box = m_scale.textRect();
    m_scale.setAlignMode(0);
    if (left < 0) {
        QVERIFY(box.isNull());
        return;
    }
    // 960 px in 24 divisions: 40 px each; the middle tick at 480.
    const int w = qMax(40, QFontMetrics(TimeScale::scaleFont()).horizontalAdvance(QStringLiteral("12:34:56")));
    QCOMPARE(box.width(), w);
    QCOMPARE(box.height(), 20);
    if (align == 0)
        QCOMPARE(box.left(), left);
    else if (align == 1)
        QCOMPARE(box.left(), 480 - w / 2);
    else
        QCOMPARE(box.left(), 480 - w);
}

void tst_TimeScale::shownTime_data()
{
    QTest::addColumn<quint32>("span");
    QTest::addColumn<QString>("text");
    QTest::newRow("a day") << 86400u << QStringLiteral("12:34:56");
    QTest::newRow("even span") << 3600u << QStringLiteral("12:34:56");
    QTest::newRow("odd span: a second early") << 1001u << QStringLiteral("12:34:55");
}

void tst_TimeScale::shownTime()
{
    QFETCH(quint32, span);
    QFETCH(QString, text);
    m_scale.setSpanTime(span);
    QCOMPARE(m_scale.shownText(), text);
    m_scale.setSpanTime(86400);
}

void tst_TimeScale::wideTextWidensItsBox()
{
    TimeScale narrow;
    narrow.resize(96, 20); // 4 px a division
    narrow.setCurTime(kNow);
    const int textWidth = QFontMetrics(TimeScale::scaleFont()).horizontalAdvance(narrow.shownText());
    QVERIFY(textWidth > 4);
    QCOMPARE(narrow.textRect(), QRect(12 * 4 + 5, 0, textWidth, 20));
}

void tst_TimeScale::reDrawStepsOneSecond()
{
    TimeScale scale;
    scale.setCurTime(kNow);
    scale.reDraw();
    scale.reDraw();
    QCOMPARE(scale.curTime(), kNow + 2);
    QCOMPARE(scale.shownText(), QStringLiteral("12:34:58"));
}

void tst_TimeScale::dateAndTimeInShowMode1()
{
    TimeScale scale;
    scale.setCurTime(kNow);
    scale.setShowMode(1);
    QVERIFY(scale.shownText().contains(QStringLiteral("12:34:56")));
    QVERIFY(scale.shownText().contains(QStringLiteral("14")));
}

QTEST_MAIN(tst_TimeScale)
#include "tst_timescale.moc"
