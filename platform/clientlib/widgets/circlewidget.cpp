#include "clientlib/widgets/circlewidget.h"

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
    QFont f = font();
    f.setPixelSize(qMax(8, side / 5));
    p.setFont(f);
    // The value a little above the centre, the title under it.
    const QRectF upper(arcRect.left(), arcRect.top(), arcRect.width(), arcRect.height() * 0.58);
    p.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("%1%").arg(m_value));
    f.setPixelSize(qMax(7, side / 9));
    p.setFont(f);
    const QRectF lower(arcRect.left(), arcRect.top() + arcRect.height() * 0.62, arcRect.width(),
                       arcRect.height() * 0.38);
    p.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, m_title.isEmpty() ? m_text : m_title);
}
