#pragma once

// The wall canvas's windows to and from the server's records.

#include "message/videowallmessages.h"
#include "videowall/videowalldata.h"

#include <QtCore/QRect>

#include <vector>

namespace videowall {
// A window as the server lists it: its record, and the decoders under it
// from its first strategy's decoder windows.
VideoWallWindowData loadedWindow(const ST_MSGTvwallWindowAndStrategy &record);
// Its sub-windows, one per strategy, in the server's order.
std::vector<VideoWallSubWindowData> loadedSubWindows(const ST_MSGTvwallWindowAndStrategy &record);
// What opening a window over one screen sends: the window's opening record
// and the one decoder feeding the screen, at units (the screen in wall
// units).
TelvarAddTvwallWindowInfoRequestMessage openingRequest(const VideoWallWindowData &data, int decoderId,
                                                       const QRect &units);
// Closes one window (kind 1, the window named by its id) or every window of
// a wall (kind 2, the wall named by its number) on the decoders given.
TelvarCloseVideoWallWindowRequestMessage closeRequest(const TelvarTvwallWindowInfo &window,
                                                      const std::vector<ST_MSGDecoderWindowInfo> &decoders,
                                                      int kind);
} // namespace videowall
