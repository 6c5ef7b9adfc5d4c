// The map area's migration of maps and placements an older version stored.

#include "sim/handlers/map.h"

#include "dm/maprecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/map/mapparts.h"
#include "sim/handlers/orga.h"
#include "sim/store/simstore.h"

#include <QtCore/QDebug>

#include <map>
#include <set>
#include <vector>

// The maps and placements as an older version stored them: maps without a
// code were top maps (parent 0), and cameras stood in a picture's pixels from
// its top-left corner. Each such map is coded below the map of the nearest
// organisation above its own that has one, else below the root (a GIS root
// is made when there is none); a hot spot under a GIS map stands by the GIS
// map's default centre, under a picture map along its lower edge. Placements
// on picture maps move to the scene's coordinates, centred on the picture.
void simMigrateMaps(SimStore &store)
{
    using namespace simmap;
    const QString key = QStringLiteral("map.schema");
    if (store.meta(key).toInt() >= 1)
        return;
    auto &maps = store.table<TelvarLocalMap>(simcollection::kMap);
    std::map<int, TelvarLocalMap> byId;
    for (const TelvarLocalMap &m : maps.all())
        byId[m.get_id()] = m;
    std::vector<int> uncoded;
    int rootId = 0;
    for (const auto &[id, m] : byId) {
        if (m.get_local_map_code().empty())
            uncoded.push_back(id);
        else if (isRootCode(m))
            rootId = id;
    }
    const bool ok = store.transaction([&] {
        if (!uncoded.empty() && rootId == 0) {
            TelvarLocalMap root;
            root.map_name = "GIS Map";
            root.note = "this is gis map";
            root.local_map_code = "001";
            root.local_map_type = TelvarLocalMap::kGisMap;
            root.local_map_postion_x = kGisCentre.x();
            root.local_map_position_y = kGisCentre.y();
            if (maps.insert(root) <= 0)
                return;
            root.parent_map_id = root.id;
            maps.update(root);
            rootId = root.id;
            byId[root.id] = root;
        }
        std::map<int, int> parentOrga;
        for (const TelvarGroup &g : store.table<TelvarGroup>(simcollection::kGroup).all())
            parentOrga[g.get_id()] = g.get_parent_id();
        std::map<int, int> mapOfOrga; // the first map of an organisation
        for (const int id : uncoded)
            mapOfOrga.emplace(byId[id].get_group_id(), id);
        const auto parentOf = [&](const TelvarLocalMap &m) {
            if (m.get_parent_map_id() > 0 && m.get_parent_map_id() != m.get_id() && byId.count(m.get_parent_map_id()))
                return m.get_parent_map_id();
            int orga = m.get_group_id();
            for (size_t steps = 0; steps <= parentOrga.size(); ++steps) {
                const auto up = parentOrga.find(orga);
                if (up == parentOrga.end() || up->second == orga)
                    break;
                orga = up->second;
                const auto found = mapOfOrga.find(orga);
                if (found != mapOfOrga.end() && found->second != m.get_id())
                    return found->second;
            }
            return rootId;
        };
        std::map<int, std::set<int>> used; // a parent's children's indices
        for (const auto &[id, m] : byId)
            if (!m.get_local_map_code().empty() && !isRootCode(m))
                used[m.get_parent_map_id()].insert(std::stoi(m.get_local_map_code().substr(m.get_local_map_code().size() - 3)));
        // Parents first: each pass codes the maps whose parent has a code.
        for (bool progress = true; progress;) {
            progress = false;
            for (const int id : uncoded) {
                TelvarLocalMap &m = byId[id];
                if (!m.get_local_map_code().empty())
                    continue;
                const int parentId = parentOf(m);
                const TelvarLocalMap &parent = byId[parentId];
                int index = 1;
                while (used[parentId].count(index))
                    ++index;
                if (parent.get_local_map_code().empty() || index > 999 || parent.get_local_map_code().size() >= 18)
                    continue;
                used[parentId].insert(index);
                m.local_map_code = parent.get_local_map_code() + QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0')).toStdString();
                m.parent_map_id = parentId;
                if (parent.get_local_map_type() == TelvarLocalMap::kGisMap) {
                    m.local_map_postion_x = kGisCentre.x() + 0.01 * (index - 1);
                    m.local_map_position_y = kGisCentre.y();
                } else {
                    m.local_map_postion_x = -parent.get_map_width() / 2.0 + 120.0 * index;
                    m.local_map_position_y = parent.get_map_height() / 2.0 - 50.0;
                }
                maps.update(m);
                progress = true;
            }
        }
        auto &places = store.table<SimChannelPlace>(simcollection::kChannelPlace);
        for (SimChannelPlace place : places.all()) {
            const auto map = byId.find(place.get_map_id());
            if (map == byId.end() || map->second.get_local_map_type() != TelvarLocalMap::kPictureMap)
                continue;
            const double dx = map->second.get_map_width() / 2.0, dy = map->second.get_map_height() / 2.0;
            const auto moved = [](const std::string &text, double ox, double oy, bool integers) {
                double x = 0, y = 0;
                parsePoint(text, x, y, integers);
                return integers ? QStringLiteral("%1,%2").arg(qRound(x - ox)).arg(qRound(y - oy)).toStdString()
                                : QStringLiteral("%1,%2").arg(x - ox, 0, 'f', 6).arg(y - oy, 0, 'f', 6).toStdString();
            };
            place.position = moved(place.get_position(), dx, dy, false);
            place.point1 = moved(place.get_point1(), dx, dy, true);
            place.point2 = moved(place.get_point2(), dx, dy, true);
            places.update(place);
        }
        store.setMeta(key, QStringLiteral("1"));
    });
    if (!ok)
        qWarning() << "sim: the maps were not migrated";
}
