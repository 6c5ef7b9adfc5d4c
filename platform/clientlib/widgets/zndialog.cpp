#include "clientlib/widgets/zndialog.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QMouseEvent>

ZNDialog::ZNDialog(QWidget *parent) : BaseWidget(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
}

void ZNDialog::showZNDialog()
{
    if (QWidget *anchor = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect area = anchor->geometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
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
