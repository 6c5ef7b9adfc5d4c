// Live comparisons of the snapshot area (../snap.h): the faces the face
// cameras see now, matched against each camera's face strategies and pushed
// as comparison notices. A face camera's face is one of its analysis
// server's stored faces seen again (a library person or a stranger, the
// face engine's features kept), stored anew so that the history and the
// searches find it, and pushed to every session of every user who sees the
// camera. A face recorder's face goes only to the sessions that subscribed
// its channel (TelvarUpdateNvrCtrlSnapParamRequestMessage) for one of their
// windows, until they subscribe an empty set for it or close: window 1 is
// the face-recognition live view's (face recorders), windows 2 and 3 the
// temperature screening's (recorders that analyse temperatures, AI type
// 5; a thermal channel's faces carry their temperatures). A camera that measures temperatures adds
// one; an over-temperature raises the alarm area's alarm of that camera, and
// only such a face carries the alarm flag. The analysed thermal cameras
// (the screening's) take faces as well: mostly normal temperatures, about
// now and then a fever, some abnormal, a mask state, often a library person;
// they need no face strategy, a face matching nobody being a stranger.
//
// Demo mode produces a face a second (a known person every third,
// strangers between), and a fever where the demo's table of rates owes one
// (simdemorates.h: a dozen in a working day); a rate the control action
// sets, which only tests do, makes one measured face in thirty a fever. A
// fever is the reading of a face that raised its camera's over-temperature
// alarm; where the alarm cannot be raised, the face reads a body at rest.
// The control action
// "live_compare" sets the rate (value: faces per second, 0 stops; count:
// every count-th face a known person, 0 leaves it; target_op: the cameras'
// uids joined by ",", empty for every face camera).

#include "sim/handlers/snap.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "message/alarmmessages.h"
#include "message/ailivemessages.h"
#include "message/orgamessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/snap/liverecognitions.h"
#include "sim/handlers/snap/snapparts.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/controlactions.h"
#include "sim/records/nvrfacesnaprecords.h"
#include "sim/records/snaprecords.h"
#include "sim/records/thermalrecords.h"
#include "sim/simseeddraw.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <QtCore/QPointer>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

constexpr int kOverTemperatureCode = 401;
constexpr int kMaxSubscribed = 64;
constexpr int kMaxUidLength = 128;
// One face in this many at a measuring camera has a fever.
constexpr unsigned kFeverEvery = 30;
const QString kName = QStringLiteral("simLiveCompares");
const SimRight kLivePages{SimAccess::SignedIn, {FunctionFaceRecognition, FunctionTempScreening}};
// The AI type of a recorder's temperature screening.
constexpr int kScreeningAiBit = 1 << (5 - 1);

// Face search devices: face cameras, face terminals, face and plate cameras.
bool facesCamera(int type)
{
    return DeviceTypeTable::has(type, DeviceCap::FaceSearch);
}

// A recorder that analyses its channels' faces.
bool facesRecorder(const TelvarDevice &d)
{
    return DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Recorder | DeviceCap::Analysed) && (d.get_ai_detect() & 1);
}

// The fevers the demo's table owes and the live faces have not yet read.
class FeversDue : public SimRatedSteps
{
public:
    explicit FeversDue(SimServer &server) : SimRatedSteps(server, 60)
    {
        setObjectName(QStringLiteral("simDemoFevers"));
        followDemoRates(SimDemoKind::Fevers);
    }

    bool due() const { return m_due > 0; }
    void read() { m_due = std::max(0, m_due - 1); }

private:
    // A few at most: an hour without a measuring camera's face owes no
    // burst of fevers later.
    void produceOne() override { m_due = std::min(m_due + 1, 3); }

    int m_due = 0;
};

struct Camera : SimLiveCamera
{
    bool recorder = false;
    bool measures = false;
    // An analysed thermal camera screening the faces that pass.
    bool screening = false;
    // The face strategies naming the camera: its libraries per strategy.
    struct Strategy
    {
        int recognition = 1;
        float similarity = 80;
        std::vector<int> groups;
    };
    std::vector<Strategy> strategies;
};

class LiveCompares : public SimLiveCameras<Camera>
{
public:
    // A known person every third face until told otherwise.
    explicit LiveCompares(SimServer *server) : SimLiveCameras(server, kName, 3) {}

    // Demo mode: the fevers follow the table's rate.
    void followDemoFevers(FeversDue *fevers) { m_fevers = fevers; }

    void subscribe(const std::string &token, int window, std::set<std::string> uids)
    {
        const auto key = std::make_pair(token, window);
        if (uids.empty())
            m_subscribed.erase(key);
        else
            m_subscribed[key] = std::move(uids);
    }

private:

    bool takesStrategy(const TelvarArchiveCompareParam &p) const override { return p.get_strategy_type() == 1; }

