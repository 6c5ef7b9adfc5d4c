// The video wall area: the walls, the outlets feeding their screens, the
// windows on a wall and their sub-windows' sources, as the decoders behind
// them would keep them. Every request needs the video wall page; an outlet
// must be a channel the session sees, a source one it may watch live.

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

TELVAR_REGISTER_RECORDS(SimTvwall, SimTvwallScreen, SimTvwallWindow, SimTvwallStrategy, SimDecoderOutlet)

namespace simvideowall {

int tourIndex(const SimTvwallStrategy &s, qint64 now)
{
    const int step = s.get_play_status() == 1 && s.get_play_time() >= 1 ? s.get_play_time() * 1000 : 0;
    return simoutlet::tourStep(s.get_tour_index(), int(s.get_sources().size()), s.get_tour_since(), step, now);
}

SimTvwallScreen screenRow(const SimTvwall &wall, int screenNo, const TelvarChannel &outlet)
{
    const int cols = wall.get_cols(), rows = wall.get_rows();
    SimTvwallScreen row;
    row.set_wall_no(wall.id);
    row.set_screen_no(screenNo);
    row.set_scale_x(double(videowall::screenColumn(screenNo, cols)) / cols);
    row.set_scale_y(double(videowall::screenRow(screenNo, cols)) / rows);
    row.set_scale_w(1.0 / cols);
    row.set_scale_h(1.0 / rows);
    row.set_channel_uid(outlet.get_channel_uid());
    row.set_channel_id(outlet.id);
    row.set_decoder_id(outlet.get_device_id());
    return row;
}

} // namespace simvideowall

