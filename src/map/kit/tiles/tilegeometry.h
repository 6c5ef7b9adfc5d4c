#pragma once

// The Web Mercator plane the GIS map is drawn on, and the text key that
// names one tile everywhere (caches, expiry table, pending downloads).
//
// A geographic point is (longitude, latitude) in degrees, east and north
// positive; a scene point is in pixels of one zoom level, from the
// north-west corner of the projection. At zoom z the world is a square of
// tileSize * 2^z pixels.

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace TileGeometry {

constexpr quint16 kTileSize = 256;

QPointF geoToScene(const QPointF &geo, quint8 zoom, quint16 tileSize = kTileSize);
QPointF sceneToGeo(const QPointF &scene, quint8 zoom, quint16 tileSize = kTileSize);
// 4^zoom.
quint64 tileCountAtZoom(quint8 zoom);

} // namespace TileGeometry

// "x,y,z", plain decimal.
QString makeTileKey(quint32 x, quint32 y, quint8 z);
// False (nothing written) unless the key is three unsigned decimal numbers
// joined by commas, the zoom fitting in 8 bits; a key with another number of
// parts is logged.
bool parseTileKey(const QString &key, quint32 &x, quint32 &y, quint8 &z);
