// OpenWindowWidget's mouse: the zones of a window's frame, a move or resize
// dragged within the screen, the press that selects a sub-window, and the
// menu.

#include "videowall/openwindowwidget.h"

#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/videowallerrors.h"
#include "videowall/videowallparts.h"
#include "videowall/videowallscreenwidget.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

// ---- mouse ----

OpenWindowWidget::Zone OpenWindowWidget::zoneAt(const QPoint &pos) const
{
    static const Zone order[8] = {Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight};
    for (int i = 0; i < 8; ++i) {
        if (m_zones[i].contains(pos))
            return order[i];
    }
    return NoZone;
}

void OpenWindowWidget::layoutZones()
{
    const int w = width(), h = height(), p = m_padding;
    m_zones[0] = QRect(0, p, p, h - 2 * p);
    m_zones[1] = QRect(w - p, p, p, h - 2 * p);
    m_zones[2] = QRect(p, 0, w - 2 * p, p);
    m_zones[3] = QRect(p, h - p, w - 2 * p, p);
    m_zones[4] = QRect(0, 0, p, p);
    m_zones[5] = QRect(w - p, 0, p, p);
    m_zones[6] = QRect(0, h - p, p, p);
    m_zones[7] = QRect(w - p, h - p, p, p);
}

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
        if (m_pressed != NoZone)
            drag(static_cast<QMouseEvent *>(event)->pos());
        break;
    case QEvent::HoverMove:
        if (m_pressed == NoZone && m_resizeEnable) {
            switch (zoneAt(static_cast<QHoverEvent *>(event)->pos())) {
            case Left:
            case Right:
                setCursor(Qt::SizeHorCursor);
                break;
            case Top:
            case Bottom:
                setCursor(Qt::SizeVerCursor);
                break;
            case TopLeft:
            case BottomRight:
                setCursor(Qt::SizeFDiagCursor);
                break;
            case TopRight:
            case BottomLeft:
                setCursor(Qt::SizeBDiagCursor);
                break;
            default:
                setCursor(Qt::ArrowCursor);
                break;
            }
        }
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
    const Zone zone = zoneAt(event->pos());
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
    const int canvasW = parent->width(), canvasH = parent->height();
    const QSize min = minimumWindowSize();
    const int x = this->x(), y = this->y(), w = width(), h = height();
    const QRect &p0 = m_pressGeometry;
    const int dx = pos.x() - m_pressPoint.x(), dy = pos.y() - m_pressPoint.y();
    if (m_pressed == Moving) {
        setCursor(Qt::SizeAllCursor);
        move(std::clamp(x + dx, 0, std::max(0, canvasW - w)), std::clamp(y + dy, 0, std::max(0, canvasH - h)));
        return;
    }
    // The corners' left and top edges stop at the minimum size and at the
    // canvas's left and top.
    const auto leftEdge = [&](int *nx, int *nw) {
        *nw = w - dx;
        *nx = x + dx;
        if (*nw < min.width()) {
            *nx = x + w - min.width();
            *nw = min.width();
        } else if (*nx < 0) {
            *nx = 0;
            *nw = x + w;
        }
    };
    const auto topEdge = [&](int *ny, int *nh) {
        *nh = h - dy;
        *ny = y + dy;
        if (*nh < min.height()) {
            *ny = y + h - min.height();
            *nh = min.height();
        } else if (*ny < 0) {
            *ny = 0;
            *nh = y + h;
        }
    };
    // The left or top edge alone: a step below the least size is ignored,
    // the canvas's edge stops it.
    const auto nearEdge = [](int at, int length, int d, int least, int *nAt, int *nLength) {
        *nLength = length - d;
        *nAt = at + d;
        if (*nLength < least)
            return false;
        if (*nAt < 0) {
            *nAt = 0;
            *nLength = at + length;
        }
        return true;
    };
    int nx = x, ny = y, nw = w, nh = h;
    switch (m_pressed) {
    case Left:
        if (!nearEdge(x, w, dx, min.width(), &nx, &nw))
            return;
        ny = p0.y();
        nh = p0.height();
        break;
    case Right:
        nx = p0.x();
        ny = p0.y();
        nh = p0.height();
        nw = std::min(p0.width() + dx, canvasW - p0.x());
        break;
    case Top:
        if (!nearEdge(y, h, dy, min.height(), &ny, &nh))
            return;
        nx = p0.x();
        nw = p0.width();
        break;
    case Bottom:
        nx = p0.x();
        ny = p0.y();
        nw = p0.width();
        nh = std::min(p0.height() + dy, canvasH - p0.y());
        break;
    case TopLeft:
        leftEdge(&nx, &nw);
        topEdge(&ny, &nh);
        break;
    case TopRight:
        nw = std::min(p0.width() + dx, canvasW - x);
        topEdge(&ny, &nh);
        break;
    case BottomLeft:
        leftEdge(&nx, &nw);
        nh = p0.height() + dy;
        if (nh >= min.height())
            nh = std::min(nh, canvasH - y);
        break;
    case BottomRight:
        nw = std::min(p0.width() + dx, canvasW - x);
        nh = std::min(p0.height() + dy, canvasH - y);
        break;
    default:
        return;
    }
    // A right or bottom edge never takes the window below its minimum.
    setGeometry(nx, ny, std::max(nw, min.width()), std::max(nh, min.height()));
}

void OpenWindowWidget::release(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    const Zone was = m_pressed;
    m_pressed = NoZone;
    if (was == NoZone || mapToParent(event->pos()) == m_pressCanvasPoint || geometry() == m_pressGeometry)
        return;
    commitGeometry();
}

void OpenWindowWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutZones();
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
