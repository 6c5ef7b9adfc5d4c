#pragma once

// The wall canvas's windows to and from the server's records.

#include "message/videowallmessages.h"
#include "videowall/videowalldata.h"

#include <QtCore/QRect>
#include <QtCore/QRectF>

#include <map>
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
// The decoder windows that show sub-window n of the window windowId, from
// a re-read of it; false when the answer names none.
bool decoderWindowsOf(const TelvarGetTvwallWindowInfoResponseMessage &answer, int windowId, int n,
                      std::vector<ST_MSGDecoderWindowPair> *pairs);
// The window's entries learn their decoders' window numbers from a re-read
// of the window windowId (its first strategy's decoder windows).
void takeDecoderWindowNumbers(const TelvarGetTvwallWindowInfoResponseMessage &answer, int windowId,
                              std::vector<ST_MSGDecoderWindowInfo> *decoders);
// What re-reading the window asks: the wall's window by its id, with its
// sub-windows' strategies.
TelvarGetTvwallWindowInfoRequestMessage rereadRequest(const VideoWallWindowData &data);
// Splits the window into count sub-windows on its decoders.
TelvarSetVideoWindowToSubVideoWindowRequestMessage splitRequest(const VideoWallWindowData &data, int count);
// A moved or resized window, at scales (fractions of the canvas) over the
// decoders given, with the sources of every sub-window that has some.
// Operation 1 keeps the window's decoders (their entries moved), 2 puts it
// on other decoders.
TelvarSetVideoWallWindowPositionRequestMessage
positionRequest(const VideoWallWindowData &data, const std::map<int, std::vector<ST_MSGWallWindowStrategyStreamInfo>> &sources,
                const std::vector<ST_MSGDecoderWindowInfo> &decoders, const QRectF &scales, int operation);
// The decode status of a sub-window's own decoder windows.
TelvarGetDecoderWindowDecodeStatusInfoRequestMessage decodeStatusRequest(const VideoWallSubWindowData &sub);
} // namespace videowall
