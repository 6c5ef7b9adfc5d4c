/*
 * Answers one tile request by asking every layer for the same tile and painting the answers over
 * one another. fetchTile() opens a collection in m_pending and signals the layers, which work in
 * their own threads. Their answers come back to handleTileRetrieved(), which files each image
 * under its layer's index, and once there are as many images as layers compose() paints them and
 * hands the result to the base class. m_lock guards the layers, the opacities and the collections;
 * it must be recursive, because methods that hold it call tilePixelSize(), which takes it again.
 */
#include "map/kit/tiles/compositetilesource.h"

#include "map/kit/tiles/tilegeometry.h"

#include <QtCore/QDebug>
#include <QtCore/QMutexLocker>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtGui/QPainter>

#include <algorithm>

CompositeTileSource::CompositeTileSource()
{
    // With caching off, startTileRequest() goes straight to fetchTile(), and acceptFetchedTile()
    // only delivers, so the null expiry passed to it here is not recorded.
    setCachingMode(NoCaching);
}

CompositeTileSource::~CompositeTileSource()
{
    // The threads are noted before the layers are dropped, since a deleted layer can no longer be
    // asked for its thread. A thread object deletes itself after finishing; QPointer then reads as
    // null instead of dangling.
    QList<QPointer<QThread>> threads;
    {
        QMutexLocker lock(&m_lock);
        qDebug() << this << "destructing";
        m_pending.clear();
        for (const auto &layer : qAsConst(m_layers))
            threads << QPointer<QThread>(layer->thread());
        // Each layer is deleted in its own thread, whose end follows.
        m_layers.clear();
        m_opacities.clear();
    }
    // Waits at most ten seconds for each thread. The current thread is left out because a thread
    // cannot wait for its own end.
    for (const QPointer<QThread> &thread : qAsConst(threads))
        if (thread && thread != QThread::currentThread())
            thread->wait(10000);
}

int CompositeTileSource::layerCount() const
{
    QMutexLocker lock(&m_lock);
    return m_layers.size();
}

// Coordinates come from the top layer alone. fetchTile() sends the same x, y and z to all layers,
// so they must share one projection and tile grid for their pictures to line up.
QPointF CompositeTileSource::geoToScene(const QPointF &geo, quint8 zoom) const
{
    QMutexLocker lock(&m_lock);
    if (m_layers.isEmpty()) {
        qWarning() << "Composite tile source is empty --- results undefined";
        return {};
    }
    return m_layers.first()->geoToScene(geo, zoom);
}

QPointF CompositeTileSource::sceneToGeo(const QPointF &scene, quint8 zoom) const
{
    QMutexLocker lock(&m_lock);
    if (m_layers.isEmpty()) {
        qWarning() << "Composite tile source is empty --- results undefined";
        return {};
    }
    return m_layers.first()->sceneToGeo(scene, zoom);
}

quint64 CompositeTileSource::tileCountAtZoom(quint8 zoom) const
{
    QMutexLocker lock(&m_lock);
    return m_layers.isEmpty() ? 1 : m_layers.first()->tileCountAtZoom(zoom);
}

quint16 CompositeTileSource::tilePixelSize() const
{
    QMutexLocker lock(&m_lock);
    return m_layers.isEmpty() ? TileGeometry::kTileSize : m_layers.first()->tilePixelSize();
}

// The composite offers only zooms that all layers have, so the largest minimum counts here and the
// smallest maximum in highestZoom(). Layers covering 3 to 18 and 5 to 16 give 5 to 16.
quint8 CompositeTileSource::lowestZoom(const QPointF &geo) const
{
    QMutexLocker lock(&m_lock);
    if (m_layers.isEmpty())
        return 0;
    quint8 lowest = 0;
    for (const auto &layer : m_layers)
        lowest = std::max(lowest, layer->lowestZoom(geo));
    return lowest;
}

quint8 CompositeTileSource::highestZoom(const QPointF &geo) const
{
    QMutexLocker lock(&m_lock);
    if (m_layers.isEmpty())
        return 50;
    // 255 is the largest quint8, so the first layer's value replaces it or equals it.
    quint8 highest = 255;
    for (const auto &layer : m_layers)
        highest = std::min(highest, layer->highestZoom(geo));
    return highest;
}

void CompositeTileSource::saveExpiryTable()
{
    // The copied list keeps the layers alive while they save, and the file work is done without
    // holding m_lock.
    QList<QSharedPointer<MapTileSource>> layers;
    {
        QMutexLocker lock(&m_lock);
        layers = m_layers;
    }
    // Each layer guards its own table.
    for (const auto &layer : qAsConst(layers))
        layer->saveExpiryTable();
}

