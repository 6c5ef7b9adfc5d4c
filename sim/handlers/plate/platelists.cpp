// The black and white lists that licence-plate cameras hold (../plate.h):
// data of the camera, kept per device, counted and read by position in the
// camera's order (the order of adding) and changed a batch at a time, all or
// nothing. Only the plate library page asks, for cameras the user sees.
// The demo's plate libraries below the two top ones and their plates are
// seeded here as well, with the lists of two plate cameras.

#include "sim/handlers/plate.h"

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/telvarerrorcode.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/airecords.h"
#include "sim/handlers/device/device.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

#include <set>

TELVAR_REGISTER_RECORDS(SimCameraPlate)

namespace {

// A camera keeps at most this many plates; one request changes at most
// kMaxListBatch and reads at most kMaxRange positions.
constexpr int kCapacity = 10000;
constexpr int kMaxListBatch = 1000;
constexpr int kMaxRange = 1000;
constexpr int kMaxExtraText = 64;

const SimRight kPlateLists{SimAccess::SignedIn, FunctionPlateLibManage};

// A camera's lists are read by camera and list alone: the camera's index
// carries the list (flag), so a plate enters no index but that one, its
// row's and its unique key's.
SimRowKeys cameraPlateKeys(const SimCameraPlate &row)
{
    SimRowKeys keys;
    keys.scope = row.get_device_id();
    keys.flag = row.get_plate().get_listType();
    return keys;
}

bool validListType(int listType, bool anyAllowed)
{
    return listType == 0 || listType == 1 || (anyAllowed && listType == -1);
}

// The stored form of a plate to add, or the refusal.
int listedPlate(const TelvarVehiclePlateInfo &in, TelvarVehiclePlateInfo *out)
{
    const QString plate = QString::fromStdString(in.get_plateNumber()).trimmed();
    if (!simValidPlateNumber(plate) || !validListType(in.get_listType(), false)
        || QString::fromStdString(in.get_extraText()).size() > kMaxExtraText)
        return TelvarError::InvalidParam;
    // A camera's entry always has a window (the permanent marker is the
    // platform's, not the camera's).
    const std::string permanent = "1970-01-01 00:00:00";
    if ((in.get_beginTime() == permanent && in.get_endTime() == permanent)
        || !simValidPlateValidity(in.get_beginTime(), in.get_endTime()))
        return TelvarError::InvalidParam;
    *out = in;
    out->plateNumber = plate.toStdString();
    return 0;
}

// A camera's plates, in the order they were added; a plate is on one of a
// camera's lists at most once, whatever its case.
const SimRecords<SimCameraPlate, TelvarVehiclePlateInfo> kPlates = [] {
    SimRecords<SimCameraPlate, TelvarVehiclePlateInfo> r{simcollection::kCameraPlate};
    r.keys = cameraPlateKeys;
    r.keysVersion = 3;
    r.unique = {{[](const SimCameraPlate &p) {
        return simKey(p.get_device_id(), QString::fromStdString(p.get_plate().get_plateNumber()).toCaseFolded());
    }}};
    r.complete = [](SimContext &, SimCameraPlate &p, const SimCameraPlate *) { return listedPlate(p.plate, &p.plate); };
    r.toWire = [](SimContext &, const SimCameraPlate &p) { return p.get_plate(); };
    return r;
}();

bool isPlateCamera(const TelvarDevice &d)
{
    return DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Plate);
}

// 0 when the session may read and change the lists of that camera.
int cameraAccess(SimContext &ctx, int deviceId)
{
    const TelvarDevice *d = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    if (!d)
        return TelvarError::NotFound;
    if (!SimScope(ctx).seesDevice(*d))
        return TelvarError::NoRight;
    return isPlateCamera(*d) ? 0 : int(TelvarError::Unsupported);
}

SimRowQuery listQuery(int deviceId, int listType)
{
    SimRowQuery query;
    query.oldestFirst = true;
    query.scopes = std::vector<qint64>{deviceId};
    if (listType == 0 || listType == 1)
        query.flags = std::vector<qint64>{listType};
    return query;
}

