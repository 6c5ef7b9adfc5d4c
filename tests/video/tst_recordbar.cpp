// A timeline row: time to x, the colours of record types, the rectangles it
// fills, and the selection of ranges for download.

#include "clientlib/playback/recordqueryinfo.h"
#include "tests/support/testenvironment.h"
#include "video/timeline/recordbar.h"
#include "video/timeline/recordtime.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QGraphicsScene>

namespace {

// Checks a RecordBar by setting its time, recordings and selection, then reading back either its
// state or the pixels it paints into an image. Every test starts from the bar built in init(),
// 3000 px wide and 13 high with kNow as the current time, which puts kNow at x 500. Expected
// pixels follow from a scale of 3.6 s a pixel and shift whenever a test moves the current time. A
// selection is made by switching cut mode on, moving the time and switching cut mode off.
const quint32 kNow = recordtime::fromText(QStringLiteral("2031-03-14 12:00:00"));

RecordList segment(quint32 begin, quint32 end, int type = 1)
{
    RecordList r;
    r.strBeginTime = recordtime::toText(begin);
    r.strEndTime = recordtime::toText(end);
    r.nRecordType = type;
    return r;
}

// An empty vector gives an info with a channel but no segments, the case addDownloadRecord() has
// to refuse.
RecordInfoBySegment info(const QVector<RecordList> &segments)
{
    RecordInfoBySegment i;
    i.setChannelUID(QStringLiteral("ipc-001#1"));
    i.setRecordList(segments);
    return i;
}

// Calls paint() directly with a null option and widget, so the picture comes from the painting
// code and not from the item's cache, and paint() must manage without either pointer. The
// translation puts the bar's top left corner on pixel (0, 0): with a left edge of -1000, x -900
// lands on pixel 100.
QImage render(RecordBar &bar)
{
    QImage image(int(bar.rect().width()), int(bar.rect().height()), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Clearing it is what lets the tests read alpha 0 as
    // "nothing painted here".
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-bar.rect().left(), -bar.rect().top());
    bar.paint(&painter, nullptr, nullptr);
    return image;
}

// Turns the text times back into seconds, so that ranges compare as numbers.
QPair<quint32, quint32> range(const RecordList &r)
{
    return {recordtime::fromText(r.strBeginTime), recordtime::fromText(r.strEndTime)};
}

} // namespace

class tst_RecordBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void timeToX_data();
    void timeToX();
    void coloursByRecordType_data();
    void coloursByRecordType();
    void fillsTheSegmentRectangle();
    void segmentsOutsideTheWindowAreSkipped();
    void selection_data();
    void selection();
    void twoRangesOverOneSegmentSelectItTwice();
    void liveRangeNeedsAStart();
    void clearingDropsEverySelection();

private:
    QGraphicsScene *m_scene = nullptr;
    RecordBar *m_bar = nullptr;
};

void tst_RecordBar::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// QtTest runs this before each test function and each data row, so no time, offset or selection
// carries over from one to the next.
void tst_RecordBar::init()
{
    m_scene = new QGraphicsScene;
    m_bar = new RecordBar(m_scene);
    m_scene->addItem(m_bar);
    m_bar->setBarRect(0, 0, 3000, 13);
    m_bar->setCurTime(kNow);
}

void tst_RecordBar::cleanup()
{
    delete m_scene; // the bar and its label with it
    m_scene = nullptr;
    m_bar = nullptr;
}

void tst_RecordBar::timeToX_data()
{
    QTest::addColumn<int>("offsetFromNow");
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<int>("x");
    // Span 3600 over 3000 px is 3.6 s a pixel; x 0 is now - 1800 s.
    QTest::newRow("600 s before") << -600 << 0 << 333;
    QTest::newRow("300 s before") << -300 << 0 << 416;
    QTest::newRow("now") << 0 << 0 << 500;
    QTest::newRow("left edge") << -1800 << 0 << 0;
    // The result is cut towards zero: (-2000 + 1800) / 3.6 is -55.6 and gives -55, where rounding
    // down would give -56.
    QTest::newRow("before the left edge") << -2000 << 0 << -55;
    QTest::newRow("far right") << 2000 << 0 << 1055;
    // The offset is in pixels and comes off after scaling: 500 - 40 is 460, and in the next row
    // 333 + 10 is 343.
    QTest::newRow("x offset subtracted") << 0 << 40 << 460;
    QTest::newRow("negative x offset") << -600 << -10 << 343;
}

