#pragma once

// What the video wall area stores. Rows keep the ids the platform answers
// with; a window's sub-window strategies are rows of their own, keyed by
// the window's id and the sub-window's number.

#include "dm/telvardata.h"
#include "dm/videowallrecords.h"
#include "sim/simrecords.h"

#include <functional>
#include <string>
#include <vector>

class SimHandlerRegistry;
class SimMediaService;
struct SimRight;
class SimSeedPlan;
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

// The area's stored types: the wall (the server's: every session of the
// page sees it; its number the id), its screens (seen with their outlet,
// one per outlet and per place) and windows (seen where every decoder under
// them is, one per window number) under it, a window's sub-window
// strategies under the window (one per sub-window), and the outlets'
// settings (id = the outlet channel's, seen with it).
extern const SimRecords<SimTvwall> kWalls;
extern const SimRecords<SimTvwallScreen> kScreens;
extern const SimRecords<SimTvwallWindow> kWindows;
extern const SimRecords<SimTvwallStrategy> kStrategies;
extern const SimRecords<SimDecoderOutlet> kOutlets;

// What the area's files share (videowall.cpp, screens.cpp, sources.cpp).
constexpr int kMaxSide = 16;
constexpr int kMaxSources = 32;
// A decoder numbers the sub-windows of its window on their own: the
// window's number in the low 16 bits, the sub-window's above it from 0, so
// that sub-window 1 is the window's own number.
constexpr int kSubWindowShift = 16;
constexpr int kWindowNumberMask = (1 << kSubWindowShift) - 1;
SimTable<SimTvwall> &walls(SimContext &ctx);
SimTable<SimTvwallScreen> &screens(SimContext &ctx);
SimTable<SimTvwallWindow> &windows(SimContext &ctx);
SimTable<SimTvwallStrategy> &strategies(SimContext &ctx);
// The wall clock in ms since the epoch.
qint64 now();
const SimTvwall *findWall(SimContext &ctx, int wallNo);
// A window the session may work on: every decoder under it one it sees.
bool inReach(const SimScope &scope, const SimTvwallWindow &w);
// Sources of a sub-window: channels the session may watch live, streams 1
// to 3, each once, at most kMaxSources. 0 or the refusal.
int checkSources(SimContext &ctx, const std::vector<ST_MSGWallWindowStrategyStreamInfo> &sources, bool streams);
// The stored strategy of a sub-window, or a new one starting now.
SimTvwallStrategy strategyFor(SimContext &ctx, int windowId, int subNo);
bool saveStrategy(SimContext &ctx, SimTvwallStrategy &s);
// The stored window of a wall's window number, or null.
const SimTvwallWindow *windowNumbered(SimContext &ctx, int wallNo, int winNo);
void redrawOutlets(SimContext &ctx);

// A request that changes what the wall shows redraws the outlets once it
// succeeded.
template<typename Req, typename Resp>
std::function<int(SimContext &, const Req &, Resp &)> redrawing(int (*handler)(SimContext &, const Req &, Resp &))
{
    return [handler](SimContext &ctx, const Req &req, Resp &resp) {
        const int code = handler(ctx, req, resp);
        if (code == 0)
            redrawOutlets(ctx);
        return code;
    };
}

// screens.cpp: the wall and its screens; sources.cpp: the sub-windows' sources.
void registerScreenHandlers(SimHandlerRegistry &r, const SimRight &wall);
void registerSourceHandlers(SimHandlerRegistry &r, const SimRight &wall);
} // namespace simvideowall
