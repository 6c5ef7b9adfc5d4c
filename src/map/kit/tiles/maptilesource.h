#pragma once

// The base of every tile source of the GIS map.
//
// A tile is asked for by emitting tileRequested; the source answers later in
// its own thread: from its memory cache, its disk cache or by fetchTile
// (the subclass's), parks the image in a small hand-over cache and emits
// tileRetrieved; the requester then takes the image with getFinishedTile.
//
// Disk layout, one tree per source name shared by every source of that name:
// cacheRoot()/<name>/<z>/<x>/<y>.<suffix>, and the expiry table in
// cacheRoot()/<name>/0/0/cacheExpirations.db (a QDataStream of
// QHash<QString, QDateTime>). A tile without an expiry record (an unpacked
// offline package) never expires. An expired tile is still served, and asked
// for again: the download replaces it on disk and is delivered once more.

#include <QtCore/QCache>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtGui/QImage>

class MapTileSource : public QObject
{
    Q_OBJECT
public:
    enum CachingMode { NoCaching = 0, DiskAndMemoryCaching = 1 };

    MapTileSource();
    ~MapTileSource() override;

    virtual QPointF geoToScene(const QPointF &geo, quint8 zoom) const = 0;
    virtual QPointF sceneToGeo(const QPointF &scene, quint8 zoom) const = 0;
    virtual quint64 tileCountAtZoom(quint8 zoom) const = 0;
    virtual quint16 tilePixelSize() const = 0;
    virtual quint8 lowestZoom(const QPointF &geo) const = 0;
    virtual quint8 highestZoom(const QPointF &geo) const = 0;
    // Also the name of the source's cache folder.
    virtual QString sourceName() const = 0;
    // Of the cached files, without the dot.
    virtual QString imageSuffix() const = 0;
    // Writes the expiry table, merged with what another source of the same
    // name saved meanwhile. Any thread.
    virtual void saveExpiryTable();

    // The delivered tile, taken out of the hand-over cache; null when it is
    // not (or no longer) there. Any thread.
    QImage getFinishedTile(quint32 x, quint32 y, quint8 z);
    // A key without a record: 30 days from now, not recorded.
    QDateTime getTileExpirationTime(const QString &key);
    void setCachingMode(int mode);
    int cachingMode() const { return m_cachingMode; }

    // <cache location>/.MapGraphicsCache.
    static QString cacheRoot();
    // The expiry file of this source.
    QString expiryFilePath() const;
    QString tileFilePath(quint32 x, quint32 y, quint8 z) const;

    static constexpr int kCachedTiles = 100;
    static constexpr int kDefaultExpiryDays = 30;
    // A cached file larger than this is not read.
    static constexpr qint64 kMaxTileFileBytes = 4 * 1024 * 1024;
    // A tile is 256 pixels square (512 for a dense screen): a file or a
    // download naming more pixels than this is no tile and is not decoded.
    static constexpr qint64 kMaxTilePixels = 1024 * 1024;

Q_SIGNALS:
    void tileRetrieved(quint32 x, quint32 y, quint8 z);
    void tileRequested(quint32 x, quint32 y, quint8 z);
    void allTilesInvalidated();

public Q_SLOTS:
    void startTileRequest(quint32 x, quint32 y, quint8 z);
    void clearTempCache();

protected:
    // Obtains a tile no cache holds fresh and hands it to acceptFetchedTile;
    // nothing when it cannot. The source's thread.
    virtual void fetchTile(quint32 x, quint32 y, quint8 z) = 0;
    // Caches (when caching) and delivers. A null expiry is 30 days from now.
    // encoded: the file the image was decoded from, written as it is; empty,
    // the image is encoded anew.
    void acceptFetchedTile(quint32 x, quint32 y, quint8 z, const QImage &image, const QDateTime &expiry,
                           const QByteArray &encoded = QByteArray());
    void deliverTile(quint32 x, quint32 y, quint8 z, const QImage &image);

private:
    QImage readMemoryCache(const QString &key, bool *stale);
    void writeMemoryCache(const QString &key, const QImage &image, const QDateTime &expiry);
    QImage readDiskCache(const QString &key, bool *stale);
    void writeDiskCache(const QString &key, const QImage &image, const QDateTime &expiry, const QByteArray &encoded);
    QString tileDirectory(quint32 x, quint8 z) const;
    bool isFresh(const QString &key);
    void loadExpiryTableLocked();
    void recordExpiry(const QString &key, const QDateTime &time);
    void saveExpiryTableNow();

    int m_cachingMode = DiskAndMemoryCaching;
    QMutex m_handOverLock;
    QCache<QString, QImage> m_handOver;
    QCache<QString, QImage> m_memory; // the source's thread
    QMutex m_expiryLock;              // the table, its path and loaded flag
    bool m_expiryLoaded = false;
    QString m_expiryPath;
    QHash<QString, QDateTime> m_expiry;
};

// QDataStream of the expiry table: false (table empty) when the stream ends
// or fails before every entry was read.
bool readTileExpiryTable(const QString &path, QHash<QString, QDateTime> &table);
