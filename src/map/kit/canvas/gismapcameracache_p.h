#pragma once

// The camera layer's picture of its cameras and what it knows of it, shared
// by the layer's files.

#include "map/kit/canvas/gismapitems.h"

#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <algorithm>
#include <cstring>
#include <vector>

struct GisMapCameraLayer::Cache
{
    static constexpr int kCell = 128;
    // Changed places over more than one part in this many of the picture: it
    // is drawn whole.
    static constexpr int kChangedShare = 4;
    // More changed cameras than this in one turn of the event loop: the view
    // draws the layer whole rather than gather their places one by one.
    static constexpr int kViewRects = 48;
    // At most this many cameras drawn again within one paint for what changed
    // (a few milliseconds); a layer of at most this many cameras is drawn again
    // whole within the paint.
    static constexpr size_t kPaintedCameras = 128;
    // A drawing made in slices gives the event loop back after this long.
    static constexpr qint64 kSliceNs = 4 * 1000 * 1000;

    // Where a picture of the cameras may hold anything but transparent pixels,
    // by cells of kCell: the rest is known to be transparent, so it is neither
    // cleared before a drawing nor copied over the view (a map whose cameras
    // stand in a corner, or none, leaves most of its megabytes untouched). Empty
    // cells: nothing is known, the whole picture counts.
    struct Ink
    {
        int columns = 0;
        int rows = 0;
        std::vector<char> cells;

        bool known(const QImage &image) const
        {
            return !cells.empty() && columns == (image.width() + kCell - 1) / kCell
                    && rows == (image.height() + kCell - 1) / kCell;
        }
        // Nothing drawn yet in a transparent picture of that size.
        void setClear(const QImage &image)
        {
            columns = (image.width() + kCell - 1) / kCell;
            rows = (image.height() + kCell - 1) / kCell;
            cells.assign(size_t(columns * rows), 0);
        }
        void mark(const QRect &rect)
        {
            if (rect.isEmpty() || cells.empty())
                return;
            const int top = std::max(0, rect.top() / kCell), bottom = std::min(rows - 1, rect.bottom() / kCell);
            const int left = std::max(0, rect.left() / kCell), right = std::min(columns - 1, rect.right() / kCell);
            for (int row = top; row <= bottom; ++row)
                std::fill_n(cells.begin() + row * columns + left, std::max(0, right - left + 1), char(1));
        }
        // Calls f with each run of marked cells of a row, in pixels of the image.
        template<typename F>
        void forEachRun(const QImage &image, F f) const
        {
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns;) {
                    if (!cells[size_t(row * columns + column)]) {
                        ++column;
                        continue;
                    }
                    int end = column;
                    while (end < columns && cells[size_t(row * columns + end)])
                        ++end;
                    f(QRect(column * kCell, row * kCell, (end - column) * kCell, kCell)
                              .intersected(QRect(QPoint(0, 0), image.size())));
                    column = end;
                }
            }
        }
        // Makes the image transparent where it may hold anything (all of it when
        // nothing is known) and marks it clear.
        void clear(QImage &image)
        {
            if (!known(image)) {
                image.fill(Qt::transparent);
            } else {
                forEachRun(image, [&](const QRect &run) {
                    for (int y = run.top(); y <= run.bottom(); ++y)
                        std::memset(image.scanLine(y) + run.left() * 4, 0, size_t(run.width()) * 4);
                });
            }
            setClear(image);
        }
    };

    bool full = true;
    bool updateAsked = false;
    QImage picture;
    Ink ink;
    // A picture handed over by the layer before, used when its size fits;
    // transparent.
    QImage spare;
    // The view's transform without its translation, and the translation's
    // fraction of a pixel: a picture pixel is then a device pixel.
    QTransform linear;
    QPointF phase;
    // The picture's rectangle in the view's pixels, the whole translation left out.
    QRect area;
    // Each camera's rectangle in the picture at the last drawing (empty:
    // hidden or outside), and the cells it reaches, made with the first
    // change after a whole drawing.
    std::vector<QRect> rects;
    bool hasCells = false;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<int>> cells;
    std::vector<char> isChanged;
    std::vector<int> changed;
    // Places to hand to the view at the end of this turn of the event loop
    // (past kViewRects of them the view paints the layer whole).
    std::vector<QRectF> dirty;
    bool flushPosted = false;
    // A crowded change (many blinking cameras at once) is drawn whole into
    // `back` in slices between events while `picture` is still shown, then
    // the two change places and the view paints once.
    bool building = false;
    bool buildPrepared = false;
    int clearedRows = 0;
    QImage back;
    std::vector<int> buildOrder;
    std::vector<QRect> buildRects;
    DrawCursor buildCursor;
    // Scene to picture.
    QTransform toPicture() const
    {
        return linear * QTransform::fromTranslate(phase.x() - area.x(), phase.y() - area.y());
    }
};
