/*
 * Draws a round pad and turns a left press on one of its directions into a start action, followed
 * by a stop action when the press ends. directionAt maps a point to an action code, and m_pressed
 * holds that code from the press until release() derives the stop from it. paintEvent reads the
 * same field to highlight the held slice. Letting go of the button and disabling the widget both
 * end in release(), which does nothing when no direction is held.
 */
#include "clientlib/widgets/formptzballwidget.h"

#include "dm/telvarenums.h"

#include <QtCore/QtMath>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {

// Clockwise from the right, in 45 degree sectors centred on each direction.
constexpr int kSectors[8] = {PtzRight, PtzDownRight, PtzDown, PtzDownLeft, PtzLeft, PtzUpLeft, PtzUp, PtzUpRight};
// The centre's share of the radius, where no direction is.
constexpr double kHub = 0.3;

} // namespace

FormPTZBallWidget::FormPTZBallWidget(bool eightDirections, QWidget *parent) : QWidget(parent), m_eight(eightDirections)
{
    setObjectName(QStringLiteral("FormPTZBallWidget"));
    setMinimumSize(minimumSizeHint());
    setCursor(Qt::PointingHandCursor);
}

QSize FormPTZBallWidget::sizeHint() const
{
    return {150, 150};
}

QSize FormPTZBallWidget::minimumSizeHint() const
{
    return {120, 120};
}

int FormPTZBallWidget::directionAt(const QPoint &pos) const
{
    const QPointF centre = QRectF(rect()).center();
    const double radius = qMin(width(), height()) / 2.0;
    const QPointF d = QPointF(pos) - centre;
    const double distance = std::hypot(d.x(), d.y());
    // On a 120 by 120 pad the radius is 60, so distances from 18 to 60 pixels count as a
    // direction.
    if (distance > radius || distance < radius * kHub)
        return -1;
    // Screen y grows downwards: clockwise angles from the right.
    double angle = qRadiansToDegrees(std::atan2(d.y(), d.x()));
    // atan2 gives -180 to 180 degrees; straight up is -90 and becomes 270.
    if (angle < 0)
        angle += 360.0;
    // Adding half a sector centres each one on its direction. Straight up gives 292.5 / 45 = 6.5,
    // sector 6, PtzUp. An angle of 350 gives 8.27, and the modulo brings 8 back to 0, PtzRight.
    const int sector = int((angle + 22.5) / 45.0) % 8;
    // The odd entries of kSectors are the diagonals.
    if (!m_eight && sector % 2 == 1)
        return -1;
    return kSectors[sector];
}

void FormPTZBallWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return QWidget::mousePressEvent(event);
    const int action = directionAt(event->pos());
    if (action < 0)
        return;
    // Recorded before the signal, so a slot that asks for pressedDirection() or disables the pad
    // already finds the press.
    m_pressed = action;
    update();
    Q_EMIT controlDirection(action);
}

void FormPTZBallWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The pointer's position is not asked: the stop belongs to the direction that was started,
    // even if the mouse has since moved to another sector or off the pad.
    if (event->button() == Qt::LeftButton)
        release();
    QWidget::mouseReleaseEvent(event);
}

void FormPTZBallWidget::changeEvent(QEvent *event)
{
    // A pad disabled while held stops the camera.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        release();
    QWidget::changeEvent(event);
}

void FormPTZBallWidget::release()
{
    if (m_pressed < 0)
        return;
    const int stop = m_pressed + 1; // every start action's stop follows it
    // Cleared before the signal: a slot that disables the pad comes back here through changeEvent
    // and must not send a second stop.
    m_pressed = -1;
    update();
    Q_EMIT controlDirection(stop);
}

void FormPTZBallWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel less than in directionAt, which keeps the outline inside the widget.
    const double radius = qMin(width(), height()) / 2.0 - 1.0;
    const QPointF centre = QRectF(rect()).center();
    const QColor rim = isEnabled() ? palette().color(QPalette::Button) : palette().color(QPalette::Window);
    const QColor mark = isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Mid);
    p.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    p.setBrush(rim);
    p.drawEllipse(centre, radius, radius);
    for (int sector = 0; sector < 8; ++sector) {
        if (!m_eight && sector % 2 == 1)
            continue;
        const double angle = qDegreesToRadians(sector * 45.0);
        const QPointF dir(std::cos(angle), std::sin(angle));
        const QPointF normal(-dir.y(), dir.x());
        if (kSectors[sector] == m_pressed) {
            QPainterPath slice;
            slice.moveTo(centre + dir * radius * kHub);
            // Path angles run counter-clockwise while sectors run clockwise, hence the minus
            // signs. Sector 2, down, starts at -67.5 and sweeps to -112.5, centred on -90.
            slice.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                        -(sector * 45.0 - 22.5), -45.0);
            slice.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(palette().color(QPalette::Highlight));
            p.drawPath(slice);
        }
        // An arrow head pointing outwards.
        const QPointF tip = centre + dir * radius * 0.85;
        const double size = radius * 0.12;
        const QPointF arrow[3] = {tip, tip - dir * size + normal * size * 0.8, tip - dir * size - normal * size * 0.8};
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        p.drawPolygon(arrow, 3);
    }
    p.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(centre, radius * kHub, radius * kHub);
}
