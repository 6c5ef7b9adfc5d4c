// FormRecordResultList's mouse: presses, drags and the preview a drag shows.

#include "video/timeline/formrecordresultlist.h"

#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/timelinetip.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>

#include <algorithm>

// ---- mouse ----

void FormRecordResultList::endDrag()
{
    m_dragPreviewTimer->stop();
    // A drag released without a move to commit shows the current time again.
    if (m_drag.isDragging() && m_drag.dragTime() != m_curTime)
        showTime(m_curTime);
    m_drag.end();
}

void FormRecordResultList::mousePressEvent(QMouseEvent *event)
{
    m_tip->hide();
    // A press made while record queries are still queued is dropped, so it starts no drag.
    if (m_thread && !m_thread->isQueryQueueEmpty())
        return;
    if (event->button() == Qt::RightButton)
        return;
    m_drag.press(event->pos().x());
}

void FormRecordResultList::mouseMoveEvent(QMouseEvent *event)
{
    m_tip->hide();
    const QPoint pos = event->pos();
    qDebug().noquote() << "mouseMoveEvent->curPos = " << pos.x() << "," << pos.y();
    const bool inside = rect().contains(pos);
    if (m_drag.isPressed()) {
        const std::optional<int> offset = m_drag.step(pos.x(), inside, secondsPerPixel());
        // The sum is made in 64 bits so that an offset reaching below 0 stays negative for
        // inRange() instead of wrapping. The 0 for a missing step is just a filler, as the next
        // test rejects that case.
        const qint64 target = qint64(m_curTime) + offset.value_or(0);
        if (!offset || !inRange(target))
            return;
        showTime(quint32(target));
        m_drag.dragTo(*offset, quint32(target));
        // Restarting a running timer at each step would keep pushing its timeout back, and a
        // steady drag would show no preview.
        if (!m_dragPreviewTimer->isActive())
            m_dragPreviewTimer->start();
        return;
    }
    if (inside) {
        // The widget's middle stands for the current time: with width 1000 and a span of 3600, x
        // 750 is 250 pixels right of it, so 900 seconds later. The max() avoids dividing by a zero
        // width.
        const qint64 hovered = qint64(m_curTime)
                + qint64((pos.x() - width() / 2.0) * double(m_span) / std::max(1, width()));
        m_tip->showAt(quint32(hovered), pos);
    }
}

void FormRecordResultList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_drag.mayDoubleClick())
        return;
    if (m_thread && !m_thread->isQueryQueueEmpty())
        return;
    if (event->button() == Qt::RightButton)
        return;
    const QPoint pos = event->pos();
    qDebug().noquote() << "mouseDoubleClickEvent->curPos = " << pos.x() << "," << pos.y();
    if (!rect().contains(pos))
        return;
    const int offset = int((pos.x() - width() / 2.0) * secondsPerPixel());
    if (!inRange(qint64(m_curTime) + offset))
        return;
    // Nothing moves yet: the offset is stored, and the button release that follows the double
    // click commits it.
    m_drag.doubleClicked(offset);
}

void FormRecordResultList::mouseReleaseEvent(QMouseEvent *event)
{
    const int offset = m_drag.release(event->button() == Qt::LeftButton);
    if (offset != 0) {
        m_dragPreviewTimer->stop();
        // release() has already cleared the dragging state, so endDrag() below does not put the
        // old time back over this move. A release that returns 0 leaves that state set, and
        // endDrag() then restores the current time.
        operatorMove(quint32(qint64(m_curTime) + offset), true);
    }
    // Any release ends the drag and its preview.
    endDrag();
}

void FormRecordResultList::leaveEvent(QEvent *event)
{
    m_tip->hide();
    QWidget::leaveEvent(event);
}

bool FormRecordResultList::isDragPreviewRunning() const
{
    return m_dragPreviewTimer->isActive();
}

bool FormRecordResultList::isTipPending() const
{
    return m_tip->isPending();
}

QLabel *FormRecordResultList::tipLabel() const
{
    return m_tip->label();
}

void FormRecordResultList::slot_dragPreview()
{
    // 0 means no drag is showing a time.
    if (m_drag.dragTime() != 0)
        Q_EMIT browse(m_drag.dragTime());
}
