#pragma once

// A wall window's frame, without widgets: the eight zones of its border
// (each edge, each corner, `padding` pixels deep), the cursor each shows,
// and where a drag that pressed one of them, or the inside, puts the
// window on its canvas.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

namespace wallwindowframe {

enum Zone { NoZone, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Moving };

// The border zone at pos in a frame of size; NoZone inside it.
Zone zoneAt(const QSize &size, int padding, const QPoint &pos);
// The resize cursor of a border zone; the arrow elsewhere.
Qt::CursorShape cursorOf(Zone zone);
// Where the window goes when the mouse is delta away from the press:
// `now` is its geometry, `pressed` where the press found it, both in the
// canvas. A move stays inside the canvas; an edge stops at the canvas's
// edge and at the least size. False when the step changes nothing (no
// zone, or a left or top edge alone pushed below the least size).
bool dragged(Zone zone, const QRect &now, const QRect &pressed, const QPoint &delta, const QSize &canvas,
             const QSize &least, QRect *to);

} // namespace wallwindowframe
