// The wall of the video wall area and its screens: the wall's size, the
// screens and the decoder outlets that feed them, and the outlets' output
// (a resolution or a video format).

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

// The outlet a request names: a decoder's outlet channel the session sees,
// whose port is the display number given (unset: not checked).
int outlet(SimContext &ctx, const ST_MsgChannelUidInfo &info, int displayNo, const TelvarChannel **found)
{
    // Checked before the scope lookup below: an empty uid or one of 129 characters or more is
    // refused as invalid without reaching the store.
    if (info.get_channel_uid().empty() || info.get_channel_uid().size() > 128)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    // A code from the scope goes back to the caller as it is. The checks below dereference what
    // this call found, so they have to stay after it.
    if (const int code = scope.channel(info.get_channel_uid(), found))
        return code;
    // Seeing the channel is not enough: a camera's channel passes the scope too, but cannot feed a
    // screen.
    if (!DeviceTypeTable::has((*found)->get_channel_type_id(), DeviceCap::DecoderOutput))
        return TelvarError::InvalidParam;
    if (displayNo != telvar::kUnsetInt && displayNo != (*found)->get_channel_number())
        return TelvarError::InvalidParam;
    return 0;
}

// ---- the wall ----

int getWalls(SimContext &ctx, const TelvarGetTvwallInfoRequestMessage &, TelvarGetTvwallInfoResponseMessage &resp)
{
    // The list is not narrowed by scope: each stored wall is given with its size, whichever
    // decoders the session sees. With no wall stored the answer is an empty list, not an error.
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
    // Also guards the fractions further down, which divide by rows and cols.
    if (rows < 1 || rows > kMaxSide || cols < 1 || cols > kMaxSide)
        return TelvarError::InvalidParam;
    int wallNo = in.get_p_wall_no();
    // A request without a wall number means wall 1 only while none is stored. Once there is a
    // wall, the unset number goes to the lookup unchanged.
    if (wallNo == telvar::kUnsetInt && walls(ctx).count() == 0)
        wallNo = 1;
    // Only wall 1 can be created here; any other number has to be stored already.
    const SimTvwall *stored = findWall(ctx, wallNo);
    if (!stored && wallNo != 1)
        return TelvarError::NotFound;
    // A new size moves or drops every screen and leaves every window where
    // it stands: only for a session that reaches every screen's outlet and
    // decoder and every window's decoders.
    if (stored) {
        // Whatever code the scope gives for a screen or window out of reach, the caller gets
        // NoRight. A wall not stored yet skips this check.
        const SimScope scope(ctx);
        if (simChildrenSeen(ctx.store, scope, kScreens, wallNo) || simChildrenSeen(ctx.store, scope, kWindows, wallNo))
            return TelvarError::NoRight;
    }
    SimTvwall wall = stored ? *stored : SimTvwall();
    // Stored screen numbers count along rows of the old width, so they can be turned back into
    // column and row only with the old column count. It is taken before the wall is overwritten.
    const int oldCols = stored ? stored->get_cols() : cols;
    wall.id = wallNo;
    wall.set_rows(rows);
    wall.set_cols(cols);
    bool ok = true;
    // The lambda returns nothing, so ok carries the result of each store call out of it; success
    // needs both ok and the transaction's own result.
    const bool written = ctx.store.transaction([&] {
        ok = stored ? walls(ctx).update(wall) : walls(ctx).insert(wall) > 0;
        for (SimTvwallScreen s : simChildren(ctx.store, kScreens, wallNo)) {
            if (!ok)
                return;
            // Numbers start at 1 and run row by row. On a wall 3 columns wide, screen 5 stands at
            // column 1, row 1 (both from 0); widened to 4 columns it becomes 1 * 4 + 1 + 1 = 6,
            // the same place under a new number.
            const int col = videowall::screenColumn(s.get_screen_no(), oldCols);
            const int row = videowall::screenRow(s.get_screen_no(), oldCols);
            // Narrowing from 3 columns to 2 drops screen 3 (column 2, row 0), while screen 4
            // (column 0, row 1) stays and becomes screen 3. Only the screen record goes; the
            // outlet's stored output setting is not touched.
            if (col >= cols || row >= rows) {
                ok = screens(ctx).remove(s.id);
                continue;
            }
            s.set_screen_no(row * cols + col + 1);
            // The fractions follow from the new size: column 1 of 4 starts at 0.25 and is 0.25
            // wide. Without the cast the integer division would put every screen at 0.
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
    std::vector<SimTvwallScreen> rows = simChildren(ctx.store, kScreens, req.get_wall_no());
    // Sorted by screen number, so the screens come row by row whatever order the store gives them
    // in.
    std::sort(rows.begin(), rows.end(),
              [](const SimTvwallScreen &a, const SimTvwallScreen &b) { return a.get_screen_no() < b.get_screen_no(); });
    std::vector<TelvarTvwallScreenInfo> out;
    for (const SimTvwallScreen &s : rows) {
        // A screen out of the session's scope is left out silently: a partial view shortens the
        // list here, whereas setWall refuses the whole change.
        if (kScreens.scope(scope, s))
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

// Puts an outlet on one place of a wall. The outlet is checked first, then the wall, then the
// place; the display number in the position, when given, has to be the outlet's own port.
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
    // A wall of 2 rows and 3 columns takes numbers 1 to 6. The place may still be taken; that is
    // left to the unique keys when the record is added.
    if (screenNo < 1 || screenNo > wall->get_rows() * wall->get_cols())
        return TelvarError::InvalidParam;
    // One screen per outlet and per place (the type's unique keys).
    return simAdd(ctx, kScreens, screenRow(*wall, screenNo, *channel),
                  [&](const SimTvwallScreen &added) { resp.set_id(added.id); });
}

// All or nothing: every entry names an outlet the session sees; an entry
// with a screen record's id cancels that association (which must be the
// outlet's), one without cancels whatever the outlet feeds.
int delScreens(SimContext &ctx, const TelvarDelHKDecoderDisplayPositionRequestMessage &req,
               TelvarDelHKDecoderDisplayPositionResponseMessage &)
{
    // A set, because one entry may name a screen by its record and another the same screen by its
    // outlet; the record is then removed once.
    std::set<int> doomed;
    // The whole request is checked in this loop before the first removal, so an entry that fails
    // leaves every screen as it was.
    for (const ST_MSGPlatformScreenAndDecoderDisplayNoInfo &e : req.get_screens()) {
        const TelvarChannel *channel = nullptr;
        if (const int code = outlet(ctx, e.get_channel(), telvar::kUnsetInt, &channel))
            return code;
        const int id = e.get_screen().get_id();
        if (id != telvar::kUnsetInt) {
            // Without the channel comparison, an outlet the session sees could be sent along with
            // the record id of a screen fed by some other outlet.
            const SimTvwallScreen *s = screens(ctx).find(id);
            if (!s || s->get_channel_id() != channel->id)
                return TelvarError::NotFound;
            doomed.insert(id);
            continue;
        }
        // Looks the screen up by its outlet, which can feed one at most. An outlet that feeds none
        // adds nothing and is not an error.
        if (const SimTvwallScreen *s = simFind(ctx, kScreens, 0, simKey(channel->id)))
            doomed.insert(s->id);
    }
    bool ok = true;
    const bool written = ctx.store.transaction([&] {
        // The short circuit stops the removals at the first one that fails.
        for (const int id : doomed)
            ok = ok && screens(ctx).remove(id);
    });
    return written && ok ? 0 : int(TelvarError::Failed);
}

// An outlet's output: the first two of a decoder take a resolution, the
// others a video format.
int outputKind(const TelvarChannel &channel)
{
    // Ports 1 and 2 give a resolution, port 3 and up a video format. The kind is worked out from
    // the port each time and not stored, so getOutput and setOutput have to share this function to
    // agree.
    return channel.get_channel_number() <= 2 ? videowall::kOutputResolution : videowall::kOutputVideoFormat;
}

// The one list behind both sides: getOutput offers it and setOutput accepts nothing outside it, so
// an entry added here is at once shown and allowed.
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
    // The record has the id of the outlet's channel. An outlet never configured reports the
    // defaults of SimDecoderOutlet, and reading them stores nothing.
    const SimDecoderOutlet *stored = kOutlets.table(ctx).find(channel->id);
    const SimDecoderOutlet setting = stored ? *stored : SimDecoderOutlet();
    ST_MSGDecoderDisplayOutVideoParam param;
    param.set_output_kind(outputKind(*channel));
    // Only the fields of the outlet's own kind are filled, and the list of choices goes with a
    // resolution only.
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
    // The value alone is ambiguous, as 1 is valid for both kinds. The caller therefore names the
    // kind it means, and one that does not fit the port is refused.
    if (req.get_param_kind() != kind)
        return TelvarError::InvalidParam;
    const SimDecoderOutlet *stored = kOutlets.table(ctx).find(channel->id);
    // Starts from the stored record so that the field of the other kind survives; the id has to be
    // set for an outlet that has no record yet.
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
    return simPut(ctx, kOutlets, setting);
}

} // namespace

// The handlers that change the wall or its screens are wrapped in redrawing. The output settings
// are not, since the outlet views are built without them.
void registerScreenHandlers(SimHandlerRegistry &r, const SimRight &wall)
{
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
}

} // namespace simvideowall
