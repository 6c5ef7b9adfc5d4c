#pragma once

// The tile source the map canvas shows: layers of tile sources painted into
// one tile, the bottom layer first, each at its opacity (a single layer at
// full opacity). Each layer works in a thread of its own, made when the
// layer is added; the composite caches nothing, its layers do. A layer that
// delivers a tile nobody asked the composite for (the download that replaces
// an expired tile) makes the composite deliver that tile again.

#include "map/kit/tiles/maptilesource.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QRecursiveMutex>
#include <QtCore/QSharedPointer>

class CompositeTileSource : public MapTileSource
{
    Q_OBJECT
public:
    CompositeTileSource();
    ~CompositeTileSource() override;

    QPointF geoToScene(const QPointF &geo, quint8 zoom) const override;
    QPointF sceneToGeo(const QPointF &scene, quint8 zoom) const override;
    quint64 tileCountAtZoom(quint8 zoom) const override;
    quint16 tilePixelSize() const override;
    quint8 lowestZoom(const QPointF &geo) const override;
    quint8 highestZoom(const QPointF &geo) const override;
    QString sourceName() const override { return QStringLiteral("Composite Tile Source"); }
    QString imageSuffix() const override { return QStringLiteral(".jpg"); }
    void saveExpiryTable() override;

    // Index 0 is the top layer; a new layer goes to the bottom. The source
    // moves to a thread of its own. A null source changes nothing.
    void appendLayer(const QSharedPointer<MapTileSource> &source, qreal opacity);
    int layerCount() const;

Q_SIGNALS:
    void sourceAdded(int index);
    void sourcesChanged();

public Q_SLOTS:
    void clearPendingTiles();

protected:
    void fetchTile(quint32 x, quint32 y, quint8 z) override;

private:
    void handleTileRetrieved(quint32 x, quint32 y, quint8 z);
    void compose(const QString &key, quint32 x, quint32 y, quint8 z);

    mutable QRecursiveMutex m_lock;
    QList<QSharedPointer<MapTileSource>> m_layers;
    QList<qreal> m_opacities;
    // Tile key -> layer index -> that layer's tile.
    QHash<QString, QMap<int, QImage>> m_pending;
};
