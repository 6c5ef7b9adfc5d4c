#include "sim/store/simseed.h"

#include "dm/alarmrecords.h"

#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "dm/userrecords.h"
#include "message/statisticsmessages.h"
#include "message/thermalmessages.h"
#include "sim/store/simcollections.h"
#include "sim/store/simdeviceprobe.h"
#include "sim/store/simstore.h"

#include <QtCore/QCborValue>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QTextStream>

#include <algorithm>

#include <type_traits>
#include <utility>
#include <vector>

namespace {

const QString kSeededKey = QStringLiteral("seeded");
const QString kUsersKey = QStringLiteral("users");
const QString kCollectionsKey = QStringLiteral("collections");

// Everything a seed writes, checked before the first write.
struct SeedPlan
{
    std::vector<TelvarRole> roles;
    std::vector<TelvarGroup> groups;
    std::vector<TelvarServer> servers;
    std::vector<TelvarDeviceType> deviceTypes;
    std::vector<TelvarDeviceProvider> protocols;
    std::vector<TelvarDomain> domains;
    std::vector<SimDeviceProbe> probes;
    std::vector<SimDiscoverableDevice> discovery;
    std::vector<TelvarDevice> devices;
    std::vector<TelvarChannel> channels;
    std::vector<TelvarAlarmType> alarmTypes;
    std::vector<TelvarUser> users;
    std::vector<TelvarLocalMap> maps;
    std::vector<TelvarStatisticsItem> statistics;
    std::vector<ST_MSGThermalStrategyParamsInfo> thermalStrategies;
    std::vector<TelvarThermalSnap> thermalSnaps;
    // Files for the file store: name inside it -> contents.
    std::vector<std::pair<QString, QByteArray>> files;
    // One per user; a null text leaves the user without a password (no logon).
    std::vector<QString> passwords;
    // (user name, password) made here, for the account file.
    std::vector<std::pair<QString, QString>> generated;
};

template<class F>
void forEachCollection(SeedPlan &plan, F &&visit)
{
    visit(simcollection::kRole, plan.roles);
    visit(simcollection::kGroup, plan.groups);
    visit(simcollection::kServer, plan.servers);
    visit(simcollection::kDeviceType, plan.deviceTypes);
    visit(simcollection::kProtocol, plan.protocols);
    visit(simcollection::kDomain, plan.domains);
    visit(simcollection::kDeviceProbe, plan.probes);
    visit(simcollection::kDeviceDiscovery, plan.discovery);
    visit(simcollection::kDevice, plan.devices);
    visit(simcollection::kChannel, plan.channels);
    visit(simcollection::kAlarmType, plan.alarmTypes);
    visit(simcollection::kUser, plan.users);
    visit(simcollection::kMap, plan.maps);
    visit(simcollection::kStatistics, plan.statistics);
    visit(simcollection::kThermalStrategy, plan.thermalStrategies);
    visit(simcollection::kThermalSnap, plan.thermalSnaps);
}

// Where a record sits in a seed file, as a JSON path.
QString recordLabel(const QString &collection, int index)
{
    if (collection == simcollection::kUser)
        return QStringLiteral("users[%1]").arg(index);
    return QStringLiteral("collections.%1[%2]").arg(collection).arg(index);
}

QString randomPassword()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString password;
    for (int i = 0; i < 16; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
    return password;
}

// ---- built-in seeds ----------------------------------------------------

void addRole(SeedPlan &plan, int id, const char *name, int roleType)
{
    TelvarRole role;
    role.id = id;
    role.role_name = name;
    role.role_type = roleType;
    plan.roles.push_back(role);
}

void addAccount(SeedPlan &plan, int id, const char *name, int roleId, int groupId)
{
    TelvarUser user;
    user.id = id;
    user.user_name = name;
    user.role_id = roleId;
    user.group_id = groupId;
    const QString password = randomPassword();
    plan.users.push_back(user);
    plan.passwords.push_back(password);
    plan.generated.emplace_back(QString::fromLatin1(name), password);
}

TelvarGroup &addGroup(SeedPlan &plan, int id, int parentId, const std::string &code, const char *name)
{
    TelvarGroup group;
    group.id = id;
    group.parent_id = parentId;
    group.group_code = code;
    group.group_name = name;
    plan.groups.push_back(group);
    return plan.groups.back();
}

void addServer(SeedPlan &plan, int id, const char *uid, const char *name, int typeCode, int domainId = 1)
{
    TelvarServer server;
    server.id = id;
    server.server_uid = uid;
    server.server_name = name;
    server.server_type_code = typeCode;
    server.server_address = "127.0.0.1";
    // 0: the port the simulator itself listens on, known only when it runs.
    server.server_port = 0;
    server.domain_id = domainId;
    plan.servers.push_back(server);
}

void addBase(SeedPlan &plan)
{
    addRole(plan, 1, "TK_Administrator", 1);
    addGroup(plan, 1, 1, "001", "TK_Root");
    addServer(plan, 1, "central-1", "Central Server", 1);
    addAccount(plan, 1, "admin", 1, 1);
    TelvarDomain local;
    local.id = 1;
    local.node_name = "TK_LocalDomain";
    plan.domains.push_back(local);
    // The protocols the platform speaks; access protocol ids as the devices know them.
    static const struct { int access; const char *name; } protocols[] = {
        {0, "Private"}, {2, "HTTP"}, {3, "P2P"}, {5, "Decoder"}, {8, "ONVIF"},
        {9, "Cloud"}, {11, "Terminal"}, {12, "Panel HTTP"}, {13, "Panel HTTPS"},
    };
    int protocolId = 0;
    for (const auto &p : protocols) {
        TelvarDeviceProvider provider;
        provider.id = ++protocolId;
        provider.access_protocol = p.access;
        provider.protocol_name = p.name;
        plan.protocols.push_back(provider);
    }
}

struct DemoKind
{
    int typeCode;
    const char *typeName;
    const char *uidPrefix;
    const char *model;
    int channels;  // for the kinds whose count does not vary per device
    bool analysed; // pictures go to an analysis server
};

const DemoKind kDemoKinds[] = {
    {1, "TK_IPCamera", "ipc", "KV-IPC2431", 1, false},
    {2, "TK_NVR", "nvr", "KV-NVR3608", 8, false},
    {7, "TK_Decoder", "dec", "KV-DEC6004", 4, false},
    {14, "TK_FaceCamera", "fcam", "KV-FC2231", 1, true},
    {15, "TK_FacePanelTerminal", "fpt", "KV-FP8107", 1, true},
    {16, "TK_PlateCamera", "lpr", "KV-LPR2216", 1, true},
    {18, "TK_ThermalCamera", "tcam", "KV-TC3617", 1, true},
    {30, "TK_AccessController", "acs", "KV-AC2104", 1, false},
    {40, "TK_AlarmHost", "alm", "KV-AH1008", 8, false}, // one channel per alarm zone
};

struct DemoDevice
{
    int site; // group id
    int typeCode;
    const char *name;
    bool online;
    int channels = 0; // 0: the kind's count
};

const DemoDevice kDemoDevices[] = {
    {5, 1, "Gate Entrance", true},
    {5, 1, "Gate Exit", true},
    {5, 16, "Gate Lane In", true},
    {5, 16, "Gate Lane Out", false},
    {5, 2, "Gate Recorder", true, 8},
    {5, 40, "Gate Alarm Panel", true},
    {6, 1, "Yard North", true},
    {6, 1, "Yard South", true},
    {6, 1, "Crane Row", false},
    {6, 18, "Yard Fence East", true},
    {6, 18, "Yard Fence West", true},
    {6, 2, "Yard Recorder", true, 4},
    {7, 1, "Library Lobby", true},
    {7, 1, "Reading Room", true},
    {7, 14, "Library Entrance", true},
    {7, 15, "Staff Door Panel", true},
    {7, 30, "Archive Door", true},
    {8, 1, "Main Hall Stage", true},
    {8, 1, "Main Hall Foyer", true},
    {8, 15, "Main Hall Check-in", true},
    {8, 7, "Control Room Decoder", true},
    {8, 2, "Main Hall Recorder", true, 8},
    {9, 1, "Loading Dock", true},
    {9, 1, "Aisle 3", false},
    {9, 18, "Battery Store", true},
    {9, 40, "Warehouse Alarm Panel", true},
    {9, 30, "Warehouse Side Door", true},
    {10, 1, "Office Reception", true},
    {10, 14, "Visitor Entrance", false},
    {10, 7, "Video Wall Decoder", true},
};

const DemoKind &demoKind(int typeCode)
{
    for (const DemoKind &kind : kDemoKinds) {
        if (kind.typeCode == typeCode)
            return kind;
    }
    Q_UNREACHABLE();
}

std::string threeDigits(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')).toStdString();
}

quint32 pngCrc(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void pngChunk(QByteArray &out, const char *type, const QByteArray &body)
{
    const auto be32 = [&](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((v >> shift) & 0xff));
    };
    be32(quint32(body.size()));
    const QByteArray typed = QByteArray(type) + body;
    out.append(typed);
    be32(pngCrc(typed));
}

// A plain picture for the demo maps: a grid on a light ground, as an RGB PNG
// written by hand so that the simulator needs no GUI library.
QByteArray demoMapPicture(int width, int height)
{
    QByteArray raw;
    raw.reserve((width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.append('\0'); // no filter
        for (int x = 0; x < width; ++x) {
            const bool line = x % 50 == 0 || y % 50 == 0;
            raw.append(line ? "\xb0\xbc\xc8" : "\xee\xf2\xf5", 3);
        }
    }
    QByteArray header;
    for (quint32 v : {quint32(width), quint32(height)})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((v >> shift) & 0xff));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    pngChunk(png, "IHDR", header);
    pngChunk(png, "IDAT", qCompress(raw).mid(4)); // qCompress puts the length before the zlib stream
    pngChunk(png, "IEND", QByteArray());
    return png;
}

// Maps of the regions, a week of daily figures per device, and the thermal
// cameras' strategies and a few snapshots; dates run up to today so the
// statistics pages show something whatever the day.
void addDemoMapsAndFigures(SeedPlan &plan)
{
    const int width = 800;
    const int height = 600;
    const QByteArray picture = demoMapPicture(width, height);
    static const struct { int group; const char *name; const char *file; } maps[] = {
        {1, "Overview", "maps/overview.png"},
        {2, "Harbour District", "maps/harbour-district.png"},
        {3, "Riverside Campus", "maps/riverside-campus.png"},
        {4, "Eastfield Industrial Park", "maps/eastfield.png"},
    };
    for (const auto &m : maps) {
        TelvarLocalMap map;
        map.map_name = m.name;
        map.map_file = m.file;
        map.group_id = m.group;
        map.map_width = width;
        map.map_height = height;
        plan.maps.push_back(map);
        plan.files.emplace_back(QString::fromLatin1(m.file), picture);
    }

    const QDate today = QDate::currentDate();
    for (const TelvarDevice &d : plan.devices) {
        for (int back = 6; back >= 0; --back) {
            const std::string day = today.addDays(-back).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
            // Deterministic but uneven counts.
            const int seed = d.id * 7 + back * 3;
            for (int type : {201, 204}) {
                TelvarStatisticsItem f;
                f.kind = "alarm";
                f.object_id = d.id;
                f.object_name = d.device_name;
                f.day = day;
                f.type_code = type;
                f.count = (seed + type) % 9;
                plan.statistics.push_back(f);
            }
            TelvarStatisticsItem online;
            online.kind = "online";
            online.object_id = d.id;
            online.object_name = d.device_name;
            online.day = day;
            online.type_code = d.device_state == 1 ? 1 : 0;
            online.count = 1;
            online.value = d.device_state == 1 ? 1440 - seed % 60 : seed % 200;
            plan.statistics.push_back(online);
            for (int snapKind : {1, 2, 3}) {
                TelvarStatisticsItem snap;
                snap.kind = "snap";
                snap.object_id = d.id;
                snap.object_name = d.device_name;
                snap.day = day;
                snap.type_code = snapKind;
                snap.count = (seed * snapKind) % 40;
                plan.statistics.push_back(snap);
            }
            if (d.device_type_id == 18) {
                for (int over : {0, 1}) {
                    TelvarStatisticsItem t;
                    t.kind = "temperature";
                    t.object_id = d.id;
                    t.object_name = d.device_name;
                    t.day = day;
                    t.type_code = over;
                    t.count = over ? seed % 4 : 20 + seed % 30;
                    t.value = over ? 37.6 + (seed % 10) / 10.0 : 36.2 + (seed % 8) / 10.0;
                    plan.statistics.push_back(t);
                }
                TelvarStatisticsItem handled;
                handled.kind = "temperature_handle";
                handled.object_id = d.id;
                handled.object_name = d.device_name;
                handled.day = day;
                handled.type_code = 1;
                handled.count = seed % 4;
                plan.statistics.push_back(handled);
            }
        }
    }

    for (const TelvarDevice &d : plan.devices) {
        if (d.device_type_id != 18)
            continue;
        const std::string uid = d.device_uid + "#1";
        ST_MSGThermalStrategyParamsInfo allDay;
        allDay.channel_uid = uid;
        allDay.snap_mode = 0;
        plan.thermalStrategies.push_back(allDay);
        ST_MSGThermalStrategyParamsInfo daytime;
        daytime.channel_uid = uid;
        daytime.snap_mode = 1;
        daytime.snap_interval = 300;
        daytime.time_ranges = "08:00-12:00;13:30-18:00";
        plan.thermalStrategies.push_back(daytime);
        for (int i = 0; i < 4; ++i) {
            TelvarThermalSnap snap;
            snap.channel_uid = uid;
            snap.snap_time = QDateTime(today.addDays(-i), QTime(9 + 2 * i, 15))
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                     .toStdString();
            snap.max_temperature = i % 2 ? 36.6 + i * 0.1 : 37.8 + i * 0.2;
            snap.over_temperature = snap.max_temperature >= 37.3 ? 1 : 0;
            snap.visible_picture = "maps/overview.png";
            snap.thermal_picture = "maps/overview.png";
            plan.thermalSnaps.push_back(snap);
        }
    }
}

void addDemo(SeedPlan &plan)
{
    // Organisations: the root, three regions, two sites in each (ids 5-10).
    const char *regions[] = {"Harbour District", "Riverside Campus", "Eastfield Industrial Park"};
    const char *sites[][2] = {{"Harbour Gate", "Container Yard"},
                              {"Library", "Main Hall"},
                              {"Warehouse A", "Logistics Office"}};
    const std::string rootCode = plan.groups.front().group_code;
    for (int r = 0; r < 3; ++r) {
        const int regionId = 2 + r;
        const std::string regionCode = rootCode + threeDigits(r + 1);
        addGroup(plan, regionId, 1, regionCode, regions[r]);
        for (int s = 0; s < 2; ++s) {
            const int siteId = 5 + 2 * r + s;
            TelvarGroup &site = addGroup(plan, siteId, regionId, regionCode + threeDigits(s + 1), sites[r][s]);
            site.address = std::string(sites[r][s]) + ", " + regions[r];
            site.contact_name = "Site Manager";
            site.contact_phone = "+1 555 01" + threeDigits(siteId).substr(1);
        }
    }

    addServer(plan, 2, "iau-1", "Analysis Server 1", 5);
    addServer(plan, 3, "iau-2", "Analysis Server 2", 5);
    addServer(plan, 4, "mdu-1", "Media Distribution Server 1", 3);
    const int analysisServers[] = {2, 3};

    // A type's id is its code, so either numbering finds it.
    for (const DemoKind &kind : kDemoKinds) {
        TelvarDeviceType type;
        type.id = kind.typeCode;
        type.device_type_code = kind.typeCode;
        type.device_type_name = kind.typeName;
        plan.deviceTypes.push_back(type);
    }
    // Types that no demo device has yet, offered when adding one.
    static const struct { int code; const char *name; } moreTypes[] = {
        {4, "TK_FaceSnapCamera"}, {5, "TK_AIBox"}, {8, "TK_DecoderChannel"}, {13, "TK_FacePanel"},
        {21, "TK_EncoderBox"}, {121, "TK_AccessTerminal"}, {122, "TK_FaceTempPanelV1"},
        {123, "TK_FaceTempPanel"},
    };
    for (const auto &t : moreTypes) {
        TelvarDeviceType type;
        type.id = t.code;
        type.device_type_code = t.code;
        type.device_type_name = t.name;
        plan.deviceTypes.push_back(type);
    }
    std::sort(plan.deviceTypes.begin(), plan.deviceTypes.end(),
              [](const TelvarDeviceType &a, const TelvarDeviceType &b) { return a.id < b.id; });
    // Cameras on the network that are not added yet: the connection test and
    // the type check of an added device ask these.
    static const struct { const char *ip; int typeCode; } probes[] = {
        {"192.168.2.10", 1}, {"192.168.2.11", 14}, {"192.168.2.12", 16}, {"192.168.2.13", 18},
    };
    for (const auto &p : probes) {
        SimDeviceProbe probe;
        probe.device_ip = p.ip;
        probe.device_type_code = p.typeCode;
        plan.probes.push_back(probe);
    }

    int deviceId = 0;
    int channelId = 0;
    int analysed = 0;
    for (const DemoDevice &d : kDemoDevices) {
        const DemoKind &kind = demoKind(d.typeCode);
        TelvarDevice device;
        device.id = ++deviceId;
        device.device_uid = kind.uidPrefix + ("-" + threeDigits(deviceId));
        device.device_name = d.name;
        device.device_type_id = d.typeCode;
        device.device_ip = "192.168.1." + std::to_string(100 + deviceId);
        device.device_port = 8000;
        device.device_mac = QStringLiteral("02:4b:56:01:00:%1").arg(deviceId, 2, 16, QLatin1Char('0')).toStdString();
        device.device_model = kind.model;
        device.device_authname = "admin";
        device.group_id = d.site;
        device.device_state = d.online ? 1 : 3;
        if (kind.analysed) {
            device.iau_id = analysisServers[analysed++ % 2];
            device.ai_detect = 1;
        }
        const int channels = d.channels > 0 ? d.channels : kind.channels;
        if (d.typeCode == 40)
            device.input_number = channels;
        plan.devices.push_back(device);

        for (int n = 1; n <= channels; ++n) {
            TelvarChannel channel;
            channel.id = ++channelId;
            channel.device_id = device.id;
            channel.channel_uid = device.device_uid + "#" + std::to_string(n);
            channel.channel_name = device.device_name + "-" + std::to_string(n);
            channel.channel_number = n;
            channel.channel_ip = device.device_ip;
            channel.channel_state = device.device_state;
            plan.channels.push_back(channel);
        }
    }

    // Alarm types by class: 1 server, 2 device, 3 channel, 4 comparison,
    // 5 over-temperature, 6 licence plate, 7 mask.
    static const struct { int code; const char *name; int flag; } alarmTypes[] = {
        {1, "TK_ServerOffline", 1},        {2, "TK_DiskFull", 1},
        {101, "TK_DeviceOffline", 2},      {102, "TK_DiskError", 2},
        {201, "TK_MotionDetection", 3},    {202, "TK_VideoLoss", 3},
        {203, "TK_VideoTampering", 3},     {204, "TK_LineCrossing", 3},
        {205, "TK_AreaIntrusion", 3},      {206, "TK_AlarmInput", 3},
        {301, "TK_BlacklistComparison", 4}, {302, "TK_StrangerDetected", 4},
        {401, "TK_OverTemperature", 5},    {501, "TK_BlacklistPlate", 6},
        {601, "TK_NoMask", 7},
    };
    int alarmTypeId = 0;
    for (const auto &t : alarmTypes) {
        TelvarAlarmType type;
        type.id = ++alarmTypeId;
        type.alarm_type_code = t.code;
        type.alarm_type_name = t.name;
        type.type_flag = t.flag;
        plan.alarmTypes.push_back(type);
    }

    addRole(plan, 2, "TK_Operator", 0);
    addRole(plan, 3, "TK_Guard", 0);
    addRole(plan, 4, "TK_Auditor", 0);
    // The auditor reads logs, searches and statistics; the other roles keep
    // every page their role type allows.
    plan.roles.back().menu_privilege_ids = {6, 11, 12, 19, 27, 28, 29, 34, 35, 37, 38, 40, 53};
    addAccount(plan, 2, "operator", 2, 1);
    addAccount(plan, 3, "guard", 3, 2);
    addAccount(plan, 4, "auditor", 4, 1);
    addDemoMapsAndFigures(plan);
}

// ---- seed files ----------------------------------------------------------

template<class T>
bool decodeRecord(const QJsonValue &value, T *record)
{
    return value.isObject() && record->fromCbor(QCborValue::fromJsonValue(value).toCbor());
}

template<class T>
bool decodeCollection(const QString &collection, const QJsonValue &value, std::vector<T> *rows,
                      QString *error)
{
    if (!value.isArray()) {
        *error = QStringLiteral("collections.%1 is not an array").arg(collection);
        return false;
    }
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        T record;
        if (!decodeRecord(array.at(i), &record)) {
            *error = QStringLiteral("%1 is not a valid %2 record").arg(recordLabel(collection, i), collection);
            return false;
        }
        rows->push_back(std::move(record));
    }
    return true;
}

