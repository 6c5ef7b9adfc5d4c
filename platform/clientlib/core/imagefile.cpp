// Picture loading shared by the pages and dialogs that show a picture.

#include "clientlib/core/imagefile.h"

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

namespace {
// Pixels a face or scene photograph never exceeds; a larger (or forged)
// header is refused before anything is allocated.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;
} // namespace

bool ImageFile::tryLoad(const QString &path, QImage &image)
{
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
        return false;
    QImage read = reader.read();
    if (read.isNull())
        return false;
    image = read;
    return true;
}
