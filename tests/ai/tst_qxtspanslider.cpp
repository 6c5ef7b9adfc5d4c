// The two-handle range slider.

#include "ai/fielded/qxtspanslider.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyleOptionSlider>

namespace {

// Reads where the style puts a handle for a value, as an operator sees it.
class ProbeSlider : public QxtSpanSlider
{
public:
    using QxtSpanSlider::QxtSpanSlider;
    // Asks the style for the handle's rectangle at a value and returns its centre in slider
    // coordinates, so the tests press and hover where the handle is drawn without repeating the
    // style's geometry. The slider need not hold the value now: a drag's target is found the same
    // way.
    QPoint handleCentre(int value) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        // initStyleOption fills the option from the slider's own single value; both fields are
        // overwritten so that the rectangle belongs to the value asked for.
        option.sliderPosition = value;
        option.sliderValue = value;
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this).center();
    }
};

// QTest::mouseMove in Qt 5 moves the cursor and carries no buttons, so moves
// are sent as events.
void sendMove(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons)
{
    // In a move event the button argument is NoButton and the held buttons go in the one after it;
    // that state is what tells a drag from a hover in these tests.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Presses on the handle at fromValue and sends one move to the place of toValue. The button is
// still down on return, so a caller can go on dragging and has to send the release itself.
void drag(ProbeSlider *slider, int fromValue, int toValue)
{
    const QPoint from = slider->handleCentre(fromValue);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
    sendMove(slider, from + (slider->handleCentre(toValue) - from), Qt::LeftButton);
}

// Every signal of the slider in order, as text.
QStringList *recordSignals(QxtSpanSlider *slider)
{
    // The lambdas keep the bare pointer, so the list must stay alive while the slider may still
    // emit; the callers own it through a QScopedPointer. Recording begins with the connections,
    // which is why callers bring the slider into its start state first.
    auto *log = new QStringList;
    QObject::connect(slider, &QxtSpanSlider::lowerValueChanged, slider, [log](int v) { *log << QStringLiteral("lower:%1").arg(v); });
    QObject::connect(slider, &QxtSpanSlider::upperValueChanged, slider, [log](int v) { *log << QStringLiteral("upper:%1").arg(v); });
    QObject::connect(slider, &QxtSpanSlider::spanChanged, slider,
                     [log](int l, int u) { *log << QStringLiteral("span:%1,%2").arg(l).arg(u); });
    return log;
}

} // namespace

// Each test builds its own slider and the class holds no data, so no test depends on what another
// left behind. A slider that is hovered or dragged sits in a host widget, which deletes it as its
// child.
class tst_QxtSpanSlider : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void setSpanSignals_data();
    void setSpanSignals();
    void rangeCutReclampsSpan();
    void dragMovesGrabbedHandle();
    void dragAcrossExchangesRoles();
    void emptyRangeOrSecondButtonIgnored_data();
    void emptyRangeOrSecondButtonIgnored();
    void keysMoveHandles_data();
    void keysMoveHandles();
    void keyAcrossExchangesRoles();
    void displayScale_data();
    void displayScale();
    void valueTipFollowsHoveredHandle();
    void hoverKeepsValue();
    void minMaxLabels();
    void labelsNeedParent();
};

void tst_QxtSpanSlider::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// The log column is the exact text recordSignals writes. It fixes the order: the changed bounds
// are reported first, lower before upper, then the span once, and a bound that did not change is
// silent.
void tst_QxtSpanSlider::setSpanSignals_data()
{
    QTest::addColumn<QPoint>("start"); // lower, upper
    QTest::addColumn<QPoint>("call");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("reversed arguments") << QPoint(0, 0) << QPoint(80, 20)
                                        << QStringList({"lower:20", "upper:80", "span:20,80"});
    // Sorted, 80 and 20 are the span already held, so nothing may be emitted.
    QTest::newRow("same span again") << QPoint(20, 80) << QPoint(80, 20) << QStringList();
    QTest::newRow("only upper changes") << QPoint(20, 80) << QPoint(20, 90) << QStringList({"upper:90", "span:20,90"});
    QTest::newRow("only lower changes") << QPoint(20, 80) << QPoint(10, 80) << QStringList({"lower:10", "span:10,80"});
    // Against the range 0..100, -50 is raised to 0 and 500 is cut to 100.
    QTest::newRow("clamped into range") << QPoint(20, 80) << QPoint(-50, 500)
                                        << QStringList({"lower:0", "upper:100", "span:0,100"});
}

