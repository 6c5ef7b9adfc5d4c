// What the device area adds to the built-in seeds.

#include "sim/handlers/device/device.h"

#include "dm/devicetypetable.h"
#include "sim/handlers/device/deviceparts.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QString>

#include <algorithm>
#include <iterator>

namespace {

// Fills the seed plan with the access protocols and, for the demo, with device types, network
// probes, discoverable devices, and devices with their channels. The constant tables hold what
// differs between rows; seedDeviceDemo looks up the kind of a row by type code and derives ids,
// uids, addresses and MACs from a running number. Because that numbering starts at 1,
// seedDeviceDemo has to run before simSeedAddDevice, which continues after the highest channel id
// in the plan. The simSeed functions at the end let other seed code build, find and append such
// rows.
struct DemoKind
{
    int typeCode;
    const char *uidPrefix;
    const char *model;
    int channels;  // for the kinds whose count does not vary per device
    bool analysed; // pictures go to an analysis server
    int protocol;  // access protocol (seedDeviceBase), one the add dialog offers for the type
};

// One row per type code, found through demoKind, so the order of the rows does not matter. A code
// used in kDemoDevices or in the list of found devices must have its row here.
const DemoKind kDemoKinds[] = {
    {1, "ipc", "KV-IPC2431", 1, false, 0},
    {2, "nvr", "KV-NVR3608", 8, false, 0},
    {7, "dec", "KV-DEC6004", 4, false, 5},
    {14, "fcam", "KV-FC2231", 1, true, 0},
    {15, "fpt", "KV-FT1508", 1, true, 0},
    {16, "lpr", "KV-LPR2216", 1, true, 0},
    {18, "fpc", "KV-FPC2218", 1, true, 0},
    {13, "tcam", "KV-TC3617", 1, true, 0},
    {30, "acs", "KV-AC2104", 1, false, 0},
    {40, "alm", "KV-AH1008", 8, false, 0}, // one channel per alarm zone
};

struct DemoDevice
{
    int site; // organisation id (orga area's demo sites, 5-10)
    int typeCode;
    const char *name;
    bool online;
    int channels = 0; // 0: the kind's count
};

// The position in this table is the device's id, and its uid, address and MAC follow from it. A
// row inserted in the middle renumbers the devices after it, so new ones belong at the end.
const DemoDevice kDemoDevices[] = {
    {5, 1, "Gate Entrance", true},
    {5, 1, "Gate Exit", true},
    {5, 18, "Gate Lane In", true}, // compares faces and reads plates
    {5, 16, "Gate Lane Out", false},
    {5, 2, "Gate Recorder", true, 8},
    {5, 40, "Gate Alarm Panel", true},
    {6, 1, "Yard North", true},
    {6, 1, "Yard South", true},
    {6, 1, "Crane Row", false},
    {6, 13, "Yard Fence East", true},
    {6, 13, "Yard Fence West", true},
    {6, 2, "Yard Recorder", true, 4},
    {7, 1, "Library Lobby", true},
    {7, 1, "Reading Room", true},
    {7, 14, "Library Entrance", true},
    {7, 15, "Staff Door Panel", true},
    {7, 30, "Archive Access Controller", true},
    {8, 1, "Main Hall Stage", true},
    {8, 1, "Main Hall Foyer", true},
    {8, 15, "Main Hall Check-in", true},
    {8, 7, "Control Room Decoder", true},
    {8, 2, "Main Hall Recorder", true, 8},
    {9, 1, "Loading Dock", true},
    {9, 1, "Aisle 3", false},
    {9, 13, "Battery Store", true},
    {9, 40, "Warehouse Alarm Panel", true},
    {9, 30, "Warehouse Access Controller", true},
    {10, 1, "Office Reception", true},
    {10, 14, "Visitor Entrance", false},
    {10, 7, "Video Wall Decoder", true},
};

// The cameras that count persons passing (people counting), besides the
// face panels, which all do.
const char *const kCountingCameras[] = {"Gate Entrance", "Gate Exit", "Yard North", "Library Lobby",
                                        "Main Hall Foyer", "Aisle 3", "Office Reception"};

// Matches the whole name, case included. Renaming a device in kDemoDevices without changing
// kCountingCameras takes the counting capability from it.
bool countsPersons(const char *name)
{
    return std::any_of(std::begin(kCountingCameras), std::end(kCountingCameras),
                       [&](const char *n) { return qstrcmp(n, name) == 0; });
}

// The analysis servers of the server area's demo.
const int kAnalysisServers[] = {2, 3};

// Returns a reference into the constant table, so it stays valid for the whole run.
const DemoKind &demoKind(int typeCode)
{
    for (const DemoKind &kind : kDemoKinds) {
        if (kind.typeCode == typeCode)
            return kind;
    }
    // The lookup has no fallback: a type code without a row in kDemoKinds is undefined behaviour,
    // not an error that is reported.
    Q_UNREACHABLE();
}

// Pads with zeros to at least three digits: 7 gives "007", while 1000 stays "1000".
std::string threeDigits(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')).toStdString();
}

// The platform's type list: every kind of the device-type table with a name,
// its id its code, so either numbering finds it.
void addDeviceTypes(SimSeedPlan &plan)
{
    std::vector<TelvarDeviceType> &types = plan.rows<TelvarDeviceType>(simcollection::kDeviceType);
    for (const DeviceTypeFacts &kind : DeviceTypeTable::rows()) {
        if (!kind.titleKey)
            continue;
        TelvarDeviceType type;
        type.id = kind.code;
        type.device_type_code = kind.code;
        // The name stored is the title key of the table, not a translated text.
        type.device_type_name = kind.titleKey;
        types.push_back(type);
    }
}

} // namespace