bool decodeUsers(const QJsonValue &value, SeedPlan *plan, QString *error)
{
    if (!value.isArray()) {
        *error = QStringLiteral("users is not an array");
        return false;
    }
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        const QJsonObject entry = array.at(i).toObject();
        const QJsonValue password = entry.value(QStringLiteral("password"));
        TelvarUser user;
        if (!decodeRecord(entry.value(QStringLiteral("record")), &user)
            || !(password.isUndefined() || password.isString())) {
            *error = QStringLiteral("%1 is not a valid user entry").arg(recordLabel(simcollection::kUser, i));
            return false;
        }
        user.user_pwd.clear(); // passwords live hashed in the credentials, never in records
        plan->users.push_back(user);
        plan->passwords.push_back(password.isString() ? password.toString() : QString());
    }
    return true;
}

bool readSeedFile(const QString &path, SeedPlan *plan, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    if (!doc.isObject()) {
        *error = QStringLiteral("the top level is not an object");
        return false;
    }
    const QJsonObject root = doc.object();
    for (const QString &key : root.keys()) {
        if (key != kUsersKey && key != kCollectionsKey) {
            *error = QStringLiteral("unknown key \"%1\" (expected \"users\" and \"collections\")").arg(key);
            return false;
        }
    }
    if (root.contains(kUsersKey) && !decodeUsers(root.value(kUsersKey), plan, error))
        return false;

    const QJsonValue collections = root.value(kCollectionsKey);
    if (!collections.isUndefined() && !collections.isObject()) {
        *error = QStringLiteral("collections is not an object");
        return false;
    }
    const QJsonObject byName = collections.toObject();
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        if (it.key() == simcollection::kUser) {
            *error = QStringLiteral("collections.user: users go in \"users\", with their passwords");
            return false;
        }
        bool known = false;
        bool ok = true;
        forEachCollection(*plan, [&](const QString &collection, auto &rows) {
            if (collection == it.key()) {
                known = true;
                ok = decodeCollection(collection, it.value(), &rows, error);
            }
        });
        if (!known) {
            *error = QStringLiteral("unknown collection \"%1\"").arg(it.key());
            return false;
        }
        if (!ok)
            return false;
    }
    return true;
}

