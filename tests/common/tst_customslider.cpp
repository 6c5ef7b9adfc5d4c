// The click-to-jump playback slider.

#include "common/customslider.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

namespace {
// Both looks are compared with the whole style sheet, so even a changed space, the leading one
// included, fails the tests.
const QString kHoverLook = QStringLiteral(
    " QSlider::groove:horizontal {height: 5px;} QSlider::handle:horizontal {image: url(:/images/home/charts/dot.png); border: 0px;}");
const QString kThinLook = QStringLiteral(" QSlider::groove:horizontal {height: 2px;} QSlider::handle:horizontal {image: none;}");
// The click rows are worked out from this width; changing it changes the values they expect.
constexpr int kWidth = 200;
}

class tst_CustomSlider : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void clickReportsValueUnderMouse_data();
    void clickReportsValueUnderMouse();
    void repeatedReleaseIsReportedOnce_data();
    void repeatedReleaseIsReportedOnce();
    void disabledSliderIgnoresMouseAndIsThin();
    void hoverLookFollowsFlag();
    void hoverPictureIsAvailable();

private:
    CustomSlider *makeSlider(QWidget *host, int minimum, int maximum);
};

void tst_CustomSlider::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

CustomSlider *tst_CustomSlider::makeSlider(QWidget *host, int minimum, int maximum)
{
    // The host owns the slider, so the callers' host on the stack must outlive their use of the
    // pointer.
    auto *slider = new CustomSlider(host);
    slider->setObjectName(QStringLiteral("sliderPlayback"));
    slider->setRange(minimum, maximum);
    slider->setGeometry(10, 10, kWidth, 20);
    host->show();
    return slider;
}

void tst_CustomSlider::clickReportsValueUnderMouse_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("x");
    QTest::addColumn<float>("value");
    // The value is minimum + range * x / width: 1000 * 100 / 200 = 500 here, and 100 + 200 * 50 /
    // 200 = 150 in the next row.
    QTest::newRow("middle") << 0 << 1000 << 100 << 500.0f;
    QTest::newRow("quarter of an offset range") << 100 << 300 << 50 << 150.0f;
    // 3 * 50 / 200 = 0.75: the signal carries the exact position, not the nearest whole step.
    QTest::newRow("between two steps") << 0 << 3 << 50 << 0.75f;
    // Positions outside the slider are held to the range, so a negative x gives the minimum and
    // not a value below it.
    QTest::newRow("left of the slider") << 100 << 300 << -30 << 100.0f;
    // The last pixel is 199; x = 200 is the first position that gives the full maximum.
    QTest::newRow("right end") << 0 << 1000 << kWidth << 1000.0f;
    QTest::newRow("past the right end") << 0 << 1000 << kWidth + 40 << 1000.0f;
}

void tst_CustomSlider::clickReportsValueUnderMouse()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, x);
    QFETCH(float, value);
    QWidget host;
    host.resize(300, 60);
    CustomSlider *slider = makeSlider(&host, minimum, maximum);
    QSignalSpy clicked(slider, &CustomSlider::sliderClicked);
    // The event goes to the slider directly, so points beyond its edges reach it too.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 10));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toFloat(), value);
}

void tst_CustomSlider::repeatedReleaseIsReportedOnce_data()
{
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<int>("emitted");
    QTest::newRow("same point") << QPoint(60, 10) << QPoint(60, 10) << 1;
    QTest::newRow("same point left of the slider") << QPoint(-5, 10) << QPoint(-5, 10) << 1;
    // One pixel is enough to count as another point, even though 60 and 61 stand for 30 and 30.5,
    // less than a step apart.
    QTest::newRow("other point") << QPoint(60, 10) << QPoint(61, 10) << 2;
}

void tst_CustomSlider::repeatedReleaseIsReportedOnce()
{
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(int, emitted);
    QWidget host;
    host.resize(300, 60);
    CustomSlider *slider = makeSlider(&host, 0, 100);
    QSignalSpy clicked(slider, &CustomSlider::sliderClicked);
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, first);
    // The second click comes 300 ms later, so a repeat is dropped even when it does not follow at
    // once.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, second, 300);
    QCOMPARE(clicked.count(), emitted);
}

void tst_CustomSlider::disabledSliderIgnoresMouseAndIsThin()
{
    QWidget host;
    host.resize(300, 60);
    CustomSlider *slider = makeSlider(&host, 0, 100);
    // Differs from the 75 that a click at 150 stands for, so an ignored click can be told from a
    // handled one.
    slider->setValue(40);
    QSignalSpy clicked(slider, &CustomSlider::sliderClicked);

    slider->setSliderEnabled(false);
    QVERIFY(!slider->isSliderEnabled());
    QVERIFY(!slider->isEnabled());
    // Disabling applies the thin look at once, without a mouse event and without the hover flag.
    QCOMPARE(slider->styleSheet(), kThinLook);
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
    QTest::mouseMove(slider, QPoint(170, 10));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(slider->value(), 40);

    slider->setSliderEnabled(true);
    QVERIFY(slider->isEnabled());
    // The same point as the ignored click. Had the disabled slider remembered it, the rule against
    // repeats would swallow this one. It reports 100 * 150 / 200 = 75.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toFloat(), 75.0f);
}

void tst_CustomSlider::hoverLookFollowsFlag()
{
    QWidget host;
    host.resize(300, 60);
    CustomSlider *slider = makeSlider(&host, 0, 100);
    // Events made by hand keep the test independent of where the real pointer is.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);

    // The flag is off by default, so entering and leaving must not touch the style.
    QCoreApplication::sendEvent(slider, &enter);
    QCOMPARE(slider->styleSheet(), QString());
    QCoreApplication::sendEvent(slider, &leave);
    QCOMPARE(slider->styleSheet(), QString());

    slider->setHoverStyleEnabled(true);
    QCOMPARE(slider->styleSheet(), QString()); // nothing restyled until the mouse moves
    QCoreApplication::sendEvent(slider, &enter);
    QCOMPARE(slider->styleSheet(), kHoverLook);
    QCoreApplication::sendEvent(slider, &leave);
    // Leaving gives the thin look, not the empty style the slider had before it was entered.
    QCOMPARE(slider->styleSheet(), kThinLook);

    // A disabled slider keeps its thin look whatever the mouse does.
    slider->setSliderEnabled(false);
    // The hover flag is still on here, so being disabled takes precedence over it.
    QCoreApplication::sendEvent(slider, &enter);
    QCOMPARE(slider->styleSheet(), kThinLook);
}

void tst_CustomSlider::hoverPictureIsAvailable()
{
    QWidget host;
    makeSlider(&host, 0, 1);
    // This is the picture kHoverLook names; a null pixmap would mean that the handle has nothing
    // to show on hover.
    QVERIFY(!QPixmap(QStringLiteral(":/images/home/charts/dot.png")).isNull());
}

QTEST_MAIN(tst_CustomSlider)
#include "tst_customslider.moc"
