// libFuzzer target: a map tile the client downloaded (always a PNG) or read
// back from its tile cache (told by its content) is decoded through the
// bounded loader as the tile sources do, or refused, never a crash or an
// allocation beyond a tile's bound.

#include "clientlib/core/imagefile.h"
#include "tests/fuzz/fuzzapp.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <cstdlib>

namespace {
// MapTileSource::kMaxTilePixels.
constexpr qint64 kMaxTilePixels = 1024 * 1024;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application<QGuiApplication>("fuzz_tilepicture");
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const auto tooLarge = [](const QImage &image) {
        return image.isNull() || qint64(image.width()) * image.height() > kMaxTilePixels;
    };
    QImage downloaded;
    if (ImageFile::tryRead(bytes, downloaded, kMaxTilePixels, "PNG") && tooLarge(downloaded))
        std::abort();
    QImage cached;
    if (ImageFile::tryRead(bytes, cached, kMaxTilePixels) && tooLarge(cached))
        std::abort();
    return 0;
}
