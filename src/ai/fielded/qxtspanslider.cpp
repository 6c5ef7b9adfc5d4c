#include "ai/fielded/qxtspanslider.h"
#include "ai/fielded/qxtspanslider_p.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyleOptionSlider>
#include <QtWidgets/QStylePainter>

namespace {
constexpr int kTipAbove = 20; // px between the tip's top and the slider's top

QxtSpanSlider::SpanHandle otherHandle(QxtSpanSlider::SpanHandle handle)
{
    switch (handle) {
    case QxtSpanSlider::LowerHandle:
        return QxtSpanSlider::UpperHandle;
    case QxtSpanSlider::UpperHandle:
        return QxtSpanSlider::LowerHandle;
    default:
        return QxtSpanSlider::NoHandle;
    }
}

QString scaledText(int value, double factor, int decimals)
{
    return QString::number(value * factor, 'f', decimals);
}
} // namespace

QxtSpanSliderPrivate::QxtSpanSliderPrivate(QxtSpanSlider *slider) : QObject(slider), q(slider) {}

void QxtSpanSliderPrivate::exchangeRoles()
{
    std::swap(lowerState, upperState);
    lastGrabbed = otherHandle(lastGrabbed);
    mainHandle = otherHandle(mainHandle);
}

void QxtSpanSliderPrivate::updateRange(int min, int max)
{
    Q_UNUSED(min)
    Q_UNUSED(max)
    // The slider's range is already the new one: setSpan clamps into it.
    q->setSpan(lower, upper);
}

QxtSpanSlider::QxtSpanSlider(QWidget *parent) : QSlider(parent), d(new QxtSpanSliderPrivate(this))
{
    setMouseTracking(true);
    connect(this, &QSlider::rangeChanged, d, &QxtSpanSliderPrivate::updateRange);
}

QxtSpanSlider::QxtSpanSlider(Qt::Orientation orientation, QWidget *parent) : QxtSpanSlider(parent)
{
    setOrientation(orientation);
}

QxtSpanSlider::~QxtSpanSlider() = default;

int QxtSpanSlider::lowerValue() const
{
    return qMin(d->lower, d->upper);
}

int QxtSpanSlider::upperValue() const
{
    return qMax(d->lower, d->upper);
}

void QxtSpanSlider::setLowerValue(int lower)
{
    setSpan(lower, d->upper);
}

void QxtSpanSlider::setUpperValue(int upper)
{
    setSpan(d->lower, upper);
}

void QxtSpanSlider::setSpan(int lower, int upper)
{
    const int low = qBound(minimum(), qMin(lower, upper), maximum());
    const int upp = qBound(minimum(), qMax(lower, upper), maximum());
    if (low == d->lower && upp == d->upper)
        return;
    if (low != d->lower) {
        d->lower = low;
        emit lowerValueChanged(low);
    }
    if (upp != d->upper) {
        d->upper = upp;
        emit upperValueChanged(upp);
    }
    emit spanChanged(d->lower, d->upper);
    update();
}

void QxtSpanSlider::setDisplayScale(double factor, int decimals)
{
    // Only the factors the pages use; the comparison is meant to be exact.
    if (factor == 0.01 || factor == 0.1 || factor == 1.0 || factor == 10.0) {
        m_factor = factor;
        m_decimals = decimals;
    }
}

void QxtSpanSlider::makeTransparentLabel(QLabel *label) const
{
    QPalette palette = label->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, Qt::transparent);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
}

