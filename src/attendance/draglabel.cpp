/*
 * Lets a label be dragged with the left button, freely in mode 0, vertically in mode 1 and
 * otherwise horizontally.
 */
#include "attendance/draglabel.h"

#include <QtGui/QMouseEvent>

DragLabel::DragLabel(QWidget *parent) : QLabel(parent)
{
}

void DragLabel::setDragMode(int mode, int value)
{
    m_mode = mode;
    if (mode == 1)
        m_dragPos.setX(value);
    else if (mode == 2)
        m_dragPos.setY(value);
}

void DragLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Mixes global and parent coordinates on purpose: subtracting this offset from a later global
    // position gives a parent position for move().
    m_grabOffset = event->globalPos() - frameGeometry().topLeft();
    m_dragPos = pos();
    event->accept();
}

void DragLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint to = event->globalPos() - m_grabOffset;
    if (m_mode == 0)
        m_dragPos = to;
    else if (m_mode == 1)
        m_dragPos.setY(to.y());
    else
        m_dragPos.setX(to.x());
    move(m_dragPos);
}
