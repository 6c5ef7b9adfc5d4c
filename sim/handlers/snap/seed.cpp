// The snapshot area's demo: a week of faces on the analysed cameras, the
// month before, today's screening, the folders of older seeds mended once at
// start, and demo mode's faces seen again.

#include "sim/handlers/snap.h"

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "sim/faceengine.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/snap/snapparts.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/nvrfacesnaprecords.h"
#include "sim/records/snaprecords.h"
#include "sim/records/thermalrecords.h"
#include "sim/simfiles.h"
#include "sim/simseeddraw.h"
#include "sim/simserver.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QRect>
#include <QtCore/QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <unistd.h>

namespace simsnap {

namespace {

constexpr int kIdentities = 40;
// The first identities are persons of the demo's face libraries (ids from 1).
constexpr int kLibraryIdentities = 24;
constexpr int kScenes = 48;
constexpr int kDemoSnaps = 5000;

std::vector<simface::Features> demoIdentities()
{
    return simface::identities(kIdentities, 20261218u);
}

struct DemoScene
{
    std::string url;
    std::vector<int> identities;
    std::vector<simface::Features> features;
    std::vector<std::string> faceUrls;
    std::vector<QRect> boxes;
    // The face's mask state as its pictures show it: 1 a mask, 2 none.
    std::vector<int> masks;
};

// About four faces of the scenes in five wear a mask.
int demoSceneMask(int scene, int face)
{
    return simSeedMix(unsigned(scene), 50u + unsigned(face)) % 5 == 0 ? 2 : 1;
}

// The scenes, their pictures drawn into the plan only when draw is set.
using DemoFileSink = std::function<void(const QString &name, const QByteArray &data)>;

std::vector<DemoScene> demoScenes(const DemoFileSink &addFile, const std::vector<simface::Features> &ids)
{
    const bool draw = bool(addFile);
    std::vector<DemoScene> scenes;
    for (int n = 0; n < kScenes; ++n) {
        DemoScene scene;
        scene.url = QStringLiteral("%1/scene_%2.jpg").arg(QLatin1String(kSimSnapFolder)).arg(n, 4, 10, QLatin1Char('0')).toStdString();
        const int count = 1 + int(simSeedMix(unsigned(n), 1) % 3);
        std::vector<simface::SceneFace> drawn;
        for (int k = 0; k < count; ++k) {
            int identity = int(simSeedMix(unsigned(n), 10 + k) % kIdentities);
            while (std::find(scene.identities.begin(), scene.identities.end(), identity) != scene.identities.end())
                identity = (identity + 1) % kIdentities;
            const simface::Features f = simface::jittered(ids[size_t(identity)], simSeedMix(unsigned(n), 20 + k));
            const QRect box(60 + k * 190 + int(simSeedMix(unsigned(n), 30 + k) % 40), 70 + int(simSeedMix(unsigned(n), 40 + k) % 60), 96, 120);
            const std::string faceUrl = QStringLiteral("%1/scene_%2_f%3.jpg")
                                                .arg(QLatin1String(kSimSnapFolder))
                                                .arg(n, 4, 10, QLatin1Char('0'))
                                                .arg(k)
                                                .toStdString();
            const int mask = demoSceneMask(n, k);
            if (draw)
                addFile(QString::fromStdString(faceUrl), simface::drawFace(f, mask == 1));
            drawn.push_back({f, box.x(), box.y(), box.width(), box.height(), mask == 1});
            scene.masks.push_back(mask);
            scene.identities.push_back(identity);
            scene.features.push_back(f);
            scene.faceUrls.push_back(faceUrl);
            scene.boxes.push_back(box);
        }
        if (draw)
            addFile(QString::fromStdString(scene.url), simface::drawScene(drawn));
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

struct DemoCamera
{
    std::string uid;
    int device, server;
};

// What the demo's faces are drawn from: the analysed cameras, the library
// persons, the identities and the scenes (their files written only when
// write is set: a later version reuses those of the first).
struct DemoWorld
{
    std::vector<DemoCamera> cameras;
    std::map<int, TelvarArchive> persons;
    std::vector<simface::Features> ids;
    std::vector<DemoScene> scenes;
};

bool demoWorld(SimSeedPlan &plan, bool write, DemoWorld &world)
{
    std::map<int, const TelvarDevice *> devices;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        devices[d.get_id()] = &d;
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        const auto d = devices.find(c.get_device_id());
        if (d == devices.end() || d->second->get_iau_id() <= 0 || d->second->get_device_state() != 1
            || DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput))
            continue;
        world.cameras.push_back({c.get_channel_uid(), d->first, d->second->get_iau_id()});
    }
    for (const SimAiPerson &p : plan.rows<SimAiPerson>(simcollection::kAiPerson))
        if (p.get_id() <= kLibraryIdentities)
            world.persons[p.get_id()] = p.get_person();
    if (world.cameras.empty())
        return false;
    world.ids = demoIdentities();
    if (write) {
        // The library persons' own pictures show their identity, so a search
        // by a person's picture finds that person's snapshots first.
        for (const SimAiPerson &p : plan.rows<SimAiPerson>(simcollection::kAiPerson)) {
            if (p.get_id() < 1 || p.get_id() > kLibraryIdentities)
                continue;
            unsigned n = 0;
            for (const std::string &file : p.get_faces())
                plan.addFile(QString::fromStdString(file),
                             simface::drawFace(simface::jittered(world.ids[size_t(p.get_id() - 1)], simSeedMix(unsigned(p.get_id()), 60 + n++))));
        }
    }
    DemoFileSink sink;
    if (write)
        sink = [&plan](const QString &name, const QByteArray &data) { plan.addFile(name, data); };
    world.scenes = demoScenes(sink, world.ids);
    return true;
}

// events scenes taken over span seconds ending ago seconds before now, on
// the world's cameras; salt keeps the events of two calls apart.
void addDemoFaces(SimSeedPlan &plan, const DemoWorld &world, qint64 ago, qint64 span, int events, unsigned salt)
{
    std::vector<SimFaceSnap> &rows = plan.rows<SimFaceSnap>(simcollection::kFaceSnap);
    const QDateTime now = QDateTime::currentDateTime();
    for (int e = 0; e < events; ++e) {
        const unsigned n = unsigned(e) + salt;
        const QDateTime when = now.addSecs(-ago - span + qint64(e) * span / events + qint64(simSeedMix(n, 2) % 60));
        if (when > now)
            break;
        const DemoCamera &camera = world.cameras[simSeedMix(n, 3) % world.cameras.size()];
        const DemoScene &scene = world.scenes[simSeedMix(n, 4) % world.scenes.size()];
        for (size_t k = 0; k < scene.faceUrls.size(); ++k) {
            SimFaceSnap snap;
            snap.device_id = camera.device;
            snap.iau_id = camera.server;
            snap.features.assign(scene.features[k].begin(), scene.features[k].end());
            TelvarSearchSnapFaceInfo &info = snap.info;
            // What the picture shows.
            info.mask = scene.masks[k];
            info.iau_uid = camera.server == 2 ? "iau-1" : "iau-2";
            info.face_url = scene.faceUrls[k];
            info.scene_url = scene.url;
            info.channel_uid = camera.uid;
            info.snap_time = when.toString(QLatin1String(kTimeFormat)).toStdString();
            // A body's normal range: a library person's fevers are the health
            // archive's, each with its confirmed over-temperature alarm.
            info.temperature = demoFaceTemperature(simSeedMix(n, 7 + unsigned(k)));
            info.temperature_level = simThermalCategory(info.temperature, false);
            const int identity = scene.identities[k];
            const auto person = world.persons.find(identity + 1);
            if (identity < kLibraryIdentities && person != world.persons.end()) {
                info.archive = person->second;
                info.similarity = simface::similarity(scene.features[k], world.ids[size_t(identity)]);
            }
            info.face_x = scene.boxes[k].x();
            info.face_y = scene.boxes[k].y();
            info.face_width = scene.boxes[k].width();
            info.face_height = scene.boxes[k].height();
            rows.push_back(snap);
        }
    }
}

// A week of about kDemoSnaps faces on the analysed cameras of both analysis
// servers, scenes of one to three faces; the same persons pass several
// cameras, library persons matched (similarity above 90), the others strangers.
void seedDemoWeek(SimSeedPlan &plan)
{
    DemoWorld world;
    if (!demoWorld(plan, true, world))
        return;
    // About two faces a scene.
    addDemoFaces(plan, world, 0, 7 * 24 * 3600, kDemoSnaps / 2, 0);
}

// Version 3: the 23 days before that week, more sparsely (about as many
// faces again), so the comparison records reach a month back.
void seedDemoMonth(SimSeedPlan &plan)
{
    DemoWorld world;
    if (!demoWorld(plan, false, world))
        return;
    addDemoFaces(plan, world, 7 * 24 * 3600, 23 * 24 * 3600, kDemoSnaps / 2, 1000003u);
}

// Version 4: today's screening on the analysed thermal cameras, from
// midnight to now: about one stranger's face in eight abnormal (a face come
// in from the cold), about one in five without a mask (the scenes' faces as
// drawn). None reads a fever: a fever is rare, the reading that raised its
// over-temperature alarm (the alarm and health seeds', at the demo table's
// rate), never a face of the crowd.
void seedDemoScreening(SimSeedPlan &plan)
{
    DemoWorld world;
    if (!demoWorld(plan, false, world))
        return;
    std::set<int> thermal;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        if (DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Thermal))
            thermal.insert(d.get_id());
    world.cameras.erase(std::remove_if(world.cameras.begin(), world.cameras.end(),
                                       [&](const DemoCamera &c) { return !thermal.count(c.device); }),
                        world.cameras.end());
    if (world.cameras.empty())
        return;
    std::vector<SimFaceSnap> &rows = plan.rows<SimFaceSnap>(simcollection::kFaceSnap);
    const size_t first = rows.size();
    const qint64 today = std::max<qint64>(60, QTime::currentTime().msecsSinceStartOfDay() / 1000 - 60);
    addDemoFaces(plan, world, 0, today, 80, 2000003u);
    for (size_t i = first; i < rows.size(); ++i) {
        TelvarSearchSnapFaceInfo &info = rows[i].info;
        const unsigned draw = simSeedMix(unsigned(i), 71);
        // A library person's readings stay normal: their fevers are the
        // health archive's, each with its diagnosis; the strangers carry
        // the screening's odd readings.
        const bool stranger = info.get_archive().get_id() <= 0;
        if (!stranger)
            info.temperature = demoFaceTemperature(draw);
        else if (draw % 8 == 1)
            info.temperature = demoColdFaceTemperature(draw / 8);
        else
            info.temperature = 36.1 + 0.1 * (draw / 8 % 8);
        info.temperature_level = simThermalCategory(info.temperature, false);
    }
}

// Version 5: the scenes' faces wear the masks their snapshots say. A data
// folder seeded before, whose pictures show no mask while most snapshots
// said "mask", is mended once at start: every snapshot of a scene face takes
// that face's mask, and the scenes are drawn again as the new seed draws them.
void maskDemoScenes(SimServer &server)
{
    SimStore &store = server.store();
    const QString marker = QStringLiteral("snap_scene_masks");
    if (!store.meta(marker).isEmpty())
        return;
    std::map<std::string, int> masks;
    for (const DemoScene &scene : demoScenes({}, demoIdentities()))
        for (size_t k = 0; k < scene.faceUrls.size(); ++k)
            masks[scene.faceUrls[k]] = scene.masks[k];
    std::vector<SimFaceSnap> changed;
    snaps(store).forEach([&](const SimFaceSnap &s) {
        const auto it = masks.find(s.get_info().get_face_url());
        if (it != masks.end() && s.get_info().get_mask() != it->second) {
            changed.push_back(s);
            changed.back().info.mask = it->second;
        }
    });
    if (!changed.empty()) {
        bool ok = true;
        store.transaction([&] {
            for (const SimFaceSnap &s : changed)
                ok = snaps(store).update(s) && ok;
        });
        // The pictures only where the seed put them: a folder without its
        // scenes has nothing to draw again.
        const QString root = server.filesDir();
        demoScenes(
                [&](const QString &name, const QByteArray &data) {
                    qint64 size = 0;
                    const int existing = simfiles::openForReading(root, name, &size);
                    if (existing < 0)
                        return;
                    ::close(existing);
                    simfiles::Upload upload;
                    QString why;
                    if (!simfiles::beginUpload(root, name, &upload, &why)) {
                        ok = false;
                        return;
                    }
                    const bool written = ::write(upload.fd, data.constData(), size_t(data.size())) == ssize_t(data.size());
                    ok = simfiles::endUpload(&upload, written) && written && ok;
                },
                demoIdentities());
        if (!ok)
            qWarning() << "sim: the demo scenes' masks were not all drawn";
    }
    store.setMeta(marker, QStringLiteral("1"));
}

// Demo mode: every interval a camera sees a face again: a stored snapshot's
// scene, camera and person taken now (so a search of the last minutes finds
// it). A child of the server, in its thread.
class SnapEvents : public QObject
{
public:
    SnapEvents(SimServer *server, int intervalMs) : QObject(server), m_server(server), m_timer(new QTimer(this))
    {
        connect(m_timer, &QTimer::timeout, this, [this] { takeFace(); });
        m_timer->start(intervalMs);
    }

private:
    void takeFace()
    {
        auto &table = snaps(m_server->store());
        const int count = table.count();
        if (count == 0)
            return;
        // Seeded rows have ids from 1; a gap (a removed row) is skipped this time.
        const SimFaceSnap *seen = table.find(1 + int(simSeedMix(unsigned(++m_taken), 99) % unsigned(count)));
        if (!seen)
            return;
        SimFaceSnap snap = simFaceSnapFrom(*seen, QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)).toStdString());
        simAddFaceSnap(m_server->store(), snap);
        takeNvrFace(m_server->store(), unsigned(m_taken));
    }

    SimServer *m_server;
    QTimer *m_timer;
    int m_taken = 0;
};

