// The map's buttons: a camera's view points and the sub-map buttons.

#include "map/kit/canvas/gismapitems.h"
#include "map/kit/canvas/gismappaint_p.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "map/kit/canvas/gismapgraphwidget.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QLineF>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QTimerEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QRadialGradient>
#include <QtCore/QCache>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QStaticText>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <map>


using namespace gismappaint;

// ---- GisMapGraphButton ----------------------------------------------------

GisMapGraphButton::GisMapGraphButton(QGraphicsView *view, QPointF position, int id, QString name)
    : m_view(view)
    , m_id(id)
    , m_name(std::move(name))
{
    setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    if (view && view->scene())
        view->scene()->addItem(this);
    // What a button draws is one shared picture: a cached copy of it per
    // item would only fill the pixmap cache, thousands of cameras over its
    // limit, and be drawn again each frame.
    setCacheMode(NoCache);
    setZValue(4);
    setPos(position);
}

QRectF GisMapGraphButton::boundingRect() const
{
    return QRectF(-25, -30, 50, 60);
}


void GisMapGraphButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(-6, -6, 12, 12), ballImage(option && (option->state & QStyle::State_Sunken)));
}

void GisMapGraphButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressed = true;
    update();
    if (event->button() == Qt::LeftButton)
        emit signalButtonPress(m_id);
    QGraphicsObject::mousePressEvent(event);
    // Kept when fixed too (the base ignores a press on an item that does not
    // move), so that its release and double click still reach it.
    event->accept();
}

void GisMapGraphButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        emit signalRightButtonClicked(m_id);
    update();
    QGraphicsObject::mouseReleaseEvent(event);
}

void GisMapGraphButton::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    qDebug() << "GisMapGraphButton::mouseDoubleClickEvent";
    emit signalRightButtonDoubleClicked(m_id);
}

QVariant GisMapGraphButton::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Moved by the user's drag, not by code.
    if (change == ItemPositionHasChanged && m_pressed)
        emit signalPositionChanged(pos());
    return QGraphicsObject::itemChange(change, value);
}

// ---- GisMapGraphicSubMapButton --------------------------------------------

GisMapGraphicSubMapButton::GisMapGraphicSubMapButton(QGraphicsView *view, QPointF position, int mapId, QString name)
    : GisMapGraphButton(view, position, mapId, std::move(name))
{
    // Its name is text: drawn once into the cache, and hot spots are few.
    setCacheMode(DeviceCoordinateCache);
    connect(this, &GisMapGraphButton::signalPositionChanged, this, &GisMapGraphicSubMapButton::slotPositionChanged);
}

void GisMapGraphicSubMapButton::slotPositionChanged(QPointF position)
{
    emit signalSubMapInfoChanged(id(), position);
}

// The name below the icon gets more room than the icon, so that it is not cut.
QRectF GisMapGraphicSubMapButton::boundingRect() const
{
    return QRectF(-60, -24, 120, 68);
}

namespace {
const QRectF kHotSpotNameRect(-60, 24, 120, 20);
} // namespace

bool GisMapGraphicSubMapButton::drawsAt(const QPointF &pos) const
{
    if (QRectF(-24, -24, 48, 48).contains(pos))
        return true;
    if (name().isEmpty())
        return false;
    const QFontMetricsF metrics(m_view ? m_view->font() : QFont());
    const QString shown = metrics.elidedText(name(), Qt::ElideRight, kHotSpotNameRect.width());
    return metrics.boundingRect(kHotSpotNameRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown)
            .contains(pos);
}

void GisMapGraphicSubMapButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawIcon(painter, kMapImages + QStringLiteral("map_map.png"));
    if (!name().isEmpty())
        painter->drawText(kHotSpotNameRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                          painter->fontMetrics().elidedText(name(), Qt::ElideRight, 120));
}