void tst_RecordBar::timeToX()
{
    QFETCH(int, offsetFromNow);
    QFETCH(int, offsetX);
    QFETCH(int, x);
    m_bar->setOffsetX(offsetX);
    // The sum is made in 64 bits because the offset may be negative while kNow is unsigned.
    QCOMPARE(m_bar->timeToX(quint32(qint64(kNow) + offsetFromNow)), x);
}

void tst_RecordBar::coloursByRecordType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("continuous") << 1 << QColor(0, 255, 0);
    QTest::newRow("alarm") << 2 << QColor(240, 64, 64);
    QTest::newRow("motion") << 3 << QColor(252, 233, 20);
    QTest::newRow("any other") << 7 << QColor(48, 80, 248);
    QTest::newRow("none") << 0 << QColor(48, 80, 248);
}

// The segment covers columns 332 to 414, so 370 is inside it and 600 outside. Rows 0, 6 and 12 are
// the top, middle and last of 13, which shows that the colour fills the whole height.
void tst_RecordBar::coloursByRecordType()
{
    QFETCH(int, type);
    QFETCH(QColor, colour);
    m_bar->setRecordInfo(info({segment(kNow - 600, kNow - 300, type)}));
    const QImage image = render(*m_bar);
    QCOMPARE(image.pixelColor(370, 6), colour);
    QCOMPARE(image.pixelColor(370, 0), colour);
    QCOMPARE(image.pixelColor(370, 12), colour);
    QCOMPARE(image.pixelColor(600, 6).alpha(), 0);
}

void tst_RecordBar::fillsTheSegmentRectangle()
{
    // x1 333 and x2 416 (truncated): the rectangle (332, top, 83, height).
    m_bar->setRecordInfo(info({segment(kNow - 600, kNow - 300)}));
    const QImage image = render(*m_bar);
    // The probes sit on both sides of each edge. The width is 416 - 333 = 83, so the fill starting
    // at 332 ends with 414 and leaves 415 clear.
    QCOMPARE(image.pixelColor(331, 6).alpha(), 0);
    QCOMPARE(image.pixelColor(332, 6), QColor(0, 255, 0));
    QCOMPARE(image.pixelColor(414, 6), QColor(0, 255, 0));
    QCOMPARE(image.pixelColor(415, 6).alpha(), 0);
}

// The two alarm segments fall at x -2000 to -1722 and 2166 to 2444, beyond the bar's -1000 to
// 2000. The motion segment crosses the left edge and must still show its visible part.
void tst_RecordBar::segmentsOutsideTheWindowAreSkipped()
{
    // The window is now -/+ 5400 s; one segment overlaps its left edge. As
    // the timeline places it: one view of 1000 px on each side.
    m_bar->setBarRect(-1000, 0, 3000, 13);
    m_bar->setRecordInfo(info({segment(kNow - 9000, kNow - 8000, 2), segment(kNow - 6000, kNow - 5000, 3),
                               segment(kNow + 6000, kNow + 7000, 2)}));
    const QImage image = render(*m_bar);
    // From now - 6000 to now - 5000: x -1166 to -888, pixels -167 to 111 of the picture.
    QCOMPARE(image.pixelColor(100, 6), QColor(252, 233, 20));
    QCOMPARE(image.pixelColor(113, 6).alpha(), 0);
    int alarmPixels = 0;
    for (int x = 0; x < image.width(); ++x)
        alarmPixels += image.pixelColor(x, 6) == QColor(240, 64, 64);
    QCOMPARE(alarmPixels, 0);
}

void tst_RecordBar::selection_data()
{
    QTest::addColumn<int>("endOffset"); // where the time is when the selection ends
    QTest::addColumn<int>("ranges");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("forward") << 120 << 1 << 0 << 120;
    QTest::newRow("time ran backwards") << -90 << 1 << -90 << 0;
    QTest::newRow("ended where it started") << 0 << 0 << 0 << 0;
}