void seedDeviceBase(SimSeedPlan &plan)
{
    // Access protocol ids as the devices know them.
    static const struct { int access; const char *name; } protocols[] = {
        {0, "Private"}, {2, "HTTP"}, {3, "P2P"}, {5, "Decoder"}, {8, "ONVIF"},
        {9, "Cloud"}, {11, "Terminal"}, {12, "Panel HTTP"}, {13, "Panel HTTPS"},
    };
    std::vector<TelvarDeviceProvider> &rows = plan.rows<TelvarDeviceProvider>(simcollection::kProtocol);
    int protocolId = 0;
    for (const auto &p : protocols) {
        TelvarDeviceProvider provider;
        // The row id is a plain counter and differs from the protocol id that devices carry:
        // "Decoder" is row 4 with access protocol 5, the value the decoder kind has in kDemoKinds.
        provider.id = ++protocolId;
        provider.access_protocol = p.access;
        provider.protocol_name = p.name;
        rows.push_back(provider);
    }
}

void seedDeviceDemo(SimSeedPlan &plan)
{
    addDeviceTypes(plan);
    // Cameras on the network that are not added yet: the connection test and
    // the type check of an added device ask these.
    static const struct { const char *ip; int typeCode; } probes[] = {
        {"192.168.2.10", 1}, {"192.168.2.11", 14}, {"192.168.2.12", 16}, {"192.168.2.13", 13},
    };
    for (const auto &p : probes) {
        SimDeviceProbe probe;
        probe.device_ip = p.ip;
        probe.device_type_code = p.typeCode;
        plan.rows<SimDeviceProbe>(simcollection::kDeviceProbe).push_back(probe);
    }

    // What a LAN search finds: devices on loopback addresses that are not on
    // the platform yet, each also on the simulated network so that it can be
    // added. The thermal camera wants its own password.
    static const struct { const char *ip; int typeCode; int channels; const char *name; const char *password; }
            found[] = {
                {"127.0.0.21", 1, 1, "IPC-Lobby-2", ""},
                {"127.0.0.22", 14, 1, "FaceCam-Hall", ""},
                {"127.0.0.23", 2, 4, "NVR-Annex", ""},
                {"127.0.0.24", 13, 1, "Thermal-Roof", "Roof-2468"},
                {"127.0.0.25", 7, 4, "Decoder-Wall-2", ""},
            };
    int foundNumber = 0;
    for (const auto &f : found) {
        const DemoKind &kind = demoKind(f.typeCode);
        SimDiscoverableDevice d;
        d.info.device_type_code = f.typeCode;
        d.info.access_protocol = kind.protocol;
        // The channel count comes from the found device's own row, not from its kind: "NVR-Annex"
        // has 4 where the recorder kind says 8.
        d.info.input_number = f.channels;
        // The LAN search takes a device as already added when address and port both match a stored
        // one, so this has to equal the port simSeedDeviceOf sets.
        d.info.device_port = 8000;
        d.info.device_name = f.name;
        // The number is raised here and used again for the MAC and the serial below, so this line
        // must stay ahead of them. The first device becomes "ipc-lan-001", with a MAC ending in 01
        // and the serial "KV701".
        d.info.device_uid = kind.uidPrefix + ("-lan-" + threeDigits(++foundNumber));
        d.info.device_ip = f.ip;
        d.info.device_mac = QStringLiteral("02:4b:56:02:00:%1").arg(foundNumber, 2, 16, QLatin1Char('0')).toStdString();
        d.info.device_model = kind.model;
        d.info.device_serial = "KV" + threeDigits(700 + foundNumber);
        // With an empty password the search does not compare passwords; otherwise the request's
        // password must be equal or the device is reported with a wrong-password result.
        d.device_authpassword = f.password;
        plan.rows<SimDiscoverableDevice>(simcollection::kDeviceDiscovery).push_back(d);
        SimDeviceProbe probe;
        probe.device_ip = f.ip;
        probe.device_type_code = f.typeCode;
        plan.rows<SimDeviceProbe>(simcollection::kDeviceProbe).push_back(probe);
    }

    std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    std::vector<TelvarChannel> &channelRows = plan.rows<TelvarChannel>(simcollection::kChannel);
    // Both ids count from 1 whatever the tables already hold, so no device or channel may have
    // been seeded before this point.
    int deviceId = 0;
    int channelId = 0;
    int analysed = 0;
    for (const DemoDevice &d : kDemoDevices) {
        const DemoKind &kind = demoKind(d.typeCode);
        ++deviceId;
        // The brackets around the uid's second part make it a std::string before the prefix is
        // added; two plain C strings could not be joined with +. The fifth row, "Gate Recorder",
        // gets the uid "nvr-005", an address ending in 105 and 8 channels of its own.
        TelvarDevice device = simSeedDeviceOf({deviceId, kind.uidPrefix + ("-" + threeDigits(deviceId)), d.name,
                                               d.typeCode, "192.168.1." + std::to_string(100 + deviceId), kind.model,
                                               simSeedMac("01:00", deviceId), d.site, d.online,
                                               d.channels > 0 ? d.channels : kind.channels, kind.protocol});
        if (kind.analysed) {
            // Devices of analysed kinds alternate between the two servers: "Gate Lane In" gets
            // server 2, "Gate Lane Out" server 3, "Yard Fence East" server 2 again. The divisor
            // has to follow the length of kAnalysisServers.
            device.iau_id = kAnalysisServers[analysed++ % 2];
            device.ai_detect = 1;
        }
        // A listed name replaces the capability of the type rather than adding to it.
        device.capability_code = countsPersons(d.name) ? kSimCapabilityPeopleCounting
                                                       : simDeviceCapability(d.typeCode);
        devices.push_back(device);

        // The channels an add of this device makes.
        for (TelvarChannel &channel : simDeviceChannels(device)) {
            // Channel ids run on across all devices, so they are unique in the whole table and not
            // just within a device.
            channel.id = ++channelId;
            channelRows.push_back(channel);
        }
    }
}

