// libFuzzer target: frames and message bodies from a hostile peer must never
// crash the reader, whatever they hold.

#include "message/devicemessages.h"
#include "message/sessionmessages.h"
#include "message/telvarwire.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    telvar::wire::FrameReader frames;
    frames.append(bytes);
    QByteArray payload;
    while (frames.next(payload)) {
        telvar::wire::Envelope env;
        if (!telvar::wire::decodeEnvelope(payload, env))
            continue;
        if (auto msg = TelvarMessageRegistry::instance().create(env.op))
            msg->fromCbor(env.body);
    }
    // The same bytes as a body of the richest message.
    TelvarGetUserChannelResponseMessage resp;
    resp.fromCbor(bytes);
    TelvarLoginResponseMessage login;
    login.fromCbor(bytes);
    return 0;
}
