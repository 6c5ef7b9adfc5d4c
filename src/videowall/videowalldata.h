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
