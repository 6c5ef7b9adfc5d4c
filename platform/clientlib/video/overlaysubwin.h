#pragma once

// A player window that draws over its video what configuration pages edit:
// the 22 x 18 motion-detection grid (kind 0) or shapes (kind 1: points,
// lines, polygons, trip wires, counting lines). Everything is kept and
// given back in the video's own pixel coordinates and painted in the same
// paint as the frame, so it follows any resize or stretch of the picture.

#include "clientlib/video/videooverlaytypes.h"
#include "clientlib/video/videosubwin.h"

#include <QtCore/QSizeF>

#include <vector>

class OverlaySubWin : public VideoSubWin
{
    Q_OBJECT
public:
    explicit OverlaySubWin(QWidget *parent = nullptr);
    ~OverlaySubWin() override;

    // -1 none, 0 the motion grid, 1 shapes. A new kind clears the drawing.
    void setOverlayKind(int kind);
    int overlayKind() const { return m_kind; }
    void setDrawType(DrawType type);
    DrawType drawType() const { return m_type; }
    // line counts from 0 here.
    void setDirect(int line, Direct direction);
    void setMaxAreasNum(unsigned count) { m_maxAreas = count; }
    void setMaxPointsNum(unsigned count) { m_maxPoints = count; }
    // The space the shapes' coordinates are given in, mapped onto the
    // painted picture whatever the size of the frames shown (a device that
    // numbers its analysis picture in its own pixels while a smaller stream
    // plays). Empty: the frames' own pixels.
    void setCoordinateExtent(const QSizeF &extent) { m_extent = extent; update(); }
    // all: every shape and cell; else the shape being drawn and the
    // selected line.
    void clearDraw(bool all);

    void setCellNoList(const std::vector<int> &cells);
    void getCellNoList(std::vector<int> &cells) const;
    void setTargetArea(const std::vector<QPolygonF> &areas);
    void getTargetArea(std::vector<QPolygonF> &areas) const;
    void setTargetArea(const std::vector<TripWireRegion> &lines);
    void getTargetArea(std::vector<TripWireRegion> &lines) const;
    void setTargetArea(const std::vector<MultiTripWireRegion> &pairs);
    void getTargetArea(std::vector<MultiTripWireRegion> &pairs) const;

    // The grid cell under a point of the video (-1 outside the picture).
    int cellAt(const QPointF &videoPoint) const;
    // The video's size, or the window's while no frame is known.
    QSizeF videoExtent() const;
    // Window and video coordinates of the painted picture.
    QPointF toVideo(const QPointF &widgetPoint) const;
    QPointF toWidget(const QPointF &videoPoint) const;

Q_SIGNALS:
    // The number, from 1, of the line the operator clicked.
    void selectLine(int index);

protected:
    void paintOverlay(QPainter &painter, const QRectF &frameRect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool isLineType() const;
    // Line number i from 0: the single lines, then two a pair; null past them.
    TripWireRegion *lineAt(int line);
    void finishPolygon();

    int m_kind = -1;
    DrawType m_type = DrawType_None;
    unsigned m_maxAreas = 1;
    unsigned m_maxPoints = 12;
    QSizeF m_extent;
    std::vector<bool> m_cells;
    bool m_paintCells = true; // a drag sets or clears, as its first cell did
    std::vector<QPolygonF> m_areas;
    QPolygonF m_drawing;
    std::vector<TripWireRegion> m_lines;
    std::vector<MultiTripWireRegion> m_pairs;
    bool m_dragging = false;
    int m_selectedLine = -1;
};
