// The video wall area: the walls, the outlets feeding their screens, the
// windows on a wall and their sub-windows' sources, as the decoders behind
// them would keep them. Every request needs the video wall page; an outlet
// must be a channel the session sees, a source one it may watch live. The
// wall and its screens are screens.cpp's, the sub-windows' sources
// sources.cpp's.

#include "sim/handlers/videowall.h"
#include "sim/handlers/videowall/videowallchanneluses.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "message/telvarerrorcode.h"
#include "message/videowallerrors.h"
#include "message/videowallmessages.h"
#include "sim/handlers/device/device.h"
#include "sim/simcoreregistry.h"
#include "sim/handlers/videowall/videowallrows.h"
#include "sim/media/simmedia.h"
#include "sim/media/simoutletview.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include "dm/telvarregister.h"

#include <algorithm>
#include <map>
#include <set>

// Declares how walls, screens, windows, sub-window strategies and outlets hang together in the
// store, and answers the requests that list, add, close, stack, move and split windows. Windows
// belong to a wall and strategies to a window, so a window's reach, decided by its decoders, also
// decides that of its strategies. The handlers that change an existing window look it up through
// windowOf, check the request, work on a copy of the row and then write it back. Adding and moving
// both pass through takeDecoders, which counts decoder load across the whole store. Handlers that
// change windows are registered wrapped in redrawing, while startup and device changes call
// showOutlets directly.
TELVAR_REGISTER_RECORDS(SimTvwall, SimTvwallScreen, SimTvwallWindow, SimTvwallStrategy, SimDecoderOutlet)

