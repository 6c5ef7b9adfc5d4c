#pragma once

// Picture files as the pages read them: every decode of a picture that came
// from outside (the server's faces, snapshots and maps, downloaded tiles, a
// file the operator picked) goes through here, which reads the header first
// and refuses a picture larger than kMaxPixels before anything is
// allocated for its pixels.

#include <QtCore/QtGlobal>

class QByteArray;
class QImage;
class QPixmap;
class QString;

namespace ImageFile {

// The most pixels a picture may have: those of the largest the server keeps
// (a map's picture of 8192 x 8192; a face or a scene is far smaller).
constexpr qint64 kMaxPixels = 8192LL * 8192;
// The most pixels of a face the server keeps (4096 x 4096): an import
// refuses a larger one before its upload.
constexpr qint64 kMaxFacePixels = 4096LL * 4096;

// Reads a picture file whatever its name's suffix says, turned upright by its
// orientation tag; false when it cannot be read, when its header names no
// size, or when it has more than maxPixels pixels.
bool tryLoad(const QString &path, QImage &image, qint64 maxPixels = kMaxPixels);
// The same as a pixmap, for a label that shows it.
bool tryLoad(const QString &path, QPixmap &pixmap, qint64 maxPixels = kMaxPixels);
// Whether the file is a picture whose header names a size within maxPixels,
// read from its header alone (nothing decoded): for a page that hands the
// file to a style sheet or another reader of its own.
bool fits(const QString &path, qint64 maxPixels = kMaxPixels);
// A picture held in memory (a downloaded tile); format names the decoder
// ("PNG"), or null to tell it by the content.
bool tryRead(const QByteArray &bytes, QImage &image, qint64 maxPixels = kMaxPixels, const char *format = nullptr);

} // namespace ImageFile
