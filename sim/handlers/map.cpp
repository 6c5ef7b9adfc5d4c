// The map area: electronic maps of the user's organisations, through the
// generic record handlers; the demo's maps with their pictures.

#include "sim/handlers/map.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/maprecords.h"
#include "message/mapmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/simarea.h"
#include "sim/simfilerules.h"
#include "sim/simfiles.h"
#include "sim/simhandlers.h"
#include "sim/simpicture.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/simseeddraw.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"

#include "sim/simserver.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtCore/QPointF>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

// The GIS map's default centre (longitude, latitude).
const QPointF kGisCentre(114.2935, 30.5623);
// The demo's GIS root's areas follow it.
constexpr int kDemoGisRoot = kSimDemoGisRoot;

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

// The demo's picture maps, each over its organisation.
constexpr int kDemoMapWidth = 800;
constexpr int kDemoMapHeight = 600;
const struct { int group; const char *name; const char *file; } kDemoMaps[] = {
    {1, "Overview", "maps/overview.png"},
    {2, "Harbour District", "maps/harbour-district.png"},
    {3, "Riverside Campus", "maps/riverside-campus.png"},
    {4, "Eastfield Industrial Park", "maps/eastfield.png"},
};

// The plan of one demo map, drawn as its own picture: the overview the three
// regions, the harbour its gate, quay and container rows by the water, the
// campus its library and hall by the river, the industrial park its
// warehouse with loading bays and the logistics office; each place named in
// the picture as a sign would be.
QByteArray demoMapPlan(int map, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(236, 239, 230));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    const QColor water(150, 190, 220), road(205, 205, 200), grass(200, 222, 186);
    struct Label
    {
        QPoint at;
        const char *text;
    };
    std::vector<Label> labels;
    const auto block = [&](const QRect &r, const QColor &c) { painter.fillRect(r, c); };
    switch (map) {
    case 1: // the overview: a river between the regions, a ring road
        block(QRect(0, height * 2 / 3, width, height / 10), water);
        block(QRect(width / 2 - 10, 0, 20, height * 2 / 3), road);
        block(QRect(30, 40, width / 2 - 70, height / 2), QColor(190, 205, 215));
        block(QRect(width / 2 + 40, 40, width / 2 - 70, height / 4), grass);
        block(QRect(width / 2 + 40, height / 3 + 20, width / 2 - 70, height / 4), QColor(215, 205, 190));
        labels = {{QPoint(45, 55), "Harbour District"}, {QPoint(width / 2 + 55, 55), "Riverside Campus"},
                  {QPoint(width / 2 + 55, height / 3 + 35), "Eastfield Park"}};
        break;
    case 2: // the harbour: quay along the water, container rows, the gate
        block(QRect(0, height - 110, width, 110), water);
        block(QRect(0, height - 140, width, 30), road);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 9; ++col)
                block(QRect(260 + col * 58, 170 + row * 75, 50, 28),
                      QColor::fromHsv((row * 70 + col * 23) % 360, 120, 190));
        block(QRect(30, 60, 170, 120), QColor(200, 196, 188));
        block(QRect(0, 120, 30, 30), road);
        labels = {{QPoint(40, 70), "Harbour Gate"}, {QPoint(270, 140), "Container Yard"},
                  {QPoint(20, height - 100), "Quay"}};
        break;
    case 3: // the campus: the river, the library and the main hall, a lawn
        block(QRect(0, 0, 90, height), water);
        block(QRect(90, height / 2 - 15, width - 90, 30), road);
        block(QRect(150, 70, 260, 170), QColor(196, 160, 128));
        block(QRect(480, 330, 260, 200), QColor(176, 168, 196));
        block(QRect(480, 70, 260, 170), grass);
        labels = {{QPoint(160, 80), "Library"}, {QPoint(490, 340), "Main Hall"}, {QPoint(490, 80), "Lawn"}};
        break;
    default: // the industrial park: the warehouse with its bays, the office
        block(QRect(0, height / 2 - 20, width, 40), road);
        block(QRect(60, 60, 420, 180), QColor(180, 180, 176));
        for (int bay = 0; bay < 6; ++bay)
            block(QRect(80 + bay * 66, 240, 40, 20), QColor(120, 120, 116));
        block(QRect(560, 60, 190, 140), QColor(200, 186, 160));
        for (int lot = 0; lot < 8; ++lot)
            block(QRect(100 + lot * 70, height / 2 + 60, 4, 80), road);
        labels = {{QPoint(70, 70), "Warehouse A"}, {QPoint(570, 70), "Logistics Office"},
                  {QPoint(100, height / 2 + 150), "Car Park"}};
        break;
    }
    painter.end();
    for (const Label &l : labels)
        simBurnText(image, l.at, QString::fromLatin1(l.text), 2);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_Indexed8).save(&buffer, "PNG");
    return bytes;
}

