#include "map/kit/tiles/tilegeometry.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

#include <cmath>

namespace TileGeometry {

namespace {
constexpr double kPi = 3.141592653589793;

double worldSize(quint8 zoom, quint16 tileSize)
{
    return double(tileSize) * std::pow(2.0, double(zoom));
}
} // namespace

QPointF geoToScene(const QPointF &geo, quint8 zoom, quint16 tileSize)
{
    const double s = worldSize(zoom, tileSize);
    const double x = (geo.x() + 180.0) * s / 360.0;
    const double y = (1.0 - std::log(std::tan(geo.y() * 0.017453292519943295 * 0.5 + 0.7853981633974483)) / kPi)
                     * 0.5 * s;
    return {x, y};
}

QPointF sceneToGeo(const QPointF &scene, quint8 zoom, quint16 tileSize)
{
    const double s = worldSize(zoom, tileSize);
    const double lon = 360.0 / s * scene.x() - 180.0;
    const double lat = std::atan(std::sinh((1.0 - 2.0 / s * scene.y()) * kPi)) * 57.29577951308232;
    return {lon, lat};
}

quint64 tileCountAtZoom(quint8 zoom)
{
    return quint64(std::pow(4.0, double(zoom)));
}

} // namespace TileGeometry

QString makeTileKey(quint32 x, quint32 y, quint8 z)
{
    return QStringLiteral("%1,%2,%3").arg(x).arg(y).arg(z);
}

bool parseTileKey(const QString &key, quint32 &x, quint32 &y, quint8 &z)
{
    const QStringList parts = key.split(QLatin1Char(','));
    if (parts.size() != 3) {
        qWarning() << "Bad cacheID" << key << "cannot convert";
        return false;
    }
    quint32 values[3];
    for (int i = 0; i < 3; ++i) {
        const QString &part = parts.at(i);
        // Plain digits only: toUInt would also take "+1" or " 1".
        if (part.isEmpty() || part.size() > 10)
            return false;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        bool ok = false;
        values[i] = part.toUInt(&ok);
        if (!ok)
            return false;
    }
    if (values[2] > 255)
        return false;
    x = values[0];
    y = values[1];
    z = quint8(values[2]);
    return true;
}
