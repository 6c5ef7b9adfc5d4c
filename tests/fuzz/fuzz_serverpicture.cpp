// libFuzzer target: a picture the client downloaded from the server (a face,
// a snapshot, a scene) is decoded as the pages read it, whatever its name
// says, or refused, never a crash or an allocation a photograph never needs.

#include "clientlib/core/imagefile.h"
#include "tests/fuzz/fuzzapp.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application<QGuiApplication>("fuzz_serverpicture");
    // Named as the server names pictures; the content decides.
    const QString path = fuzz::asFile(data, size, QStringLiteral("picture.jpg"));
    QImage image;
    if (ImageFile::tryLoad(path, image) && (image.isNull() || qint64(image.width()) * image.height() > ImageFile::kMaxPixels))
        std::abort();
    return 0;
}