// The one segment reaches 600 s to each side of kNow, further than any end offset, so clipping the
// range to it changes nothing and both lists must give the same times.
void tst_RecordBar::selection()
{
    QFETCH(int, endOffset);
    QFETCH(int, ranges);
    QFETCH(int, from);
    QFETCH(int, to);
    m_bar->setRecordInfo(info({segment(kNow - 600, kNow + 600)}));
    m_bar->setCutMode(true);
    QVERIFY(m_bar->isCutMode());
    QCOMPARE(m_bar->getCutStart(), kNow);
    // Caching stays off while a selection is open, since its end moves with the current time. It
    // is switched on below only once a closed range exists.
    QCOMPARE(m_bar->cacheMode(), QGraphicsItem::NoCache);
    m_bar->setCurTime(quint32(qint64(kNow) + endOffset));
    m_bar->setCutMode(false);
    QVERIFY(!m_bar->isCutMode());
    QCOMPARE(m_bar->cutRanges().size(), ranges);
    if (ranges == 0) {
        QCOMPARE(m_bar->cacheMode(), QGraphicsItem::NoCache);
        QVERIFY(m_bar->selectedSegments().isEmpty());
        return;
    }
    // The range is expected in ascending order even when the time ran backwards: an offset of -90
    // gives kNow - 90 to kNow.
    const auto expected = qMakePair(quint32(qint64(kNow) + from), quint32(qint64(kNow) + to));
    QCOMPARE(range(m_bar->cutRanges().first()), expected);
    QCOMPARE(m_bar->selectedSegments().size(), 1);
    QCOMPARE(range(m_bar->selectedSegments().first()), expected);
    QCOMPARE(m_bar->cacheMode(), QGraphicsItem::ItemCoordinateCache);
    // The selected part is painted highlighted over the segment.
    const QImage image = render(*m_bar);
    // The bar has moved with the time. For the forward row the range now starts at x 466 and ends
    // at 500, so 5 px past its start is well inside.
    QCOMPARE(image.pixelColor(m_bar->timeToX(expected.first) + 5, 6), RecordBar::highlightColor());
}

// Each range yields its own clipped piece of the first segment, in the order selected. The second
// segment starts at kNow + 2000, which neither range reaches, so it adds nothing.
void tst_RecordBar::twoRangesOverOneSegmentSelectItTwice()
{
    m_bar->setRecordInfo(info({segment(kNow, kNow + 1000), segment(kNow + 2000, kNow + 2100)}));
    m_bar->setCutMode(true);
    m_bar->setCurTime(kNow + 100);
    m_bar->setCutMode(false);
    m_bar->setCurTime(kNow + 500);
    m_bar->setCutMode(true);
    // The open end reads as the current time and is kept.
    m_bar->setCurTime(kNow + 700);
    quint32 start = 0;
    quint32 end = 0;
    m_bar->getCutRange(start, end);
    QCOMPARE(start, kNow + 500);
    QCOMPARE(end, kNow + 700);
    m_bar->setCutMode(false);
    const QVector<RecordList> selected = m_bar->selectedSegments();
    QCOMPARE(selected.size(), 2);
    QCOMPARE(range(selected.at(0)), qMakePair(kNow, kNow + 100));
    QCOMPARE(range(selected.at(1)), qMakePair(kNow + 500, kNow + 700));
}

// A start of 0 means no start, so an open selection paints nothing. With kNow as start, the
// highlight runs from x 416 to 500 and the probe hits 458. No recordings are set, so the live
// range is painted without them.
void tst_RecordBar::liveRangeNeedsAStart()
{
    m_bar->setCurTime(kNow);
    m_bar->setCutMode(true);
    m_bar->setCutStart(0);
    m_bar->setCurTime(kNow + 300);
    int highlighted = 0;
    QImage image = render(*m_bar);
    for (int x = 0; x < image.width(); ++x)
        highlighted += image.pixelColor(x, 6) == RecordBar::highlightColor();
    QCOMPARE(highlighted, 0);
    m_bar->setCutStart(kNow);
    image = render(*m_bar);
    QCOMPARE(image.pixelColor(m_bar->timeToX(kNow + 150), 6), RecordBar::highlightColor());
}

// Fills the closed ranges and the download list first, so that one clearSelectedRecord() has both
// to empty, and the start of the cut returns to 0.
void tst_RecordBar::clearingDropsEverySelection()
{
    m_bar->setRecordInfo(info({segment(kNow, kNow + 1000)}));
    m_bar->setCutMode(true);
    m_bar->setCurTime(kNow + 100);
    m_bar->setCutMode(false);
    QVERIFY(m_bar->addDownloadRecord(info({segment(kNow, kNow + 100)})));
    QVERIFY(!m_bar->addDownloadRecord(info({})));
    QCOMPARE(m_bar->downloadRecordList().size(), 1);
    m_bar->clearSelectedRecord();
    QVERIFY(!m_bar->isCutMode());
    QVERIFY(m_bar->cutRanges().isEmpty());
    QVERIFY(m_bar->selectedSegments().isEmpty());
    QVERIFY(m_bar->downloadRecordList().isEmpty());
    QCOMPARE(m_bar->getCutStart(), 0u);
}

QTEST_MAIN(tst_RecordBar)
#include "tst_recordbar.moc"
