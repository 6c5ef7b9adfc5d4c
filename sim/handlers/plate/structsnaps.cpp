// The structured snapshots (../plate.h): stored keyed for the search from
// the first row, answered a page at a time, their pictures drawn when first
// fetched. The demo holds the last days of them on the plate and face
// cameras of both analysis servers, as many an hour as the live cameras see
// (sim/simdemorates.h), the plates drawn from a set that recurs across the
// cameras, some of them in the demo's plate libraries.

#include "sim/handlers/plate/structsnaps_p.h"
#include "sim/simdemorates.h"
#include "sim/simpicture.h"
#include "sim/simseeddraw.h"
#include "sim/handlers/plate.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/telvarerrorcode.h"
#include "sim/records/aipersonrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/records/structsnaprecords.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simfilerules.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <optional>
#include <set>

TELVAR_REGISTER_RECORDS(SimStructSnap)

namespace simplate {

namespace {

constexpr int kMaxChannels = 4096;
constexpr int kMaxUidLength = 128;
constexpr int kMaxPlateText = 20;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
const char kPermanent[] = "1970-01-01 00:00:00";
constexpr int kMaxPageSize = 100;
constexpr int kPlateLibraryType = 2;

// The plate search (page 28) reads them too.
const SimRight kSearch{SimAccess::SignedIn, {FunctionPersonCarSearch, FunctionPlateSearch}};
// The AI recognition page shows the live targets' pictures as well.
const SimRight kPictures{SimAccess::SignedIn, {FunctionPersonCarSearch, FunctionPlateSearch, FunctionAIRecognition}};

// Time (newest first), camera, device (who sees it), kind (type), and the
// attributes: vehicles keep their main colour (status), type (library),
// brand (flag) and plate (text); pedestrians their gender (status), age
// group (library) and cycling (flag). Pictures are named by the row's id.
SimRowKeys structKeys(const SimStructSnap &s)
{
    const TelvarSnapRetrieval &info = s.get_info();
    SimRowKeys keys;
    keys.time = simTimeIdKey(info.get_snap_time(), s.get_id());
    keys.channel = QString::fromStdString(info.get_channel_uid());
    keys.scope = s.get_device_id();
    keys.type = info.get_image_type();
    if (isVehicleKind(info.get_image_type())) {
        const TelvarRetrievalVehicle &v = info.get_vehicle();
        keys.status = firstOf(v.get_colors());
        keys.library = v.get_vehicle_type();
        keys.flag = v.get_brand();
        keys.text = QString::fromStdString(v.get_plate()).toCaseFolded();
    } else {
        const TelvarRetrievalPerson &p = info.get_person();
        keys.status = p.get_gender();
        keys.library = p.get_age_group();
        keys.flag = firstOf(p.get_cycling());
    }
    return keys;
}

SimTable<SimStructSnap> &structSnaps(SimStore &store)
{
    return store.table<SimStructSnap>(simcollection::kStructSnap);
}

bool inRange(int value, int low, int high)
{
    return value == telvar::kUnsetInt || (value >= low && value <= high);
}

bool listInRange(const std::vector<int> &list, int low, int high, size_t max)
{
    if (list.size() > max)
        return false;
    return std::all_of(list.begin(), list.end(), [&](int v) { return inRange(v, low, high); });
}

// The values a list condition keeps; none for "every value" (empty, or
// holding the unset marker).
std::optional<std::vector<qint64>> listCondition(const std::vector<int> &list)
{
    if (list.empty() || std::find(list.begin(), list.end(), telvar::kUnsetInt) != list.end())
        return std::nullopt;
    return std::vector<qint64>(list.begin(), list.end());
}

std::optional<std::vector<qint64>> oneCondition(int value)
{
    if (value == telvar::kUnsetInt)
        return std::nullopt;
    return std::vector<qint64>{value};
}

bool vehicleSet(const TelvarRetrievalVehicle &v)
{
    return v.get_brand() != telvar::kUnsetInt || v.get_vehicle_type() != telvar::kUnsetInt
           || v.get_move_direction() != telvar::kUnsetInt || v.get_orientation() != telvar::kUnsetInt
           || listCondition(v.get_colors()).has_value();
}

bool personSet(const TelvarRetrievalPerson &p)
{
    return p.get_gender() != telvar::kUnsetInt || p.get_age_group() != telvar::kUnsetInt
           || listCondition(p.get_cycling()).has_value();
}

// 0 or InvalidParam: a time range that parses and does not end before it
// begins, known kinds, known codes, at least one camera, bounded lists, and
// attributes only of the kinds asked.
int checkRequest(const TelvarGetSnapInfoRequestMessage &req)
{
    const QDateTime from = QDateTime::fromString(QString::fromStdString(req.get_begin_time()), QLatin1String(kTimeFormat));
    const QDateTime to = QDateTime::fromString(QString::fromStdString(req.get_end_time()), QLatin1String(kTimeFormat));
    if (!from.isValid() || !to.isValid() || to < from)
        return TelvarError::InvalidParam;
    const std::vector<int> &types = req.get_image_types();
    if (types.empty() || types.size() > 3)
        return TelvarError::InvalidParam;
    bool persons = false, vehicles = false;
    for (int t : types) {
        if (t != kSimStructPerson && t != kSimStructPlate && t != kSimStructVehicle)
            return TelvarError::InvalidParam;
        (t == kSimStructPerson ? persons : vehicles) = true;
    }
    const TelvarRetrievalVehicle &v = req.get_vehicle();
    if (!inRange(v.get_brand(), 1, 64) || !inRange(v.get_vehicle_type(), 0, 6) || !inRange(v.get_move_direction(), 0, 3)
        || !inRange(v.get_orientation(), 0, 2) || !listInRange(v.get_colors(), 0, 11, 12))
        return TelvarError::InvalidParam;
    const TelvarRetrievalPerson &p = req.get_person();
    if (!inRange(p.get_gender(), 1, 2) || !inRange(p.get_age_group(), 1, 4) || !listInRange(p.get_cycling(), 1, 3, 3))
        return TelvarError::InvalidParam;
    if ((vehicleSet(v) && persons) || (personSet(p) && vehicles))
        return TelvarError::InvalidParam;
    if (QString::fromStdString(req.get_image_name()).size() > kMaxPlateText
        || QString::fromStdString(v.get_plate()).size() > kMaxPlateText)
        return TelvarError::InvalidParam;
    if (req.get_chn_uids().empty() || req.get_chn_uids().size() > size_t(kMaxChannels))
        return TelvarError::InvalidParam;
    // The plate search pages through at most 100 at a time.
    const bool plates = std::find(types.begin(), types.end(), kSimStructPlate) != types.end();
    if (req.get_page_num() < 1 || req.get_page_size() < 1 || (plates && req.get_page_size() > kMaxPageSize))
        return TelvarError::InvalidParam;
    for (const std::string &uid : req.get_chn_uids())
        if (uid.empty() || uid.size() > size_t(kMaxUidLength))
            return TelvarError::InvalidParam;
    return 0;
}


// The plate library that holds a plate, with its validity there: the
// plate's records as looked up for its page, or looked up now.
void fillPlateLibrary(SimStore &store, TelvarSnapRetrieval &info, const simplate::SimPlateRecords *plates)
{
    const std::string &plate = info.get_vehicle().get_plate();
    std::vector<int> own;
    const std::vector<int> *ids = &own;
    if (plates) {
        const auto found = plates->find(plate);
        if (found == plates->end())
            return;
        ids = &found->second;
    } else {
        own = simplate::plateRecords(store, plate);
    }
    if (ids->empty())
        return;
    const SimAiPerson *p = store.table<SimAiPerson>(simcollection::kAiPerson).find(ids->front());
    const TelvarArchiveGroup *g = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(
            p->person.get_archive_group_id());
    info.lib_name = g->get_group_name();
    info.valid_time_begin = p->person.get_valid_time_begin();
    info.valid_time_end = p->person.get_valid_time_end();
}

int getSnapInfo(SimContext &ctx, const TelvarGetSnapInfoRequestMessage &req, TelvarGetSnapInfoResponseMessage &resp)
{
    if (const int bad = checkRequest(req))
        return bad;
    // Plates are the plate search's, vehicles and pedestrians the person and
    // vehicle search's.
    for (int t : req.get_image_types())
        if (!simSessionMayOpen(ctx.store, ctx.session, t == kSimStructPlate ? FunctionPlateSearch : FunctionPersonCarSearch))
            return TelvarError::NoRight;
    const SimScope scope(ctx);
    SimRowQuery query;
    query.collection = simcollection::kStructSnap;
    std::set<QString> seen;
    for (const std::string &uid : req.get_chn_uids())
        if (scope.channel(uid) == 0)
            seen.insert(QString::fromStdString(uid));
    query.channels = std::vector<QString>(seen.begin(), seen.end());
    query.scopes = simSeenDeviceIds(scope);
    // Both ends included: every id of the last second sorts before its end.
    query.timeFrom = QString::fromStdString(req.get_begin_time());
    query.timeTo = QString::fromStdString(req.get_end_time()) + QLatin1Char('\x02');
    query.types = std::vector<qint64>(req.get_image_types().begin(), req.get_image_types().end());
    const bool persons = req.get_image_types().size() == 1 && req.get_image_types().front() == kSimStructPerson;
    if (persons) {
        const TelvarRetrievalPerson &p = req.get_person();
        query.statuses = oneCondition(p.get_gender());
        query.libraries = oneCondition(p.get_age_group());
        query.flags = listCondition(p.get_cycling());
    } else {
        const TelvarRetrievalVehicle &v = req.get_vehicle();
        query.statuses = listCondition(v.get_colors());
        query.libraries = oneCondition(v.get_vehicle_type());
        query.flags = oneCondition(v.get_brand());
        const std::string plate = req.get_image_name().empty() ? v.get_plate() : req.get_image_name();
        query.textContains = QString::fromStdString(plate).trimmed().toCaseFolded();
    }
    query.pageNo = std::max(1, req.get_page_num());
    query.pageSize = std::clamp(req.get_page_size(), 1, 1000);
    SimPage<SimStructSnap> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    // The page's plates are looked up in the plate libraries together.
    std::set<std::string> plates;
    for (const SimStructSnap &s : page.items)
        if (isVehicleKind(s.get_info().get_image_type()) && !s.get_info().get_vehicle().get_plate().empty())
            plates.insert(s.get_info().get_vehicle().get_plate());
    const simplate::SimPlateRecords records = simplate::plateRecordsOf(ctx.store, plates);
    TelvarSnapRetrievalList list;
    list.reserve(page.items.size());
    for (const SimStructSnap &s : page.items)
        list.push_back(simplate::answerOf(ctx.store, s, &records));
    resp.result_count = int(list.size());
    resp.snap_list = std::move(list);
    resp.page_num = query.pageNo;
    resp.page_size = query.pageSize;
    resp.page_count = page.pageCount;
    resp.total_count = page.totalCount;
    return 0;
}

// ---------------------------------------------------------------------------
// The demo's last days.

// The days of snapshots the seed holds at the live rates.
constexpr int kDemoSnapDays = 4;
constexpr int kDemoPlates = 40;

} // namespace

// The plates the demo's vehicles carry; the first ones recur most.
QString demoPlate(int n)
{
    static const char *const provinces[] = {"KV", "KR", "LA", "MO"};
    const unsigned h = simSeedMix(unsigned(n), 77);
    return QStringLiteral("%1-%2%3")
            .arg(QLatin1String(provinces[n % 4]))
            .arg(QChar(QLatin1Char(char('A' + h % 26))))
            .arg(1000 + int(simSeedMix(unsigned(n), 78) % 9000));
}

namespace {

struct DemoCamera
{
    std::string uid;
    int device;
    int server;
    bool vehicles;
};

std::vector<DemoCamera> demoCameras(SimSeedPlan &plan)
{
    std::map<int, const TelvarDevice *> devices;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        devices[d.get_id()] = &d;
    std::vector<DemoCamera> cameras;
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        const auto d = devices.find(c.get_device_id());
        if (d == devices.end() || d->second->get_iau_id() <= 0)
            continue;
        const DeviceTypeFacts &type = DeviceTypeTable::facts(d->second->get_device_type_id());
        // Plate cameras see vehicles, face cameras (not the terminals at a
        // door) pedestrians, the face and plate camera both.
        if (type.has(DeviceCap::Plate))
            cameras.push_back({c.get_channel_uid(), d->first, d->second->get_iau_id(), true});
        if (type.has(DeviceCap::FaceSearch) && !type.has(DeviceCap::DoorTerminal))
            cameras.push_back({c.get_channel_uid(), d->first, d->second->get_iau_id(), false});
    }
    return cameras;
}

std::string iauUidOf(int serverId)
{
    return serverId == 2 ? "iau-1" : "iau-2";
}

// Two more plate cameras, online, beside the gate lanes on the gate's map
// (with the lane out): a recurring plate passes several cameras.
void seedSideLanes(SimSeedPlan &plan)
{
    const TelvarDevice *lane = simSeedDevice(plan, "Gate Lane In");
    const TelvarChannel *laneChannel = simSeedFirstChannel(plan, lane);
    if (!lane || !laneChannel)
        return;
    const int laneChannelId = laneChannel->get_id();
    const int group = lane->get_group_id();
    // The lane out (offline, so not placed with the online cameras) goes on
    // the map too: its snapshots belong on the plates' tracks. The three
    // stand in a row of their own below the map's other cameras, as far
    // apart as those (a row 110 pixels down, 125 across), so that their
    // names and views do not run into each other's or the lanes'.
    int placedBeside = 0;
    std::optional<double> rowY;
    const auto placeBeside = [&](int channelId) {
        std::vector<SimChannelPlace> &places = plan.rows<SimChannelPlace>(simcollection::kChannelPlace);
        const auto placed = [&](int id) {
            return std::find_if(places.begin(), places.end(), [id](const SimChannelPlace &p) { return p.get_id() == id; });
        };
        const auto lanePlace = placed(laneChannelId);
        if (lanePlace == places.end() || placed(channelId) != places.end())
            return;
        const auto yOf = [](const SimChannelPlace &p) {
            return QString::fromStdString(p.get_position()).section(QLatin1Char(','), 1, 1).toDouble();
        };
        if (!rowY) {
            double lowest = yOf(*lanePlace);
            for (const SimChannelPlace &p : places)
                if (p.get_map_id() == lanePlace->get_map_id())
                    lowest = std::max(lowest, yOf(p));
            rowY = lowest + 110.0;
        }
        SimChannelPlace place = *lanePlace;
        const double x = 65.0 + placedBeside * 125.0, y = *rowY;
        ++placedBeside;
        place.id = channelId;
        place.position = QStringLiteral("%1,%2").arg(x, 0, 'f', 6).arg(y, 0, 'f', 6).toStdString();
        place.point1 = QStringLiteral("%1,%2").arg(int(x) + 100).arg(int(y) + 45).toStdString();
        place.point2 = QStringLiteral("%1,%2").arg(int(x) + 100).arg(int(y) - 45).toStdString();
        places.push_back(place);
    };
    if (const TelvarChannel *out = simSeedFirstChannel(plan, simSeedDevice(plan, "Gate Lane Out")))
        placeBeside(out->get_id());
    const struct
    {
        const char *name;
        int server;
    } sides[] = {{"Side Lane In", 2}, {"Side Lane Out", 3}};
    for (const auto &side : sides) {
        const int id = simSeedMaxId(plan.rows<TelvarDevice>(simcollection::kDevice)) + 1;
        TelvarDevice device = simSeedDeviceOf({id, simSeedUid("lpr", id), side.name, 16,
                                               "192.168.1." + std::to_string(100 + id), "KV-LPR2216",
                                               simSeedMac("01:01", id), group, true, 1});
        device.iau_id = side.server;
        device.ai_detect = 1;
        device.capability_code = simDeviceCapability(16);
        const TelvarDevice &added = simSeedAddDevice(plan, device);
        const TelvarChannel *channel = simSeedFirstChannel(plan, &added);
        if (!channel)
            continue;
        const int channelId = channel->get_id();
        placeBeside(channelId);
    }
}

void seedDemo(SimSeedPlan &plan)
{
    const std::vector<DemoCamera> cameras = demoCameras(plan);
    std::vector<const DemoCamera *> vehicleCameras, personCameras;
    for (const DemoCamera &c : cameras)
        (c.vehicles ? vehicleCameras : personCameras).push_back(&c);
    std::vector<SimStructSnap> &rows = plan.rows<SimStructSnap>(simcollection::kStructSnap);
    const QDateTime now = QDateTime::currentDateTime();
    // looks: the vehicle or person seen (the same pass makes the same picture).
    auto add = [&](const DemoCamera &camera, unsigned looks, int kind, qint64 ago) {
        SimStructSnap snap;
        snap.device_id = camera.device;
        snap.iau_id = camera.server;
        TelvarSnapRetrieval &info = snap.info;
        info.iau_uid = iauUidOf(camera.server);
        info.channel_uid = camera.uid;
        info.image_type = kind;
        info.snap_time = now.addSecs(-ago).toString(QLatin1String(kTimeFormat)).toStdString();
        const unsigned h = looks;
        if (isVehicleKind(kind)) {
            // Recurring plates: most vehicles carry one of the first few.
            const unsigned pick = simSeedMix(h, 6) % 100;
            simplate::drawVehicle(info, h, demoPlate(pick < 60 ? int(pick % 12) : int(pick % kDemoPlates)));
        } else {
            simplate::drawPerson(info, h);
        }
        rows.push_back(snap);
    };
    // Each hour of the last days that has passed holds what the live
    // cameras see in such an hour (the demo's table), at even steps.
    const QDateTime thisHour(now.date(), QTime(now.time().hour(), 0));
    const auto eachSeen = [&](SimDemoKind kind, unsigned salt, auto see) {
        int n = 0;
        for (QDateTime hour = thisHour.addDays(-kDemoSnapDays); hour < thisHour; hour = hour.addSecs(3600)) {
            const int count = simDemoHourCount(kind, hour, salt);
            for (int k = 0; k < count; ++k, ++n) {
                const qint64 at = hour.toSecsSinceEpoch() + (k * 3600 + int(simSeedMix(unsigned(n), salt) % 3600)) / count;
                see(n, now.toSecsSinceEpoch() - at);
            }
        }
    };
    if (!vehicleCameras.empty())
        eachSeen(SimDemoKind::Vehicles, 12, [&](int n, qint64 ago) {
            const DemoCamera &camera = *vehicleCameras[simSeedMix(unsigned(n), 11) % vehicleCameras.size()];
            // A plate camera reads the plate of every vehicle it sees: the
            // pass is a vehicle snapshot (the person and vehicle search) and
            // a plate read (the plate search) of the same car at one time.
            const unsigned looks = unsigned(n) * 7u + unsigned(kSimStructVehicle);
            add(camera, looks, kSimStructVehicle, ago);
            add(camera, looks, kSimStructPlate, ago);
        });
    if (!personCameras.empty())
        eachSeen(SimDemoKind::Pedestrians, 14, [&](int n, qint64 ago) {
            const DemoCamera &camera = *personCameras[simSeedMix(unsigned(n), 13) % personCameras.size()];
            add(camera, unsigned(n) * 7u + unsigned(kSimStructPerson), kSimStructPerson, ago);
        });

    // Some of the recurring plates are in the demo's plate libraries:
    // permanent, valid now, expired, and not valid yet.
    std::vector<SimAiPerson> &persons = plan.rows<SimAiPerson>(simcollection::kAiPerson);
    const QDate today = QDate::currentDate();
    const auto at = [](const QDate &d) { return QDateTime(d, QTime(0, 0)).toString(QLatin1String(kTimeFormat)).toStdString(); };
    struct Entry
    {
        int plate;
        int library;
        std::string begin, end;
        const char *remark;
    };
    const Entry entries[] = {
            {0, 101, kPermanent, kPermanent, "Resident, block A"},
            {1, 101, at(today.addMonths(-2)), at(today.addMonths(10)), "Resident, block C"},
            {2, 101, at(today.addMonths(-14)), at(today.addMonths(-2)), "Moved out"},
            {3, 101, at(today.addDays(10)), at(today.addMonths(12)), "New tenant"},
            {4, 102, kPermanent, kPermanent, "Unpaid fees"},
            {5, 102, at(today.addDays(-20)), at(today.addDays(40)), "Reported by the guard"},
    };
    for (const Entry &e : entries) {
        SimAiPerson row;
        TelvarArchive &a = row.person;
        a.name = demoPlate(e.plate).toStdString();
        a.certificate_no = a.name;
        a.certificate_type = 4;
        a.archive_group_id = e.library;
        a.valid_time_begin = e.begin;
        a.valid_time_end = e.end;
        a.address = e.remark;
        persons.push_back(row);
    }

    plan.since(2);
    seedSideLanes(plan);

    plan.since(3);
    simplate::seedPlateLibraries(plan);
}

void registerHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetSnapInfoRequestMessage, TelvarGetSnapInfoResponseMessage>(kSearch, getSnapInfo);
    simplate::registerLivePlateHandlers(r);
    simplate::registerLiveTargetHandlers(r);
    // Joins the snapshots' folder: a picture is read with a snapshot the
    // session sees, and drawn the first time it is.
    SimFileRule rule{QStringLiteral("snaps"),
                     kPictures,
                     [](SimStore &store, const SimScope &scope, const QString &name) {
                         return simStructSnapOfPicture(store, &scope, name) != nullptr;
                     },
                     QString(), simplate::drawPicture};
    // What a client may upload here is a scene's picture at most.
    rule.maxPicture = kSimMaxMapPicture;
    r.addFileRule(std::move(rule));
    simplate::registerPlateListHandlers(r);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.addKeyed<SimStructSnap>(simcollection::kStructSnap, 1, structKeys);
    simplate::registerPlateListCollections(collections);
}

} // namespace