namespace simvideowall {

// Gives the position in the source list that is showing at the given time, worked out from the
// stored index and start time, so nothing has to be written as a tour moves on.
int tourIndex(const SimTvwallStrategy &s, qint64 now)
{
    // The step is in milliseconds to match now: a play_time of 5 gives 5000. A strategy that is
    // not playing, or has a play_time below 1, gives a step of 0.
    const int step = s.get_play_status() == 1 && s.get_play_time() >= 1 ? s.get_play_time() * 1000 : 0;
    return simoutlet::tourStep(s.get_tour_index(), int(s.get_sources().size()), s.get_tour_since(), step, now);
}

// Builds a screen's row from its place in the grid, with position and size as fractions of the
// wall. The wall must have at least one column and one row, because both are divisors. Nothing is
// stored here, and the row's own id is left unset.
SimTvwallScreen screenRow(const SimTvwall &wall, int screenNo, const TelvarChannel &outlet)
{
    const int cols = wall.get_cols(), rows = wall.get_rows();
    SimTvwallScreen row;
    row.set_wall_no(wall.id);
    row.set_screen_no(screenNo);
    // The cast to double keeps this from being an integer division. In a wall of 4 columns, column
    // 1 gives 0.25, where integers would give 0.
    row.set_scale_x(double(videowall::screenColumn(screenNo, cols)) / cols);
    row.set_scale_y(double(videowall::screenRow(screenNo, cols)) / rows);
    row.set_scale_w(1.0 / cols);
    row.set_scale_h(1.0 / rows);
    row.set_channel_uid(outlet.get_channel_uid());
    row.set_channel_id(outlet.id);
    row.set_decoder_id(outlet.get_device_id());
    return row;
}


// Walls have no parent, scope or unique key of their own. Reach is decided further down, by the
// outlets of screens and the decoders of windows.
const SimRecords<SimTvwall> kWalls{simcollection::kTvwall};

const SimRecords<SimTvwallScreen> kScreens = [] {
    SimRecords<SimTvwallScreen> r{simcollection::kTvwallScreen};
    r.parent = simParentIn<SimTvwallScreen>(kWalls, [](const SimTvwallScreen &s) { return s.get_wall_no(); });
    // The outlet's numeric channel id decides who sees a screen; the channel uid stored beside it
    // plays no part.
    r.scope = simScopeChannels<SimTvwallScreen>(
            [](const SimTvwallScreen &s) { return std::vector<int>{s.get_channel_id()}; });
    // Two separate keys: an outlet feeds one screen over all the walls, and a screen of a wall has
    // one outlet.
    r.unique = {{[](const SimTvwallScreen &s) { return simKey(s.get_channel_id()); }},
                {[](const SimTvwallScreen &s) { return simKey(s.get_wall_no(), s.get_screen_no()); }}};
    return r;
}();

const SimRecords<SimTvwallWindow> kWindows = [] {
    SimRecords<SimTvwallWindow> r{simcollection::kTvwallWindow};
    r.parent = simParentIn<SimTvwallWindow>(kWalls,
                                            [](const SimTvwallWindow &w) { return w.get_window().get_p_wall_no(); });
    // The scope covers the whole decoder list of the window, and inReach asks this same rule, so a
    // change here also changes which windows are listed and which may be edited.
    r.scope = simScopeDevices<SimTvwallWindow>([](const SimTvwallWindow &w) {
        std::vector<int> ids;
        for (const ST_MSGDecoderWindowInfo &d : w.get_decoders())
            ids.push_back(d.get_decoder_id());
        return ids;
    });
    // windowNumbered looks rows up by key 0 of this list with wall number and window number in
    // this order, so this entry must stay first and keep its order.
    r.unique = {{[](const SimTvwallWindow &w) {
        return simKey(w.get_window().get_p_wall_no(), w.get_window().get_p_win_no());
    }}};
    r.removeWith = {simRemoveWith(kStrategies)};
    return r;
}();

const SimRecords<SimTvwallStrategy> kStrategies = [] {
    SimRecords<SimTvwallStrategy> r{simcollection::kTvwallStrategy};
    // The parent is the window's row id, not its number on the wall, so the strategies stay
    // attached whatever number the decoders give the window.
    r.parent = simParentIn<SimTvwallStrategy>(kWindows, [](const SimTvwallStrategy &s) { return s.get_window_id(); });
    // This reads r.parent, so it has to come after the line that sets it.
    r.scope = simScopeOfParent(r.parent);
    // strategyFor searches by this key, at index 0, with the window id first and the sub-window
    // number second.
    r.unique = {{[](const SimTvwallStrategy &s) { return simKey(s.get_window_id(), s.get_sub_no()); }}};
    return r;
}();

const SimRecords<SimDecoderOutlet> kOutlets = [] {
    SimRecords<SimDecoderOutlet> r{simcollection::kDecoderOutlet};
    // An outlet's row id is itself the channel id, so no separate channel field is needed to scope
    // it.
    r.scope = simScopeChannels<SimDecoderOutlet>([](const SimDecoderOutlet &o) { return std::vector<int>{o.id}; });
    return r;
}();

SimTable<SimTvwall> &walls(SimContext &ctx)
{
    return kWalls.table(ctx);
}
SimTable<SimTvwallScreen> &screens(SimContext &ctx)
{
    return kScreens.table(ctx);
}
// A lookup in this table goes by id alone. Handlers that take a window id from a request go
// through windowOf, which adds the test of reach.
SimTable<SimTvwallWindow> &windows(SimContext &ctx)
{
    return kWindows.table(ctx);
}
SimTable<SimTvwallStrategy> &strategies(SimContext &ctx)
{
    return kStrategies.table(ctx);
}

// Milliseconds since the epoch. Tour start times are stamped and read with this same clock, so
// tourIndex can compare them.
qint64 now()
{
    return WallClock::currentMSecsSinceEpoch();
}

// Gives null when there is no such wall, which addWindow and closeWindow answer with NotFound.
const SimTvwall *findWall(SimContext &ctx, int wallNo)
{
    return walls(ctx).find(wallNo);
}

// A window the session may work on: every decoder under it one it sees.
bool inReach(const SimScope &scope, const SimTvwallWindow &w)
{
    return kWindows.scope(scope, w) == 0;
}

// Sources of a sub-window: channels the session may watch live, streams 1
// to 3, each once, at most kMaxSources.
int checkSources(SimContext &ctx, const std::vector<ST_MSGWallWindowStrategyStreamInfo> &sources, bool streams)
{
    if (sources.size() > std::size_t(kMaxSources))
        return TelvarError::InvalidParam;
    // Remembers the uids met so far, so a source named twice is refused even when its two entries
    // ask for different streams.
    std::set<std::string> uids;
    for (const ST_MSGWallWindowStrategyStreamInfo &s : sources) {
        // The insert is part of the test: it fails on a repeat. For sources A, B, A the third
        // entry is refused. Lengths from 1 to 128 pass.
        if (s.get_channel_uid().empty() || s.get_channel_uid().size() > 128 || !uids.insert(s.get_channel_uid()).second)
            return TelvarError::InvalidParam;
        // With streams false the stream types are not looked at, for callers whose sources carry
        // none that matter.
        if (streams && (s.get_stream_type() < 1 || s.get_stream_type() > 3))
            return TelvarError::InvalidParam;
        // The first source the session may not use ends the check, and its own code goes back to
        // the caller.
        if (const int code = simChannelRight(ctx, s.get_channel_uid(), simuse::VideoWall))
            return code;
    }
    return 0;
}

// Gives a copy of the stored strategy, or a fresh one with no sources and its clocks started now.
// The fresh one is not in the store until saveStrategy is called, so a caller that stops early
// leaves no empty row behind.
SimTvwallStrategy strategyFor(SimContext &ctx, int windowId, int subNo)
{
    if (const SimTvwallStrategy *s = simFind(ctx, kStrategies, 0, simKey(windowId, subNo)))
        return *s;
    SimTvwallStrategy s;
    s.set_window_id(windowId);
    s.set_sub_no(subNo);
    s.set_tour_since(now());
    s.set_decode_since(now());
    return s;
}

// Reduces the save's result to yes or no, which lets callers gather several writes of a
// transaction into one flag.
bool saveStrategy(SimContext &ctx, SimTvwallStrategy &s)
{
    return simSave(ctx, kStrategies, s) == 0;
}

const SimTvwallWindow *windowNumbered(SimContext &ctx, int wallNo, int winNo)
{
    return simFind(ctx, kWindows, 0, simKey(wallNo, winNo));
}

void redrawOutlets(SimContext &ctx)
{
    showOutlets(ctx.store, ctx.server.media());
}

} // namespace simvideowall

