// FormRecordResultList's mouse: the spans chosen for download with the
// download they start, presses, drags and the preview a drag shows.

#include "video/timeline/formrecordresultlist.h"
#include "ui_formrecordresultlist.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/qssformathelper.h"
#include "dm/devicerecords.h"
#include "message/videoerrors.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/recordbar.h"
#include "video/timeline/recordbarlistview.h"
#include "video/timeline/recordtime.h"
#include "video/timeline/timescale.h"
#include "video/timeline/toolbarrect.h"
#include "video/widgetctrlplay.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace {

// One limit serves both the press and the double click, each measured on its own clock.
constexpr int kPressGuardMs = 500;
constexpr int kDragStepMs = 100;
constexpr int kMinDownloadSeconds = 5;

} // namespace

// ---- selection for download ----

void FormRecordResultList::startSelection(const QString &channelUid)
{
    for (RecordBar *bar : qAsConst(m_usedBars)) {
        if (bar->channelUid() != channelUid || !bar->hasRecords())
            continue;
        bar->setCutMode(true);
        // The first matching bar sets the shared start while it is 0, and bars that follow take it
        // over, so the rows are cut from one common time even if their own starts differ.
        if (m_sharedCutStart != 0)
            bar->setCutStart(m_sharedCutStart);
        else
            m_sharedCutStart = bar->getCutStart();
    }
}

void FormRecordResultList::endSelection(const QString &channelUid)
{
    for (RecordBar *bar : qAsConst(m_usedBars)) {
        if (bar->channelUid() != channelUid || !bar->hasRecords())
            continue;
        bar->setCutMode(false);
        quint32 start = 0;
        quint32 end = 0;
        // The range comes back through the two reference arguments. It is turned into text because
        // download ranges are kept as text, then wrapped in a record of one range, the form the
        // bar accepts.
        bar->getCutRange(start, end);
        RecordList range;
        range.strBeginTime = recordtime::toText(start);
        range.strEndTime = recordtime::toText(end);
        RecordInfoBySegment single;
        single.setRecordList({range});
        bar->addDownloadRecord(single);
    }
}

void FormRecordResultList::slot_cutRecord()
{
    m_cutMode = true;
    for (RecordBar *bar : qAsConst(m_usedBars)) {
        const QString uid = bar->channelUid();
        // Bars with a blank channel or without recordings start no cut and get no tick.
        if (uid.trimmed().isEmpty() || !bar->hasRecords())
            continue;
        startSelection(uid);
        m_checkColumn->checkRow(uid);
    }
    // The column appears as soon as there are bars in use, even if none of them could start a cut.
    if (!m_usedBars.isEmpty()) {
        m_checkColumn->setRowsEnabled(1);
        m_checkColumn->show();
    }
}

void FormRecordResultList::slot_selectRecordUid(const QString &p_strChannelUid, const bool &p_bSelected)
{
    if (p_bSelected) {
        startSelection(p_strChannelUid);
        return;
    }
    for (RecordBar *bar : qAsConst(m_usedBars)) {
        if (bar->channelUid() == p_strChannelUid) {
            bar->clearSelectedRecord();
            break;
        }
    }
    // If the row just cleared was the one that gave the shared start, the old value would go on
    // being handed to rows ticked later.
    recomputeSharedCutStart();
}

void FormRecordResultList::slot_clearSelectedRecord()
{
    for (RecordBar *bar : qAsConst(m_usedBars))
        bar->clearSelectedRecord();
    // Going back to 0 lets the first row of the next selection choose a new shared start.
    m_sharedCutStart = 0;
    m_checkColumn->clearChecks();
    m_checkColumn->hide();
}

void FormRecordResultList::slot_startDownload(const int &p_nStreamId)
{
    m_cutMode = false;
    const QVector<QString> checked = m_checkColumn->checkedUids();
    m_checkColumn->hide();
    if (checked.isEmpty()) {
        Q_EMIT showDownloadError(DAXErrorCodeTranslator::getErrorString(TelvarError::NoRecordSelected));
        return;
    }
    // The cuts must be ended before the ranges are collected below, since ending one is what adds
    // its span to the bar.
    for (const QString &uid : checked)
        endSelection(uid);
    QVector<RecordInfoBySegment> request;
    for (RecordBar *bar : qAsConst(m_usedBars)) {
        const QVector<RecordList> ranges = bar->downloadRecordList();
        // A bar without ranges adds nothing; if that holds for all of them, the request is refused
        // as having no selection.
        if (ranges.isEmpty())
            continue;
        RecordInfoBySegment info = bar->recordInfo();
        info.setRecordList(ranges);
        request.append(info);
    }
    if (request.isEmpty()) {
        Q_EMIT showDownloadError(DAXErrorCodeTranslator::getErrorString(TelvarError::NoRecordSelected));
        return;
    }
    // Every range of every channel must last five seconds; shorter ones
    // (a selection ended where it started) are left out, and a channel
    // left without ranges is dropped.
    QVector<RecordInfoBySegment> accepted;
    // Each record is copied because its ranges and stream are rewritten below, while request
    // itself stays unchanged.
    for (RecordInfoBySegment info : qAsConst(request)) {
        QVector<RecordList> kept;
        for (const RecordList &range : info.getRecordList()) {
            const quint32 begin = recordtime::fromText(range.strBeginTime);
            const quint32 end = recordtime::fromText(range.strEndTime);
            // Both values are unsigned, so the order is tested before subtracting: begin 50 and
            // end 47 would otherwise wrap to a huge length and be kept. From 50, an end of 55 is
            // kept and 54 is dropped.
            if (end >= begin && end - begin >= quint32(kMinDownloadSeconds))
                kept.append(range);
        }
        if (kept.isEmpty())
            continue;
        info.setRecordList(kept);
        info.setStreamID(p_nStreamId);
        accepted.append(info);
    }
    if (accepted.isEmpty()) {
        // A refusal for length also clears the selection and the ticks, so the operator starts
        // over, unlike the two refusals above, which leave the bars' selections alone.
        slot_clearSelectedRecord();
        Q_EMIT showDownloadError(DAXErrorCodeTranslator::getErrorString(TelvarError::RecordTooShort));
        return;
    }
    // The accepted list is a separate copy, so clearing the bars afterwards does not change what
    // was sent.
    Q_EMIT download(accepted);
    slot_clearSelectedRecord();
}

