// libFuzzer target: the colour-style XML of a theme is read or refused,
// never a crash.

#include "clientlib/look/colorsytleconfigreadhelper.h"
#include "clientlib/look/qssformathelper.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::scratch();
    QString error;
    ColorSytleConfigReadHelper::parse(fuzz::bytesOf(data, size), &error);
    QssFormatHelper::parseColorText(QString::fromUtf8(fuzz::bytesOf(data, size)));
    return 0;
}