namespace {

// What one decoder takes: windows, and sub-windows over all of them.
constexpr int kDecoderWindows = 16;
constexpr int kDecoderSubWindows = 64;
// Stacking levels a window may take, either way.
constexpr int kMaxLevel = 1000000;

// ---- windows ----

bool validScales(const TelvarTvwallWindowInfo &w)
{
    // A comparison with NaN is false, so a NaN in any of the four values fails the test below. The
    // slack absorbs rounding in the client's fractions: x 0.75 with width 0.2500005 passes, while
    // width 0.26 reaches 1.01 and is refused.
    const double x = w.get_win_scale_x(), y = w.get_win_scale_y();
    const double width = w.get_win_scale_w(), height = w.get_win_scale_h();
    constexpr double slack = 1e-6;
    return x >= -slack && y >= -slack && width > 0 && height > 0 && x + width <= 1 + slack
           && y + height <= 1 + slack;
}

// How many windows, and sub-windows over them, a decoder has; leaving one
// window out (the one being changed).
void decoderLoad(SimContext &ctx, int decoderId, int exceptWindow, int *windowCount, int *subWindows,
                 std::set<int> *numbers = nullptr)
{
    *windowCount = 0;
    *subWindows = 0;
    // Goes through the windows of all walls, since a decoder's limits hold for the decoder and not
    // for one wall. Two windows with layouts 1 and 4 on a decoder give a count of 2 and 5
    // sub-windows.
    simvideowall::windows(ctx).forEach([&](const SimTvwallWindow &w) {
        // A window being changed must not count against itself, or moving a window on a full
        // decoder would be refused. addWindow passes kUnsetInt, having no row yet.
        if (w.id == exceptWindow)
            return;
        for (const ST_MSGDecoderWindowInfo &d : w.get_decoders()) {
            if (d.get_decoder_id() != decoderId)
                continue;
            ++*windowCount;
            *subWindows += w.get_window().get_win_layout();
            if (numbers)
                numbers->insert(d.get_decoder_win_no());
        }
    });
}

// The decoder entries of a window on the wall: each a decoder that feeds a
// screen of the wall and that the session sees, once; each given a window
// number of its decoder (the one it had, when kept) if the decoder has room.
int takeDecoders(SimContext &ctx, int wallNo, int windowId, int layout,
                 const std::vector<ST_MSGDecoderWindowInfo> &asked, const std::vector<ST_MSGDecoderWindowInfo> &had,
                 std::vector<ST_MSGDecoderWindowInfo> *out)
{
    // At least one decoder is needed, and never more than the largest wall has screens.
    if (asked.empty() || asked.size() > std::size_t(simvideowall::kMaxSide * simvideowall::kMaxSide))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::set<int> seen;
    // The result is built from nothing and is only partly filled when an error is returned, so
    // callers drop their row in that case. The list in had must be a different object, or this
    // would empty it.
    out->clear();
    for (ST_MSGDecoderWindowInfo d : asked) {
        const int decoderId = d.get_decoder_id();
        // A repeated decoder is skipped without an error, unlike a repeated source, and its first
        // entry counts.
        if (!seen.insert(decoderId).second)
            continue;
        const std::vector<SimTvwallScreen> fed = simChildren(ctx.store, simvideowall::kScreens, wallNo);
        if (std::none_of(fed.begin(), fed.end(), [&](const SimTvwallScreen &s) { return s.get_decoder_id() == decoderId; }))
            return TelvarError::InvalidParam;
        if (!scope.seesDevice(decoderId))
            return TelvarError::NoRight;
        int count = 0, subs = 0;
        std::set<int> numbers;
        decoderLoad(ctx, decoderId, windowId, &count, &subs, &numbers);
        // The count leaves out the window being changed, so 15 other windows still leave room for
        // this one. With 60 sub-windows taken, a layout of 4 fits exactly and one of 5 is refused.
        if (count >= kDecoderWindows || subs + layout > kDecoderSubWindows)
            return TelvarError::DecoderNoFreeWindow;
        const auto kept = std::find_if(had.begin(), had.end(),
                                       [&](const auto &h) { return h.get_decoder_id() == decoderId; });
        // A decoder the window already had keeps its number. A new one gets the lowest free number
        // from 1: with 1, 2 and 4 taken it gets 3.
        int number = kept != had.end() ? kept->get_decoder_win_no() : 1;
        while (kept == had.end() && numbers.count(number))
            ++number;
        d.set_wall_no(wallNo);
        d.set_decoder_win_no(number);
        // The raise flag belongs to a single request, so it is cleared before the entry is stored.
        d.set_raise(telvar::kUnsetInt);
        out->push_back(d);
    }
    return 0;
}

// The stored window of an id, when the session may work on it.
int windowOf(SimContext &ctx, int id, const SimTvwallWindow **found)
{
    *found = simvideowall::windows(ctx).find(id);
    // A missing window is answered before reach is tested, because the test needs the row.
    if (!*found)
        return TelvarError::NotFound;
    return simvideowall::inReach(SimScope(ctx), **found) ? 0 : int(TelvarError::NoRight);
}


// Packs both numbers into one: the decoder's window number in the low bits and the sub-window,
// counted from 0, above them. Sub-window 1 therefore has the plain window number. The window
// number must stay below the shifted bits, or the two would run together.
int subWindowNumber(int decoderWinNo, int subNo)
{
    return decoderWinNo | ((subNo - 1) << simvideowall::kSubWindowShift);
}

// The decoder windows that show sub-window subNo of w, one per decoder.
std::vector<ST_MSGDecoderWindowPair> pairsOf(const SimTvwallWindow &w, int subNo)
{
    std::vector<ST_MSGDecoderWindowPair> pairs;
    for (const ST_MSGDecoderWindowInfo &d : w.get_decoders()) {
        ST_MSGDecoderWindowPair p;
        p.set_decoder_id(d.get_decoder_id());
        p.set_decoder_win_no(subWindowNumber(d.get_decoder_win_no(), subNo));
        pairs.push_back(p);
    }
    return pairs;
}

// Returns copies in sub-window order. Because they are copies, splitWindow can remove rows while
// looping over them. Sub-windows with no stored strategy do not appear.
std::vector<SimTvwallStrategy> strategiesOf(SimContext &ctx, int windowId)
{
    std::vector<SimTvwallStrategy> out = simChildren(ctx.store, simvideowall::kStrategies, windowId);
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.get_sub_no() < b.get_sub_no(); });
    return out;
}