// The cameras whose faces the searches find (analysed by an analysis
// server, or behind a recorder), each on the map of its organisation or of
// the nearest one above it with a map: spread over the picture in a loose
// grid, looking right, as the map page places a camera.
void placeDemoCameras(SimSeedPlan &plan, int width, int height)
{
    std::map<int, int> parentOf;
    for (const TelvarGroup &g : plan.rows<TelvarGroup>(simcollection::kGroup))
        parentOf[g.get_id()] = g.get_parent_id();
    std::map<int, int> mapOfGroup;
    for (const TelvarLocalMap &m : plan.rows<TelvarLocalMap>(simcollection::kMap))
        mapOfGroup.emplace(m.get_group_id(), m.get_id());
    const auto mapOf = [&](int group) {
        // Bounded by the number of organisations, so a loop in the parents ends.
        for (size_t steps = 0; steps <= parentOf.size(); ++steps) {
            const auto found = mapOfGroup.find(group);
            if (found != mapOfGroup.end())
                return found->second;
            const auto up = parentOf.find(group);
            if (up == parentOf.end() || up->second == group)
                break;
            group = up->second;
        }
        return 0;
    };
    std::map<int, const TelvarDevice *> devices;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        if (d.get_device_state() == 1
            && (d.get_iau_id() > 0 || DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Recorder | DeviceCap::Analysed)))
            devices[d.get_id()] = &d;
    std::map<int, int> placedOn;
    std::vector<SimChannelPlace> &places = plan.rows<SimChannelPlace>(simcollection::kChannelPlace);
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        const auto d = devices.find(c.get_device_id());
        if (d == devices.end() || DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput))
            continue;
        const int mapId = mapOf(d->second->get_group_id());
        if (mapId <= 0)
            continue;
        const int n = placedOn[mapId]++;
        // Six to a row, far enough apart that their names do not run into
        // each other, rows 110 pixels apart, every other row shifted a
        // little: the last of a row with its view (100 pixels to its right)
        // still inside the picture, not pushed back onto its neighbour.
        const double x = 65.0 + (n % 6) * 125.0 + ((n / 6) % 2) * 10.0;
        const double y = std::min(double(height) - 40.0, 70.0 + (n / 6) * 110.0);
        const int X = int(std::lround(std::min(x, double(width) - 60.0)));
        const int Y = int(std::lround(y));
        SimChannelPlace place;
        place.id = c.get_id();
        place.map_id = mapId;
        place.position = QStringLiteral("%1,%2").arg(double(X), 0, 'f', 6).arg(y, 0, 'f', 6).toStdString();
        place.point1 = QStringLiteral("%1,%2").arg(X + 100).arg(Y + 45).toStdString();
        place.point2 = QStringLiteral("%1,%2").arg(X + 100).arg(Y - 45).toStdString();
        places.push_back(place);
    }
}