void startSnapEvents(SimServer &server)
{
    // A face every few alarms' time.
    if (server.options().demoEventIntervalMs > 0)
        new SnapEvents(&server, std::max(2000, server.options().demoEventIntervalMs / 2));
}

} // namespace

double demoColdFaceTemperature(unsigned draw)
{
    return 34.6 + 0.1 * (draw % 5);
}

double demoFaceTemperature(unsigned draw)
{
    return 36.0 + 0.03 * (draw % 40);
}

double demoFeverTemperature(unsigned draw)
{
    return 37.3 + 0.1 * (draw % 12);
}

int coolDemoOutOfRangeFaces(SimStore &store)
{
    const QString marker = QStringLiteral("snap_body_readings");
    if (!store.meta(marker).isEmpty())
        return 0;
    // The abnormal readings older seeds drew above 46 degrees.
    constexpr double kHottest = 45.0;
    std::vector<SimFaceSnap> changed;
    snaps(store).forEach([&](const SimFaceSnap &s) {
        if (s.get_info().get_temperature() > kHottest) {
            changed.push_back(s);
            changed.back().info.temperature = demoColdFaceTemperature(unsigned(s.get_id()));
            changed.back().info.temperature_level = simThermalCategory(changed.back().info.get_temperature(), false);
        }
    });
    store.transaction([&] {
        for (const SimFaceSnap &s : changed)
            snaps(store).update(s);
        store.setMeta(marker, QStringLiteral("1"));
    });
    return int(changed.size());
}

