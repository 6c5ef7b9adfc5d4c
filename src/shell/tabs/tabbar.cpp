#include "shell/tabs/tabbar.h"

#include "clientlib/i18n/applanguagetr.h"
#include "shell/window/transparentwidget.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QDropEvent>
#include <QtGui/QMouseEvent>

TabBar::TabBar(QWidget *parent) : QTabBar(parent)
{
    setMovable(true);
    setExpanding(false);
    setUsesScrollButtons(true);
}

void TabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPoint = event->pos();
    }
    QTabBar::mousePressEvent(event);
}

void TabBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QTabBar::mouseReleaseEvent(event);
}

void TabBar::mouseMoveEvent(QMouseEvent *event)
{
    // Moving along the bar is QTabBar's own reordering; only leaving the bar
    // upwards, or pulling the tab down by more than the bar's height, takes
    // it out of the window.
    QTabBar::mouseMoveEvent(event);
    const int index = currentIndex();
    if (!m_pressed || index < 0)
        return;
    const QPoint p = event->pos();
    const bool outOfBar = p.y() <= 0 || (p.x() >= 0 && qAbs(m_pressPoint.y() - p.y()) > height());
    if (!outOfBar || count() < 1)
        return;
    if (tabText(index) == AppLanguageTr::translate("TK_NewPage"))
        return;
    // The drag swallows the button's release, so the press ends here: the
    // next move over the bar must not start a second drag.
    m_pressed = false;
    Q_EMIT starDragTab(index);
}

bool TabBar::handleDrop(QDropEvent *event)
{
    if (!event || !event->mimeData() || !event->mimeData()->hasFormat(QLatin1String(TransparentWidget::kMimeType)))
        return false;
    m_pressed = false;
    // The overlay that received the drop starts at global (0, 0), so its
    // position is a global one.
    const QPoint p = mapFromGlobal(event->pos());
    const QRect frame(QPoint(0, 0), frameGeometry().size());
    const int tabWidgetWidth = parentWidget() ? parentWidget()->width() : frame.width();
    int target = -1;
    if (frame.contains(p))
        target = tabAt(p);
    else if (p.x() >= frame.width() && p.x() <= tabWidgetWidth && p.y() >= frame.top() && p.y() <= frame.height())
        target = count();
    else
        return false;
    // A drop on a scroll button hits no tab: it still belongs to this bar,
    // and the dragging tab widget reports the drag as ended without a move.
    if (target >= 0)
        Q_EMIT endDragTab(target, p);
    return true;
}
