// Picture loading shared by the pages and dialogs that show a picture.

#include "clientlib/core/imagefile.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>

namespace {

// The size comes from the header alone; a picture whose header names none,
// or too many pixels (a forged or hostile header), is refused before its
// pixels are allocated.
bool sizeFits(QImageReader &reader, qint64 maxPixels)
{
    const QSize size = reader.size();
    return size.isValid() && !size.isEmpty() && qint64(size.width()) * size.height() <= maxPixels;
}

bool readBounded(QImageReader &reader, QImage &image, qint64 maxPixels)
{
    reader.setAutoTransform(true);
    if (!sizeFits(reader, maxPixels))
        return false;
    QImage read = reader.read();
    // A decoder that gave more than its header said is not believed either.
    if (read.isNull() || qint64(read.width()) * read.height() > maxPixels)
        return false;
    image = read;
    return true;
}

} // namespace

bool ImageFile::tryLoad(const QString &path, QImage &image, qint64 maxPixels)
{
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return readBounded(reader, image, maxPixels);
}

bool ImageFile::fits(const QString &path, qint64 maxPixels)
{
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead() && sizeFits(reader, maxPixels);
}

bool ImageFile::tryLoad(const QString &path, QPixmap &pixmap, qint64 maxPixels)
{
    QImage image;
    if (!tryLoad(path, image, maxPixels))
        return false;
    pixmap = QPixmap::fromImage(std::move(image));
    return !pixmap.isNull();
}

bool ImageFile::tryRead(const QByteArray &bytes, QImage &image, qint64 maxPixels, const char *format)
{
    if (bytes.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    if (!format)
        reader.setDecideFormatFromContent(true);
    return readBounded(reader, image, maxPixels);
}
