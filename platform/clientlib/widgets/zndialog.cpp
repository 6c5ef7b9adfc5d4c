/*
 * Places a frameless dialog and lets the operator drag it. showZNDialog() centres it before
 * show(), and showEvent() has fitScreen() adjust size and place before the window appears. The
 * mouse handlers share m_dragging and m_dragOffset from press to release, and closeEvent() lets
 * canClose() refuse.
 */
#include "clientlib/widgets/zndialog.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>

ZNDialog::ZNDialog(QWidget *parent) : BaseWidget(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
}

void ZNDialog::showZNDialog()
{
    if (QWidget *anchor = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect area = anchor->geometry();
        // move() sets WA_Moved, so fitScreen() then takes the dialog as placed and does not centre
        // it again.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

void ZNDialog::showEvent(QShowEvent *event)
{
    // Before the window maps: where it appears is where it stays.
    if (isWindow() && !event->spontaneous())
        fitScreen();
    BaseWidget::showEvent(event);
}

void ZNDialog::fitScreen()
{
    QWidget *anchor = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *screen = anchor && anchor->screen() ? anchor->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    if (width() > free.width() || height() > free.height())
        resize(qMin(width(), free.width()), qMin(height(), free.height()));
    // Not placed by its owner: over the middle of its page's window (a window
    // manager-less session would put it at 0,0).
    if (!testAttribute(Qt::WA_Moved)) {
        const QRect over = anchor && anchor->isVisible() ? anchor->geometry() : free;
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
    // Placed over a window that itself runs past the screen, it keeps its
    // place beside that window.
    if (testAttribute(Qt::WA_Moved) && anchor && !free.contains(anchor->frameGeometry()))
        return;
    const QRect frame = frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1. With a free area from 0 to 1919, a frame
    // 400 wide at 1700 is bound to 1520 and moves by -180. The qMax keeps the bounds in order when
    // the frame is wider than the area; the left edge then stays visible.
    const int x = qBound(free.left(), frame.left(), qMax(free.left(), free.right() - frame.width() + 1));
    const int y = qBound(free.top(), frame.top(), qMax(free.top(), free.bottom() - frame.height() + 1));
    if (x != frame.left() || y != frame.top())
        move(pos() + QPoint(x - frame.left(), y - frame.top()));
}

void ZNDialog::closeEvent(QCloseEvent *event)
{
    if (!canClose()) {
        event->ignore();
        return;
    }
    BaseWidget::closeEvent(event);
}

void ZNDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Measured from the frame's corner because move() positions that corner, so the grabbed
        // point stays under the pointer.
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    BaseWidget::mousePressEvent(event);
}

void ZNDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton) && !isFullScreen())
        move(event->globalPos() - m_dragOffset);
    BaseWidget::mouseMoveEvent(event);
}

void ZNDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    BaseWidget::mouseReleaseEvent(event);
}