int countPlates(SimContext &ctx, const TelvarVehiclePlateCountRequestMessage &req,
                TelvarVehiclePlateCountResponseMessage &resp)
{
    if (const int code = cameraAccess(ctx, req.get_deviceId()))
        return code;
    if (!validListType(req.get_searchInfo().get_listType(), true))
        return TelvarError::InvalidParam;
    resp.count = simCount(ctx, kPlates, listQuery(req.get_deviceId(), req.get_searchInfo().get_listType()));
    return 0;
}

int searchPlates(SimContext &ctx, const TelvarVehiclePlateSearchRequestMessage &req,
                 TelvarVehiclePlateSearchResponseMessage &resp)
{
    if (const int code = cameraAccess(ctx, req.get_deviceId()))
        return code;
    const TelvarVehiclePlateSearchInfo &info = req.get_searchInfo();
    const int begin = info.get_beginIndex();
    const int end = info.get_endIndex();
    if (!validListType(info.get_listType(), true) || begin < 0 || end < begin || end - begin + 1 > kMaxRange)
        return TelvarError::InvalidParam;
    // A range that is a whole page is read as that page; any other from the
    // first position.
    const int length = end - begin + 1;
    SimRowQuery query = listQuery(req.get_deviceId(), info.get_listType());
    const bool aligned = begin % length == 0;
    query.pageSize = aligned ? length : end + 1;
    query.pageNo = aligned ? begin / length + 1 : 1;
    bool ok = true;
    std::vector<TelvarVehiclePlateInfo> plates = simListPage(ctx, kPlates, query, &ok).items;
    if (!ok)
        return TelvarError::Failed;
    plates.erase(plates.begin(), plates.begin() + std::min(plates.size(), aligned ? size_t(0) : size_t(begin)));
    resp.plateList.plates = std::move(plates);
    resp.plateList.operation = 0;
    return 0;
}

// A batch adds or removes, all or nothing, its plates looked up by key in a
// few queries of the store's index and written in one transaction, so that
// its cost follows the batch, not the camera's list.
int operatePlates(SimContext &ctx, const TelvarVehiclePlateOperateRequestMessage &req,
                  TelvarVehiclePlateOperateResponseMessage &)
{
    const int device = req.get_deviceId();
    if (const int code = cameraAccess(ctx, device))
        return code;
    // The lists are the camera's own: one out of reach changes nothing.
    const TelvarDevice *camera = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(device);
    if (camera->get_device_state() != 1 && camera->get_device_state() != 5)
        return TelvarError::DeviceUnreachable;
    const TelvarVehiclePlateInfoList &list = req.get_plateList();
    const auto &plates = list.get_plates();
    if ((list.get_operation() != 0 && list.get_operation() != 1) || plates.empty() || plates.size() > size_t(kMaxListBatch))
        return TelvarError::InvalidParam;
    const auto keyOf = [device](const std::string &plate) {
        return simKey(device, QString::fromStdString(plate).trimmed().toCaseFolded());
    };
    int code = 0;
    if (list.get_operation() == 0) {
        std::vector<SimCameraPlate> added;
        for (const TelvarVehiclePlateInfo &p : plates) {
            SimCameraPlate row;
            row.device_id = device;
            row.plate = p;
            added.push_back(row);
        }
        code = simAddAll(ctx, kPlates, added, [&](const std::vector<SimCameraPlate> &rows) {
            return simCount(ctx, kPlates, listQuery(device, -1)) + int(rows.size()) > kCapacity
                           ? int(TelvarError::Failed)
                           : 0;
        });
    } else {
        // The batch's plates looked up together by their keys.
        std::vector<QString> tags;
        tags.reserve(plates.size());
        for (const TelvarVehiclePlateInfo &p : plates)
            tags.push_back(kPlates.uniqueTag(0, keyOf(p.get_plateNumber())));
        const std::map<QString, int> found = ctx.store.firstIdsTagged(kPlates.collection, tags);
        std::vector<int> removed;
        removed.reserve(tags.size());
        for (const QString &tag : tags) {
            const auto it = found.find(tag);
            if (it == found.end())
                return TelvarError::NotFound;
            removed.push_back(it->second);
        }
        code = simRemove(ctx, kPlates, removed);
    }
    if (code)
        return code;
    qInfo().noquote() << "sim: camera" << device << (list.get_operation() == 0 ? "gained" : "lost")
                      << int(plates.size()) << "listed plates, by" << simLogText(ctx.session.user.get_user_name());
    return 0;
}

} // namespace

