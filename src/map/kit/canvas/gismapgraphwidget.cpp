#include "map/kit/canvas/gismapgraphwidget.h"

#include "clientlib/core/imagefile.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "map/kit/canvas/gisareaselectobj.h"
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

const QPointF GisMapGraphWidget::kDefaultCentre(114.2935, 30.5623);

namespace {

QSharedPointer<MapTileSource> deferredDeletion(MapTileSource *source)
{
    return QSharedPointer<MapTileSource>(source, &QObject::deleteLater);
}

// Centre-out order of [start, end): the middle first, then alternately
// below and above it.
QList<int> centreOut(int start, int end)
{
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

bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) <= 1e-12 && std::abs(a.y() - b.y()) <= 1e-12;
}

} // namespace

// The client's channels by id, made once for a pass over the cameras: the
// cache finds a channel by walking every device's channels, thousands of
// times a pass. One block of (id, record) pairs sorted by id, not a node
// per channel: a switch of 5,000 cameras made and freed 5,000 of them.
class GisMapGraphWidget::ChannelTable
{
public:
    ChannelTable()
    {
        size_t count = 0;
        for (const auto &entry : SessionDevices::curUserChannels())
            count += entry.second.size();
        m_byId.reserve(count);
        for (const auto &entry : SessionDevices::curUserChannels())
            for (const TelvarChannel &c : entry.second)
                m_byId.emplace_back(c.get_id(), &c);
        // The devices' channels come mostly in id order already; an id met
        // twice answers its last record.
        std::stable_sort(m_byId.begin(), m_byId.end(),
                         [](const Entry &a, const Entry &b) { return a.first < b.first; });
    }
    const TelvarChannel *value(int id) const
    {
        const auto at = std::upper_bound(m_byId.cbegin(), m_byId.cend(), id,
                                         [](int key, const Entry &e) { return key < e.first; });
        return at == m_byId.cbegin() || (at - 1)->first != id ? nullptr : (at - 1)->second;
    }

private:
    using Entry = std::pair<int, const TelvarChannel *>;
    std::vector<Entry> m_byId;
};

GisMapGraphWidget::GisMapGraphWidget(QWidget *parent)
    : QGraphicsView(parent)
    , m_addMapAction(new QAction(AppLanguageTr::translate(QStringLiteral("TK_AddMap")), this))
    , m_deleteMapAction(new QAction(AppLanguageTr::translate(QStringLiteral("TK_DeleteMap")), this))
    , m_deleteDevAction(new QAction(AppLanguageTr::translate(QStringLiteral("TK_DeleteDev")), this))
{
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
    const QPointer<QThread> thread = m_pTileSource->thread();
    m_pTileSource.reset();
    if (thread && thread != QThread::currentThread() && !thread->wait(10000))
        qWarning() << "GisMapGraphWidget: the tile thread did not end";
}

void GisMapGraphWidget::setTileSource(const QSharedPointer<MapTileSource> &source)
{
    m_pTileSource = source;
    if (source) {
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("map-tiles"));
        thread->start();
        source->moveToThread(thread);
        // Directly: the thread object lives here, in the thread that waits
        // for it when the canvas closes.
        connect(source.data(), &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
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

QPointF GisMapGraphWidget::positionOut(const QPointF &scene) const
{
    if (m_pictureMap || !m_pTileSource)
        return m_pictureMap ? scene : QPointF();
    return m_pTileSource->sceneToGeo(scene, m_zoomLevel);
}

// ---- showing a map ----------------------------------------------------------

namespace {

// The pictures of the maps shown lately, decoded: going back to a map reads
// its file again only when the file changed. At most 64 MiB of pixels.
QImage readPicture(const QString &path)
{
    static QCache<QString, QImage> decoded(64 * 1024);
    const QFileInfo info(path);
    if (!info.exists())
        return QImage();
    const QString key = QStringLiteral("%1|%2|%3")
                                .arg(info.absoluteFilePath())
                                .arg(info.lastModified().toMSecsSinceEpoch())
                                .arg(info.size());
    if (const QImage *kept = decoded.object(key))
        return *kept;
    QImage picture;
    ImageFile::tryLoad(path, picture);
    // Of 32 bits a pixel, as it is scaled and drawn.
    if (!picture.isNull() && picture.depth() != 32)
        picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                     : QImage::Format_RGB32);
    if (!picture.isNull())
        decoded.insert(key, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes() / 1024));
    return picture;
}

} // namespace

