// The layout area: each user's saved live-view layouts. A layout is seen and
// changed only by its owner, names need not be unique (the id is the key),
// and every change is pushed to all sessions of the owner.

#include "sim/handlers/layout.h"

#include "dm/devicerecords.h"
#include "dm/layoutrecords.h"
#include "message/layoutmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simstore.h"

#include <map>
#include <set>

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

SimTable<TelvarLayout> &layouts(SimContext &ctx)
{
    return ctx.store.table<TelvarLayout>(simcollection::kLayout);
}

int validate(SimContext &ctx, const TelvarLayout &layout)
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

bool owned(SimContext &ctx, const TelvarLayout &layout)
{
    return layout.get_user_id() == ctx.session.user.get_id();
}

int getLayouts(SimContext &ctx, const TelvarGetLayoutRequestMessage &, TelvarGetLayoutResponseMessage &resp)
{
    std::vector<TelvarLayout> out;
    for (const TelvarLayout &layout : layouts(ctx).select([&](const TelvarLayout &l) { return owned(ctx, l); }))
        out.push_back(asSeen(ctx, layout));
    resp.set_layouts(out);
    return 0;
}

int addLayout(SimContext &ctx, const TelvarAddLayoutRequestMessage &req, TelvarAddLayoutResponseMessage &resp)
{
    TelvarLayout layout = req.get_layout();
    if (const int code = validate(ctx, layout))
        return code;
    if (layouts(ctx).select([&](const TelvarLayout &l) { return owned(ctx, l); }).size()
        >= std::size_t(kMaxLayoutsPerUser))
        return TelvarError::InvalidParam;
    layout.id = telvar::kUnsetInt;
    layout.set_user_id(ctx.session.user.get_id());
    if (layouts(ctx).insert(layout) < 0)
        return TelvarError::Failed;
    resp.set_id(layout.get_id());
    notify(ctx, TelvarOperatorAdd, {layout}, req.get_function_id());
    return 0;
}

int modifyLayout(SimContext &ctx, const TelvarModifyLayoutRequestMessage &req, TelvarModifyLayoutResponseMessage &)
{
    TelvarLayout layout = req.get_layout();
    const TelvarLayout *stored = layouts(ctx).find(layout.get_id());
    if (!stored || !owned(ctx, *stored))
        return TelvarError::NotFound;
    if (const int code = validate(ctx, layout))
        return code;
    layout.set_user_id(stored->get_user_id());
    if (!layouts(ctx).update(layout))
        return TelvarError::Failed;
    notify(ctx, TelvarOperatorModify, {layout});
    return 0;
}

int deleteLayouts(SimContext &ctx, const TelvarDelLayoutRequestMessage &req, TelvarDelLayoutResponseMessage &)
{
    const std::set<int> ids(req.get_list_id().begin(), req.get_list_id().end());
    if (ids.empty())
        return TelvarError::InvalidParam;
    std::vector<TelvarLayout> removed;
    for (int id : ids) {
        const TelvarLayout *stored = layouts(ctx).find(id);
        // Another user's layout answers as an unknown one.
        if (!stored || !owned(ctx, *stored))
            return TelvarError::NotFound;
        removed.push_back(*stored);
    }
    bool written = true;
    ctx.store.transaction([&] {
        for (const TelvarLayout &layout : removed)
            written = layouts(ctx).remove(layout.get_id()) && written;
    });
    if (!written)
        return TelvarError::Failed;
    notify(ctx, TelvarOperatorDelete, removed);
    return 0;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetLayoutRequestMessage, TelvarGetLayoutResponseMessage>(SimAccess::SignedIn, getLayouts);
    registry.add<TelvarAddLayoutRequestMessage, TelvarAddLayoutResponseMessage>(SimAccess::SignedIn, addLayout);
    registry.add<TelvarModifyLayoutRequestMessage, TelvarModifyLayoutResponseMessage>(SimAccess::SignedIn,
                                                                                      modifyLayout);
    registry.add<TelvarDelLayoutRequestMessage, TelvarDelLayoutResponseMessage>(SimAccess::SignedIn, deleteLayouts);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarLayout>(simcollection::kLayout);
}

} // namespace

SimArea simArea_layout()
{
    return {"layout", registerHandlers, registerCollections, nullptr, nullptr};
}