// Demo cameras on the GIS root around one of its nodes, looking east.
void placeOnGis(SimSeedPlan &plan, int rootId, const std::vector<int> &channelIds, double lon, double lat)
{
    std::vector<SimChannelPlace> &places = plan.rows<SimChannelPlace>(simcollection::kChannelPlace);
    int n = 0;
    for (const int id : channelIds) {
        const bool taken = std::any_of(places.begin(), places.end(), [id](const SimChannelPlace &p) { return p.get_id() == id; });
        if (taken)
            continue;
        const double x = lon + 0.004 * (n % 3) - 0.004, y = lat + 0.003 * (n / 3) - 0.0015;
        ++n;
        SimChannelPlace place;
        place.id = id;
        place.map_id = rootId;
        place.position = QStringLiteral("%1,%2").arg(x, 0, 'f', 6).arg(y, 0, 'f', 6).toStdString();
        places.push_back(place);
    }
}

// A map of the root and of each region of the organisation area's demo (the
// thermal area's demo snapshots show the overview's picture), cameras on
// them (version 2 wrote their points from the picture's top-left corner,
// which the schema migration centres as it does any stored row's), and the
// GIS map the picture maps hang from, with two areas.
void seedDemo(SimSeedPlan &plan)
{
    const int width = kDemoMapWidth;
    const int height = kDemoMapHeight;
    int id = 0;
    for (const auto &m : kDemoMaps) {
        TelvarLocalMap map;
        // Explicit ids, so that a data folder missing some of them gains
        // exactly those (SimSeed).
        map.id = ++id;
        map.map_name = m.name;
        map.map_file = m.file;
        map.group_id = m.group;
        map.map_width = width;
        map.map_height = height;
        plan.rows<TelvarLocalMap>(simcollection::kMap).push_back(map);
        plan.addFile(QString::fromLatin1(m.file), demoMapPlan(map.id, width, height));
    }
    plan.since(2);
    placeDemoCameras(plan, width, height);

    plan.since(3);
    std::vector<TelvarLocalMap> &rows = plan.rows<TelvarLocalMap>(simcollection::kMap);
    TelvarLocalMap root;
    root.id = kDemoGisRoot;
    root.map_name = "GIS Map";
    root.note = "this is gis map";
    root.local_map_code = "001";
    root.local_map_type = TelvarLocalMap::kGisMap;
    root.parent_map_id = root.id;
    root.local_map_postion_x = kGisCentre.x();
    root.local_map_position_y = kGisCentre.y();
    // Close enough that the demo's cameras stand apart.
    root.local_map_zoomlevel = 13;
    rows.push_back(root);
    // Each area over its region's cameras (version 4: the third region's).
    static const struct { int id; const char *name; const char *code; double lon, lat; int region; } areas[] = {
        {kDemoGisRoot + 1, "Harbour Area", "001001", 114.2790, 30.5820, 2},
        {kDemoGisRoot + 2, "Riverside Area", "001002", 114.3080, 30.5470, 3},
        // The overview picture map takes the root's third code.
        {kDemoGisRoot + 3, "Eastfield Area", "001004", 114.3260, 30.5720, 4},
    };
    for (const auto &a : areas) {
        if (a.id == kDemoGisRoot + 3)
            plan.since(4);
        TelvarLocalMap area;
        area.id = a.id;
        area.map_name = a.name;
        area.note = "add";
        area.local_map_code = a.code;
        area.local_map_type = TelvarLocalMap::kGisMap;
        area.parent_map_id = root.id;
        area.local_map_postion_x = a.lon;
        area.local_map_position_y = a.lat;
        area.local_map_zoomlevel = 14;
        area.group_id = a.region;
        rows.push_back(area);
    }
    // The online cameras of each area's region, up to six, by that area.
    std::map<int, int> parentOf;
    for (const TelvarGroup &g : plan.rows<TelvarGroup>(simcollection::kGroup))
        parentOf[g.get_id()] = g.get_parent_id();
    std::map<int, int> regionOf; // device -> its region, the organisation below the root
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (d.get_device_state() != 1 || !DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Video)
            || DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Recorder))
            continue;
        int group = d.get_group_id();
        for (size_t steps = 0; steps <= parentOf.size() && parentOf.count(group) && parentOf[group] != 1
                               && parentOf[group] != group;
             ++steps)
            group = parentOf[group];
        regionOf[d.get_id()] = group;
    }
    for (const auto &a : areas) {
        std::vector<int> free;
        for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
            const auto region = regionOf.find(c.get_device_id());
            if (region != regionOf.end() && region->second == a.region && free.size() < 6
                && !DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput))
                free.push_back(c.get_id());
        }
        placeOnGis(plan, root.id, free, a.lon, a.lat);
    }
}

} // namespace

