// FormGridRecordResultList's mouse: a press, a drag that moves the bars,
// the release that plays from there, and a double click.

#include "video/grid/formgridrecordresultlist.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "message/videoerrors.h"
#include "video/grid/gridrecordbar.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/recordbarlistview.h"
#include "video/timeline/recordtime.h"
#include "video/timeline/timescale.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QMouseEvent>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

constexpr qint64 kDebounceMs = 500;
constexpr qint64 kMoveIntervalMs = 100;

} // namespace

// ---- mouse ----

void FormGridRecordResultList::mousePressEvent(QMouseEvent *event)
{
    BaseWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton || (m_thread && !m_thread->isQueryQueueEmpty()))
        return;
    if (m_pressTimer.isValid() && m_pressTimer.elapsed() < kDebounceMs)
        return;
    m_dragging = true;
    m_pressX = event->pos().x();
    m_pressTimer.restart();
}

void FormGridRecordResultList::mouseMoveEvent(QMouseEvent *event)
{
    BaseWidget::mouseMoveEvent(event);
    if (!m_dragging)
        return;
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    if (nowMs - m_lastMoveMs < kMoveIntervalMs)
        return;
    m_lastMoveMs = nowMs;
    if (!rect().contains(event->pos()) || m_pressX == 0)
        return;
    const qint64 move = qint64(m_pressX - event->pos().x()) * 2 * qint64(m_span) / scaleWidth();
    if (!withinBounds(qint64(m_curTime) + move))
        return;
    m_pendingMove = int(move - move % snapUnit());
    showTime(quint32(qint64(m_curTime) + m_pendingMove));
}

void FormGridRecordResultList::mouseReleaseEvent(QMouseEvent *event)
{
    BaseWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_dragging || m_pendingMove == 0)
        return;
    m_curTime = quint32(qint64(m_curTime) + m_pendingMove);
    showTime(m_curTime);
    m_dragging = false;
    m_pressX = 0;
    m_pendingMove = 0;
    applyRequeryRule(m_curTime);
    Q_EMIT showtime(m_curTime);
}

void FormGridRecordResultList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_doubleClickTimer.isValid() && m_doubleClickTimer.elapsed() < kDebounceMs)
        return;
    if ((m_thread && !m_thread->isQueryQueueEmpty()) || event->button() == Qt::RightButton)
        return;
    if (!rect().contains(event->pos()))
        return;
    const qint64 move = qint64(event->pos().x() - width() / 2) * 2 * qint64(m_span) / scaleWidth();
    if (!withinBounds(qint64(m_curTime) + move))
        return;
    m_pendingMove = int(move - move % snapUnit());
    m_doubleClickTimer.restart();
}
