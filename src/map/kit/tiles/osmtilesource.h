#pragma once

// The tile source that downloads map tiles: GET <base>/<z>/<x>/<y>.png with
// the User-Agent "MapGraphics", one request per tile at a time, cached in
// memory and on disk by the base ("OpenStreetMapTiles", png, zoom 3 to 18).
// The base is [MapSettings] TileServerUrl, read when the source is made;
// empty, nothing is sent and the cache and the offline package alone draw.
// Only that base is contacted: HTTPS with the peer verified, or plain HTTP
// to a loopback address; no redirect is followed, a body is capped and each
// GET times out. Replies for a zoom level the view has left are dropped, and
// the requests of that level still on their way are abandoned.
//
// Each source has its own network manager, made in the source's thread by
// its first download.

#include "map/kit/tiles/maptilesource.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QUrl>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

class OSMTileSource : public MapTileSource
{
    Q_OBJECT
public:
    enum TileType { OSMTiles = 0 };

    explicit OSMTileSource(int tileType = OSMTiles);
    ~OSMTileSource() override;

    QPointF geoToScene(const QPointF &geo, quint8 zoom) const override;
    QPointF sceneToGeo(const QPointF &scene, quint8 zoom) const override;
    quint64 tileCountAtZoom(quint8 zoom) const override;
    quint16 tilePixelSize() const override;
    quint8 lowestZoom(const QPointF &geo) const override;
    quint8 highestZoom(const QPointF &geo) const override;
    QString sourceName() const override;
    QString imageSuffix() const override;

    // The base the source downloads from; empty when none or refused.
    QUrl serverBase() const { return m_base; }
    // A base the source accepts: https, or http to a loopback host, with a
    // host and no path, query or user.
    static bool acceptedBase(const QUrl &url);
    // Downloads on their way (the source's thread).
    int pendingRequests() const { return m_pendingKeys.size(); }

    static constexpr int kTimeoutMs = 10000;
    static constexpr qint64 kMaxBodyBytes = 1024 * 1024;
    static constexpr const char *kUserAgent = "MapGraphics";

protected:
    void fetchTile(quint32 x, quint32 y, quint8 z) override;

private:
    void handleNetworkRequestFinished();
    void abandon(QNetworkReply *reply);

    int m_tileType;
    QUrl m_base;
    QNetworkAccessManager *m_network = nullptr; // made in the source's thread
    QSet<QString> m_pendingKeys;
    QHash<QNetworkReply *, QString> m_pendingReplies;
    std::optional<quint8> m_currentZoom;
};
