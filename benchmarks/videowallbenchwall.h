#pragma once

// The video wall benchmarks' wall: the demo's wall emptied and grown to
// 4 x 4 screens fed by the 16 outlets of four decoders (a fourth added as an
// operator adds one), with four windows on each screen.

#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/videowallmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace videowallbench {

constexpr int kSide = 4;
const char *const kDecoders[] = {"Control Room Decoder", "Video Wall Decoder", "Lecture Hall Decoder",
                                 "Bench Decoder"};

template<typename Resp, typename Req>
bool send(int handle, Req &req)
{
    Resp resp;
    return DAX_SendReqAndRecvResp(handle, req, resp) == 0;
}

// The decoder's outlets in port order, read from the store.
inline std::vector<TelvarChannel> outletsOf(SimFixture &fixture, const char *decoder)
{
    std::vector<TelvarChannel> result;
    fixture.sim().runTables([&](SimTables &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [&](const TelvarDevice &d) { return d.get_device_name() == decoder; });
        if (!d)
            return;
        result = store.table<TelvarChannel>(simcollection::kChannel).select(
                [&](const TelvarChannel &c) { return c.get_device_id() == d->get_id(); });
    });
    std::sort(result.begin(), result.end(),
              [](const TelvarChannel &a, const TelvarChannel &b) { return a.get_channel_number() < b.get_channel_number(); });
    return result;
}

// The demo's wall emptied and grown to 4 x 4, a fourth decoder added as an
// operator adds one, every screen fed and four windows on each, a quarter
// of it each, split into layoutOf(screen number, quarter) sub-windows.
inline bool buildWall(SimFixture &fixture, int handle, int *windowsOpened,
                      const std::function<int(int screenNo, int quarter)> &layoutOf)
{
    TelvarCloseVideoWallWindowRequestMessage close;
    ST_MSGOperateWindowInfo all;
    TelvarTvwallWindowInfo wallWindow;
    wallWindow.set_p_wall_no(1);
    all.set_window(wallWindow);
    close.setOperateDeviceInfo(all);
    close.set_close_kind(2);
    if (!send<TelvarCloseVideoWallWindowResponseMessage>(handle, close))
        return false;
    for (const char *decoder : {"Control Room Decoder", "Video Wall Decoder"}) {
        for (const TelvarChannel &outlet : outletsOf(fixture, decoder)) {
            TelvarDelHKDecoderDisplayPositionRequestMessage del;
            ST_MSGPlatformScreenAndDecoderDisplayNoInfo e;
            ST_MsgChannelUidInfo info;
            info.set_channel_uid(outlet.get_channel_uid());
            e.set_channel(info);
            del.setScreenInfoList({e});
            send<TelvarDelHKDecoderDisplayPositionResponseMessage>(handle, del); // an outlet on no screen refuses
        }
    }
    TelvarAddDeviceRequestMessage add;
    TelvarDevice decoder;
    decoder.set_device_name("Bench Decoder");
    decoder.set_device_type_id(7);
    decoder.set_device_ip("127.0.0.25");
    decoder.set_device_port(8000);
    decoder.set_access_protocol(5);
    decoder.set_input_number(4);
    decoder.set_group_id(1);
    add.set_device(decoder);
    TelvarAddDeviceResponseMessage added;
    if (DAX_SendReqAndRecvResp(handle, add, added) != 0)
        return false;
    TelvarSetTvwallInfoRequestMessage size;
    TelvarTvwallInfo wall;
    wall.set_p_wall_no(1);
    wall.set_wall_row(kSide);
    wall.set_wall_col(kSide);
    size.setwallInfo(wall);
    if (!send<TelvarSetTvwallInfoResponseMessage>(handle, size))
        return false;
    int screenNo = 0;
    for (const char *name : kDecoders) {
        const std::vector<TelvarChannel> outlets = outletsOf(fixture, name);
        if (outlets.size() != 4)
            return false;
        for (const TelvarChannel &outlet : outlets) {
            ++screenNo;
            TelvarAddHKDecoderDisplayPositionRequestMessage feed;
            ST_MsgChannelUidInfo info;
            info.set_channel_uid(outlet.get_channel_uid());
            feed.setDeviceInfo(info);
            ST_MSVideoWallDisplayPosition position;
            position.set_video_wall_no(1);
            position.set_display_no(outlet.get_channel_number());
            feed.set_position(position);
            TelvarTvwallScreenInfo screen;
            screen.set_p_wall_no(1);
            screen.set_screen_no(screenNo);
            feed.setPScreenInfo(screen);
            if (!send<TelvarAddHKDecoderDisplayPositionResponseMessage>(handle, feed))
                return false;
            const double side = 1.0 / kSide;
            const int row = (screenNo - 1) / kSide, col = (screenNo - 1) % kSide;
            for (int q = 0; q < 4; ++q) {
                ST_MSGOperateWindowInfo open;
                TelvarTvwallWindowInfo w;
                w.set_p_wall_no(1);
                w.set_win_scale_x(col * side + (q % 2) * side / 2);
                w.set_win_scale_y(row * side + (q / 2) * side / 2);
                w.set_win_scale_w(side / 2);
                w.set_win_scale_h(side / 2);
                w.set_win_layout(1);
                open.set_window(w);
                ST_MSGDecoderWindowInfo d;
                d.set_decoder_id(outlet.get_device_id());
                d.set_wall_no(1);
                open.set_decoders({d});
                TelvarAddTvwallWindowInfoRequestMessage req;
                req.setOperateDeviceInfo(open);
                TelvarAddTvwallWindowInfoResponseMessage resp;
                if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
                    return false;
                ++*windowsOpened;
                const int layout = layoutOf(screenNo, q);
                if (layout == 1)
                    continue;
                TelvarSetVideoWindowToSubVideoWindowRequestMessage split;
                ST_MSGOperateWindowInfo s;
                w.set_id(resp.get_window_id());
                w.set_win_layout(layout);
                s.set_window(w);
                split.setOperateDeviceInfo(s);
                if (!send<TelvarSetVideoWindowToSubVideoWindowResponseMessage>(handle, split))
                    return false;
            }
        }
    }
    return true;
}

} // namespace videowallbench