void tst_QxtSpanSlider::setSpanSignals()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, call);
    QFETCH(QStringList, log);
    QxtSpanSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setSpan(start.x(), start.y());
    // Connected after the start span is set, so the log holds only what the second setSpan emits.
    QScopedPointer<QStringList> seen(recordSignals(&slider));
    slider.setSpan(call.x(), call.y());
    QCOMPARE(*seen, log);
    QVERIFY(slider.lowerValue() <= slider.upperValue());
    QCOMPARE(slider.property("lowerValue").toInt(), slider.lowerValue());
}

void tst_QxtSpanSlider::rangeCutReclampsSpan()
{
    QxtSpanSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setSpan(20, 80);
    QScopedPointer<QStringList> seen(recordSignals(&slider));
    // The range shrinks inside the span 20..80: lower goes up to 30, upper down to 50, and one
    // span signal covers both. Without this the slider would hold values outside its own range.
    slider.setRange(30, 50);
    QCOMPARE(*seen, QStringList({"lower:30", "upper:50", "span:30,50"}));
    // setProperty returns false unless a declared property takes the value, so this checks the
    // declaration as well as the effect.
    QVERIFY(slider.setProperty("upperValue", 40));
    QCOMPARE(slider.upperValue(), 40);
}

void tst_QxtSpanSlider::dragMovesGrabbedHandle()
{
    QWidget host;
    auto *slider = new ProbeSlider(Qt::Horizontal, &host);
    // With 320 pixels for 101 values a handle's pixel leads back to its exact value, so the drags
    // can be compared for equality.
    slider->setGeometry(20, 40, 320, 20);
    slider->setRange(0, 100);
    slider->setSpan(20, 80);
    host.show();
    QSignalSpy span(slider, &QxtSpanSlider::spanChanged);

    drag(slider, 20, 45);
    QCOMPARE(slider->lowerValue(), 45);
    QCOMPARE(slider->upperValue(), 80);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, slider->handleCentre(45));

    drag(slider, 80, 95);
    QCOMPARE(slider->upperValue(), 95);
    // The signal carries both bounds, so it also shows that the lower handle stayed at the 45 the
    // first drag gave it.
    QCOMPARE(span.last(), QVariantList({45, 95}));
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, slider->handleCentre(95));

    // After the release, moving the mouse drags nothing.
    sendMove(slider, slider->handleCentre(60), Qt::NoButton);
    QCOMPARE(slider->upperValue(), 95);
}

void tst_QxtSpanSlider::dragAcrossExchangesRoles()
{
    QWidget host;
    auto *slider = new ProbeSlider(Qt::Horizontal, &host);
    slider->setGeometry(20, 40, 320, 20);
    slider->setRange(0, 100);
    slider->setSpan(20, 50);
    host.show();
    QScopedPointer<QStringList> seen(recordSignals(slider));

    // The lower handle is pulled from 20 to 70, past the upper one at 50. The bounds stay ordered:
    // 50 becomes the lower value and 70 the upper.
    drag(slider, 20, 70);
    // The dragged handle went past the other and carries on as the upper one;
    // both values changed, and both signals say so.
    QCOMPARE(slider->lowerValue(), 50);
    QCOMPARE(slider->upperValue(), 70);
    QCOMPARE(*seen, QStringList({"lower:50", "upper:70", "span:50,70"}));
    // Goes on from 70 to 75 without a release, so the same grab has to move the upper value while
    // 50 stays.
    const QPoint at70 = slider->handleCentre(70);
    sendMove(slider, at70 + (slider->handleCentre(75) - at70), Qt::LeftButton);
    QCOMPARE(slider->upperValue(), 75);
    QCOMPARE(slider->lowerValue(), 50);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, slider->handleCentre(75));

    // The main keys now move the former lower handle, now the upper one.
    slider->setFocus();
    // Without a crossing, Right moves the lower value of a horizontal slider and Up the upper one,
    // as keysMoveHandles_data lists. Here they are exchanged: Right takes 75 to 76 and Up takes 50
    // to 51.
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(slider->upperValue(), 76);
    QCOMPARE(slider->lowerValue(), 50);
    QTest::keyClick(slider, Qt::Key_Up);
    QCOMPARE(slider->lowerValue(), 51);
}

