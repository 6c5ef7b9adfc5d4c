// Live plates of the plate area (../plate.h): the plates the online plate
// cameras read now. Each is stored as a plate snapshot with its scene (the
// searches and the statistics find it like the seeded ones), compared with
// the plate libraries of the camera's plate strategies (the library record
// that holds the plate, or no match) and pushed as a comparison notice
// (target type 3) to every session whose user sees the camera and may open
// the plate recognition page.
//
// Demo mode reads a plate every four seconds, mostly of the demo's
// recurring set, now and then one never seen. Control actions:
// "live_plates" sets the rate (value: plates per second, 0 stops; count:
// every count-th plate an unknown one, 0 keeps it; target_op: the cameras'
// uids joined by ",", empty for every plate camera); "inject_plate" reads
// one plate now (target_op: the camera's uid, notify_op: the plate text).

#include "sim/handlers/plate.h"

#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/serverrecords.h"
#include "message/alarmmessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/airecords.h"
#include "sim/records/controlactions.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/records/serverrecords.h"
#include "sim/records/snaprecords.h"
#include "sim/store/simseedplan.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/simsteps.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <set>

namespace {

constexpr int kPlate = 3;
constexpr int kMaxRate = 500;
constexpr int kMaxPlateText = 20;
constexpr qint64 kRefreshMs = 5000;
constexpr int kPlateStrategy = 3;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

struct Camera
{
    std::string uid;
    int deviceId = 0;
    int deviceType = 0;
    int iauId = 0;
    std::string iauUid;
    std::set<std::string> viewers;
    // The plate libraries of the camera's strategies for known plates.
    std::set<int> libraries;
};

class LivePlates : public SimRatedSteps
{
public:
    explicit LivePlates(SimServer *server) : SimRatedSteps(*server, kMaxRate * 60), m_server(server)
    {
        setObjectName(QStringLiteral("simLivePlates"));
    }

    void setRate(int perMinute, int unknownEvery, std::set<std::string> only = {})
    {
        m_only = std::move(only);
        m_read = QElapsedTimer();
        if (unknownEvery > 0)
            m_unknownEvery = unknownEvery;
        setPerMinute(perMinute);
    }

    // One plate read now by that camera; false when it is no online plate camera.
    bool inject(const std::string &uid, const QString &plate)
    {
        refresh(true);
        const auto camera = std::find_if(m_cameras.begin(), m_cameras.end(),
                                         [&](const Camera &c) { return c.uid == uid; });
        if (camera == m_cameras.end())
            return false;
        read(*camera, plate, unsigned(++m_produced));
        return true;
    }

