#pragma once

// Pieces the wall's dialogs and the screen grid share.

#include "dm/deviceparamrecords.h"
#include "dm/videowallrecords.h"

#include <vector>

class QHBoxLayout;
class QMimeData;
class QLabel;
class QWidget;
class TelvarChannel;

namespace videowall {
// An outlet as requests name it: its uid and its decoder's id.
ST_MsgChannelUidInfo outletIdentity(const TelvarChannel &outlet);
// Where an outlet shows on wall wallNo: its display number there (no
// rectangle yet).
ST_MSVideoWallDisplayPosition outletPosition(int wallNo, const TelvarChannel &outlet);
// A dialog's title row: the settings icon (when asked for), the title label
// "labelTitle" and the close button "pushButtonClose" at the right.
QHBoxLayout *titleRow(QWidget *dialog, bool withIcon, QLabel **title);
// The cameras of a drag from the device tree that a wall window may show,
// in drag order: nodes that stand for a playable channel, of no face
// panel, on no decoder outlet, neither missing nor without its device.
std::vector<const TelvarChannel *> droppedSources(const QMimeData *mime);
// A dropped camera as a window's source: pulled with sub stream 1.
ST_MSGWallWindowStrategyStreamInfo droppedSource(const std::string &channelUid);
} // namespace videowall
