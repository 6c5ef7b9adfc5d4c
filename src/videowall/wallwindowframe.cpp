/*
 * Works out the geometry of dragging a wall window by its frame, keeping no state between calls.
 * zoneAt turns a position into a border zone, cursorOf picks the pointer for it, and dragged turns
 * the zone and the mouse's offset into a new rectangle. The caller keeps the zone and the pressed
 * rectangle for the length of the drag. zoneAt never answers Moving, so the caller has to choose
 * that zone itself for a press inside the frame.
 */
#include "videowall/wallwindowframe.h"

#include <algorithm>

namespace wallwindowframe {

Zone zoneAt(const QSize &size, int padding, const QPoint &pos)
{
    const int w = size.width(), h = size.height(), p = padding;
    // The edges leave out the corner squares, so in a frame at least twice the padding each way no
    // two zones overlap. At 100 x 60 with padding 5, Left spans x 0 to 4 and y 5 to 54, and (97,
    // 2) is TopRight.
    const struct {
        Zone zone;
        QRect rect;
    } zones[] = {{Left, QRect(0, p, p, h - 2 * p)},       {Right, QRect(w - p, p, p, h - 2 * p)},
                 {Top, QRect(p, 0, w - 2 * p, p)},        {Bottom, QRect(p, h - p, w - 2 * p, p)},
                 {TopLeft, QRect(0, 0, p, p)},            {TopRight, QRect(w - p, 0, p, p)},
                 {BottomLeft, QRect(0, h - p, p, p)},     {BottomRight, QRect(w - p, h - p, p, p)}};
    for (const auto &z : zones) {
        if (z.rect.contains(pos))
            return z.zone;
    }
    return NoZone;
}

Qt::CursorShape cursorOf(Zone zone)
{
    switch (zone) {
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case TopRight:
    case BottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Moves and left or top edges add delta to `now`, while right and bottom edges add it to the
// pressed size. For the former, delta must be measured against the window's present place, or
// repeated steps would add the same distance again.
bool dragged(Zone zone, const QRect &now, const QRect &pressed, const QPoint &delta, const QSize &canvas,
             const QSize &least, QRect *to)
{
    const int canvasW = canvas.width(), canvasH = canvas.height();
    const int x = now.x(), y = now.y(), w = now.width(), h = now.height();
    const QRect &p0 = pressed;
    const int dx = delta.x(), dy = delta.y();
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a
    // window larger than the canvas sits at 0. On a canvas 960 wide, a window 400 wide at 500
    // moved by 100 stops at 560.
    if (zone == Moving) {
        *to = QRect(std::clamp(x + dx, 0, std::max(0, canvasW - w)), std::clamp(y + dy, 0, std::max(0, canvasH - h)),
                    w, h);
        return true;
    }
    // The corners' left and top edges stop at the least size and at the
    // canvas's left and top.
    const auto leftEdge = [&](int *nx, int *nw) {
        *nw = w - dx;
        *nx = x + dx;
        // Both branches keep the right edge where it is. With x 100, width 200 and a least width
        // of 80, a step of 150 gives x 220 and width 80; a step of -130 gives x 0 and width 300.
        if (*nw < least.width()) {
            *nx = x + w - least.width();
            *nw = least.width();
        } else if (*nx < 0) {
            *nx = 0;
            *nw = x + w;
        }
    };
    const auto topEdge = [&](int *ny, int *nh) {
        *nh = h - dy;
        *ny = y + dy;
        if (*nh < least.height()) {
            *ny = y + h - least.height();
            *nh = least.height();
        } else if (*ny < 0) {
            *ny = 0;
            *nh = y + h;
        }
    };
    // The left or top edge alone: a step below the least size is ignored,
    // the canvas's edge stops it.
    const auto nearEdge = [](int at, int length, int d, int leastLength, int *nAt, int *nLength) {
        *nLength = length - d;
        *nAt = at + d;
        // The outputs already hold the refused values, but the caller returns at once, so *to
        // stays untouched.
        if (*nLength < leastLength)
            return false;
        if (*nAt < 0) {
            *nAt = 0;
            *nLength = at + length;
        }
        return true;
    };
    int nx = x, ny = y, nw = w, nh = h;
    switch (zone) {
    case Left:
        if (!nearEdge(x, w, dx, least.width(), &nx, &nw))
            return false;
        // The axis that is not dragged is put back to what it was at the press.
        ny = p0.y();
        nh = p0.height();
        break;
    case Right:
        nx = p0.x();
        ny = p0.y();
        nh = p0.height();
        // Growth ends at the canvas's right edge: pressed at x 500 with width 400 on a canvas of
        // 960, a step of 100 gives 460, not 500.
        nw = std::min(p0.width() + dx, canvasW - p0.x());
        break;
    case Top:
        if (!nearEdge(y, h, dy, least.height(), &ny, &nh))
            return false;
        nx = p0.x();
        nw = p0.width();
        break;
    case Bottom:
        nx = p0.x();
        ny = p0.y();
        nw = p0.width();
        nh = std::min(p0.height() + dy, canvasH - p0.y());
        break;
    case TopLeft:
        leftEdge(&nx, &nw);
        topEdge(&ny, &nh);
        break;
    case TopRight:
        nw = std::min(p0.width() + dx, canvasW - x);
        topEdge(&ny, &nh);
        break;
    case BottomLeft:
        leftEdge(&nx, &nw);
        nh = p0.height() + dy;
        if (nh >= least.height())
            nh = std::min(nh, canvasH - y);
        break;
    case BottomRight:
        nw = std::min(p0.width() + dx, canvasW - x);
        nh = std::min(p0.height() + dy, canvasH - y);
        break;
    default:
        return false;
    }
    // A right or bottom edge never takes the window below its least size.
    *to = QRect(nx, ny, std::max(nw, least.width()), std::max(nh, least.height()));
    return true;
}

} // namespace wallwindowframe