// The maps and placements as an older version stored them: maps without a
// code were top maps (parent 0), and cameras stood in a picture's pixels from
// its top-left corner. Each such map is coded below the map of the nearest
// organisation above its own that has one, else below the root (a GIS root
// is made when there is none); a hot spot under a GIS map stands by the GIS
// map's default centre, under a picture map along its lower edge. Placements
// on picture maps move to the scene's coordinates, centred on the picture.
void simMigrateMaps(SimStore &store)
{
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

namespace {

} // namespace

namespace {

// The grid pictures older seeds wrote were about 10 KiB.
constexpr qint64 kMaxDemoGridBytes = 1 << 20;

// Whether a picture is the plain grid older seeds wrote: the demo maps' size,
// its two colours alone.
bool isDemoGrid(const QImage &picture)
{
    if (picture.width() != kDemoMapWidth || picture.height() != kDemoMapHeight)
        return false;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb line = qRgb(0xb0, 0xbc, 0xc8), ground = qRgb(0xee, 0xf2, 0xf5);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((row[x] | 0xff000000u) != line && (row[x] | 0xff000000u) != ground)
                return false;
    }
    return true;
}

// A picture of the file store written whole under name, or not at all.
bool writePicture(const QString &filesDir, const QString &name, const QByteArray &bytes)
{
    simfiles::Upload upload;
    QString why;
    if (!simfiles::beginUpload(filesDir, name, &upload, &why))
        return false;
    const bool written = ::write(upload.fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    return simfiles::endUpload(&upload, written) && written;
}

} // namespace

int simDrawDemoMapPlans(SimStore &store, const QString &filesDir)
{
    const QString marker = QStringLiteral("map_plans_drawn");
    if (!store.meta(marker).isEmpty())
        return 0;
    auto &maps = store.table<TelvarLocalMap>(simcollection::kMap);
    int drawn = 0;
    for (const auto &m : kDemoMaps) {
        const TelvarLocalMap *row = maps.findFirst([&](const TelvarLocalMap &x) { return x.get_map_file() == m.file; });
        if (!row)
            continue;
        // Only the grid the seed wrote: a picture the user chose stays.
        qint64 size = 0;
        const int fd = simfiles::openForReading(filesDir, QString::fromLatin1(m.file), &size);
        if (fd < 0)
            continue;
        QByteArray stored;
        if (size > 0 && size <= kMaxDemoGridBytes) {
            stored.resize(int(size));
            if (::read(fd, stored.data(), size_t(size)) != ssize_t(size))
                stored.clear();
        }
        ::close(fd);
        if (!isDemoGrid(QImage::fromData(stored, "PNG")))
            continue;
        if (writePicture(filesDir, QString::fromLatin1(m.file), demoMapPlan(row->get_id(), kDemoMapWidth, kDemoMapHeight)))
            ++drawn;
    }
    store.setMeta(marker, QStringLiteral("1"));
    return drawn;
}

// The demo sites' plans: each site's picture drawn large enough that its
// cameras stand by the places they watch (the harbour's gate lanes, its
// fences and quay, the library's doors, the main hall, the warehouse and the
// office) in the part of the picture the monitoring screen leaves clear of
// its panels, far enough apart that their names show whole.
namespace {

// A row of cameras along one feature of a plan, in the picture's pixels from
// its top-left corner: the cameras whose device's name holds `stands` stand
// on it from `left` on, each camera's name ending before `right`. Rows are
// 110 px apart and cameras on a row at least 125 px, so that names and views
// do not run into each other at the map's first zoom.
struct CameraRow
{
    const char *stands;
    int y;
    int left;
    int right;
};

struct SitePlan
{
    int map;              // the seed's map id
    const char *seedFile; // the picture the seed wrote
    const char *file;     // the plan drawn here, a name no client has cached
    int width;
    int height;
    std::vector<CameraRow> rows;
    std::function<void(QPainter &, std::vector<std::pair<QPoint, const char *>> &)> draw;
};

const QColor kWater(150, 190, 220), kRoad(205, 205, 200), kGrass(200, 222, 186), kFence(120, 124, 128);

void fence(QPainter &painter, int x1, int y1, int x2, int y2)
{
    painter.save();
    painter.setPen(QPen(kFence, 3, Qt::DashLine));
    painter.drawLine(x1, y1, x2, y2);
    painter.restore();
}

// The middle of every plan, from about x 270 to 930 and down to y 560 of a
// 1200 x 900 picture (x 180 to 620, down to y 380 of an 800 x 600 one), is
// what the monitoring screen shows clear of its panels at 1280 x 720 and
// larger; the sea, the river and the car park's far side lie under them.
const std::vector<SitePlan> &sitePlans()
{
    static const std::vector<SitePlan> plans = {
        {2, "maps/harbour-district.png", "maps/harbour-district-plan.png", 1200, 900,
         {{"Lane", 60, 300, 920}, {"Gate", 170, 300, 920}, {"Gate", 280, 300, 920},
          {"Yard", 390, 300, 920}, {"Yard", 500, 300, 920}, {"", 280, 300, 920}, {"", 500, 300, 920}},
         [](QPainter &p, std::vector<std::pair<QPoint, const char *>> &labels) {
             // The gate's lanes come in from the road at the top.
             p.fillRect(QRect(0, 0, 1200, 12), kRoad);
             for (int lane = 0; lane < 5; ++lane)
                 p.fillRect(QRect(270 + lane * 125, 0, 36, 104), kRoad);
             p.fillRect(QRect(250, 104, 700, 34), QColor(200, 196, 188));
             labels.push_back({QPoint(260, 112), "Harbour Gate"});
             // The gate's yard behind its fence, the container yard beyond.
             fence(p, 250, 146, 950, 146);
             fence(p, 250, 366, 950, 366);
             labels.push_back({QPoint(260, 338), "Container Yard"});
             for (int row = 0; row < 2; ++row)
                 for (int col = 0; col < 10; ++col)
                     p.fillRect(QRect(262 + col * 68, 434 + row * 110, 56, 26),
                                QColor::fromHsv((row * 70 + col * 23) % 360, 120, 190));
             // The quay along the water.
             p.fillRect(QRect(0, 580, 1200, 40), kRoad);
             p.fillRect(QRect(0, 620, 1200, 280), kWater);
             labels.push_back({QPoint(260, 588), "Quay"});
         }},
        {3, "maps/riverside-campus.png", "maps/riverside-campus-plan.png", 1200, 900,
         {{"Library", 60, 300, 920}, {"Staff", 60, 300, 920}, {"Main Hall", 280, 300, 920},
          {"Main Hall", 390, 300, 920}, {"Main Hall", 500, 300, 920}, {"", 170, 300, 920}},
         [](QPainter &p, std::vector<std::pair<QPoint, const char *>> &labels) {
             p.fillRect(QRect(0, 0, 150, 900), kWater);
             // The library, its entrance and staff door along its front.
             p.fillRect(QRect(260, 20, 480, 96), QColor(196, 160, 128));
             labels.push_back({QPoint(270, 24), "Library"});
             p.fillRect(QRect(150, 150, 1050, 40), kRoad);
             p.fillRect(QRect(760, 20, 400, 110), kGrass);
             labels.push_back({QPoint(770, 24), "Lawn"});
             // The main hall, its foyer, stage and aisles.
             p.fillRect(QRect(260, 230, 690, 350), QColor(176, 168, 196));
             labels.push_back({QPoint(270, 236), "Main Hall"});
             p.fillRect(QRect(150, 620, 1050, 40), kRoad);
             p.fillRect(QRect(150, 660, 1050, 240), kGrass);
         }},
        {4, "maps/eastfield.png", "maps/eastfield-plan.png", 800, 600,
         {{"Battery", 60, 210, 620}, {"Warehouse", 60, 210, 620}, {"Office", 170, 210, 620},
          {"Canteen", 170, 210, 620}, {"Car Park", 280, 210, 620}, {"", 280, 210, 620}},
         [](QPainter &p, std::vector<std::pair<QPoint, const char *>> &labels) {
             // The warehouse with its bays and battery store.
             p.fillRect(QRect(60, 16, 560, 96), QColor(180, 180, 176));
             for (int bay = 0; bay < 6; ++bay)
                 p.fillRect(QRect(200 + bay * 66, 112, 40, 14), QColor(120, 120, 116));
             labels.push_back({QPoint(70, 20), "Warehouse A"});
             // The logistics office and its canteen.
             p.fillRect(QRect(170, 146, 460, 80), QColor(200, 186, 160));
             labels.push_back({QPoint(180, 150), "Logistics Office"});
             // The car park.
             p.fillRect(QRect(0, 240, 800, 30), kRoad);
             for (int lot = 0; lot < 9; ++lot)
                 p.fillRect(QRect(190 + lot * 50, 330, 4, 60), kRoad);
             labels.push_back({QPoint(190, 400), "Car Park"});
         }},
    };
    return plans;
}

QByteArray drawPlan(const SitePlan &site)
{
    QImage image(site.width, site.height, QImage::Format_RGB32);
    image.fill(QColor(236, 239, 230));
    std::vector<std::pair<QPoint, const char *>> labels;
    {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        site.draw(painter, labels);
    }
    for (const auto &[at, text] : labels)
        simBurnText(image, at, QString::fromLatin1(text), 2);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_Indexed8).save(&buffer, "PNG");
    return bytes;
}

bool parse(const std::string &text, double &x, double &y)
{
    const QStringList xy = QString::fromStdString(text).split(QLatin1Char(','));
    bool okX = false, okY = false;
    x = xy.value(0).toDouble(&okX);
    y = xy.value(1).toDouble(&okY);
    return xy.size() == 2 && okX && okY;
}

// Whether the seed put the camera where it stands: on the loose grid it
// first spreads a map's cameras over (six to a row from 65 px, every other
// row 10 px further right, rows 110 px apart from 70 px, the last ones
// held inside the picture), looking right as it placed them. A camera a user
// moved or turned stands elsewhere and stays.
bool placedBySeed(const SimChannelPlace &place)
{
    double x = 0, y = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!parse(place.get_position(), x, y) || !parse(place.get_point1(), x1, y1) || !parse(place.get_point2(), x2, y2))
        return false;
    const double X = x + kDemoMapWidth / 2, Y = y + kDemoMapHeight / 2;
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    const auto onStep = [&](double v, double first, double step) {
        const double k = std::round((v - first) / step);
        return k >= 0 && near(v, first + k * step);
    };
    const bool column = onStep(X, 65, 125) || onStep(X, 75, 125) || near(X, kDemoMapWidth - 60);
    const bool row = onStep(Y, 70, 110) || near(Y, kDemoMapHeight - 40);
    const int ix = int(std::lround(x)), iy = int(std::lround(y));
    return column && row && near(x1, ix + 100) && near(y1, iy + 45) && near(x2, ix + 100) && near(y2, iy - 45);
}