// Lists a wall's windows from the lowest level up, each with its stored strategies. A wall with no
// windows gives an empty list and success.
int getWindows(SimContext &ctx, const TelvarGetTvwallWindowInfoRequestMessage &req,
               TelvarGetTvwallWindowInfoResponseMessage &resp)
{
    std::vector<SimTvwallWindow> rows;
    for (const SimTvwallWindow &w : simChildren(ctx.store, simvideowall::kWindows, req.get_wall_no())) {
        // An unset window id asks for all windows of the wall.
        if (req.get_window_id() == telvar::kUnsetInt || w.id == req.get_window_id())
            rows.push_back(w);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return a.get_window().get_top_level() < b.get_window().get_top_level();
    });
    // One moment is taken for the whole answer, so tours that run in step are reported at the same
    // point.
    const qint64 at = simvideowall::now();
    const SimScope scope(ctx);
    std::vector<ST_MSGTvwallWindowAndStrategy> out;
    for (const SimTvwallWindow &w : rows) {
        // Windows out of reach are left out quietly, so the listing itself does not fail because
        // of them.
        if (!simvideowall::inReach(scope, w))
            continue;
        ST_MSGTvwallWindowAndStrategy entry;
        TelvarTvwallWindowInfo info = w.get_window();
        // The id inside the stored window is unset, as addWindow leaves it, so it is filled in
        // here from the row.
        info.set_id(w.id);
        entry.set_window(info);
        std::vector<ST_MSGTvwallWindowStrategy> subs;
        for (const SimTvwallStrategy &s : strategiesOf(ctx, w.id)) {
            ST_MSGTvwallWindowStrategy out;
            TelvarTvwallStreamStrategy st;
            st.set_p_wall_no(info.get_p_wall_no());
            st.set_p_win_no(info.get_p_win_no());
            st.set_p_win_sub_no(s.get_sub_no());
            st.set_play_time(s.get_play_time());
            st.set_play_status(s.get_play_status());
            st.set_p_win_id(w.id);
            out.set_strategy(st);
            // In tour order from the source shown now.
            std::vector<ST_MSGWallWindowStrategyStreamInfo> sources = s.get_sources();
            // With sources A, B, C and an index of 1 the answer is B, C, A. Index 0 is already in
            // order.
            if (const int first = simvideowall::tourIndex(s, at); first > 0)
                std::rotate(sources.begin(), sources.begin() + first, sources.end());
            out.set_sources(sources);
            out.set_decoder_windows(pairsOf(w, s.get_sub_no()));
            subs.push_back(out);
        }
        entry.set_strategies(subs);
        out.push_back(entry);
    }
    resp.set_windows(out);
    return 0;
}

