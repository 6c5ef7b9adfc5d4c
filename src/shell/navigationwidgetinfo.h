#pragma once

#include "clientrecords.h"

#include <QtCore/QVector>

// The saved state of one top-level window: geometry, state and the preview
// pages to reopen.
struct NavigationWidgetInfo
{
    bool bMainFlag = false;
    int X = 0;
    int Y = 0;
    int Width = 0;  // 0 or less: no size saved
    int Height = 0;
    int WndState = 1; // 0 normal, 1 maximised
    QVector<PREVIEWCONFIGPARAM> previewParams;
};
