// The alarm area's seeds: the processing results and the analysis server's
// pictures, the alarm types, a week of alarms at the live rates and the
// months before; and the demo folders' alarms mended once at start.

#include "sim/handlers/alarm.h"

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "sim/handlers/alarm/alarmparts.h"
#include "sim/handlers/device/device.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/serverrecords.h"
#include "sim/simdemorates.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>

#include <algorithm>
#include <iterator>
#include <set>

namespace simalarm {

namespace {

// The days of alarms the seed holds at the live rates, and the draw of its hours.
constexpr int kDemoHistoryDays = 7;
constexpr unsigned kDemoHistorySalt = 4101;
// The ids of the demo's older alarms start here, clear of the last week's.
constexpr int kOlderHistoryFirstId = 100001;

// A plain 24-bit picture (BMP, bottom-up rows) with a face-like oval over a
// gradient, so that the pool's pictures differ at a glance.
QByteArray demoPicture(int width, int height, int seed)
{
    const int rowBytes = (width * 3 + 3) & ~3;
    const int dataSize = rowBytes * height;
    QByteArray bmp(54 + dataSize, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bmp.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, bmp.data() + at); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, quint32(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, quint32(dataSize));
    const int cx = width / 2, cy = height / 2;
    const int rx = width * 3 / 10, ry = height * 3 / 10;
    for (int y = 0; y < height; ++y) {
        char *row = bmp.data() + 54 + y * rowBytes;
        for (int x = 0; x < width; ++x) {
            const int dx = x - cx, dy = y - cy;
            const bool face = dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
            quint8 r, g, b;
            if (face) {
                r = 230;
                g = quint8(180 + seed * 8);
                b = 150;
            } else {
                r = quint8((40 + seed * 30) % 200);
                g = quint8(60 + y * 120 / height);
                b = quint8(120 + x * 100 / width);
            }
            row[x * 3] = char(b);
            row[x * 3 + 1] = char(g);
            row[x * 3 + 2] = char(r);
        }
    }
    return bmp;
}

// A licence plate as a plate camera crops it (BMP as above): a light plate
// with a dark rim and dark strokes for its characters.
QByteArray demoPlatePicture(int width, int height, int seed)
{
    QByteArray bmp = demoPicture(width, height, seed);
    const int rowBytes = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y) {
        char *row = bmp.data() + 54 + y * rowBytes;
        for (int x = 0; x < width; ++x) {
            const bool rim = x < 4 || x >= width - 4 || y < 4 || y >= height - 4;
            const int cell = (x - 12) % 26;
            const bool stroke = !rim && x >= 12 && x < width - 12 && y > height / 5 && y < height * 4 / 5
                    && (cell < 4 || (cell < 16 && (y + seed * 3) % 17 < 4));
            const quint8 v = rim || stroke ? 30 : 235;
            row[x * 3] = char(rim || stroke ? v : 200);
            row[x * 3 + 1] = char(v);
            row[x * 3 + 2] = char(v);
        }
    }
    return bmp;
}

// The alarm types by class: 1 server, 2 device, 3 channel, 4 comparison,
// 5 over-temperature, 6 licence plate, 7 mask.
struct AlarmTypeRow
{
    int code;
    const char *name;
    int flag;
};

const AlarmTypeRow kAlarmTypes[] = {
    {1, "TK_ServerOffline", 1},        {2, "TK_DiskFull", 1},
    {101, "TK_DeviceOffline", 2},      {102, "TK_DiskError", 2},
    {201, "TK_MotionDetection", 3},    {202, "TK_VideoLoss", 3},
    {203, "TK_VideoTampering", 3},     {204, "TK_LineCrossing", 3},
    {205, "TK_AreaIntrusion", 3},      {206, "TK_AlarmInput", 3},
    {301, "TK_BlacklistComparison", 4}, {302, "TK_StrangerDetected", 4},
    {401, "TK_OverTemperature", 5},    {501, "TK_BlacklistPlate", 6},
    {601, "TK_NoMask", 7},
};

// The alarms linkage strategies key on (devices' inputs, thermal events of
// thermal cameras and recorders, children of alarm hosts): none of the demo's
// devices raises them at random, so they are offered but not drawn.
const AlarmTypeRow kLinkageAlarmTypes[] = {
    {2001, "TK_DeviceAlarmInput", 2},
    {2030, "TK_FireDetected", 3},
    {2031, "TK_TemperatureOverThreshold", 3},
    {2032, "TK_TemperatureDifference", 3},
    {2033, "TK_TemperatureRise", 3},
    {2034, "TK_PointTemperatureAlarm", 3},
    {2038, "TK_SmokeDetected", 3},
    {2501, "TK_DoorContactAlarm", 3},
    {2502, "TK_InfraredDetectorAlarm", 3},
    {2503, "TK_SmokeDetectorAlarm", 3},
    {2504, "TK_GasDetectorAlarm", 3},
    {2505, "TK_WaterLeakAlarm", 3},
    {2506, "TK_GlassBreakAlarm", 3},
    {2507, "TK_EmergencyButtonAlarm", 3},
    {2508, "TK_VibrationDetectorAlarm", 3},
    {2509, "TK_CurtainDetectorAlarm", 3},
    {2510, "TK_MicrowaveDetectorAlarm", 3},
    {2511, "TK_TemperatureSensorAlarm", 3},
    {2512, "TK_HumiditySensorAlarm", 3},
    {2513, "TK_SirenAlarm", 3},
    {2532, "TK_ChildDeviceOffline", 3},
    {2533, "TK_ChildDeviceLowBattery", 3},
    {2534, "TK_ChildDeviceTamper", 3},
    {2535, "TK_ChildDeviceOnline", 3},
    {2536, "TK_EmergencyButtonPressed", 3},
    {2537, "TK_EmergencyButtonReleased", 3},
};

// Alarms of every class raised over the last week, about a third processed,
// so that the alarm search pages through stored alarms. Each comes from a
// source that can raise it (AlarmSources), and a match names a person of the
// face libraries (the AI area's seed, listed before this one).
void seedDemoHistory(SimSeedPlan &plan)
{
    const AlarmSources sources{plan.rows<TelvarDevice>(simcollection::kDevice),
                               plan.rows<TelvarChannel>(simcollection::kChannel),
                               plan.rows<TelvarServer>(simcollection::kServer)};
    std::vector<TelvarAlarmMessage> &alarms = plan.rows<TelvarAlarmMessage>(simcollection::kAlarm);
    std::vector<SimAlarmDetail> &details = plan.rows<SimAlarmDetail>(simcollection::kAlarmDetail);
    const std::vector<SimAlarmRank> &ranks = plan.rows<SimAlarmRank>(simcollection::kAlarmRank);
    auto *random = QRandomGenerator::global();
    DemoLibraries libraries;
    for (const TelvarArchiveGroup &g : plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup))
        addLibrary(libraries, g);
    for (const SimAiPerson &p : plan.rows<SimAiPerson>(simcollection::kAiPerson))
        libraries.addRecord(p.person);
    const QDateTime now = QDateTime::currentDateTime();
    int id = 0;
    for (const TelvarAlarmMessage &a : alarms)
        id = std::max(id, a.get_id());
    // Each hour of the last week that has passed holds what the live alarms
    // raise in such an hour (the demo's table), oldest first, as raised: the
    // hour's alarms and, among them, its fevers. Over-temperature is raised by
    // a fever alone, never drawn in turn with the other classes.
    const AlarmTypeRow *fever = nullptr;
    for (const AlarmTypeRow &t : kAlarmTypes)
        fever = t.flag == kOverTemperatureFlag ? &t : fever;
    const QDateTime thisHour(now.date(), QTime(now.time().hour(), 0));
    int i = 0;
    for (QDateTime hour = thisHour.addDays(-kDemoHistoryDays); hour < thisHour; hour = hour.addSecs(3600)) {
        const int fevers = fever ? simDemoHourCount(SimDemoKind::Fevers, hour, kDemoHistorySalt + 1) : 0;
        const int count = simDemoHourCount(SimDemoKind::Alarms, hour, kDemoHistorySalt) + fevers;
        for (int k = 0; k < count; ++k) {
            // The fevers spread over the hour; the other classes in turn, one
            // no source of the demo raises giving its turn to the next.
            TelvarAlarmMessage alarm;
            const auto *type = &kAlarmTypes[0];
            bool picked = false;
            if (k * fevers / count != (k + 1) * fevers / count) {
                type = fever;
                picked = sources.pick(type->code, type->flag, random, alarm);
            }
            for (size_t tries = 0; tries < std::size(kAlarmTypes) && !picked; ++tries, ++i) {
                type = &kAlarmTypes[size_t(i) % std::size(kAlarmTypes)];
                picked = type->flag != kOverTemperatureFlag && sources.pick(type->code, type->flag, random, alarm);
            }
            if (!picked)
                continue;
            const auto &t = *type;
            alarm.id = ++id;
            alarm.alarm_type_code = t.code;
            const int slot = 3600 / count;
            alarm.alarm_time = hour.addSecs(k * slot + random->bounded(slot))
                                       .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
            const bool processed = random->bounded(3) == 0;
            SimAlarmDetail detail = demoDetail(alarm.get_id(), t.flag, libraries, t.code);
            if (processed) {
                alarm.alarm_status = kProcessed;
                alarm.accepter = "admin";
                alarm.accept_time = alarm.alarm_time;
                alarm.alarm_note = "Checked on site";
                if (!ranks.empty())
                    alarm.rank_code = ranks[size_t(random->bounded(int(ranks.size())))].get_id();
                if (t.flag == kOverTemperatureFlag) {
                    // The handler measured again: a confirmed fever as the
                    // camera read it, a false alarm a normal temperature.
                    detail.confirm_result = 1 + random->bounded(2);
                    detail.actual_temperature = detail.confirm_result == 2 ? detail.get_snap().get_temperature()
                                                                          : 36.3 + 0.1 * random->bounded(8);
                    // A true over-temperature names one of the statistics area's
                    // four reasons.
                    if (detail.confirm_result == 2)
                        detail.reason_id = 1 + i % 4;
                    detail.alarm_time = alarm.alarm_time;
                }
            }
            alarms.push_back(alarm);
            if (hasDetail(t.flag))
                details.push_back(detail);
        }
    }
}

