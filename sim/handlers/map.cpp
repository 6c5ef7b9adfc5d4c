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
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// A map is seen with its organisation, and needs a name and a picture. The
// picture is one the user uploaded under a name handed out for it (or, for a
// role with every right, any): naming another organisation's picture would
// open it to this user.
const SimRecords<TelvarLocalMap> kMaps{
        simcollection::kMap,
        [](const SimScope &scope, const TelvarLocalMap &m) { return scope.orga(m.get_group_id()); },
        [](SimContext &ctx, const TelvarLocalMap &m, const TelvarLocalMap *old) {
            if (m.get_map_name().empty() || m.get_map_file().empty())
                return int(TelvarError::InvalidParam);
            if (old && old->get_map_file() == m.get_map_file())
                return 0;
            const auto &handed = ctx.session.uploadNames;
            if (ctx.session.isAdmin() || std::find(handed.begin(), handed.end(), m.get_map_file()) != handed.end())
                return 0;
            return int(TelvarError::NoRight);
        }};

void registerHandlers(SimHandlerRegistry &r)
{
    // The map page changes maps; the pages that show them read them.
    const SimRight readMaps{SimAccess::SignedIn, {FunctionElectronicMap, FunctionLiveView, FunctionRealtimeAlarm}};
    const SimRight changeMaps{SimAccess::SignedIn, FunctionElectronicMap};
    r.add<TelvarGetMapRequestMessage, TelvarGetMapResponseMessage>(readMaps,
            [](SimContext &ctx, const auto &, auto &resp) { resp.set_maps(simList(ctx, kMaps)); return 0; });
    r.add<TelvarAddMapRequestMessage, TelvarAddMapResponseMessage>(changeMaps,
            [](SimContext &ctx, const auto &req, auto &resp) {
                return simAdd(ctx, kMaps, req.get_map(), [&](const TelvarLocalMap &m) { resp.set_id(m.get_id()); }); });
    r.add<TelvarModifyMapRequestMessage, TelvarModifyMapResponseMessage>(changeMaps,
            [](SimContext &ctx, const auto &req, auto &) { return simModify(ctx, kMaps, req.get_map()); });
    r.add<TelvarDelMapRequestMessage, TelvarDelMapResponseMessage>(changeMaps,
            [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kMaps, req.get_list_id()); });
    // A map's picture is seen with the map.
    r.addFileRule({QStringLiteral("maps"), readMaps, [](SimStore &store, const SimScope &scope, const QString &name) {
                       const std::string file = name.toStdString();
                       return store.table<TelvarLocalMap>(simcollection::kMap).findFirst([&](const TelvarLocalMap &m) {
                           return m.get_map_file() == file && scope.orga(m.get_group_id()) == 0;
                       }) != nullptr;
                   }});
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarLocalMap>(simcollection::kMap);
}

quint32 pngCrc(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void pngChunk(QByteArray &out, const char *type, const QByteArray &body)
{
    const auto be32 = [&](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((v >> shift) & 0xff));
    };
    be32(quint32(body.size()));
    const QByteArray typed = QByteArray(type) + body;
    out.append(typed);
    be32(pngCrc(typed));
}

// A plain picture for the demo maps: a grid on a light ground, as an RGB PNG
// written by hand so that the simulator needs no GUI library.
QByteArray demoMapPicture(int width, int height)
{
    QByteArray raw;
    raw.reserve((width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.append('\0'); // no filter
        for (int x = 0; x < width; ++x) {
            const bool line = x % 50 == 0 || y % 50 == 0;
            raw.append(line ? "\xb0\xbc\xc8" : "\xee\xf2\xf5", 3);
        }
    }
    QByteArray header;
    for (quint32 v : {quint32(width), quint32(height)})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((v >> shift) & 0xff));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    pngChunk(png, "IHDR", header);
    pngChunk(png, "IDAT", qCompress(raw).mid(4)); // qCompress puts the length before the zlib stream
    pngChunk(png, "IEND", QByteArray());
    return png;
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
        if (d == devices.end() || c.get_channel_type_id() == 8)
            continue;
        const int mapId = mapOf(d->second->get_group_id());
        if (mapId <= 0)
            continue;
        const int n = placedOn[mapId]++;
        // Seven to a row, rows 110 pixels apart, every other row shifted.
        const double x = 80.0 + (n % 7) * 95.0 + ((n / 7) % 2) * 40.0;
        const double y = std::min(double(height) - 40.0, 70.0 + (n / 7) * 110.0);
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

// A map of the root and of each region of the organisation area's demo; the
// thermal area's demo snapshots show the overview's picture.
void seedDemo(SimSeedPlan &plan)
{
    const int width = 800;
    const int height = 600;
    const QByteArray picture = demoMapPicture(width, height);
    static const struct { int group; const char *name; const char *file; } maps[] = {
        {1, "Overview", "maps/overview.png"},
        {2, "Harbour District", "maps/harbour-district.png"},
        {3, "Riverside Campus", "maps/riverside-campus.png"},
        {4, "Eastfield Industrial Park", "maps/eastfield.png"},
    };
    int id = 0;
    for (const auto &m : maps) {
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
        plan.addFile(QString::fromLatin1(m.file), picture);
    }
    plan.since(2);
    placeDemoCameras(plan, width, height);
}

} // namespace

SimArea simArea_map()
{
    SimArea area{"map", registerHandlers, registerCollections, nullptr, seedDemo};
    area.seedVersion = 2;
    return area;
}
