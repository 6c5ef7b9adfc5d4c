#include "map/kit/canvas/gisareaselectobj.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>

#include <cmath>

GisAreaSelectObj::GisAreaSelectObj(QGraphicsView *view)
    : m_view(view)
{
    if (view && view->scene())
        view->scene()->addItem(this);
    setFlag(ItemIsFocusable, true);
    setFlag(ItemSendsGeometryChanges, true);
    setFlag(ItemIsMovable, false);
    setCacheMode(DeviceCoordinateCache);
    setZValue(999);
}

void GisAreaSelectObj::setMapType(int type)
{
    prepareGeometryChange();
    m_mapType = type;
}

void GisAreaSelectObj::setSelectPoints(QPointF start, QPointF end, bool drawing)
{
    if (!start.isNull()) {
        m_start = start;
        m_end = end;
        setZValue(999);
    }
    if (!end.isNull())
        m_end = end;
    m_drawing = drawing;
    update();
}

QRectF GisAreaSelectObj::boundingRect() const
{
    if (!m_view || !m_view->scene())
        return {};
    const QRectF scene = m_view->sceneRect();
    if (m_mapType != 0)
        return QRectF(-scene.width() / 2, -scene.height() / 2, scene.width(), scene.height());
    return scene;
}

void GisAreaSelectObj::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_start.isNull())
        return;
    painter->setPen(QPen(QBrush(Qt::red), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::transparent);
    const int a = int(m_start.x()), b = int(m_start.y());
    const int w = int(m_end.x() - a), h = int(m_end.y() - b);
    if (m_drawing) {
        if (!m_end.isNull())
            painter->drawRect(a, b, w, h);
        return;
    }
    painter->drawRect(a, b, w, h);
    const QRectF selected(w > 0 ? a : m_end.x(), h > 0 ? b : m_end.y(), std::abs(w), std::abs(h));
    m_start = QPointF();
    m_end = QPointF();
    m_drawing = false;
    setZValue(-2);
    emit signalSelectFinished(selected);
}
