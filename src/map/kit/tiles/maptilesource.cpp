/*
 * Takes a tile request through a memory cache, a disk cache and finally the subclass's
 * fetchTile(), and passes the image on through a one-time hand-over store. A fetched tile enters
 * at acceptFetchedTile(), which fills both caches; deliverTile() then stores the image and emits
 * tileRetrieved, and the receiver collects it with getFinishedTile(). Expiry times sit in one
 * table that is read from disk at first use and merged with the file when saved. The hand-over
 * store and the expiry table each have a lock; the memory cache has none.
 */
#include "map/kit/tiles/maptilesource.h"

#include "clientlib/core/imagefile.h"
#include "map/kit/tiles/tilegeometry.h"
#include "util/atomicfile.h"
#include "util/wallclock.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutexLocker>
#include <QtCore/QStandardPaths>

namespace {

QDateTime nowUtc()
{
    return QDateTime::fromMSecsSinceEpoch(WallClock::currentMSecsSinceEpoch(), Qt::UTC);
}

QDateTime defaultExpiry()
{
    return nowUtc().addDays(MapTileSource::kDefaultExpiryDays);
}

const QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

// A missing file gives false without a warning, while one that exists but cannot be opened is
// logged. On each failure the table is left empty, so callers can use it without checking the
// result.
bool readTileExpiryTable(const QString &path, QHash<QString, QDateTime> &table)
{
    table.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            qWarning() << "Failed to open cache expiration file for reading:" << file.errorString();
        return false;
    }
    QDataStream in(&file);
    in >> table; // a stream that fails part-way leaves the hash empty
    if (in.status() != QDataStream::Ok) {
        table.clear();
        return false;
    }
    return true;
}

MapTileSource::MapTileSource()
    : QObject(nullptr)
{
    // Each image is inserted at cost 1, so the maximum cost is a number of images. Beyond it
    // QCache drops the least recently used ones, including tiles delivered but not yet collected.
    m_handOver.setMaxCost(kCachedTiles);
    m_memory.setMaxCost(kCachedTiles);
    // Queued even within the source's own thread: a request never runs inside
    // the emit that made it.
    connect(this, &MapTileSource::tileRequested, this, &MapTileSource::startTileRequest, Qt::QueuedConnection);
    connect(this, &MapTileSource::allTilesInvalidated, this, &MapTileSource::clearTempCache);
}

MapTileSource::~MapTileSource()
{
    // The subclass is gone: only what the table already knows is written.
    saveExpiryTableNow();
}

QString MapTileSource::cacheRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/.MapGraphicsCache");
}

void MapTileSource::setCachingMode(int mode)
{
    m_cachingMode = mode;
}

// Zoom 12 and column 2200 give <root>/<source name>/12/2200. Asking for the path also creates the
// directory, even for a read; if that fails the path is still returned, and the later open or
// write fails instead.
QString MapTileSource::tileDirectory(quint32 x, quint8 z) const
{
    const QString dir = QStringLiteral("%1/%2/%3/%4").arg(cacheRoot(), sourceName()).arg(z).arg(x);
    if (!QFileInfo::exists(dir) && !OwnerOnly::makeMissingDirs(dir))
        qWarning() << "Failed to create cache directory" << QFileInfo(dir).absoluteFilePath();
    return dir;
}

QString MapTileSource::tileFilePath(quint32 x, quint32 y, quint8 z) const
{
    return QStringLiteral("%1/%2.%3").arg(QFileInfo(tileDirectory(x, z)).absoluteFilePath()).arg(y).arg(imageSuffix());
}

QString MapTileSource::expiryFilePath() const
{
    // The table shares the directory of zoom 0, column 0 with that column's tiles.
    return tileDirectory(0, 0) + QStringLiteral("/cacheExpirations.db");
}

