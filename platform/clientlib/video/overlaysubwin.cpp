/*
 * Lets the operator edit a motion grid or shapes with the mouse and paints them over the video.
 * Mouse handlers turn the pointer's place into video coordinates with toVideo, change the kept
 * cells, areas, lines or pairs and ask for a repaint; paintOverlay brings them back to the window
 * through toWidget. A shape being drawn waits in m_drawing until a release, or the double click
 * for a polygon, moves it into its store. One numbering runs over the single lines and then the
 * pairs, and selection, painting and setDirect share it.
 */
#include "clientlib/video/overlaysubwin.h"

#include <QtCore/QLineF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

using videooverlay::kGridColumns;
using videooverlay::kGridRows;

namespace {

constexpr int kCells = kGridColumns * kGridRows;
// How near (window pixels) a click must be to a line to select it.
constexpr double kPickDistance = 6.0;

// Projects p onto the segment and clamps to its ends, so a click beyond an end measures to that
// end. From (0,0) to (10,0), the point (5,3) gives t 0.5 and distance 3, while (13,4) gives t 1.3,
// clamped to 1, and distance 5. A segment of no length keeps t at 0 and avoids a division by zero.
double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

OverlaySubWin::OverlaySubWin(QWidget *parent) : VideoSubWin(parent), m_cells(kCells, false)
{
    // Without tracking, move events come only while a button is held, which is all that dragging
    // needs.
    setMouseTracking(false);
}

OverlaySubWin::~OverlaySubWin() = default;

// The space the grid is divided over: the extent set by the page first, then the video's size,
// then the window's.
QSizeF OverlaySubWin::videoExtent() const
{
    if (!m_extent.isEmpty())
        return m_extent;
    const QSize video = videoSize();
    return video.isValid() && !video.isEmpty() ? QSizeF(video) : QSizeF(size());
}

// With an extent set, the point is scaled from the picture's rectangle to that extent: for an
// extent of 704 x 576 and a picture of 352 x 288 at (10,0), window point (186,144) becomes
// (352,288). Points beside the picture are not clamped, so they can come out negative or past the
// extent.
QPointF OverlaySubWin::toVideo(const QPointF &widgetPoint) const
{
    if (!m_extent.isEmpty()) {
        // The picture's place, or the whole window until a frame is known.
        const QRectF frame = videoFrameRect().isEmpty() ? QRectF(rect()) : videoFrameRect();
        if (frame.isEmpty())
            return widgetPoint;
        return QPointF((widgetPoint.x() - frame.x()) * m_extent.width() / frame.width(),
                       (widgetPoint.y() - frame.y()) * m_extent.height() / frame.height());
    }
    return videoFrameRect().isEmpty() ? widgetPoint : widgetToVideo(widgetPoint);
}

// The inverse of toVideo, with the same fallbacks in the same order. The two must change together,
// or shapes would be painted away from where they were clicked.
QPointF OverlaySubWin::toWidget(const QPointF &videoPoint) const
{
    if (!m_extent.isEmpty()) {
        const QRectF frame = videoFrameRect().isEmpty() ? QRectF(rect()) : videoFrameRect();
        return QPointF(frame.x() + videoPoint.x() * frame.width() / m_extent.width(),
                       frame.y() + videoPoint.y() * frame.height() / m_extent.height());
    }
    return videoFrameRect().isEmpty() ? videoPoint : videoToWidget(videoPoint);
}

void OverlaySubWin::setOverlayKind(int kind)
{
    // The shapes and cells go even when the kind is the one already set; the draw type, limits and
    // extent stay.
    m_kind = kind;
    clearDraw(true);
}

void OverlaySubWin::setDrawType(DrawType type)
{
    m_type = type;
    // A half-drawn shape of the former type is dropped, since its points would be read differently
    // under the new one. Finished shapes stay.
    m_drawing.clear();
    update();
}

TripWireRegion *OverlaySubWin::lineAt(int line)
{
    if (line < 0)
        return nullptr;
    if (line < int(m_lines.size()))
        return &m_lines[size_t(line)];
    // After the single lines, the lines of the pairs: two a pair.
    const size_t k = size_t(line - int(m_lines.size()));
    if (k / 2 >= m_pairs.size())
        return nullptr;
    MultiTripWireRegion &pair = m_pairs[k / 2];
    return k % 2 ? &pair.second : &pair.first;
}

void OverlaySubWin::setDirect(int line, Direct direction)
{
    if (TripWireRegion *l = lineAt(line))
        l->direct = direction;
    update();
}

// Erasing a single line moves the numbers of the lines after it, the pairs' included, down by one,
// which is why the selection is reset.
void OverlaySubWin::clearDraw(bool all)
{
    m_drawing.clear();
    m_dragging = false;
    // Short of everything, the line the operator selected goes.
    if (!all && m_selectedLine >= 0 && m_selectedLine < int(m_lines.size())) {
        m_lines.erase(m_lines.begin() + m_selectedLine);
        m_selectedLine = -1;
    }
    if (all) {
        std::fill(m_cells.begin(), m_cells.end(), false);
        m_areas.clear();
        m_lines.clear();
        m_pairs.clear();
        m_selectedLine = -1;
    }
    update();
}

// Replaces the whole selection. Numbers outside the grid are skipped and a repeated number has no
// further effect.
void OverlaySubWin::setCellNoList(const std::vector<int> &cells)
{
    std::fill(m_cells.begin(), m_cells.end(), false);
    for (int c : cells) {
        if (c >= 0 && c < kCells)
            m_cells[size_t(c)] = true;
    }
    update();
}

// The numbers come back in ascending order, each once, whatever order they were set in.
void OverlaySubWin::getCellNoList(std::vector<int> &cells) const
{
    cells.clear();
    for (int c = 0; c < kCells; ++c) {
        if (m_cells[size_t(c)])
            cells.push_back(c);
    }
}

// Areas are taken as given: the limits on areas and points apply to drawing with the mouse, not to
// what a page sets.
void OverlaySubWin::setTargetArea(const std::vector<QPolygonF> &areas)
{
    m_areas = areas;
    update();
}

void OverlaySubWin::getTargetArea(std::vector<QPolygonF> &areas) const
{
    areas = m_areas;
}

namespace {

// Lines are kept with their Direct value (the painting's); callers get the
// code 0 (AtoB), 1 (BtoA) or 2 (Both).
TripWireRegion keptLine(TripWireRegion line)
{
    if (line.direct >= 0 && line.direct <= 2)
        line.direct += Direct_AtoB;
    return line;
}

// Undoes keptLine for values inside the Direct range and passes others through. Each getter
// applies it to a copy, so the kept line still has the value that painting compares against.
TripWireRegion givenLine(TripWireRegion line)
{
    if (line.direct >= Direct_AtoB && line.direct <= Direct_Both)
        line.direct -= Direct_AtoB;
    return line;
}

} // namespace

void OverlaySubWin::setTargetArea(const std::vector<TripWireRegion> &lines)
{
    m_lines.clear();
    for (const TripWireRegion &l : lines)
        m_lines.push_back(keptLine(l));
    // The old number could now mean another line, or none.
    m_selectedLine = -1;
    update();
}

void OverlaySubWin::getTargetArea(std::vector<TripWireRegion> &lines) const
{
    lines.clear();
    for (const TripWireRegion &l : m_lines)
        lines.push_back(givenLine(l));
}

void OverlaySubWin::setTargetArea(const std::vector<MultiTripWireRegion> &pairs)
{
    m_pairs.clear();
    for (const MultiTripWireRegion &p : pairs)
        m_pairs.push_back({keptLine(p.first), keptLine(p.second)});
    // Pairs share the numbering of the single lines, so the selection is dropped here too.
    m_selectedLine = -1;
    update();
}

// A pair whose second line is not drawn yet is returned as well, with a second line that starts
// and ends at the first one's end.
void OverlaySubWin::getTargetArea(std::vector<MultiTripWireRegion> &pairs) const
{
    pairs.clear();
    for (const MultiTripWireRegion &p : m_pairs)
        pairs.push_back({givenLine(p.first), givenLine(p.second)});
}

// Cells are numbered row by row from the top left. In an extent of 704 x 576 a cell is 32 x 32, so
// point (100,50) falls in column 3, row 1, which is cell 25.
int OverlaySubWin::cellAt(const QPointF &videoPoint) const
{
    const QSizeF extent = videoExtent();
    // The right and bottom edges count as outside: x equal to the width would give column 22,
    // which is really the first cell of the next row.
    if (extent.isEmpty() || videoPoint.x() < 0 || videoPoint.y() < 0 || videoPoint.x() >= extent.width()
        || videoPoint.y() >= extent.height())
        return -1;
    const int column = int(videoPoint.x() * kGridColumns / extent.width());
    const int row = int(videoPoint.y() * kGridRows / extent.height());
    return row * kGridColumns + column;
}

// The types drawn by one drag from start to end. mouseReleaseEvent decides which store the result
// goes to.
bool OverlaySubWin::isLineType() const
{
    return m_type == DrawType_Line || m_type == DrawType_TripWire || m_type == DrawType_CountLine
           || m_type == DrawType_DoubleWire;
}

void OverlaySubWin::paintOverlay(QPainter &painter, const QRectF &frameRect)
{
    if (m_kind < 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_kind == 0) {
        const QSizeF extent = videoExtent();
        const double cw = extent.width() / kGridColumns;
        const double ch = extent.height() / kGridRows;
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
        for (int c = 0; c < kCells; ++c) {
            // The integer division comes first and yields the row: cell 25 is column 3, row 1.
            const QPointF topLeft(c % kGridColumns * cw, c / kGridColumns * ch);
            const QRectF cell(toWidget(topLeft), toWidget(topLeft + QPointF(cw, ch)));
            if (m_cells[size_t(c)])
                painter.fillRect(cell, QColor(255, 60, 60, 110));
            painter.drawRect(cell);
        }
    } else {
        painter.setPen(QPen(QColor(40, 220, 90), 2));
        for (const QPolygonF &area : m_areas) {
            QPolygonF shown;
            for (const QPointF &p : area)
                shown << toWidget(p);
            // Areas also hold single points and plain lines, told apart by their number of points.
            if (shown.size() == 1)
                painter.drawEllipse(shown.first(), 4, 4);
            else if (shown.size() == 2)
                painter.drawLine(shown.at(0), shown.at(1));
            else
                painter.drawPolygon(shown);
        }
        const auto drawLine = [&](const TripWireRegion &l, bool selected, const QColor &colour) {
            painter.setPen(QPen(selected ? QColor(255, 200, 0) : colour, 2));
            const QPointF a = toWidget(l.start);
            const QPointF b = toWidget(l.end);
            painter.drawLine(a, b);
            // The crossing direction: an arrow across the middle.
            const QPointF mid = (a + b) / 2;
            // The line turned by a quarter. For a line drawn from left to right it points down the
            // window, as y grows downwards.
            const QPointF normal(-(b - a).y(), (b - a).x());
            const double len = std::hypot(normal.x(), normal.y());
            // A line of no length has no direction to divide by.
            if (len > 0) {
                const QPointF n = normal / len * 14;
                // Each test excludes the opposite direction, so Both draws the two strokes: AtoB
                // on the normal's side, BtoA on the other.
                if (l.direct != Direct_BtoA)
                    painter.drawLine(mid, mid + n);
                if (l.direct != Direct_AtoB)
                    painter.drawLine(mid, mid - n);
            }
        };
        for (size_t i = 0; i < m_lines.size(); ++i)
            drawLine(m_lines[i], int(i) == m_selectedLine, QColor(40, 220, 90));
        for (size_t k = 0; k < m_pairs.size(); ++k) {
            // The same numbering as lineAt: with 3 single lines, pair 1 holds the numbers 5 and 6.
            const int first = int(m_lines.size() + 2 * k);
            drawLine(m_pairs[k].first, first == m_selectedLine, QColor(40, 180, 255));
            // A pair still being drawn has a second line of no length.
            if (m_pairs[k].second.start != m_pairs[k].second.end)
                drawLine(m_pairs[k].second, first + 1 == m_selectedLine, QColor(40, 180, 255));
        }
        if (!m_drawing.isEmpty()) {
            painter.setPen(QPen(QColor(255, 200, 0), 2, Qt::DashLine));
            QPolygonF shown;
            for (const QPointF &p : m_drawing)
                shown << toWidget(p);
            // Left open, because the shape is not finished.
            painter.drawPolyline(shown);
        }
    }
    painter.restore();
    Q_UNUSED(frameRect)
}

void OverlaySubWin::mousePressEvent(QMouseEvent *event)
{
    VideoSubWin::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || m_kind < 0)
        return;
    const QPointF v = toVideo(event->localPos());
    if (m_kind == 0) {
        const int cell = cellAt(v);
        if (cell >= 0) {
            // The first cell decides the whole drag: starting on a clear cell sets the cells
            // passed over, starting on a set one clears them.
            m_paintCells = !m_cells[size_t(cell)];
            m_cells[size_t(cell)] = m_paintCells;
            m_dragging = true;
            update();
        }
        return;
    }
    // A click on a line selects it, the lines of pairs included.
    const int lineCount = int(m_lines.size() + 2 * m_pairs.size());
    // The test is made in window pixels, so the reach is the same at any picture size. A hit
    // returns before the drawing below, so no new shape can begin on top of a line.
    for (int i = 0; i < lineCount; ++i) {
        const TripWireRegion *l = lineAt(i);
        if (l && l->start != l->end
            && distanceToSegment(event->localPos(), toWidget(l->start), toWidget(l->end)) <= kPickDistance) {
            m_selectedLine = i;
            Q_EMIT selectLine(i + 1); // counted from 1
            update();
            return;
        }
    }
    switch (m_type) {
    // Each point is an area of its own with one corner, which is why m_maxPoints limits the number
    // of areas here, but the corners of one area for a polygon.
    case DrawType_Point:
        if (m_areas.size() < m_maxPoints)
            m_areas.push_back(QPolygonF() << v);
        break;
    case DrawType_Polygon:
        if (m_areas.size() < m_maxAreas && unsigned(m_drawing.size()) < m_maxPoints)
            m_drawing << v;
        break;
    default:
        if (isLineType()) {
            m_drawing.clear();
            // Both ends start at the press, and the drag then moves the second.
            m_drawing << v << v;
            m_dragging = true;
        }
        break;
    }
    update();
}

