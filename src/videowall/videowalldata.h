#pragma once

// What the wall's widgets keep of one sub-window: its numbers, tour
// interval, play status (0 stopped, 1 decoding with the tour running, 2
// decoding with the tour held), its sources in tour order and the decoder
// windows that show it. Copied by value between the window, the canvas, the
// page and its dialogs.

#include "dm/videowallrecords.h"

#include <QtCore/QMetaType>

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

Q_DECLARE_METATYPE(VideoWallSubWindowData)
