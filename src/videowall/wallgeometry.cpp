/*
 * Converts a window's rectangle between canvas pixels, canvas fractions and wall units, and finds
 * which decoders lie under it. Rows, columns and canvas size are the whole state, and no method
 * changes them, so a resized canvas needs a new value. decoderWindows joins the steps: it takes
 * the window's wall units, walks the screens coveredScreens found and builds the entries.
 */
#include "videowall/wallgeometry.h"

#include "dm/videowallrecords.h"

#include <algorithm>
#include <cmath>

namespace {
// Rounded to six significant digits, then cut to its whole part.
int sixDigits(double v)
{
    // Zero has no logarithm, and an infinite or NaN value has no whole part to convert.
    if (v == 0.0 || !std::isfinite(v))
        return 0;
    // The decimals that leave six significant digits: 479.9999996 has three digits before the
    // point, so digits is 3, the factor 1000, and 480000 / 1000 gives 480.
    const int digits = 6 - int(std::floor(std::log10(std::fabs(v)))) - 1;
    const double factor = std::pow(10.0, digits);
    return int(std::round(v * factor) / factor);
}
} // namespace

WallGeometry::WallGeometry(int rows, int cols, const QSize &canvas)
    : m_rows(videowall::wallSide(rows)), m_cols(videowall::wallSide(cols)), m_canvas(canvas)
{
}

QRectF WallGeometry::scales(const QRect &pixels) const
{
    if (isNull())
        return QRectF();
    // Held as doubles so that the divisions below are too; between integers every position inside
    // the canvas would become 0.
    const double w = m_canvas.width(), h = m_canvas.height();
    return QRectF(pixels.x() / w, pixels.y() / h, pixels.width() / w, pixels.height() / h);
}

QRect WallGeometry::placeLoaded(const QRectF &s) const
{
    if (isNull())
        return QRect();
    const double w = m_canvas.width(), h = m_canvas.height();
    return QRect(sixDigits(w * s.x()), sixDigits(h * s.y()), sixDigits(w * s.width()), sixDigits(h * s.height()));
}

QRect WallGeometry::placeResized(const QRectF &s) const
{
    if (isNull())
        return QRect();
    const double w = m_canvas.width(), h = m_canvas.height();
    // Plain truncation: a product of 479.9999996 gives 479 here, where placeLoaded gives 480.
    return QRect(int(w * s.x()), int(h * s.y()), int(w * s.width()), int(h * s.height()));
}

QRect WallGeometry::wallUnits(const QRect &pixels) const
{
    if (isNull())
        return QRect();
    const double wallWidth = double(videowall::kScreenUnits) * m_cols;
    const double wallHeight = double(videowall::kScreenUnits) * m_rows;
    // On a canvas 960 wide with two columns, pixel 480 becomes 480 / 960 * 3840 = 1920, the start
    // of the second screen.
    const auto along = [](int v, int length, double units) { return int(double(v) / length * units); };
    return QRect(along(pixels.x(), m_canvas.width(), wallWidth), along(pixels.y(), m_canvas.height(), wallHeight),
                 along(pixels.width(), m_canvas.width(), wallWidth),
                 along(pixels.height(), m_canvas.height(), wallHeight));
}

QRect WallGeometry::cellWallUnits(const QRect &cell) const
{
    if (isNull())
        return QRect();
    // The 64-bit operand widens the product before the division. With three columns on a canvas
    // 1000 wide, a cell at 333 gives 3 * 333 * 1920 / 1000 = 1918.
    const qint64 units = videowall::kScreenUnits;
    const qint64 w = m_canvas.width(), h = m_canvas.height();
    return QRect(int(m_cols * cell.x() * units / w), int(m_rows * cell.y() * units / h),
                 int(m_cols * cell.width() * units / w), int(m_rows * cell.height() * units / h));
}

std::vector<int> WallGeometry::coveredScreens(const QRect &window, const ScreenGridLayout &grid) const
{
    std::vector<int> out;
    if (isNull())
        return out;
    const int x = window.x(), y = window.y();
    // A window reaching the canvas's edge would otherwise be tested outside the grid: at full
    // width on a canvas of 960 the point is 955, still on the last column.
    const int right = std::min(x + window.width(), m_canvas.width() - 5);
    const int bottom = std::min(y + window.height(), m_canvas.height() - 5);
    const auto screenAt = [&grid](int px, int py) {
        const ScreenGridCell *c = grid.cellAt(QPoint(px, py));
        return c ? c->screenNo : -1;
    };
    const int first = screenAt(x, y);
    const int lastInRow = screenAt(right, y);
    const int firstInLastRow = screenAt(x, bottom);
    // A point that hits no screen is -1, so the two comparisons also catch a miss at the right or
    // the bottom once first is known to be valid.
    if (first < 0 || lastInRow < first || firstInLastRow < first)
        return out;
    // Relies on screen numbers rising by one along a row and by m_cols from row to row. With two
    // columns and corners on 1, 2 and 3, the rows give 1, 2 and then 3, 4.
    for (int s = first; s <= firstInLastRow; s += m_cols) {
        for (int n = s; n <= s + (lastInRow - first); ++n)
            out.push_back(n);
    }
    return out;
}

std::vector<ST_MSGDecoderWindowInfo> WallGeometry::decoderWindows(const QRect &window, const ScreenGridLayout &grid,
                                                                  const std::function<int(int)> &decoderOf,
                                                                  int wallNo) const
{
    std::vector<ST_MSGDecoderWindowInfo> result;
    const QRect units = wallUnits(window);
    for (const int screenNo : coveredScreens(window, grid)) {
        const int decoderId = decoderOf(screenNo);
        if (decoderId < 0)
            continue;
        // A decoder feeding several covered screens gets a single entry, since each entry carries
        // the whole window and not the part on one screen.
        if (std::any_of(result.begin(), result.end(),
                        [decoderId](const ST_MSGDecoderWindowInfo &e) { return e.get_decoder_id() == decoderId; }))
            continue;
        ST_MSGDecoderWindowInfo entry;
        entry.set_decoder_id(decoderId);
        entry.set_x(units.x());
        entry.set_y(units.y());
        entry.set_w(units.width());
        entry.set_h(units.height());
        entry.set_wall_no(wallNo);
        result.push_back(entry);
    }
    return result;
}