    int produced() const { return m_produced; }

private:
    void refresh(bool force = false)
    {
        if (!force && m_read.isValid() && m_read.elapsed() < kRefreshMs)
            return;
        m_read.start();
        SimStore &store = m_server->store();
        m_cameras.clear();
        std::map<int, const TelvarDevice *> devices;
        store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) { devices[d.get_id()] = &d; });
        const std::vector<TelvarArchiveCompareParam> strategies =
                store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).select([](const TelvarArchiveCompareParam &p) {
                    return p.get_strategy_type() == kPlateStrategy && p.get_enable_strategy() == 1
                           && p.get_recognition_type() == 1;
                });
        store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            const auto d = devices.find(c.get_device_id());
            if (d == devices.end())
                return;
            const TelvarDevice &device = *d->second;
            const int type = device.get_device_type_id();
            if (device.get_device_state() != 1 || (type != 16 && type != 18) || device.get_iau_id() <= 0)
                return;
            Camera camera;
            camera.uid = c.get_channel_uid();
            if (!m_only.empty() && !m_only.count(camera.uid))
                return;
            camera.deviceId = device.get_id();
            camera.deviceType = type;
            camera.iauId = device.get_iau_id();
            if (const TelvarServer *s = store.table<TelvarServer>(simcollection::kServer).find(camera.iauId))
                camera.iauUid = s->get_server_uid();
            const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(device.get_group_id());
            for (const std::string &name : SimScope::whoSees(store, group))
                camera.viewers.insert(name);
            for (const TelvarArchiveCompareParam &p : strategies) {
                const auto named = p.get_group_map().find(camera.uid);
                if (named != p.get_group_map().end())
                    camera.libraries.insert(named->second.begin(), named->second.end());
            }
            m_cameras.push_back(std::move(camera));
        });
    }

    void produceOne() override
    {
        refresh();
        if (m_cameras.empty())
            return;
        const unsigned n = unsigned(++m_produced);
        const Camera &camera = m_cameras[simSeedMix(n, 41) % m_cameras.size()];
        QString plate;
        if (m_unknownEvery > 0 && n % unsigned(m_unknownEvery) == 0)
            // A plate never seen before.
            plate = QStringLiteral("NX-%1%2")
                            .arg(QChar(QLatin1Char(char('A' + simSeedMix(n, 42) % 26))))
                            .arg(1000 + int(simSeedMix(n, 43) % 9000));
        else
            plate = simplate::demoPlate(int(simSeedMix(n, 44) % 12));
        read(camera, plate, n);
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
        SimStore &store = m_server->store();
        SimStructSnap snap;
        snap.device_id = camera.deviceId;
        snap.iau_id = camera.iauId;
        TelvarSnapRetrieval &info = snap.info;
        info.iau_uid = camera.iauUid;
        info.channel_uid = camera.uid;
        info.image_type = kPlate;
        info.snap_time = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)).toStdString();
        simplate::drawVehicle(info, n * 7u + 90001u, plate);
        auto &table = store.table<SimStructSnap>(simcollection::kStructSnap);
        const int id = table.insert(snap);
        if (id <= 0)
            return;
        snap.id = id;

        TelvarCompareNotifyMessage notice;
        notice.data_source = 1;
        notice.snap_id = id;
        TelvarSnapTargetSource &source = notice.snap_target;
        source.server_uid = camera.iauUid;
        source.snap_url = simStructSnapPicture(snap, true);
        source.second_url = simStructSnapPicture(snap, false);
        source.channel_uid = camera.uid;
        source.device_type = camera.deviceType;
        source.snap_time = info.get_snap_time();
        source.set_target_type(kPlate);
        source.set_compare_flag(1);
        notice.vehicle = info.get_vehicle();
        notice.list_archive = matches(camera, info.get_vehicle().get_plate());
        for (const SimSession &session : m_server->signedInSessions()) {
            if (!camera.viewers.count(session.user.get_user_name())
                || !simSessionMayOpen(store, session, FunctionPlateRecognition))
                continue;
            m_server->sendToSession(notice, session.token);
        }
    }

    SimServer *m_server;
    QElapsedTimer m_read;
    int m_unknownEvery = 4;
    int m_produced = 0;
    std::vector<Camera> m_cameras;
    std::set<std::string> m_only;
};

LivePlates *liveOf(SimServer &server)
{
    return server.findChild<LivePlates *>(QStringLiteral("simLivePlates"), Qt::FindDirectChildrenOnly);
}

int setRate(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &resp)
{
    LivePlates *live = liveOf(ctx.server);
    if (!live || req.get_value() < 0 || req.get_value() > kMaxRate)
        return TelvarError::InvalidParam;
    live->setRate(req.get_value() * 60, req.get_count() > 0 ? req.get_count() : 0, simUidList(req.get_target_op()));
    resp.delivered = live->produced();
    return 0;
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
    if (!live || perSecond < 0 || perSecond > kMaxRate)
        return false;
    live->setRate(perSecond * 60, unknownEvery);
    return true;
}

void startLivePlates(SimServer &server)
{
    auto *live = new LivePlates(&server);
    // Demo mode: a plate every four seconds, every fourth one unknown.
    if (server.options().demoEventIntervalMs > 0)
        live->setRate(15, 4);
}

} // namespace simplate
