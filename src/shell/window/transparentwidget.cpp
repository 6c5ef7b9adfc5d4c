#include "shell/window/transparentwidget.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>

const char *const TransparentWidget::kMimeType = "application/x-fridgemagnet";
const char *const TransparentWidget::kMimeData = "drag";

namespace {

bool carriesTab(const QDropEvent *event)
{
    return event->mimeData() && event->mimeData()->hasFormat(QLatin1String(TransparentWidget::kMimeType));
}

} // namespace

TransparentWidget::TransparentWidget(QWidget *parent) : QWidget(parent)
{
    // Nearly invisible but still a window the pointer is over, so the
    // platform delivers the drop to it wherever the tab is let go.
    setWindowOpacity(0.01);
    setWindowFlags(Qt::Popup);
    setAcceptDrops(true);
}

void TransparentWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (carriesTab(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TransparentWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (carriesTab(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TransparentWidget::dropEvent(QDropEvent *event)
{
    if (!carriesTab(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT drop(event);
    QWidget::dropEvent(event);
}
