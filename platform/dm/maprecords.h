#pragma once

// Electronic maps.

#include "dm/telvardata.h"

// One map of the tree of maps: the root "001", GIS nodes (areas of the one
// geographic map) and picture maps, each child coded by its parent's code and
// a three-digit index. A picture map's picture lives in the server's file
// store under map_file. Seen with its organisation; the GIS root, which has
// no picture, by everyone who may read maps.
class TelvarLocalMap : public TelvarData
{
    TELVAR_RECORD(TelvarLocalMap, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, map_name)
    // The file store's name of the picture, e.g. "maps/harbour.png": the
    // map's url, unique since the server hands the names out.
    TELVAR_FIELD(std::string, map_file)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    // The parent map; the root's own id.
    TELVAR_FIELD(int, parent_map_id, 0)
    // Pixels of the picture.
    TELVAR_FIELD(int, map_width, 0)
    TELVAR_FIELD(int, map_height, 0)
    TELVAR_FIELD(std::string, note)
    // "001" for the root, else the parent's code and three digits.
    TELVAR_FIELD(std::string, local_map_code)
    // kGisMap or kPictureMap.
    TELVAR_FIELD(int, local_map_type, 2)
    // A picture map: its hot spot on the parent (scene coordinates of the
    // parent's picture, or longitude and latitude under a GIS map). A GIS
    // map: the longitude and latitude of its view's centre.
    TELVAR_FIELD(double, local_map_postion_x, 0.0)
    TELVAR_FIELD(double, local_map_position_y, 0.0)
    // GIS maps: the tile zoom level of the view.
    TELVAR_FIELD(int, local_map_zoomlevel, 4)

public:
    static constexpr int kGisMap = 1;
    static constexpr int kPictureMap = 2;

    std::string get_local_map_name() const { return map_name; }
    void set_local_map_name(const std::string &v) { map_name = v; }
    std::string get_local_map_url() const { return map_file; }
    void set_local_map_url(const std::string &v) { map_file = v; }
    std::string get_local_map_note() const { return note; }
    void set_local_map_note(const std::string &v) { note = v; }
    int get_local_map_width() const { return map_width; }
    void set_local_map_width(int v) { map_width = v; }
    int get_local_map_height() const { return map_height; }
    void set_local_map_height(int v) { map_height = v; }
    bool isRoot() const { return parent_map_id == id; }
};
