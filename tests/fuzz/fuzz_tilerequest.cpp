// libFuzzer target: what reaches the simulator's map tile server, whole or in
// pieces, is read into request heads one after another (a tile's z/x/y, a
// refusal, "Connection: close"), waited for, or refused as too long, never a
// crash and never more than what arrived.

#include "sim/simtileservice.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

namespace {
constexpr int kMaxHeaderBytes = 8 * 1024;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    // As the server's buffer grows, in pieces whose size the first byte picks.
    const int step = input.isEmpty() ? 1 : 1 + uchar(input.at(0)) % 97;
    QByteArray pending;
    int arrived = 0;
    for (int at = 0; at < input.size(); at += step) {
        pending += input.mid(at, step);
        arrived += qMin(step, input.size() - at);
        for (;;) {
            const int before = pending.size();
            simtiles::Request request;
            const int taken = simtiles::takeRequest(pending, kMaxHeaderBytes, &request);
            if (taken < 0)
                return 0; // the connection ends
            if (taken == 0) {
                if (pending.size() != before || pending.size() > kMaxHeaderBytes + 4)
                    std::abort();
                break;
            }
            if (pending.size() >= before || request.line.size() > before)
                std::abort();
            if (request.tile && (!request.get || request.z < 0 || request.z > 99))
                std::abort();
            if (request.tile)
                SimTileService::tilePng(request.x, request.y, request.z);
        }
        if (pending.size() > arrived)
            std::abort();
    }
    return 0;
}