void QxtSpanSlider::setMinMaxLabelsVisible(bool visible, int minimumX, int maximumRight, int y)
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    if (!visible) {
        if (m_minLabel && m_maxLabel) {
            delete m_minLabel;
            delete m_maxLabel;
        }
        return;
    }
    // Asked again: the labels are placed anew rather than doubled.
    if (!m_minLabel) {
        m_minLabel = new QLabel(parent);
        m_minLabel->setObjectName(QStringLiteral("labelSpanSliderMinimum"));
        makeTransparentLabel(m_minLabel);
    }
    if (!m_maxLabel) {
        m_maxLabel = new QLabel(parent);
        m_maxLabel->setObjectName(QStringLiteral("labelSpanSliderMaximum"));
        makeTransparentLabel(m_maxLabel);
    }
    m_minLabel->setText(scaledText(minimum(), m_factor, 0));
    m_maxLabel->setText(scaledText(maximum(), m_factor, 0));
    m_minLabel->adjustSize();
    m_maxLabel->adjustSize();
    m_minLabel->move(x() + minimumX, this->y() + y);
    m_maxLabel->move(maximumRight - m_maxLabel->width(), this->y() + y);
    m_minLabel->show();
    m_maxLabel->show();
}

void QxtSpanSlider::setValueTipVisible(bool visible)
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    if (visible) {
        if (!m_valueTip) {
            m_valueTip = new QLabel(parent);
            m_valueTip->setObjectName(QStringLiteral("labelSpanSliderValueTip"));
            makeTransparentLabel(m_valueTip);
        }
        m_valueTip->hide();
        m_tipOn = true;
    } else {
        delete m_valueTip;
        m_tipOn = false;
    }
}

void QxtSpanSlider::initHandleOption(QStyleOptionSlider *option, SpanHandle handle) const
{
    // QSlider's own filling covers orientation, range, ticks, steps and the
    // upside-down rule of each orientation.
    initStyleOption(option);
    const int value = handle == UpperHandle ? d->upper : d->lower;
    option->sliderPosition = value;
    option->sliderValue = value;
}

int QxtSpanSlider::pick(const QPoint &point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

int QxtSpanSlider::pixelToValue(int pixel) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    int start = 0;
    int end = 0;
    if (orientation() == Qt::Horizontal) {
        start = groove.x();
        end = groove.right() - handle.width() + 1;
    } else {
        start = groove.y();
        end = groove.bottom() - handle.height() + 1;
    }
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pixel - start, end - start, option.upsideDown);
}

void QxtSpanSlider::grabHandle(const QPoint &point, SpanHandle handle)
{
    QStyleOptionSlider option;
    initHandleOption(&option, handle);
    QStyle::SubControl &state = d->stateOf(handle);
    const QStyle::SubControl before = state;
    state = style()->hitTestComplexControl(QStyle::CC_Slider, &option, point, this);
    const QRect handleRect = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (state == QStyle::SC_SliderHandle) {
        d->grabValue = handle == UpperHandle ? d->upper : d->lower;
        d->grabOffset = pick(point - handleRect.topLeft());
        d->lastGrabbed = handle;
        setSliderDown(true);
    }
    if (state != before)
        update(handleRect);
}

void QxtSpanSlider::moveGrabbed(SpanHandle handle, int value)
{
    // The span is set from the values before any exchange, so that both
    // change signals report a handle that took the other's place.
    const int lower = d->lower;
    const int upper = d->upper;
    if (handle == LowerHandle) {
        if (value > upper) {
            d->exchangeRoles();
            setSpan(upper, value);
        } else {
            setSpan(value, upper);
        }
    } else {
        if (value < lower) {
            d->exchangeRoles();
            setSpan(value, lower);
        } else {
            setSpan(lower, value);
        }
    }
}

void QxtSpanSlider::showTipFor(SpanHandle handle)
{
    if (!m_tipOn || !m_valueTip)
        return;
    const int value = handle == LowerHandle ? lowerValue() : upperValue();
    // Text first, so that the tip is placed with the width it will have.
    m_valueTip->setText(scaledText(value, m_factor, m_decimals));
    m_valueTip->adjustSize();
    const qint64 range = qint64(maximum()) - minimum();
    const qint64 travel = width() - m_valueTip->width();
    const int offset = range > 0 ? int(travel * (qint64(value) - minimum()) / range) : 0;
    m_valueTip->move(x() + offset, y() - kTipAbove);
    d->stateOf(otherHandle(handle)) = QStyle::SC_None;
    m_valueTip->raise();
    m_valueTip->show();
}