void tst_QxtSpanSlider::emptyRangeOrSecondButtonIgnored_data()
{
    QTest::addColumn<bool>("emptyRange");
    QTest::newRow("minimum equals maximum") << true;
    QTest::newRow("second button held") << false;
}

void tst_QxtSpanSlider::emptyRangeOrSecondButtonIgnored()
{
    QFETCH(bool, emptyRange);
    QWidget host;
    auto *slider = new ProbeSlider(Qt::Horizontal, &host);
    slider->setGeometry(20, 40, 320, 20);
    slider->setRange(0, 100);
    slider->setSpan(20, 80);
    // Cutting the range to 20..20 after the span is set leaves both handles on 20, where the press
    // below lands.
    if (emptyRange)
        slider->setRange(20, 20);
    host.show();
    QSignalSpy span(slider, &QxtSpanSlider::spanChanged);

    const int grabbedValue = emptyRange ? 20 : 80;
    const QPoint at = slider->handleCentre(grabbedValue);
    // The press is built by hand so that its state can name both buttons: the left one is being
    // pressed while the right one is held.
    const Qt::MouseButtons held = emptyRange ? Qt::MouseButtons(Qt::LeftButton) : (Qt::LeftButton | Qt::RightButton);
    QMouseEvent press(QEvent::MouseButtonPress, at, slider->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &press);
    // An event starts out accepted, so this holds only if the press was ignored. The move after it
    // must then find no grabbed handle: no span signal, and the slider not down.
    QVERIFY(!press.isAccepted());
    sendMove(slider, slider->handleCentre(50), held);
    QCOMPARE(span.count(), 0);
    QVERIFY(!slider->isSliderDown());
}

// The keys along the slider's direction move the lower handle and the keys across it the upper
// one, so Right is 20 to 25 on a horizontal slider but 80 to 85 on a vertical one. Home and End
// send the lower handle to the minimum and the upper one to the maximum.
void tst_QxtSpanSlider::keysMoveHandles_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<bool>("invertedAppearance");
    QTest::addColumn<bool>("invertedControls");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    const auto h = Qt::Horizontal;
    const auto v = Qt::Vertical;
    // From the span 20..80 with a single step of 5.
    QTest::newRow("horizontal left") << h << false << false << int(Qt::Key_Left) << 15 << 80;
    QTest::newRow("horizontal right") << h << false << false << int(Qt::Key_Right) << 25 << 80;
    QTest::newRow("horizontal up") << h << false << false << int(Qt::Key_Up) << 20 << 85;
    QTest::newRow("horizontal down") << h << false << false << int(Qt::Key_Down) << 20 << 75;
    // The inverted appearance turns the direction along the slider, so Left adds the step: 20 + 5
    // = 25. In the next row the inverted controls turn Up into 80 - 5 = 75.
    QTest::newRow("horizontal inverted left") << h << true << false << int(Qt::Key_Left) << 25 << 80;
    QTest::newRow("horizontal inverted controls up") << h << false << true << int(Qt::Key_Up) << 20 << 75;
    QTest::newRow("home") << h << false << false << int(Qt::Key_Home) << 0 << 80;
    QTest::newRow("end") << h << false << false << int(Qt::Key_End) << 20 << 100;
    QTest::newRow("vertical up") << v << false << false << int(Qt::Key_Up) << 25 << 80;
    QTest::newRow("vertical down") << v << false << false << int(Qt::Key_Down) << 15 << 80;
    QTest::newRow("vertical right") << v << false << false << int(Qt::Key_Right) << 20 << 85;
    QTest::newRow("vertical left") << v << false << false << int(Qt::Key_Left) << 20 << 75;
    QTest::newRow("other key") << h << false << false << int(Qt::Key_A) << 20 << 80;
}

