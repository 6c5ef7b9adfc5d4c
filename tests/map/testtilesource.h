#pragma once

// A tile source whose downloads the test answers itself: each fetch gives a
// tile of the next colour at once, unless the test holds the downloads back.

#include "map/kit/tiles/maptilesource.h"
#include "map/kit/tiles/tilegeometry.h"

#include <QtGui/QColor>

#include <atomic>

class TestTileSource : public MapTileSource
{
public:
    explicit TestTileSource(const QString &name, QList<QColor> colours = {Qt::red, Qt::blue, Qt::green, Qt::yellow},
                            quint8 lowest = 3, quint8 highest = 18)
        : m_name(name)
        , m_colours(std::move(colours))
        , m_lowest(lowest)
        , m_highest(highest)
    {
    }
    QPointF geoToScene(const QPointF &geo, quint8 zoom) const override { return TileGeometry::geoToScene(geo, zoom); }
    QPointF sceneToGeo(const QPointF &scene, quint8 zoom) const override { return TileGeometry::sceneToGeo(scene, zoom); }
    quint64 tileCountAtZoom(quint8 zoom) const override { return TileGeometry::tileCountAtZoom(zoom); }
    quint16 tilePixelSize() const override { return 256; }
    quint8 lowestZoom(const QPointF &) const override { return m_lowest; }
    quint8 highestZoom(const QPointF &) const override { return m_highest; }
    QString sourceName() const override { return m_name; }
    QString imageSuffix() const override { return QStringLiteral("png"); }

    std::atomic<int> fetches{0};
    std::atomic<bool> answering{true};
    using MapTileSource::deliverTile;

    static QImage tileOf(const QColor &colour)
    {
        QImage image(256, 256, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }

protected:
    void fetchTile(quint32 x, quint32 y, quint8 z) override
    {
        const QColor colour = m_colours.at(fetches % m_colours.size());
        ++fetches;
        if (answering)
            acceptFetchedTile(x, y, z, tileOf(colour), QDateTime());
    }

private:
    QString m_name;
    QList<QColor> m_colours;
    quint8 m_lowest;
    quint8 m_highest;
};
