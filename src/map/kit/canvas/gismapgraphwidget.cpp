/*
 * Shows a map in one scene: tiles, a single layer holding the cameras, sub-map buttons and the
 * replay bubble. Geographic positions pass through the tile source at the current zoom level,
 * while a picture map uses scene points as they are. Cameras are looked up by channel id in
 * m_ipcItems but belong to the layer, so they are removed through it. Adding, removing or
 * filtering them raises m_statesEpoch. The source works in its own thread and is shared with the
 * tiles, which must go before the canvas drops it and waits for that thread.
 */
#include "map/kit/canvas/gismapgraphwidget.h"

#include "clientlib/core/imagefile.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "map/kit/canvas/gisareaselectobj.h"
#include "map/kit/canvas/gismapchanneltable_p.h"
#include "map/kit/canvas/gismapitems.h"
#include "map/kit/tiles/compositetilesource.h"
#include "map/kit/tiles/maptilegraphicsobject.h"
#include "map/kit/tiles/osmtilesource.h"

#include <QtCore/QCache>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMimeData>
#include <QtCore/QThread>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtWidgets/QAction>
#include <QtSvg/QSvgWidget>
#include <QtWidgets/QGraphicsProxyWidget>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Longitude is x and latitude is y, here and in the points given to geoToScene().
const QPointF GisMapGraphWidget::kDefaultCentre(114.2935, 30.5623);

namespace {

// The last reference may be dropped in another thread than the source's own. deleteLater leaves
// the deletion to the event loop of the thread the source lives in.
QSharedPointer<MapTileSource> deferredDeletion(MapTileSource *source)
{
    return QSharedPointer<MapTileSource>(source, &QObject::deleteLater);
}

// Centre-out order of [start, end): the middle first, then alternately
// below and above it.
QList<int> centreOut(int start, int end)
{
    // centreOut(0, 5) gives 2, 1, 3, 0, 4. The middle goes in unchecked, so even an empty range
    // returns one value, which the caller has to test.
    QList<int> out{start + (end - start) / 2};
    const int m = (start + end) / 2;
    for (int k = 1; k <= (end - start) / 2 + 2; ++k) {
        if (m - k >= start && !out.contains(m - k))
            out << m - k;
        if (m + k < end && !out.contains(m + k))
            out << m + k;
    }
    return out;
}

// Tile positions come from one formula, so equal places match well within this tolerance. It also
// serves to recognise a position left at (0, 0).
bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) <= 1e-12 && std::abs(a.y() - b.y()) <= 1e-12;
}

} // namespace

