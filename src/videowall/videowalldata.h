#pragma once

// What the wall's widgets keep of one sub-window: its numbers, tour
// interval, play status (0 stopped, 1 decoding with the tour running, 2
// decoding with the tour held), its sources in tour order and the decoder
// windows that show it. Copied by value between the window, the canvas, the
// page and its dialogs.

#include "dm/videowallrecords.h"

#include <QtCore/QMetaType>
#include <QtCore/QRectF>

#include <vector>

struct VideoWallSubWindowData
{
    int wallNo = telvar::kUnsetInt;
    int winNo = telvar::kUnsetInt;
    int subNo = telvar::kUnsetInt;
    int playTime = 10;
    int playStatus = 1;
    std::vector<ST_MSGWallWindowStrategyStreamInfo> streams;
    std::vector<ST_MSGDecoderWindowPair> decoderWindows;

    // The strategy a request sends for it: numbers, interval, status and
    // sources; no decoder windows.
    ST_MSGTvwallWindowStrategy strategy() const
    {
        ST_MSGTvwallWindowStrategy s;
        TelvarTvwallStreamStrategy st;
        st.set_p_wall_no(wallNo);
        st.set_p_win_no(winNo);
        st.set_p_win_sub_no(subNo);
        st.set_play_time(playTime);
        st.set_play_status(playStatus);
        s.set_strategy(st);
        s.set_sources(streams);
        return s;
    }
    // What binding one more source sends: that source alone, the tour
    // running at 10 s.
    ST_MSGTvwallWindowStrategy bindStrategy(const ST_MSGWallWindowStrategyStreamInfo &source) const
    {
        VideoWallSubWindowData sent = *this;
        sent.playStatus = 1;
        sent.playTime = 10;
        sent.streams = {source};
        return sent.strategy();
    }
};

// What the wall's widgets keep of one window: the server's record of it,
// and whether it is the canvas's selected (topmost) window.
struct VideoWallWindowData
{
    bool selected = false;
    int id = telvar::kUnsetInt;
    int wallNo = telvar::kUnsetInt;
    int winNo = telvar::kUnsetInt;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double scaleW = 1.0;
    double scaleH = 1.0;
    // Sub-windows (1, 2, 4, 6, 8, 9, 16, 25 or 36).
    int layout = 1;
    int topLevel = telvar::kUnsetInt;
    int largeStatus = 0;
    int largeWinNo = 1;
    // One entry per decoder under the window.
    std::vector<ST_MSGDecoderWindowInfo> decoders;

    QRectF scales() const { return QRectF(scaleX, scaleY, scaleW, scaleH); }
    // What opening the window sends: wall, number, place, one sub-window, level.
    TelvarTvwallWindowInfo openingRecord() const
    {
        TelvarTvwallWindowInfo info;
        info.set_p_wall_no(wallNo);
        info.set_p_win_no(winNo);
        info.set_win_scale_x(scaleX);
        info.set_win_scale_y(scaleY);
        info.set_win_scale_w(scaleW);
        info.set_win_scale_h(scaleH);
        info.set_win_layout(1);
        info.set_large_status(0);
        info.set_large_win_no(1);
        info.set_top_level(topLevel);
        return info;
    }
    // The first sub-window of a window just opened: its numbers and the
    // decoder windows the opening answered.
    VideoWallSubWindowData firstSubWindow() const
    {
        VideoWallSubWindowData sub;
        sub.wallNo = wallNo;
        sub.winNo = winNo;
        sub.subNo = 1;
        for (const ST_MSGDecoderWindowInfo &d : decoders) {
            ST_MSGDecoderWindowPair p;
            p.set_decoder_id(d.get_decoder_id());
            p.set_decoder_win_no(d.get_decoder_win_no());
            sub.decoderWindows.push_back(p);
        }
        return sub;
    }
    void setScales(const QRectF &s)
    {
        scaleX = s.x();
        scaleY = s.y();
        scaleW = s.width();
        scaleH = s.height();
    }
};

Q_DECLARE_METATYPE(VideoWallSubWindowData)
Q_DECLARE_METATYPE(VideoWallWindowData)
