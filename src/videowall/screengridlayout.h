#pragma once

// The geometry of a wall's screen grid, without widgets: rows x columns
// cells of whole pixels in a widget of a given size, numbered from 1 row by
// row, the separator lines between them, and where a name goes in a cell.
// A wall of no rows or columns is drawn as one. A point on a cell's left or
// top edge lies in it.

#include <QtCore/QLine>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <vector>

class QFontMetrics;

struct ScreenGridCell
{
    int screenNo = 0;
    int row = 0;
    int col = 0;
    QRect rect;
};

class ScreenGridLayout
{
public:
    ScreenGridLayout() = default;
    // The last cell of a row or column ends margin pixels before the
    // border (the layout dialog's grid keeps 2 off it, the wall canvas none).
    ScreenGridLayout(int rows, int cols, const QSize &size, int margin = 2);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    const std::vector<ScreenGridCell> &cells() const { return m_cells; }
    const std::vector<QLine> &rowLines() const { return m_rowLines; }
    const std::vector<QLine> &colLines() const { return m_colLines; }

    // Null when the point lies in no cell (the pixels right of or below the
    // last whole cell belong to none).
    const ScreenGridCell *cellAt(const QPoint &point) const;
    const ScreenGridCell *cell(int screenNo) const;
    // A cell's rectangle as fractions of the grid.
    QRectF scales(const ScreenGridCell &cell) const;

    // Where a text goes in a cell: kind 1 a screen name (above the middle
    // when two lines fit), kind 2 an outlet name (in the middle); a text
    // wider than the cell less 8 pixels is elided (shown gets the elided
    // text, the rectangle keeps the full width). elided tells whether it was.
    QRect textRect(const ScreenGridCell &cell, int kind, const QString &text, const QFontMetrics &metrics,
                   QString *shown = nullptr, bool *elided = nullptr) const;

private:
    int m_rows = 1;
    int m_cols = 1;
    QSize m_size;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    std::vector<ScreenGridCell> m_cells;
    std::vector<QLine> m_rowLines;
    std::vector<QLine> m_colLines;
};