GisMapGraphWidget::GisMapGraphWidget(QWidget *parent)
    : QGraphicsView(parent)
    , m_addMapAction(new QAction(AppLanguageTr::translate(QStringLiteral("TK_AddMap")), this))
    , m_deleteMapAction(new QAction(AppLanguageTr::translate(QStringLiteral("TK_DeleteMap")), this))
    , m_deleteDevAction(new QAction(AppLanguageTr::translate(QStringLiteral("TK_DeleteDev")), this))
{
    // Registered so that Qt can carry these types in queued signals, which copy their arguments.
    qRegisterMetaType<Node>("Node");
    qRegisterMetaType<QList<AreaSelectUnitWidget::Param>>("QList<AreaSelectUnitWidget::Param>");
    connect(m_addMapAction, &QAction::triggered, this, &GisMapGraphWidget::slotAddMap);
    connect(m_deleteMapAction, &QAction::triggered, this, &GisMapGraphWidget::slotDelteMap);
    connect(m_deleteDevAction, &QAction::triggered, this, &GisMapGraphWidget::slotDelteDev);
    setCacheMode(QGraphicsView::CacheBackground);
    // Only what changed is drawn again: a blinking camera or a moved item
    // repaints its place, not the map and every panel laid over it.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setRenderHint(QPainter::SmoothPixmapTransform, true);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setAcceptDrops(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumSize(400, 400);
    // The cameras are one layer's children (GisMapCameraLayer): a frame
    // visits the few top-level items, the layer copies its picture. A tree
    // index would only cost each frame a walk of the cameras' entries in
    // view, and each camera that leaves a walk of the tree.
    auto *scene = new QGraphicsScene(this);
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(scene);
    qDebug() << "GisMapGraphWidget() width " << width() << "height " << height();
    m_deleteDevDialog = new ZNMessageDialog(this);
    m_deleteMapDialog = new ZNMessageDialog(this);
    connect(m_deleteDevDialog, &ZNMessageDialog::signalConfirmed, this, &GisMapGraphWidget::slotConfirmDelDev);
    connect(m_deleteMapDialog, &ZNMessageDialog::signalConfirmed, this, &GisMapGraphWidget::slotConfirmDelMap);
    m_zoomTimer.setParent(this);
    m_zoomTimer.setSingleShot(true);
    connect(&m_zoomTimer, &QTimer::timeout, this, &GisMapGraphWidget::slotTimeout);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);

    // The layers are put together before setTileSource() moves the composite to its thread. The
    // zoom level is set next, since centerOn() needs both the source and the level to turn the
    // default centre into a scene point.
    auto composite = deferredDeletion(new CompositeTileSource);
    static_cast<CompositeTileSource *>(composite.data())->appendLayer(deferredDeletion(new OSMTileSource), 1.0);
    setTileSource(composite);
    setZoomLevel(kDefaultZoom, 0);
    centerOn(m_pTileSource->geoToScene(kDefaultCentre, m_zoomLevel));
}

GisMapGraphWidget::~GisMapGraphWidget()
{
    qDebug() << "GisMapGraphWidget::~GisMapGraphWidget()";
    // The tile items hold the source: they go first, so that dropping the
    // canvas's reference lets the source end in its thread.
    clearMapItems();
    if (!m_pTileSource)
        return;
    // Read before the reset, after which the source may already be gone. The thread deletes itself
    // once finished, hence the QPointer.
    const QPointer<QThread> thread = m_pTileSource->thread();
    m_pTileSource.reset();
    // Dropping the last reference deletes the source in its thread, its destroyed signal makes the
    // thread quit, and the wait returns. A reference still held elsewhere would keep the thread
    // running and use up the ten seconds. A thread cannot wait for itself, so that case is left
    // out.
    if (thread && thread != QThread::currentThread() && !thread->wait(10000))
        qWarning() << "GisMapGraphWidget: the tile thread did not end";
}

