// Live plates of the plate area (../plate.h): the plates the online plate
// cameras read now. Each is stored as a plate snapshot with its scene (the
// searches and the statistics find it like the seeded ones), compared with
// the plate libraries of the camera's plate strategies (the library record
// that holds the plate, or no match) and pushed as a comparison notice
// (target type 3) to every session whose user sees the camera and may open
// the plate recognition page.
//
// Demo mode reads the plates of the vehicles the demo's table of rates
// gives for the clock's hour (sim/simdemorates.h), as its seeded days have
// them, mostly of the demo's recurring set, now and then one never seen. Control actions:
// "live_plates" sets the rate (value: plates per second, 0 stops; count:
// every count-th plate an unknown one, 0 keeps it; target_op: the cameras'
// uids joined by ",", empty for every plate camera); "inject_plate" reads
// one plate now (target_op: the camera's uid, notify_op: the plate text).

#include "sim/handlers/plate.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "message/alarmmessages.h"
#include "message/orgamessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/snap/liverecognitions.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/controlactions.h"
#include "sim/records/structsnaprecords.h"
#include "sim/simdemorates.h"
#include "sim/simseeddraw.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"


#include <algorithm>
#include <set>

namespace {

constexpr int kMaxPlateText = 20;
constexpr int kPlateStrategy = 3;
const QString kName = QStringLiteral("simLivePlates");

struct Camera : SimLiveCamera
{
    // The plate libraries the camera's strategies compare with: a plate of
    // one is known there, whether the strategy looks for known or unknown
    // plates.
    std::set<int> libraries;
    // Those of its strategies for known plates that raise an alarm.
    std::set<int> alarming;
};

// The alarm of a plate that a strategy's library holds.
constexpr int kPlateAlarmCode = 501;
// The demo's plates that pass again and again.
constexpr int kRecurringPlates = 12;
constexpr unsigned kAlarmingEvery = 25;

class LivePlates : public SimLiveCameras<Camera>
{
public:
    // Every fourth plate an unknown one until told otherwise.
    explicit LivePlates(SimServer *server) : SimLiveCameras(server, kName, 4) {}

    // One plate read now by that camera; false when it is no online plate camera.
    bool inject(const std::string &uid, const QString &plate)
    {
        refresh(true);
        const auto camera = std::find_if(m_cameras.begin(), m_cameras.end(),
                                         [&](const Camera &c) { return c.uid == uid; });
        if (camera == m_cameras.end())
            return false;
        read(*camera, plate, nextNumber());
        return true;
    }

private:

    bool takesStrategy(const TelvarArchiveCompareParam &p) const override
    {
        return p.get_strategy_type() == kPlateStrategy;
    }

    void take(const TelvarDevice &device, const TelvarChannel &channel,
              const std::vector<TelvarArchiveCompareParam> &strategies) override
    {
        if (!DeviceTypeTable::has(device.get_device_type_id(), DeviceCap::Plate) || device.get_iau_id() <= 0)
            return;
        Camera camera;
        describe(device, channel, true, &camera);
        for (const TelvarArchiveCompareParam &p : strategies) {
            const auto named = p.get_group_map().find(camera.uid);
            if (named == p.get_group_map().end())
                continue;
            camera.libraries.insert(named->second.begin(), named->second.end());
            if (p.get_recognition_type() == 1 && p.get_trigger_compare_alarm() == 1)
                camera.alarming.insert(named->second.begin(), named->second.end());
        }
        m_cameras.push_back(std::move(camera));
    }

    unsigned pick(unsigned n) const override { return simSeedMix(n, 41); }

    void produce(const Camera &camera, unsigned n) override
    {
        QString plate;
        if (every() > 0 && n % unsigned(every()) == 0)
            // A plate never seen before.
            plate = QStringLiteral("NX-%1%2")
                            .arg(QChar(QLatin1Char(char('A' + simSeedMix(n, 42) % 26))))
                            .arg(1000 + int(simSeedMix(n, 43) % 9000));
        else
            plate = recurringPlate(camera, n);
        read(camera, plate, n);
    }

    // One of the recurring plates. A vehicle the lane alarms on (a blocked
    // one) is rare among them: most passes are residents and staff, and a
    // blocked plate comes about once in kAlarmingEvery of its draws.
    QString recurringPlate(const Camera &camera, unsigned n)
    {
        const int first = int(simSeedMix(n, 44) % kRecurringPlates);
        if (camera.alarming.empty() || simSeedMix(n, 45) % kAlarmingEvery == 0)
            return simplate::demoPlate(first);
        for (int step = 0; step < kRecurringPlates; ++step) {
            const QString plate = simplate::demoPlate((first + step) % kRecurringPlates);
            const std::vector<TelvarArchiveCompareInfo> found = matches(camera, plate.toStdString());
            if (alarms(camera, found) == found.end())
                return plate;
        }
        return simplate::demoPlate(first);
    }