int addWindow(SimContext &ctx, const TelvarAddTvwallWindowInfoRequestMessage &req,
              TelvarAddTvwallWindowInfoResponseMessage &resp)
{
    TelvarTvwallWindowInfo info = req.get_operate().get_window();
    const SimTvwall *wall = simvideowall::findWall(ctx, info.get_p_wall_no());
    if (!wall)
        return TelvarError::NotFound;
    // A window starts unsplit; other layouts are reached through splitWindow, which checks them
    // against the decoders' room.
    if (!validScales(info) || info.get_win_layout() != 1)
        return TelvarError::InvalidParam;
    // Both start from 0, so the first window gets number 1 and level 1. Gaps are not filled: with
    // windows 1, 2 and 5 the next is 6.
    int maxNo = 0, topLevel = 0;
    for (const SimTvwallWindow &w : simChildren(ctx.store, simvideowall::kWindows, wall->id)) {
        maxNo = std::max(maxNo, w.get_window().get_p_win_no());
        topLevel = std::max(topLevel, w.get_window().get_top_level());
    }
    if (info.get_p_win_no() == telvar::kUnsetInt)
        info.set_p_win_no(maxNo + 1);
    if (info.get_p_win_no() < 1 || simvideowall::windowNumbered(ctx, wall->id, info.get_p_win_no()))
        return TelvarError::AlreadyExists;
    if (info.get_top_level() == telvar::kUnsetInt)
        info.set_top_level(topLevel + 1);
    SimTvwallWindow row;
    // There is no row and no earlier decoder list yet, so nothing is left out of the load and each
    // decoder gives a free number.
    if (const int code = takeDecoders(ctx, wall->id, telvar::kUnsetInt, 1, req.get_operate().get_decoders(), {},
                                      &row.decoders))
        return code;
    info.set_large_status(0);
    info.set_large_win_no(1);
    // The row's id is the one that counts, so an id sent by the client is not stored inside the
    // window.
    info.set_id(telvar::kUnsetInt);
    row.set_window(info);
    // The window's id is known once the row is added, so the answer is filled in from the added
    // row.
    return simAdd(ctx, simvideowall::kWindows, row, [&](const SimTvwallWindow &added) {
        resp.set_window_id(added.id);
        resp.set_decoders(added.get_decoders());
    });
}

