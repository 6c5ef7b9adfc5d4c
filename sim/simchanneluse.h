#pragma once

// What a request wants of a channel: the page it is used from and the
// channel privilege of that purpose (the user area's grants: 1 live, 2 PTZ,
// 3 playback, 4 download; 0 where the platform keeps none). Each purpose is
// a row, SIM_CHANNEL_USE(Name, page, privilege), in the part of the area
// that asks for it (sim/handlers/<area>/<area>channeluses.h; those several
// areas ask for in sim/simchanneluses.h); the build gathers the rows into
// kSimChannelUses and refuses a name given twice, naming both places.

#include "dm/pageids.h"

// The page of the live picture: any page the page table marks as playing
// live windows (PageFacts::playsLive).
constexpr int kSimLivePages = 0;

struct SimChannelUse
{
    const char *name = "";
    int page = kSimLivePages;
    int privilege = 0;
};

#define SIM_CHANNEL_USE(Name, page, privilege) inline constexpr SimChannelUse Name{#Name, page, privilege};

struct SimChannelUseList
{
    const SimChannelUse *rows;
    int count;
    const SimChannelUse *begin() const { return rows; }
    const SimChannelUse *end() const { return rows + count; }
};

// Every purpose of every area (generated: <build>/sim/channelusetable.cpp).
extern const SimChannelUseList kSimChannelUses;