int calmUnraisedDemoFevers(SimStore &store)
{
    const QString marker = QStringLiteral("snap_fevers_raised");
    if (!store.meta(marker).isEmpty())
        return 0;
    if (store.meta(QStringLiteral("seeded")) != QLatin1String("demo")) {
        store.setMeta(marker, QStringLiteral("1"));
        return 0;
    }
    constexpr double kFever = 37.3;
    constexpr int kOverTemperatureCode = 401;
    const auto &alarms = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
    const std::set<std::pair<int, std::string>> diagnosed = simOverTemperaturePersonDays(store);
    std::vector<SimFaceSnap> faces;
    snaps(store).forEach([&](const SimFaceSnap &s) {
        const TelvarSearchSnapFaceInfo &info = s.get_info();
        if (info.get_temperature() < kFever)
            return;
        const TelvarAlarmMessage *own = alarms.find(info.get_alarm_id());
        if ((own && own->get_alarm_type_code() == kOverTemperatureCode && own->get_uid() == info.get_channel_uid())
            || (info.get_archive().get_id() > 0
                && diagnosed.count({info.get_archive().get_id(), info.get_snap_time().substr(0, 10)})))
            return;
        faces.push_back(s);
        faces.back().info.temperature = demoFaceTemperature(unsigned(s.get_id()));
        faces.back().info.temperature_level = simThermalCategory(faces.back().info.get_temperature(), false);
    });
    std::vector<SimNvrFaceSnap> recorded;
    store.table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap).forEach([&](const SimNvrFaceSnap &s) {
        if (s.get_info().get_temperature() >= kFever) {
            recorded.push_back(s);
            recorded.back().info.temperature = float(demoFaceTemperature(unsigned(s.get_id())));
        }
    });
    store.transaction([&] {
        for (const SimFaceSnap &s : faces)
            snaps(store).update(s);
        for (const SimNvrFaceSnap &s : recorded)
            store.table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap).update(s);
        store.setMeta(marker, QStringLiteral("1"));
    });
    return int(faces.size() + recorded.size());
}

void seedDemo(SimSeedPlan &plan)
{
    seedDemoWeek(plan);
    plan.since(2);
    seedNvrDemo(plan);
    plan.since(3);
    seedDemoMonth(plan);
    plan.since(4);
    seedDemoScreening(plan);
    // Version 5 mends the masks of what is there (maskDemoScenes), version 6
    // the readings out of a body's range (coolDemoOutOfRangeFaces).
    plan.since(5);
    plan.since(6);
}

void startDemo(SimServer &server)
{
    maskDemoScenes(server);
    unmaskNvrFaces(server.store());
    coolDemoOutOfRangeFaces(server.store());
    calmUnraisedDemoFevers(server.store());
    startSnapEvents(server);
}

} // namespace simsnap