int closeWindow(SimContext &ctx, const TelvarCloseVideoWallWindowRequestMessage &req,
                TelvarCloseVideoWallWindowResponseMessage &)
{
    const TelvarTvwallWindowInfo &info = req.get_operate().get_window();
    std::vector<int> ids;
    // Kind 1 closes the one window named by id, and kind 2 all the windows of the named wall.
    if (req.get_close_kind() == 1) {
        ids.push_back(info.get_id());
    } else if (req.get_close_kind() == 2) {
        if (!simvideowall::findWall(ctx, info.get_p_wall_no()))
            return TelvarError::NotFound;
        // The whole wall or nothing: a window out of reach refuses them all.
        ids = simChildIds(ctx.store, simvideowall::kWindows, info.get_p_wall_no());
    } else {
        return TelvarError::InvalidParam;
    }
    // Each window goes with its sub-windows' strategies.
    return simRemove(ctx, simvideowall::kWindows, ids);
}

int raiseOrLower(SimContext &ctx, const TelvarSetDecoderWindowTopOrBottomRequestMessage &req,
                 TelvarSetDecoderWindowTopOrBottomResponseMessage &)
{
    const TelvarTvwallWindowInfo &info = req.get_operate().get_window();
    const SimTvwallWindow *stored = nullptr;
    if (const int code = windowOf(ctx, info.get_id(), &stored))
        return code;
    // The unset value is ruled out first, so the limit is applied to a level that was really sent.
    if (info.get_top_level() == telvar::kUnsetInt || std::abs(info.get_top_level()) > kMaxLevel)
        return TelvarError::InvalidParam;
    // The raise flags are checked but not stored; the level alone is what changes in the row.
    for (const ST_MSGDecoderWindowInfo &d : req.get_operate().get_decoders()) {
        if (d.get_raise() != 0 && d.get_raise() != 1)
            return TelvarError::InvalidParam;
    }
    // The stored row is reached through a const pointer, so the change is made on a copy that
    // update then writes back.
    SimTvwallWindow row = *stored;
    TelvarTvwallWindowInfo w = row.get_window();
    w.set_top_level(info.get_top_level());
    row.set_window(w);
    return simvideowall::windows(ctx).update(row) ? 0 : int(TelvarError::Failed);
}

