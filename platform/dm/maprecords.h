#pragma once

// Electronic maps.

#include "dm/telvardata.h"

// A map picture and where it hangs in the organisation tree. The picture
// lives in the server's file store under map_file.
class TelvarLocalMap : public TelvarData
{
    TELVAR_RECORD(TelvarLocalMap, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, map_name)
    // The file store's name of the picture, e.g. "maps/harbour.png".
    TELVAR_FIELD(std::string, map_file)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    // A map opened from a hot spot of another map; 0 for a top map.
    TELVAR_FIELD(int, parent_map_id, 0)
    // Pixels of the picture.
    TELVAR_FIELD(int, map_width, 0)
    TELVAR_FIELD(int, map_height, 0)
    TELVAR_FIELD(std::string, note)
};
