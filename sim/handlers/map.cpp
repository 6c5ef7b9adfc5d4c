// The map area: electronic maps of the user's organisations, through the
// generic record handlers. The demo's maps and their pictures are in map/.

#include "sim/handlers/map.h"

#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "message/mapmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/map/mapparts.h"
#include "sim/simarea.h"
#include "sim/simfilerules.h"
#include "sim/simfiles.h"
#include "sim/simhandlers.h"
#include "sim/simpicture.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"
#include "sim/store/simcollectionregistry.h"

#include "sim/simserver.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <set>

namespace simmap {

bool isRootCode(const TelvarLocalMap &m)
{
    return m.get_local_map_code() == "001";
}

// The one geographic map's root: it has no picture and no organisation of
// its own, and everyone who may read maps sees it.
bool isGisRoot(const TelvarLocalMap &m)
{
    return isRootCode(m) && m.get_local_map_type() == TelvarLocalMap::kGisMap;
}

// Two finite numbers joined by a comma, as a placement's texts are.
bool parsePoint(const std::string &text, double &x, double &y, bool integers)
{
    if (text.size() > 64)
        return false;
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okX = false, okY = false;
    if (integers) {
        x = parts.at(0).trimmed().toInt(&okX);
        y = parts.at(1).trimmed().toInt(&okY);
    } else {
        x = parts.at(0).trimmed().toDouble(&okX);
        y = parts.at(1).trimmed().toDouble(&okY);
    }
    return okX && okY && std::isfinite(x) && std::isfinite(y);
}

namespace {

// "001", or a parent's code and an index 001 to 999; six levels at most.
bool validCode(const std::string &code)
{
    if (code.size() < 3 || code.size() > 18 || code.size() % 3 != 0 || code.compare(0, 3, "001") != 0)
        return false;
    for (size_t at = 0; at < code.size(); at += 3) {
        const std::string part = code.substr(at, 3);
        if (part == "000" || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
    }
    return true;
}

// A map's own picture: one plain file name inside maps/, as the file store
// takes it (no "..", no other folder through it).
bool ownPictureName(const std::string &file)
{
    QStringList parts;
    return simfiles::split(QString::fromStdString(file), &parts) && parts.size() == 2
           && parts.first() == QLatin1String("maps");
}

// Inside the map a point is placed on: the picture's rectangle, centred on
// the scene's origin, or the world of the GIS map.
bool insideMap(const TelvarLocalMap &map, double x, double y)
{
    if (map.get_local_map_type() == TelvarLocalMap::kGisMap)
        return std::abs(x) <= 180.0 && std::abs(y) <= 85.0511287798066;
    return std::abs(x) <= map.get_map_width() / 2.0 && std::abs(y) <= map.get_map_height() / 2.0;
}

// A map is seen with its organisation, the GIS root by everyone, and is
// coded under its parent: a GIS map below GIS maps only, a picture map's hot
// spot inside its parent. The picture is one the user uploaded under a name
// handed out for it (or, for a role with every right, any): naming another
// organisation's picture would open it to this user. Changes need the
// map-editing right, a role with every right (the registrations').
const SimRecords<TelvarLocalMap> kMaps{
        simcollection::kMap,
        [](const SimScope &scope, const TelvarLocalMap &m) { return isGisRoot(m) ? 0 : scope.orga(m.get_group_id()); },
        [](SimContext &ctx, const TelvarLocalMap &m, const TelvarLocalMap *old) {
            const int type = m.get_local_map_type();
            if (m.get_map_name().empty() || m.get_map_name().size() > 128
                || (type != TelvarLocalMap::kGisMap && type != TelvarLocalMap::kPictureMap)
                || (type == TelvarLocalMap::kPictureMap
                    && (!ownPictureName(m.get_map_file()) || m.get_map_width() <= 0 || m.get_map_height() <= 0))
                || !validCode(m.get_local_map_code()))
                return int(TelvarError::InvalidParam);
            const auto &maps = ctx.store.table<TelvarLocalMap>(simcollection::kMap);
            const int id = old ? old->get_id() : telvar::kUnsetInt;
            if (maps.findFirst([&](const TelvarLocalMap &o) {
                    return o.get_id() != id && o.get_local_map_code() == m.get_local_map_code();
                }))
                return int(TelvarError::InvalidParam);
            if (!isRootCode(m)) {
                const TelvarLocalMap *parent = maps.find(m.get_parent_map_id());
                const std::string &code = m.get_local_map_code();
                if (!parent || parent->get_id() == id || parent->get_local_map_code() != code.substr(0, code.size() - 3)
                    // never below itself
                    || (old && parent->get_local_map_code().compare(0, old->get_local_map_code().size(),
                                                                    old->get_local_map_code()) == 0)
                    || (type == TelvarLocalMap::kGisMap && parent->get_local_map_type() != TelvarLocalMap::kGisMap))
                    return int(TelvarError::InvalidParam);
                if (type == TelvarLocalMap::kPictureMap
                    && !insideMap(*parent, m.get_local_map_postion_x(), m.get_local_map_position_y()))
                    return int(TelvarError::InvalidParam);
            }
            if (type == TelvarLocalMap::kGisMap
                && (!insideMap(m, m.get_local_map_postion_x(), m.get_local_map_position_y())
                    || m.get_local_map_zoomlevel() < 3 || m.get_local_map_zoomlevel() > 18))
                return int(TelvarError::InvalidParam);
            if (type == TelvarLocalMap::kGisMap || (old && old->get_map_file() == m.get_map_file()))
                return 0;
            const auto &handed = ctx.session.uploadNames;
            if (ctx.session.isAdmin() || std::find(handed.begin(), handed.end(), m.get_map_file()) != handed.end())
                return 0;
            return int(TelvarError::NoRight);
        },
        // A map takes its parent's organisation; the GIS root has none, and a
        // map below it keeps its own, or else its editor's.
        [](SimContext &ctx, TelvarLocalMap &m, const TelvarLocalMap *old) {
            if (isGisRoot(m)) {
                m.group_id = telvar::kUnsetInt;
                m.map_file.clear();
            } else if (!isRootCode(m)) {
                const TelvarLocalMap *parent = ctx.store.table<TelvarLocalMap>(simcollection::kMap).find(m.get_parent_map_id());
                if (parent && parent->get_group_id() != telvar::kUnsetInt)
                    m.group_id = parent->get_group_id();
                else if (old && m.get_group_id() == telvar::kUnsetInt)
                    m.group_id = old->get_group_id();
                if (m.get_group_id() == telvar::kUnsetInt)
                    m.group_id = ctx.session.user.get_group_id();
            }
            if (old && isRootCode(m))
                m.parent_map_id = old->get_id();
            return 0;
        }};

const SimRight kReadMaps{SimAccess::SignedIn,
                         {FunctionElectronicMap, FunctionLiveView, FunctionRealtimeAlarm, FunctionIntegratedMonitoring,
                          FunctionFaceSearch, FunctionPlateSearch}};
const SimRight kChangeMaps{SimAccess::Admin, {FunctionElectronicMap, FunctionIntegratedMonitoring}};

// The maps the session sees; one whose parent it does not see stands at the
// top of its tree.
int listMaps(SimContext &ctx, const TelvarGetMapRequestMessage &, TelvarGetMapResponseMessage &resp)
{
    std::vector<TelvarLocalMap> maps = simList(ctx, kMaps);
    std::set<int> seen;
    for (const TelvarLocalMap &m : maps)
        seen.insert(m.get_id());
    for (TelvarLocalMap &m : maps)
        if (!seen.count(m.get_parent_map_id()))
            m.parent_map_id = m.get_id();
    resp.set_maps(maps);
    return 0;
}

int addMap(SimContext &ctx, const TelvarAddMapRequestMessage &req, TelvarAddMapResponseMessage &resp)
{
    // The root is its own parent, which it can name only once it has an id.
    SimWith<TelvarLocalMap> with(
            nullptr,
            [&ctx](TelvarLocalMap &m, const TelvarLocalMap *) {
                if (!isRootCode(m) || m.get_parent_map_id() == m.get_id())
                    return true;
                m.parent_map_id = m.get_id();
                return ctx.store.table<TelvarLocalMap>(simcollection::kMap).update(m);
            },
            [&resp](const TelvarLocalMap &m) { resp.set_id(m.get_id()); });
    return simAdd(ctx, kMaps, req.get_map(), with);
}

// Where a channel of the session's scope stands on a map: the camera's point
// inside its map (a picture map, or the GIS root), its two view-direction
// points, its site. Those who see the device learn of the change.
int modifyChannel(SimContext &ctx, const TelvarModifyChannelRequestMessage &req, TelvarModifyChannelResponseMessage &)
{
    const TelvarChannel *channel = ctx.store.table<TelvarChannel>(simcollection::kChannel).find(req.get_id());
    const TelvarDevice *device =
            channel ? ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id()) : nullptr;
    if (!device)
        return TelvarError::NotFound;
    const SimScope scope(ctx);
    if (const int code = scope.orga(device->get_group_id()))
        return code;
    double x = 0, y = 0, px = 0, py = 0;
    if (!parsePoint(req.get_position(), x, y, false) || !parsePoint(req.get_point1(), px, py, true)
        || !parsePoint(req.get_point2(), px, py, true) || req.get_site().size() > 256)
        return TelvarError::InvalidParam;
    if (req.get_map_id() != 0) {
        const TelvarLocalMap *map = ctx.store.table<TelvarLocalMap>(simcollection::kMap).find(req.get_map_id());
        if (!map || kMaps.scope(scope, *map) != 0)
            return TelvarError::InvalidParam;
        // On the geographic map a camera stands on its root.
        if ((map->get_local_map_type() == TelvarLocalMap::kGisMap && !isGisRoot(*map)) || !insideMap(*map, x, y))
            return TelvarError::InvalidParam;
    }
    SimChannelPlace place;
    place.id = req.get_id();
    place.map_id = req.get_map_id();
    place.position = req.get_position();
    place.point1 = req.get_point1();
    place.point2 = req.get_point2();
    place.site = req.get_site();
    auto &places = ctx.store.table<SimChannelPlace>(simcollection::kChannelPlace);
    const bool stored = places.find(place.get_id()) ? places.update(place) : places.insert(place) > 0;
    if (!stored)
        return TelvarError::Failed;
    simNotifyDeviceChange(ctx, TelvarOperatorModify, *device);
    return 0;
}

void registerHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetMapRequestMessage, TelvarGetMapResponseMessage>(kReadMaps, listMaps);
    r.add<TelvarAddMapRequestMessage, TelvarAddMapResponseMessage>(kChangeMaps, addMap);
    r.add<TelvarModifyMapRequestMessage, TelvarModifyMapResponseMessage>(kChangeMaps,
            [](SimContext &ctx, const auto &req, auto &) { return simModify(ctx, kMaps, req.get_map()); });
    r.add<TelvarDelMapRequestMessage, TelvarDelMapResponseMessage>(kChangeMaps,
            [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kMaps, req.get_list_id()); });
    r.add<TelvarModifyChannelRequestMessage, TelvarModifyChannelResponseMessage>(kChangeMaps, modifyChannel);
    // A map's picture is seen with the map; new pictures are the map editors'.
    SimFileRule pictures{QStringLiteral("maps"), kReadMaps, [](SimStore &store, const SimScope &scope, const QString &name) {
                             const std::string file = name.toStdString();
                             return store.table<TelvarLocalMap>(simcollection::kMap).findFirst([&](const TelvarLocalMap &m) {
                                 return m.get_map_file() == file && kMaps.scope(scope, m) == 0;
                             }) != nullptr;
                         }};
    pictures.uploadRight = kChangeMaps;
    pictures.maxPicture = kSimMaxMapPicture;
    r.addFileRule(pictures);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarLocalMap>(simcollection::kMap);
}

} // namespace

} // namespace simmap

SimArea simArea_map()
{
    SimArea area{"map", simmap::registerHandlers, simmap::registerCollections, nullptr, simmap::seedDemo};
    // Version 4 draws each map's own plan (simDrawDemoMapPlans) and stands
    // the GIS areas' cameras by their own region's area; the sites' plans
    // (simPlaceDemoCamerasOnPlans) take the seed's cameras from its grid to
    // the plans' features, in a fresh folder as in an older one.
    area.seedVersion = 4;
    area.start = [](SimServer &server) {
        simMigrateMaps(server.store());
        simDrawDemoMapPlans(server.store(), server.filesDir());
        simPlaceDemoCamerasOnPlans(server.store(), server.filesDir());
    };
    return area;
}
