#pragma once

// Addresses of the platform's media service: the RTSP address a player
// opens for a channel's live or recorded video, the address of a recorded
// play's single frames, and the talk (intercom) address of a camera.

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
    // Recorded play: 0 forward, 1 backward (the record time counts down from
    // play_time and the stream ends at start_time).
    TELVAR_FIELD(int, play_direction, 0)
};

class TelvarGetPlayUrlResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetPlayUrlResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::string, url)
    // The token inside the address; valid for a while and only for this play.
    TELVAR_FIELD(std::string, token)
    // Recorded play: where the play's single frames are read (stepping frame
    // by frame while paused), http://host:port/record/<token>; empty for live.
    TELVAR_FIELD(std::string, frame_url)
};

// Opens a two-way talk with a channel's camera: the answer names the talk
// endpoint, "talk://host:port", and the token a connection there shows
// first. One talk per channel at a time; it ends with StopTalk, when its
// connection closes, or with the session.
class TelvarStartTalkRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarStartTalkRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, channel_id, telvar::kUnsetInt)
};

class TelvarStartTalkResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarStartTalkResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::string, url)
    TELVAR_FIELD(std::string, token)
    // The sound both ways: 16-bit signed little-endian samples, one channel.
    TELVAR_FIELD(int, sample_rate, 8000)
};

class TelvarStopTalkRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarStopTalkRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, token)
};

class TelvarStopTalkResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarStopTalkResponseMessage, TelvarResponseMessage)
};
