/*
 * Translates between the canvas's window data and the messages exchanged with the server. A listed
 * record becomes one VideoWallWindowData plus one entry per strategy; in the other direction,
 * every request but the re-read wraps its window or decoder entries in an ST_MSGOperateWindowInfo.
 * Nothing here keeps state or sends: the caller sends what it gets and passes the answer back in.
 * The answer to rereadRequest is what decoderWindowsOf and takeDecoderWindowNumbers read.
 */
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
    // front() needs at least one strategy; a window without strategies keeps an empty decoder
    // list.
    if (!record.get_strategies().empty()) {
        for (const ST_MSGDecoderWindowPair &p : record.get_strategies().front().get_decoder_windows()) {
            // Only the decoder's id and window number are known here. The entry's wall number and
            // rectangle are not set, so a request that places the window has to bring its own
            // entries.
            ST_MSGDecoderWindowInfo decoder;
            decoder.set_decoder_id(p.get_decoder_id());
            decoder.set_decoder_win_no(p.get_decoder_win_no());
            d.decoders.push_back(decoder);
        }
    }
    return d;
}

// The wall and window numbers come from the window's record and are repeated in each sub-window,
// so that wallNo, winNo and subNo together name it without its parent. A record without strategies
// gives an empty list.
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
    // No decoder window number is set in this entry; takeDecoderWindowNumbers can put one in from
    // a re-read.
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

// Passes window and kind on as they come. The caller has to fill the field that the kind goes by:
// the id for kind 1, the wall number for kind 2.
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

// A strategy must match on both its sub-window number and its window id. *pairs is written only on
// a match, so after false it still holds what the caller had in it; a match replaces the old
// content, possibly by an empty list.
bool decoderWindowsOf(const TelvarGetTvwallWindowInfoResponseMessage &answer, int windowId, int n,
                      std::vector<ST_MSGDecoderWindowPair> *pairs)
{
    bool found = false;
    for (const ST_MSGTvwallWindowAndStrategy &w : answer.get_windows()) {
        for (const ST_MSGTvwallWindowStrategy &s : w.get_strategies()) {
            if (s.get_strategy().get_p_win_sub_no() == n && s.get_strategy().get_p_win_id() == windowId) {
                *pairs = s.get_decoder_windows();
                found = true;
                break;
            }
        }
    }
    return found;
}

// Entries are matched by decoder id, and only their window number changes. With entries for
// decoders 3 and 5 and an answer that pairs decoder 3 with window 12, the first entry gets 12 and
// the second stays as it was.
void takeDecoderWindowNumbers(const TelvarGetTvwallWindowInfoResponseMessage &answer, int windowId,
                              std::vector<ST_MSGDecoderWindowInfo> *decoders)
{
    for (const ST_MSGTvwallWindowAndStrategy &w : answer.get_windows()) {
        // The test for empty strategies also guards the front() below.
        if (w.get_window().get_id() != windowId || w.get_strategies().empty())
            continue;
        for (const ST_MSGDecoderWindowPair &p : w.get_strategies().front().get_decoder_windows()) {
            for (ST_MSGDecoderWindowInfo &d : *decoders) {
                if (d.get_decoder_id() == p.get_decoder_id())
                    d.set_decoder_win_no(p.get_decoder_win_no());
            }
        }
    }
}

TelvarGetTvwallWindowInfoRequestMessage rereadRequest(const VideoWallWindowData &data)
{
    TelvarGetTvwallWindowInfoRequestMessage reread;
    reread.set_wall_no(data.wallNo);
    reread.set_window_id(data.id);
    reread.set_kind(2);
    return reread;
}

// The count travels as the record's layout, next to the id. data itself is not changed, so
// data.layout keeps the old count until the caller updates it.
TelvarSetVideoWindowToSubVideoWindowRequestMessage splitRequest(const VideoWallWindowData &data, int count)
{
    TelvarTvwallWindowInfo info;
    info.set_id(data.id);
    info.set_win_layout(count);
    ST_MSGOperateWindowInfo operate;
    operate.set_window(info);
    operate.set_decoders(data.decoders);
    TelvarSetVideoWindowToSubVideoWindowRequestMessage request;
    request.setOperateDeviceInfo(operate);
    return request;
}

// The decoders are an argument, not data.decoders, because operation 2 names other ones than the
// window has now. The layout is sent unchanged, and data keeps its old scales.
TelvarSetVideoWallWindowPositionRequestMessage
positionRequest(const VideoWallWindowData &data, const std::map<int, std::vector<ST_MSGWallWindowStrategyStreamInfo>> &sources,
                const std::vector<ST_MSGDecoderWindowInfo> &decoders, const QRectF &scales, int operation)
{
    TelvarTvwallWindowInfo info;
    info.set_id(data.id);
    info.set_win_layout(data.layout);
    info.set_win_scale_x(scales.x());
    info.set_win_scale_y(scales.y());
    info.set_win_scale_w(scales.width());
    info.set_win_scale_h(scales.height());
    ST_MSGOperateWindowInfo operate;
    operate.set_window(info);
    operate.set_decoders(decoders);
    TelvarSetVideoWallWindowPositionRequestMessage request;
    request.setwinNoMapUIDList(sources);
    request.set_operation(operation);
    request.setOperateDeviceInfo(operate);
    return request;
}

// Each entry is named by decoder id and decoder window number, and no window record is set. A
// sub-window without decoder windows gives a request with an empty decoder list.
TelvarGetDecoderWindowDecodeStatusInfoRequestMessage decodeStatusRequest(const VideoWallSubWindowData &sub)
{
    std::vector<ST_MSGDecoderWindowInfo> entries;
    for (const ST_MSGDecoderWindowPair &p : sub.decoderWindows) {
        ST_MSGDecoderWindowInfo e;
        e.set_decoder_id(p.get_decoder_id());
        e.set_decoder_win_no(p.get_decoder_win_no());
        entries.push_back(e);
    }
    ST_MSGOperateWindowInfo operate;
    operate.set_decoders(entries);
    TelvarGetDecoderWindowDecodeStatusInfoRequestMessage request;
    request.setOperateDeviceInfo(operate);
    return request;
}

} // namespace videowall