void tst_QxtSpanSlider::keysMoveHandles()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(bool, invertedAppearance);
    QFETCH(bool, invertedControls);
    QFETCH(int, key);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QxtSpanSlider slider(orientation);
    slider.setRange(0, 100);
    slider.setSingleStep(5);
    slider.setInvertedAppearance(invertedAppearance);
    slider.setInvertedControls(invertedControls);
    slider.setSpan(20, 80);
    QTest::keyClick(&slider, Qt::Key(key));
    QCOMPARE(slider.lowerValue(), lower);
    QCOMPARE(slider.upperValue(), upper);
}

void tst_QxtSpanSlider::keyAcrossExchangesRoles()
{
    QxtSpanSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    // Both handles start on 50 and the default step is 1. The first Right would put the lower
    // handle on 51, above the upper one, so the roles are exchanged and the span is 50..51; the
    // second takes the same handle to 52.
    slider.setSpan(50, 50);
    QTest::keyClick(&slider, Qt::Key_Right); // the lower handle passes the upper
    QCOMPARE(slider.lowerValue(), 50);
    QCOMPARE(slider.upperValue(), 51);
    QTest::keyClick(&slider, Qt::Key_Right); // and keeps going as the upper one
    QCOMPARE(slider.upperValue(), 52);
    // The exchange does not touch Home and End: they still go to the lower value and the upper
    // value.
    QTest::keyClick(&slider, Qt::Key_Home);
    QCOMPARE(slider.lowerValue(), 0);
    QTest::keyClick(&slider, Qt::Key_End);
    QCOMPARE(slider.upperValue(), 100);
    // The lower value is already at the minimum, so Down changes nothing; the Up after it shows
    // that these keys now reach the lower handle.
    QTest::keyClick(&slider, Qt::Key_Down); // the other handle: now the lower one
    QCOMPARE(slider.lowerValue(), 0);
    QCOMPARE(slider.upperValue(), 100);
    QTest::keyClick(&slider, Qt::Key_Up);
    QCOMPARE(slider.lowerValue(), 1);
}

// An accepted factor multiplies: 365 * 0.1 is shown as 36.5. A refused one leaves the plain
// number, and its decimals are not taken either: 0.5 with two decimals shows 365, not 182.50.
void tst_QxtSpanSlider::displayScale_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tenth with one decimal") << 0.1 << 1 << QStringLiteral("36.5");
    QTest::newRow("hundredth with two decimals") << 0.01 << 2 << QStringLiteral("3.65");
    QTest::newRow("ten") << 10.0 << 0 << QStringLiteral("3650");
    QTest::newRow("half is refused") << 0.5 << 2 << QStringLiteral("365");
    QTest::newRow("zero is refused") << 0.0 << 1 << QStringLiteral("365");
}

void tst_QxtSpanSlider::displayScale()
{
    QFETCH(double, factor);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QWidget host;
    host.resize(500, 200);
    auto *slider = new ProbeSlider(Qt::Horizontal, &host);
    slider->setGeometry(50, 100, 300, 20);
    // The range comes first because the span is clamped to it, and 365..400 does not fit Qt's
    // default range of 0..99.
    slider->setRange(300, 400);
    slider->setSpan(365, 400);
    slider->setDisplayScale(factor, decimals);
    slider->setValueTipVisible(true);
    host.show();
    sendMove(slider, slider->handleCentre(365), Qt::NoButton);
    // The tip is a child of the slider's parent, so it is looked up from the host. The host has to
    // be shown as well, since a child of a hidden widget is never visible.
    auto *tip = host.findChild<QLabel *>(QStringLiteral("labelSpanSliderValueTip"));
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->text(), shown);
    QCOMPARE(slider->lowerValue(), 365); // shown numbers scale, values do not
}

