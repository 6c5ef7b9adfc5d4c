#include "clientlib/video/private/rasterscale_p.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRegion>

#include <cstring>
#include <vector>

namespace rasterscale {

bool drawScaled(QPainter &painter, const QImage &picture, const QRect &target)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || picture.isNull()
        || picture.format() != QImage::Format_RGB32 || target.isEmpty())
        return false;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_RGB32 || image->devicePixelRatio() != 1.0)
        return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != qRound(transform.dx())
        || transform.dy() != qRound(transform.dy()))
        return false;
    const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
    const QRect placed = target.translated(offset);
    // The painter's device is the window's backing store (or a grab's
    // image); what it may paint there is its system clip, in the device's
    // pixels (none: all of it).
    QRegion allowed = engine->systemClip();
    if (allowed.isEmpty())
        allowed = QRegion(image->rect());
    allowed &= QRegion(placed & image->rect());
    if (allowed.isEmpty())
        return true;
    const int sw = picture.width(), sh = picture.height();
    const int tw = target.width(), th = target.height();
    // 16.16 steps through the picture; each pixel takes the picture's pixel
    // under its centre.
    const qint64 stepX = (qint64(sw) << 16) / tw, stepY = (qint64(sh) << 16) / th;
    // The picture's column of each shown column, and the stretched row.
    std::vector<int> columns;
    std::vector<quint32> stretched;
    // The painter's engine holds the same pixels (it took them when it
    // began); a non-const access could detach them from it.
    uchar *const bits = const_cast<uchar *>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    for (const QRect &part : allowed) {
        const int x0 = part.left() - placed.left(), width = part.width();
        columns.resize(size_t(width));
        stretched.resize(size_t(width));
        for (int i = 0; i < width; ++i)
            columns[size_t(i)] = qMin(sw - 1, int(((x0 + i) * stepX + stepX / 2) >> 16));
        int shownRow = -1;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const int row = qMin(sh - 1, int(((y - placed.top()) * stepY + stepY / 2) >> 16));
            if (row != shownRow) {
                const auto *in = reinterpret_cast<const quint32 *>(picture.constScanLine(row));
                const int *column = columns.data();
                quint32 *line = stretched.data();
                for (int i = 0; i < width; ++i)
                    line[i] = in[column[i]];
                shownRow = row;
            }
            std::memcpy(reinterpret_cast<quint32 *>(bits + y * stride) + part.left(), stretched.data(),
                        size_t(width) * 4);
        }
    }
    return true;
}

} // namespace rasterscale