void MapTileSource::startTileRequest(quint32 x, quint32 y, quint8 z)
{
    if (m_cachingMode == DiskAndMemoryCaching) {
        const QString key = makeTileKey(x, y, z);
        // Set by whichever cache supplies the image and left alone on a miss. An expired tile is
        // therefore delivered twice: the old image now, the new one after fetchTile(). A disk hit
        // is not copied into the memory cache here.
        bool stale = false;
        QImage image = readMemoryCache(key, &stale);
        if (image.isNull())
            image = readDiskCache(key, &stale);
        if (!image.isNull()) {
            deliverTile(x, y, z, image);
            // An expired tile is shown until its download replaces it.
            if (!stale)
                return;
        }
    }
    fetchTile(x, y, z);
}

void MapTileSource::acceptFetchedTile(quint32 x, quint32 y, quint8 z, const QImage &image, const QDateTime &expiry,
                                      const QByteArray &encoded)
{
    // Nothing is emitted for a null image, so a requester gets no word of a failed fetch and has
    // to ask again by itself.
    if (image.isNull())
        return;
    if (m_cachingMode == DiskAndMemoryCaching) {
        const QString key = makeTileKey(x, y, z);
        writeMemoryCache(key, image, expiry);
        writeDiskCache(key, image, expiry, encoded);
    }
    deliverTile(x, y, z, image);
}

void MapTileSource::deliverTile(quint32 x, quint32 y, quint8 z, const QImage &image)
{
    if (image.isNull())
        return;
    {
        // The lock covers only the insert. A receiver connected directly would call
        // getFinishedTile() during the emit and need the same lock. A second delivery of the same
        // tile replaces an image not yet collected.
        QMutexLocker lock(&m_handOverLock);
        m_handOver.insert(makeTileKey(x, y, z), new QImage(image), 1);
    }
    emit tileRetrieved(x, y, z);
}

QImage MapTileSource::getFinishedTile(quint32 x, quint32 y, quint8 z)
{
    QMutexLocker lock(&m_handOverLock);
    // take() removes the entry and passes ownership to this method, hence the delete below. Each
    // delivery can be collected once; a second call gets a null image.
    QImage *image = m_handOver.take(makeTileKey(x, y, z));
    if (!image) {
        qWarning() << "getFinishedTile() called, but the tile is not present" << x << y << z;
        return {};
    }
    QImage result = *image;
    delete image;
    return result;
}

void MapTileSource::clearTempCache()
{
    QMutexLocker lock(&m_handOverLock);
    m_handOver.clear();
}

bool MapTileSource::isFresh(const QString &key)
{
    // A tile must stay valid for at least one more second: one that expires in half a second
    // already counts as stale.
    return getTileExpirationTime(key) >= nowUtc().addSecs(1);
}

QImage MapTileSource::readMemoryCache(const QString &key, bool *stale)
{
    // The pointer belongs to the cache and may die with the next insert, so a copy is returned.
    const QImage *cached = m_memory.object(key);
    if (!cached)
        return {};
    *stale = !isFresh(key);
    return *cached;
}

void MapTileSource::writeMemoryCache(const QString &key, const QImage &image, const QDateTime &expiry)
{
    recordExpiry(key, expiry);
    m_memory.insert(key, new QImage(image), 1);
}

QImage MapTileSource::readDiskCache(const QString &key, bool *stale)
{
    quint32 x = 0, y = 0;
    quint8 z = 0;
    if (!parseTileKey(key, x, y, z))
        return {};
    const QString path = tileFilePath(x, y, z);
    QFile file(path);
    if (!file.exists())
        return {};
    // The size is checked before anything is read, and the read below is capped at the same limit,
    // so a file that grows in between cannot load more.
    if (file.size() > kMaxTileFileBytes) {
        qWarning() << "Reading cache file" << QFileInfo(path).fileName() << "took too long. Aborting.";
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Failed to open" << QFileInfo(path).baseName() << "from cache";
        return {};
    }
    QImage image;
    if (!ImageFile::tryRead(file.read(kMaxTileFileBytes), image, kMaxTilePixels))
        return {}; // fetched again, and the download replaces the file
    *stale = !isFresh(key);
    return image;
}

