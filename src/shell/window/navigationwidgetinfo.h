#pragma once

#include "clientlib/widgets/pageparams.h"

#include <QtCore/QMetaType>
#include <QtCore/QVector>

// The saved state of one top-level window: what the window manager collects
// from each window and what "LastSaveConfig.xml" keeps of it.
struct NavigationWidgetInfo
{
    bool bMainFlag = false; // the main window (tray, logout confirmation, quit save)
    int X = 0;              // QWidget::geometry(), global coordinates
    int Y = 0;
    int Width = 0;          // 0 or less: no size was saved
    int Height = 0;
    int WndState = 1;       // 0 normal, 1 maximised
    QVector<PREVIEWCONFIGPARAM> previewParams; // one per preview page to reopen
};

// Equal when the flags and the geometry are equal, the entry lists have the
// same length and every entry of a has an equal entry somewhere in b: the
// order of the entries does not matter, so a window whose tabs were merely
// moved does not count as changed.
bool operator==(const NavigationWidgetInfo &a, const NavigationWidgetInfo &b);
inline bool operator!=(const NavigationWidgetInfo &a, const NavigationWidgetInfo &b) { return !(a == b); }

// Two preview entries are the same when every field is equal, the
// (channel, window) pairs of a all occur in b and the picture-in-picture
// texts of a all occur in b, with lists of equal length.
bool samePreviewEntry(const PREVIEWCONFIGPARAM &a, const PREVIEWCONFIGPARAM &b);

Q_DECLARE_METATYPE(NavigationWidgetInfo)
