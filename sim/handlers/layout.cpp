// The layout area: each user's saved live-view layouts, through the generic
// record handlers. A layout is seen and changed only by its owner, names need
// not be unique (the id is the key), and every change is pushed to all
// sessions of the owner.

#include "sim/handlers/layout.h"

#include "dm/devicerecords.h"
#include "dm/layoutrecords.h"
#include "message/layoutmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simstore.h"

#include <limits>
#include <map>

namespace {

// Bounds of what one user may store.
constexpr int kMaxLayoutsPerUser = 256;
constexpr std::size_t kMaxNameBytes = 128;
constexpr int kMaxChannelsPerWindow = 5;

// Windows of each layout model; other models are refused.
int windowCount(int model)
{
    static const std::map<int, int> counts = {{0, 1}, {12, 2}, {1, 4}, {2, 6}, {3, 6},
                                              {4, 8}, {5, 9}, {6, 16}, {7, 32}, {8, 64}};
    const auto it = counts.find(model);
    return it == counts.end() ? 0 : it->second;
}

int validate(SimContext &ctx, const TelvarLayout &layout, const TelvarLayout *)
{
    const std::string &name = layout.get_layout_name();
    if (name.empty() || name.size() > kMaxNameBytes)
        return TelvarError::InvalidParam;
    const int windows = windowCount(layout.get_layout_model());
    if (windows == 0 || layout.get_polling_time() < 0 || layout.get_polling_time() > 4)
        return TelvarError::InvalidParam;
    if (layout.get_channels().size() > std::size_t(windows * kMaxChannelsPerWindow))
        return TelvarError::InvalidParam;
    std::map<int, int> perWindow;
    const SimScope scope(ctx);
    const auto &channels = ctx.store.table<TelvarChannel>(simcollection::kChannel);
    for (const TelvarLayoutChannel &c : layout.get_channels()) {
        if (c.get_window_no() < 1 || c.get_window_no() > windows
            || ++perWindow[c.get_window_no()] > kMaxChannelsPerWindow)
            return TelvarError::InvalidParam;
        if (!channels.find(c.get_channel_id()))
            return TelvarError::NotFound;
        if (!scope.seesChannel(c.get_channel_id()))
            return TelvarError::NoRight;
    }
    return 0;
}

// The layout as its owner reads it: channels the owner no longer sees (a
// device deleted or moved out of reach) are left out, names are the
// channels' current ones.
TelvarLayout asSeen(SimContext &ctx, const TelvarLayout &stored)
{
    TelvarLayout out = stored;
    const SimScope scope(ctx);
    const auto &channels = ctx.store.table<TelvarChannel>(simcollection::kChannel);
    std::vector<TelvarLayoutChannel> kept;
    for (TelvarLayoutChannel c : stored.get_channels()) {
        const TelvarChannel *channel = channels.find(c.get_channel_id());
        if (!channel || !scope.seesChannel(c.get_channel_id()))
            continue;
        c.set_channel_name(channel->get_channel_name());
        kept.push_back(c);
    }
    out.set_channels(kept);
    return out;
}

// Every session of the owner, with the layouts as the owner sees them.
void notify(SimContext &ctx, TelvarOperatorType type, const std::vector<TelvarLayout> &changed, int functionId = 0)
{
    TelvarLayoutChangeNotifyMessage notice;
    notice.set_operator_type(type);
    notice.set_function_id(functionId);
    std::vector<TelvarLayout> seen;
    for (const TelvarLayout &layout : changed)
        seen.push_back(asSeen(ctx, layout));
    notice.set_layouts(seen);
    ctx.server.broadcast(notice, QString::fromStdString(ctx.session.user.get_user_name()));
}

// Another user's layout answers as an unknown one. The owner is the session's
// user, whatever the request says, and stays through changes.
const SimRecords<TelvarLayout> kLayouts = [] {
    SimRecords<TelvarLayout> r{simcollection::kLayout};
    r.scope = [](const SimScope &scope, const TelvarLayout &l) {
        return l.get_user_id() == scope.userId() ? 0 : int(TelvarError::NotFound);
    };
    r.validate = validate;
    r.complete = [](SimContext &ctx, TelvarLayout &layout, const TelvarLayout *stored) {
        const int owner = ctx.session.user.get_id();
        SimRowQuery mine;
        mine.scopes = std::vector<qint64>{owner};
        if (!stored && simCount(ctx, kLayouts, mine) >= kMaxLayoutsPerUser)
            return int(TelvarError::InvalidParam);
        layout.set_user_id(owner);
        return 0;
    };
    r.view = asSeen;
    // An add's notice names the window that asked for it: the add's own.
    r.after = [](SimContext &ctx, TelvarOperatorType type, const std::vector<TelvarLayout> &changed) {
        if (type != TelvarOperatorAdd)
            notify(ctx, type, changed);
    };
    r.keys = [](const TelvarLayout &l) {
        SimRowKeys keys;
        keys.scope = l.get_user_id();
        return keys;
    };
    r.narrow = [](const SimScope &scope, SimRowQuery &query) { query.scopes = std::vector<qint64>{scope.userId()}; };
    r.maxBatch = std::numeric_limits<int>::max();
    return r;
}();

void registerHandlers(SimHandlerRegistry &r)
{
    // Layouts are saved and read by the live view and managed on the layout page.
    const SimRight layouts{SimAccess::SignedIn, {FunctionLiveView, FunctionLayoutManage}};
    r.add<TelvarGetLayoutRequestMessage, TelvarGetLayoutResponseMessage>(layouts,
            [](SimContext &ctx, const auto &, auto &resp) {
                resp.set_layouts(simList(ctx, kLayouts));
                return 0;
            });
    r.add<TelvarAddLayoutRequestMessage, TelvarAddLayoutResponseMessage>(layouts,
            [](SimContext &ctx, const auto &req, auto &resp) {
                return simAdd(ctx, kLayouts, req.get_layout(), [&](const TelvarLayout &l) {
                    resp.set_id(l.get_id());
                    notify(ctx, TelvarOperatorAdd, {l}, req.get_function_id());
                });
            });
    r.add<TelvarModifyLayoutRequestMessage, TelvarModifyLayoutResponseMessage>(layouts,
            [](SimContext &ctx, const auto &req, auto &) { return simModify(ctx, kLayouts, req.get_layout()); });
    r.add<TelvarDelLayoutRequestMessage, TelvarDelLayoutResponseMessage>(layouts,
            [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kLayouts, req.get_list_id()); });
}

void registerCollections(SimCollectionRegistry &collections)
{
    kLayouts.registerIn(collections);
}

} // namespace

SimArea simArea_layout()
{
    return {"layout", registerHandlers, registerCollections, nullptr, nullptr};
}