    // The library records that hold the plate, in the camera's libraries.
    std::vector<TelvarArchiveCompareInfo> matches(const Camera &camera, const std::string &plate)
    {
        std::vector<TelvarArchiveCompareInfo> out;
        if (camera.libraries.empty())
            return out;
        const auto &persons = m_server->store().table<SimAiPerson>(simcollection::kAiPerson);
        for (int id : simplate::plateRecords(m_server->store(), plate)) {
            const SimAiPerson *p = persons.find(id);
            if (!p || !camera.libraries.count(p->person.get_archive_group_id()))
                continue;
            TelvarArchiveCompareInfo m;
            m.archive_id = id;
            m.archive_group_id = p->person.get_archive_group_id();
            m.archive = p->person;
            m.archive.id = id;
            m.score = 1.0f;
            out.push_back(m);
        }
        return out;
    }

    void read(const Camera &camera, const QString &plate, unsigned n)
    {
        SimStructSnap snap = structSnapOf(camera, kSimStructPlate);
        const TelvarSnapRetrieval &info = snap.info;
        simplate::drawVehicle(snap.info, n * 7u + 90001u, plate);
        if (!storeStructSnap(snap))
            return;
        const int id = snap.get_id();
        // The same car at the same moment is a vehicle snapshot too, which
        // the person and vehicle search finds.
        SimStructSnap car = snap;
        car.id = telvar::kUnsetInt;
        car.info.image_type = kSimStructVehicle;
        storeStructSnap(car);

        TelvarCompareNotifyMessage notice =
                noticeOf(camera, 1, id, simStructSnapPicture(snap, true), simStructSnapPicture(snap, false),
                         info.get_snap_time(), kSimStructPlate);
        notice.vehicle = info.get_vehicle();
        notice.list_archive = matches(camera, info.get_vehicle().get_plate());
        pushToViewers(notice, camera, FunctionPlateRecognition);
        raiseAlarm(camera, snap, notice.list_archive);
    }

    // The first record found in a library the camera alarms on.
    static std::vector<TelvarArchiveCompareInfo>::const_iterator alarms(const Camera &camera,
                                                                        const std::vector<TelvarArchiveCompareInfo> &found)
    {
        return std::find_if(found.begin(), found.end(), [&](const TelvarArchiveCompareInfo &m) {
            return camera.alarming.count(m.get_archive_group_id()) > 0;
        });
    }

    // A plate that a library of an alarming strategy holds raises the plate
    // alarm, with the plate read, its picture and the record matched.
    void raiseAlarm(const Camera &camera, const SimStructSnap &snap, const std::vector<TelvarArchiveCompareInfo> &found)
    {
        const auto match = alarms(camera, found);
        if (match == found.end())
            return;
        SimAlarmDetail detail;
        detail.server_uid = camera.iauUid;
        detail.target.plate_number = snap.info.get_vehicle().get_plate();
        detail.target.picture_url = simStructSnapPicture(snap, true);
        detail.target.similarity = 1.0f;
        detail.archive.id = match->get_archive_id();
        detail.archive.name = match->get_archive().get_name();
        detail.archive.group_id = match->get_archive_group_id();
        TelvarAlarmMessage alarm;
        if (!simRaiseFoundAlarm(m_server->store(), kPlateAlarmCode, camera.uid, detail, &alarm))
            return;
        TelvarAlarmNotifyMessage notice;
        notice.set_alarm(alarm);
        notice.alarms.push_back(alarm);
        for (const std::string &user : camera.viewers)
            m_server->broadcast(notice, QString::fromStdString(user));
    }

};

LivePlates *liveOf(SimServer &server)
{
    return SimLiveRecognitions::of<LivePlates>(server, kName);
}

int setRate(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &resp)
{
    return SimLiveRecognitions::setRateAction(liveOf(ctx.server), req, resp);
}

int inject(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &resp)
{
    LivePlates *live = liveOf(ctx.server);
    const QString plate = QString::fromStdString(req.get_notify_op()).trimmed();
    if (!live || plate.isEmpty() || plate.size() > kMaxPlateText)
        return TelvarError::InvalidParam;
    if (!live->inject(req.get_target_op(), plate))
        return TelvarError::NotFound;
    resp.delivered = live->produced();
    return 0;
}

} // namespace

namespace simplate {

void registerLivePlateHandlers(SimHandlerRegistry &)
{
    simAddControlAction("live_plates", setRate);
    simAddControlAction("inject_plate", inject);
}

bool setLivePlateRate(SimServer &server, int perSecond, int unknownEvery)
{
    LivePlates *live = liveOf(server);
    if (!live || perSecond < 0 || perSecond > SimLiveRecognitions::kMaxRate)
        return false;
    live->setRate(perSecond * 60, unknownEvery);
    return true;
}

void startLivePlates(SimServer &server)
{
    auto *live = new LivePlates(&server);
    // Demo mode: the vehicles of the demo's table of rates at the clock's
    // hour, every fourth plate unknown.
    if (server.options().demoEventIntervalMs > 0) {
        live->setRate(0, 4);
        live->followDemoRates(SimDemoKind::Vehicles);
    }
}

} // namespace simplate
