// The canvas's zoom and view: picture and GIS zoom steps (the wheel's applied
// after the last), the view's centre, the GIS view kept across maps and
// the zoom level that fits two points.

#include "map/kit/canvas/gismapgraphwidget.h"

#include "map/kit/canvas/gismapitems.h"
#include "map/kit/tiles/maptilegraphicsobject.h"
#include "map/kit/tiles/maptilesource.h"

#include <QtCore/QDebug>
#include <QtGui/QCursor>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <cmath>

// ---- zoom and centre ---------------------------------------------------------

void GisMapGraphWidget::setZoomLevel(int zoom, int anchorMode)
{
    // Without a tile source there is no projection between scene and ground, so the level stays as
    // it was and no signal goes out.
    if (!m_pTileSource) {
        qDebug() << "GisMapGraphWidget::setZoomLevel m_pTileSource null";
        return;
    }
    // Scene coordinates hold for one level only, so the centre, the cursor and the scene rect are
    // all read before m_zoomLevel changes; read later, they would be converted at the wrong level.
    const QPointF geoCentre = m_pTileSource->sceneToGeo(viewCentreScene(), m_zoomLevel);
    const QPointF cursor = mapToScene(mapFromGlobal(QCursor::pos()));
    const QRectF before = scene()->sceneRect();
    const QPointF v = viewCentreScene();
    // A level outside the source's range is held to its ends: 25 with a highest of 18 becomes 18.
    // Callers therefore go on with m_zoomLevel, not with the level they asked for.
    const quint8 level = std::clamp(quint8(zoom), m_pTileSource->lowestZoom({}), m_pTileSource->highestZoom({}));
    m_zoomLevel = level;
    for (MapTileGraphicsObject *tile : qAsConst(m_tiles))
        tile->setVisible(false);
    updateGisSceneRect();
    const QRectF after = scene()->sceneRect();
    if (anchorMode == 1 && before.width() > 0 && before.height() > 0) {
        // The cursor keeps its share of the scene and its distance from the view's centre. With
        // the cursor at x 300 in a scene 1024 wide and the centre at 400, a scene of 2048 puts the
        // point at 600 and the centre at 700, again 100 to its right.
        const float fx = float(cursor.x() / before.width()), fy = float(cursor.y() / before.height());
        jumpViewTo(QPointF(after.width() * fx - (cursor.x() - v.x()), after.height() * fy - (cursor.y() - v.y())));
    } else {
        jumpViewTo(QPointF(m_pTileSource->geoToScene(geoCentre, m_zoomLevel)));
    }
    emit zoomLevelChanged(m_zoomLevel);
}

void GisMapGraphWidget::zoomGisOneLevel(bool in, int anchorMode)
{
    if (!m_pTileSource)
        return;
    // At either end of the range nothing is converted or moved.
    if ((in && m_zoomLevel >= m_pTileSource->highestZoom({})) || (!in && m_zoomLevel <= m_pTileSource->lowestZoom({})))
        return;
    // The items' places on the ground are taken at the old level, and put back as scene points at
    // the new one after the change.
    QMap<int, QPointF> cameras, hotSpots;
    getAllGisItemll(cameras, hotSpots);
    setZoomLevel(m_zoomLevel + (in ? 1 : -1), anchorMode);
    moveItemsToGeo(cameras, hotSpots, m_zoomLevel);
}

void GisMapGraphWidget::slotZoomIn()
{
    if (m_pictureMap)
        scalePictureView(1.2);
    else
        zoomGisOneLevel(true, 0);
}

void GisMapGraphWidget::slotZoomOut()
{
    // The factor is 1 / 1.2, so a step out undoes a step in.
    if (m_pictureMap)
        scalePictureView(0.8333333333333334);
    else
        zoomGisOneLevel(false, 0);
}