void OverlaySubWin::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPointF v = toVideo(event->localPos());
    if (m_kind == 0) {
        const int cell = cellAt(v);
        // Leaving the picture during a drag paints nothing, and the drag goes on when the pointer
        // returns.
        if (cell >= 0)
            m_cells[size_t(cell)] = m_paintCells;
    } else if (m_drawing.size() == 2) {
        m_drawing[1] = v;
    }
    update();
}

void OverlaySubWin::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging && m_kind == 1 && m_drawing.size() == 2) {
        m_drawing[1] = toVideo(event->localPos());
        // A click without movement leaves no line.
        if (m_drawing[0] != m_drawing[1]) {
            TripWireRegion line{m_drawing[0], m_drawing[1], Direct_Both};
            if (m_type == DrawType_Line) {
                // A plain line is kept as an area of two points, so it has no direction and cannot
                // be selected by a click.
                if (m_areas.size() < m_maxAreas)
                    m_areas.push_back(m_drawing);
            } else if (m_type == DrawType_DoubleWire) {
                // Lines pair up: the second line of a pair completes it.
                if (!m_pairs.empty() && m_pairs.back().second.start == m_pairs.back().second.end)
                    m_pairs.back().second = line;
                else if (m_pairs.size() < m_maxAreas)
                    m_pairs.push_back({line, TripWireRegion{line.end, line.end, Direct_Both}});
            } else if (m_lines.size() < m_maxAreas) {
                m_lines.push_back(line);
            }
        }
        m_drawing.clear();
    }
    m_dragging = false;
    update();
}

void OverlaySubWin::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_kind == 1 && m_type == DrawType_Polygon) {
        // The double click's second press has already added its point once
        // more, where the first press put it: the corner counts once.
        const int n = int(m_drawing.size());
        // Measured in the window, like the pick. When the corner limit kept the repeated point
        // out, the last two points are separate corners, and the distance leaves them both in
        // place.
        if (n >= 2 && QLineF(toWidget(m_drawing.at(n - 1)), toWidget(m_drawing.at(n - 2))).length() <= kPickDistance)
            m_drawing.removeLast();
        finishPolygon();
        return;
    }
    VideoSubWin::mouseDoubleClickEvent(event);
}

// Fewer than three corners enclose nothing and are dropped, as is a polygon beyond the limit.
void OverlaySubWin::finishPolygon()
{
    if (m_drawing.size() >= 3 && m_areas.size() < m_maxAreas)
        m_areas.push_back(m_drawing);
    m_drawing.clear();
    update();
}