int moveWindow(SimContext &ctx, const TelvarSetVideoWallWindowPositionRequestMessage &req,
               TelvarSetVideoWallWindowPositionResponseMessage &)
{
    const TelvarTvwallWindowInfo &info = req.get_operate().get_window();
    const SimTvwallWindow *stored = nullptr;
    if (const int code = windowOf(ctx, info.get_id(), &stored))
        return code;
    // The layout must be the one the window has, because a move does not renumber decoder windows
    // or drop strategies as splitWindow does. Operations 1 and 2 are handled alike from here on.
    if (!validScales(info) || info.get_win_layout() != stored->get_window().get_win_layout()
        || (req.get_operation() != 1 && req.get_operation() != 2))
        return TelvarError::InvalidParam;
    SimTvwallWindow row = *stored;
    const int wallNo = row.get_window().get_p_wall_no();
    // The old decoder list is read from the stored row while the new one is written into the copy,
    // so kept decoders can still be matched to their old numbers.
    if (const int code = takeDecoders(ctx, wallNo, row.id, info.get_win_layout(), req.get_operate().get_decoders(),
                                      stored->get_decoders(), &row.decoders))
        return code;
    // All sources are checked before the first write, so a request refused for one of them leaves
    // the window where it was.
    for (const auto &[subNo, sources] : req.get_sources()) {
        if (subNo < 1 || subNo > info.get_win_layout())
            return TelvarError::InvalidParam;
        if (const int code = simvideowall::checkSources(ctx, sources, true))
            return code;
    }
    TelvarTvwallWindowInfo w = row.get_window();
    // Only the four fractions are taken over. The window's number, level and layout stay as
    // stored, whatever the request says.
    w.set_win_scale_x(info.get_win_scale_x());
    w.set_win_scale_y(info.get_win_scale_y());
    w.set_win_scale_w(info.get_win_scale_w());
    w.set_win_scale_h(info.get_win_scale_h());
    row.set_window(w);
    bool ok = true;
    const bool written = ctx.store.transaction([&] {
        ok = simvideowall::windows(ctx).update(row);
        for (const auto &[subNo, sources] : req.get_sources()) {
            // Starts from the stored strategy, so its play time and status survive and just the
            // sources are replaced. Sub-windows the request does not name are left alone.
            SimTvwallStrategy s = simvideowall::strategyFor(ctx, row.id, subNo);
            s.set_sources(sources);
            ok = ok && simvideowall::saveStrategy(ctx, s);
        }
    });
    return written && ok ? 0 : int(TelvarError::Failed);
}

int splitWindow(SimContext &ctx, const TelvarSetVideoWindowToSubVideoWindowRequestMessage &req,
                TelvarSetVideoWindowToSubVideoWindowResponseMessage &)
{
    const TelvarTvwallWindowInfo &info = req.get_operate().get_window();
    const SimTvwallWindow *stored = nullptr;
    if (const int code = windowOf(ctx, info.get_id(), &stored))
        return code;
    const int layout = info.get_win_layout();
    if (!videowall::isWindowLayout(layout))
        return TelvarError::InvalidParam;
    // Every decoder must have room before any of them is renumbered. The number of windows is not
    // tested, since a split adds sub-windows but no window.
    for (const ST_MSGDecoderWindowInfo &d : stored->get_decoders()) {
        int count = 0, subs = 0;
        // The window itself is left out, so its old layout is not counted on top of the new one.
        decoderLoad(ctx, d.get_decoder_id(), stored->id, &count, &subs);
        if (subs + layout > kDecoderSubWindows)
            return TelvarError::DecoderNoFreeWindow;
    }
    SimTvwallWindow row = *stored;
    TelvarTvwallWindowInfo w = row.get_window();
    w.set_win_layout(layout);
    row.set_window(w);
    // Each decoder closes its window and opens it again split: under a new
    // number, the lowest its other windows leave free.
    std::vector<ST_MSGDecoderWindowInfo> decoders = row.get_decoders();
    for (ST_MSGDecoderWindowInfo &d : decoders) {
        int count = 0, subs = 0;
        std::set<int> numbers;
        decoderLoad(ctx, d.get_decoder_id(), stored->id, &count, &subs, &numbers);
        // The present number counts as taken, which makes the new one differ. If this window has 1
        // and another has 2, it becomes 3.
        numbers.insert(d.get_decoder_win_no());
        int number = 1;
        while (numbers.count(number))
            ++number;
        d.set_decoder_win_no(number);
    }
    row.set_decoders(decoders);
    bool ok = true;
    const bool written = ctx.store.transaction([&] {
        ok = simvideowall::windows(ctx).update(row);
        for (const SimTvwallStrategy &s : strategiesOf(ctx, row.id)) {
            // Going from 4 sub-windows to 1 removes the strategies of 2, 3 and 4, while that of 1
            // stays with its sources. Going up removes nothing, and the added sub-windows have no
            // strategy yet.
            if (s.get_sub_no() > layout)
                ok = ok && simvideowall::strategies(ctx).remove(s.id);
        }
    });
    return written && ok ? 0 : int(TelvarError::Failed);
}

