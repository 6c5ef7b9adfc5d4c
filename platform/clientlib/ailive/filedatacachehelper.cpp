/*
 * Serves pictures as images or pixmaps from one process-wide cache, whose single loading path
 * reads a file again when its modification time differs from the kept one.
 */
#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/core/imagefile.h"

#include <QtCore/QCache>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

namespace {

// About 16 MB of pictures (cost in kilobytes).
constexpr int kMaxCostKb = 16 * 1024;

struct Entry
{
    QImage image;
    qint64 modified = 0;
};

QCache<QString, Entry> &cache()
{
    static QCache<QString, Entry> c(kMaxCostKb);
    return c;
}

// The picture, read again when the file changed since it was kept.
bool load(const QString &path, QImage &image)
{
    if (path.isEmpty())
        return false;
    // A resource gets the fixed time 0, so a kept one always matches and is not read again while
    // it stays in the cache.
    const bool resource = path.startsWith(QLatin1String(":/"));
    const qint64 modified = resource ? 0 : QFileInfo(path).lastModified().toMSecsSinceEpoch();
    if (const Entry *e = cache().object(path)) {
        if (e->modified == modified) {
            image = e->image;
            return true;
        }
    }
    QImage read;
    if (!ImageFile::tryLoad(path, read))
        return false;
    image = read;
    auto *entry = new Entry{read, modified};
    // The cache owns the entry from here and deletes it at once if its cost exceeds the whole
    // limit, so it must not be used afterwards. The minimum of 1 keeps pictures under 1 KB
    // counted; a 1920x1080 picture at 32 bits costs 8100, so two fit.
    cache().insert(path, entry, std::max(1, int(read.sizeInBytes() / 1024)));
    return true;
}

} // namespace

bool FileDataCacheHelper::tryLoadPixmapData(const QString &path, QPixmap &pixmap)
{
    QImage image;
    if (!load(path, image))
        return false;
    pixmap = QPixmap::fromImage(image);
    return !pixmap.isNull();
}

bool FileDataCacheHelper::tryLoadImageData(const QString &path, QImage &image)
{
    return load(path, image);
}

void FileDataCacheHelper::clear()
{
    cache().clear();
}