void CompositeTileSource::appendLayer(const QSharedPointer<MapTileSource> &source, qreal opacity)
{
    if (!source)
        return;
    int index = 0;
    {
        QMutexLocker lock(&m_lock);
        auto *thread = new QThread;
        // Qt takes the system thread's name from the object name at start, so it is set first.
        thread->setObjectName(QStringLiteral("map-tiles-") + source->sourceName());
        thread->start();
        // moveToThread() works only on an object without a parent and must be called from the
        // thread the object lives in at that moment.
        source->moveToThread(thread);
        // Directly: the thread object lives in the thread that waits for it.
        connect(source.data(), &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        // Both lists grow together: one index names a layer and its opacity.
        m_layers.append(source);
        m_opacities.append(opacity);
        connect(source.data(), &MapTileSource::tileRetrieved, this, &CompositeTileSource::handleTileRetrieved);
        index = m_layers.size() - 1;
    }
    // Signals go out after the lock is released. A collection opened before this layer was added
    // now needs one image more than was asked for; allTilesInvalidated makes the tile items ask
    // again, which starts it over with all layers.
    emit sourceAdded(index);
    emit sourcesChanged();
    emit allTilesInvalidated();
}

void CompositeTileSource::fetchTile(quint32 x, quint32 y, quint8 z)
{
    QMutexLocker lock(&m_lock);
    if (m_layers.isEmpty()) {
        QImage empty(tilePixelSize(), tilePixelSize(), QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::white);
        QPainter painter(&empty);
        painter.drawText(empty.rect(), Qt::AlignCenter, QStringLiteral("Composite Source Empty"));
        painter.end();
        acceptFetchedTile(x, y, z, empty, QDateTime());
        return;
    }
    // A second request restarts the collection of a tile still under way.
    m_pending.insert(makeTileKey(x, y, z), {});
    // The layers' handlers are connected as queued, so these emits only post the requests and no
    // layer code runs under m_lock.
    for (const auto &layer : qAsConst(m_layers))
        emit layer->tileRequested(x, y, z);
}

void CompositeTileSource::handleTileRetrieved(quint32 x, quint32 y, quint8 z)
{
    QMutexLocker lock(&m_lock);
    // sender() is valid only while a signal is being handled, so this method must not be called
    // directly.
    auto *layer = qobject_cast<MapTileSource *>(sender());
    if (!layer) {
        qWarning() << this << "failed MapTileSource cast";
        return;
    }
    const auto found = std::find_if(m_layers.cbegin(), m_layers.cend(),
                                    [layer](const QSharedPointer<MapTileSource> &l) { return l.data() == layer; });
    if (found == m_layers.cend()) {
        qWarning() << this << "received tile from unknown source...";
        return;
    }
    const int index = int(found - m_layers.cbegin());
    const QString key = makeTileKey(x, y, z);
    auto pending = m_pending.find(key);
    const bool refresh = pending == m_pending.end();
    // The layer keeps one image per tile. If it delivers an expired tile and its download before
    // this runs, the first call takes the newer image and the second finds none and stops below.
    const QImage tile = layer->getFinishedTile(x, y, z);
    if (tile.isNull()) {
        qWarning() << this << "received null tile" << x << y << z << "from" << layer;
        return;
    }
    // With three layers and a new tile from layer 1, the collection starts as {1}, layers 0 and 2
    // are asked, and the third image triggers compose(). A single layer is composed at once.
    if (refresh) {
        // A layer replaced a tile already delivered: deliver it again, with
        // the other layers' tiles asked for anew.
        pending = m_pending.insert(key, {});
        for (int i = 0; i < m_layers.size(); ++i)
            if (i != index)
                emit m_layers.at(i)->tileRequested(x, y, z);
    }
    if (pending->contains(index))
        return; // the first one stands
    pending->insert(index, tile);
    if (pending->size() == m_layers.size())
        compose(key, x, y, z);
}

// Expects m_lock to be held and the collection to be complete. take() closes the collection, so a
// later delivery of this tile counts as a refresh.
void CompositeTileSource::compose(const QString &key, quint32 x, quint32 y, quint8 z)
{
    const QMap<int, QImage> tiles = m_pending.take(key);
    QImage image(tilePixelSize(), tilePixelSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Counts down so that index 0 is painted last and ends on top. With opacities 0.5 and 1.0,
    // layer 1 is painted fully and layer 0 half transparent over it.
    for (int i = m_layers.size() - 1; i >= 0; --i) {
        painter.setOpacity(m_layers.size() == 1 ? 1.0 : m_opacities.at(i));
        painter.drawImage(0, 0, tiles.value(i));
    }
    painter.end();
    acceptFetchedTile(x, y, z, image, QDateTime());
}

// Answers still on their way find no collection afterwards and are handled as refreshes.
void CompositeTileSource::clearPendingTiles()
{
    QMutexLocker lock(&m_lock);
    m_pending.clear();
}