void QxtSpanSlider::hideTip()
{
    if (m_tipOn && m_valueTip)
        m_valueTip->hide();
}

void QxtSpanSlider::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    if (minimum() == maximum() || (event->buttons() ^ event->button())) {
        event->ignore();
        return;
    }
    grabHandle(event->pos(), UpperHandle);
    if (d->upperState != QStyle::SC_SliderHandle)
        grabHandle(event->pos(), LowerHandle);
    event->accept();
}

void QxtSpanSlider::mouseMoveEvent(QMouseEvent *event)
{
    const bool hovering = !m_pressed && m_tipOn;
    if (hovering) {
        if (minimum() == maximum() || (event->buttons() ^ event->button())) {
            event->ignore();
            return;
        }
        if (d->lowerState != QStyle::SC_SliderHandle)
            grabHandle(event->pos(), UpperHandle);
        if (d->upperState != QStyle::SC_SliderHandle)
            grabHandle(event->pos(), LowerHandle);
    }

    SpanHandle grabbed = NoHandle;
    if (d->lastGrabbed != NoHandle && d->stateOf(d->lastGrabbed) == QStyle::SC_SliderHandle)
        grabbed = d->lastGrabbed;
    else if (d->lowerState == QStyle::SC_SliderHandle)
        grabbed = LowerHandle;
    else if (d->upperState == QStyle::SC_SliderHandle)
        grabbed = UpperHandle;

    if (grabbed == NoHandle) {
        hideTip();
        event->ignore();
        return;
    }

    // Hovering only shows the tip: a value read back from a pixel may differ
    // from the handle's own when the range has more values than pixels.
    if (m_pressed) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        int value = pixelToValue(pick(event->pos()) - d->grabOffset);
        const int dragDistance = style()->pixelMetric(QStyle::PM_MaximumDragDistance, &option, this);
        if (dragDistance >= 0) {
            const QRect allowed = rect().adjusted(-dragDistance, -dragDistance, dragDistance, dragDistance);
            if (!allowed.contains(event->pos()))
                value = d->grabValue;
        }
        moveGrabbed(grabbed, value);
        // An exchange hands the grab over to the other handle.
        if (d->stateOf(grabbed) != QStyle::SC_SliderHandle)
            grabbed = otherHandle(grabbed);
    }
    showTipFor(grabbed);
    event->accept();
}

void QxtSpanSlider::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QSlider::mouseReleaseEvent(event);
    d->lowerState = QStyle::SC_None;
    d->upperState = QStyle::SC_None;
    update();
}

void QxtSpanSlider::leaveEvent(QEvent *event)
{
    hideTip();
    event->accept();
}

void QxtSpanSlider::keyPressEvent(QKeyEvent *event)
{
    QSlider::keyPressEvent(event);

    enum Step { StepUp, StepDown, ToMinimum, ToMaximum };
    bool main = true;
    Step step = StepUp;
    switch (event->key()) {
    case Qt::Key_Left:
        main = orientation() == Qt::Horizontal;
        step = invertedAppearance() ? StepUp : StepDown;
        break;
    case Qt::Key_Right:
        main = orientation() == Qt::Horizontal;
        step = invertedAppearance() ? StepDown : StepUp;
        break;
    case Qt::Key_Up:
        main = orientation() == Qt::Vertical;
        step = invertedControls() ? StepDown : StepUp;
        break;
    case Qt::Key_Down:
        main = orientation() == Qt::Vertical;
        step = invertedControls() ? StepUp : StepDown;
        break;
    case Qt::Key_Home:
        main = d->mainHandle == LowerHandle;
        step = ToMinimum;
        break;
    case Qt::Key_End:
        main = d->mainHandle == UpperHandle;
        step = ToMaximum;
        break;
    default:
        event->ignore();
        return;
    }

    const bool moveUpper = main ? d->mainHandle == UpperHandle : d->mainHandle == LowerHandle;
    const qint64 current = moveUpper ? d->upper : d->lower;
    qint64 value = current;
    switch (step) {
    case StepUp:
        value = current + singleStep();
        break;
    case StepDown:
        value = current - singleStep();
        break;
    case ToMinimum:
        value = minimum();
        break;
    case ToMaximum:
        value = maximum();
        break;
    }
    value = qBound<qint64>(minimum(), value, maximum());
    moveGrabbed(moveUpper ? UpperHandle : LowerHandle, int(value));
}

