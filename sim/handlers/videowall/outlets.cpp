// What each outlet shows: the part of the wall its screen covers, with the
// windows over it by level, each split as the client splits it, each
// sub-window its current source.

#include "sim/handlers/videowall/videowallrows.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/videowallrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/videowall.h"
#include "sim/media/simmedia.h"
#include "sim/media/simoutletview.h"
#include "sim/simcoreregistry.h"
#include "sim/store/simstore.h"
#include "util/windowsplit.h"

#include <QtCore/QRectF>

#include <algorithm>
#include <map>

namespace simvideowall {

namespace {

// The split is computed on a square this large and scaled to the window,
// fine enough that sub-window edges land where the client draws them.
constexpr int kSplitUnits = 100000;

QRectF windowRect(const TelvarTvwallWindowInfo &w)
{
    return QRectF(w.get_win_scale_x(), w.get_win_scale_y(), w.get_win_scale_w(), w.get_win_scale_h());
}

QRectF screenRect(const SimTvwallScreen &s)
{
    return QRectF(s.get_scale_x(), s.get_scale_y(), s.get_scale_w(), s.get_scale_h());
}

// The sub-windows of a window by number, in wall fractions; a window shown
// with one sub-window enlarged has that one over the whole window.
std::map<int, QRectF> subWindows(const TelvarTvwallWindowInfo &w)
{
    const QRectF area = windowRect(w);
    std::map<int, QRectF> out;
    if (w.get_large_status() != 0) {
        out[std::max(1, w.get_large_win_no())] = area;
        return out;
    }
    QMap<int, QRect> rects;
    windowsplit::splitForm(videowall::layoutOfSubWindowCount(w.get_win_layout()), QRect(0, 0, kSplitUnits, kSplitUnits),
                           rects);
    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        const QRect &r = it.value();
        out[it.key()] =
                QRectF(area.x() + area.width() * r.x() / kSplitUnits, area.y() + area.height() * r.y() / kSplitUnits,
                       area.width() * r.width() / kSplitUnits, area.height() * r.height() / kSplitUnits);
    }
    return out;
}

// What the outlet feeding screen shows of its wall.
SimOutletView outletView(SimStore &store, const SimTvwallScreen &screen)
{
    SimOutletView view;
    const QRectF shown = screenRect(screen);
    if (shown.isEmpty())
        return view;
    std::vector<SimTvwallWindow> windows;
    for (const SimTvwallWindow &w : simChildren(store, kWindows, screen.get_wall_no())) {
        if (windowRect(w.get_window()).intersects(shown))
            windows.push_back(w);
    }
    // Lowest first, so that higher levels are drawn over them; equal levels
    // in the order the windows were opened.
    std::stable_sort(windows.begin(), windows.end(), [](const SimTvwallWindow &a, const SimTvwallWindow &b) {
        return std::make_pair(a.get_window().get_top_level(), a.id) <
               std::make_pair(b.get_window().get_top_level(), b.id);
    });
    const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
    const auto &channelByUid = simCore().channelByUid;
    for (const SimTvwallWindow &w : windows) {
        std::map<int, SimTvwallStrategy> bySub;
        for (const SimTvwallStrategy &s : simChildren(store, kStrategies, w.id))
            bySub[s.get_sub_no()] = s;
        for (const auto &[subNo, rect] : subWindows(w.get_window())) {
            const QRectF part = rect.intersected(shown);
            if (part.isEmpty())
                continue;
            SimOutletPane pane;
            pane.x = (part.x() - shown.x()) / shown.width();
            pane.y = (part.y() - shown.y()) / shown.height();
            pane.w = part.width() / shown.width();
            pane.h = part.height() / shown.height();
            const auto found = bySub.find(subNo);
            if (found != bySub.end()) {
                const SimTvwallStrategy &s = found->second;
                for (const ST_MSGWallWindowStrategyStreamInfo &source : s.get_sources()) {
                    const TelvarChannel *channel =
                            channelByUid ? channelByUid(store, source.get_channel_uid()) : nullptr;
                    const TelvarDevice *device = channel ? devices.find(channel->get_device_id()) : nullptr;
                    pane.sources.push_back(device && device->get_device_state() == 1 ? channel->get_id() : 0);
                }
                pane.tourIndex = s.get_tour_index();
                pane.tourSinceMs = s.get_tour_since();
                pane.tourStepMs = s.get_play_status() == 1 ? std::max(1, s.get_play_time()) * 1000 : 0;
                pane.decoding = s.get_play_status() != 0;
                pane.decodeSinceMs = s.get_decode_since();
            }
            view.panes.push_back(pane);
        }
    }
    return view;
}

} // namespace

void showOutlets(SimStore &store, SimMediaService &media, bool everyOutlet)
{
    SimOutletViews &views = media.outletViews();
    std::map<int, SimOutletView> shown;
    // An outlet that feeds no screen shows no window: every outlet at the
    // start, afterwards those that showed something before.
    if (everyOutlet) {
        for (const TelvarChannel &c : store.table<TelvarChannel>(simcollection::kChannel).select(
                     [](const TelvarChannel &c) {
                         return DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput);
                     }))
            shown[c.get_id()];
    } else {
        for (int channelId : views.channels())
            shown[channelId];
    }
    for (const SimTvwallScreen &screen : store.table<SimTvwallScreen>(simcollection::kTvwallScreen).select(
                 [](const SimTvwallScreen &s) { return s.get_channel_id() != telvar::kUnsetInt; }))
        shown[screen.get_channel_id()] = outletView(store, screen);
    for (const auto &[channelId, view] : shown)
        views.set(channelId, view);
}

} // namespace simvideowall
