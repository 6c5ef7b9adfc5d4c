#include "map/kit/tiles/osmtilesource.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/map/mapconfig.h"
#include "map/kit/tiles/tilegeometry.h"

#include <QtCore/QDebug>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

OSMTileSource::OSMTileSource(int tileType)
    : m_tileType(tileType)
{
    setCachingMode(DiskAndMemoryCaching);
    if (tileType != OSMTiles)
        return; // an unknown type has no server
    const QString configured = AppConfigHelper::instance()->record<AppConfigMapSettings>().TileServerUrl.trimmed();
    if (configured.isEmpty())
        return;
    QUrl base(configured, QUrl::StrictMode);
    if (base.path() == QLatin1String("/"))
        base.setPath(QString());
    if (acceptedBase(base))
        m_base = base;
    else
        qWarning() << "The map tile server" << base.toDisplayString() << "is refused: https, or http on loopback only";
}

OSMTileSource::~OSMTileSource()
{
    qDebug() << this << sourceName() << "Destructing";
    for (QNetworkReply *reply : m_pendingReplies.keys()) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

bool OSMTileSource::acceptedBase(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment()
        || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    if (url.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QPointF OSMTileSource::geoToScene(const QPointF &geo, quint8 zoom) const
{
    return TileGeometry::geoToScene(geo, zoom);
}

QPointF OSMTileSource::sceneToGeo(const QPointF &scene, quint8 zoom) const
{
    return TileGeometry::sceneToGeo(scene, zoom);
}

quint64 OSMTileSource::tileCountAtZoom(quint8 zoom) const
{
    return TileGeometry::tileCountAtZoom(zoom);
}

quint16 OSMTileSource::tilePixelSize() const
{
    return TileGeometry::kTileSize;
}

quint8 OSMTileSource::lowestZoom(const QPointF &) const
{
    return 3;
}

quint8 OSMTileSource::highestZoom(const QPointF &) const
{
    return 18;
}

QString OSMTileSource::sourceName() const
{
    return m_tileType == OSMTiles ? QStringLiteral("OpenStreetMapTiles") : QStringLiteral("Unknown Tiles");
}

QString OSMTileSource::imageSuffix() const
{
    return m_tileType == OSMTiles ? QStringLiteral("png") : QStringLiteral("jpg");
}

void OSMTileSource::fetchTile(quint32 x, quint32 y, quint8 z)
{
    m_currentZoom = z;
    if (m_base.isEmpty())
        return;
    const QString key = makeTileKey(x, y, z);
    if (m_pendingKeys.contains(key))
        return;
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QUrl url = m_base;
    url.setPath(QStringLiteral("/%1/%2/%3.png").arg(z).arg(x).arg(y));
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", kUserAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    m_pendingKeys.insert(key);
    m_pendingReplies.insert(reply, key);
    connect(reply, &QNetworkReply::finished, this, &OSMTileSource::handleNetworkRequestFinished);
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > kMaxBodyBytes)
            reply->abort();
    });
    qDebug() << "OSMTileSource::fetchTile() z:" << z;
}

void OSMTileSource::abandon(QNetworkReply *reply)
{
    disconnect(reply, nullptr, this, nullptr);
    m_pendingKeys.remove(m_pendingReplies.take(reply));
    reply->abort();
    reply->deleteLater();
}

void OSMTileSource::handleNetworkRequestFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        qWarning() << "QNetworkReply cast failure";
        return;
    }
    reply->deleteLater();
    if (!m_pendingReplies.contains(reply)) {
        qWarning() << "Unknown QNetworkReply";
        return;
    }
    const QString key = m_pendingReplies.take(reply);
    m_pendingKeys.remove(key);
    // A failed GET frees its key and writes nothing.
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "Network Error:" << reply->errorString();
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        qDebug() << "Network Error: HTTP status" << status;
        return;
    }
    quint32 x = 0, y = 0;
    quint8 z = 0;
    if (!parseTileKey(key, x, y, z)) {
        qWarning() << "Failed to convert cacheID" << key << "back to xyz";
        return;
    }
    if (m_currentZoom && z != *m_currentZoom) {
        const quint8 current = *m_currentZoom;
        qDebug() << "OSMTileSource::handleNetworkRequestFinished() outtime data" << z << current;
        const QList<QNetworkReply *> replies = m_pendingReplies.keys();
        for (QNetworkReply *other : replies) {
            quint32 ox = 0, oy = 0;
            quint8 oz = 0;
            if (parseTileKey(m_pendingReplies.value(other), ox, oy, oz) && oz != current) {
                abandon(other);
                qDebug() << "OSMTileSource::handleNetworkRequestFinished() abort outtime data" << oz << current;
            }
        }
        return;
    }
    const QByteArray body = reply->read(kMaxBodyBytes + 1);
    QImage image;
    // Stored only as a PNG that decodes (the cache's files are .png).
    if (body.size() > kMaxBodyBytes || !ImageFile::tryRead(body, image, kMaxTilePixels, "PNG")) {
        qWarning() << "Failed to make QImage from network bytes";
        return;
    }
    // Caching headers of the reply are not followed: a null expiry is the
    // base's 30 days from now.
    acceptFetchedTile(x, y, z, image, QDateTime(), body);
}
