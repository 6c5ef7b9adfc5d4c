#pragma once

// Video walls: a grid of physical screens fed by the video outlets of
// hardware decoders, the windows opened on it and what each sub-window shows.
//
// Conventions every part of the wall shares:
// - an id or number without a value holds telvar::kUnsetInt;
// - screens are numbered from 1 row by row: on a wall of k columns screen n
//   lies in column (n - 1) mod k and row (n - 1) div k;
// - scales give a rectangle as fractions of the wall's drawing;
// - wall units are the decoders' coordinates, 1920 by 1920 per screen.

#include "dm/deviceparamrecords.h"
#include "dm/telvardata.h"

#include <QtCore/QByteArray>
#include <QtCore/QRect>

#include <map>
#include <string>
#include <vector>

// One wall.
class TelvarTvwallInfo : public TelvarData
{
    TELVAR_RECORD(TelvarTvwallInfo, TelvarData)
    // The wall's number on the platform; read only by the client.
    TELVAR_FIELD(int, p_wall_no, telvar::kUnsetInt)
    TELVAR_FIELD(int, wall_row, 2)
    TELVAR_FIELD(int, wall_col, 2)
};

// The association of one screen with a decoder outlet.
class TelvarTvwallScreenInfo : public TelvarData
{
    TELVAR_RECORD(TelvarTvwallScreenInfo, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, p_wall_no, telvar::kUnsetInt)
    TELVAR_FIELD(int, screen_no, telvar::kUnsetInt)
    // The screen's rectangle as fractions of the screen grid.
    TELVAR_FIELD(double, screen_scale_x, 0.0)
    TELVAR_FIELD(double, screen_scale_y, 0.0)
    TELVAR_FIELD(double, screen_scale_w, 0.0)
    TELVAR_FIELD(double, screen_scale_h, 0.0)
    // The outlet channel.
    TELVAR_FIELD(std::string, channel_uid)
};

// One window opened on a wall.
class TelvarTvwallWindowInfo : public TelvarData
{
    TELVAR_RECORD(TelvarTvwallWindowInfo, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, p_wall_no, telvar::kUnsetInt)
    // From 1; a new window takes the highest number in use + 1.
    TELVAR_FIELD(int, p_win_no, telvar::kUnsetInt)
    // The window's rectangle as fractions of the wall.
    TELVAR_FIELD(double, win_scale_x, 0.0)
    TELVAR_FIELD(double, win_scale_y, 0.0)
    TELVAR_FIELD(double, win_scale_w, 0.0)
    TELVAR_FIELD(double, win_scale_h, 0.0)
    // Sub-windows: 1, 2, 4, 6, 8, 9, 16, 25 or 36.
    TELVAR_FIELD(int, win_layout, 1)
    // Stacking level, higher is above.
    TELVAR_FIELD(int, top_level, telvar::kUnsetInt)
    TELVAR_FIELD(int, large_status, 0)
    TELVAR_FIELD(int, large_win_no, 1)
};

// What one sub-window does.
class TelvarTvwallStreamStrategy : public TelvarData
{
    TELVAR_RECORD(TelvarTvwallStreamStrategy, TelvarData)
    TELVAR_FIELD(int, p_wall_no, telvar::kUnsetInt)
    TELVAR_FIELD(int, p_win_no, telvar::kUnsetInt)
    // From 1.
    TELVAR_FIELD(int, p_win_sub_no, telvar::kUnsetInt)
    // Tour interval in seconds.
    TELVAR_FIELD(int, play_time, 10)
    // 0 decoding stopped, 1 decoding with the tour running, 2 decoding
    // with the tour stopped.
    TELVAR_FIELD(int, play_status, 1)
    TELVAR_FIELD(int, p_win_id, telvar::kUnsetInt)
};

// Where a decoder outlet shows on a wall, in wall units (all 0 when an
// association is cancelled).
class ST_MSVideoWallDisplayPosition : public TelvarData
{
    TELVAR_RECORD(ST_MSVideoWallDisplayPosition, TelvarData)
    TELVAR_FIELD(unsigned char, flag, 0)
    TELVAR_FIELD(int, video_wall_no, telvar::kUnsetInt)
    // The outlet's number: the outlet channel's port.
    TELVAR_FIELD(int, display_no, telvar::kUnsetInt)
    TELVAR_FIELD(int, reserved, telvar::kUnsetInt)
    TELVAR_FIELD(int, x, 0)
    TELVAR_FIELD(int, y, 0)
    TELVAR_FIELD(int, w, 0)
    TELVAR_FIELD(int, h, 0)
};

// One association to cancel: the outlet, its position and the screen record.
class ST_MSGPlatformScreenAndDecoderDisplayNoInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGPlatformScreenAndDecoderDisplayNoInfo, TelvarData)
    TELVAR_FIELD(ST_MsgChannelUidInfo, channel)
    TELVAR_FIELD(ST_MSVideoWallDisplayPosition, position)
    TELVAR_FIELD(TelvarTvwallScreenInfo, screen)
};