// Version 2: the months before the last week. Every camera that detects
// motion raised one motion alarm a week, long since processed, so that the
// statistics of the last six months count stored alarms as the search lists
// them.
void seedDemoOlderHistory(SimSeedPlan &plan)
{
    const AlarmSources sources{plan.rows<TelvarDevice>(simcollection::kDevice),
                               plan.rows<TelvarChannel>(simcollection::kChannel),
                               plan.rows<TelvarServer>(simcollection::kServer)};
    std::vector<TelvarAlarmMessage> &alarms = plan.rows<TelvarAlarmMessage>(simcollection::kAlarm);
    const QDateTime now = QDateTime::currentDateTime();
    int id = 0;
    for (const TelvarAlarmMessage &a : alarms)
        id = std::max(id, a.get_id());
    // Above any id a folder of the first version holds.
    id = std::max(id, kOlderHistoryFirstId - 1);
    constexpr int kMotion = 201;
    constexpr int kOlderWeeks = 25;
    std::vector<TelvarAlarmMessage> raisers;
    for (const TelvarChannel &c : sources.channels) {
        const TelvarDevice *d = sources.device(c.get_device_id());
        if (!d || c.get_id() <= 0 || DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput) || d->get_device_state() != 1
            || !simDeviceRaises(d->get_device_type_id(), kMotion))
            continue;
        raisers.push_back(channelAlarm(c, *d));
    }
    for (int week = kOlderWeeks; week >= 1; --week) {
        for (size_t i = 0; i < raisers.size(); ++i) {
            TelvarAlarmMessage alarm = raisers[i];
            alarm.id = ++id;
            alarm.alarm_type_code = kMotion;
            const QDateTime when(now.date().addDays(-7 * week - 1 - int(i % 7)), QTime(8 + int(i % 10), 20));
            alarm.alarm_time = when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
            alarm.alarm_status = kProcessed;
            alarm.accepter = "admin";
            alarm.accept_time = alarm.alarm_time;
            alarm.alarm_note = "Checked on site";
            alarms.push_back(alarm);
        }
    }
}

} // namespace

