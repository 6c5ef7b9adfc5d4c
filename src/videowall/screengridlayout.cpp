/*
 * Computes a wall's cells and separator lines once, in the constructor, and answers lookups from
 * them: by point, by screen number, as fractions, and as the place of a text. The cells are stored
 * in screen number order, which the lookup by number relies on.
 */
#include "videowall/screengridlayout.h"

#include "dm/videowallrecords.h"

#include <QtGui/QFontMetrics>

ScreenGridLayout::ScreenGridLayout(int rows, int cols, const QSize &size, int margin)
    : m_rows(videowall::wallSide(rows)), m_cols(videowall::wallSide(cols)), m_size(size)
{
    const int width = size.width(), height = size.height();
    m_cellHeight = height / m_rows;
    m_cellWidth = width / m_cols;
    for (int i = 1; i < m_rows; ++i)
        m_rowLines.emplace_back(0, i * m_cellHeight, width, i * m_cellHeight);
    for (int i = 1; i < m_cols; ++i)
        m_colLines.emplace_back(i * m_cellWidth, 0, i * m_cellWidth, height);
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < m_cols; ++j) {
            ScreenGridCell c;
            const int x = j * m_cellWidth, y = i * m_cellHeight;
            int w = m_cellWidth, h = m_cellHeight;
            // A cell reaching the border is cut by the margin: 400 pixels in 4 columns with margin
            // 2 put the last cell at x 300, 98 wide.
            if (x + m_cellWidth >= width)
                w = width - x - margin;
            if (y + m_cellHeight >= height)
                h = height - y - margin;
            c.rect = QRect(x, y, w, h);
            // With 3 columns, row 1 and column 0 give 1 * 3 + 0 + 1 = 4.
            c.screenNo = i * m_cols + j + 1;
            c.row = i;
            c.col = j;
            m_cells.push_back(c);
        }
    }
}

const ScreenGridCell *ScreenGridLayout::cellAt(const QPoint &point) const
{
    for (const ScreenGridCell &c : m_cells) {
        if (c.rect.contains(point))
            return &c;
    }
    return nullptr;
}

const ScreenGridCell *ScreenGridLayout::cell(int screenNo) const
{
    return screenNo >= 1 && screenNo <= int(m_cells.size()) ? &m_cells[std::size_t(screenNo - 1)] : nullptr;
}

QRectF ScreenGridLayout::scales(const ScreenGridCell &cell) const
{
    // A grid without area gives a null rectangle instead of a division by zero.
    if (m_size.isEmpty())
        return QRectF();
    const double w = m_size.width(), h = m_size.height();
    return QRectF(cell.rect.x() / w, cell.rect.y() / h, cell.rect.width() / w, cell.rect.height() / h);
}

QRect ScreenGridLayout::textRect(const ScreenGridCell &cell, int kind, const QString &text,
                                 const QFontMetrics &metrics, QString *shown, bool *elided) const
{
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    const bool tooWide = w >= m_cellWidth - 8;
    if (shown)
        *shown = tooWide ? metrics.elidedText(text, Qt::ElideRight, m_cellWidth - 8) : text;
    if (elided)
        *elided = tooWide;
    // In a cell 100 wide, a text of 60 starts 20 in; one of 95 is elided to 92 and starts 4 in.
    const int x = w + 8 < m_cellWidth ? cell.rect.x() + (m_cellWidth - w) / 2 : cell.rect.x() + 4;
    int y = cell.rect.y() + (m_cellHeight - h) / 2;
    if (kind == 1 && 2 * h + 8 < m_cellHeight)
        y = cell.rect.y() + m_cellHeight / 2 - h - 2;
    return QRect(x, y, w, h);
}
