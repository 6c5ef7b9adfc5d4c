/*
 * Shows one map tile and keeps it current. showTile() stores the coordinates and emits the request
 * on the source; the answer comes through a signal shared with other items, so
 * handleTileRetrieved() first compares coordinates. m_waiting then tells a first picture, which
 * fades in by timer, from a replacement, which is swapped at once.
 */
#include "map/kit/tiles/maptilegraphicsobject.h"

#include "map/kit/tiles/maptilesource.h"

#include <QtCore/QDebug>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneWheelEvent>

MapTileGraphicsObject::MapTileGraphicsObject(quint16 tileSize)
    : m_size(tileSize)
{
    // Puts the tiles beneath scene items that keep the default z value of 0.
    setZValue(-1);
    m_fadeTimer.setInterval(10);
    connect(&m_fadeTimer, &QTimer::timeout, this, &MapTileGraphicsObject::fadeStep);
}

MapTileGraphicsObject::~MapTileGraphicsObject() = default;

QRectF MapTileGraphicsObject::boundingRect() const
{
    return QRectF(-m_size / 2.0, -m_size / 2.0, m_size, m_size);
}

void MapTileGraphicsObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_pixmap.isNull())
        painter->drawPixmap(boundingRect().toAlignedRect(), m_pixmap);
}

void MapTileGraphicsObject::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    emit zoomIn();
}

void MapTileGraphicsObject::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (event->delta() > 0)
        emit zoomIn();
    else
        emit zoomOut();
}

// The old source is disconnected first, so its later deliveries cannot reach this item. A null
// source is accepted: showTile() then only blanks the picture.
void MapTileGraphicsObject::attachSource(const QSharedPointer<MapTileSource> &source)
{
    if (m_source)
        disconnect(m_source.data(), nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source.data(), &MapTileSource::allTilesInvalidated, this,
                &MapTileGraphicsObject::handleTileInvalidation);
        // Every tile the source delivers reaches every item; each keeps its own.
        connect(m_source.data(), &MapTileSource::tileRetrieved, this, &MapTileGraphicsObject::handleTileRetrieved);
    }
    if (m_tileSet)
        showTile(m_x, m_y, m_z, true);
}

// A tile asked for at 0 ms is not asked for again by a call at 1500 ms, but is by one at 2500 ms
// if it still has no picture. Without a source m_asked stays invalid, and the request waits for
// attachSource() to force it.
void MapTileGraphicsObject::showTile(quint32 x, quint32 y, quint8 z, bool force)
{
    // The same tile again: asked once, unless it still has not come a while
    // after it was asked for (a download that failed, or a tile that reached
    // the disk cache afterwards, as the offline package's do at login).
    if (m_tileSet && x == m_x && y == m_y && z == m_z && !force
        && (!m_pixmap.isNull() || !m_asked.isValid() || m_asked.elapsed() < kRetryMs))
        return;
    m_pixmap = QPixmap();
    update();
    m_x = x;
    m_y = y;
    m_z = z;
    m_tileSet = true;
    if (!m_source)
        return;
    // Set before the emit, so that the answer finds the item waiting.
    m_waiting = true;
    m_asked.start();
    emit m_source->tileRequested(x, y, z);
}

void MapTileGraphicsObject::handleTileRetrieved(quint32 x, quint32 y, quint8 z)
{
    if (!m_tileSet || x != m_x || y != m_y || z != m_z || !m_source)
        return;
    const bool replacing = !m_waiting;
    if (replacing && m_pixmap.isNull())
        return; // not asked for: another item's
    // Cleared even if the image turns out null. The item then has no picture and ignores
    // deliveries until showTile() asks again.
    m_waiting = false;
    // This call removes the image from the source, so it must follow the coordinate check;
    // otherwise an item showing another tile could use it up.
    const QImage image = m_source->getFinishedTile(x, y, z);
    if (image.isNull()) {
        qWarning() << "Failed to get tile" << x << y << z << "from MapTileSource";
        return;
    }
    m_pixmap = QPixmap::fromImage(image);
    if (!replacing) {
        m_fade = 0.0f;
        setOpacity(0.0);
        m_fadeTimer.start();
    }
    update();
}

void MapTileGraphicsObject::handleTileInvalidation()
{
    if (m_tileSet)
        showTile(m_x, m_y, m_z, true);
}

void MapTileGraphicsObject::fadeStep()
{
    m_fade += 0.05f;
    // Summed float steps may miss 1.0 exactly, hence the comparison with >= and the clamp.
    if (m_fade >= 1.0f) {
        m_fade = 1.0f;
        m_fadeTimer.stop();
    }
    setOpacity(m_fade);
}