    void take(const TelvarDevice &device, const TelvarChannel &channel,
              const std::vector<TelvarArchiveCompareParam> &strategies) override
    {
        if (DeviceTypeTable::has(channel.get_channel_type_id(), DeviceCap::DecoderOutput))
            return;
        Camera camera;
        const int type = device.get_device_type_id();
        if (facesCamera(type) && device.get_iau_id() > 0) {
            describe(device, channel, true, &camera);
            camera.measures = simDeviceRaises(type, kOverTemperatureCode);
        } else if (DeviceTypeTable::has(type, DeviceCap::Thermal) && device.get_iau_id() > 0) {
            describe(device, channel, true, &camera);
            camera.measures = true;
            camera.screening = true;
        } else if (facesRecorder(device)) {
            describe(device, channel, false, &camera);
            camera.recorder = true;
            camera.measures = DeviceTypeTable::has(channel.get_channel_type_id(), DeviceCap::Thermal);
        } else {
            return;
        }
        for (const TelvarArchiveCompareParam &p : strategies) {
            const auto named = p.get_group_map().find(camera.uid);
            if (named != p.get_group_map().end())
                camera.strategies.push_back({p.get_recognition_type(), p.get_similarity(), named->second});
        }
        m_cameras.push_back(std::move(camera));
    }

    void produce(const Camera &camera, unsigned n) override
    {
        // A screening camera's turn comes at the same place of the mix each
        // time: its faces are drawn, half of them library persons.
        const bool known = camera.screening ? simSeedMix(n, 93) % 2 == 0 : every() > 0 && n % unsigned(every()) == 0;
        if (camera.recorder)
            recorderFace(camera, n, known);
        else
            cameraFace(camera, n, known);
    }

    // A stored face of the kind asked for (a library person, or a stranger);
    // the other kind when a few draws find none.
    const SimFaceSnap *storedFace(unsigned n, bool known)
    {
        auto &table = m_server->store().table<SimFaceSnap>(simcollection::kFaceSnap);
        const int count = table.count();
        if (count == 0)
            return nullptr;
        const SimFaceSnap *other = nullptr;
        for (unsigned attempt = 0; attempt < 16; ++attempt) {
            const SimFaceSnap *s = table.find(1 + int(simSeedMix(n, 300 + attempt) % unsigned(count)));
            if (!s || s->get_info().get_face_url().empty())
                continue;
            if ((s->get_info().get_archive().get_id() > 0) == known)
                return s;
            other = s;
        }
        return other;
    }