// The part of one window carried by one decoder.
class ST_MSGDecoderWindowInfo : public TelvarData
{
public:
    using IntMap = std::map<int, int>;

private:
    TELVAR_RECORD(ST_MSGDecoderWindowInfo, TelvarData)
    TELVAR_FIELD(std::string, text1)
    TELVAR_FIELD(std::string, text2)
    // The decoder device (the outlet channel's device).
    TELVAR_FIELD(int, decoder_id, telvar::kUnsetInt)
    // The window's rectangle in wall units.
    TELVAR_FIELD(int, x, 0)
    TELVAR_FIELD(int, y, 0)
    TELVAR_FIELD(int, w, 0)
    TELVAR_FIELD(int, h, 0)
    TELVAR_FIELD(int, wall_no, telvar::kUnsetInt)
    // The decoder's own number of the window; filled by the add-window answer.
    TELVAR_FIELD(int, decoder_win_no, telvar::kUnsetInt)
    // 1 in a raise request, 0 in a lower request.
    TELVAR_FIELD(int, raise, telvar::kUnsetInt)
    TELVAR_FIELD(int, number1, telvar::kUnsetInt)
    TELVAR_FIELD(int, number2, telvar::kUnsetInt)
    TELVAR_FIELD(IntMap, extra)
};

// A window and its decoders' parts.
class ST_MSGOperateWindowInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGOperateWindowInfo, TelvarData)
    TELVAR_FIELD(TelvarTvwallWindowInfo, window)
    TELVAR_FIELD(std::vector<ST_MSGDecoderWindowInfo>, decoders)
};

// One resolution an outlet offers.
class ST_MSGDecoderResolution : public TelvarData
{
    TELVAR_RECORD(ST_MSGDecoderResolution, TelvarData)
    TELVAR_FIELD(int, value, 0)
    TELVAR_FIELD(std::string, name)
};

// Output kinds of an outlet.
namespace videowall {
constexpr int kOutputVideoFormat = 701; // the setting is a video format
constexpr int kOutputResolution = 703;  // the setting is a resolution
} // namespace videowall

// The output parameters of one decoder outlet.
class ST_MSGDecoderDisplayOutVideoParam : public TelvarData
{
    TELVAR_RECORD(ST_MSGDecoderDisplayOutVideoParam, TelvarData)
    // 0 invalid, 1 NTSC, 2 PAL.
    TELVAR_FIELD(unsigned char, video_format, 0)
    TELVAR_FIELD(int, output_kind, telvar::kUnsetInt)
    TELVAR_FIELD(unsigned char, second_byte, 0)
    TELVAR_FIELD(int, current_resolution, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_MSGDecoderResolution>, resolutions)
};

// One source of a sub-window.
class ST_MSGWallWindowStrategyStreamInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGWallWindowStrategyStreamInfo, TelvarData)
    TELVAR_FIELD(std::string, channel_uid)
    // 1 main stream, 2 sub stream 1, 3 sub stream 2.
    TELVAR_FIELD(int, stream_type, telvar::kUnsetInt)
};

// A decoder's window that shows a sub-window.
class ST_MSGDecoderWindowPair : public TelvarData
{
    TELVAR_RECORD(ST_MSGDecoderWindowPair, TelvarData)
    TELVAR_FIELD(int, decoder_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, decoder_win_no, telvar::kUnsetInt)
};

// The strategy of one sub-window with its sources in tour order.
class ST_MSGTvwallWindowStrategy : public TelvarData
{
    TELVAR_RECORD(ST_MSGTvwallWindowStrategy, TelvarData)
    TELVAR_FIELD(TelvarTvwallStreamStrategy, strategy)
    TELVAR_FIELD(std::vector<ST_MSGWallWindowStrategyStreamInfo>, sources)
    // Read from the window list; sent empty.
    TELVAR_FIELD(std::vector<ST_MSGDecoderWindowPair>, decoder_windows)
};

// A window with the strategies of its sub-windows that have one.
class ST_MSGTvwallWindowAndStrategy : public TelvarData
{
    TELVAR_RECORD(ST_MSGTvwallWindowAndStrategy, TelvarData)
    TELVAR_FIELD(TelvarTvwallWindowInfo, window)
    TELVAR_FIELD(std::vector<ST_MSGTvwallWindowStrategy>, strategies)
};

// A decoder's status of one of its windows, as the 32 bytes it answers.
struct VideoWallDecodeStatus
{
    static constexpr int kSize = 32;
    quint8 state = 0; // 1 connected and decoding
    quint8 encodeType = 0;
    quint8 packageFormat = 0;
    quint8 videoFrameRate = 0;
    quint8 audioFrameRate = 0;
    quint32 decodedFrames = 0;
    quint16 width = 0;
    quint16 height = 0;

    // Little-endian; a record shorter than kSize reads as all zero.
    static VideoWallDecodeStatus fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;
};

namespace videowall {
constexpr int kScreenUnits = 1920;
// The screen's column and row (from 0) on a wall of columns columns; a wall
// of fewer than one column counts as one.
int screenColumn(int screenNo, int columns);
int screenRow(int screenNo, int columns);
// The screen's rectangle in wall units.
QRect screenUnits(int screenNo, int columns);
// Rows and columns as a wall of them is drawn: at least 1.
int wallSide(int count);
// Window layouts the decoders take: 1, 2, 4, 6, 8, 9, 16, 25, 36.
bool isWindowLayout(int layout);
// A window's split code (what windowsplit::splitForm takes) and its number
// of sub-windows (what the server stores): 0 1, 12 2, 1 4, 3 6, 4 8, 5 9,
// 6 16, 10 25, 11 36. Another code counts 1 sub-window; another count has
// code 0.
int subWindowCountOfLayout(int code);
int layoutOfSubWindowCount(int count);
} // namespace videowall
