#pragma once

// The rules of the tree of maps, without widgets: codes, depth, re-coding
// after a move, the path label, the tree's order, and the values a camera's
// placement writes. Pages, dialogs and the map tree call them with the map
// list the map manager keeps.
//
// A map's code is its parent's code followed by a three-digit index; the
// root is "001". The tree stays within six levels (codes of up to 18 digits).

#include "dm/maprecords.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QString>

#include <string>
#include <unordered_map>
#include <vector>

namespace MapRules {

enum class CodeRefusal {
    None,
    MissingParent, // the parent is not in the list
    NoFreeIndex,   // indices 2 to 999 are all taken under the parent
};

// The code of a new child of parentId: "001" for the first map of an empty
// list; index 1 for a parent's first child, else the smallest free index
// from 2 to 999. Empty, with the reason in *why, when refused.
QString organizeMapCode(const std::vector<TelvarLocalMap> &maps, int parentId, CodeRefusal *why = nullptr);

inline bool isGis(const TelvarLocalMap &map)
{
    return map.get_local_map_type() == TelvarLocalMap::kGisMap;
}

// A copy of the map with that id, or an empty record (id unset).
TelvarLocalMap findMapInList(const std::vector<TelvarLocalMap> &maps, int id);
// The name of the first map with that code; empty when none.
QString mapNameByCode(const std::vector<TelvarLocalMap> &maps, const QString &code);
// Some other map has this one as its parent.
bool hasSubMap(const std::vector<TelvarLocalMap> &maps, int id);

// Adding a picture map below selectedId: with more than 5 maps, the walk to
// the root takes more than 4 steps.
bool pictureMapTooDeep(const std::vector<TelvarLocalMap> &maps, int selectedId);
// Adding a GIS map below a map of this code.
bool gisNodeTooDeep(const QString &selectedCode);

// The maps below oldCode (not the map itself) with that leading part
// replaced by newCode: what a moved map's descendants are sent as.
std::vector<TelvarLocalMap> recodeDescendants(const std::vector<TelvarLocalMap> &maps, const QString &oldCode,
                                              const QString &newCode);

// Whether newParentId is mapId itself or one of the maps below it: a map
// cannot move there. An unknown map or parent is no cycle.
bool wouldBeOwnDescendant(const std::vector<TelvarLocalMap> &maps, int mapId, int newParentId);

// "Site>>Building>>Floor 2": the names of the map of code and of its
// ancestors, from the root, up to the first code without a map. Empty for
// an empty code.
QString mapPathLabel(const std::vector<TelvarLocalMap> &maps, const QString &code);

// Shorter codes first, then smaller ids: every parent before its children.
void sortMaps(std::vector<TelvarLocalMap> &maps);

// "x,y" of integers; "x,y" with 6 decimals.
QString pointToText(const QPoint &point);
QString pointFToText(const QPointF &point);
// Split at ","; with fewer than two parts (0, 0); a part that is not a
// number reads as 0.
QPoint textToPoint(const QString &text);
QPointF textToPointF(const QString &text);
// The same read from the stored text itself, without a QString of it (a
// map's thousands of cameras are read at each switch).
QPoint textToPoint(const std::string &text);
QPointF textToPointF(const std::string &text);

// What a channel's placement writes.
struct ChannelPlacement
{
    int mapId = 0;
    std::string position = "0,0";
    std::string point1 = "0,100";
    std::string point2 = "100,0";
};
// Placed at point on mapId (the GIS root on a GIS map): the view points
// 100 to the right, 45 above and below, of the rounded point.
ChannelPlacement placedAt(int mapId, const QPointF &point);
// Moved, or its view turned.
ChannelPlacement movedTo(int mapId, const QPointF &point, const QPoint &point1, const QPoint &point2);
// Taken off its map.
ChannelPlacement removed();

// A camera on the shown map as alarms find it.
struct AlarmCamera
{
    int channelId = 0;
    std::string channelUid;
    std::string deviceUid;
};
// The cameras an alarm of that uid lights: an alarm of the device class
// (deviceWide) every camera of the device of that uid, any other the first
// camera of the channel of that uid.
std::vector<int> camerasLitByAlarm(const std::string &uid, bool deviceWide, const std::vector<AlarmCamera> &cameras);

// The same, found by uid through an index made once per shown map: a
// thousand alarms a second look up their cameras, not walk them.
class AlarmCameraIndex
{
public:
    AlarmCameraIndex() = default;
    explicit AlarmCameraIndex(const std::vector<AlarmCamera> &cameras);
    std::vector<int> lit(const std::string &uid, bool deviceWide) const;

private:
    std::unordered_map<std::string, int> m_byChannel;
    std::unordered_map<std::string, std::vector<int>> m_byDevice;
};

} // namespace MapRules
