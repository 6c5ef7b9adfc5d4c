// The AI area's demo beyond its libraries and persons: the person
// libraries, types and persons of the recorders with face analysis
// (version 3) and the comparison strategies of the cameras (version 4).

#include "dm/devicetypetable.h"
#include "sim/simhandlers.h"
#include "sim/simseeddraw.h"
#include "sim/handlers/ai/aiparts.h"
#include "sim/handlers/ai/strangers.h"
#include "dm/telvarregister.h"
#include "message/telvarerrorcode.h"
#include "sim/simarea.h"
#include "sim/simfilerules.h"
#include "sim/simfiles.h"
#include "sim/simpicture.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/handlers/device/device.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/handlers/user.h"
#include "sim/handlers/usermanage.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include <QtCore/QBuffer>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDateTime>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <unistd.h>
#include <vector>

namespace simai {

// Version 3: the recorders with face analysis keep libraries, types and
// persons: the Gate and Main Hall recorders online, one more offline; the
// Yard recorder stays without face analysis.
void seedRecorders(SimSeedPlan &plan)
{
    std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    int mainHall = 0;
    int deviceId = 0;
    for (TelvarDevice &d : devices) {
        deviceId = std::max(deviceId, d.get_id());
        if (!DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Recorder | DeviceCap::Analysed))
            continue;
        // A store seeded before keeps its devices as they are; a new one
        // gets the flag with the device.
        if (d.get_id() == kSimDemoRecorderId || d.get_device_name() == "Main Hall Recorder")
            d.ai_detect = 1;
        // The gate recorder also screens temperatures (AI type 5).
        if (d.get_id() == kSimDemoRecorderId)
            d.ai_detect = 1 | (1 << (5 - 1));
        // The gate recorder takes the thermal camera at the gate on its last
        // channel: its faces come with their temperatures.
        if (d.get_id() == kSimDemoRecorderId) {
            for (TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel))
                if (c.get_device_id() == d.get_id() && c.get_channel_number() == d.get_input_number())
                    c.channel_type_id = 13;
        }
        if (d.get_device_name() == "Main Hall Recorder")
            mainHall = d.get_id();
    }
    plan.since(3);
    ++deviceId;
    TelvarDevice offline = simSeedDeviceOf({deviceId, "nvr-ai-" + std::to_string(deviceId), "Warehouse Recorder", 2,
                                            "192.168.1.199", "KV-NVR5216-AI", "02:4b:56:01:00:c7", 9, false, 4});
    offline.ai_detect = 1;
    devices.push_back(offline);
    // The channels an add of this recorder makes.
    std::vector<TelvarChannel> &channels = plan.rows<TelvarChannel>(simcollection::kChannel);
    int channelId = 0;
    for (const TelvarChannel &c : channels)
        channelId = std::max(channelId, c.get_id());
    for (TelvarChannel &c : simDeviceChannels(offline)) {
        c.id = ++channelId;
        channels.push_back(c);
    }

    struct RecorderSeed
    {
        int device;
        std::vector<const char *> libraries;
        std::vector<const char *> types;
        int persons;
    };
    const RecorderSeed recorders[] = {
            {kSimDemoRecorderId, {"Gate contractors"}, {"Visitor"}, 60},
            {mainHall, {"Hall staff", "Speakers", "Guests #2"}, {"Staff", "Guest"}, 150},
            {offline.id, {"Night crew"}, {"Staff"}, 30},
    };
    // Ids after the two libraries and the type of version 1.
    int libraryId = 2;
    int typeId = 1;
    int personId = 0;
    const char *firstNames[] = {"Aiko", "Bruno", "Celia", "Dmitri", "Esme", "Femi", "Goran", "Hiro", "Ines", "Jonas"};
    const char *lastNames[] = {"Wang", "Keller", "Osei", "Duarte", "Varga", "Lund", "Park"};
    const QDateTime now = QDateTime::currentDateTime();
    const QString fmt = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    for (const RecorderSeed &r : recorders) {
        if (r.device <= 0)
            continue;
        // A library or a type of the recorder's, with the next id of its kind.
        const auto addNamed = [&](auto row, const QString &collection, int *lastId, const char *name) {
            row.id = ++*lastId;
            row.device_id = r.device;
            row.name = name;
            plan.rows<decltype(row)>(collection).push_back(row);
            return row.id;
        };
        std::vector<std::pair<int, std::string>> libs;
        if (r.device == kSimDemoRecorderId)
            libs = {{1, "Gate staff"}, {2, "Gate visitors"}};
        for (const char *name : r.libraries)
            libs.emplace_back(addNamed(SimNvrLibrary(), simcollection::kNvrLibrary, &libraryId, name), name);
        std::vector<std::string> types;
        if (r.device == kSimDemoRecorderId)
            types.push_back("Staff");
        for (const char *name : r.types) {
            addNamed(SimNvrType(), simcollection::kNvrType, &typeId, name);
            types.push_back(name);
        }
        for (int i = 0; i < r.persons; ++i) {
            const unsigned n = unsigned(++personId) + 5000u;
            SimNvrPerson row;
            row.id = personId;
            row.device_id = r.device;
            const auto &lib = libs[size_t(i) % libs.size()];
            row.library_id = lib.first;
            ST_MSGNvrPersonIndex &p = row.person;
            p.lib_name = lib.second;
            p.person_name = std::string(firstNames[simSeedMix(n, 1) % 10]) + " " + lastNames[simSeedMix(n, 2) % 7];
            p.person_no = QStringLiteral("N%1").arg(personId, 5, 10, QLatin1Char('0')).toStdString();
            p.gender = std::uint8_t(1 + simSeedMix(n, 3) % 2);
            p.birthday = QDate(1955 + int(simSeedMix(n, 4) % 50), 1 + int(simSeedMix(n, 5) % 12), 1 + int(simSeedMix(n, 6) % 28))
                                 .toString(QStringLiteral("yyyy-MM-dd"))
                                 .toStdString();
            p.type_name = types[simSeedMix(n, 7) % types.size()];
            const unsigned validity = simSeedMix(n, 8) % 10;
            if (validity < 4) { // valid for ever
            } else if (validity == 4) { // expired
                p.valid_begin = now.addYears(-1).toString(fmt).toStdString();
                p.valid_end = now.addDays(-5).toString(fmt).toStdString();
            } else if (validity == 5) { // not yet valid
                p.valid_begin = now.addDays(10).toString(fmt).toStdString();
                p.valid_end = now.addYears(1).toString(fmt).toStdString();
            } else {
                p.valid_begin = now.addMonths(-3).toString(fmt).toStdString();
                p.valid_end = now.addYears(2).toString(fmt).toStdString();
            }
            // A few without pictures, as a recorder keeps persons whose
            // picture it could not analyse.
            if (simSeedMix(n, 9) % 17 != 0) {
                const std::string file = std::string(kSimFaceFolder) + "/nvr_" + std::to_string(personId) + ".jpg";
                plan.addFile(QString::fromStdString(file), seedFace(simSeedMix(n, 10)));
                p.pictures.push_back(file);
            }
            p.face_count = int(p.get_pictures().size());
            plan.rows<SimNvrPerson>(simcollection::kNvrPerson).push_back(row);
        }
    }
}

