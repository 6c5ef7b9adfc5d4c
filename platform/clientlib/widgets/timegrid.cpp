/*
 * Paints a grid of on/off cells, kept in one flat vector at row * kSlots + slot, and lets a
 * left-button drag mark or clear a rectangle of them. A press fixes the drag's mark and copies the
 * cells, each move rebuilds the grid from that copy, and the release ends the drag. Changes made
 * by calls such as DrawColor repaint without emitting cellsChanged; applyDrag does emit it. The
 * widget covers its parent and follows its size through an event filter.
 */
#include "clientlib/widgets/timegrid.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace {
const QColor kMarked(47, 128, 237);
const QColor kEmpty(36, 38, 46);
const QColor kLine(50, 52, 60);
} // namespace

TimeGrid::TimeGrid(QWidget *parent) : BaseWidget(parent), m_cells(kRows * kSlots, false)
{
    setObjectName(QStringLiteral("TimeGrid"));
    initForm();
}

void TimeGrid::initForm()
{
    setMouseTracking(false);
    if (QWidget *host = parentWidget()) {
        setGeometry(host->rect());
        host->installEventFilter(this);
    }
}

bool TimeGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is only observed, so the parent still handles its own resize.
    return BaseWidget::eventFilter(watched, event);
}

void TimeGrid::getColoredCellVec(QVector<int> &cells) const
{
    cells.clear();
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells.at(i))
            cells.append(i);
    }
}

// Adds to the marks already there. A slot is marked if the range covers even part of it; the end
// is exclusive, so a range ending exactly where a slot starts leaves that slot alone.
void TimeGrid::DrawColor(int weekDay, int start, int end)
{
    if (weekDay < 0 || weekDay >= kRows || end <= start)
        return;
    for (int s = 0; s < kSlots; ++s) {
        const int from = s * kSlotSeconds;
        if (from < end && from + kSlotSeconds > start)
            m_cells[weekDay * kSlots + s] = true;
    }
    update();
}

void TimeGrid::clearAllSelection()
{
    m_cells.fill(false);
    update();
}

void TimeGrid::resetAllSelection()
{
    // Also drops a drag in progress, so further moves change nothing until the next press.
    m_dragFrom = -1;
    clearAllSelection();
}

// The argument is the row number times 24: 48 clears row 2.
void TimeGrid::clearLineSelection(int rowTimes24)
{
    const int row = rowTimes24 / 24;
    if (row < 0 || row >= kRows)
        return;
    for (int s = 0; s < kSlots; ++s)
        m_cells[row * kSlots + s] = false;
    update();
}

bool TimeGrid::isMarked(int row, int slot) const
{
    if (row < 0 || row >= kRows || slot < 0 || slot >= kSlots)
        return false;
    return m_cells.at(row * kSlots + slot);
}

// Multiplying before dividing spreads leftover pixels over the grid. Each cell's right edge is
// computed like the next one's left edge, so there are no gaps and the last cell ends at the
// widget's border.
QRect TimeGrid::cellRect(int row, int slot) const
{
    const int left = slot * width() / kSlots;
    const int right = (slot + 1) * width() / kSlots;
    const int top = row * height() / kRows;
    const int bottom = (row + 1) * height() / kRows;
    return QRect(left, top, right - left, bottom - top);
}

int TimeGrid::cellAt(const QPoint &pos) const
{
    // Besides points outside, this catches an empty widget, whose size would be a zero divisor
    // below.
    if (width() <= 0 || height() <= 0 || !rect().contains(pos))
        return -1;
    const int slot = qBound(0, pos.x() * kSlots / width(), kSlots - 1);
    const int row = qBound(0, pos.y() * kRows / height(), kRows - 1);
    return row * kSlots + slot;
}

void TimeGrid::mousePressEvent(QMouseEvent *event)
{
    const int cell = event->button() == Qt::LeftButton ? cellAt(event->pos()) : -1;
    if (cell < 0) {
        BaseWidget::mousePressEvent(event);
        return;
    }
    m_dragFrom = cell;
    // The first cell decides for the whole drag: starting on an empty cell marks, starting on a
    // marked one clears.
    m_dragMarks = !m_cells.at(cell);
    // Must be copied before applyDrag, which restores the cells from it.
    m_beforeDrag = m_cells;
    applyDrag(cell);
}

void TimeGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragFrom < 0)
        return;
    // Outside the grid the drag keeps to its nearest edge.
    const QPoint pos(qBound(0, event->pos().x(), width() - 1), qBound(0, event->pos().y(), height() - 1));
    const int cell = cellAt(pos);
    if (cell >= 0)
        applyDrag(cell);
}

void TimeGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragFrom < 0) {
        BaseWidget::mouseReleaseEvent(event);
        return;
    }
    // Applies the final position while the drag is still open; once m_dragFrom is -1 the move
    // handler returns at once.
    mouseMoveEvent(event);
    m_dragFrom = -1;
    m_beforeDrag.clear();
}

// The rectangle between the drag's first cell and this one takes the drag's
// mark; every other cell goes back to what it was, so dragging back shrinks
// the rectangle.
void TimeGrid::applyDrag(int toCell)
{
    // Division gives the row and the remainder the slot; taking the smaller and larger of each
    // lets the drag run in any direction.
    const int r0 = qMin(m_dragFrom / kSlots, toCell / kSlots);
    const int r1 = qMax(m_dragFrom / kSlots, toCell / kSlots);
    const int s0 = qMin(m_dragFrom % kSlots, toCell % kSlots);
    const int s1 = qMax(m_dragFrom % kSlots, toCell % kSlots);
    m_cells = m_beforeDrag;
    for (int r = r0; r <= r1; ++r) {
        for (int s = s0; s <= s1; ++s)
            m_cells[r * kSlots + s] = m_dragMarks;
    }
    update();
    Q_EMIT cellsChanged();
}

void TimeGrid::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    for (int r = 0; r < kRows; ++r) {
        for (int s = 0; s < kSlots; ++s) {
            const QRect cell = cellRect(r, s);
            painter.fillRect(cell, m_cells.at(r * kSlots + s) ? kMarked : kEmpty);
            painter.setPen(kLine);
            // A one-pixel outline reaches one pixel past its rectangle to the right and below, so
            // the rectangle is shrunk to stay inside the cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
}