// ---- mouse ----

void FormRecordResultList::endDrag()
{
    if (m_dragPreviewTimer->isActive())
        m_dragPreviewTimer->stop();
    // A drag released without a move to commit shows the current time again.
    if (m_dragging && m_dragTime != m_curTime)
        showTime(m_curTime);
    // The flag and time are reset after the comparison above, which needs them to tell whether an
    // uncommitted drag is on show.
    m_dragging = false;
    m_dragTime = 0;
    m_pressX = 0;
    m_dragOffset = 0;
}

void FormRecordResultList::mousePressEvent(QMouseEvent *event)
{
    hideLabelTips();
    // The clock is invalid until the first accepted press, and elapsed() has no meaning before
    // that. An ignored press does not restart it: of presses at 0, 300 and 600 ms, the second is
    // dropped and the third accepted.
    if (m_pressClock.isValid() && m_pressClock.elapsed() < kPressGuardMs)
        return;
    if (m_thread && !m_thread->isQueryQueueEmpty())
        return;
    if (event->button() == Qt::RightButton)
        return;
    m_pressed = true;
    m_pressX = event->pos().x();
    m_pressClock.restart();
}

void FormRecordResultList::mouseMoveEvent(QMouseEvent *event)
{
    hideLabelTips();
    const QPoint pos = event->pos();
    qDebug().noquote() << "mouseMoveEvent->curPos = " << pos.x() << "," << pos.y();
    const bool inside = rect().contains(pos);
    if (m_pressed) {
        const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
        // Moves arriving within 100 ms of the last step are skipped, which limits how often the
        // timeline is redrawn during a drag.
        if (nowMs - m_lastDragMoveMs <= kDragStepMs)
            return;
        m_lastDragMoveMs = nowMs;
        // A press position of 0 doubles as "no press place", the value endDrag() leaves behind.
        if (!inside || m_pressX == 0)
            return;
        // The distance is measured from the press, not from the last step, so skipped moves lose
        // nothing. Dragging left goes later: at 3.6 seconds per pixel, a press at 500 and the
        // mouse at 450 give +180 seconds.
        const int offset = int((m_pressX - pos.x()) * secondsPerPixel());
        const qint64 target = qint64(m_curTime) + offset;
        if (!inRange(target))
            return;
        // The offset is stored after the range check, so a step out of range leaves the last valid
        // one to be committed.
        m_dragOffset = offset;
        showTime(quint32(target));
        m_dragging = true;
        m_dragTime = quint32(target);
        // The timer is left running if already active, so previews keep coming during a continuous
        // drag.
        if (!m_dragPreviewTimer->isActive())
            m_dragPreviewTimer->start();
        return;
    }
    if (inside) {
        // The offset from the middle is scaled by the span: at width 800 and span 7200, x 200 lies
        // 1800 seconds before the current time.
        const qint64 hovered = qint64(m_curTime)
                + qint64((pos.x() - width() / 2.0) * double(m_span) / std::max(1, width()));
        showLabelTips(quint32(hovered), pos);
    }
}

void FormRecordResultList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_doubleClickClock.isValid() && m_doubleClickClock.elapsed() <= kPressGuardMs)
        return;
    if (m_thread && !m_thread->isQueryQueueEmpty())
        return;
    if (event->button() == Qt::RightButton)
        return;
    const QPoint pos = event->pos();
    qDebug().noquote() << "mouseDoubleClickEvent->curPos = " << pos.x() << "," << pos.y();
    if (!rect().contains(pos))
        return;
    // Here a place right of the middle means later, the opposite sign to a drag, because the
    // clicked time is to become the current one.
    const int offset = int((pos.x() - width() / 2.0) * secondsPerPixel());
    if (!inRange(qint64(m_curTime) + offset))
        return;
    // The following left release finds this offset and commits it in the same way as a drag.
    m_dragOffset = offset;
    m_doubleClickClock.restart();
}

void FormRecordResultList::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    if (event->button() == Qt::LeftButton && m_dragOffset != 0) {
        if (m_dragPreviewTimer->isActive())
            m_dragPreviewTimer->stop();
        // The target is fixed before the drag state is cleared and before operatorMove() runs.
        const quint32 time = quint32(qint64(m_curTime) + m_dragOffset);
        // With the dragging flag down, endDrag() does not show the time again after the move.
        m_dragging = false;
        m_dragTime = 0;
        operatorMove(time, true);
    }
    // Any release ends the drag and its preview.
    endDrag();
}

void FormRecordResultList::leaveEvent(QEvent *event)
{
    hideLabelTips();
    QWidget::leaveEvent(event);
}

bool FormRecordResultList::isDragPreviewRunning() const
{
    return m_dragPreviewTimer->isActive();
}

bool FormRecordResultList::isTipPending() const
{
    return m_tipDelayTimer->isActive();
}

void FormRecordResultList::slot_dragPreview()
{
    // A drag time of 0 stands for no drag, so a late timer tick asks for nothing.
    if (m_dragTime != 0)
        Q_EMIT browse(m_dragTime);
}
