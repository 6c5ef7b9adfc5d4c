#pragma once

// How a wall window draws its sub-windows: each a filled cell of the grid
// with its label (the channel's name for one source, the count for a
// tour), and the selected one's frame, in the look's colours.

#include "videowall/videowalldata.h"

#include <QtCore/QMap>
#include <QtCore/QRect>
#include <QtCore/QString>

class QPainter;

namespace wallwindowpaint {

// Where a text goes in a sub-window: centred, or 4 pixels in from the
// left when it does not fit with 8 to spare (shown then elided).
QRect labelRect(const QRect &r, const QString &text, QString *shown);
// The sub-windows whose cells meet exposed (a move exposes a strip of the
// window; the rest is drawn already), then the frame of selection unless it
// is null, highlighted while the window is the canvas's selected one.
void paint(QPainter &painter, const QMap<int, QRect> &cells, const QMap<int, VideoWallSubWindowData> &subWindows,
           const QRect &exposed, const QRect &selection, bool windowSelected);

} // namespace wallwindowpaint
