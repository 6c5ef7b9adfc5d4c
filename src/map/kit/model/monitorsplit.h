#pragma once

// The map pages' split modes and where a camera's line meets its window.
// The cells themselves are the client library's
// (VideoSubWinFactory::splitForm): 0 the map alone; 9 four cells (the map
// on the left two thirds, windows 2 to 4 in a column down the right); 3 six
// cells (the map over two rows and two columns top left, windows 2 and 3
// down the right, 4 to 6 along the bottom). Window 1 is the map's cell.

#include <QtCore/QPoint>
#include <QtCore/QRect>

namespace MonitorSplit {

constexpr int kMapOnly = 0;
constexpr int kFour = 9;
constexpr int kSix = 3;
// Windows made for the largest split.
constexpr int kWindows = 6;

// Where the line from a camera meets its window: the middle of the side
// that faces the map, else the top-left corner.
QPoint windowAnchor(int mode, int window, const QRect &r);
// A saved mode as a split the page knows (0, 9 or 3); a negative or
// unreadable one is -1.
int modeOfText(const QString &text);

} // namespace MonitorSplit
