// The map area's demo seed: a picture map of the root and of each region,
// the cameras on them, the GIS root with an area over each region; and, once
// per folder, the plans drawn over the plain grid older seeds wrote.

#include "sim/handlers/map.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/maprecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/map/mapparts.h"
#include "sim/handlers/orga.h"
#include "sim/simfiles.h"
#include "sim/simseeddraw.h"
#include "sim/store/simstore.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QBuffer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace simmap {

namespace {

// The demo's GIS root's areas follow it.
constexpr int kDemoGisRoot = kSimDemoGisRoot;

// The demo's picture maps, each over its organisation.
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

} // namespace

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

} // namespace

} // namespace simmap

int simDrawDemoMapPlans(SimStore &store, const QString &filesDir)
{
    using namespace simmap;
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
