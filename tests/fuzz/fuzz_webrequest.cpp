// libFuzzer target: what reaches a device's web-login stub, whole or in
// pieces, is read into one request and its login form, or waited for, or
// refused as too long, never a crash.

#include "sim/handlers/deviceparam/deviceparamweb.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

namespace {
constexpr int kMaxBytes = 16 * 1024;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    // As the stub's buffer grows: every prefix is either incomplete, too
    // long, or one whole request within what was read.
    const int step = input.isEmpty() ? 1 : 1 + uchar(input.at(0)) % 97;
    for (int end = step; ; end += step) {
        const QByteArray buffer = input.left(end);
        SimWebRequest request;
        const int whole = simWebRequest(buffer, kMaxBytes, &request);
        if (whole > buffer.size())
            std::abort();
        if (whole > 0) {
            QByteArray user, password;
            simWebLoginFields(request.body, true, &user, &password);
            simWebLoginFields(request.body, false, &user, &password);
            break;
        }
        if (whole < 0 || end >= input.size())
            break;
    }
    return 0;
}
