// libFuzzer target: an uploaded file a face panel's scene names is told a
// JPEG or PNG picture within the terminal's screen, or a WAV tone, by its
// content, or refused, never a crash; the header alone is read.

#include "sim/handlers/deviceparam/deviceparamparts.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_uploadcheck";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const QString quiet = fuzz::scratch();
    Q_UNUSED(quiet)
    const QByteArray content = fuzz::bytesOf(data, size);
    const int format = simdeviceparam::scenePictureFormat(content);
    if (format == 1 && !content.startsWith("\xFF\xD8\xFF"))
        std::abort();
    if (format == 2 && !content.startsWith("\x89PNG\r\n\x1A\n"))
        std::abort();
    if (simdeviceparam::sceneToneFits(content) && !content.startsWith("RIFF"))
        std::abort();
    return 0;
}
