// OpenWindowWidget's mouse: the press that selects a sub-window, a move or
// resize of the frame (wallwindowframe) dragged within the canvas, and the
// menu.

#include "videowall/openwindowwidget.h"

#include "clientlib/core/basehelper.h"
#include "videowall/wallwindowframe.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QMenu>

// ---- mouse ----

QSize OpenWindowWidget::minimumWindowSize() const
{
    return minimumSize();
}

bool OpenWindowWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        press(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        release(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        if (m_pressed != wallwindowframe::NoZone)
            drag(static_cast<QMouseEvent *>(event)->pos());
        break;
    case QEvent::HoverMove:
        if (m_pressed == wallwindowframe::NoZone && m_resizeEnable)
            setCursor(wallwindowframe::cursorOf(
                    wallwindowframe::zoneAt(size(), m_padding, static_cast<QHoverEvent *>(event)->pos())));
        break;
    case QEvent::Enter:
        m_title->show();
        emit sig_hovered();
        break;
    case QEvent::Leave:
        m_title->hide();
        break;
    case QEvent::Paint:
        paint(static_cast<QPaintEvent *>(event)->rect());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void OpenWindowWidget::press(QMouseEvent *event)
{
    // A window whose request waits takes nothing further.
    if (isBusy())
        return;
    m_pressGeometry = geometry();
    m_pressPoint = event->pos();
    m_pressCanvasPoint = mapToParent(event->pos());
    using namespace wallwindowframe;
    const Zone zone = zoneAt(size(), m_padding, event->pos());
    m_pressed = zone == NoZone ? Moving : zone;
    if ((m_pressed == Moving && !m_moveEnable) || (m_pressed != Moving && !m_resizeEnable))
        m_pressed = NoZone;
    for (auto it = m_subRects.cbegin(); it != m_subRects.cend(); ++it) {
        if (!it.value().contains(event->pos()))
            continue;
        emit sig_OpenWindowWidgetRaise();
        m_selected = it.key();
        m_selection = it.value();
        const SubWindowData d = getSubWindowData(m_selected);
        emit sig_CurSelectSubWinChanged(m_selected, d);
        setSubWindowActions(d);
        update();
        break;
    }
}

void OpenWindowWidget::setSubWindowActions(const SubWindowData &d)
{
    const bool sources = !d.streams.empty();
    m_actions[StartDecode]->setVisible(sources && d.playStatus == 0);
    m_actions[StopDecode]->setVisible(sources && d.playStatus != 0);
    m_actions[StartRoundTour]->setVisible(false);
    m_actions[StopRoundTour]->setVisible(false);
    if (d.streams.size() >= 2)
        m_actions[d.playStatus == 1 ? StopRoundTour : StartRoundTour]->setVisible(true);
}

void OpenWindowWidget::drag(const QPoint &pos)
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    if (m_pressed == wallwindowframe::Moving)
        setCursor(Qt::SizeAllCursor);
    QRect to;
    if (wallwindowframe::dragged(m_pressed, geometry(), m_pressGeometry, pos - m_pressPoint, parent->size(),
                                 minimumWindowSize(), &to))
        setGeometry(to);
}

void OpenWindowWidget::release(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    const wallwindowframe::Zone was = m_pressed;
    m_pressed = wallwindowframe::NoZone;
    if (was == wallwindowframe::NoZone || mapToParent(event->pos()) == m_pressCanvasPoint || geometry() == m_pressGeometry)
        return;
    commitGeometry();
}

void OpenWindowWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_subRects.clear();
    BaseHelper::getInstance()->splitForm(videowall::layoutOfSubWindowCount(m_data.layout), rect(), m_subRects);
    if (m_subRects.contains(m_selected))
        m_selection = m_subRects.value(m_selected);
}

void OpenWindowWidget::contextMenuEvent(QContextMenuEvent *event)
{
    if (!isBusy())
        m_menu->popup(QCursor::pos());
    event->accept();
}
