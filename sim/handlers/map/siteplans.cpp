// The demo sites' plans at their own size, and the seed's cameras moved from
// its grid to the plans' features, once per folder.

#include "sim/handlers/map.h"

#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/map/mapparts.h"
#include "sim/simfiles.h"
#include "sim/simseeddraw.h"
#include "sim/store/simstore.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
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
#include <vector>

// The demo sites' plans: each site's picture drawn large enough that its
// cameras stand by the places they watch (the harbour's gate lanes, its
// fences and quay, the library's doors, the main hall, the warehouse and the
// office) in the part of the picture the monitoring screen leaves clear of
// its panels, far enough apart that their names show whole.
namespace simmap {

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
    const char *earlier;  // the plan as first drawn, its labels under the panels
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
// The places' names start where their first cameras stand, so that none
// lies under the left panel at the smallest main window.
const std::vector<SitePlan> &sitePlans()
{
    static const std::vector<SitePlan> plans = {
        {2, "maps/harbour-district.png", "maps/harbour-district-plan-2.png", "maps/harbour-district-plan.png", 1200, 900,
         {{"Lane", 60, 300, 920}, {"Gate", 170, 300, 920}, {"Gate", 280, 300, 920},
          {"Yard", 390, 300, 920}, {"Yard", 500, 300, 920}, {"", 280, 300, 920}, {"", 500, 300, 920}},
         [](QPainter &p, std::vector<std::pair<QPoint, const char *>> &labels) {
             // The gate's lanes come in from the road at the top.
             p.fillRect(QRect(0, 0, 1200, 12), kRoad);
             for (int lane = 0; lane < 5; ++lane)
                 p.fillRect(QRect(270 + lane * 125, 0, 36, 104), kRoad);
             p.fillRect(QRect(250, 104, 700, 34), QColor(200, 196, 188));
             labels.push_back({QPoint(300, 112), "Harbour Gate"});
             // The gate's yard behind its fence, the container yard beyond.
             fence(p, 250, 146, 950, 146);
             fence(p, 250, 366, 950, 366);
             labels.push_back({QPoint(300, 338), "Container Yard"});
             for (int row = 0; row < 2; ++row)
                 for (int col = 0; col < 10; ++col)
                     p.fillRect(QRect(262 + col * 68, 434 + row * 110, 56, 26),
                                QColor::fromHsv((row * 70 + col * 23) % 360, 120, 190));
             // The quay along the water.
             p.fillRect(QRect(0, 580, 1200, 40), kRoad);
             p.fillRect(QRect(0, 620, 1200, 280), kWater);
             labels.push_back({QPoint(300, 588), "Quay"});
         }},
        {3, "maps/riverside-campus.png", "maps/riverside-campus-plan-2.png", "maps/riverside-campus-plan.png", 1200, 900,
         {{"Library", 60, 300, 920}, {"Staff", 60, 300, 920}, {"Main Hall", 280, 300, 920},
          {"Main Hall", 390, 300, 920}, {"Main Hall", 500, 300, 920}, {"", 170, 300, 920}},
         [](QPainter &p, std::vector<std::pair<QPoint, const char *>> &labels) {
             p.fillRect(QRect(0, 0, 150, 900), kWater);
             // The library, its entrance and staff door along its front.
             p.fillRect(QRect(260, 20, 480, 96), QColor(196, 160, 128));
             labels.push_back({QPoint(300, 24), "Library"});
             p.fillRect(QRect(150, 150, 1050, 40), kRoad);
             p.fillRect(QRect(760, 20, 400, 110), kGrass);
             labels.push_back({QPoint(770, 24), "Lawn"});
             // The main hall, its foyer, stage and aisles.
             p.fillRect(QRect(260, 230, 690, 350), QColor(176, 168, 196));
             labels.push_back({QPoint(300, 236), "Main Hall"});
             p.fillRect(QRect(150, 620, 1050, 40), kRoad);
             p.fillRect(QRect(150, 660, 1050, 240), kGrass);
         }},
        {4, "maps/eastfield.png", "maps/eastfield-plan-2.png", "maps/eastfield-plan.png", 800, 600,
         {{"Battery", 60, 210, 620}, {"Warehouse", 60, 210, 620}, {"Office", 170, 210, 620},
          {"Canteen", 170, 210, 620}, {"Car Park", 280, 210, 620}, {"", 280, 210, 620}},
         [](QPainter &p, std::vector<std::pair<QPoint, const char *>> &labels) {
             // The warehouse with its bays and battery store.
             p.fillRect(QRect(60, 16, 560, 96), QColor(180, 180, 176));
             for (int bay = 0; bay < 6; ++bay)
                 p.fillRect(QRect(200 + bay * 66, 112, 40, 14), QColor(120, 120, 116));
             labels.push_back({QPoint(210, 20), "Warehouse A"});
             // The logistics office and its canteen.
             p.fillRect(QRect(170, 146, 460, 80), QColor(200, 186, 160));
             labels.push_back({QPoint(210, 150), "Logistics Office"});
             // The car park.
             p.fillRect(QRect(0, 240, 800, 30), kRoad);
             for (int lot = 0; lot < 9; ++lot)
                 p.fillRect(QRect(190 + lot * 50, 330, 4, 60), kRoad);
             labels.push_back({QPoint(210, 400), "Car Park"});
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

// A folder whose maps show the plans as first drawn takes them with the
// labels moved, under new names so that no client shows its cached copy;
// the cameras stand on the same plan and stay where they are.
void relabelEarlierPlans(SimStore &store, const QString &filesDir)
{
    auto &maps = store.table<TelvarLocalMap>(simcollection::kMap);
    for (const SitePlan &site : sitePlans()) {
        const TelvarLocalMap *row = maps.findFirst([&](const TelvarLocalMap &m) {
            return m.get_id() == site.map && m.get_map_file() == site.earlier && m.get_map_width() == site.width
                   && m.get_map_height() == site.height;
        });
        if (!row)
            continue;
        TelvarLocalMap map = *row;
        if (!writePicture(filesDir, QString::fromLatin1(site.file), drawPlan(site)))
            continue;
        map.map_file = site.file;
        if (!maps.update(map)) {
            removePicture(filesDir, QString::fromLatin1(site.file));
            continue;
        }
        if (!maps.findFirst([&](const TelvarLocalMap &m) { return m.get_map_file() == site.earlier; }))
            removePicture(filesDir, QString::fromLatin1(site.earlier));
    }
}

} // namespace

} // namespace simmap

int simPlaceDemoCamerasOnPlans(SimStore &store, const QString &filesDir)
{
    using namespace simmap;
    const QString marker = QStringLiteral("map_site_plans");
    const QString relabelled = QStringLiteral("map_site_plan_labels");
    if (store.meta(relabelled).isEmpty()) {
        relabelEarlierPlans(store, filesDir);
        store.setMeta(relabelled, QStringLiteral("1"));
    }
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