bool drawnAtRandom(int code)
{
    return std::any_of(std::begin(kAlarmTypes), std::end(kAlarmTypes), [&](const auto &t) { return t.code == code; });
}

// Processing results, and the pictures the analysis server keeps.
void seedBase(SimSeedPlan &plan)
{
    static const char *ranks[] = {"TK_AlarmRankReal", "TK_AlarmRankFalse", "TK_AlarmRankTest"};
    std::vector<SimAlarmRank> &rows = plan.rows<SimAlarmRank>(simcollection::kAlarmRank);
    int code = 0;
    for (const char *name : ranks) {
        SimAlarmRank rank;
        rank.id = ++code;
        rank.rank_name = name;
        rows.push_back(rank);
    }
    for (int i = 1; i <= kPicturePool; ++i) {
        plan.addFile(QString::fromStdString(picturePath("snap", i)), demoPicture(160, 200, i));
        plan.addFile(QString::fromStdString(picturePath("face", i)), demoPicture(120, 160, i + 3));
    }
    // Version 4: plate alarms show a plate.
    plan.since(4);
    for (int i = 1; i <= kPicturePool; ++i)
        plan.addFile(QString::fromStdString(picturePath("plate", i)), demoPlatePicture(200, 60, i));
}

void seedDemo(SimSeedPlan &plan)
{
    std::vector<TelvarAlarmType> &rows = plan.rows<TelvarAlarmType>(simcollection::kAlarmType);
    int alarmTypeId = 0;
    const auto addTypes = [&](const auto &table) {
        for (const AlarmTypeRow &t : table) {
            TelvarAlarmType type;
            type.id = ++alarmTypeId;
            type.alarm_type_code = t.code;
            type.alarm_type_name = t.name;
            type.type_flag = t.flag;
            rows.push_back(type);
        }
    };
    addTypes(kAlarmTypes);
    seedDemoHistory(plan);
    plan.since(2);
    seedDemoOlderHistory(plan);
    plan.since(3);
    addTypes(kLinkageAlarmTypes);
    // Version 5 mends the over-temperature readings of older folders at
    // start (simFeverishDemoAlarms).
    plan.since(5);
}

} // namespace simalarm