void GisMapGraphWidget::setMapInfo(const QString &path, const QList<SubMapItemInfo *> &subMaps,
                                   const QList<IpcItemInfo *> &ipcs, bool applyFilter)
{
    clearMapItems();
    m_picturePath = path;
    m_pictureMap = 1;
    m_picture = readPicture(path);
    m_pictureView = {};
    const QImage &picture = m_picture;
    const int w = picture.width(), h = picture.height();
    const QRectF rect(-(w / 2), -(h / 2), w, h);
    scene()->setSceneRect(rect);
    setSceneRect(rect);
    fitInView(rect, Qt::KeepAspectRatio);
    // The percentage is the picture's zoom from its fitted view: a picture
    // shown anew (another map, the same one after a language switch or a
    // restart) reads 100 again, and only the zoom steps applied to it
    // change that.
    m_pictureZoom = 100.0;
    emit scaled(m_pictureZoom);
    qDebug() << "GisMapGraphWidget::setMapInfo() mapPath " << path << "mapSize " << picture.size();
    applyDetailLevel();
    placeSubMapItems(subMaps);
    placeIpcItems(ipcs, applyFilter);
    resetCachedContent();
    update();
}

void GisMapGraphWidget::setGisMapInfo(const QList<SubMapItemInfo *> &subMaps, const QList<IpcItemInfo *> &ipcs,
                                      bool applyFilter)
{
    clearMapItems();
    m_picturePath.clear();
    m_pictureMap = 0;
    setZoomLevel(m_gisZoom, 0);
    applyDetailLevel();
    placeSubMapItems(subMaps);
    placeIpcItems(ipcs, applyFilter);
    updateGisSceneRect();
    if (m_pTileSource)
        jumpViewTo(QPointF(m_pTileSource->geoToScene(m_gisCentre, m_zoomLevel)));
    reset();
    resetCachedContent();
    update();
}

namespace {
// Below this scale a picture map's camera names and view points would be a
// few pixels large: they are left out, and so are their thousands of items
// from every frame.
constexpr double kDetailScale = 0.6;
} // namespace

bool GisMapGraphWidget::detailWanted() const
{
    return !m_pictureMap || transform().m11() >= kDetailScale;
}

void GisMapGraphWidget::applyDetailLevel()
{
    const bool wanted = detailWanted();
    if (wanted == m_detailShown)
        return;
    m_detailShown = wanted;
    for (GisMapItemIpc *item : qAsConst(m_ipcItems))
        item->setDetailShown(wanted);
}

void GisMapGraphWidget::drawBackground(QPainter *painter, const QRectF &exposed)
{
    applyDetailLevel();
    if (!m_picturePath.isEmpty() && QFileInfo::exists(m_picturePath)) {
        if (m_editMode == 1 && !acceptDrops())
            setItemsMovable(false);
        drawPicture(painter, exposed);
        return;
    }
    if (m_pictureMap == 1) {
        setItemsMovable(false);
        return;
    }
    painter->setPen(QColor(220, 220, 220));
    painter->setBrush(QColor(220, 220, 220));
    painter->drawRect(sceneRect());
    if (!m_viewportSnapshot.isNull()) {
        painter->drawImage(mapToScene(viewport()->contentsRect()).boundingRect(), m_viewportSnapshot);
        m_viewportSnapshot = QImage();
    }
    doTileLayout();
    refreshIpcItemStates();
}

