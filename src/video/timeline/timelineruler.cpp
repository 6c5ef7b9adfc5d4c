/*
 * Builds 25 tick widgets and one line on a frame, then places and colours them for a given size.
 * Call build first and once, since layout reads every tick by index and appended ticks are not
 * replaced. The ticks have no size until layout runs, and show only makes them visible.
 */
#include "video/timeline/timelineruler.h"

#include "clientlib/look/qssformathelper.h"

#include <QtWidgets/QLabel>

namespace timelineruler {

constexpr int kStripHeight = 20;
constexpr int kDivisions = 24;

} // namespace timelineruler

using namespace timelineruler;

void TimelineRuler::build(QWidget *frame, QWidget *focus)
{
    // Both ends are included, as 24 divisions have 25 edges.
    for (int i = 0; i <= kDivisions; ++i) {
        auto *tick = new QWidget(frame, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        tick->setObjectName(QStringLiteral("TimeTick%1").arg(i));
        tick->setFocusPolicy(Qt::NoFocus);
        tick->setFocusProxy(focus);
        tick->setAttribute(Qt::WA_StyledBackground, true);
        tick->setGeometry(0, 0, 0, 0);
        tick->hide();
        m_ticks.append(tick);
    }
    m_line = new QLabel(frame);
    m_line->setObjectName(QStringLiteral("TimeHLine"));
}

void TimelineRuler::layout(int width, int height)
{
    const int w = width;
    const int h = kStripHeight;
    const QString lineColor = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_color_4"));
    for (int i = 0; i <= kDivisions; ++i) {
        QWidget *tick = m_ticks.at(i);
        const int x = int(i * w / double(kDivisions));
        if (i == kDivisions / 2) {
            // It starts 8 pixels above the strip's bottom: a height of 200 gives rows 12 to 198.
            tick->setGeometry(x, h - 8, 1, height - h + 7);
            tick->setStyleSheet(QStringLiteral("QWidget{border: 0; background-color: ") + lineColor
                                + QStringLiteral("}"));
            continue;
        }
        QRect geometry(x, h - 8, 1, 8);
        // At x = w the tick would lie just outside the width, so its left edge moves one pixel in.
        if (i == kDivisions)
            geometry.setLeft(w - 1);
        tick->setGeometry(geometry);
        tick->setStyleSheet(QStringLiteral("QWidget{border: 0; background-color: #77787a;}"));
    }
    m_line->setGeometry(0, h, int(w / double(kDivisions) * kDivisions + 1), 1);
}

void TimelineRuler::show()
{
    for (QWidget *tick : qAsConst(m_ticks))
        tick->show();
    m_line->show();
}
