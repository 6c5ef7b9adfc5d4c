#pragma once

// The tree of electronic maps as the side tool box's map page, without the
// tool box knowing the maps: the map area provides the MapTreePage service
// (serviceregistry.h, in registerMapPages) and ZNToolBox makes its map page
// with it. Whoever asks for the page and knows the maps casts it back to
// the map kit's GisMapTreeView.

#include <functional>

class QWidget;

class MapTreePage
{
public:
    // The page, owned by parent; null when nobody provides it.
    using Factory = std::function<QWidget *(QWidget *parent)>;
};