// Demo folders seeded when a match paired one face's snapshot with another
// face as the person's picture take the pairs of one face, once, at start;
// strangers' snapshots that looked like a library face take a stranger's.
// How many details changed.
int simFeverishDemoAlarms(SimStore &store)
{
    using namespace simalarm;
    const QString marker = QStringLiteral("alarm_fever_readings");
    if (!store.meta(marker).isEmpty())
        return 0;
    constexpr double kFever = 37.3, kHighest = 38.5;
    std::set<int> codes;
    store.table<TelvarAlarmType>(simcollection::kAlarmType).forEach([&](const TelvarAlarmType &t) {
        if (t.get_type_flag() == kOverTemperatureFlag)
            codes.insert(t.get_alarm_type_code());
    });
    auto &alarms = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
    std::vector<SimAlarmDetail> changed;
    store.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
        const TelvarAlarmMessage *a = alarms.find(d.get_id());
        // A measurement area's alarm reads a thing, not a person.
        if (!a || !codes.count(a->get_alarm_type_code()) || a->get_area_id() > 0)
            return;
        SimAlarmDetail mended = d;
        const double read = d.get_snap().get_temperature();
        if (read < kFever || read > kHighest)
            mended.snap.temperature = kFever + 0.1 * (d.get_id() % 12);
        if (d.get_confirm_result() == 2)
            mended.actual_temperature = mended.get_snap().get_temperature();
        if (mended.get_snap().get_temperature() != read || mended.get_actual_temperature() != d.get_actual_temperature())
            changed.push_back(mended);
    });
    store.transaction([&] {
        for (const SimAlarmDetail &d : changed)
            store.table<SimAlarmDetail>(simcollection::kAlarmDetail).update(d);
        store.setMeta(marker, QStringLiteral("1"));
    });
    return int(changed.size());
}

int simAlikeDemoMatches(SimStore &store)
{
    using namespace simalarm;
    const QString marker = QStringLiteral("alarm_matches_alike");
    if (!store.meta(marker).isEmpty())
        return 0;
    std::vector<SimAlarmDetail> changed;
    if (store.meta(QStringLiteral("seeded")) == QLatin1String("demo")) {
        const QString pool = QStringLiteral("%1/%2/").arg(kPictureFolder, QLatin1String(kPictureServer));
        const auto poolIndex = [&](const std::string &path, const char *kind) {
            const QString p = QString::fromStdString(path);
            const QString head = pool + QLatin1String(kind) + QLatin1Char('_');
            return p.startsWith(head) && p.endsWith(QLatin1String(".bmp"))
                           ? p.mid(head.size(), p.size() - head.size() - 4).toInt()
                           : 0;
        };
        store.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
            SimAlarmDetail m = d;
            if (const int n = poolIndex(d.get_snap().get_snap_url(), "snap")) {
                if (d.get_person().get_person_id() > 0 && !d.get_person().get_face_url().empty()) {
                    m.person.face_url = picturePath("face", libraryFaceOf(d.get_person().get_person_id()));
                    m.snap.snap_url = matchedSnapPath(d.get_person().get_person_id());
                } else {
                    m.snap.snap_url = strangerSnapPath(n);
                }
            }
            if (const int n = poolIndex(d.get_target().get_picture_url(), "snap")) {
                if (d.get_archive().get_id() > 0 && !d.get_archive().get_picture_url().empty()) {
                    m.archive.picture_url = picturePath("face", libraryFaceOf(d.get_archive().get_id()));
                    m.target.picture_url = matchedSnapPath(d.get_archive().get_id());
                } else {
                    m.target.picture_url = strangerSnapPath(n);
                }
            }
            if (!(m == d))
                changed.push_back(m);
        });
        auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
        const bool committed = store.transaction([&] {
            for (const SimAlarmDetail &d : changed)
                details.update(d);
        });
        if (!committed)
            qWarning() << "sim: the demo's matches kept their pictures";
    }
    store.setMeta(marker, QStringLiteral("1"));
    return int(changed.size());
}