void GisMapGraphWidget::slotZoomInGisMap()
{
    if (!m_pTileSource)
        return;
    // Steps still waiting count too: at level 10 with 2 waiting, the next step is refused if the
    // highest level is 12.
    if (m_zoomLevel + m_zoomLevelChange >= m_pTileSource->highestZoom({})) {
        qCritical() << "MapTileGraphicsObject::slotZoomOutGisMap() maxZoomLevel";
        return;
    }
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // Only a step that really magnified the view is counted, so the waiting levels match the scale
    // on screen.
    if (scaleGisView(2.0) == 0)
        m_zoomLevelChange += 1;
    // Each step starts the wait afresh, so a quick run of them ends in one change of level.
    m_zoomTimer.start(500);
}

void GisMapGraphWidget::slotZoomOutGisMap()
{
    if (!m_pTileSource)
        return;
    if (m_pTileSource->lowestZoom({}) >= m_zoomLevel + m_zoomLevelChange) {
        qCritical() << "MapTileGraphicsObject::slotZoomOutGisMap() minZoomLevel";
        return;
    }
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    if (scaleGisView(0.5) == 0)
        m_zoomLevelChange -= 1;
    m_zoomTimer.start(500);
}

void GisMapGraphWidget::slotTimeout()
{
    qDebug() << "GisMapGraphWidget::slotTimeout start req tiles m_zoomLevelChange:" << m_zoomLevelChange
             << "m_zoomLevel:" << m_zoomLevel;
    m_zoomTimer.stop();
    // Taken while the view is still magnified; drawBackground paints it once under the new level's
    // tiles and then drops it.
    QImage snapshot(viewport()->size(), QImage::Format_RGB32);
    viewport()->render(&snapshot);
    m_viewportSnapshot = snapshot;
    // The magnification goes before the level takes its place: two steps in stand at scale 4,
    // which returns to 1 as the level rises by 2.
    reset();
    QMap<int, QPointF> cameras, hotSpots;
    getAllGisItemll(cameras, hotSpots);
    setZoomLevel(m_zoomLevel + m_zoomLevelChange, 1);
    m_zoomLevelChange = 0;
    moveItemsToGeo(cameras, hotSpots, m_zoomLevel);
}

int GisMapGraphWidget::scaleGisView(double factor)
{
    // The width of a unit square after the step is the scale it would lead to. At 64 a factor of 2
    // would give 128, past 100, so the step is refused with -1.
    const double width = transform().scale(factor, factor).mapRect(QRectF(0, 0, 1, 1)).width();
    if (width < 0.07 || width > 100)
        return -1;
    // Only a magnification of the tiles until the level changes (reset()
    // takes it back): the picture maps' percentage stays as it is.
    scale(factor, factor);
    return 0;
}

void GisMapGraphWidget::scalePictureView(double factor)
{
    const double width = transform().scale(factor, factor).mapRect(QRectF(0, 0, 1, 1)).width();
    // The percentage is tested before the step, so the last one may pass the bound: going in from
    // 100 it reaches 248.8, is let through once more to 298.6, and then stops.
    if (width < 0.07 || width > 100 || (m_pictureZoom < 50 && factor < 1) || (m_pictureZoom > 250 && factor > 1))
        return;
    scale(factor, factor);
    m_pictureZoom *= factor;
    emit scaled(m_pictureZoom);
}

void GisMapGraphWidget::reset()
{
    // Scaled back rather than set: the anchor keeps the point under the
    // mouse where it is (setTransform would keep the scroll position, which
    // is in the scaled coordinates).
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    const QTransform t = transform();
    // A zero scale cannot be inverted, and a scale of 1 needs no step.
    if (t.m11() != 0 && t.m22() != 0 && (t.m11() != 1 || t.m22() != 1))
        scale(1 / t.m11(), 1 / t.m22());
}

void GisMapGraphWidget::getAllGisItemll(QMap<int, QPointF> &cameras, QMap<int, QPointF> &hotSpots)
{
    cameras.clear();
    hotSpots.clear();
    if (!m_pTileSource)
        return;
    for (GisMapItemIpc *item : qAsConst(m_ipcItems)) {
        int id = 0;
        QPointF at;
        item->currentPosition(id, at);
        cameras.insert(id, m_pTileSource->sceneToGeo(at, m_zoomLevel));
    }
    for (auto it = m_subMapItems.constBegin(); it != m_subMapItems.constEnd(); ++it)
        hotSpots.insert(it.key(), m_pTileSource->sceneToGeo(it.value()->scenePos(), m_zoomLevel));
}