void MapTileSource::writeDiskCache(const QString &key, const QImage &image, const QDateTime &expiry,
                                   const QByteArray &encoded)
{
    quint32 x = 0, y = 0;
    quint8 z = 0;
    if (!parseTileKey(key, x, y, z))
        return;
    // A tile is fetched only when no cache held it fresh: the download
    // replaces an expired or unreadable file.
    QByteArray bytes = encoded;
    // The suffix also serves as the format name for QImage, so it has to be one that Qt can write.
    const QByteArray format = imageSuffix().toLatin1();
    // Bytes that came with the tile are stored as they are. Only a tile without them is encoded
    // here, at the highest quality.
    if (bytes.isEmpty()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format.constData(), 100);
    }
    QString error;
    // Empty bytes mean that the encoding failed. Writing them would replace a cached file with an
    // empty one, so this counts as a failure too.
    if (bytes.isEmpty() || !AtomicFile::write(tileFilePath(x, y, z), bytes, kOwnerFile, &error)) {
        qWarning() << "Failed to put" << sourceName() << x << y << z << "into disk cache" << error;
        return;
    }
    recordExpiry(key, expiry);
}

// The caller must hold m_expiryLock.
void MapTileSource::loadExpiryTableLocked()
{
    if (m_expiryLoaded)
        return;
    // Set before reading, so a missing or damaged file is tried once and the source goes on with
    // an empty table.
    m_expiryLoaded = true;
    // The path depends on the virtual sourceName(), which no longer reaches the subclass when the
    // destructor saves. It is kept from the first load for that reason.
    m_expiryPath = expiryFilePath();
    readTileExpiryTable(m_expiryPath, m_expiry);
}

QDateTime MapTileSource::getTileExpirationTime(const QString &key)
{
    QMutexLocker lock(&m_expiryLock);
    loadExpiryTableLocked();
    const auto found = m_expiry.constFind(key);
    if (found != m_expiry.constEnd())
        return *found;
    // The default is only returned, not entered in the table; a cached tile without a record
    // therefore counts as fresh.
    qWarning() << "MapTileSource::getTileExpirationTime() Tile" << key << "has unknown expire time. Resetting to default of"
               << kDefaultExpiryDays << "days.";
    return defaultExpiry();
}

void MapTileSource::recordExpiry(const QString &key, const QDateTime &time)
{
    QMutexLocker lock(&m_expiryLock);
    loadExpiryTableLocked();
    // A null time means that the fetch gave no expiry, and the default number of days from now is
    // stored instead.
    m_expiry.insert(key, time.isNull() ? defaultExpiry() : time.toUTC());
}

void MapTileSource::saveExpiryTable()
{
    saveExpiryTableNow();
}

// Not virtual, so the destructor can call it too. The lock is held from the merge to the write, so
// no record can change in between. A table that was never loaded has nothing new to save, and the
// file is left alone.
void MapTileSource::saveExpiryTableNow()
{
    QMutexLocker lock(&m_expiryLock);
    if (!m_expiryLoaded || m_expiryPath.isEmpty())
        return;
    // Another source of this name (one per open canvas) may have saved
    // records of its own since this one read the file: keep the later of two.
    QHash<QString, QDateTime> onDisk;
    readTileExpiryTable(m_expiryPath, onDisk);
    // Records found only on disk are added, and for shared keys the later time wins: ours in three
    // days and the file's in five gives five. Records known only here stay as they are.
    for (auto it = onDisk.constBegin(); it != onDisk.constEnd(); ++it) {
        const auto ours = m_expiry.find(it.key());
        if (ours == m_expiry.end())
            m_expiry.insert(it.key(), it.value());
        else if (it.value() > *ours)
            *ours = it.value();
    }
    // The inner block ends the stream before the bytes are used.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << m_expiry;
    }
    QString error;
    if (!AtomicFile::write(m_expiryPath, bytes, kOwnerFile, &error)) {
        qWarning() << "Failed to open cache expiration file for writing:" << error;
        return;
    }
    qDebug() << "Cache expirations saved to" << m_expiryPath;
}