namespace {

// The part of a map's picture scaled for a view, kept for the last few
// pictures and scales: going back to a map, or to another on the same
// picture, scales nothing again.
GisMapGraphWidget::PictureView scaledPictureView(const QString &path, const QImage &picture, const QRect &source,
                                                 double scaleX, double scaleY)
{
    static QCache<QString, GisMapGraphWidget::PictureView> kept(64 * 1024);
    const QFileInfo info(path);
    const QString key = QStringLiteral("%1|%2|%3|%4,%5,%6,%7|%8|%9")
                                .arg(info.absoluteFilePath())
                                .arg(info.lastModified().toMSecsSinceEpoch())
                                .arg(info.size())
                                .arg(source.x())
                                .arg(source.y())
                                .arg(source.width())
                                .arg(source.height())
                                .arg(scaleX, 0, 'g', 17)
                                .arg(scaleY, 0, 'g', 17);
    if (const GisMapGraphWidget::PictureView *view = kept.object(key))
        return *view;
    const QSize size(std::max(1, qRound(source.width() * scaleX)), std::max(1, qRound(source.height() * scaleY)));
    // Scaled from the picture's own pixels: no copy of the part first.
    const QImage part = picture.depth() == 32 ? QImage(picture.constScanLine(source.y()) + source.x() * 4, source.width(),
                                                       source.height(), picture.bytesPerLine(), picture.format())
                                              : picture.copy(source);
    GisMapGraphWidget::PictureView view;
    view.pixmap = QPixmap::fromImage(part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    view.scaleX = scaleX;
    view.scaleY = scaleY;
    kept.insert(key, new GisMapGraphWidget::PictureView(view), std::max(1, size.width() * size.height() * 4 / 1024));
    return view;
}

} // namespace

void GisMapGraphWidget::drawPicture(QPainter *painter, const QRectF &exposed)
{
    if (m_picture.isNull())
        m_picture = readPicture(m_picturePath);
    if (m_picture.isNull())
        return;
    const QRectF whole = sceneRect();
    const QTransform toDevice = painter->worldTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0) {
        painter->drawImage(whole, m_picture);
        return;
    }
    const QRectF needed = exposed & whole;
    if (needed.isEmpty())
        return;
    // The part of the picture around the view, scaled once for this zoom and
    // then only copied while the view moves: a frame never scales the
    // picture, and what is kept is a few views large whatever the zoom.
    if (m_pictureView.scene.isNull() || m_pictureView.scaleX != toDevice.m11() || m_pictureView.scaleY != toDevice.m22()
        || !m_pictureView.scene.contains(needed)) {
        const QRectF view = mapToScene(viewport()->rect()).boundingRect();
        const QRectF around = view.adjusted(-view.width() / 2, -view.height() / 2, view.width() / 2, view.height() / 2);
        const QPointF origin = whole.topLeft();
        const QRect source = (around | needed).translated(-origin).toAlignedRect() & m_picture.rect();
        m_pictureView = scaledPictureView(m_picturePath, m_picture, source, toDevice.m11(), toDevice.m22());
        m_pictureView.scene = QRectF(source).translated(origin);
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(toDevice.map(m_pictureView.scene.topLeft()).toPoint(), m_pictureView.pixmap);
    painter->restore();
}

void GisMapGraphWidget::doTileLayout()
{
    if (!m_pTileSource) {
        qDebug() << "GisMapGraphWidget::doTileLayout() No MapTileSource to render";
        return;
    }
    if (m_zoomTimer.isActive()) {
        qDebug() << "GisMapGraphWidget::doTileLayout() warning timer is active";
        return;
    }
    const int vw = viewport()->width(), vh = viewport()->height();
    const QPointF centre = mapToScene(QPoint(int(vw * 0.5), int(vh * 0.5)));
    const QRectF view = mapToScene(QPolygon({QPoint(0, 0), QPoint(0, vh), QPoint(vw, vh), QPoint(vw, 0)})).boundingRect();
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
            tile->setVisible(false);
            free << tile;
        }
    }
    const int t = m_pTileSource->tilePixelSize();
    const int n = int(std::sqrt(double(m_pTileSource->tileCountAtZoom(m_zoomLevel))));
    const double cols = view.width() / t, rows = view.height() / t;
    const int span = int(std::max(cols, rows) + 3.0);
    const auto range = [&](double at) {
        int start = int(at / t) - span / 2;
        if (start <= 0)
            start = 0;
        return centreOut(start, std::min(start + span, n));
    };
    const QList<int> columns = range(centre.x()), rowList = range(centre.y());
    for (int x : columns) {
        if (x >= n)
            continue;
        for (int y : rowList) {
            if (y >= n)
                continue;
            const QPointF at(t / 2 + t * x, t / 2 + t * y);
            if (std::any_of(occupied.begin(), occupied.end(), [&](const QPointF &p) { return near(p, at); }))
                continue;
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
    const double s = double(quint64(std::sqrt(double(m_pTileSource->tileCountAtZoom(m_zoomLevel)))
                                    * m_pTileSource->tilePixelSize()));
    const QRectF rect(0, 0, s, s);
    if (scene()->sceneRect().width() != s)
        scene()->setSceneRect(rect);
    setSceneRect(rect);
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
    if (!m_cameraLayer) {
        m_cameraLayer = new GisMapCameraLayer;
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
    const ChannelTable channels;
    GisMapCameraLayer *layer = cameraLayer();
    if (!layer)
        return;
    for (const IpcItemInfo *info : ipcs) {
        const TelvarChannel *channel = channels.value(info->channelId);
        // Never the icon's own lookup: the client's cache walks every channel.
        const int type = channel ? std::max(0, channel->get_channel_type_id()) : 0;
        if (GisMapItemIpc *old = m_ipcItems.take(info->channelId))
            layer->removeCamera(old);
        GisMapItemIpc *item = nullptr;
        if (m_pictureMap || !m_pTileSource)
            item = layer->addCamera(info->position, info->point1, info->point2, info->channelId, info->channelName,
                                    type);
        else
            item = layer->addCamera(m_pTileSource->geoToScene(info->position, m_zoomLevel), info->channelId,
                                    info->channelName, type);
        item->setDetailShown(m_detailShown);
        m_ipcItems.insert(info->channelId, item);
    }
    m_filtering = applyFilter;
    if (applyFilter)
        applyResourceFilter(channels);
}

void GisMapGraphWidget::placeSubMapItems(const QList<SubMapItemInfo *> &subMaps)
{
    for (const SubMapItemInfo *info : subMaps) {
        QPointF at = info->position;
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
        m_sparePicture = m_cameraLayer->takePicture();
        delete m_cameraLayer;
        m_cameraLayer = nullptr;
    }
    m_menuId = 0;
    if (m_bubbleProxy) {
        scene()->removeItem(m_bubbleProxy);
        delete m_bubbleProxy; // and the bubble's widgets with it
    }
    m_bubbleProxy = nullptr;
    m_bubble = nullptr;
    m_bubbleLabel = nullptr;
    m_bubblePath.clear();
    clearTiles();
}


bool GisMapGraphWidget::devIsContained(int channelId, int &state) const
{
    return channelShown(SessionDevices::getChannelById(channelId), state);
}

bool GisMapGraphWidget::channelShown(const TelvarChannel *channel, int &state) const
{
    state = -99999;
    if (!channel)
        return false;
    const int type = channel->get_channel_type_id();
    const int filteredAs = DeviceTypeTable::facts(type).mapFilterCode;
    if (m_filter.channelTypes.contains(type) || (filteredAs && m_filter.channelTypes.contains(filteredAs))) {
        state = channel->get_channel_state();
        return true;
    }
    qDebug() << "GisMapGraphWidget::devIsContained typeid" << type;
    return false;
}

void GisMapGraphWidget::applyResourceFilter()
{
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
        IpcShowState shown{2, 0, true};
        int state = 0;
        if (channelShown(channels.value(item->channelId()), state)
            && (state == 1 ? m_filter.showOnline : m_filter.showOffline)) {
            shown.mode = m_filter.showArea ? 1 : 0;
            shown.online = state == 1;
        }
        item->setShowState(shown);
    }
}

void GisMapGraphWidget::slotResourceFilter(const MapResourcesFilter &filter)
{
    if (!m_filtering)
        return;
    m_filter = filter;
    applyResourceFilter();
}

void GisMapGraphWidget::setItemFilteringEnabled(bool on)
{
    m_filtering = on;
    ++m_statesEpoch;
}

namespace {

// For each camera icon (in the items' order, icons of 48 x 48 around their
// scene points), how many other icons overlap it and whether one of them has a
// smaller id. A sweep along x keeps the icons less than a side away in a
// tree over their order in y, which counts them and finds their smallest id
// in a side's reach above and below: a crowded map costs n log n, not n
// times its crowd.
struct Stack
{
    int others = 0;
    bool smaller = false;
};

struct Icon
{
    int id;
    QPointF at;
    // Exactly (QPointF's own comparison is fuzzy).
    bool operator==(const Icon &o) const { return id == o.id && at.x() == o.at.x() && at.y() == o.at.y(); }
};

std::vector<Icon> iconsOf(const QMap<int, GisMapItemIpc *> &items)
{
    std::vector<Icon> icons;
    icons.reserve(size_t(items.size()));
    for (auto it = items.constBegin(); it != items.constEnd(); ++it)
        icons.push_back({it.key(), it.value()->centre()});
    return icons;
}

std::vector<Stack> stacksOf(const std::vector<Icon> &icons)
{
    constexpr double kSide = 48;
    const int n = int(icons.size());
    // Each icon's slot in y order, and the ys in that order.
    std::vector<int> byY(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        byY[size_t(i)] = i;
    std::sort(byY.begin(), byY.end(), [&](int a, int b) {
        return icons[size_t(a)].at.y() < icons[size_t(b)].at.y()
                || (icons[size_t(a)].at.y() == icons[size_t(b)].at.y() && a < b);
    });
    std::vector<int> slot(static_cast<size_t>(n));
    std::vector<double> ys(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        slot[size_t(byY[size_t(k)])] = k;
        ys[size_t(k)] = icons[size_t(byY[size_t(k)])].at.y();
    }
    // A tree over the slots: how many icons are in the sweep's window, and
    // their smallest id.
    int size = 1;
    while (size < n)
        size *= 2;
    std::vector<int> count(size_t(2 * size), 0);
    std::vector<int> least(size_t(2 * size), std::numeric_limits<int>::max());
    const auto set = [&](int k, bool in, int id) {
        int node = k + size;
        count[size_t(node)] = in ? 1 : 0;
        least[size_t(node)] = in ? id : std::numeric_limits<int>::max();
        for (node /= 2; node >= 1; node /= 2) {
            count[size_t(node)] = count[size_t(2 * node)] + count[size_t(2 * node + 1)];
            least[size_t(node)] = std::min(least[size_t(2 * node)], least[size_t(2 * node + 1)]);
        }
    };
    const auto query = [&](int from, int to) { // slots [from, to)
        int c = 0, m = std::numeric_limits<int>::max();
        for (int l = from + size, r = to + size; l < r; l /= 2, r /= 2) {
            if (l & 1) {
                c += count[size_t(l)];
                m = std::min(m, least[size_t(l)]);
                ++l;
            }
            if (r & 1) {
                --r;
                c += count[size_t(r)];
                m = std::min(m, least[size_t(r)]);
            }
        }
        return std::make_pair(c, m);
    };
    std::vector<int> byX(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        byX[size_t(i)] = i;
    std::sort(byX.begin(), byX.end(), [&](int a, int b) { return icons[size_t(a)].at.x() < icons[size_t(b)].at.x(); });
    std::vector<Stack> stacks(static_cast<size_t>(n));
    int entered = 0, left = 0;
    for (int k = 0; k < n; ++k) {
        const Icon &icon = icons[size_t(byX[size_t(k)])];
        // In the window: the icons less than a side away along x.
        for (; entered < n && icons[size_t(byX[size_t(entered)])].at.x() - icon.at.x() < kSide; ++entered) {
            const int i = byX[size_t(entered)];
            set(slot[size_t(i)], true, icons[size_t(i)].id);
        }
        for (; left < n && icon.at.x() - icons[size_t(byX[size_t(left)])].at.x() >= kSide; ++left)
            set(slot[size_t(byX[size_t(left)])], false, 0);
        const double y = icon.at.y();
        const int from = int(std::partition_point(ys.begin(), ys.end(), [&](double other) { return y - other >= kSide; })
                             - ys.begin());
        const int to = int(std::partition_point(ys.begin(), ys.end(), [&](double other) { return other - y < kSide; })
                           - ys.begin());
        // The icon itself is in its window.
        const auto [within, smallest] = query(from, to);
        Stack &stack = stacks[size_t(byX[size_t(k)])];
        stack.others = within - 1;
        stack.smaller = smallest < icon.id;
    }
    return stacks;
}

} // namespace

struct GisMapGraphWidget::Stacking
{
    std::vector<Stack> stacks;
    std::vector<Icon> icons; // what the stacks were worked out from
};

GisMapGraphWidget::StatesBasis GisMapGraphWidget::statesBasis() const
{
    // The cameras' places through the layer's count of moves: a sum of
    // every camera's place at each frame walked them all.
    return {m_zoomLevel, m_editMode, int(m_ipcItems.size()), m_statesEpoch, m_cameraLayer,
            m_cameraLayer ? m_cameraLayer->placeMoves() : 0};
}

void GisMapGraphWidget::refreshIpcItemStates()
{
    if (!m_filtering || !m_pTileSource)
        return;
    if (statesBasis() == m_statesBasis)
        return;
    refreshStates(ChannelTable());
}

void GisMapGraphWidget::refreshStates(const ChannelTable &channels)
{
    if (!m_filtering || !m_pTileSource)
        return;
    m_statesBasis = statesBasis();
    const bool stacking = m_zoomLevel < m_pTileSource->highestZoom({}) - 3 || m_editMode != 1;
    // In the cameras' order. The stacking depends on the icons' places
    // alone: it is worked out again only when one of them moved, came or
    // went (every GIS map shows the root's cameras, so a switch between two
    // of them at one zoom, or a filter or a state changed, finds the same).
    std::vector<Stack> none;
    const std::vector<Stack> *stacks = &none;
    if (stacking) {
        std::vector<Icon> icons = iconsOf(m_ipcItems);
        if (!m_stacking || icons != m_stacking->icons)
            m_stacking = std::make_unique<Stacking>(Stacking{stacksOf(icons), std::move(icons)});
        stacks = &m_stacking->stacks;
    }
    size_t index = 0;
    for (auto it = m_ipcItems.constBegin(); it != m_ipcItems.constEnd(); ++it, ++index) {
        GisMapItemIpc *item = it.value();
        if (stacking) {
            const Stack stack = (*stacks)[index];
            if (stack.others > 0) {
                if (stack.smaller) {
                    item->setShowState({2, 0, true});
                } else {
                    item->setShowState({3, stack.others + 1, true});
                    item->setMovable(false);
                }
                continue;
            }
        }
        IpcShowState shown{2, 0, true};
        int state = 0;
        if (channelShown(channels.value(item->channelId()), state)
            && (state == 1 ? m_filter.showOnline : m_filter.showOffline)) {
            shown.mode = m_filter.showArea ? 1 : 0;
            shown.online = state == 1;
        }
        item->setShowState(shown);
        item->setMovable(m_editMode == 1);
    }
}

bool GisMapGraphWidget::getDeviceViewPos(int channelId, QPointF &viewPos)
{
    for (GisMapItemIpc *item : qAsConst(m_ipcItems)) {
        int id = 0;
        QPointF at;
        item->currentPosition(id, at);
        if (id == channelId) {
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

void GisMapGraphWidget::setEditMode(int mode)
{
    setItemsMovable(mode == 1);
    setContextMenuPolicy(mode == 1 ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    m_editMode = mode;
    if (m_pictureMap == 0)
        refreshIpcItemStates();
}

void GisMapGraphWidget::setItemsMovable(bool on)
{
    for (GisMapGraphicSubMapButton *button : qAsConst(m_subMapItems))
        button->setFlag(QGraphicsItem::ItemIsMovable, on);
    for (GisMapItemIpc *item : qAsConst(m_ipcItems))
        item->setMovable(on);
    setAcceptDrops(on);
}

void GisMapGraphWidget::setMapOperable(bool on)
{
    m_handDrag = on ? 1 : 0;
    setDragMode(on ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
    m_operable = on;
}

void GisMapGraphWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptDrops() && event->mimeData() && event->mimeData()->hasColor())
        event->acceptProposedAction();
    else
        QGraphicsView::dragEnterEvent(event);
}

void GisMapGraphWidget::dragMoveEvent(QDragMoveEvent *event)
{
    qDebug() << "GisMapGraphWidget::dragMoveEvent()";
    event->acceptProposedAction();
}

void GisMapGraphWidget::dropEvent(QDropEvent *event)
{
    // Cameras are placed in edit mode only.
    if (m_editMode != 1)
        return;
    const QMimeData *mime = event->mimeData();
    if (!mime) {
        qDebug() << "GisMapGraphWidget::dropEvent mimedata is null";
        return;
    }
    const QVariantList list = mime->colorData().toList();
    if (list.isEmpty())
        return;
    const QPointF d = mapToScene(event->pos());
    const int n = list.size();
    const int cols = std::max(1, int(std::sqrt(double(n))));
    const QPointF origin = n != 1 ? d - QPointF(30 * cols, 30 * cols) : d;
    double rowOffset = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && i % cols == 0)
            rowOffset += 60;
        const QPointF point(origin.x() + (i % cols) * 60, origin.y() + rowOffset);
        const NODE node = list.at(i).value<NODE>();
        if (node.type == 0 || node.type == 1000)
            continue;
        qDebug() << "GisMapGraphWidget::dropEvent() add new dev:" << node.name << "id:" << node.id << "pos:" << point;
        emit signalAddDev(node, positionOut(point));
    }
    event->acceptProposedAction();
}

void GisMapGraphWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QGraphicsItem *item = itemAt(event->pos());
    m_menuPoint = mapToScene(event->pos());
    qDebug() << "GisMapGraphWidget::contextMenuEvent " << event->pos() << " pos in sence Cartesian " << m_menuPoint;
    QMenu menu(this);
    m_menuId = 0;
    const GisMapCameraLayer::Hit hit = item && item == m_cameraLayer ? m_cameraLayer->partAt(m_menuPoint)
                                                                     : GisMapCameraLayer::Hit();
    if (hit.part == GisMapItemIpc::IconPart) {
        m_menuId = hit.camera->channelId();
        menu.addAction(m_deleteDevAction);
    } else if (item && item->type() == GisMapItemType::SubMapButton) {
        m_menuId = static_cast<GisMapGraphButton *>(item)->id();
        menu.addAction(m_deleteMapAction);
    } else {
        menu.addAction(m_addMapAction);
    }
    if ((!m_picturePath.isEmpty() && QFileInfo::exists(m_picturePath)) || m_pictureMap == 0)
        menu.exec(event->globalPos());
}

void GisMapGraphWidget::slotAddMap()
{
    emit signalAddMap(m_pictureMap ? m_menuPoint : positionOut(m_menuPoint));
}

void GisMapGraphWidget::slotDelteDev()
{
    m_deleteDevDialog->showDialog(AppLanguageTr::translate(QStringLiteral("TK_ElectronicMap")),
                                  AppLanguageTr::translate(QStringLiteral("TK_DevDeleteConfim")), 1, QVariant());
}

void GisMapGraphWidget::slotDelteMap()
{
    m_deleteMapDialog->showDialog(AppLanguageTr::translate(QStringLiteral("TK_ElectronicMap")),
                                  AppLanguageTr::translate(QStringLiteral("TK_MapDeleteConfim")), 1, QVariant());
}

void GisMapGraphWidget::slotConfirmDelDev()
{
    if (m_menuId)
        emit signalDelDevice(m_menuId);
}

void GisMapGraphWidget::slotConfirmDelMap()
{
    if (m_menuId)
        emit signalDelMap(m_menuId);
}

void GisMapGraphWidget::slotIpcInfoChanged(int channelId, QPointF center, QPoint first, QPoint second)
{
    emit signalIpcInfoChanged(channelId, positionOut(center), first, second);
}

void GisMapGraphWidget::slotMapInfoChanged(int mapId, QPointF position)
{
    emit signalMapInfoChanged(mapId, m_pictureMap ? position : positionOut(position));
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
        m_bubbleProxy = scene()->addWidget(m_bubble);
        m_bubbleProxy->setZValue(900);
    }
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
        m_bubblePath = picturePath;
    }
    m_bubble->setGeometry(wide ? QRect(int(scenePos.x() - 70), int(scenePos.y() - 80), 140, 60)
                               : QRect(int(scenePos.x() - 35), int(scenePos.y() - 70), 70, 70));
    m_bubbleProxy->setGeometry(QRectF(m_bubble->geometry()));
    m_bubbleProxy->show();
}

// ---- zoom and centre ---------------------------------------------------------

void GisMapGraphWidget::setZoomLevel(int zoom, int anchorMode)
{
    if (!m_pTileSource) {
        qDebug() << "GisMapGraphWidget::setZoomLevel m_pTileSource null";
        return;
    }
    const QPointF geoCentre = m_pTileSource->sceneToGeo(viewCentreScene(), m_zoomLevel);
    const QPointF cursor = mapToScene(mapFromGlobal(QCursor::pos()));
    const QRectF before = scene()->sceneRect();
    const QPointF v = viewCentreScene();
    const quint8 level = std::clamp(quint8(zoom), m_pTileSource->lowestZoom({}), m_pTileSource->highestZoom({}));
    m_zoomLevel = level;
    for (MapTileGraphicsObject *tile : qAsConst(m_tiles))
        tile->setVisible(false);
    updateGisSceneRect();
    const QRectF after = scene()->sceneRect();
    if (anchorMode == 1 && before.width() > 0 && before.height() > 0) {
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
    if ((in && m_zoomLevel >= m_pTileSource->highestZoom({})) || (!in && m_zoomLevel <= m_pTileSource->lowestZoom({})))
        return;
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
    if (m_pictureMap)
        scalePictureView(0.8333333333333334);
    else
        zoomGisOneLevel(false, 0);
}

void GisMapGraphWidget::slotZoomInGisMap()
{
    if (!m_pTileSource)
        return;
    if (m_zoomLevel + m_zoomLevelChange >= m_pTileSource->highestZoom({})) {
        qCritical() << "MapTileGraphicsObject::slotZoomOutGisMap() maxZoomLevel";
        return;
    }
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    if (scaleGisView(2.0) == 0)
        m_zoomLevelChange += 1;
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
    QImage snapshot(viewport()->size(), QImage::Format_RGB32);
    viewport()->render(&snapshot);
    m_viewportSnapshot = snapshot;
    reset();
    QMap<int, QPointF> cameras, hotSpots;
    getAllGisItemll(cameras, hotSpots);
    setZoomLevel(m_zoomLevel + m_zoomLevelChange, 1);
    m_zoomLevelChange = 0;
    moveItemsToGeo(cameras, hotSpots, m_zoomLevel);
}

int GisMapGraphWidget::scaleGisView(double factor)
{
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
    setZoomLevel(zoom, 0);
    if (m_pTileSource)
        jumpViewTo(QPointF(m_pTileSource->geoToScene(geo, m_zoomLevel)));
    moveItemsToGeo(cameras, hotSpots, m_zoomLevel);
}

void GisMapGraphWidget::saveGisViewState()
{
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
    const int limit = (horizontal ? width() : height()) - 60;
    const auto spanAt = [&](int level) {
        const QPointF a = m_pTileSource->geoToScene(geoA, quint8(level)), b = m_pTileSource->geoToScene(geoB, quint8(level));
        return int(std::abs(horizontal ? a.x() - b.x() : a.y() - b.y()));
    };
    for (int i = lowest; i <= highest; ++i) {
        const int span = spanAt(i), next = spanAt(i == highest ? i : i + 1);
        if (i == lowest && span >= limit)
            return lowest;
        if (i == highest && span <= limit)
            return highest;
        if (span <= limit && limit < next)
            return quint8(i);
    }
    return highest;
}

// ---- mouse ----------------------------------------------------------------------

void GisMapGraphWidget::startAreaSelect()
{
    setCursor(Qt::CrossCursor);
    m_handDrag = 0;
    setDragMode(QGraphicsView::NoDrag);
    if (!m_areaSelect) {
        m_areaSelect = new GisAreaSelectObj(this);
        connect(m_areaSelect, &GisAreaSelectObj::signalSelectFinished, this, &GisMapGraphWidget::slotSelectFinished);
    }
    m_areaSelect->setMapType(m_pictureMap);
    m_areaSelecting = true;
}

void GisMapGraphWidget::slotSelectFinished(QRectF rect)
{
    QList<AreaSelectUnitWidget::Param> list;
    for (GisMapItemIpc *item : qAsConst(m_ipcItems)) {
        int id = 0;
        QPointF p;
        item->currentPosition(id, p);
        if (p.x() < rect.x() || p.x() > rect.x() + rect.width() || p.y() < rect.y() || p.y() > rect.y() + rect.height())
            continue;
        const TelvarChannel *channel = SessionDevices::getChannelById(id);
        if (!channel)
            continue;
        AreaSelectUnitWidget::Param param;
        param.typeId = channel->get_channel_type_id();
        param.name = QString::fromStdString(channel->get_channel_name());
        const int state = channel->get_channel_recordState();
        param.recordState = state == 0   ? AppLanguageTr::translate(QStringLiteral("TK_RecordStop"))
                            : state == 1 ? AppLanguageTr::translate(QStringLiteral("TK_Recording"))
                                         : QString();
        param.number = list.size() + 1;
        param.channelId = id;
        list << param;
    }
    if (!list.isEmpty())
        emit signalOpenSelectDialog(list);
}

void GisMapGraphWidget::slotRecoveryDrag()
{
    m_handDrag = 1;
    setDragMode(QGraphicsView::ScrollHandDrag);
    m_areaSelecting = false;
}

void GisMapGraphWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_areaSelecting && event->button() == Qt::LeftButton && m_areaSelect)
        m_areaSelect->setSelectPoints(mapToScene(event->pos()), QPointF(), true);
    QGraphicsView::mousePressEvent(event);
}

void GisMapGraphWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_areaSelecting && m_areaSelect)
        m_areaSelect->setSelectPoints(QPointF(), mapToScene(event->pos()), true);
    if (m_centerTracking)
        emit centerPointChanged(getCenterLatLon(), m_zoomLevel);
    QGraphicsView::mouseMoveEvent(event);
}

void GisMapGraphWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_areaSelecting && event->button() == Qt::LeftButton && m_areaSelect) {
        m_areaSelecting = false;
        m_areaSelect->setSelectPoints(QPointF(), mapToScene(event->pos()), false);
        m_handDrag = 1;
        setDragMode(QGraphicsView::ScrollHandDrag);
        setCursor(Qt::ArrowCursor);
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void GisMapGraphWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_operable)
        QGraphicsView::mouseDoubleClickEvent(event);
}

void GisMapGraphWidget::wheelEvent(QWheelEvent *event)
{
    if (!m_operable)
        return;
    if (m_pictureMap) {
        if (!QFileInfo::exists(m_picturePath)) {
            qDebug() << "GisMapGraphWidget::wheelEvent failed, file not exist" << m_picturePath;
            return;
        }
        scalePictureView(std::pow(2.0, event->angleDelta().y() / 240.0));
        QGraphicsView::wheelEvent(event);
        return;
    }
    if (!m_pTileSource)
        return;
    QGraphicsView::wheelEvent(event);
}