void QxtSpanSlider::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStylePainter painter(this);
    const bool horizontal = orientation() == Qt::Horizontal;

    QStyleOptionSlider option;
    initHandleOption(&option, UpperHandle);
    option.subControls = QStyle::SC_SliderTickmarks;
    painter.drawComplexControl(QStyle::CC_Slider, option);
    option.sliderPosition = 0;
    option.sliderValue = 0;
    option.subControls = QStyle::SC_SliderGroove;
    painter.drawComplexControl(QStyle::CC_Slider, option);

    // The span between the two handle centres, 4 px thick across the groove.
    QStyleOptionSlider lowerOption;
    initHandleOption(&lowerOption, LowerHandle);
    const QRect lowerRect = style()->subControlRect(QStyle::CC_Slider, &lowerOption, QStyle::SC_SliderHandle, this);
    QStyleOptionSlider upperOption;
    initHandleOption(&upperOption, UpperHandle);
    const QRect upperRect = style()->subControlRect(QStyle::CC_Slider, &upperOption, QStyle::SC_SliderHandle, this);
    const int lowerCentre = pick(lowerRect.center());
    const int upperCentre = pick(upperRect.center());
    const int from = qMin(lowerCentre, upperCentre);
    const int to = qMax(lowerCentre, upperCentre);

    QStyleOptionSlider plain;
    initStyleOption(&plain);
    QRect groove = style()->subControlRect(QStyle::CC_Slider, &plain, QStyle::SC_SliderGroove, this);
    const QPoint c = groove.center();
    const QRect span = horizontal ? QRect(QPoint(from, c.y() - 2), QPoint(to, c.y() + 1))
                                  : QRect(QPoint(c.x() - 2, from), QPoint(c.x() + 1, to));
    if (horizontal)
        groove.adjust(0, 0, -1, 0);
    else
        groove.adjust(0, 0, 0, -1);

    const QColor highlight = palette().color(QPalette::Highlight);
    QLinearGradient gradient = horizontal
        ? QLinearGradient(groove.center().x(), groove.top(), groove.center().x(), groove.bottom())
        : QLinearGradient(groove.left(), groove.center().y(), groove.right(), groove.center().y());
    gradient.setColorAt(0, highlight.darker(120));
    gradient.setColorAt(1, highlight.lighter(108));
    painter.setBrush(gradient);
    painter.setPen(QPen(highlight.darker(horizontal ? 130 : 150), 0));
    painter.drawRect(span.intersected(groove));

    // The handle grabbed last is drawn on top.
    const SpanHandle top = d->lastGrabbed == LowerHandle ? LowerHandle : UpperHandle;
    for (SpanHandle handle : {otherHandle(top), top}) {
        QStyleOptionSlider handleOption;
        initHandleOption(&handleOption, handle);
        handleOption.subControls = QStyle::SC_SliderHandle;
        if (d->stateOf(handle) == QStyle::SC_SliderHandle) {
            handleOption.activeSubControls = QStyle::SC_SliderHandle;
            handleOption.state |= QStyle::State_Sunken;
        }
        painter.drawComplexControl(QStyle::CC_Slider, handleOption);
    }
}
