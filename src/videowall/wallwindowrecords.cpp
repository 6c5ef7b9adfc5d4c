#include "videowall/wallwindowrecords.h"

namespace videowall {

VideoWallWindowData loadedWindow(const ST_MSGTvwallWindowAndStrategy &record)
{
    const TelvarTvwallWindowInfo &w = record.get_window();
    VideoWallWindowData d;
    d.id = w.get_id();
    d.wallNo = w.get_p_wall_no();
    d.winNo = w.get_p_win_no();
    d.scaleX = w.get_win_scale_x();
    d.scaleY = w.get_win_scale_y();
    d.scaleW = w.get_win_scale_w();
    d.scaleH = w.get_win_scale_h();
    d.layout = w.get_win_layout();
    d.topLevel = w.get_top_level();
    d.largeStatus = w.get_large_status();
    d.largeWinNo = w.get_large_win_no();
    if (!record.get_strategies().empty()) {
        for (const ST_MSGDecoderWindowPair &p : record.get_strategies().front().get_decoder_windows()) {
            ST_MSGDecoderWindowInfo decoder;
            decoder.set_decoder_id(p.get_decoder_id());
            decoder.set_decoder_win_no(p.get_decoder_win_no());
            d.decoders.push_back(decoder);
        }
    }
    return d;
}

std::vector<VideoWallSubWindowData> loadedSubWindows(const ST_MSGTvwallWindowAndStrategy &record)
{
    const TelvarTvwallWindowInfo &info = record.get_window();
    std::vector<VideoWallSubWindowData> subs;
    for (const ST_MSGTvwallWindowStrategy &s : record.get_strategies()) {
        VideoWallSubWindowData sub;
        sub.wallNo = info.get_p_wall_no();
        sub.winNo = info.get_p_win_no();
        sub.subNo = s.get_strategy().get_p_win_sub_no();
        sub.playStatus = s.get_strategy().get_play_status();
        sub.playTime = s.get_strategy().get_play_time();
        sub.streams = s.get_sources();
        sub.decoderWindows = s.get_decoder_windows();
        subs.push_back(sub);
    }
    return subs;
}

TelvarAddTvwallWindowInfoRequestMessage openingRequest(const VideoWallWindowData &data, int decoderId,
                                                       const QRect &units)
{
    ST_MSGDecoderWindowInfo entry;
    entry.set_decoder_id(decoderId);
    entry.set_wall_no(data.wallNo);
    entry.set_x(units.x());
    entry.set_y(units.y());
    entry.set_w(units.width());
    entry.set_h(units.height());
    ST_MSGOperateWindowInfo operate;
    operate.set_window(data.openingRecord());
    operate.set_decoders({entry});
    TelvarAddTvwallWindowInfoRequestMessage request;
    request.setOperateDeviceInfo(operate);
    return request;
}

TelvarCloseVideoWallWindowRequestMessage closeRequest(const TelvarTvwallWindowInfo &window,
                                                      const std::vector<ST_MSGDecoderWindowInfo> &decoders,
                                                      int kind)
{
    ST_MSGOperateWindowInfo operate;
    operate.set_window(window);
    operate.set_decoders(decoders);
    TelvarCloseVideoWallWindowRequestMessage request;
    request.setOperateDeviceInfo(operate);
    request.set_close_kind(kind);
    return request;
}

} // namespace videowall