namespace {

constexpr int kMaxSide = 16;
// What one decoder takes: windows, and sub-windows over all of them.
constexpr int kDecoderWindows = 16;
constexpr int kDecoderSubWindows = 64;
constexpr int kMaxSources = 32;
// Stacking levels a window may take, either way.
constexpr int kMaxLevel = 1000000;

SimTable<SimTvwall> &walls(SimContext &ctx)
{
    return ctx.store.table<SimTvwall>(simcollection::kTvwall);
}
SimTable<SimTvwallScreen> &screens(SimContext &ctx)
{
    return ctx.store.table<SimTvwallScreen>(simcollection::kTvwallScreen);
}
SimTable<SimTvwallWindow> &windows(SimContext &ctx)
{
    return ctx.store.table<SimTvwallWindow>(simcollection::kTvwallWindow);
}
SimTable<SimTvwallStrategy> &strategies(SimContext &ctx)
{
    return ctx.store.table<SimTvwallStrategy>(simcollection::kTvwallStrategy);
}

qint64 now()
{
    return WallClock::currentMSecsSinceEpoch();
}

// The outlet a request names: a decoder's outlet channel the session sees,
// whose port is the display number given (unset: not checked).
int outlet(SimContext &ctx, const ST_MsgChannelUidInfo &info, int displayNo, const TelvarChannel **found)
{
    if (info.get_channel_uid().empty() || info.get_channel_uid().size() > 128)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    if (const int code = scope.channel(info.get_channel_uid(), found))
        return code;
    if (!DeviceTypeTable::has((*found)->get_channel_type_id(), DeviceCap::DecoderOutput))
        return TelvarError::InvalidParam;
    if (displayNo != telvar::kUnsetInt && displayNo != (*found)->get_channel_number())
        return TelvarError::InvalidParam;
    return 0;
}

const SimTvwall *findWall(SimContext &ctx, int wallNo)
{
    return walls(ctx).find(wallNo);
}

// ---- the wall ----

int getWalls(SimContext &ctx, const TelvarGetTvwallInfoRequestMessage &, TelvarGetTvwallInfoResponseMessage &resp)
{
    std::vector<TelvarTvwallInfo> out;
    walls(ctx).forEach([&](const SimTvwall &w) {
        TelvarTvwallInfo info;
        info.set_p_wall_no(w.id);
        info.set_wall_row(w.get_rows());
        info.set_wall_col(w.get_cols());
        out.push_back(info);
    });
    resp.set_walls(out);
    return 0;
}

// A wall of new size keeps the screens where they stand; a screen outside it
// loses its outlet.
int setWall(SimContext &ctx, const TelvarSetTvwallInfoRequestMessage &req, TelvarSetTvwallInfoResponseMessage &)
{
    const TelvarTvwallInfo &in = req.get_wall();
    const int rows = in.get_wall_row(), cols = in.get_wall_col();
    if (rows < 1 || rows > kMaxSide || cols < 1 || cols > kMaxSide)
        return TelvarError::InvalidParam;
    int wallNo = in.get_p_wall_no();
    if (wallNo == telvar::kUnsetInt && walls(ctx).count() == 0)
        wallNo = 1;
    const SimTvwall *stored = findWall(ctx, wallNo);
    if (!stored && wallNo != 1)
        return TelvarError::NotFound;
    // A new size moves or drops every screen and leaves every window where
    // it stands: only for a session that reaches every screen's outlet and
    // decoder and every window's decoders.
    if (stored) {
        const SimScope scope(ctx);
        const bool screensSeen = !screens(ctx).findFirst([&](const SimTvwallScreen &s) {
            return s.get_wall_no() == wallNo && (!scope.seesChannel(s.get_channel_id()) || !scope.seesDevice(s.get_decoder_id()));
        });
        const bool windowsSeen = !windows(ctx).findFirst([&](const SimTvwallWindow &w) {
            return w.get_window().get_p_wall_no() == wallNo
                    && std::any_of(w.get_decoders().begin(), w.get_decoders().end(),
                                   [&](const ST_MSGDecoderWindowInfo &d) { return !scope.seesDevice(d.get_decoder_id()); });
        });
        if (!screensSeen || !windowsSeen)
            return TelvarError::NoRight;
    }
    SimTvwall wall = stored ? *stored : SimTvwall();
    const int oldCols = stored ? stored->get_cols() : cols;
    wall.id = wallNo;
    wall.set_rows(rows);
    wall.set_cols(cols);
    bool ok = true;
    const bool written = ctx.store.transaction([&] {
        ok = stored ? walls(ctx).update(wall) : walls(ctx).insert(wall) > 0;
        for (SimTvwallScreen s : screens(ctx).select([&](const SimTvwallScreen &s) { return s.get_wall_no() == wallNo; })) {
            if (!ok)
                return;
            const int col = videowall::screenColumn(s.get_screen_no(), oldCols);
            const int row = videowall::screenRow(s.get_screen_no(), oldCols);
            if (col >= cols || row >= rows) {
                ok = screens(ctx).remove(s.id);
                continue;
            }
            s.set_screen_no(row * cols + col + 1);
            s.set_scale_x(double(col) / cols);
            s.set_scale_y(double(row) / rows);
            s.set_scale_w(1.0 / cols);
            s.set_scale_h(1.0 / rows);
            ok = screens(ctx).update(s);
        }
    });
    return written && ok ? 0 : int(TelvarError::Failed);
}

// ---- screens and outlets ----

int getScreens(SimContext &ctx, const TelvarGetTvwallScreenInfoRequestMessage &req,
               TelvarGetTvwallScreenInfoResponseMessage &resp)
{
    if (!findWall(ctx, req.get_wall_no()))
        return 0; // a wall not set yet has no screens
    const SimScope scope(ctx);
    std::vector<SimTvwallScreen> rows =
            screens(ctx).select([&](const SimTvwallScreen &s) { return s.get_wall_no() == req.get_wall_no(); });
    std::sort(rows.begin(), rows.end(),
              [](const SimTvwallScreen &a, const SimTvwallScreen &b) { return a.get_screen_no() < b.get_screen_no(); });
    std::vector<TelvarTvwallScreenInfo> out;
    for (const SimTvwallScreen &s : rows) {
        if (!scope.seesChannel(s.get_channel_id()))
            continue;
        TelvarTvwallScreenInfo info;
        info.set_id(s.id);
        info.set_p_wall_no(s.get_wall_no());
        info.set_screen_no(s.get_screen_no());
        info.set_screen_scale_x(s.get_scale_x());
        info.set_screen_scale_y(s.get_scale_y());
        info.set_screen_scale_w(s.get_scale_w());
        info.set_screen_scale_h(s.get_scale_h());
        info.set_channel_uid(s.get_channel_uid());
        out.push_back(info);
    }
    resp.set_screens(out);
    return 0;
}

int addScreen(SimContext &ctx, const TelvarAddHKDecoderDisplayPositionRequestMessage &req,
              TelvarAddHKDecoderDisplayPositionResponseMessage &resp)
{
    const TelvarChannel *channel = nullptr;
    if (const int code = outlet(ctx, req.get_device_info(), req.get_position().get_display_no(), &channel))
        return code;
    const TelvarTvwallScreenInfo &in = req.get_screen();
    const SimTvwall *wall = findWall(ctx, in.get_p_wall_no());
    if (!wall)
        return TelvarError::NotFound;
    const int screenNo = in.get_screen_no();
    if (screenNo < 1 || screenNo > wall->get_rows() * wall->get_cols())
        return TelvarError::InvalidParam;
    if (screens(ctx).findFirst([&](const SimTvwallScreen &s) {
            return s.get_channel_id() == channel->id
                   || (s.get_wall_no() == wall->id && s.get_screen_no() == screenNo);
        }))
        return TelvarError::AlreadyExists;
    SimTvwallScreen row = simvideowall::screenRow(*wall, screenNo, *channel);
    if (screens(ctx).insert(row) <= 0)
        return TelvarError::Failed;
    resp.set_id(row.id);
    return 0;
}

// All or nothing: every entry names an outlet the session sees; an entry
// with a screen record's id cancels that association (which must be the
// outlet's), one without cancels whatever the outlet feeds.
int delScreens(SimContext &ctx, const TelvarDelHKDecoderDisplayPositionRequestMessage &req,
               TelvarDelHKDecoderDisplayPositionResponseMessage &)
{
    std::set<int> doomed;
    for (const ST_MSGPlatformScreenAndDecoderDisplayNoInfo &e : req.get_screens()) {
        const TelvarChannel *channel = nullptr;
        if (const int code = outlet(ctx, e.get_channel(), telvar::kUnsetInt, &channel))
            return code;
        const int id = e.get_screen().get_id();
        if (id != telvar::kUnsetInt) {
            const SimTvwallScreen *s = screens(ctx).find(id);
            if (!s || s->get_channel_id() != channel->id)
                return TelvarError::NotFound;
            doomed.insert(id);
            continue;
        }
        for (const SimTvwallScreen &s :
             screens(ctx).select([&](const SimTvwallScreen &s) { return s.get_channel_id() == channel->id; }))
            doomed.insert(s.id);
    }
    bool ok = true;
    const bool written = ctx.store.transaction([&] {
        for (const int id : doomed)
            ok = ok && screens(ctx).remove(id);
    });
    return written && ok ? 0 : int(TelvarError::Failed);
}

// An outlet's output: the first two of a decoder take a resolution, the
// others a video format.
int outputKind(const TelvarChannel &channel)
{
    return channel.get_channel_number() <= 2 ? videowall::kOutputResolution : videowall::kOutputVideoFormat;
}

std::vector<ST_MSGDecoderResolution> resolutions()
{
    static const std::vector<std::pair<int, const char *>> list = {
            {1, "1920*1080@60Hz"}, {2, "1920*1080@50Hz"}, {3, "1280*720@60Hz"}, {4, "3840*2160@30Hz"}};
    std::vector<ST_MSGDecoderResolution> out;
    for (const auto &[value, name] : list) {
        ST_MSGDecoderResolution r;
        r.set_value(value);
        r.set_name(name);
        out.push_back(r);
    }
    return out;
}

int getOutput(SimContext &ctx, const TelvarGetHKDecoderDisplayOutVideoParamsRequestMessage &req,
              TelvarGetHKDecoderDisplayOutVideoParamsResponseMessage &resp)
{
    const TelvarChannel *channel = nullptr;
    if (const int code = outlet(ctx, req.get_device_info(), req.get_display_no(), &channel))
        return code;
    const SimDecoderOutlet *stored = ctx.store.table<SimDecoderOutlet>(simcollection::kDecoderOutlet).find(channel->id);
    const SimDecoderOutlet setting = stored ? *stored : SimDecoderOutlet();
    ST_MSGDecoderDisplayOutVideoParam param;
    param.set_output_kind(outputKind(*channel));
    if (param.get_output_kind() == videowall::kOutputVideoFormat) {
        param.set_video_format((unsigned char)setting.get_video_format());
    } else {
        param.set_current_resolution(setting.get_resolution());
        param.set_resolutions(resolutions());
    }
    resp.set_param(param);
    return 0;
}

int setOutput(SimContext &ctx, const TelvarSetHKDecoderDisplayOutVideoParamsRequestMessage &req,
              TelvarSetHKDecoderDisplayOutVideoParamsResponseMessage &)
{
    const TelvarChannel *channel = nullptr;
    if (const int code = outlet(ctx, req.get_device_info(), req.get_display_no(), &channel))
        return code;
    const int kind = outputKind(*channel);
    if (req.get_param_kind() != kind)
        return TelvarError::InvalidParam;
    auto &table = ctx.store.table<SimDecoderOutlet>(simcollection::kDecoderOutlet);
    const SimDecoderOutlet *stored = table.find(channel->id);
    SimDecoderOutlet setting = stored ? *stored : SimDecoderOutlet();
    setting.id = channel->id;
    if (kind == videowall::kOutputVideoFormat) {
        if (req.get_value() < 0 || req.get_value() > 2)
            return TelvarError::InvalidParam;
        setting.set_video_format(req.get_value());
    } else {
        const auto list = resolutions();
        if (std::none_of(list.begin(), list.end(), [&](const auto &r) { return r.get_value() == req.get_value(); }))
            return TelvarError::InvalidParam;
        setting.set_resolution(req.get_value());
    }
    const bool ok = stored ? table.update(setting) : table.insert(setting) > 0;
    return ok ? 0 : int(TelvarError::Failed);
}

// ---- windows ----

bool validScales(const TelvarTvwallWindowInfo &w)
{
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
    windows(ctx).forEach([&](const SimTvwallWindow &w) {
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
    if (asked.empty() || asked.size() > std::size_t(kMaxSide * kMaxSide))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::set<int> seen;
    out->clear();
    for (ST_MSGDecoderWindowInfo d : asked) {
        const int decoderId = d.get_decoder_id();
        if (!seen.insert(decoderId).second)
            continue;
        if (!screens(ctx).findFirst([&](const SimTvwallScreen &s) {
                return s.get_wall_no() == wallNo && s.get_decoder_id() == decoderId;
            }))
            return TelvarError::InvalidParam;
        if (!scope.seesDevice(decoderId))
            return TelvarError::NoRight;
        int count = 0, subs = 0;
        std::set<int> numbers;
        decoderLoad(ctx, decoderId, windowId, &count, &subs, &numbers);
        if (count >= kDecoderWindows || subs + layout > kDecoderSubWindows)
            return TelvarError::DecoderNoFreeWindow;
        const auto kept = std::find_if(had.begin(), had.end(),
                                       [&](const auto &h) { return h.get_decoder_id() == decoderId; });
        int number = kept != had.end() ? kept->get_decoder_win_no() : 1;
        while (kept == had.end() && numbers.count(number))
            ++number;
        d.set_wall_no(wallNo);
        d.set_decoder_win_no(number);
        d.set_raise(telvar::kUnsetInt);
        out->push_back(d);
    }
    return 0;
}

// A window the session may work on: every decoder under it one it sees.
bool inReach(const SimScope &scope, const SimTvwallWindow &w)
{
    const auto &ds = w.get_decoders();
    return std::all_of(ds.begin(), ds.end(), [&](const ST_MSGDecoderWindowInfo &d) { return scope.seesDevice(d.get_decoder_id()); });
}

// The stored window of an id, when the session may work on it.
int windowOf(SimContext &ctx, int id, const SimTvwallWindow **found)
{
    *found = windows(ctx).find(id);
    if (!*found)
        return TelvarError::NotFound;
    return inReach(SimScope(ctx), **found) ? 0 : int(TelvarError::NoRight);
}

// A decoder numbers the sub-windows of its window on their own: the
// window's number in the low 16 bits, the sub-window's above it from 0, so
// that sub-window 1 is the window's own number.
constexpr int kSubWindowShift = 16;
constexpr int kWindowNumberMask = (1 << kSubWindowShift) - 1;

int subWindowNumber(int decoderWinNo, int subNo)
{
    return decoderWinNo | ((subNo - 1) << kSubWindowShift);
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

std::vector<SimTvwallStrategy> strategiesOf(SimContext &ctx, int windowId)
{
    std::vector<SimTvwallStrategy> out =
            strategies(ctx).select([&](const SimTvwallStrategy &s) { return s.get_window_id() == windowId; });
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.get_sub_no() < b.get_sub_no(); });
    return out;
}

int getWindows(SimContext &ctx, const TelvarGetTvwallWindowInfoRequestMessage &req,
               TelvarGetTvwallWindowInfoResponseMessage &resp)
{
    std::vector<SimTvwallWindow> rows = windows(ctx).select([&](const SimTvwallWindow &w) {
        return w.get_window().get_p_wall_no() == req.get_wall_no()
               && (req.get_window_id() == telvar::kUnsetInt || w.id == req.get_window_id());
    });
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return a.get_window().get_top_level() < b.get_window().get_top_level();
    });
    const qint64 at = now();
    const SimScope scope(ctx);
    std::vector<ST_MSGTvwallWindowAndStrategy> out;
    for (const SimTvwallWindow &w : rows) {
        if (!inReach(scope, w))
            continue;
        ST_MSGTvwallWindowAndStrategy entry;
        TelvarTvwallWindowInfo info = w.get_window();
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
    const SimTvwall *wall = findWall(ctx, info.get_p_wall_no());
    if (!wall)
        return TelvarError::NotFound;
    if (!validScales(info) || info.get_win_layout() != 1)
        return TelvarError::InvalidParam;
    int maxNo = 0, topLevel = 0;
    windows(ctx).forEach([&](const SimTvwallWindow &w) {
        if (w.get_window().get_p_wall_no() != wall->id)
            return;
        maxNo = std::max(maxNo, w.get_window().get_p_win_no());
        topLevel = std::max(topLevel, w.get_window().get_top_level());
    });
    if (info.get_p_win_no() == telvar::kUnsetInt)
        info.set_p_win_no(maxNo + 1);
    if (info.get_p_win_no() < 1
        || windows(ctx).findFirst([&](const SimTvwallWindow &w) {
               return w.get_window().get_p_wall_no() == wall->id && w.get_window().get_p_win_no() == info.get_p_win_no();
           }))
        return TelvarError::AlreadyExists;
    if (info.get_top_level() == telvar::kUnsetInt)
        info.set_top_level(topLevel + 1);
    SimTvwallWindow row;
    if (const int code = takeDecoders(ctx, wall->id, telvar::kUnsetInt, 1, req.get_operate().get_decoders(), {},
                                      &row.decoders))
        return code;
    info.set_large_status(0);
    info.set_large_win_no(1);
    info.set_id(telvar::kUnsetInt);
    row.set_window(info);
    if (windows(ctx).insert(row) <= 0)
        return TelvarError::Failed;
    resp.set_window_id(row.id);
    resp.set_decoders(row.get_decoders());
    return 0;
}

bool removeWindows(SimContext &ctx, const std::vector<int> &ids)
{
    bool ok = true;
    const bool written = ctx.store.transaction([&] {
        for (const int id : ids) {
            for (const SimTvwallStrategy &s : strategiesOf(ctx, id))
                ok = ok && strategies(ctx).remove(s.id);
            ok = ok && windows(ctx).remove(id);
        }
    });
    return written && ok;
}

int closeWindow(SimContext &ctx, const TelvarCloseVideoWallWindowRequestMessage &req,
                TelvarCloseVideoWallWindowResponseMessage &)
{
    const TelvarTvwallWindowInfo &info = req.get_operate().get_window();
    std::vector<int> ids;
    if (req.get_close_kind() == 1) {
        const SimTvwallWindow *w = nullptr;
        if (const int code = windowOf(ctx, info.get_id(), &w))
            return code;
        ids.push_back(info.get_id());
    } else if (req.get_close_kind() == 2) {
        if (!findWall(ctx, info.get_p_wall_no()))
            return TelvarError::NotFound;
        const SimScope scope(ctx);
        bool reach = true;
        windows(ctx).forEach([&](const SimTvwallWindow &w) {
            if (w.get_window().get_p_wall_no() != info.get_p_wall_no())
                return;
            reach = reach && inReach(scope, w);
            ids.push_back(w.id);
        });
        // The whole wall or nothing.
        if (!reach)
            return TelvarError::NoRight;
    } else {
        return TelvarError::InvalidParam;
    }
    return removeWindows(ctx, ids) ? 0 : int(TelvarError::Failed);
}

int raiseOrLower(SimContext &ctx, const TelvarSetDecoderWindowTopOrBottomRequestMessage &req,
                 TelvarSetDecoderWindowTopOrBottomResponseMessage &)
{
    const TelvarTvwallWindowInfo &info = req.get_operate().get_window();
    const SimTvwallWindow *stored = nullptr;
    if (const int code = windowOf(ctx, info.get_id(), &stored))
        return code;
    if (info.get_top_level() == telvar::kUnsetInt || std::abs(info.get_top_level()) > kMaxLevel)
        return TelvarError::InvalidParam;
    for (const ST_MSGDecoderWindowInfo &d : req.get_operate().get_decoders()) {
        if (d.get_raise() != 0 && d.get_raise() != 1)
            return TelvarError::InvalidParam;
    }
    SimTvwallWindow row = *stored;
    TelvarTvwallWindowInfo w = row.get_window();
    w.set_top_level(info.get_top_level());
    row.set_window(w);
    return windows(ctx).update(row) ? 0 : int(TelvarError::Failed);
}

// Sources of a sub-window: channels the session may watch live, streams 1
// to 3, each once, at most kMaxSources.
int checkSources(SimContext &ctx, const std::vector<ST_MSGWallWindowStrategyStreamInfo> &sources, bool streams)
{
    if (sources.size() > std::size_t(kMaxSources))
        return TelvarError::InvalidParam;
    std::set<std::string> uids;
    for (const ST_MSGWallWindowStrategyStreamInfo &s : sources) {
        if (s.get_channel_uid().empty() || s.get_channel_uid().size() > 128 || !uids.insert(s.get_channel_uid()).second)
            return TelvarError::InvalidParam;
        if (streams && (s.get_stream_type() < 1 || s.get_stream_type() > 3))
            return TelvarError::InvalidParam;
        if (const int code = simChannelRight(ctx, s.get_channel_uid(), simuse::VideoWall))
            return code;
    }
    return 0;
}

SimTvwallStrategy strategyFor(SimContext &ctx, int windowId, int subNo)
{
    if (const SimTvwallStrategy *s = strategies(ctx).findFirst([&](const SimTvwallStrategy &s) {
            return s.get_window_id() == windowId && s.get_sub_no() == subNo;
        }))
        return *s;
    SimTvwallStrategy s;
    s.set_window_id(windowId);
    s.set_sub_no(subNo);
    s.set_tour_since(now());
    s.set_decode_since(now());
    return s;
}

bool saveStrategy(SimContext &ctx, SimTvwallStrategy &s)
{
    return s.id > 0 ? strategies(ctx).update(s) : strategies(ctx).insert(s) > 0;
}

int moveWindow(SimContext &ctx, const TelvarSetVideoWallWindowPositionRequestMessage &req,
               TelvarSetVideoWallWindowPositionResponseMessage &)
{
    const TelvarTvwallWindowInfo &info = req.get_operate().get_window();
    const SimTvwallWindow *stored = nullptr;
    if (const int code = windowOf(ctx, info.get_id(), &stored))
        return code;
    if (!validScales(info) || info.get_win_layout() != stored->get_window().get_win_layout()
        || (req.get_operation() != 1 && req.get_operation() != 2))
        return TelvarError::InvalidParam;
    SimTvwallWindow row = *stored;
    const int wallNo = row.get_window().get_p_wall_no();
    if (const int code = takeDecoders(ctx, wallNo, row.id, info.get_win_layout(), req.get_operate().get_decoders(),
                                      stored->get_decoders(), &row.decoders))
        return code;
    for (const auto &[subNo, sources] : req.get_sources()) {
        if (subNo < 1 || subNo > info.get_win_layout())
            return TelvarError::InvalidParam;
        if (const int code = checkSources(ctx, sources, true))
            return code;
    }
    TelvarTvwallWindowInfo w = row.get_window();
    w.set_win_scale_x(info.get_win_scale_x());
    w.set_win_scale_y(info.get_win_scale_y());
    w.set_win_scale_w(info.get_win_scale_w());
    w.set_win_scale_h(info.get_win_scale_h());
    row.set_window(w);
    bool ok = true;
    const bool written = ctx.store.transaction([&] {
        ok = windows(ctx).update(row);
        for (const auto &[subNo, sources] : req.get_sources()) {
            SimTvwallStrategy s = strategyFor(ctx, row.id, subNo);
            s.set_sources(sources);
            ok = ok && saveStrategy(ctx, s);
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
    for (const ST_MSGDecoderWindowInfo &d : stored->get_decoders()) {
        int count = 0, subs = 0;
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
        numbers.insert(d.get_decoder_win_no());
        int number = 1;
        while (numbers.count(number))
            ++number;
        d.set_decoder_win_no(number);
    }
    row.set_decoders(decoders);
    bool ok = true;
    const bool written = ctx.store.transaction([&] {
        ok = windows(ctx).update(row);
        for (const SimTvwallStrategy &s : strategiesOf(ctx, row.id)) {
            if (s.get_sub_no() > layout)
                ok = ok && strategies(ctx).remove(s.id);
        }
    });
    return written && ok ? 0 : int(TelvarError::Failed);
}

// A decoder's sub-window decodes while its tour runs or holds on a source
// of an online device the session sees; it shows the picture of the stream
// it pulls, at that stream's rate, and counts the frames from when its
// decoding last started. A sub-window with no strategy has nothing to decode.
QByteArray decodeStatus(SimContext &ctx, const SimTvwallWindow &w, int subNo)
{
    VideoWallDecodeStatus status;
    const SimTvwallStrategy *s = strategies(ctx).findFirst(
            [&](const SimTvwallStrategy &s) { return s.get_window_id() == w.id && s.get_sub_no() == subNo; });
    const qint64 at = now();
    const int index = s ? simvideowall::tourIndex(*s, at) : -1;
    if (!s || s->get_play_status() == 0 || index < 0)
        return status.toBytes();
    const ST_MSGWallWindowStrategyStreamInfo &source = s->get_sources()[std::size_t(index)];
    const TelvarChannel *channel = nullptr;
    if (SimScope(ctx).channel(source.get_channel_uid(), &channel) != 0 || !channel)
        return status.toBytes();
    const TelvarDevice *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id());
    if (!device || device->get_device_state() != 1)
        return status.toBytes();
    const int stream = source.get_stream_type();
    status.state = 1;
    status.encodeType = 2;
    status.packageFormat = 3;
    status.videoFrameRate = quint8(SimMediaService::frameRate(stream));
    status.audioFrameRate = 0;
    status.decodedFrames =
            quint32(std::max<qint64>(0, at - s->get_decode_since()) * SimMediaService::frameRate(stream) / 1000);
    status.width = quint16(SimMediaService::frameWidth(stream));
    status.height = quint16(SimMediaService::frameHeight(stream));
    return status.toBytes();
}

int getDecodeStatus(SimContext &ctx, const TelvarGetDecoderWindowDecodeStatusInfoRequestMessage &req,
                    TelvarGetDecoderWindowDecodeStatusInfoResponseMessage &resp)
{
    const auto &asked = req.get_operate().get_decoders();
    if (asked.size() > std::size_t(kMaxSide * kMaxSide))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::vector<QByteArray> out;
    for (const ST_MSGDecoderWindowInfo &d : asked) {
        if (!scope.seesDevice(d.get_decoder_id()) || d.get_decoder_win_no() < 0)
            return TelvarError::NotFound;
        const int winNo = d.get_decoder_win_no() & kWindowNumberMask;
        const int subNo = (d.get_decoder_win_no() >> kSubWindowShift) + 1;
        const SimTvwallWindow *w = windows(ctx).findFirst([&](const SimTvwallWindow &w) {
            const auto &ds = w.get_decoders();
            return std::any_of(ds.begin(), ds.end(), [&](const ST_MSGDecoderWindowInfo &e) {
                return e.get_decoder_id() == d.get_decoder_id() && e.get_decoder_win_no() == winNo;
            });
        });
        // A window is named only to sessions that see all its decoders, as
        // the window list does; a sub-window only inside its layout.
        if (!w || !inReach(scope, *w) || subNo > w->get_window().get_win_layout())
            return TelvarError::NotFound;
        out.push_back(decodeStatus(ctx, *w, subNo));
    }
    resp.set_statuses(out);
    return 0;
}

// The window a strategy names, by wall and window number, and its sub-window.
int strategyWindow(SimContext &ctx, const TelvarTvwallStreamStrategy &st, const SimTvwallWindow **found)
{
    *found = windows(ctx).findFirst([&](const SimTvwallWindow &w) {
        return w.get_window().get_p_wall_no() == st.get_p_wall_no() && w.get_window().get_p_win_no() == st.get_p_win_no();
    });
    if (!*found)
        return TelvarError::NotFound;
    if (!inReach(SimScope(ctx), **found))
        return TelvarError::NoRight;
    if (st.get_p_win_sub_no() < 1 || st.get_p_win_sub_no() > (*found)->get_window().get_win_layout())
        return TelvarError::InvalidParam;
    return 0;
}

int bindSources(SimContext &ctx, const TelvarBindDeviceToWallWindowStrategyRequestMessage &req,
                TelvarBindDeviceToWallWindowStrategyResponseMessage &)
{
    const TelvarTvwallStreamStrategy &st = req.get_strategy().get_strategy();
    const SimTvwallWindow *w = nullptr;
    if (const int code = strategyWindow(ctx, st, &w))
        return code;
    const auto &added = req.get_strategy().get_sources();
    if (const int code = checkSources(ctx, added, true))
        return code;
    SimTvwallStrategy s = strategyFor(ctx, w->id, st.get_p_win_sub_no());
    std::vector<ST_MSGWallWindowStrategyStreamInfo> sources = s.get_sources();
    for (const auto &a : added) {
        if (std::none_of(sources.begin(), sources.end(),
                         [&](const auto &k) { return k.get_channel_uid() == a.get_channel_uid(); }))
            sources.push_back(a);
    }
    if (sources.size() > std::size_t(kMaxSources))
        return TelvarError::InvalidParam;
    if (s.id <= 0 && st.get_play_time() >= 1)
        s.set_play_time(st.get_play_time());
    if (s.get_sources().empty())
        s.set_decode_since(now());
    s.set_sources(sources);
    return saveStrategy(ctx, s) ? 0 : int(TelvarError::Failed);
}

void setPlayStatus(SimTvwallStrategy &s, int status, qint64 at)
{
    const int was = s.get_play_status();
    if (was == status)
        return;
    // The tour holds at the source it had reached.
    s.set_tour_index(std::max(0, simvideowall::tourIndex(s, at)));
    s.set_tour_since(at);
    if (was == 0)
        s.set_decode_since(at);
    s.set_play_status(status);
}

int setStrategy(SimContext &ctx, const TelvarSetDeviceToWallWindowStrategyRequestMessage &req,
                TelvarSetDeviceToWallWindowStrategyResponseMessage &)
{
    const TelvarTvwallStreamStrategy &st = req.get_strategy().get_strategy();
    if (st.get_play_status() < 0 || st.get_play_status() > 2)
        return TelvarError::InvalidParam;
    const qint64 at = now();
    if (req.get_scope() == 3) {
        if (!findWall(ctx, st.get_p_wall_no()))
            return TelvarError::NotFound;
        std::set<int> ids;
        const SimScope scope(ctx);
        bool reach = true;
        windows(ctx).forEach([&](const SimTvwallWindow &w) {
            if (w.get_window().get_p_wall_no() != st.get_p_wall_no())
                return;
            reach = reach && inReach(scope, w);
            ids.insert(w.id);
        });
        if (!reach)
            return TelvarError::NoRight;
        bool ok = true;
        const bool written = ctx.store.transaction([&] {
            for (SimTvwallStrategy s : strategies(ctx).select([&](const auto &s) { return ids.count(s.get_window_id()) > 0; })) {
                setPlayStatus(s, st.get_play_status(), at);
                ok = ok && strategies(ctx).update(s);
            }
        });
        return written && ok ? 0 : int(TelvarError::Failed);
    }
    if (req.get_scope() != 1)
        return TelvarError::InvalidParam;
    if (st.get_play_time() < 1 || st.get_play_time() > 86400)
        return TelvarError::InvalidParam;
    const SimTvwallWindow *w = nullptr;
    if (const int code = strategyWindow(ctx, st, &w))
        return code;
    const auto &sources = req.get_strategy().get_sources();
    if (const int code = checkSources(ctx, sources, !sources.empty()))
        return code;
    SimTvwallStrategy s = strategyFor(ctx, w->id, st.get_p_win_sub_no());
    // The tour keeps its place when only the interval or the streams change.
    if (s.get_play_status() == 1 && st.get_play_status() == 1 && s.get_play_time() != st.get_play_time()) {
        s.set_tour_index(std::max(0, simvideowall::tourIndex(s, at)));
        s.set_tour_since(at);
    }
    setPlayStatus(s, st.get_play_status(), at);
    s.set_play_time(st.get_play_time());
    s.set_sources(sources);
    return saveStrategy(ctx, s) ? 0 : int(TelvarError::Failed);
}

int unbindSources(SimContext &ctx, const TelvarUnbindDeviceToWallWindowStrategyRequestMessage &req,
                  TelvarUnbindDeviceToWallWindowStrategyResponseMessage &)
{
    const TelvarTvwallStreamStrategy &st = req.get_strategy().get_strategy();
    const SimTvwallWindow *w = nullptr;
    if (const int code = strategyWindow(ctx, st, &w))
        return code;
    const auto &removed = req.get_strategy().get_sources();
    if (removed.size() > std::size_t(kMaxSources))
        return TelvarError::InvalidParam;
    SimTvwallStrategy s = strategyFor(ctx, w->id, st.get_p_win_sub_no());
    if (s.id <= 0)
        return 0;
    const qint64 at = now();
    const int shown = simvideowall::tourIndex(s, at);
    const std::string shownUid = shown >= 0 ? s.get_sources()[std::size_t(shown)].get_channel_uid() : std::string();
    std::vector<ST_MSGWallWindowStrategyStreamInfo> kept;
    for (const auto &k : s.get_sources()) {
        if (std::none_of(removed.begin(), removed.end(),
                         [&](const auto &r) { return r.get_channel_uid() == k.get_channel_uid(); }))
            kept.push_back(k);
    }
    const auto still = std::find_if(kept.begin(), kept.end(), [&](const auto &k) { return k.get_channel_uid() == shownUid; });
    s.set_tour_index(still != kept.end() ? int(still - kept.begin()) : 0);
    s.set_tour_since(at);
    s.set_sources(kept);
    return strategies(ctx).update(s) ? 0 : int(TelvarError::Failed);
}

// A request that changes what the wall shows redraws the outlets once it
// succeeded.
template<typename Req, typename Resp>
std::function<int(SimContext &, const Req &, Resp &)> redrawing(int (*handler)(SimContext &, const Req &, Resp &))
{
    return [handler](SimContext &ctx, const Req &req, Resp &resp) {
        const int code = handler(ctx, req, resp);
        if (code == 0)
            simvideowall::showOutlets(ctx.store, ctx.server.media());
        return code;
    };
}

void startOutlets(SimServer &server)
{
    simvideowall::showOutlets(server.store(), server.media(), true);
}

// A source's device going offline (or back) shows on the outlets at once,
// not at the wall's next change.
void registerCore(SimCoreRegistry &core)
{
    core.provide(SimDeviceWatch{
            [](SimContext &ctx, const TelvarDevice &) { simvideowall::showOutlets(ctx.store, ctx.server.media()); }});
}

void registerHandlers(SimHandlerRegistry &r)
{
    const SimRight wall{SimAccess::SignedIn, FunctionVideoWall};
    r.add<TelvarGetTvwallInfoRequestMessage, TelvarGetTvwallInfoResponseMessage>(wall, getWalls);
    r.add<TelvarSetTvwallInfoRequestMessage, TelvarSetTvwallInfoResponseMessage>(wall, redrawing(setWall));
    r.add<TelvarGetTvwallScreenInfoRequestMessage, TelvarGetTvwallScreenInfoResponseMessage>(wall, getScreens);
    r.add<TelvarAddHKDecoderDisplayPositionRequestMessage, TelvarAddHKDecoderDisplayPositionResponseMessage>(
            wall, redrawing(addScreen));
    r.add<TelvarDelHKDecoderDisplayPositionRequestMessage, TelvarDelHKDecoderDisplayPositionResponseMessage>(
            wall, redrawing(delScreens));
    r.add<TelvarGetHKDecoderDisplayOutVideoParamsRequestMessage, TelvarGetHKDecoderDisplayOutVideoParamsResponseMessage>(
            wall, getOutput);
    r.add<TelvarSetHKDecoderDisplayOutVideoParamsRequestMessage, TelvarSetHKDecoderDisplayOutVideoParamsResponseMessage>(
            wall, setOutput);
    r.add<TelvarGetTvwallWindowInfoRequestMessage, TelvarGetTvwallWindowInfoResponseMessage>(wall, getWindows);
    r.add<TelvarAddTvwallWindowInfoRequestMessage, TelvarAddTvwallWindowInfoResponseMessage>(
            wall, redrawing(addWindow));
    r.add<TelvarCloseVideoWallWindowRequestMessage, TelvarCloseVideoWallWindowResponseMessage>(
            wall, redrawing(closeWindow));
    r.add<TelvarSetDecoderWindowTopOrBottomRequestMessage, TelvarSetDecoderWindowTopOrBottomResponseMessage>(
            wall, redrawing(raiseOrLower));
    r.add<TelvarSetVideoWallWindowPositionRequestMessage, TelvarSetVideoWallWindowPositionResponseMessage>(
            wall, redrawing(moveWindow));
    r.add<TelvarSetVideoWindowToSubVideoWindowRequestMessage, TelvarSetVideoWindowToSubVideoWindowResponseMessage>(
            wall, redrawing(splitWindow));
    r.add<TelvarGetDecoderWindowDecodeStatusInfoRequestMessage, TelvarGetDecoderWindowDecodeStatusInfoResponseMessage>(
            wall, getDecodeStatus);
    r.add<TelvarBindDeviceToWallWindowStrategyRequestMessage, TelvarBindDeviceToWallWindowStrategyResponseMessage>(
            wall, redrawing(bindSources));
    r.add<TelvarSetDeviceToWallWindowStrategyRequestMessage, TelvarSetDeviceToWallWindowStrategyResponseMessage>(
            wall, redrawing(setStrategy));
    r.add<TelvarUnbindDeviceToWallWindowStrategyRequestMessage, TelvarUnbindDeviceToWallWindowStrategyResponseMessage>(
            wall, redrawing(unbindSources));
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<SimTvwall>(simcollection::kTvwall);
    collections.add<SimTvwallScreen>(simcollection::kTvwallScreen);
    collections.add<SimTvwallWindow>(simcollection::kTvwallWindow);
    collections.add<SimTvwallStrategy>(simcollection::kTvwallStrategy);
    collections.add<SimDecoderOutlet>(simcollection::kDecoderOutlet);
}

} // namespace

SimArea simArea_videowall()
{
    SimArea area{"videowall", registerHandlers, registerCollections, nullptr, simvideowall::seedDemo, registerCore};
    area.start = startOutlets;
    area.seedVersion = 2;
    return area;
}
