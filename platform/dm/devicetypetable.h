#pragma once

// The device-type table: what each kind of device is and does, once for both
// programs, beside the page table. A device's device_type_id and a channel's
// channel_type_id are type codes of one numbering (a recorder's channels carry
// the codes of the cameras they come from, a decoder's outlets code 8); this
// table says per code what the kind offers (capabilities and IO), which alarm
// codes it raises, which host of the device-configuration page and which tabs
// of the channel tab host it shows, how the device dialogs offer it, and
// through its capabilities in which device trees it appears (showRule).
//
// The client library's predicates (DeviceTypes::isAIDevice, ...) and tree
// filters, the device-configuration host, the device dialogs and the
// simulator (simDeviceRaises, its demo and its checks) read it, so a new kind
// of device is one row in devicetypetable.cpp. What one device of a kind
// really has (whether this camera turns, talks, counts persons) is its own:
// its channel's media_ability, its PTZ ability, its capability_code.
//
// Plain data without widgets.

#include <array>
#include <initializer_list>
#include <vector>

// What a kind of device offers: bits of DeviceTypeFacts::capabilities.
namespace DeviceCap {
enum : unsigned {
    Video = 1u << 0,           // gives live video: its channels play, trees list it as a camera
    Ptz = 1u << 1,             // a device of the kind may turn (domes)
    Talk = 1u << 2,            // a device of the kind may carry sound and two-way talk
    Recorder = 1u << 3,        // a network or digital video recorder
    ChannelKinds = 1u << 4,    // its channels come from other cameras and carry their kinds' codes
    Thermal = 1u << 5,         // a thermal camera: temperature areas, the thermal tab and pages
    BodyTemperature = 1u << 6, // measures the temperature of the persons whose faces it takes
    Face = 1u << 7,            // detects faces and compares them with the libraries
    FaceSearch = 1u << 8,      // its faces are searched and shown live by the face pages
    MultiObject = 1u << 9,     // detects several kinds of object (faces, bodies, vehicles)
    Mask = 1u << 10,           // tells whether a face wears a mask
    Plate = 1u << 11,          // reads licence plates
    Analysed = 1u << 12,       // its pictures may go to an analysis server (IAU)
    FacePanel = 1u << 13,      // a face panel: its own person list synced from the libraries, the panel tabs
    DoorTerminal = 1u << 14,   // a terminal at a door (face panels and face terminals): counts persons, drives the door
    Access = 1u << 15,         // a door controller whose doors are its channels
    AlarmHost = 1u << 16,      // an alarm host with child devices on its lines
    Decoder = 1u << 17,        // a video decoder driving outlets
    DecoderOutput = 1u << 18,  // a decoder's outlet (a channel code, no device of its own)
    FaceAlgorithm = 1u << 19,  // runs a face algorithm of its own (face boxes)
    AccessTerminal = 1u << 20, // a face access terminal the server manages: its persons, punches and their events
};
} // namespace DeviceCap

// Which host of the device-configuration page a kind's nodes open (the
// configuration kinds 0 to 4 of DevConfigKindHost::serviceName).
enum class DeviceConfigHost : unsigned char {
    ChannelTabs = 0, // the channel tab host, with the kind's tab set
    Recorder = 1,
    AlarmHost = 2,
    Decoder = 3,
    Access = 4,
};

// How the device dialog offers a media server (MDU) for the kind.
enum class DeviceMediaServer : unsigned char {
    Automatic, // "automatic" first, any server of the domain
    Named,     // one server of the domain must be named (decoders)
    None,      // the choice is off
};

// The device's own web server: how it answers a login (a page of its own,
// a redirection to its main page, a script naming it), and which login form
// the page's web link posts (the AJAX one for a channel and the plain one
// for a device node, or always one of them).
enum class DeviceWebLogin : unsigned char { Page, Redirect, Script };
enum class DeviceWebForm : unsigned char { AjaxOnChannel, Plain, Ajax };

// The node of the device tree a tab set is for.
enum class DeviceTabNode : unsigned char {
    Channel, // a channel below its device's node
    Camera,  // the node of a device with one channel, which stands for both
    Device,  // the node of a device whose channels have nodes of their own
};

struct DeviceTypeFacts
{
    static constexpr int kMaxAlarms = 16;
    static constexpr int kMaxProtocols = 8;
    static constexpr int kMaxSubTypes = 2;