// Room a name takes on its row up to the next camera's name: a generous 9 px
// a character (the client's label font needs about 8.8 for "Gate Lane
// Out-1") and the gap before the next.
int roomOf(const std::string &name)
{
    return std::max(125, int(name.size()) * 9 + 20);
}

void removePicture(const QString &filesDir, const QString &name)
{
    QStringList parts;
    if (!simfiles::split(name, &parts) || parts.isEmpty())
        return;
    const int dir = simfiles::openParent(filesDir, parts, false);
    if (dir < 0)
        return;
    ::unlinkat(dir, parts.last().toLocal8Bit().constData(), 0);
    ::close(dir);
}

} // namespace

int simPlaceDemoCamerasOnPlans(SimStore &store, const QString &filesDir)
{
    const QString marker = QStringLiteral("map_site_plans");
    if (!store.meta(marker).isEmpty())
        return 0;
    auto &maps = store.table<TelvarLocalMap>(simcollection::kMap);
    auto &places = store.table<SimChannelPlace>(simcollection::kChannelPlace);
    const auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
    const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
    int moved = 0;
    for (const SitePlan &site : sitePlans()) {
        // Only the seed's own picture at the seed's size: a map whose picture
        // the user chose keeps it, and its cameras where they stand.
        const TelvarLocalMap *row = maps.findFirst([&](const TelvarLocalMap &m) {
            return m.get_id() == site.map && m.get_map_file() == site.seedFile && m.get_map_width() == kDemoMapWidth
                   && m.get_map_height() == kDemoMapHeight;
        });
        if (!row)
            continue;
        TelvarLocalMap map = *row;
        if (!writePicture(filesDir, QString::fromLatin1(site.file), drawPlan(site)))
            continue;
        std::vector<SimChannelPlace> seeded;
        places.forEach([&](const SimChannelPlace &p) {
            if (p.get_map_id() == map.get_id() && placedBySeed(p))
                seeded.push_back(p);
        });
        std::sort(seeded.begin(), seeded.end(), [](const SimChannelPlace &a, const SimChannelPlace &b) {
            return a.get_id() < b.get_id();
        });
        // The next free place of each row (rows at one height share it),
        // cameras taken in channel order.
        std::map<int, int> rowFree;
        for (const CameraRow &r : site.rows)
            rowFree.emplace(r.y, r.left);
        for (SimChannelPlace &p : seeded) {
            const TelvarChannel *channel = channels.find(p.get_id());
            const TelvarDevice *device = channel ? devices.find(channel->get_device_id()) : nullptr;
            const std::string name = channel ? channel->get_channel_name() : std::string();
            const std::string deviceName = device ? device->get_device_name() : std::string();
            const int room = roomOf(name);
            for (const CameraRow &r : site.rows) {
                int &x = rowFree[r.y];
                // A name starts 20 px left of its camera.
                if (deviceName.find(r.stands) == std::string::npos || x - 20 + room > r.right + 16)
                    continue;
                const double cx = x - site.width / 2, cy = r.y - site.height / 2;
                p.position = QStringLiteral("%1,%2").arg(cx, 0, 'f', 6).arg(cy, 0, 'f', 6).toStdString();
                p.point1 = QStringLiteral("%1,%2").arg(int(cx) + 100).arg(int(cy) + 45).toStdString();
                p.point2 = QStringLiteral("%1,%2").arg(int(cx) + 100).arg(int(cy) - 45).toStdString();
                x += room;
                break;
            }
        }
        map.map_file = site.file;
        map.map_width = site.width;
        map.map_height = site.height;
        const bool ok = store.transaction([&] {
            maps.update(map);
            for (const SimChannelPlace &p : seeded)
                places.update(p);
        });
        if (!ok) {
            qWarning() << "sim: the demo map" << map.get_id() << "kept its first plan";
            removePicture(filesDir, QString::fromLatin1(site.file));
            continue;
        }
        moved += int(seeded.size());
        const bool named = maps.findFirst([&](const TelvarLocalMap &m) { return m.get_map_file() == site.seedFile; });
        if (!named)
            removePicture(filesDir, QString::fromLatin1(site.seedFile));
    }
    store.setMeta(marker, QStringLiteral("1"));
    return moved;
}

SimArea simArea_map()
{
    SimArea area{"map", registerHandlers, registerCollections, nullptr, seedDemo};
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
