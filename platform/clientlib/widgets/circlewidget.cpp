#include "clientlib/widgets/circlewidget.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

CircleWidget::CircleWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CircleWidget"));
    setMinimumSize(48, 48);
}

void CircleWidget::setCircleType(int type)
{
    m_type = type;
    update();
}

void CircleWidget::setCircleInfo(int value, const QString &title, const QString &text, const QColor &textColor,
                                 const QColor &background, const QColor &innerBackground, const QColor &track,
                                 const QColor &arc)
{
    m_value = qBound(0, value, 100);
    m_title = title;
    m_text = text;
    m_textColor = textColor;
    m_background = background;
    m_inner = innerBackground;
    m_track = track;
    m_arc = arc;
    update();
}

void CircleWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), m_background);
    const int side = qMin(width(), height()) - 6;
    if (side <= 0)
        return;
    const QRectF ring((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    const qreal pen = qMax(3.0, side / 12.0);
    const QRectF arcRect = ring.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(m_inner);
    p.drawEllipse(arcRect);

    // Angles in 1/16 degree, counter-clockwise from 3 o'clock.
    const int start = m_type == 2 ? 225 * 16 : 90 * 16;
    const int span = m_type == 2 ? -270 * 16 : -360 * 16;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_track, pen, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(arcRect, start, span);
    p.setPen(QPen(m_arc, pen, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(arcRect, start, span * m_value / 100);

    p.setPen(m_textColor);
    // The texts stay inside the ring: a font too big for "100%" or for the
    // title is made smaller, and a title that still does not fit is cut.
    const qreal room = arcRect.width() - 2 * pen - 2;
    const QString value = QStringLiteral("%1%").arg(m_value);
    QFont f = font();
    int pixels = qMax(8, side / 5);
    f.setPixelSize(pixels);
    while (pixels > 6 && QFontMetricsF(f).horizontalAdvance(value) > room)
        f.setPixelSize(--pixels);
    p.setFont(f);
    // The value a little above the centre, the title under it.
    const QRectF upper(arcRect.left(), arcRect.top(), arcRect.width(), arcRect.height() * 0.58);
    p.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, value);
    const QString title = m_title.isEmpty() ? m_text : m_title;
    pixels = qMax(7, side / 9);
    f.setPixelSize(pixels);
    while (pixels > 6 && QFontMetricsF(f).horizontalAdvance(title) > room * 0.8)
        f.setPixelSize(--pixels);
    p.setFont(f);
    const QRectF lower(arcRect.left(), arcRect.top() + arcRect.height() * 0.62, arcRect.width(),
                       arcRect.height() * 0.38);
    p.drawText(lower, Qt::AlignHCenter | Qt::AlignTop,
               QFontMetricsF(f).elidedText(title, Qt::ElideRight, room * 0.8));
}
