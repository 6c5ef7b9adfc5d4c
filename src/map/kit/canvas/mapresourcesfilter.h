#pragma once

// What the map's resource filter lets the canvas show: cameras with their
// view sector or without, online and offline ones, of the listed channel
// types (a channel of type 6 counts as type 1). The filter panel that edits
// it keeps it in "mapconfig.ini".

#include <QtCore/QList>
#include <QtCore/QMetaType>

struct MapResourcesFilter
{
    bool mapAlarm = true;
    bool showArea = true;
    bool showOnline = true;
    bool showOffline = true;
    QList<int> channelTypes;
};

Q_DECLARE_METATYPE(MapResourcesFilter)
