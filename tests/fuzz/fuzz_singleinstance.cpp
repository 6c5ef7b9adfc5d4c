// libFuzzer target: what another local process writes to the single-instance
// socket is taken as one bounded message or refused, never a crash.

#include "main/singleapplication.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::scratch();
    QByteArray buffer = fuzz::bytesOf(data, size);
    QString message;
    while (SingleApplication::takeMessage(buffer, &message) > 0) {
    }
    return 0;
}
