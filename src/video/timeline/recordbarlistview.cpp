/*
 * Shows the rows over a background with separator lines and hands mouse input on to the parent
 * widget by ignoring the events. Only the cursor shape and the pressed flag are handled here;
 * vertical scrolling stays with the base class and is reported through verticalScroll.
 */
#include "video/timeline/recordbarlistview.h"

#include "clientlib/look/qssformathelper.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

namespace {

constexpr int kRowPitch = 14;

} // namespace

RecordBarListView::RecordBarListView(QGraphicsScene *scene, QWidget *parent) : QGraphicsView(scene, parent)
{
    setObjectName(QStringLiteral("RecordBarListView"));
    setCursor(Qt::ArrowCursor);
    setContentsMargins(0, 0, 0, 0);
    // The time moves by dragging the timeline under it, never by scrolling
    // or dragging the view; its rows are cached pictures moved as a group.
    setDragMode(QGraphicsView::NoDrag);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setOptimizationFlag(QGraphicsView::IndirectPainting, true);
    setCacheMode(QGraphicsView::CacheBackground);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setFocusPolicy(Qt::NoFocus);
}

void RecordBarListView::setRowCount(int rows)
{
    m_rowCount = rows;
    viewport()->update();
}

void RecordBarListView::drawBackground(QPainter *painter, const QRectF &rect)
{
    const QColor color = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_color_3"));
    painter->setBrush(color);
    painter->setPen(color);
    painter->fillRect(rect, color);
    for (int i = 0; i <= m_rowCount - 2; ++i) {
        const qreal y = rect.top() + kRowPitch * (i + 1) - 1;
        painter->drawLine(QPointF(0, y), QPointF(viewport()->width(), y));
    }
}

void RecordBarListView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    // The base class may accept the press, so ignore() has to come after it for the parent to
    // receive the event.
    QGraphicsView::mousePressEvent(event);
    // The timeline under the view drags the time.
    event->ignore();
}

void RecordBarListView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed)
        setCursor(Qt::SizeHorCursor);
    event->ignore();
}

void RecordBarListView::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    setCursor(Qt::ArrowCursor);
    event->ignore();
}

void RecordBarListView::paintEvent(QPaintEvent *event)
{
    QGraphicsView::paintEvent(event);
}

void RecordBarListView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
}

void RecordBarListView::scrollContentsBy(int dx, int dy)
{
    // The base class scrolls first, so receivers of the signal see the view at its new position.
    QGraphicsView::scrollContentsBy(dx, dy);
    if (dy != 0)
        Q_EMIT verticalScroll(dy);
}

void RecordBarListView::wheelEvent(QWheelEvent *event)
{
    // A turn of (120, 40) is accepted and dropped here; (0, 120) and an even (60, 60) go on to the
    // base class.
    if (qAbs(event->angleDelta().x()) > qAbs(event->angleDelta().y())) {
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}