void GisMapGraphWidget::setTileSource(const QSharedPointer<MapTileSource> &source)
{
    m_pTileSource = source;
    if (source) {
        // Each source gets a thread of its own, without a parent. It ends with its source, so
        // replacing a source needs no extra step for the old thread.
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("map-tiles"));
        thread->start();
        // Only queued calls and events move to the new thread. Direct calls such as geoToScene()
        // still run in the caller's.
        source->moveToThread(thread);
        // Directly: the thread object lives here, in the thread that waits
        // for it when the canvas closes.
        connect(source.data(), &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
    // Tiles hold the source too: they are handed the new one here so they do not go on asking the
    // old.
    for (MapTileGraphicsObject *tile : qAsConst(m_tiles))
        tile->attachSource(source);
}

QPointF GisMapGraphWidget::latLonToScene(const QPointF &geo) const
{
    return m_pTileSource ? m_pTileSource->geoToScene(geo, m_zoomLevel) : QPointF();
}

void GisMapGraphWidget::saveTileCacheExpirations()
{
    if (m_pTileSource)
        m_pTileSource->saveExpiryTable();
}

QPointF GisMapGraphWidget::viewCentreScene() const
{
    return mapToScene(QPoint(viewport()->width() / 2, viewport()->height() / 2));
}

// The way back from scene to stored position: a picture map's points are returned unchanged,
// others become longitude and latitude, and without a source the result is (0, 0).
QPointF GisMapGraphWidget::positionOut(const QPointF &scene) const
{
    if (m_pictureMap || !m_pTileSource)
        return m_pictureMap ? scene : QPointF();
    return m_pTileSource->sceneToGeo(scene, m_zoomLevel);
}

void GisMapGraphWidget::doTileLayout()
{
    if (!m_pTileSource) {
        qDebug() << "GisMapGraphWidget::doTileLayout() No MapTileSource to render";
        return;
    }
    // This call is dropped, not put off: a caller that needs the tiles has to ask again once the
    // timer has run out.
    if (m_zoomTimer.isActive()) {
        qDebug() << "GisMapGraphWidget::doTileLayout() warning timer is active";
        return;
    }
    const int vw = viewport()->width(), vh = viewport()->height();
    const QPointF centre = mapToScene(QPoint(int(vw * 0.5), int(vh * 0.5)));
    const QRectF view = mapToScene(QPolygon({QPoint(0, 0), QPoint(0, vh), QPoint(vw, vh), QPoint(vw, 0)})).boundingRect();
    // Twice the view about the same centre: a view of 1000 by 800 keeps tiles up to 500 pixels
    // beyond its sides and 400 above and below, so small drags find them in place.
    QRectF keep(0, 0, view.width() * 2, view.height() * 2);
    keep.moveCenter(view.center());

    QList<QPointF> occupied;
    QList<MapTileGraphicsObject *> free;
    for (MapTileGraphicsObject *tile : qAsConst(m_tiles)) {
        if (tile->isVisible() && keep.contains(tile->pos())) {
            occupied << tile->pos();
            // A tile still missing is asked for again now and then.
            if (!tile->hasTile())
                tile->showTile(tile->tileX(), tile->tileY(), tile->tileZoom());
        } else {
            // Hidden rather than deleted, so the loop below can move it to a new place.
            tile->setVisible(false);
            free << tile;
        }
    }
    const int t = m_pTileSource->tilePixelSize();
    // The map is n by n tiles: a count of 64 gives n = 8, with columns and rows 0 to 7.
    const int n = int(std::sqrt(double(m_pTileSource->tileCountAtZoom(m_zoomLevel))));
    const double cols = view.width() / t, rows = view.height() / t;
    // The longer side decides for both axes. A view of 1000 by 600 with tiles of 256 gives int(3.9
    // + 3) = 6. Around x = 1280 the range starts at 5 - 3 = 2 and ends at 8, so the columns come
    // as 5, 4, 6, 3, 7, 2 and the middle of the view is asked for first.
    const int span = int(std::max(cols, rows) + 3.0);
    const auto range = [&](double at) {
        int start = int(at / t) - span / 2;
        if (start <= 0)
            start = 0;
        return centreOut(start, std::min(start + span, n));
    };
    const QList<int> columns = range(centre.x()), rowList = range(centre.y());
    for (int x : columns) {
        // Needed when the view lies past the map's edge: a start of 10 with n = 8 is an empty
        // range, yet centreOut() still returns 9.
        if (x >= n)
            continue;
        for (int y : rowList) {
            if (y >= n)
                continue;
            // The middle of the tile's square: with tiles of 256, column 3 lies at 128 + 768 =
            // 896. The positions kept in occupied are of the same kind, so a place already filled
            // is not filled twice.
            const QPointF at(t / 2 + t * x, t / 2 + t * y);
            if (std::any_of(occupied.begin(), occupied.end(), [&](const QPointF &p) { return near(p, at); }))
                continue;
            // A new item is made only when no hidden one is left, and goes through the same list
            // so that both kinds are placed by the code below. Its signals are connected here
            // once, not at each reuse.
            if (free.isEmpty()) {
                auto *tile = new MapTileGraphicsObject(quint16(t));
                tile->attachSource(m_pTileSource);
                m_tiles.insert(tile);
                scene()->addItem(tile);
                free << tile;
                connect(tile, &MapTileGraphicsObject::zoomIn, this, &GisMapGraphWidget::slotZoomInGisMap);
                connect(tile, &MapTileGraphicsObject::zoomOut, this, &GisMapGraphWidget::slotZoomOutGisMap);
            }
            MapTileGraphicsObject *tile = free.takeFirst();
            if (!near(tile->pos(), at))
                tile->setPos(at);
            if (!tile->isVisible())
                tile->setVisible(true);
            tile->showTile(quint32(x), quint32(y), m_zoomLevel, false);
            occupied << at;
        }
    }
    // At most two spare tiles stay for the next layout.
    while (free.size() > 2) {
        MapTileGraphicsObject *tile = free.takeFirst();
        m_tiles.remove(tile);
        scene()->removeItem(tile);
        delete tile;
    }
}

void GisMapGraphWidget::updateGisSceneRect()
{
    if (!m_pTileSource)
        return;
    // The side of the square map in pixels: 64 tiles of 256 give 8 * 256 = 2048.
    const double s = double(quint64(std::sqrt(double(m_pTileSource->tileCountAtZoom(m_zoomLevel)))
                                    * m_pTileSource->tilePixelSize()));
    const QRectF rect(0, 0, s, s);
    if (scene()->sceneRect().width() != s)
        scene()->setSceneRect(rect);
    setSceneRect(rect);
    // Called for its side effect of fitting the layer's bounds to the new scene rectangle. The
    // test keeps it from creating a layer on a map that has no cameras yet.
    if (m_cameraLayer)
        cameraLayer();
}

void GisMapGraphWidget::clearTiles()
{
    for (MapTileGraphicsObject *tile : qAsConst(m_tiles)) {
        scene()->removeItem(tile);
        delete tile;
    }
    m_tiles.clear();
}

// ---- items --------------------------------------------------------------------

GisMapCameraLayer *GisMapGraphWidget::cameraLayer()
{
    if (!scene())
        return nullptr;
    // Made on first use, while the bounds below are set on every call, so a layer asked for after
    // a zoom fits the scene as it now is.
    if (!m_cameraLayer) {
        m_cameraLayer = new GisMapCameraLayer;
        // The picture left by the last layer is handed on, which spares allocating a new one when
        // the sizes match.
        m_cameraLayer->reusePicture(std::move(m_sparePicture));
        m_sparePicture = QImage();
        scene()->addItem(m_cameraLayer);
        connect(m_cameraLayer, &GisMapCameraLayer::cameraMoved, this, &GisMapGraphWidget::slotIpcInfoChanged);
        connect(m_cameraLayer, &GisMapCameraLayer::cameraDoubleClicked, this,
                &GisMapGraphWidget::signalIpcButtonClicked);
        connect(m_cameraLayer, &GisMapCameraLayer::cameraPressed, this, &GisMapGraphWidget::signalIpcButtonPress);
    }
    // Sectors and names reach past a camera at the edge of the map.
    const QRectF rect = scene()->sceneRect();
    // A side of 2048 would give 512, so 1000 is used; a side of 8192 gives 2048.
    const double margin = std::max(1000.0, std::max(rect.width(), rect.height()) / 4);
    m_cameraLayer->setBounds(rect.adjusted(-margin, -margin, margin, margin));
    return m_cameraLayer;
}

void GisMapGraphWidget::addIpcItems(const QList<IpcItemInfo *> &ipcs)
{
    placeIpcItems(ipcs, true);
    viewport()->update();
}

void GisMapGraphWidget::placeIpcItems(const QList<IpcItemInfo *> &ipcs, bool applyFilter)
{
    ++m_statesEpoch;
    // Holds pointers into the session's channel records, so it is made for this pass and not kept.
    // The filter at the end uses the same table.
    const ChannelTable channels;
    GisMapCameraLayer *layer = cameraLayer();
    if (!layer)
        return;
    for (const IpcItemInfo *info : ipcs) {
        const TelvarChannel *channel = channels.value(info->channelId);
        // Never the icon's own lookup: the client's cache walks every channel.
        const int type = channel ? std::max(0, channel->get_channel_type_id()) : 0;
        // A channel placed again replaces its item, and an id given twice in one list keeps the
        // last entry. Without the removal the layer would still draw the old camera.
        if (GisMapItemIpc *old = m_ipcItems.take(info->channelId))
            layer->removeCamera(old);
        GisMapItemIpc *item = nullptr;
        // Only a picture map passes the two edge points on; a map with a tile source places the
        // camera by its centre alone.
        if (m_pictureMap || !m_pTileSource)
            item = layer->addCamera(info->position, info->point1, info->point2, info->channelId, info->channelName,
                                    type);
        else
            item = layer->addCamera(m_pTileSource->geoToScene(info->position, m_zoomLevel), info->channelId,
                                    info->channelName, type);
        item->setDetailShown(m_detailShown);
        m_ipcItems.insert(info->channelId, item);
    }
    // The flag outlives this call: it decides whether later filter changes reach the cameras at
    // all.
    m_filtering = applyFilter;
    if (applyFilter)
        applyResourceFilter(channels);
}

void GisMapGraphWidget::placeSubMapItems(const QList<SubMapItemInfo *> &subMaps)
{
    for (const SubMapItemInfo *info : subMaps) {
        QPointF at = info->position;
        // A sub-map stored at (0, 0) counts as not placed and starts at the default centre. A
        // picture map keeps the point as given.
        if (!m_pictureMap && m_pTileSource)
            at = m_pTileSource->geoToScene(near(at, QPointF()) ? kDefaultCentre : at, m_zoomLevel);
        if (GisMapGraphicSubMapButton *old = m_subMapItems.take(info->mapId)) {
            scene()->removeItem(old);
            delete old;
        }
        auto *button = new GisMapGraphicSubMapButton(this, at, info->mapId, info->mapName);
        connect(button, &GisMapGraphButton::signalRightButtonDoubleClicked, this,
                &GisMapGraphWidget::signalSubMapButtonClicked);
        connect(button, &GisMapGraphicSubMapButton::signalSubMapInfoChanged, this, &GisMapGraphWidget::slotMapInfoChanged);
        m_subMapItems.insert(info->mapId, button);
    }
}

// Places cameras without applying a filter or a state, so they show as made: icon and name,
// whatever m_filter says.
void GisMapGraphWidget::addTrackIpcItems(const QList<IpcItemInfo *> &ipcs)
{
    ++m_statesEpoch;
    GisMapCameraLayer *layer = cameraLayer();
    if (!layer)
        return;
    for (const IpcItemInfo *info : ipcs) {
        if (GisMapItemIpc *old = m_ipcItems.take(info->channelId))
            layer->removeCamera(old);
        const QPointF at = m_pictureMap || !m_pTileSource ? info->position
                                                           : m_pTileSource->geoToScene(info->position, m_zoomLevel);
        m_ipcItems.insert(info->channelId, layer->addCamera(at, info->channelId, info->channelName));
    }
    viewport()->update();
}

void GisMapGraphWidget::removeIpcItems(const QList<int> &channelIds)
{
    ++m_statesEpoch;
    for (int id : channelIds) {
        // The layer needs no null test: an id is in m_ipcItems only after cameraLayer() made one,
        // and clearMapItems() empties the table before deleting the layer.
        if (GisMapItemIpc *item = m_ipcItems.take(id))
            m_cameraLayer->removeCamera(item);
    }
    viewport()->update();
}

void GisMapGraphWidget::removeSubMapItems(const QList<int> &mapIds)
{
    for (int id : mapIds) {
        if (GisMapGraphicSubMapButton *button = m_subMapItems.take(id)) {
            scene()->removeItem(button);
            delete button;
        }
    }
    viewport()->update();
}

void GisMapGraphWidget::clearMapItems()
{
    ++m_statesEpoch;
    for (GisMapGraphicSubMapButton *button : qAsConst(m_subMapItems)) {
        scene()->removeItem(button);
        delete button;
    }
    m_subMapItems.clear();
    // The layer takes its cameras along; its picture serves the next one.
    m_ipcItems.clear();
    if (m_cameraLayer) {
        // Has to come before the delete, which would take the picture with it.
        m_sparePicture = m_cameraLayer->takePicture();
        delete m_cameraLayer;
        m_cameraLayer = nullptr;
    }
    m_menuId = 0;
    if (m_bubbleProxy) {
        scene()->removeItem(m_bubbleProxy);
        delete m_bubbleProxy; // and the bubble's widgets with it
    }
    // These pointers went with the proxy, and showBubble() builds a new bubble when m_bubble is
    // null. The path is cleared as well, or the same picture asked for again would not be loaded
    // into the new label.
    m_bubbleProxy = nullptr;
    m_bubble = nullptr;
    m_bubbleLabel = nullptr;
    m_bubblePath.clear();
    clearTiles();
}


// Answers by channel type only; whether online or offline channels are wanted is decided in
// filteredShowState(). Without a match, state is set to -99999.
bool GisMapGraphWidget::devIsContained(int channelId, int &state) const
{
    return channelShown(SessionDevices::getChannelById(channelId), state);
}

IpcShowState GisMapGraphWidget::filteredShowState(const TelvarChannel *channel) const
{
    // Hidden unless the filter lets the channel through in its state.
    IpcShowState shown{2, 0, true};
    int state = 0;
    // State 1 counts as online and any other as offline. A channel in state 0 with showOffline and
    // showArea set gets mode 1 and the disabled icon; without showOffline it stays in mode 2 and
    // is hidden.
    if (channelShown(channel, state) && (state == 1 ? m_filter.showOnline : m_filter.showOffline)) {
        shown.mode = m_filter.showArea ? 1 : 0;
        shown.online = state == 1;
    }
    return shown;
}

bool GisMapGraphWidget::channelShown(const TelvarChannel *channel, int &state) const
{
    state = -99999;
    if (!channel)
        return false;
    const int type = channel->get_channel_type_id();
    const int filteredAs = DeviceTypeTable::facts(type).mapFilterCode;
    // A type passes under its own id or under the code it is filtered as. A code of 0 means it has
    // none, so a 0 in the list cannot match through it.
    if (m_filter.channelTypes.contains(type) || (filteredAs && m_filter.channelTypes.contains(filteredAs))) {
        state = channel->get_channel_state();
        return true;
    }
    qDebug() << "GisMapGraphWidget::devIsContained typeid" << type;
    return false;
}

void GisMapGraphWidget::applyResourceFilter()
{
    // Tested before the table is built, which walks every device's channels.
    if (m_filtering)
        applyResourceFilter(ChannelTable());
}

void GisMapGraphWidget::applyResourceFilter(const ChannelTable &channels)
{
    if (!m_filtering)
        return;
    ++m_statesEpoch;
    // A GIS map's states come with its stacking: one pass for both.
    if (!m_pictureMap && m_pTileSource) {
        refreshStates(channels);
        return;
    }
    for (GisMapItemIpc *item : qAsConst(m_ipcItems)) {
        item->setShowState(filteredShowState(channels.value(item->channelId())));
    }
}

void GisMapGraphWidget::slotResourceFilter(const MapResourcesFilter &filter)
{
    // While filtering is off the new filter is not even stored, so it has to be sent again after
    // switching on.
    if (!m_filtering)
        return;
    m_filter = filter;
    applyResourceFilter();
}

void GisMapGraphWidget::setItemFilteringEnabled(bool on)
{
    // Switches the flag only; the cameras keep their present state until a filter is next applied.
    m_filtering = on;
    ++m_statesEpoch;
}

bool GisMapGraphWidget::getDeviceViewPos(int channelId, QPointF &viewPos)
{
    for (GisMapItemIpc *item : qAsConst(m_ipcItems)) {
        int id = 0;
        QPointF at;
        item->currentPosition(id, at);
        if (id == channelId) {
            // Given in the view's whole pixels, so it holds only until the next scroll or zoom.
            // When the channel is not on the map, viewPos is left as it was.
            viewPos = QPointF(mapFromScene(at));
            return true;
        }
    }
    return false;
}

void GisMapGraphWidget::startAlarm(int channelId)
{
    if (GisMapItemIpc *item = m_ipcItems.value(channelId))
        item->startAlarm(kBlinkTicks);
    else
        qDebug() << "GisMapGraphWidget::startAlarm " << channelId << " not found!";
}

void GisMapGraphWidget::stopAlarm(int channelId)
{
    if (GisMapItemIpc *item = m_ipcItems.value(channelId))
        item->stopAlarm();
    else
        qDebug() << "GisMapGraphWidget::stopAlarm " << channelId << " not found!";
}


// ---- track replay bubble -------------------------------------------------------

QWidget *GisMapGraphWidget::bubble() const
{
    return m_bubble;
}

void GisMapGraphWidget::showBubble(const QString &picturePath, QPointF scenePos, int kind)
{
    const bool wide = kind == 1;
    const QSize pictureSize = wide ? QSize(120, 40) : QSize(50, 50);
    if (!m_bubble) {
        m_bubble = new QSvgWidget(QStringLiteral(":images/other_svg/bubble.svg"));
        m_bubble->setStyleSheet(QStringLiteral("background-color: transparent;"));
        m_bubble->setAttribute(Qt::WA_TranslucentBackground);
        m_bubbleLabel = new QLabel(m_bubble);
        m_bubbleLabel->setGeometry(QRect(QPoint(10, 7), pictureSize));
        m_bubbleLabel->setStyleSheet(QStringLiteral("border:0px groove gray;border-radius:10px;padding:2px 4px;"));
        // From here the proxy owns the bubble and its label, and deleting it is enough to free all
        // three.
        m_bubbleProxy = scene()->addWidget(m_bubble);
        m_bubbleProxy->setZValue(900);
    }
    // The picture is read from disk only when another path is asked for, so moving the bubble
    // along a track stays cheap.
    if (picturePath != m_bubblePath) {
        const QString path = QFileInfo::exists(picturePath) ? picturePath
                                                              : QStringLiteral(":/images/home/charts/ai/image_nodate.png");
        // The picture is set as a pixmap, never written into a style sheet,
        // whose text a file name could change.
        QImage image;
        ImageFile::tryLoad(path, image);
        m_bubbleLabel->setPixmap(image.isNull() ? QPixmap()
                                                : QPixmap::fromImage(image.scaled(m_bubbleLabel->size(),
                                                                                  Qt::IgnoreAspectRatio,
                                                                                  Qt::SmoothTransformation)));
        // The path asked for is kept, not the substitute, so a missing file is not looked up again
        // at every step.
        m_bubblePath = picturePath;
    }
    // Centred over the point. For (500, 300) the wide bubble covers x 430 to 570 and ends at y
    // 280, 20 above the point; the other covers 465 to 535 and ends at 300, on the point itself.
    m_bubble->setGeometry(wide ? QRect(int(scenePos.x() - 70), int(scenePos.y() - 80), 140, 60)
                               : QRect(int(scenePos.x() - 35), int(scenePos.y() - 70), 70, 70));
    m_bubbleProxy->setGeometry(QRectF(m_bubble->geometry()));
    m_bubbleProxy->show();
}

