#include "util/windowsplit.h"

namespace windowsplit {

namespace {

// Cells of a rows x columns grid with integer edges that share the area
// without gaps.
QRect cell(const QRect &area, int rows, int columns, int row, int column, int rowSpan = 1, int columnSpan = 1)
{
    const auto edge = [](int start, int length, int parts, int i) { return start + (length * i) / parts; };
    const int x1 = edge(area.x(), area.width(), columns, column);
    const int x2 = edge(area.x(), area.width(), columns, column + columnSpan);
    const int y1 = edge(area.y(), area.height(), rows, row);
    const int y2 = edge(area.y(), area.height(), rows, row + rowSpan);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

void grid(const QRect &area, int rows, int columns, QMap<int, QRect> &rects)
{
    int n = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            rects.insert(++n, cell(area, rows, columns, r, c));
}

// One large window of big x big cells at the top left of a side x side grid,
// the small ones around it.
void oneLarge(const QRect &area, int side, int big, QMap<int, QRect> &rects)
{
    int n = 0;
    rects.insert(++n, cell(area, side, side, 0, 0, big, big));
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            if (r >= big || c >= big)
                rects.insert(++n, cell(area, side, side, r, c));
}

} // namespace

void splitForm(int model, const QRect &area, QMap<int, QRect> &rects)
{
    rects.clear();
    switch (model) {
    case 0: grid(area, 1, 1, rects); break;
    case 12: grid(area, 1, 2, rects); break;
    case 1: grid(area, 2, 2, rects); break;
    case 2: oneLarge(area, 3, 2, rects); break;
    case 3: grid(area, 2, 3, rects); break;
    case 4: oneLarge(area, 4, 3, rects); break;
    case 5: grid(area, 3, 3, rects); break;
    case 6: grid(area, 4, 4, rects); break;
    case 7: grid(area, 4, 8, rects); break;
    case 8: grid(area, 8, 8, rects); break;
    case 10: grid(area, 5, 5, rects); break;
    case 11: grid(area, 6, 6, rects); break;
    default: break;
    }
}

} // namespace windowsplit
