/*
 * Paints a two-state switch from m_checked and flips it on a left click or the space key. Both
 * inputs go through toggleByOperator, the one place that emits toggled; setToggle changes the same
 * state and repaints without a signal.
 */
#include "clientlib/widgets/znswitchcontrol.h"

#include "clientlib/look/qssformathelper.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

ZNSwitchControl::ZNSwitchControl(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ZNSwitchControl::setToggle(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    update();
}

QSize ZNSwitchControl::sizeHint() const
{
    return QSize(40, 20);
}

void ZNSwitchControl::toggleByOperator()
{
    if (!isEnabled())
        return;
    m_checked = !m_checked;
    update();
    // Emitted after the state has changed, so a slot that calls isToggled gets the new value.
    Q_EMIT toggled(m_checked);
}

void ZNSwitchControl::mouseReleaseEvent(QMouseEvent *event)
{
    // Testing the release point lets the user back out by dragging off the switch before letting
    // go.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        toggleByOperator();
    QWidget::mouseReleaseEvent(event);
}

void ZNSwitchControl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        toggleByOperator();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZNSwitchControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    // Looked up at each paint, so a changed theme colour shows with the next repaint.
    QColor on = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_chart_color_1"));
    if (!on.isValid())
        on = QColor(QStringLiteral("#2CACCE"));
    QColor off(QStringLiteral("#5A5A5A"));
    QColor fill = m_checked ? on : off;
    if (!isEnabled())
        fill.setAlpha(110);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 4;
    // At 40 by 20 the track runs from 1 to 39 and is 18 high, so the knob is 14 wide; it sits at 3
    // when off and at 39 - 14 - 2 = 23 when on.
    const qreal x = m_checked ? track.right() - knob - 2 : track.left() + 2;
    p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(200, 200, 200));
    p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}
