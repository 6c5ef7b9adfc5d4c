/*
 * Lays a delete bar over the bottom of a label while the mouse is over it and a picture path is
 * set. The path and the hover flag together decide, through deleteOffered(), both whether the bar
 * is painted and whether a release on it counts. The signal is only a request: picture and path
 * stay until the owner changes them.
 */
#include "clientlib/widgets/personpixmaplabel.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace {

constexpr int kBarHeight = 20; // pixels

} // namespace

PersonPixmapLabel::PersonPixmapLabel(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void PersonPixmapLabel::setPicturePath(const QString &path)
{
    m_path = path;
    update();
}

QRect PersonPixmapLabel::deleteArea() const
{
    // Worked out from the current size, so painting and hit test agree after a resize; a label 120
    // high has its bar at rows 100 to 119.
    return QRect(0, height() - kBarHeight, width(), kBarHeight);
}

void PersonPixmapLabel::enterEvent(QEvent *event)
{
    m_hovered = true;
    update();
    QLabel::enterEvent(event);
}

void PersonPixmapLabel::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QLabel::leaveEvent(event);
}

void PersonPixmapLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && deleteOffered() && deleteArea().contains(event->pos())) {
        event->accept();
        Q_EMIT delPixmap(0);
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void PersonPixmapLabel::paintEvent(QPaintEvent *event)
{
    // The label paints its picture first, so the bar lies on top of it.
    QLabel::paintEvent(event);
    if (!deleteOffered())
        return;
    QPainter p(this);
    const QRect bar = deleteArea();
    p.fillRect(bar, QColor(0, 0, 0, 150));
    // A cross in the bar's middle.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    const QPoint c = bar.center();
    p.drawLine(c + QPoint(-5, -5), c + QPoint(5, 5));
    p.drawLine(c + QPoint(-5, 5), c + QPoint(5, -5));
}
