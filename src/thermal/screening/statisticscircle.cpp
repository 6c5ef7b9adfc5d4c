/*
 * Draws a grey ring with coloured arcs for the shares of a total, and the total and its caption in
 * the middle. setValues stores the counts and schedules a repaint; paintEvent derives the whole
 * geometry from the current size, so nothing is kept between paints.
 */
#include "thermal/screening/statisticscircle.h"

#include "clientlib/look/qssformathelper.h"

#include <QtGui/QPainter>

StatisticsCircle::StatisticsCircle(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("StatisticsCircle"));
}

void StatisticsCircle::setValues(int total, int overTemp, int noMask)
{
    m_total = total;
    m_overTemp = overTemp;
    m_noMask = noMask;
    update();
}

int StatisticsCircle::arcSpan(int part, int total)
{
    // A full circle is 5760, so 30 of 120 gives 1440, a quarter. The 64-bit product matters from
    // about 373,000 on, where part * 5760 no longer fits an int.
    return total > 0 ? int(qint64(part) * 5760 / total) : 0;
}

void StatisticsCircle::resizeEvent(QResizeEvent *) {}

void StatisticsCircle::paintEvent(QPaintEvent *)
{
    // The ring lives in a square of the shorter side, centred vertically and starting at the left
    // edge.
    const int a = qMin(width(), height());
    const int y0 = (height() - a) / 2;
    const int d = int(a * 0.05);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QColor grey(53, 53, 53);
    painter.setPen(QPen(grey, 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRect base(6, y0 + 3, a - 15, a - 15);
    painter.drawArc(base, 0, 5760);
    if (m_secondRing) {
        painter.setPen(QPen(grey, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawArc(QRect(d + 6, y0 + 3 + d, a - 2 * d - 15, a - 2 * d - 15), 0, 5760);
    }
    if (m_total > 0) {
        const int span = arcSpan(m_overTemp, m_total);
        painter.setPen(QPen(QColor(229, 46, 46), 5, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        // Qt counts angles counter-clockwise from three o'clock, and 7200 is a full turn plus 90
        // degrees, which is twelve o'clock. A span of 1440 starts at 5760, three o'clock, and ends
        // at the top.
        painter.drawArc(base, 7200 - span, span);
        if (m_secondRing) {
            const int span2 = arcSpan(m_noMask, m_total);
            painter.setPen(QPen(QColor(255, 153, 92), 5, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
            painter.drawArc(QRect(2 * d + 6, y0 + 3 + 2 * d, a - 4 * d - 15, a - 4 * d - 15), 7200 - span2, span2);
        }
    }
    QssFormatHelper *colours = QssFormatHelper::getInstance();
    QFont font = painter.font();
    font.setPixelSize(23);
    painter.setFont(font);
    painter.setPen(QPen(colours->findColorByKey(QStringLiteral("$word_color_2")), 5, Qt::SolidLine, Qt::SquareCap,
                        Qt::BevelJoin));
    const int h = painter.fontMetrics().height();
    painter.drawText(QRect(0, y0 + 8 + a / 2 - h, a, a), Qt::AlignHCenter | Qt::AlignTop, QString::number(m_total));
    font.setPixelSize(12);
    painter.setFont(font);
    QColor caption = colours->findColorByKey(QStringLiteral("$word_color_2"));
    caption.setAlphaF(0.5);
    painter.setPen(caption);
    // Below a side of 120 pixels d is at most 5, and the caption moves up by d towards the number.
    // At 100 pixels that is 5 pixels.
    const int e = d <= 5 ? d : 0;
    painter.drawText(QRect(0, y0 + 8 + a / 2 - e, a, a), Qt::AlignHCenter | Qt::AlignTop, m_text);
}