void tst_QxtSpanSlider::valueTipFollowsHoveredHandle()
{
    QWidget host;
    host.resize(500, 200);
    auto *slider = new ProbeSlider(Qt::Horizontal, &host);
    slider->setGeometry(50, 100, 300, 20);
    slider->setRange(350, 420);
    slider->setSpan(350, 420);
    slider->setDisplayScale(0.1, 1);
    slider->setValueTipVisible(true);
    host.show();
    auto *tip = host.findChild<QLabel *>(QStringLiteral("labelSpanSliderValueTip"));
    QVERIFY(tip && !tip->isVisible());

    sendMove(slider, slider->handleCentre(350), Qt::NoButton);
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), QStringLiteral("35.0"));
    // The tip starts at the slider's left edge, 50, and lies 20 pixels above its top, 100.
    QCOMPARE(tip->pos(), QPoint(50, 80));

    // 385 is midway between 350 and 420, clear of both handles.
    sendMove(slider, slider->handleCentre(385), Qt::NoButton); // between the handles
    QVERIFY(!tip->isVisible());

    sendMove(slider, slider->handleCentre(420), Qt::NoButton);
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), QStringLiteral("42.0"));
    // QRect::right() is left + width - 1, hence the + 1. Over the rightmost handle the tip ends
    // flush with the slider's right edge at 350.
    QCOMPARE(tip->geometry().right() + 1, 50 + 300);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(slider, &leave);
    QVERIFY(!tip->isVisible());

    // Turning the tip off has to remove the label at once, not just hide it.
    slider->setValueTipVisible(false);
    QVERIFY(!host.findChild<QLabel *>(QStringLiteral("labelSpanSliderValueTip")));
}

void tst_QxtSpanSlider::hoverKeepsValue()
{
    // Far more values than pixels: a value read back from a pixel is rounded.
    QWidget host;
    auto *slider = new ProbeSlider(Qt::Horizontal, &host);
    slider->setGeometry(0, 40, 200, 20);
    // 100001 values on 200 pixels are about 500 values to a pixel. If a hover wrote the value
    // under the cursor into the slider, 12345 could not survive the two moves below.
    slider->setRange(0, 100000);
    slider->setSpan(12345, 67891);
    slider->setValueTipVisible(true);
    host.show();
    QSignalSpy span(slider, &QxtSpanSlider::spanChanged);
    sendMove(slider, slider->handleCentre(12345), Qt::NoButton);
    sendMove(slider, slider->handleCentre(12345) + QPoint(1, 0), Qt::NoButton);
    QCOMPARE(span.count(), 0);
    QCOMPARE(slider->lowerValue(), 12345);
}

void tst_QxtSpanSlider::minMaxLabels()
{
    QWidget host;
    host.resize(500, 200);
    auto *slider = new QxtSpanSlider(Qt::Horizontal, &host);
    slider->setGeometry(50, 100, 300, 20);
    slider->setRange(350, 420);
    slider->setDisplayScale(0.1, 1);
    // The minimum label starts at the slider's left edge, 50, and both labels lie at its top plus
    // the 25 given: 100 + 25 = 125. Their numbers are scaled like the tip's but drop the trailing
    // zero: 35, where the tip shows 35.0.
    slider->setMinMaxLabelsVisible(true, 0, 350, 25);
    host.show();
    auto *minimum = host.findChild<QLabel *>(QStringLiteral("labelSpanSliderMinimum"));
    auto *maximum = host.findChild<QLabel *>(QStringLiteral("labelSpanSliderMaximum"));
    QVERIFY(minimum && maximum);
    QCOMPARE(minimum->text(), QStringLiteral("35"));
    QCOMPARE(maximum->text(), QStringLiteral("42"));
    QCOMPARE(minimum->pos(), QPoint(50, 125));
    QCOMPARE(maximum->geometry().right() + 1, 350);
    QCOMPARE(maximum->y(), 125);
    QCOMPARE(minimum->palette().color(QPalette::Inactive, QPalette::Window).alpha(), 0);

    slider->setMinMaxLabelsVisible(true, 0, 350, 25); // asked twice: still one pair
    QCOMPARE(host.findChildren<QLabel *>().size(), 2);
    slider->setMinMaxLabelsVisible(false, 0, 0, 0);
    QCOMPARE(host.findChildren<QLabel *>().size(), 0);
}

// The labels are made in the slider's parent. Without one both calls must pass quietly and must
// not hang the labels on the slider itself.
void tst_QxtSpanSlider::labelsNeedParent()
{
    QxtSpanSlider slider;
    slider.setMinMaxLabelsVisible(true, 0, 100, 0);
    slider.setValueTipVisible(true);
    QCOMPARE(slider.findChildren<QLabel *>().size(), 0);
}

QTEST_MAIN(tst_QxtSpanSlider)
#include "tst_qxtspanslider.moc"
