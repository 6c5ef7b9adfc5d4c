#pragma once

// What a map page does in its own way, asked by the map kit's shared page
// (MapPageWidget). Each map page implements it in its own area (page 7 in
// src/map, page 45 in src/monitor) and hands itself over with
// MapPageWidget::setHooks; the kit calls the page only through it.

#include "map/kit/tools/functiontoolwidget.h"

#include <vector>

class TelvarAlarmMessage;

class MapPageHooks
{
public:
    virtual ~MapPageHooks() = default;

    // The maps are known and the root is shown (the first show).
    virtual void mapsKnown() = 0;
    // The shown cameras an alarm lights (deviceWide: an alarm type of the
    // device class), in the order they light.
    virtual std::vector<int> camerasOfAlarm(const TelvarAlarmMessage &alarm, bool deviceWide) = 0;
    // A camera clicked on the map; its blink has stopped already.
    virtual void cameraClicked(int channelId) = 0;
    // The tool bar's full screen: what goes full screen is the page's.
    virtual void toggleFullScreen() = 0;
    // The tools over the canvas, placed for its size.
    virtual void placeMapTools() = 0;
    // A button of the tool bar, before the kit's panels answer it.
    virtual void toolMenuClicked(FunctionToolWidget::ClickStatus status) = 0;
};