// Version 4: the comparison strategies' demo. The main hall recorder
// analyses faces on its first two channels and reads plates on the next
// two; the face and plate cameras switch between 0 and 16 outputs; two more
// plate libraries; some cameras hold face or plate strategies, others none.
void seedStrategies(SimSeedPlan &plan)
{
    if (const TelvarDevice *hall = deviceNamed(plan, "Main Hall Recorder")) {
        for (TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
            if (c.get_device_id() != hall->get_id())
                continue;
            if (c.get_channel_number() <= 2)
                c.channel_type_id = 14;
            else if (c.get_channel_number() <= 4)
                c.channel_type_id = 16;
        }
    }
    plan.since(4);
    addLibrary(plan, 103, 103, "003", "Staff vehicles", 2);
    addLibrary(plan, 104, 104, "004", "Delivery vans", 2);

    // Output counts beside the type's default (camera 1, face panel 1,
    // recorder 4), for devices whose base parameters hold nothing yet.
    static const struct { const char *device; int outputs; } outputs[] = {
        {"Library Entrance", 4}, {"Gate Lane In", 16}, {"Gate Lane Out", 2},
        {"Canteen Face Camera", 8}, {"Staff Door Panel", 0},
    };
    auto &params = plan.rows<SimDeviceParam>(simcollection::kDeviceParam);
    for (const auto &o : outputs) {
        const TelvarDevice *d = deviceNamed(plan, o.device);
        if (!d || std::any_of(params.begin(), params.end(), [&](const SimDeviceParam &p) {
                return p.get_device_id() == d->get_id() && p.get_channel_id() == -1 && p.get_group() == "base";
            }))
            continue;
        SimDeviceParam base;
        base.device_id = d->get_id();
        base.channel_id = -1;
        base.group = "base";
        QCborMap values;
        values.insert(QStringLiteral("alarm_out_num"), o.outputs);
        base.values = values.toCborValue().toCbor();
        params.push_back(base);
    }

    auto &rows = plan.rows<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
    auto strategy = [&](int id, int type, int recognition, const char *name, const std::string &channel,
                        std::vector<int> libraries) -> TelvarArchiveCompareParam * {
        if (channel.empty())
            return nullptr;
        TelvarArchiveCompareParam p = seedCompareStrategy(id, name, type, recognition);
        p.group_map[channel] = std::move(libraries);
        rows.push_back(p);
        return &rows.back();
    };
    // Faces: strangers of the entrance and the canteen, the canteen's and
    // the main hall's own staff. Their libraries leave out those the site
    // cameras' strategy compares with (1, 6 and 10).
    const std::vector<int> allFaces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    strategy(3, 1, 2, "Entrance strangers", firstChannelOf(plan, "Library Entrance"), allFaces);
    const std::string canteen = firstChannelOf(plan, "Canteen Face Camera");
    if (auto *p = strategy(4, 1, 2, "Canteen strangers", canteen, allFaces)) {
        p->trigger_mail_alarm = 1;
        p->mail_id = 1;
    }
    if (auto *p = strategy(5, 1, 1, "Canteen staff", canteen, {4, 7})) {
        p->trigger_compare_alarm = 1;
        p->similarity = 85;
        p->trigger_io_alarm = 1;
        p->io_port = 0x5;
        for (int port = 1; port <= 8; ++port) {
            CompareIOOutputItem io;
            io.port = port;
            io.duration = port == 1 ? 3000 : 5000;
            io.enable = port == 1 || port == 3 ? 1 : 0;
            p->io_output_list.push_back(io);
        }
    }
    const std::string hallFaces = channelOf(plan, "Main Hall Recorder", 1);
    strategy(6, 1, 2, "Hall strangers", hallFaces, allFaces);
    strategy(7, 1, 1, "Hall speakers", hallFaces, {2, 5});

    // Plates: the gate lanes and the hall recorder's third channel; the
    // offline lane only compares with the blocked vehicles.
    const std::string laneIn = firstChannelOf(plan, "Gate Lane In");
    if (auto *p = strategy(10, 3, 2, "Lane in, unknown plates", laneIn, {101, 102, 103, 104})) {
        p->trigger_io_alarm = 1;
        p->io_port = 0x1;
        for (int port = 1; port <= 16; ++port) {
            CompareIOOutputItem io;
            io.port = port;
            io.duration = 5000;
            io.enable = port == 1 ? 1 : 0;
            p->io_output_list.push_back(io);
        }
    }
    // Residents and staff are shown as they pass; only blocked vehicles
    // raise the plate alarm.
    strategy(11, 3, 1, "Lane in, residents", laneIn, {101, 103});
    if (auto *p = strategy(12, 3, 1, "Lane in, blocked", laneIn, {102})) {
        p->trigger_compare_alarm = 1;
        p->trigger_expired_alarm = 1;
        p->trigger_mail_alarm = 1;
        p->mail_id = 2;
    }
    const std::string hallPlates = channelOf(plan, "Main Hall Recorder", 3);
    strategy(13, 3, 2, "Hall yard, unknown plates", hallPlates, {101, 102});
    if (auto *p = strategy(14, 3, 1, "Hall yard, deliveries", hallPlates, {104}))
        p->trigger_compare_alarm = 1;
    if (auto *p = strategy(15, 3, 1, "Lane out, blocked", firstChannelOf(plan, "Gate Lane Out"), {102})) {
        p->trigger_compare_alarm = 1;
        p->trigger_expired_alarm = 1;
    }
}

} // namespace simai