    void cameraFace(const Camera &camera, unsigned n, bool known)
    {
        SimStore &store = m_server->store();
        const SimFaceSnap *seen = storedFace(n, known);
        if (!seen)
            return;
        SimFaceSnap snap = simFaceSnapFrom(*seen, nowText());
        snap.device_id = camera.deviceId;
        snap.iau_id = camera.iauId;
        TelvarSearchSnapFaceInfo &info = snap.info;
        info.iau_uid = camera.iauUid;
        info.channel_uid = camera.uid;
        // The strategies decide what the face is: every archive a strategy
        // for registered persons matches (once each), or a stranger where a
        // stranger strategy holds; else nothing is pushed.
        std::vector<TelvarArchiveCompareInfo> matched;
        bool strangerShown = false;
        const TelvarArchive &person = info.get_archive();
        const auto matchOf = [&](const TelvarArchive &archive) {
            TelvarArchiveCompareInfo m;
            m.archive_id = archive.get_id();
            m.archive_group_id = archive.get_archive_group_id();
            m.archive = archive;
            m.score = float(info.get_similarity() / 100.0);
            if (const SimAiPerson *p = store.table<SimAiPerson>(simcollection::kAiPerson).find(archive.get_id()))
                if (!p->get_faces().empty())
                    m.archive_image_url = p->get_faces().front();
            return m;
        };
        for (const Camera::Strategy &s : camera.strategies) {
            if (s.recognition == 2) {
                strangerShown = true;
                continue;
            }
            if (person.get_id() <= 0 || info.get_similarity() < s.similarity
                || std::find(s.groups.begin(), s.groups.end(), person.get_archive_group_id()) == s.groups.end())
                continue;
            if (std::any_of(matched.begin(), matched.end(),
                            [&](const TelvarArchiveCompareInfo &m) { return m.get_archive_id() == person.get_id(); }))
                continue;
            matched.push_back(matchOf(person));
        }
        // A screening camera without strategies knows the libraries' persons.
        if (camera.screening && camera.strategies.empty() && person.get_id() > 0) {
            matched.push_back(matchOf(person));
        }
        if (camera.screening)
            strangerShown = true;
        // A face no strategy matched is a stranger to the libraries.
        if (matched.empty())
            info.archive = TelvarArchive();
        // A fever at a measuring camera where one is due (module comment),
        // and one face in thirty at a screening camera reads abnormal (a
        // face come in from the cold, still a body's reading). Every figure
        // is drawn from the face's own mix, never from its turn: the cameras
        // take turns, so a figure of the turn would give a camera one
        // reading for ever.
        const unsigned draw = simSeedMix(n, 77);
        const unsigned figure = draw / kFeverEvery;
        bool fever = camera.measures && (m_fevers ? m_fevers->due() : draw % kFeverEvery == 0);
        // A library person's odd reading would stand in their health trend
        // as a fever nobody diagnosed: only strangers read out of range.
        const bool abnormal = camera.screening && draw % kFeverEvery == 1 && info.get_archive().get_id() <= 0;
        if (!camera.measures)
            info.temperature = 0.0;
        else if (fever)
            info.temperature = simsnap::demoFeverTemperature(figure);
        else if (abnormal)
            info.temperature = simsnap::demoColdFaceTemperature(figure);
        else
            info.temperature = simsnap::demoFaceTemperature(figure);
        info.temperature_level = camera.measures ? simThermalCategory(info.temperature, fever) : 0;
        // The mask stays the seen face's: the picture shows it.

        // The alarm holds the face seen and the person it matched, so that
        // whoever processes it sees the snapshot beside the library photo.
        SimAlarmDetail seenFace;
        seenFace.server_uid = camera.iauUid;
        seenFace.snap.snap_url = info.get_face_url();
        seenFace.snap.temperature_flag = 1;
        seenFace.snap.temperature = info.get_temperature();
        seenFace.snap.temperature_state = 1;
        seenFace.snap.temperature_valid = true;
        seenFace.snap.similarity = matched.empty() ? -1.0f : matched.front().get_score();
        if (!matched.empty()) {
            const TelvarArchive &archive = matched.front().get_archive();
            seenFace.person.person_id = archive.get_id();
            seenFace.person.name = archive.get_name();
            seenFace.person.gender = archive.get_gender();
            seenFace.person.group_id = archive.get_archive_group_id();
            seenFace.person.face_url = matched.front().get_archive_image_url();
        }
        TelvarAlarmMessage alarm;
        const bool raised = fever && simRaiseFoundAlarm(store, kOverTemperatureCode, camera.uid, seenFace, &alarm);
        if (raised) {
            info.alarm_id = alarm.get_id();
            if (m_fevers)
                m_fevers->read();
        } else if (fever) {
            // No alarm, no fever: the camera read a body at rest.
            fever = false;
            info.temperature = simsnap::demoFaceTemperature(figure);
            info.temperature_level = simThermalCategory(info.temperature, false);
        }
        if (!simAddFaceSnap(store, snap))
            return;
        if (raised) {
            TelvarAlarmNotifyMessage alarmNotice;
            alarmNotice.set_alarm(alarm);
            alarmNotice.alarms.push_back(alarm);
            for (const std::string &user : camera.viewers)
                m_server->broadcast(alarmNotice, QString::fromStdString(user));
        }
        if (matched.empty() && !strangerShown)
            return;

        TelvarCompareNotifyMessage notice = noticeOf(camera, 1, snap.get_id(), info.get_face_url(),
                                                     info.get_scene_url(), info.get_snap_time(), 0);
        TelvarSnapTargetSource &source = notice.snap_target;
        source.set_mask_status(info.get_mask() == 2 ? 2 : 1);
        if (camera.measures) {
            source.temperature_flag = 1;
            source.temperature = info.get_temperature();
            source.temperature_state = info.get_temperature_level();
            // The alarm flag: set only when the face raised the camera's alarm.
            source.temperature_valid = raised;
            source.alarm_id = info.get_alarm_id();
        }
        notice.list_archive = std::move(matched);
        if (!notice.list_archive.empty()) {
            notice.person.person_id = notice.list_archive.front().get_archive_id();
            notice.person.name = notice.list_archive.front().get_archive().get_name();
            notice.person.group_id = notice.list_archive.front().get_archive_group_id();
            notice.similarity = notice.list_archive.front().get_score();
        }
        // A comparison names the person matched and their temperature: only
        // to the pages that show comparisons.
        simNotifyPages(*m_server, notice, camera.viewers,
                       {FunctionFaceRecognition, FunctionPlateRecognition, FunctionIntegratedMonitoring,
                        FunctionTempScreening, FunctionOverTemperatureAlarm});
    }

