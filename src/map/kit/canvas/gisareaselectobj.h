#pragma once

// The rubber band of an area selection on the map canvas: the canvas feeds
// it the press, the moves and the release (scene points); while dragging it
// draws a red rectangle, and the paint after the release reports the
// rectangle, normalised to its smaller corner, and resets itself. A press at
// the scene's origin starts nothing (the origin means "no point").

#include <QtCore/QPointF>
#include <QtWidgets/QGraphicsObject>

class QGraphicsView;

class GisAreaSelectObj : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit GisAreaSelectObj(QGraphicsView *view);

    // 1: a picture map (its scene centred on the origin); 0: the GIS map.
    void setMapType(int type);
    void setSelectPoints(QPointF start, QPointF end, bool drawing);

    QPointF startPoint() const { return m_start; }
    QPointF endPoint() const { return m_end; }
    bool isDrawing() const { return m_drawing; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

Q_SIGNALS:
    void signalSelectFinished(QRectF rect);

private:
    QGraphicsView *m_view;
    QPointF m_start;
    bool m_drawing = false;
    QPointF m_end;
    int m_mapType = 0;
};