// Draws the outlets from the stored rows when the area starts, before any request has had a reason
// to redraw them.
void startOutlets(SimServer &server)
{
    simvideowall::showOutlets(server.store(), server.media(), true);
}

// A source's device going offline (or back) shows on the outlets at once,
// not at the wall's next change.
void registerCore(SimCoreRegistry &core)
{
    // The device itself is not used: all outlets are worked out again, whichever device changed.
    core.provide(SimDeviceWatch{
            [](SimContext &ctx, const TelvarDevice &) { simvideowall::showOutlets(ctx.store, ctx.server.media()); }});
}

void registerHandlers(SimHandlerRegistry &r)
{
    // The same right is handed to the screen and source handlers, so one change here covers the
    // whole area.
    const SimRight wall{SimAccess::SignedIn, FunctionVideoWall};
    simvideowall::registerScreenHandlers(r, wall);
    // The listing changes nothing, so it is registered without redrawing. A handler that changes
    // what a window shows needs the wrapper, or the outlets would keep the old picture.
    r.add<TelvarGetTvwallWindowInfoRequestMessage, TelvarGetTvwallWindowInfoResponseMessage>(wall, getWindows);
    r.add<TelvarAddTvwallWindowInfoRequestMessage, TelvarAddTvwallWindowInfoResponseMessage>(
            wall, simvideowall::redrawing(addWindow));
    r.add<TelvarCloseVideoWallWindowRequestMessage, TelvarCloseVideoWallWindowResponseMessage>(
            wall, simvideowall::redrawing(closeWindow));
    r.add<TelvarSetDecoderWindowTopOrBottomRequestMessage, TelvarSetDecoderWindowTopOrBottomResponseMessage>(
            wall, simvideowall::redrawing(raiseOrLower));
    r.add<TelvarSetVideoWallWindowPositionRequestMessage, TelvarSetVideoWallWindowPositionResponseMessage>(
            wall, simvideowall::redrawing(moveWindow));
    r.add<TelvarSetVideoWindowToSubVideoWindowRequestMessage, TelvarSetVideoWindowToSubVideoWindowResponseMessage>(
            wall, simvideowall::redrawing(splitWindow));
    simvideowall::registerSourceHandlers(r, wall);
}

void registerCollections(SimCollectionRegistry &collections)
{
    simvideowall::kWalls.registerIn(collections);
    simvideowall::kScreens.registerIn(collections);
    simvideowall::kWindows.registerIn(collections);
    simvideowall::kStrategies.registerIn(collections);
    simvideowall::kOutlets.registerIn(collections);
}

} // namespace

// The functions in the unnamed namespace can be reached from outside through the pointers
// collected here, so a new hook has to be added to this area to take effect.
SimArea simArea_videowall()
{
    SimArea area{"videowall", registerHandlers, registerCollections, nullptr, simvideowall::seedDemo, registerCore};
    area.start = startOutlets;
    area.seedVersion = 2;
    return area;
}
