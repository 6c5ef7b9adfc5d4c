#pragma once

// Addresses of the platform's media service: the RTSP address a player
// opens for a channel's live or recorded video.

#include "message/telvarmessage.h"

class TelvarGetPlayUrlRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetPlayUrlRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, channel_id, telvar::kUnsetInt)
    // 1 main, 2 secondary.
    TELVAR_FIELD(int, stream_id, 1)
    // 32 live, 16 recorded.
    TELVAR_FIELD(int, play_type, 32)
    // Recorded play, "yyyy-MM-dd hh:mm:ss": the window and where to start.
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(std::string, play_time)
    // 0 .. 6 for 1/8x .. 8x, 3 normal.
    TELVAR_FIELD(int, speed_index, 3)
    // The token of the address this play continues (a seek or a speed
    // change of the same play); empty for a new play.
    TELVAR_FIELD(std::string, continue_token)
    // Why a continued play reopens: "resume" after a pause; empty lets the
    // server tell a seek from a speed change.
    TELVAR_FIELD(std::string, reason)
};

class TelvarGetPlayUrlResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetPlayUrlResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::string, url)
    // The token inside the address; valid for a while and only for this play.
    TELVAR_FIELD(std::string, token)
};