void GisMapGraphWidget::moveItemsToGeo(const QMap<int, QPointF> &cameras, const QMap<int, QPointF> &hotSpots,
                                       quint8 zoom)
{
    if (!m_pTileSource)
        return;
    // An id absent from the map would get a default point of (0, 0), so both maps must come from
    // getAllGisItemll for the same items.
    for (auto it = m_ipcItems.constBegin(); it != m_ipcItems.constEnd(); ++it)
        it.value()->setGisPosition(m_pTileSource->geoToScene(cameras.value(it.key()), zoom));
    for (auto it = m_subMapItems.constBegin(); it != m_subMapItems.constEnd(); ++it)
        it.value()->setPos(m_pTileSource->geoToScene(hotSpots.value(it.key()), zoom));
}

void GisMapGraphWidget::jumpViewTo(const QPointF &scenePoint)
{
    // The view is drawn again from its background up after a jump (a map
    // switch, a zoom step): the cached background is not scrolled along
    // first, a copy of the whole view each time.
    const CacheMode mode = cacheMode();
    setCacheMode(CacheNone);
    centerOn(scenePoint);
    setCacheMode(mode);
}

void GisMapGraphWidget::setCenterAndZoom(const QPointF &geo, int zoom)
{
    // At the zoom the items stand at, their scene points stay as they are.
    const bool sameZoom = m_pTileSource
            && std::clamp(quint8(zoom), m_pTileSource->lowestZoom({}), m_pTileSource->highestZoom({})) == m_zoomLevel;
    if (sameZoom) {
        jumpViewTo(QPointF(m_pTileSource->geoToScene(geo, m_zoomLevel)));
        return;
    }
    QMap<int, QPointF> cameras, hotSpots;
    getAllGisItemll(cameras, hotSpots);
    // This keeps the old centre; the jump to the wanted one follows, at the level really set.
    setZoomLevel(zoom, 0);
    if (m_pTileSource)
        jumpViewTo(QPointF(m_pTileSource->geoToScene(geo, m_zoomLevel)));
    moveItemsToGeo(cameras, hotSpots, m_zoomLevel);
}

void GisMapGraphWidget::saveGisViewState()
{
    // setGisMapInfo returns to this level and centre when a GIS map is next shown.
    m_gisZoom = m_zoomLevel;
    m_gisCentre = getCenterLatLon();
}

void GisMapGraphWidget::getCenterAndZoom(QPointF &geo, int &zoom) const
{
    zoom = m_zoomLevel;
    geo = getCenterLatLon();
}

QPointF GisMapGraphWidget::getCenterLatLon() const
{
    return m_pTileSource ? m_pTileSource->sceneToGeo(viewCentreScene(), m_zoomLevel) : QPointF();
}

quint8 GisMapGraphWidget::fitZoomLevel(const QPointF &geoA, const QPointF &geoB, bool horizontal) const
{
    if (!m_pTileSource)
        return 4;
    const quint8 lowest = m_pTileSource->lowestZoom({}), highest = m_pTileSource->highestZoom({});
    if (lowest > highest)
        return 4;
    // The points must fit with 60 pixels to spare along the chosen axis.
    const int limit = (horizontal ? width() : height()) - 60;
    const auto spanAt = [&](int level) {
        const QPointF a = m_pTileSource->geoToScene(geoA, quint8(level)), b = m_pTileSource->geoToScene(geoB, quint8(level));
        return int(std::abs(horizontal ? a.x() - b.x() : a.y() - b.y()));
    };
    for (int i = lowest; i <= highest; ++i) {
        // The highest level has no next one to ask for, so it stands in for its own.
        const int span = spanAt(i), next = spanAt(i == highest ? i : i + 1);
        // Also the answer for a widget under 60 pixels, whose limit is negative.
        if (i == lowest && span >= limit)
            return lowest;
        if (i == highest && span <= limit)
            return highest;
        // The last level that still fits: with a limit of 800 and spans of 300, 600 and 1200, the
        // one with 600.
        if (span <= limit && limit < next)
            return quint8(i);
    }
    return highest;
}
