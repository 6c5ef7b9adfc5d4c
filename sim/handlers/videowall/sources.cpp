// The sources of the sub-windows of a video wall: what a decoder's
// sub-window decodes, and the sources bound to it, its strategy (a tour or
// one source) and their removal.

#include "sim/handlers/videowall.h"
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
#include <algorithm>
#include <map>
#include <set>

#include <QtCore/QByteArray>

namespace simvideowall {
namespace {

// A decoder's sub-window decodes while its tour runs or holds on a source
// of an online device the session sees; it shows the picture of the stream
// it pulls, at that stream's rate, and counts the frames from when its
// decoding last started. A sub-window with no strategy has nothing to decode.
QByteArray decodeStatus(SimContext &ctx, const SimTvwallWindow &w, int subNo)
{
    // Each early return below hands back this untouched status, so a sub-window with nothing to
    // decode is an ordinary answer and not an error code.
    VideoWallDecodeStatus status;
    const SimTvwallStrategy *s = simFind(ctx, kStrategies, 0, simKey(w.id, subNo));
    // One reading of the clock serves both the tour position and the frame count, so the two
    // describe the same moment.
    const qint64 at = now();
    const int index = s ? tourIndex(*s, at) : -1;
    // A negative index means there is no source to show; it has to be caught before the index is
    // used on the list below.
    if (!s || s->get_play_status() == 0 || index < 0)
        return status.toBytes();
    const ST_MSGWallWindowStrategyStreamInfo &source = s->get_sources()[std::size_t(index)];
    const TelvarChannel *channel = nullptr;
    // The source is looked up in the asking session's scope, so two sessions may get different
    // answers for the same sub-window.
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
    // Multiplying before dividing keeps the part of a second: 2500 ms at 25 frames a second give
    // 62 frames, not 50. A start later than the present counts as 0 instead of wrapping round in
    // the unsigned field.
    status.decodedFrames =
            quint32(std::max<qint64>(0, at - s->get_decode_since()) * SimMediaService::frameRate(stream) / 1000);
    status.width = quint16(SimMediaService::frameWidth(stream));
    status.height = quint16(SimMediaService::frameHeight(stream));
    return status.toBytes();
}

// Answers in the order asked, one status per entry. A single entry that cannot be named fails the
// whole request.
int getDecodeStatus(SimContext &ctx, const TelvarGetDecoderWindowDecodeStatusInfoRequestMessage &req,
                    TelvarGetDecoderWindowDecodeStatusInfoResponseMessage &resp)
{
    const auto &asked = req.get_operate().get_decoders();
    if (asked.size() > std::size_t(kMaxSide * kMaxSide))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::vector<QByteArray> out;
    for (const ST_MSGDecoderWindowInfo &d : asked) {
        // Negative numbers are turned away before the mask and shift below take the number apart.
        if (!scope.seesDevice(d.get_decoder_id()) || d.get_decoder_win_no() < 0)
            return TelvarError::NotFound;
        // The number packs two values: the low bits hold the decoder's window number, the bits
        // above them the sub-window counted from 0. With nothing in the upper bits the sub-window
        // is 1.
        const int winNo = d.get_decoder_win_no() & kWindowNumberMask;
        const int subNo = (d.get_decoder_win_no() >> kSubWindowShift) + 1;
        // The window is found through its list of decoders, comparing with the sub-window bits
        // already masked off.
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
    *found = windowNumbered(ctx, st.get_p_wall_no(), st.get_p_win_no());
    if (!*found)
        return TelvarError::NotFound;
    if (!inReach(SimScope(ctx), **found))
        return TelvarError::NoRight;
    // Sub-windows count from 1 to the layout's number: a layout of 4 takes 1 to 4.
    if (st.get_p_win_sub_no() < 1 || st.get_p_win_sub_no() > (*found)->get_window().get_win_layout())
        return TelvarError::InvalidParam;
    return 0;
}

// Adds sources to those already bound and leaves the play status alone; setStrategy is the one
// that replaces the list.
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
    // A copy, so that s still holds the old list when it is tested for being empty below.
    std::vector<ST_MSGWallWindowStrategyStreamInfo> sources = s.get_sources();
    // Each source is compared with the list as it grows, so repeats within the request are dropped
    // too: A, B with B, C, C added gives A, B, C. New ones go to the end, which keeps the tour's
    // index on the same source.
    for (const auto &a : added) {
        if (std::none_of(sources.begin(), sources.end(),
                         [&](const auto &k) { return k.get_channel_uid() == a.get_channel_uid(); }))
            sources.push_back(a);
    }
    // Counted after merging, so sources already bound do not use up the limit twice.
    if (sources.size() > std::size_t(kMaxSources))
        return TelvarError::InvalidParam;
    // An id of 0 or less marks a strategy not stored yet. Only then is the interval taken from the
    // request; a stored one keeps its own.
    if (s.id <= 0 && st.get_play_time() >= 1)
        s.set_play_time(st.get_play_time());
    // The frame count starts with the first source, so this has to run before the new list is set.
    if (s.get_sources().empty())
        s.set_decode_since(now());
    s.set_sources(sources);
    return saveStrategy(ctx, s) ? 0 : int(TelvarError::Failed);
}

// Moves a strategy to another play status: 0 stopped, 1 touring, 2 holding on one source. It
// changes s only; saving is left to the caller.
void setPlayStatus(SimTvwallStrategy &s, int status, qint64 at)
{
    const int was = s.get_play_status();
    // Repeating the present status must not restart the interval or the frame count.
    if (was == status)
        return;
    // The tour holds at the source it had reached.
    s.set_tour_index(std::max(0, tourIndex(s, at)));
    s.set_tour_since(at);
    // Only leaving the stopped state restarts the frame count; going between touring and holding
    // goes on decoding.
    if (was == 0)
        s.set_decode_since(at);
    // Set last, because the tour index above has to be worked out under the old status.
    s.set_play_status(status);
}

int setStrategy(SimContext &ctx, const TelvarSetDeviceToWallWindowStrategyRequestMessage &req,
                TelvarSetDeviceToWallWindowStrategyResponseMessage &)
{
    const TelvarTvwallStreamStrategy &st = req.get_strategy().get_strategy();
    if (st.get_play_status() < 0 || st.get_play_status() > 2)
        return TelvarError::InvalidParam;
    const qint64 at = now();
    // Scope 3 applies the play status to the whole wall; the window, interval and sources in the
    // request are not read. Sub-windows without a strategy are not given one.
    if (req.get_scope() == 3) {
        if (!findWall(ctx, st.get_p_wall_no()))
            return TelvarError::NotFound;
        if (simChildrenSeen(ctx.store, SimScope(ctx), kWindows, st.get_p_wall_no()))
            return TelvarError::NoRight;
        bool ok = true;
        const bool written = ctx.store.transaction([&] {
            for (const int windowId : simChildIds(ctx.store, kWindows, st.get_p_wall_no())) {
                for (SimTvwallStrategy s : simChildren(ctx.store, kStrategies, windowId)) {
                    setPlayStatus(s, st.get_play_status(), at);
                    ok = ok && strategies(ctx).update(s);
                }
            }
        });
        return written && ok ? 0 : int(TelvarError::Failed);
    }
    if (req.get_scope() != 1)
        return TelvarError::InvalidParam;
    // Seconds, up to a whole day; the outlet view multiplies this by 1000 into an int, which the
    // upper limit keeps well in range.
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
        // Fixes the position under the old interval. With three sources, 25 s into a tour of 10 s
        // steps from index 0, the tour is at index 2; reckoned with a new step of 30 s it would
        // jump back to 0.
        s.set_tour_index(std::max(0, tourIndex(s, at)));
        s.set_tour_since(at);
    }
    // Has to come before the new interval and sources are set, since it works out the tour's
    // position from the old ones.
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
    // A sub-window with no stored strategy has nothing to unbind: success, and no record is made.
    if (s.id <= 0)
        return 0;
    const qint64 at = now();
    const int shown = tourIndex(s, at);
    // The source on show is remembered by its uid, because its place in the list may shift once
    // others are removed.
    const std::string shownUid = shown >= 0 ? s.get_sources()[std::size_t(shown)].get_channel_uid() : std::string();
    std::vector<ST_MSGWallWindowStrategyStreamInfo> kept;
    for (const auto &k : s.get_sources()) {
        // Matched by uid alone, whatever the stream type; a uid that is not bound is ignored.
        if (std::none_of(removed.begin(), removed.end(),
                         [&](const auto &r) { return r.get_channel_uid() == k.get_channel_uid(); }))
            kept.push_back(k);
    }
    // With A, B, C bound and C on show, removing A moves C from index 2 to 1 and the picture
    // stays. If the source on show is itself removed, the tour goes on from the first one left.
    const auto still = std::find_if(kept.begin(), kept.end(), [&](const auto &k) { return k.get_channel_uid() == shownUid; });
    s.set_tour_index(still != kept.end() ? int(still - kept.begin()) : 0);
    s.set_tour_since(at);
    // The list may end up empty. The record stays, with its interval and play status, for the next
    // sources bound to the sub-window.
    s.set_sources(kept);
    return strategies(ctx).update(s) ? 0 : int(TelvarError::Failed);
}

} // namespace

// Only the decode status is registered without redrawing, as it changes nothing an outlet shows.
void registerSourceHandlers(SimHandlerRegistry &r, const SimRight &wall)
{
    r.add<TelvarGetDecoderWindowDecodeStatusInfoRequestMessage, TelvarGetDecoderWindowDecodeStatusInfoResponseMessage>(
            wall, getDecodeStatus);
    r.add<TelvarBindDeviceToWallWindowStrategyRequestMessage, TelvarBindDeviceToWallWindowStrategyResponseMessage>(
            wall, redrawing(bindSources));
    r.add<TelvarSetDeviceToWallWindowStrategyRequestMessage, TelvarSetDeviceToWallWindowStrategyResponseMessage>(
            wall, redrawing(setStrategy));
    r.add<TelvarUnbindDeviceToWallWindowStrategyRequestMessage, TelvarUnbindDeviceToWallWindowStrategyResponseMessage>(
            wall, redrawing(unbindSources));
}

} // namespace simvideowall
