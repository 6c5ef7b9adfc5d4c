/*
 * Pixelates an image in place by giving each square cell the mean colour of its pixels.
 */
#include "clientlib/widgets/imageprocesshelper.h"

bool ImageProcessHelper::tryFullImageMosaic(QImage &image, int cell)
{
    if (image.isNull() || cell < 2)
        return false;
    // The casts to QRgb below need four bytes per pixel. The caller's image keeps this format
    // afterwards.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    for (int y0 = 0; y0 < h; y0 += cell) {
        for (int x0 = 0; x0 < w; x0 += cell) {
            // Cells at the right and bottom edges are cut to the image: with a width of 100 and a
            // cell of 32 the last one is 4 pixels wide. The divisor n counts only the pixels
            // really summed.
            const int y1 = qMin(h, y0 + cell), x1 = qMin(w, x0 + cell);
            quint64 r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y) {
                const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                for (int x = x0; x < x1; ++x) {
                    r += quint64(qRed(line[x]));
                    g += quint64(qGreen(line[x]));
                    b += quint64(qBlue(line[x]));
                    a += quint64(qAlpha(line[x]));
                }
            }
            const quint64 n = quint64(y1 - y0) * quint64(x1 - x0);
            const QRgb mean = qRgba(int(r / n), int(g / n), int(b / n), int(a / n));
            for (int y = y0; y < y1; ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = x0; x < x1; ++x)
                    line[x] = mean;
            }
        }
    }
    return true;
}
