#pragma once

#include <QtCore/QHash>
#include <QtCore/QRect>
#include <QtCore/QString>

class QPainter;
class ScreenGridLayout;

// One screen of the wall as the canvas shows it.
struct WallScreenCell
{
    int screenNo = 0;
    int row = 0;
    int col = 0;
    QRect rect;
    // Drawn in the middle of the screen: the name of the outlet feeding it.
    QString label;
    // The outlet channel feeding the screen; empty: none.
    QString outletUid;
};

namespace videowall {
// Paints the screens that meet exposed: each one's outlet name on one line,
// and on a screen no outlet feeds the "no output" picture (at a fifth of the
// screen's width when it would be larger). The grid lines are not drawn here.
void paintScreenCells(QPainter &painter, const QHash<int, WallScreenCell> &cells, const ScreenGridLayout &grid,
                      const QRect &exposed);
} // namespace videowall
