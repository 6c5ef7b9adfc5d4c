#pragma once

// The wall canvas's arithmetic, without widgets: a wall of rows x columns
// screens drawn on a canvas of a given size, and the three ways a window's
// rectangle is told there: canvas pixels, fractions of the canvas (what the
// server keeps) and wall units (1920 a screen each way, what the decoders
// are sent). Rows or columns below 1 count as 1; a canvas without width or
// height has no geometry (every conversion gives a null rectangle).

#include "videowall/screengridlayout.h"

#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSize>

#include <functional>
#include <vector>

class ST_MSGDecoderWindowInfo;

class WallGeometry
{
public:
    WallGeometry() = default;
    WallGeometry(int rows, int cols, const QSize &canvas);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    QSize canvas() const { return m_canvas; }
    bool isNull() const { return m_canvas.width() <= 0 || m_canvas.height() <= 0; }

    // Pixels as fractions of the canvas.
    QRectF scales(const QRect &pixels) const;
    // Fractions back to pixels. A window read from the server is placed with
    // each product rounded to six significant digits first, so 479.9999996
    // lands on 480; a resize truncates.
    QRect placeLoaded(const QRectF &scales) const;
    QRect placeResized(const QRectF &scales) const;
    // Pixels in wall units, in floating point truncated toward zero.
    QRect wallUnits(const QRect &pixels) const;
    // A screen's rectangle in wall units, in whole numbers: the products
    // first, one division.
    QRect cellWallUnits(const QRect &cell) const;

    // The screens a window covers, row by row: from the screen under its
    // top-left corner to the ones under the points just right of and just
    // below it (tested 5 pixels inside the canvas's right and bottom edges).
    std::vector<int> coveredScreens(const QRect &window, const ScreenGridLayout &grid) const;
    // One entry per decoder under the window (the first covered screen in
    // row order wins), with the window in wall units and the wall's number.
    // decoderOf gives the decoder device feeding a screen, or a negative
    // number for none.
    std::vector<ST_MSGDecoderWindowInfo> decoderWindows(const QRect &window, const ScreenGridLayout &grid,
                                                        const std::function<int(int screenNo)> &decoderOf,
                                                        int wallNo) const;

private:
    int m_rows = 1;
    int m_cols = 1;
    QSize m_canvas;
};