// Gives the first device of that name, or null. The pointer goes into the plan's vector, so adding
// another device can make it invalid.
const TelvarDevice *simSeedDevice(SimSeedPlan &plan, const char *name)
{
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (d.get_device_name() == name)
            return &d;
    }
    return nullptr;
}

// Accepts null, so the result of simSeedDevice can be passed on unchecked. First means first in
// table order, and adding channels can invalidate the pointer.
const TelvarChannel *simSeedFirstChannel(SimSeedPlan &plan, const TelvarDevice *device)
{
    if (!device)
        return nullptr;
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        if (c.get_device_id() == device->get_id())
            return &c;
    }
    return nullptr;
}

// Sets only what the spec carries plus a fixed port and login name. Analysis server, detection
// flag and capability keep the record's defaults; the caller sets them afterwards, as
// seedDeviceDemo does.
TelvarDevice simSeedDeviceOf(const SimSeedDeviceSpec &spec)
{
    TelvarDevice device;
    device.id = spec.id;
    device.device_uid = spec.uid;
    device.device_name = spec.name;
    device.device_type_id = spec.type;
    device.device_ip = spec.ip;
    device.device_port = 8000;
    device.device_model = spec.model;
    device.device_mac = spec.mac;
    device.device_authname = "admin";
    device.group_id = spec.group;
    // State 1 is online; getDeviceBaseParam answers for no other state.
    device.device_state = spec.online ? 1 : 3;
    device.input_number = spec.inputs;
    device.access_protocol = spec.protocol;
    return device;
}

// Builds uids in the form seedDeviceDemo uses: "lpr" and 4 give "lpr-004".
std::string simSeedUid(const char *prefix, int number)
{
    return std::string(prefix) + "-" + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')).toStdString();
}

// The block supplies the fourth and fifth octet, the number the last one in hexadecimal: "01:00"
// and 26 end in "01:00:1a". Numbers above 255 would give three digits and no valid MAC.
std::string simSeedMac(const char *block, int byte)
{
    return QStringLiteral("02:4b:56:%1:%2").arg(QLatin1String(block)).arg(byte, 2, 16, QLatin1Char('0')).toStdString();
}

// The device's own id is taken as given; only the channels are numbered here, after the highest
// channel id present. The returned reference holds until the next device is added.
const TelvarDevice &simSeedAddDevice(SimSeedPlan &plan, const TelvarDevice &device)
{
    std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    std::vector<TelvarChannel> &channels = plan.rows<TelvarChannel>(simcollection::kChannel);
    int channelId = simSeedMaxId(channels);
    devices.push_back(device);
    for (TelvarChannel &channel : simDeviceChannels(device)) {
        channel.id = ++channelId;
        channels.push_back(channel);
    }
    return devices.back();
}
