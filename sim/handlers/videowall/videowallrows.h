#pragma once

// What the video wall area stores. Rows keep the ids the platform answers
// with; a window's sub-window strategies are rows of their own, keyed by
// the window's id and the sub-window's number.

#include "dm/telvardata.h"
#include "dm/videowallrecords.h"

#include <string>

#include <vector>

class SimMediaService;
class SimSeedPlan;
class SimStore;
class TelvarChannel;

class SimTvwall : public TelvarData
{
    TELVAR_RECORD(SimTvwall, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt) // the wall number
    TELVAR_FIELD(int, rows, 2)
    TELVAR_FIELD(int, cols, 2)
};

// One screen fed by one outlet.
class SimTvwallScreen : public TelvarData
{
    TELVAR_RECORD(SimTvwallScreen, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, wall_no, telvar::kUnsetInt)
    TELVAR_FIELD(int, screen_no, telvar::kUnsetInt)
    TELVAR_FIELD(double, scale_x, 0.0)
    TELVAR_FIELD(double, scale_y, 0.0)
    TELVAR_FIELD(double, scale_w, 0.0)
    TELVAR_FIELD(double, scale_h, 0.0)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, channel_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, decoder_id, telvar::kUnsetInt)
};

class SimTvwallWindow : public TelvarData
{
    TELVAR_RECORD(SimTvwallWindow, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarTvwallWindowInfo, window)
    // One per decoder under the window, with the decoder's window number.
    TELVAR_FIELD(std::vector<ST_MSGDecoderWindowInfo>, decoders)
};

class SimTvwallStrategy : public TelvarData
{
    TELVAR_RECORD(SimTvwallStrategy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, window_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, sub_no, telvar::kUnsetInt)
    TELVAR_FIELD(int, play_time, 10)
    TELVAR_FIELD(int, play_status, 1)
    TELVAR_FIELD(std::vector<ST_MSGWallWindowStrategyStreamInfo>, sources)
    // The tour: the source shown at tour_since (ms since the epoch); while
    // the tour runs it moves on every play_time seconds from there.
    TELVAR_FIELD(int, tour_index, 0)
    TELVAR_FIELD(qint64, tour_since, 0)
    // When decoding last started (ms since the epoch): the frames count from there.
    TELVAR_FIELD(qint64, decode_since, 0)
};

// An outlet's output setting once it was changed (else its defaults).
class SimDecoderOutlet : public TelvarData
{
    TELVAR_RECORD(SimDecoderOutlet, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt) // the outlet channel's id
    TELVAR_FIELD(int, video_format, 2)
    TELVAR_FIELD(int, resolution, 1)
};

namespace simvideowall {
// The source a sub-window shows at now (ms since the epoch): its index in
// the tour, -1 without sources.
int tourIndex(const SimTvwallStrategy &s, qint64 now);
// The row of a screen of wall fed by outlet.
SimTvwallScreen screenRow(const SimTvwall &wall, int screenNo, const TelvarChannel &outlet);
// The demo's wall: 2 x 3 screens fed by two decoders, windows touring the
// online cameras.
void seedDemo(SimSeedPlan &plan);
// Sets the decoder outlets' live pictures from the stored walls: after each
// change of a wall, its screens, windows or sources, and at the start
// (everyOutlet: also those that feed no screen).
void showOutlets(SimStore &store, SimMediaService &media, bool everyOutlet = false);
} // namespace simvideowall