void drawVehicle(TelvarSnapRetrieval &info, unsigned h, const QString &plate)
{
    TelvarRetrievalVehicle &v = info.vehicle;
    // A plate is one car: its colour, type and make follow from the plate,
    // whichever pass and camera saw it.
    const unsigned car = simSeedMix(unsigned(qHash(plate)), 6);
    v.colors = {int(simSeedMix(car, 1) % 12)};
    v.vehicle_type = int(simSeedMix(car, 2) % 7);
    v.brand = 1 + int(simSeedMix(car, 3) % 64);
    v.move_direction = int(simSeedMix(h, 4) % 4);
    v.orientation = int(simSeedMix(h, 5) % 3);
    v.plate = plate.toStdString();
    // More than twice a plate's width (simStructSnapPlateBox), as a car is.
    const int w = 250 + int(simSeedMix(h, 7) % 60);
    info.target_x = 120 + int(simSeedMix(h, 8) % 200);
    info.target_y = 60 + int(simSeedMix(h, 9) % 40);
    info.target_width = w;
    info.target_height = w * 3 / 4;
}

void drawPerson(TelvarSnapRetrieval &info, unsigned h)
{
    TelvarRetrievalPerson &p = info.person;
    p.gender = 1 + int(simSeedMix(h, 1) % 2);
    p.age_group = 1 + int(simSeedMix(h, 2) % 4);
    const unsigned c = simSeedMix(h, 3) % 10;
    p.cycling = {c < 6 ? 1 : c < 8 ? 2 : 3};
    info.target_x = 80 + int(simSeedMix(h, 4) % 400);
    info.target_y = 40 + int(simSeedMix(h, 5) % 30);
    info.target_width = 90;
    info.target_height = 240;
}