    int code = 0;
    const char *idName = "";       // for logs and tests ("FaceCamera")
    const char *titleKey = nullptr; // the type's name in the server's type list; null for none
    unsigned capabilities = 0;
    // Alarm inputs and outputs of the kind (the simulator's base parameters answer the same).
    int ioInputs = 0;
    int ioOutputs = 0;
    // The alarm codes a device of the kind raises, 101 (offline) for every kind.
    std::array<int, kMaxAlarms> alarms{};
    int alarmCount = 0;
    // And every code of one range (an access controller's door alarms); none when first > last.
    int alarmRangeFirst = 0;
    int alarmRangeLast = -1;

    DeviceConfigHost configHost = DeviceConfigHost::ChannelTabs;
    // Tab sets of the channel tab host: tab object names in bar order,
    // separated by blanks (DevConfigTab::name). A channel's tabs go through
    // each tab's own rule (DevConfigTab::shows); a device node's show as listed.
    const char *channelTabs = "";
    const char *cameraTabs = ""; // "" : the channel's
    const char *deviceTabs = ""; // "" : device nodes are no nodes of the tab host
    // Sets of a sub-type (face panels), for every node of a device of that sub-type.
    struct SubTypeTabs
    {
        int subType = 0;
        const char *tabs = "";
    };
    std::array<SubTypeTabs, kMaxSubTypes> subTypeTabs{};
    int subTypeTabCount = 0;
    // The channel that detects faces when the device has several (0: each).
    int faceChannel = 0;
    // The code of a new device's channels (0: the device's own; a recorder's
    // and a box's are cameras, a decoder's its outlets).
    int channelCode = 0;
    // The persons a face panel holds (0: no limit of its own).
    int personCapacity = 0;

    // The device dialogs: whether their type lists offer the kind, the entry
    // that stands for it when not (its code), the access protocols it is
    // added with (none listed: every one) and the one chosen first.
    bool listed = true;
    int listedAs = 0;
    std::array<int, kMaxProtocols> protocols{};
    int protocolCount = 0;
    int preferredProtocol = -1;
    DeviceMediaServer mediaServer = DeviceMediaServer::Automatic;
    DeviceWebLogin webLogin = DeviceWebLogin::Page;
    DeviceWebForm webForm = DeviceWebForm::AjaxOnChannel;

    // On the maps: the base name of a camera icon's pictures, and the code
    // under which the resource filter lists a channel of the kind besides
    // its own (0: none).
    const char *mapIcon = "map_device";
    int mapFilterCode = 0;

    bool has(unsigned caps) const { return (capabilities & caps) == caps; }
    bool hasAny(unsigned caps) const { return (capabilities & caps) != 0; }
    // Whether a device of the kind is given an analysis server (an alarm
    // host lists them but takes none).
    bool takesAnalysisServer() const { return has(DeviceCap::Analysed) && !has(DeviceCap::AlarmHost); }
    // Whether a device of the kind has face strategies of its own (face
    // cameras, terminals and panels; the kinds that detect several kinds of
    // object take part through their channels' kinds).
    bool comparesFaces() const { return has(DeviceCap::Face) && !has(DeviceCap::MultiObject); }
    bool raises(int alarmCode) const;
    bool offersProtocol(int accessProtocol) const;
    // The tab set of a node of a device of that sub-type.
    const char *tabSet(int subType, DeviceTabNode node) const;
};

// Which devices a tree of a show type lists (DeviceTreeNodes::filtDeviceByShowType),
// or which channels a channel filter keeps (filtChannelByShowType), by the
// capabilities of the device's or channel's type code: all of allOf, one of
// anyOf (when set), none of noneOf; and of the device's own record, an
// analysis server, or the face analysis flag.
struct DeviceShowRule
{
    int showType = 0;
    unsigned allOf = 0;
    unsigned anyOf = 0;
    unsigned noneOf = 0;
    bool analysisServer = false; // iau_id set
    bool faceAnalysis = false;   // ai_detect's face bit

    bool listsType(int typeCode) const;
};

namespace DeviceTypeTable {
// The row of a code; null for a code no row describes.
const DeviceTypeFacts *find(int code);
// The row of a code, or the row that stands for every code no row describes
// (a camera that raises nothing but its going offline).
const DeviceTypeFacts &facts(int code);
// Every row, by code.
const std::vector<DeviceTypeFacts> &rows();
// Every capability of caps; at least one of them.
bool has(int code, unsigned caps);
bool hasAny(int code, unsigned caps);
bool raises(int code, int alarmCode);
// The rule of a device tree's show type, of a channel filter; null: every device or channel.
const DeviceShowRule *showRule(int showType);
const DeviceShowRule *channelFilter(int filterType);
} // namespace DeviceTypeTable
