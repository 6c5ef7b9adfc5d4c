/*
 * Registers the video wall records, converts a decoder's window status between bytes and struct,
 * and computes screen positions and window layouts. The screen functions share wallSide's clamp on
 * the column count. The layout check and both layout conversions read one table, so an entry added
 * there reaches all three.
 */
#include "dm/videowallrecords.h"

#include "dm/telvarregister.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <array>

TELVAR_REGISTER_RECORDS(
    TelvarTvwallInfo, TelvarTvwallScreenInfo, TelvarTvwallWindowInfo, TelvarTvwallStreamStrategy,
    ST_MSVideoWallDisplayPosition, ST_MSGPlatformScreenAndDecoderDisplayNoInfo, ST_MSGDecoderWindowInfo,
    ST_MSGOperateWindowInfo, ST_MSGDecoderResolution, ST_MSGDecoderDisplayOutVideoParam,
    ST_MSGWallWindowStrategyStreamInfo, ST_MSGDecoderWindowPair, ST_MSGTvwallWindowStrategy,
    ST_MSGTvwallWindowAndStrategy)

VideoWallDecodeStatus VideoWallDecodeStatus::fromBytes(const QByteArray &bytes)
{
    VideoWallDecodeStatus s;
    // Guards the fixed offsets below, which reach byte 31; bytes past kSize are ignored.
    if (bytes.size() < kSize)
        return s;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    s.state = p[12];
    s.encodeType = p[13];
    s.packageFormat = p[14];
    s.videoFrameRate = p[15];
    s.audioFrameRate = p[16];
    s.decodedFrames = qFromLittleEndian<quint32>(p + 20);
    s.width = qFromLittleEndian<quint16>(p + 28);
    s.height = qFromLittleEndian<quint16>(p + 30);
    return s;
}

QByteArray VideoWallDecodeStatus::toBytes() const
{
    // Bytes 0 to 11, 17 to 19 and 24 to 27 have no field and stay zero, so reading and rewriting a
    // status drops them.
    QByteArray bytes(kSize, '\0');
    auto *p = reinterpret_cast<uchar *>(bytes.data());
    p[12] = state;
    p[13] = encodeType;
    p[14] = packageFormat;
    p[15] = videoFrameRate;
    p[16] = audioFrameRate;
    qToLittleEndian<quint32>(decodedFrames, p + 20);
    qToLittleEndian<quint16>(width, p + 28);
    qToLittleEndian<quint16>(height, p + 30);
    return bytes;
}

namespace videowall {

int wallSide(int count)
{
    // Keeps the divisor in screenColumn and screenRow from being zero.
    return std::max(count, 1);
}

int screenColumn(int screenNo, int columns)
{
    return (screenNo - 1) % wallSide(columns);
}

int screenRow(int screenNo, int columns)
{
    return (screenNo - 1) / wallSide(columns);
}

QRect screenUnits(int screenNo, int columns)
{
    // Screen 6 on 4 columns is in column 1, row 1, so its rectangle starts at (1920, 1920).
    return QRect(screenColumn(screenNo, columns) * kScreenUnits, screenRow(screenNo, columns) * kScreenUnits,
                 kScreenUnits, kScreenUnits);
}

namespace {
struct LayoutCount
{
    int code;
    int count;
};
constexpr std::array<LayoutCount, 9> kLayouts = {
        {{0, 1}, {12, 2}, {1, 4}, {3, 6}, {4, 8}, {5, 9}, {6, 16}, {10, 25}, {11, 36}}};
} // namespace

bool isWindowLayout(int layout)
{
    // Matches sub-window counts, not split codes: 12 is a code but fails here.
    return std::any_of(kLayouts.begin(), kLayouts.end(), [layout](const LayoutCount &l) { return l.count == layout; });
}

int subWindowCountOfLayout(int code)
{
    for (const LayoutCount &l : kLayouts) {
        if (l.code == code)
            return l.count;
    }
    return 1;
}

int layoutOfSubWindowCount(int count)
{
    for (auto it = kLayouts.rbegin(); it != kLayouts.rend(); ++it) {
        if (it->count == count)
            return it->code;
    }
    // Also the code of a single window, so only isWindowLayout tells an unknown count from 1.
    return 0;
}

} // namespace videowall