// ---- writing ---------------------------------------------------------------

// Explicit ids must be new, to the store and within the seed.
bool checkIds(SimStore &store, SeedPlan &plan, QString *error)
{
    bool ok = true;
    forEachCollection(plan, [&](const QString &collection, auto &rows) {
        using Record = typename std::decay_t<decltype(rows)>::value_type;
        const SimTable<Record> &table = store.table<Record>(collection);
        QSet<int> seen;
        for (int i = 0; ok && i < int(rows.size()); ++i) {
            const int id = rows[size_t(i)].id;
            if (id <= 0)
                continue;
            if (table.find(id) || seen.contains(id)) {
                *error = QStringLiteral("%1: id %2 is already used").arg(recordLabel(collection, i)).arg(id);
                ok = false;
            }
            seen.insert(id);
        }
    });
    return ok;
}

bool writeAccountFile(const QString &dataDir, const std::vector<std::pair<QString, QString>> &accounts,
                      QString *error)
{
    QDir().mkpath(dataDir);
    QSaveFile file(SimSeed::accountFile(dataDir));
    // Owner-only before the first byte is written.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    for (const auto &[user, password] : accounts)
        file.write("user=" + user.toUtf8() + "\npassword=" + password.toUtf8() + "\n");
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

bool writePlan(SimStore &store, SeedPlan &plan, const QString &seedName, QString *error)
{
    bool ok = true;
    const bool committed = store.transaction([&] {
        forEachCollection(plan, [&](const QString &collection, auto &rows) {
            using Record = typename std::decay_t<decltype(rows)>::value_type;
            SimTable<Record> &table = store.table<Record>(collection);
            // Explicit ids first, so that an assigned id never takes one the
            // seed asks for later.
            for (const bool explicitPass : {true, false}) {
                for (int i = 0; ok && i < int(rows.size()); ++i) {
                    Record &record = rows[size_t(i)];
                    if ((record.id > 0) == explicitPass && table.insert(record) < 0) {
                        *error = QStringLiteral("cannot store %1").arg(recordLabel(collection, i));
                        ok = false;
                    }
                }
            }
        });
        for (size_t i = 0; ok && i < plan.users.size(); ++i) {
            if (!plan.passwords[i].isNull() && !store.setPassword(plan.users[i].id, plan.passwords[i])) {
                *error = QStringLiteral("cannot store the password of %1").arg(recordLabel(simcollection::kUser, int(i)));
                ok = false;
            }
        }
        if (ok && !store.setMeta(kSeededKey, seedName)) {
            *error = QStringLiteral("cannot mark the store as seeded");
            ok = false;
        }
    });
    if (ok && !committed) {
        *error = QStringLiteral("the seed could not be committed");
        ok = false;
    }
    return ok;
}

} // namespace

