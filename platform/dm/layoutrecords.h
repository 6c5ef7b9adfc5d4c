#pragma once

// Saved layouts: window arrangements of the live view with the channels
// placed in their windows, kept on the server per user.

#include "dm/telvardata.h"

// One channel of a layout: which window (from 1) shows it. The name is the
// channel's name when the layout was read; the server keeps only the ids.
class TelvarLayoutChannel : public TelvarData
{
    TELVAR_RECORD(TelvarLayoutChannel, TelvarData)
    TELVAR_FIELD(int, channel_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, window_no, 0)
    TELVAR_FIELD(std::string, channel_name)
};

class TelvarLayout : public TelvarData
{
    TELVAR_RECORD(TelvarLayout, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    // The owner; the server sets it from the session.
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, layout_name)
    // The window arrangement: 0 one window, 12 two, 1 four, 2 and 3 six,
    // 4 eight, 5 nine, 6 sixteen, 7 thirty-two, 8 sixty-four.
    TELVAR_FIELD(int, layout_model, 1)
    // Tour interval: 0 none, 1 5 s, 2 10 s, 3 30 s, 4 60 s.
    TELVAR_FIELD(int, polling_time, 0)
    // In window order, and in row order inside a window.
    TELVAR_FIELD(std::vector<TelvarLayoutChannel>, channels)
};