namespace simplate {

void registerPlateListHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarVehiclePlateCountRequestMessage, TelvarVehiclePlateCountResponseMessage>(kPlateLists, countPlates);
    r.add<TelvarVehiclePlateSearchRequestMessage, TelvarVehiclePlateSearchResponseMessage>(kPlateLists, searchPlates);
    r.add<TelvarVehiclePlateOperateRequestMessage, TelvarVehiclePlateOperateResponseMessage>(kPlateLists,
                                                                                              operatePlates);
}

void registerPlateListCollections(SimCollectionRegistry &collections)
{
    kPlates.registerIn(collections);
}

void seedPlateLibraries(SimSeedPlan &plan)
{
    const char kFormat[] = "yyyy-MM-dd hh:mm:ss";
    const std::string permanent = "1970-01-01 00:00:00";
    const QDateTime now = QDateTime(QDate::currentDate(), QTime(0, 0));
    const auto at = [&](qint64 days) { return now.addDays(days).toString(QLatin1String(kFormat)).toStdString(); };

    // Three levels below the two top libraries ("Residents" 101 "001",
    // "Blocked vehicles" 102 "002").
    struct Library
    {
        int id, parent;
        const char *code, *name, *note;
    };
    const Library libraries[] = {
            {111, 101, "001001", "North gate", "Residents entering by the north gate"},
            {112, 101, "001002", "South gate", ""},
            {113, 111, "001001001", "Block A", "Underground car park"},
            {114, 111, "001001002", "Block B", ""},
            {115, 102, "002001", "Unpaid fees", "Reported by the office"},
    };
    auto &groups = plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup);
    for (const Library &l : libraries) {
        TelvarArchiveGroup g;
        g.id = l.id;
        g.parent_id = l.parent;
        g.code = l.code;
        g.group_name = l.name;
        g.note = l.note;
        g.archive_group_type = 2;
        g.orga_id = 1;
        groups.push_back(g);
    }

    // A few hundred plates, every validity state: permanent, valid now,
    // expired and not yet valid, the demo's recurring plates among them (the
    // first twelve numbers are in the older seed already).
    auto &persons = plan.rows<SimAiPerson>(simcollection::kAiPerson);
    const int homes[] = {111, 112, 113, 114, 115, 101, 102};
    std::set<QString> taken;
    for (int n = 0; n < 12; ++n)
        taken.insert(demoPlate(n));
    for (int n = 12; n < 312; ++n) {
        const QString number = demoPlate(n);
        if (!taken.insert(number).second)
            continue;
        SimAiPerson row;
        TelvarArchive &a = row.person;
        a.name = number.toStdString();
        a.certificate_no = a.name;
        a.certificate_type = 4;
        a.archive_group_id = homes[n % 7];
        switch (n % 4) {
        case 0:
            a.valid_time_begin = permanent;
            a.valid_time_end = permanent;
            break;
        case 1:
            a.valid_time_begin = at(-30 - n % 60);
            a.valid_time_end = at(30 + n % 300);
            break;
        case 2:
            a.valid_time_begin = at(-400);
            a.valid_time_end = at(-1 - n % 90);
            break;
        default:
            a.valid_time_begin = at(1 + n % 20);
            a.valid_time_end = at(200 + n % 100);
        }
        a.address = n % 3 == 0 ? "Visitor" : n % 3 == 1 ? "Resident" : "";
        persons.push_back(row);
    }

    // Two plate cameras with about thirty listed plates each.
    std::vector<int> cameras;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        if (isPlateCamera(d) && cameras.size() < 2)
            cameras.push_back(d.get_id());
    auto &listed = plan.rows<SimCameraPlate>(simcollection::kCameraPlate);
    for (size_t c = 0; c < cameras.size(); ++c) {
        for (int n = 0; n < 30 + int(c) * 2; ++n) {
            SimCameraPlate row;
            row.device_id = cameras[c];
            row.plate.plateNumber = demoPlate(int(c) * 40 + n).toStdString();
            row.plate.listType = n % 3 == 0 ? 0 : 1;
            row.plate.beginTime = at(-60 + n);
            row.plate.endTime = at(n % 5 == 0 ? -2 : 365);
            listed.push_back(row);
        }
    }
}

} // namespace simplate