    void recorderFace(const Camera &camera, unsigned n, bool known)
    {
        // Only subscribed sessions that are still signed in.
        std::set<std::string> tokens;
        for (auto it = m_subscribed.begin(); it != m_subscribed.end();) {
            if (!m_server->sessionForToken(it->first.first)) {
                it = m_subscribed.erase(it);
                continue;
            }
            if (it->second.count(camera.uid))
                tokens.insert(it->first.first);
            ++it;
        }
        if (tokens.empty())
            return;
        SimStore &store = m_server->store();
        auto &table = store.table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap);
        const int count = table.count();
        if (count == 0)
            return;
        const SimNvrFaceSnap *seen = nullptr;
        for (unsigned attempt = 0; attempt < 16 && !seen; ++attempt) {
            const SimNvrFaceSnap *s = table.find(1 + int(simSeedMix(n, 500 + attempt) % unsigned(count)));
            if (s && s->get_device_id() == camera.deviceId && (s->get_person_id() > 0) == known)
                seen = s;
        }
        if (!seen)
            return;
        SimNvrFaceSnap snap = *seen;
        snap.id = telvar::kUnsetInt;
        snap.info.channel_id = camera.uid;
        snap.info.snap_time = nowText();
        if (table.insert(snap) <= 0)
            return;
        TelvarCompareNotifyMessage notice =
                noticeOf(camera, 2, snap.get_id(), snap.info.get_face_url(), std::string(), snap.info.get_snap_time(), 0);
        TelvarSnapTargetSource &source = notice.snap_target;
        source.set_mask_status(snap.info.get_mask() == 2 ? 2 : 1);
        if (camera.measures && snap.info.get_temperature() > 0) {
            source.temperature_flag = 1;
            source.temperature = snap.info.get_temperature();
            source.temperature_state = simThermalCategory(snap.info.get_temperature(), snap.info.get_temperature() >= 37.3f);
        }
        if (snap.get_person_id() > 0) {
            TelvarArchiveCompareInfo m;
            m.archive_id = snap.get_person_id();
            m.archive.id = snap.get_person_id();
            m.archive.name = snap.info.get_person_name();
            m.score = snap.info.get_similarity();
            // The recorder's own picture of the face stands for its person.
            m.archive_image_url = snap.info.get_face_url();
            notice.list_archive.push_back(m);
        }
        for (const std::string &token : tokens)
            m_server->sendToSession(notice, token);
    }

    // By session token and window.
    std::map<std::pair<std::string, int>, std::set<std::string>> m_subscribed;
    // Demo mode's fevers owed (a sibling among the server's children).
    QPointer<FeversDue> m_fevers;
};

LiveCompares *liveOf(SimServer &server)
{
    return SimLiveRecognitions::of<LiveCompares>(server, kName);
}

// The recorder face channels the session sees for one of its windows (the
// kind): window 1 (page 14) of recorders with face analysis, windows 2 and
// 3 (page 46) of recorders that screen temperatures; NoRight without the
// window's page or for a channel it does not see, InvalidParam for others.
int subscribe(SimContext &ctx, const TelvarUpdateNvrCtrlSnapParamRequestMessage &req,
              TelvarUpdateNvrCtrlSnapParamResponseMessage &)
{
    const int window = req.get_kind();
    if (window < 1 || window > 3 || req.get_channel_uids().size() > size_t(kMaxSubscribed))
        return TelvarError::InvalidParam;
    const bool screening = window != 1;
    if (!simSessionMayOpen(ctx.store, ctx.session, screening ? FunctionTempScreening : FunctionFaceRecognition))
        return TelvarError::NoRight;
    const SimScope scope(ctx);
    std::set<std::string> uids;
    for (const std::string &uid : req.get_channel_uids()) {
        if (uid.empty() || uid.size() > size_t(kMaxUidLength))
            return TelvarError::InvalidParam;
        const TelvarChannel *channel = nullptr;
        if (const int code = scope.channel(uid, &channel))
            return code;
        const TelvarDevice *d = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id());
        if (!d || !facesRecorder(*d) || (screening && (d->get_ai_detect() & kScreeningAiBit) == 0))
            return TelvarError::InvalidParam;
        uids.insert(uid);
    }
    if (LiveCompares *live = liveOf(ctx.server))
        live->subscribe(ctx.session.token, window, std::move(uids));
    return 0;
}

int setRate(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &resp)
{
    return SimLiveRecognitions::setRateAction(liveOf(ctx.server), req, resp);
}

} // namespace

namespace simsnap {

void registerLiveHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarUpdateNvrCtrlSnapParamRequestMessage, TelvarUpdateNvrCtrlSnapParamResponseMessage>(kLivePages,
                                                                                                        subscribe);
    simAddControlAction("live_compare", setRate);
}

void startLiveCompares(SimServer &server)
{
    auto *live = new LiveCompares(&server);
    // Demo mode: a face a second, a known person every third, the fevers
    // at the table's rate.
    if (server.options().demoEventIntervalMs > 0) {
        live->setRate(60, 3);
        live->followDemoFevers(new FeversDue(server));
    }
}

} // namespace simsnap
