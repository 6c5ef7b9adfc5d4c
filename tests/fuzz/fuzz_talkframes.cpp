// libFuzzer target: what a client sends the talk endpoint, its token line
// then frames of sound in pieces of any size, is read or ends the talk,
// never a crash; whole frames are taken once and none beyond the bound.

#include "sim/media/simtalkservice.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    const int lineEnd = input.indexOf('\n');
    if (lineEnd < 0) {
        simtalk::tokenOfLine(input);
        return 0;
    }
    const std::string token = simtalk::tokenOfLine(input.left(lineEnd));
    if (!token.empty() && token.find(' ') != std::string::npos)
        std::abort();
    // The rest arrives in pieces whose sizes the first byte after the line picks.
    const QByteArray rest = input.mid(lineEnd + 1);
    const int step = rest.isEmpty() ? 1 : 1 + uchar(rest.at(0)) % 64;
    QByteArray pending;
    simtalk::Heard heard;
    for (int at = 0; at < rest.size(); at += step) {
        pending += rest.mid(at, step);
        const quint64 before = heard.bytes;
        if (!simtalk::takeFrames(pending, SimTalkService::kMaxFrameBytes, heard, SimTalkService::kSoundLevel))
            break;
        if (heard.bytes - before > quint64(rest.size()) || heard.peak < 0 || heard.peak > 32767
            || heard.loud > heard.frames)
            std::abort();
    }
    return 0;
}
