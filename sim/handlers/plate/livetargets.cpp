// Live targets of the plate area (../plate.h): the pedestrians the analysed
// face cameras see and the vehicles the plate cameras see now, a camera
// that reads both giving both in turn. Each is stored as a structured
// snapshot with its pictures drawn from the record (the person and vehicle
// search finds it like the seeded ones) and pushed as the record the
// search answers (TelvarStructSnapNotifyMessage) to every session whose
// user sees the camera and may open the AI recognition page.
//
// Demo mode gives the pedestrians of the demo's table of rates at the
// clock's hour (sim/simdemorates.h), as its seeded days have them. The control action
// "live_targets" sets the rate (value: targets a second, 0 stops, at most
// SimLiveRecognitions::kMaxRate; target_op: the cameras' uids joined by
// ",", empty for every analysed camera).

#include "sim/handlers/plate.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "message/platemessages.h"
#include "message/simcontrolmessages.h"
#include "sim/handlers/snap/liverecognitions.h"
#include "sim/records/controlactions.h"
#include "sim/records/structsnaprecords.h"
#include "sim/simdemorates.h"
#include "sim/simserver.h"
#include "sim/simseeddraw.h"
#include "sim/store/simstore.h"

namespace {

const QString kLiveTargetsName = QStringLiteral("simLiveTargets");

struct TargetCamera : SimLiveCamera
{
    bool persons = false;
    bool vehicles = false;
};

class LiveTargets : public SimLiveCameras<TargetCamera>
{
public:
    explicit LiveTargets(SimServer *server) : SimLiveCameras(server, kLiveTargetsName, 1) {}

    // Demo mode: the pedestrians of the demo's table; the plate cameras'
    // vehicles are the live plates' (liveplates.cpp).
    void followDemo()
    {
        m_pedestriansOnly = true;
        refresh(true);
        followDemoRates(SimDemoKind::Pedestrians);
    }

private:

    // The targets need no comparison strategy.
    bool takesStrategy(const TelvarArchiveCompareParam &) const override { return false; }

    void take(const TelvarDevice &device, const TelvarChannel &channel,
              const std::vector<TelvarArchiveCompareParam> &) override
    {
        if (device.get_iau_id() <= 0)
            return;
        const DeviceTypeFacts &type = DeviceTypeTable::facts(device.get_device_type_id());
        TargetCamera camera;
        // As the demo's month: face cameras (not the terminals at a door)
        // see pedestrians, plate cameras vehicles.
        camera.persons = type.has(DeviceCap::FaceSearch) && !type.has(DeviceCap::DoorTerminal);
        camera.vehicles = type.has(DeviceCap::Plate);
        if (m_pedestriansOnly)
            camera.vehicles = false;
        if (!camera.persons && !camera.vehicles)
            return;
        describe(device, channel, true, &camera);
        m_cameras.push_back(std::move(camera));
    }

    unsigned pick(unsigned n) const override { return simSeedMix(n, 51); }

    void produce(const TargetCamera &camera, unsigned n) override
    {
        const int kind = camera.persons && camera.vehicles ? (n % 2 ? kSimStructPerson : kSimStructVehicle)
                                                           : camera.persons ? kSimStructPerson : kSimStructVehicle;
        SimStructSnap snap = structSnapOf(camera, kind);
        const unsigned h = n * 11u + 70001u;
        if (kind == kSimStructVehicle)
            simplate::drawVehicle(snap.info, h, simplate::demoPlate(int(simSeedMix(n, 52) % 40)));
        else
            simplate::drawPerson(snap.info, h);
        if (!storeStructSnap(snap))
            return;
        if (kind == kSimStructVehicle) {
            // The plate camera read the car's plate as it saw the car: the
            // plate search finds the same pass.
            SimStructSnap read = snap;
            read.id = telvar::kUnsetInt;
            read.info.image_type = kSimStructPlate;
            storeStructSnap(read);
        }

        TelvarStructSnapNotifyMessage notice;
        notice.snap = simplate::answerOf(m_server->store(), snap);
        pushToViewers(notice, camera, FunctionAIRecognition);
    }

    bool m_pedestriansOnly = false;
};

LiveTargets *liveTargetsOf(SimServer &server)
{
    return SimLiveRecognitions::of<LiveTargets>(server, kLiveTargetsName);
}

int setTargetRate(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &resp)
{
    return SimLiveRecognitions::setRateAction(liveTargetsOf(ctx.server), req, resp);
}

} // namespace

namespace simplate {

void registerLiveTargetHandlers(SimHandlerRegistry &)
{
    simAddControlAction("live_targets", setTargetRate);
}

bool setLiveTargetRate(SimServer &server, int perSecond, const std::set<std::string> &cameras)
{
    LiveTargets *live = liveTargetsOf(server);
    if (!live || perSecond < 0 || perSecond > SimLiveRecognitions::kMaxRate)
        return false;
    live->setRate(perSecond * 60, 0, cameras);
    return true;
}

int liveTargetsProduced(SimServer &server)
{
    LiveTargets *live = liveTargetsOf(server);
    return live ? live->produced() : 0;
}

void startLiveTargets(SimServer &server)
{
    auto *live = new LiveTargets(&server);
    if (server.options().demoEventIntervalMs > 0)
        live->followDemo();
}

} // namespace simplate
