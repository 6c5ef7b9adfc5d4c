#pragma once

// Pieces the wall's dialogs and the screen grid share.

#include "dm/deviceparamrecords.h"

class QHBoxLayout;
class QLabel;
class QWidget;
class TelvarChannel;

namespace videowall {
// An outlet as requests name it: its uid and its decoder's id.
ST_MsgChannelUidInfo outletIdentity(const TelvarChannel &outlet);
// A dialog's title row: the settings icon (when asked for), the title label
// "labelTitle" and the close button "pushButtonClose" at the right.
QHBoxLayout *titleRow(QWidget *dialog, bool withIcon, QLabel **title);
} // namespace videowall
