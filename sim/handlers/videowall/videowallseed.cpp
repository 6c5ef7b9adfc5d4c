// The demo's wall: 2 rows of 3 screens, the top row and the first of the
// bottom row fed by "Control Room Decoder", the other two by "Video Wall
// Decoder"; three windows, one over two screens split in four, one on a
// screen of its own and one across the bottom row, over both decoders,
// touring the online cameras. Since version 2 three more: one split in
// nine over the bottom row's two screens of "Video Wall Decoder", each
// sub-window touring two cameras, and two overlapping in the middle of the
// wall, over screens of both decoders.

#include "dm/devicerecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/videowall.h"
#include "sim/handlers/videowall/videowallrows.h"
#include "sim/store/simseedplan.h"
#include "util/wallclock.h"

#include <algorithm>
#include <map>

namespace simvideowall {

namespace {

struct DemoWindow
{
    int id;
    double x, y, w, h;
    int layout;
    std::vector<int> screens; // the screens under it
    // Per sub-window: the cameras in tour order, the interval, the play status.
    struct Sub
    {
        std::vector<const char *> cameras;
        int playTime;
        int status;
        int stream;
    };
    std::vector<Sub> subs;
};

const DemoWindow kDemoWindows[] = {
    {1, 0.0, 0.0, 2.0 / 3, 0.5, 4, {1, 2},
     {{{"Gate Entrance", "Gate Exit"}, 10, 1, 1},
      {{"Yard North", "Yard South"}, 15, 1, 2},
      {{"Library Lobby", "Reading Room"}, 10, 2, 2},
      {{"Main Hall Stage"}, 10, 1, 1}}},
    {2, 2.0 / 3, 0.0, 1.0 / 3, 0.5, 1, {3}, {{{"Office Reception", "Loading Dock", "Main Hall Foyer"}, 20, 1, 1}}},
    {3, 0.0, 0.5, 1.0, 0.5, 2, {4, 5, 6}, {{{"Gate Entrance"}, 10, 1, 2}, {{"Yard North", "Library Lobby"}, 30, 0, 3}}},
};

// Version 2; ids far from the ones a user's windows take.
const DemoWindow kWindowsV2[] = {
    {101, 1.0 / 3, 0.5, 2.0 / 3, 0.5, 9, {5, 6},
     {{{"Gate Entrance", "Gate Exit"}, 10, 1, 2},
      {{"Gate Exit", "Yard North"}, 10, 1, 2},
      {{"Yard North", "Yard South"}, 10, 1, 2},
      {{"Yard South", "Library Lobby"}, 10, 1, 2},
      {{"Library Lobby", "Reading Room"}, 10, 1, 2},
      {{"Reading Room", "Main Hall Stage"}, 10, 1, 2},
      {{"Main Hall Stage", "Office Reception"}, 10, 1, 2},
      {{"Office Reception", "Loading Dock"}, 10, 1, 2},
      {{"Loading Dock", "Main Hall Foyer"}, 10, 1, 2}}},
    {102, 0.25, 0.2, 0.35, 0.45, 1, {1, 2, 4, 5}, {{{"Main Hall Foyer", "Gate Entrance"}, 15, 1, 2}}},
    {103, 0.45, 0.3, 0.35, 0.45, 4, {2, 3, 5, 6},
     {{{"Office Reception"}, 10, 1, 1}, {{"Loading Dock", "Yard North"}, 10, 1, 2}}},
};

} // namespace

void seedDemo(SimSeedPlan &plan)
{
    const auto &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    const auto &channels = plan.rows<TelvarChannel>(simcollection::kChannel);
    auto channelOf = [&](const char *deviceName, int number) -> const TelvarChannel * {
        const auto d = std::find_if(devices.begin(), devices.end(),
                                    [&](const TelvarDevice &d) { return d.get_device_name() == deviceName; });
        if (d == devices.end())
            return nullptr;
        const auto c = std::find_if(channels.begin(), channels.end(), [&](const TelvarChannel &c) {
            return c.get_device_id() == d->id && c.get_channel_number() == number;
        });
        return c == channels.end() ? nullptr : &*c;
    };
    const std::pair<const char *, int> feeds[] = {{"Control Room Decoder", 1}, {"Control Room Decoder", 2},
                                                  {"Control Room Decoder", 3}, {"Control Room Decoder", 4},
                                                  {"Video Wall Decoder", 1},   {"Video Wall Decoder", 2}};
    SimTvwall wall;
    wall.id = 1;
    wall.set_rows(2);
    wall.set_cols(3);
    std::map<int, const TelvarChannel *> outlets; // screen number -> outlet
    for (int n = 0; n < 6; ++n) {
        if (const TelvarChannel *outlet = channelOf(feeds[n].first, feeds[n].second))
            outlets[n + 1] = outlet;
    }
    if (outlets.size() != 6)
        return; // a device seed without the demo's decoders
    plan.rows<SimTvwall>(simcollection::kTvwall).push_back(wall);
    auto &screens = plan.rows<SimTvwallScreen>(simcollection::kTvwallScreen);
    for (const auto &[screenNo, outlet] : outlets) {
        SimTvwallScreen row = screenRow(wall, screenNo, *outlet);
        row.id = screenNo;
        screens.push_back(row);
    }
    const qint64 now = WallClock::currentMSecsSinceEpoch();
    auto &windows = plan.rows<SimTvwallWindow>(simcollection::kTvwallWindow);
    auto &strategies = plan.rows<SimTvwallStrategy>(simcollection::kTvwallStrategy);
    std::map<int, int> decoderWindows; // decoder -> windows given
    int winNo = 0;
    const auto seedWindow = [&](const DemoWindow &d) {
        SimTvwallWindow row;
        row.id = d.id;
        ++winNo;
        TelvarTvwallWindowInfo info;
        info.set_id(row.id);
        info.set_p_wall_no(wall.id);
        info.set_p_win_no(winNo);
        info.set_win_scale_x(d.x);
        info.set_win_scale_y(d.y);
        info.set_win_scale_w(d.w);
        info.set_win_scale_h(d.h);
        info.set_win_layout(d.layout);
        info.set_top_level(winNo);
        row.set_window(info);
        std::vector<ST_MSGDecoderWindowInfo> entries;
        for (const int screenNo : d.screens) {
            const int decoder = outlets.at(screenNo)->get_device_id();
            if (std::any_of(entries.begin(), entries.end(), [&](const auto &e) { return e.get_decoder_id() == decoder; }))
                continue;
            ST_MSGDecoderWindowInfo e;
            e.set_decoder_id(decoder);
            e.set_wall_no(wall.id);
            e.set_x(int(d.x * 3 * 1920));
            e.set_y(int(d.y * 2 * 1920));
            e.set_w(int(d.w * 3 * 1920));
            e.set_h(int(d.h * 2 * 1920));
            e.set_decoder_win_no(++decoderWindows[decoder]);
            entries.push_back(e);
        }
        row.set_decoders(entries);
        windows.push_back(row);
        int subNo = 0;
        for (const DemoWindow::Sub &sub : d.subs) {
            SimTvwallStrategy s;
            s.set_window_id(row.id);
            s.set_sub_no(++subNo);
            s.set_play_time(sub.playTime);
            s.set_play_status(sub.status);
            s.set_tour_since(now);
            // Started one after another, as an operator fills a wall: each
            // sub-window counts frames of its own.
            s.set_decode_since(now - (row.id * 10 + subNo) * 7000);
            std::vector<ST_MSGWallWindowStrategyStreamInfo> sources;
            for (const char *camera : sub.cameras) {
                if (const TelvarChannel *c = channelOf(camera, 1)) {
                    ST_MSGWallWindowStrategyStreamInfo source;
                    source.set_channel_uid(c->get_channel_uid());
                    source.set_stream_type(sub.stream);
                    sources.push_back(source);
                }
            }
            s.set_sources(sources);
            strategies.push_back(s);
        }
    };
    for (const DemoWindow &d : kDemoWindows)
        seedWindow(d);
    plan.since(2);
    for (const DemoWindow &d : kWindowsV2)
        seedWindow(d);
}

} // namespace simvideowall
