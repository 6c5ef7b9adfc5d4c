#pragma once

// Video walls: the wall's size, the screens' outlets, the outlets' output
// settings, the windows and what their sub-windows show, and the decoders'
// status of a window. Every request needs the video wall page.

#include "dm/videowallrecords.h"
#include "message/telvarmessage.h"

class TelvarGetTvwallInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetTvwallInfoRequestMessage, TelvarRequestMessage)
};

// The first wall is the wall; empty while none was set.
class TelvarGetTvwallInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetTvwallInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarTvwallInfo>, walls)
};

class TelvarAddTvwallInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddTvwallInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarTvwallInfo, wall)
public:
    void setwallInfo(const TelvarTvwallInfo &w) { wall = w; }
};

// Rows and columns 1 to 16. A smaller wall drops the associations of the
// screens outside it.
class TelvarSetTvwallInfoRequestMessage : public TelvarAddTvwallInfoRequestMessage
{
    TELVAR_MESSAGE(TelvarSetTvwallInfoRequestMessage, TelvarAddTvwallInfoRequestMessage)
};

class TelvarSetTvwallInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetTvwallInfoResponseMessage, TelvarResponseMessage)
};

class TelvarGetTvwallScreenInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetTvwallScreenInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, wall_no, telvar::kUnsetInt)
};

// Associations of outlets the session sees, by screen number.
class TelvarGetTvwallScreenInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetTvwallScreenInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarTvwallScreenInfo>, screens)
};

// One outlet onto one screen: a screen inside the grid, not fed yet, and an
// outlet that feeds no other screen.
class TelvarAddHKDecoderDisplayPositionRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddHKDecoderDisplayPositionRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(ST_MSVideoWallDisplayPosition, position)
    TELVAR_FIELD(TelvarTvwallScreenInfo, screen)
public:
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setPScreenInfo(const TelvarTvwallScreenInfo &info) { screen = info; }
};

class TelvarAddHKDecoderDisplayPositionResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddHKDecoderDisplayPositionResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// Cancels the associations of the listed outlets (an entry whose screen
// record names an id cancels that association); the list may be empty.
class TelvarDelHKDecoderDisplayPositionRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelHKDecoderDisplayPositionRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<ST_MSGPlatformScreenAndDecoderDisplayNoInfo>, screens)
public:
    void setScreenInfoList(const std::vector<ST_MSGPlatformScreenAndDecoderDisplayNoInfo> &list) { screens = list; }
};

class TelvarDelHKDecoderDisplayPositionResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelHKDecoderDisplayPositionResponseMessage, TelvarResponseMessage)
};

class TelvarGetHKDecoderDisplayOutVideoParamsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetHKDecoderDisplayOutVideoParamsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(int, display_no, telvar::kUnsetInt)
public:
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
};

class TelvarGetHKDecoderDisplayOutVideoParamsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetHKDecoderDisplayOutVideoParamsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGDecoderDisplayOutVideoParam, param)
};

// The outlet's video format (kind 701: 0 to 2) or resolution (kind 703: a
// value of the outlet's list); the kind must be the outlet's.
class TelvarSetHKDecoderDisplayOutVideoParamsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetHKDecoderDisplayOutVideoParamsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(int, display_no, telvar::kUnsetInt)
    TELVAR_FIELD(int, param_kind, telvar::kUnsetInt)
    TELVAR_FIELD(int, value, 0)
public:
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
};

class TelvarSetHKDecoderDisplayOutVideoParamsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetHKDecoderDisplayOutVideoParamsResponseMessage, TelvarResponseMessage)
};

class TelvarGetTvwallWindowInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetTvwallWindowInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, wall_no, telvar::kUnsetInt)
    // kUnsetInt: every window of the wall.
    TELVAR_FIELD(int, window_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, kind, 2)
};

// In stacking order, lowest first.
class TelvarGetTvwallWindowInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetTvwallWindowInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGTvwallWindowAndStrategy>, windows)
};

class TelvarOperateWindowRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarOperateWindowRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGOperateWindowInfo, operate)
public:
    void setOperateDeviceInfo(const ST_MSGOperateWindowInfo &info) { operate = info; }
};

// A window on the decoders under it; refused with DecoderNoFreeWindow when
// one of them has no window left.
class TelvarAddTvwallWindowInfoRequestMessage : public TelvarOperateWindowRequestMessage
{
    TELVAR_MESSAGE(TelvarAddTvwallWindowInfoRequestMessage, TelvarOperateWindowRequestMessage)
};

class TelvarAddTvwallWindowInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddTvwallWindowInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, window_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_MSGDecoderWindowInfo>, decoders)
};

// Kind 1 one window (by id), 2 every window of the wall (by wall number).
class TelvarCloseVideoWallWindowRequestMessage : public TelvarOperateWindowRequestMessage
{
    TELVAR_MESSAGE(TelvarCloseVideoWallWindowRequestMessage, TelvarOperateWindowRequestMessage)
    TELVAR_FIELD(int, close_kind, 1)
};

class TelvarCloseVideoWallWindowResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarCloseVideoWallWindowResponseMessage, TelvarResponseMessage)
};

// The window's new top_level; the decoder entries' raise flag says which way.
class TelvarSetDecoderWindowTopOrBottomRequestMessage : public TelvarOperateWindowRequestMessage
{
    TELVAR_MESSAGE(TelvarSetDecoderWindowTopOrBottomRequestMessage, TelvarOperateWindowRequestMessage)
};

class TelvarSetDecoderWindowTopOrBottomResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetDecoderWindowTopOrBottomResponseMessage, TelvarResponseMessage)
};

// A moved or resized window: its scales and layout, the sources of each
// sub-window that has some; operation 1 same decoders, 2 decoders changed.
class TelvarSetVideoWallWindowPositionRequestMessage : public TelvarOperateWindowRequestMessage
{
    TELVAR_MESSAGE(TelvarSetVideoWallWindowPositionRequestMessage, TelvarOperateWindowRequestMessage)
    using SourceMap = std::map<int, std::vector<ST_MSGWallWindowStrategyStreamInfo>>;
    TELVAR_FIELD(SourceMap, sources)
    TELVAR_FIELD(int, operation, 1)
public:
    void setwinNoMapUIDList(const SourceMap &map) { sources = map; }
};

class TelvarSetVideoWallWindowPositionResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetVideoWallWindowPositionResponseMessage, TelvarResponseMessage)
};

// A new layout of the window; refused with DecoderNoFreeWindow when the
// decoders cannot split that far.
class TelvarSetVideoWindowToSubVideoWindowRequestMessage : public TelvarOperateWindowRequestMessage
{
    TELVAR_MESSAGE(TelvarSetVideoWindowToSubVideoWindowRequestMessage, TelvarOperateWindowRequestMessage)
};

class TelvarSetVideoWindowToSubVideoWindowResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetVideoWindowToSubVideoWindowResponseMessage, TelvarResponseMessage)
};

// The status of the decoder windows named by the entries.
class TelvarGetDecoderWindowDecodeStatusInfoRequestMessage : public TelvarOperateWindowRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDecoderWindowDecodeStatusInfoRequestMessage, TelvarOperateWindowRequestMessage)
};

// One record of VideoWallDecodeStatus::kSize bytes per entry.
class TelvarGetDecoderWindowDecodeStatusInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDecoderWindowDecodeStatusInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<QByteArray>, statuses)
};

// Adds sources to a sub-window (kept once each, in tour order).
class TelvarBindDeviceToWallWindowStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarBindDeviceToWallWindowStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGTvwallWindowStrategy, strategy)
public:
    void setPtvwallWindowStrategyInfo(const ST_MSGTvwallWindowStrategy &s) { strategy = s; }
};

class TelvarBindDeviceToWallWindowStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarBindDeviceToWallWindowStrategyResponseMessage, TelvarResponseMessage)
};

// Scope 1: the sub-window's interval, status and sources' streams; 3: the
// play status of every sub-window of the wall.
class TelvarSetDeviceToWallWindowStrategyRequestMessage : public TelvarBindDeviceToWallWindowStrategyRequestMessage
{
    TELVAR_MESSAGE(TelvarSetDeviceToWallWindowStrategyRequestMessage, TelvarBindDeviceToWallWindowStrategyRequestMessage)
    TELVAR_FIELD(int, scope, 1)
};

class TelvarSetDeviceToWallWindowStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetDeviceToWallWindowStrategyResponseMessage, TelvarResponseMessage)
};

// Removes the listed sources from the sub-window.
class TelvarUnbindDeviceToWallWindowStrategyRequestMessage : public TelvarBindDeviceToWallWindowStrategyRequestMessage
{
    TELVAR_MESSAGE(TelvarUnbindDeviceToWallWindowStrategyRequestMessage, TelvarBindDeviceToWallWindowStrategyRequestMessage)
};

class TelvarUnbindDeviceToWallWindowStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarUnbindDeviceToWallWindowStrategyResponseMessage, TelvarResponseMessage)
};
