// The time strip: where its text sits, which time it names, the one-second
// step, and its time labels at every span the timeline offers.

#include "tests/support/testenvironment.h"
#include "video/timeline/recordtime.h"
#include "video/timeline/timescale.h"

#include <QtCore/QDateTime>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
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
    void timeLabels_data();
    void timeLabels();
    void timeLabelsArePainted();
    void labelsStandClearOfTheirMarks_data();
    void labelsStandClearOfTheirMarks();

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

void tst_TimeScale::timeLabels_data()
{
    QTest::addColumn<quint32>("span");
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("step"); // 0: any
    const struct
    {
        const char *name;
        quint32 span;
    } spans[] = {{"1 h", 3600}, {"6 h", 6 * 3600}, {"12 h", 12 * 3600}, {"24 h", 86400}};
    for (const auto &span : spans) {
        for (int width : {400, 960, 1600})
            QTest::addRow("%s over %d px", span.name, width) << span.span << width << 0u;
    }
    // The steps chosen at the timeline's usual width.
    QTest::newRow("an hour in quarters") << 3600u << 960 << 900u;
    QTest::newRow("a day in hours, wide") << 86400u << 1600 << 3600u;
}

void tst_TimeScale::timeLabels()
{
    QFETCH(quint32, span);
    QFETCH(int, width);
    QFETCH(quint32, step);
    TimeScale scale;
    scale.resize(width, 20);
    scale.setCurTime(kNow);
    scale.setSpanTime(span);
    const quint32 chosen = TimeScale::labelStep(span, width);
    QVERIFY(chosen > 0);
    if (step != 0)
        QCOMPARE(chosen, step);
    const QVector<TimeScale::TimeLabel> labels = scale.timeLabels();
    // Every step in view has its label but those at the edges and beside
    // the current time's text.
    QVERIFY2(labels.size() >= int(span / chosen) - 4, qPrintable(QString::number(labels.size())));
    QVERIFY(!labels.isEmpty());
    const QRect current = scale.textRect();
    const int currentRight =
            current.left() + QFontMetrics(TimeScale::scaleFont()).horizontalAdvance(scale.shownText()) - 1;
    for (int i = 0; i < labels.size(); ++i) {
        const TimeScale::TimeLabel &label = labels.at(i);
        const QDateTime at = recordtime::toDateTime(label.time);
        QCOMPARE(label.text, at.toString(QStringLiteral("hh:mm")));
        QCOMPARE(at.time().msecsSinceStartOfDay() / 1000 % int(chosen), 0);
        // At the pixel the rows draw its time, centred on it, whole and
        // readable inside the strip.
        const double x = width / 2.0 + (double(label.time) - double(kNow)) * width / span;
        QVERIFY(qAbs(label.x - x) <= 1.0);
        QVERIFY(qAbs(label.rect.center().x() - label.x) <= 1);
        QVERIFY(label.rect.left() >= 0 && label.rect.right() < width);
        QCOMPARE(label.rect.width(), QFontMetrics(TimeScale::labelFont()).horizontalAdvance(label.text));
        QVERIFY(label.rect.height() >= QFontMetrics(TimeScale::labelFont()).ascent());
        // Clear of the current time's text.
        QVERIFY(label.rect.right() + 1 < current.left() || label.rect.left() > currentRight + 1);
        if (i == 0)
            continue;
        const TimeScale::TimeLabel &before = labels.at(i - 1);
        QVERIFY(label.time > before.time);
        QCOMPARE((label.time - before.time) % chosen, 0u);
        // Never touching the one before.
        QVERIFY2(label.rect.left() - before.rect.right() > TimeScale::kLabelGap / 2,
                 qPrintable(before.text + QLatin1Char(' ') + label.text));
    }
}

void tst_TimeScale::timeLabelsArePainted()
{
    TimeScale scale;
    scale.resize(960, 20);
    scale.setCurTime(kNow);
    scale.setSpanTime(6 * 3600);
    const QVector<TimeScale::TimeLabel> labels = scale.timeLabels();
    QVERIFY(labels.size() >= 3);
    // Painted over the strip's dark ground.
    const QColor ground(0x0e, 0x0f, 0x13);
    QPixmap pixmap(scale.size());
    pixmap.fill(ground);
    scale.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage picture = pixmap.toImage();
    const auto inked = [&](const QRect &box) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                n += qAbs(c.lightness() - ground.lightness()) > 60 ? 1 : 0;
            }
        }
        return n;
    };
    for (const TimeScale::TimeLabel &label : labels) {
        QVERIFY2(inked(label.rect) > 10, qPrintable(label.text));
        // The mark at the label's time.
        QVERIFY(qAbs(picture.pixelColor(label.x, scale.height() - 2).lightness() - ground.lightness()) > 60);
    }
    // Nothing is drawn between two labels.
    QCOMPARE(inked(QRect(labels.at(0).rect.right() + 2, 0,
                         labels.at(1).rect.left() - labels.at(0).rect.right() - 3, scale.height())),
             0);
}

void tst_TimeScale::labelsStandClearOfTheirMarks_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("span");
    // The playback page's strip at 1366 and 1600 wide, one and four windows.
    QTest::newRow("1600, a day") << 1180 << quint32(24 * 3600);
    QTest::newRow("1366, a day") << 946 << quint32(24 * 3600);
    QTest::newRow("1600, an hour") << 1180 << quint32(3600);
    QTest::newRow("narrow, six hours") << 560 << quint32(6 * 3600);
}

// A label's colon sits over its mark: with no blank row between them the
// colon's lower dot and the mark run together ("00:(").
void tst_TimeScale::labelsStandClearOfTheirMarks()
{
    QFETCH(int, width);
    QFETCH(quint32, span);
    TimeScale scale;
    scale.resize(width, 20);
    scale.setCurTime(kNow);
    scale.setSpanTime(span);
    const QVector<TimeScale::TimeLabel> labels = scale.timeLabels();
    QVERIFY(!labels.isEmpty());
    const QColor ground(0x0e, 0x0f, 0x13);
    QPixmap pixmap(scale.size());
    pixmap.fill(ground);
    scale.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage picture = pixmap.toImage();
    const auto inkedRow = [&](int y, int from, int to) {
        for (int x = from; x <= to; ++x)
            if (qAbs(picture.pixelColor(x, y).lightness() - ground.lightness()) > 40)
                return true;
        return false;
    };
    for (const TimeScale::TimeLabel &label : labels) {
        // The row above the mark is blank across the label, and the text's
        // ink lies above it.
        const int markTop = scale.height() - TimeScale::kMarkHeight;
        QVERIFY(inkedRow(markTop, label.x, label.x));
        QVERIFY2(!inkedRow(markTop - 1, label.rect.left(), label.rect.right()),
                 qPrintable(QStringLiteral("%1: ink on row %2 touches its mark").arg(label.text).arg(markTop - 1)));
        int inked = 0;
        for (int y = 0; y < markTop - 1; ++y)
            inked += inkedRow(y, label.rect.left(), label.rect.right()) ? 1 : 0;
        QVERIFY2(inked >= 6, qPrintable(label.text));
        // The text is whole: nothing is cut at the strip's top.
        QVERIFY2(!inkedRow(0, label.rect.left(), label.rect.right()), qPrintable(label.text));
    }
}

QTEST_MAIN(tst_TimeScale)
#include "tst_timescale.moc"
