#pragma once

// What a platform server reports about itself: its host's load and what it
// serves at the moment (signed-in users, connected devices, stream relays,
// snapshot sources).

#include "dm/telvardata.h"

// Processor load of a server's host, in percent.
class TelvarCPU : public TelvarData
{
    TELVAR_RECORD(TelvarCPU, TelvarData)
    // The whole host.
    TELVAR_FIELD(int, total_percent, 0)
    // The server's own process.
    TELVAR_FIELD(int, server_percent, 0)
};

// Memory of a server's host, in MB.
class TelvarMemory : public TelvarData
{
    TELVAR_RECORD(TelvarMemory, TelvarData)
    TELVAR_FIELD(int, total_mb, 0)
    TELVAR_FIELD(int, used_mb, 0)
    // The server's own process.
    TELVAR_FIELD(int, server_mb, 0)
};

// A user signed in to a central server.
class TelvarOnlineUser : public TelvarData
{
    TELVAR_RECORD(TelvarOnlineUser, TelvarData)
    TELVAR_FIELD(std::string, user_name)
    TELVAR_FIELD(std::string, ip)
    TELVAR_FIELD(int, port, 0)
    // "yyyy-MM-dd hh:mm:ss", local time of the server.
    TELVAR_FIELD(std::string, login_time)
    // Seconds since the login.
    TELVAR_FIELD(int, online_time, 0)
};

// A device connected to a central server.
class TelvarOnlineDevice : public TelvarData
{
    TELVAR_RECORD(TelvarOnlineDevice, TelvarData)
    TELVAR_FIELD(std::string, device_name)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(std::string, ip)
    TELVAR_FIELD(int, port, 0)
    TELVAR_FIELD(std::string, login_time)
    TELVAR_FIELD(int, online_time, 0)
};

// A stream a media distribution server relays to a client.
class TelvarRelay : public TelvarData
{
    TELVAR_RECORD(TelvarRelay, TelvarData)
    TELVAR_FIELD(std::string, channel_uid)
    // The client the stream goes to.
    TELVAR_FIELD(std::string, ip)
    TELVAR_FIELD(int, port, 0)
    // kbit/s
    TELVAR_FIELD(int, input_bitrate, 0)
    TELVAR_FIELD(int, output_bitrate, 0)
    TELVAR_FIELD(std::string, request_time)
};

// A channel an analysis server takes snapshots from, with its counts.
class TelvarSnap : public TelvarData
{
    TELVAR_RECORD(TelvarSnap, TelvarData)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(std::string, ip)
    TELVAR_FIELD(int, port, 0)
    TELVAR_FIELD(int, face_snap_count, 0)
    TELVAR_FIELD(int, face_valid_count, 0)
    TELVAR_FIELD(int, body_snap_count, 0)
    TELVAR_FIELD(int, body_valid_count, 0)
    TELVAR_FIELD(std::string, login_time)
};
