// libFuzzer target: a request head sent to the record download service is
// read into a token and a slice, or into the status it is refused with,
// never a crash; what is read keeps to the service's own form.

#include "sim/media/simrecordservice.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const SimRecordRequest request = simRecordRequest(fuzz::bytesOf(data, size));
    if (request.status == 0 && request.token.size() != 32)
        std::abort(); // only a token of the form handed out names a download
    if (request.status != 0 && request.status != 400 && request.status != 405)
        std::abort();
    return 0;
}