bool SimSeed::apply(SimStore &store, const QString &seed, const QString &dataDir, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!store.isOpen())
        return fail(QStringLiteral("seed \"%1\": the store is not open").arg(seed));
    if (!store.meta(kSeededKey).isEmpty())
        return true;

    SeedPlan plan;
    QString seedName = seed;
    QString why;
    if (seed == QLatin1String("empty")) {
        addBase(plan);
    } else if (seed == QLatin1String("demo")) {
        addBase(plan);
        addDemo(plan);
    } else if (QFileInfo(seed).isFile()) {
        seedName = QStringLiteral("file:") + QFileInfo(seed).absoluteFilePath();
        if (!readSeedFile(seed, &plan, &why))
            return fail(QStringLiteral("seed file \"%1\": %2").arg(seed, why));
    } else {
        return fail(QStringLiteral("unknown seed \"%1\": neither \"empty\", \"demo\" nor a file").arg(seed));
    }

    if (!checkIds(store, plan, &why))
        return fail(QStringLiteral("seed \"%1\": %2").arg(seed, why));
    // The file first: passwords that reached no file would be lost for good.
    if (!plan.generated.empty() && !writeAccountFile(dataDir, plan.generated, &why))
        return fail(QStringLiteral("seed \"%1\": %2").arg(seed, why));
    if (!writePlan(store, plan, seedName, &why))
        return fail(QStringLiteral("seed \"%1\": %2").arg(seed, why));
    for (const auto &[name, data] : plan.files) {
        QSaveFile file(QDir(dataDir).filePath(QStringLiteral("files/") + name));
        QDir().mkpath(QFileInfo(file.fileName()).absolutePath());
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
            return fail(QStringLiteral("seed \"%1\": cannot write %2").arg(seed, file.fileName()));
    }
    return true;
}

QString SimSeed::accountFile(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("demo-account.txt"));
}

QString SimSeed::accountPassword(const QString &dataDir, const QString &userName)
{
    QFile file(accountFile(dataDir));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool matched = false;
    const QString userLine = QStringLiteral("user=") + userName;
    const QLatin1String passwordPrefix("password=");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (matched && line.startsWith(passwordPrefix))
            return line.mid(passwordPrefix.size());
        matched = line == userLine;
    }
    return QString();
}
