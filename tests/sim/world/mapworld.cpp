// The maps' rules of the demo world.

#include "tests/sim/world/seedworld.h"

#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "dm/userrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/map.h"
#include "sim/handlers/orga.h"
#include "sim/store/simstore.h"

#include <QtCore/QStringList>

#include <cmath>
#include <map>

namespace {

// Whether organisation inner is outer or below it.
bool within(const std::map<int, int> &parentOf, int inner, int outer)
{
    // Up to size + 1 rounds, since a climb can end at a parent with no entry of its own. With {3:
    // 2, 2: 1} and outer 1 the rounds look at 3, 2 and 1: two entries, three looks. The bound also
    // ends a loop of parents, which then answers false.
    for (size_t steps = 0; steps <= parentOf.size(); ++steps) {
        if (inner == outer)
            return true;
        const auto up = parentOf.find(inner);
        // An organisation with no entry, or one that is its own parent, is the top: there is
        // nowhere left to climb.
        if (up == parentOf.end() || up->second == inner)
            return false;
        inner = up->second;
    }
    return false;
}

// Each camera stands on a map of its own site or of the region around it: on
// a picture map of its organisation or above, by the GIS area (the nearest)
// of its own region.
QString camerasStandOnTheirOwnSitesMaps(SimStore &s)
{
    std::map<int, int> parentOf;
    s.table<TelvarGroup>(simcollection::kGroup).forEach([&](const TelvarGroup &g) { parentOf[g.get_id()] = g.get_parent_id(); });
    auto &maps = s.table<TelvarLocalMap>(simcollection::kMap);
    std::vector<const TelvarLocalMap *> areas;
    maps.forEach([&](const TelvarLocalMap &m) {
        // A GIS map that is its own parent is left out: only those under another map count as
        // areas. The pointer kept is the one the table gives for the id, as it is used after this
        // callback has returned.
        if (m.get_local_map_type() == TelvarLocalMap::kGisMap && m.get_parent_map_id() != m.get_id())
            areas.push_back(maps.find(m.get_id()));
    });
    auto &channels = s.table<TelvarChannel>(simcollection::kChannel);
    auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    QString broken;
    int onGis = 0;
    s.table<SimChannelPlace>(simcollection::kChannelPlace).forEach([&](const SimChannelPlace &p) {
        const TelvarChannel *c = channels.find(p.get_id());
        const TelvarDevice *d = c ? devices.find(c->get_device_id()) : nullptr;
        const TelvarLocalMap *map = maps.find(p.get_map_id());
        // Once a camera is named the rest are passed over, so the answer is the first found. A
        // place whose channel, device or map is missing is passed over too, not reported.
        if (!broken.isEmpty() || !d || !map)
            return;
        const QString name = QString::fromStdString(c->get_channel_name());
        if (map->get_local_map_type() == TelvarLocalMap::kPictureMap) {
            // The device's organisation is the inner one: a map of an organisation above it
            // passes, a map of one below it does not.
            if (!within(parentOf, d->get_group_id(), map->get_group_id()))
                broken = QStringLiteral("%1 (organisation %2) on the map of organisation %3")
                                 .arg(name).arg(d->get_group_id()).arg(map->get_group_id());
            return;
        }
        const QStringList xy = QString::fromStdString(p.get_position()).split(QLatin1Char(','));
        if (xy.size() != 2 || areas.empty())
            return;
        const double x = xy[0].toDouble(), y = xy[1].toDouble();
        const TelvarLocalMap *nearest = nullptr;
        double best = 0.0;
        for (const TelvarLocalMap *a : areas) {
            const double d2 = std::hypot(a->get_local_map_postion_x() - x, a->get_local_map_position_y() - y);
            // d2 is the plain distance: from 3,4 to an area at 0,0 it is 5. On a tie the earlier
            // area stays.
            if (!nearest || d2 < best) {
                nearest = a;
                best = d2;
            }
        }
        ++onGis;
        // The root covers everyone: an area names the region it covers.
        if (nearest->get_group_id() == 1 || !within(parentOf, d->get_group_id(), nearest->get_group_id()))
            broken = QStringLiteral("%1 (organisation %2) by %3 of organisation %4")
                             .arg(name)
                             .arg(d->get_group_id())
                             .arg(QString::fromStdString(nearest->get_map_name()))
                             .arg(nearest->get_group_id());
    });
    // An empty answer means the rule holds, so a store where no camera was measured against an
    // area must not give one: the rule would pass without having looked at the GIS map.
    return broken.isEmpty() && onGis == 0 ? QStringLiteral("no camera on the GIS map") : broken;
}

} // namespace

namespace seedworld {

std::vector<Row> mapRules()
{
    return {{"each camera stands on its own site's map", camerasStandOnTheirOwnSitesMaps}};
}

} // namespace seedworld