TelvarSnapRetrieval answerOf(SimStore &store, const SimStructSnap &s, const SimPlateRecords *plates)
{
    TelvarSnapRetrieval info = s.get_info();
    info.id = s.get_id();
    info.card_url = simStructSnapPicture(s, true);
    info.scene_url = simStructSnapPicture(s, false);
    if (const TelvarChannel *c = simCore().channelByUid ? simCore().channelByUid(store, info.get_channel_uid()) : nullptr)
        info.channel_name = c->get_channel_name();
    if (const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(s.get_device_id()))
        info.device_name = d->get_device_name();
    if (isVehicleKind(info.get_image_type()))
        fillPlateLibrary(store, info, plates);
    return info;
}

std::vector<int> plateRecords(SimStore &store, const std::string &plate)
{
    if (plate.empty())
        return {};
    SimPlateRecords found = plateRecordsOf(store, {plate});
    return std::move(found[plate]);
}

SimPlateRecords plateRecordsOf(SimStore &store, const std::set<std::string> &plates)
{
    SimPlateRecords out;
    std::vector<QString> keys;
    for (const std::string &plate : plates)
        if (!plate.empty())
            keys.push_back(QString::fromStdString(plate).toCaseFolded());
    if (keys.empty())
        return out;
    SimRowQuery query;
    query.collection = simcollection::kAiPerson;
    // A plate record's folded number is its exact channel key.
    query.channels = std::move(keys);
    query.oldestFirst = true;
    query.pageSize = 16 * int(plates.size());
    const SimIdPage page = store.queryPage(query);
    const auto &persons = store.table<SimAiPerson>(simcollection::kAiPerson);
    const auto &groups = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
    for (int id : page.ids) {
        const SimAiPerson *p = persons.find(id);
        if (!p || !plates.count(p->person.get_certificate_no()))
            continue;
        const TelvarArchiveGroup *g = groups.find(p->person.get_archive_group_id());
        if (g && g->get_archive_group_type() == kPlateLibraryType)
            out[p->person.get_certificate_no()].push_back(id);
    }
    return out;
}

} // namespace simplate

SimArea simArea_plate()
{
    SimArea area{"plate", simplate::registerHandlers, simplate::registerCollections, nullptr, simplate::seedDemo};
    area.start = [](SimServer &server) {
        simplate::startLivePlates(server);
        simplate::startLiveTargets(server);
    };
    area.seedVersion = 3;
    return area;
}
