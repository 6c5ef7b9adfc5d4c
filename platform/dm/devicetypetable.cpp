#include "dm/devicetypetable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using namespace DeviceCap;

// Builds a row in a line: code, names and capabilities, then only what
// differs from the defaults. Every kind raises 101 (offline).
struct Row
{
    DeviceTypeFacts f;

    constexpr Row(int code, const char *idName, const char *titleKey, unsigned capabilities)
    {
        f.code = code;
        f.idName = idName;
        f.titleKey = titleKey;
        f.capabilities = capabilities;
        f.alarms[f.alarmCount++] = 101;
        f.channelTabs = kCameraTabs;
    }
    constexpr Row io(int inputs, int outputs) const
    {
        Row r = *this;
        r.f.ioInputs = inputs;
        r.f.ioOutputs = outputs;
        return r;
    }
    constexpr Row raises(std::initializer_list<int> codes) const
    {
        Row r = *this;
        for (const int code : codes)
            r.f.alarms[r.f.alarmCount++] = code;
        return r;
    }
    constexpr Row raisesRange(int first, int last) const
    {
        Row r = *this;
        r.f.alarmRangeFirst = first;
        r.f.alarmRangeLast = last;
        return r;
    }
    constexpr Row host(DeviceConfigHost h) const { Row r = *this; r.f.configHost = h; return r; }
    constexpr Row tabs(const char *channel, const char *camera = "", const char *device = "") const
    {
        Row r = *this;
        r.f.channelTabs = channel;
        r.f.cameraTabs = camera;
        r.f.deviceTabs = device;
        return r;
    }
    constexpr Row subTypeTabs(int subType, const char *set) const
    {
        Row r = *this;
        r.f.subTypeTabs[r.f.subTypeTabCount++] = {subType, set};
        return r;
    }
    constexpr Row faceChannel(int number) const { Row r = *this; r.f.faceChannel = number; return r; }
    constexpr Row channels(int code) const { Row r = *this; r.f.channelCode = code; return r; }
    constexpr Row persons(int capacity) const { Row r = *this; r.f.personCapacity = capacity; return r; }
    constexpr Row unlisted(int listedAs = 0) const
    {
        Row r = *this;
        r.f.listed = false;
        r.f.listedAs = listedAs;
        return r;
    }
    constexpr Row protocols(std::initializer_list<int> list, int preferred = -1) const
    {
        Row r = *this;
        for (const int p : list)
            r.f.protocols[r.f.protocolCount++] = p;
        r.f.preferredProtocol = preferred;
        return r;
    }
    constexpr Row mediaServer(DeviceMediaServer m) const { Row r = *this; r.f.mediaServer = m; return r; }
    constexpr Row map(const char *icon, int filterCode = 0) const
    {
        Row r = *this;
        r.f.mapIcon = icon;
        r.f.mapFilterCode = filterCode;
        return r;
    }
    constexpr Row web(DeviceWebLogin login, DeviceWebForm form = DeviceWebForm::AjaxOnChannel) const
    {
        Row r = *this;
        r.f.webLogin = login;
        r.f.webForm = form;
        return r;
    }
    constexpr operator DeviceTypeFacts() const { return f; }

    // The tabs of a camera channel, in bar order; thermal cameras add theirs.
    static constexpr const char *kCameraTabs =
            "VideoCodeTab PictureTab OSDTab MoveDetectionTab DDNSTab DeviceIPParameterSettingsTab FaceDetectionTab "
            "IntelligentAnalysisTab SystemMaintenanceTab";
};

// A device's own settings, on the node of a device set up channel by channel.
constexpr const char kDeviceTabs[] = "DDNSTab DeviceIPParameterSettingsTab SystemMaintenanceTab";
constexpr const char kThermalCameraTabs[] =
        "VideoCodeTab PictureTab OSDTab MoveDetectionTab DDNSTab DeviceIPParameterSettingsTab FaceDetectionTab "
        "InfraredThermalConfigTab IntelligentAnalysisTab SystemMaintenanceTab";
constexpr const char kThermalChannelTabs[] =
        "VideoCodeTab PictureTab OSDTab MoveDetectionTab FaceDetectionTab InfraredThermalConfigTab IntelligentAnalysisTab";
constexpr const char kFaceCameraTabs[] =
        "VideoCodeTab PictureTab OSDTab MoveDetectionTab FaceDetectionTab IntelligentAnalysisTab";
// Face panels: door opening (sub-type 12), capture and the terminal (13).
constexpr const char kDoorPanelTabs[] = "OpeningConditionsTab HttpSubscribeTab SystemParameterSettingTab";
constexpr const char kCapturePanelTabs[] =
        "CaptureConfigTab HttpSubscribeTab OSDTab PanelMachineSettingTab AccessControlConditionsTab";

// Motion, video loss, cover, signal and storage alarms of a camera's picture.
#define PICTURE_ALARMS 201, 202, 203, 204, 205

// By code. Kinds without a title key are known to the dialogs or the
// trees only (no demo device, no entry of the server's type list).
constexpr DeviceTypeFacts kTypes[] = {
    Row(1, "IpCamera", "TK_IPCamera", Video | Ptz | Talk).io(2, 1).raises({PICTURE_ALARMS, 2000, 2101, 2102}),
    Row(2, "NetworkVideoRecorder", "TK_NVR", Video | Recorder | ChannelKinds | Analysed).io(8, 4)
            .raises({102, PICTURE_ALARMS, 2000}).host(DeviceConfigHost::Recorder).protocols({0, 3, 9}).channels(1)
            .web(DeviceWebLogin::Redirect, DeviceWebForm::Plain),
    Row(3, "DigitalVideoRecorder", nullptr, Video | Recorder | ChannelKinds).host(DeviceConfigHost::Recorder)
            .web(DeviceWebLogin::Redirect),
    Row(4, "FaceSnapCamera", "TK_FaceSnapCamera", Video | Face | MultiObject | Analysed).io(2, 1)
            .raises({PICTURE_ALARMS, 301, 302}).protocols({0, 3, 9}).map("map_deviceIPdome"),
    Row(5, "AiBox", "TK_AIBox", Video | ChannelKinds | Face | MultiObject | Analysed).raises({301, 302})
            .protocols({0, 3, 8, 9}).web(DeviceWebLogin::Redirect, DeviceWebForm::Plain),
    // A camera kind of no name of its own; the maps' filter takes it for an IP camera.
    Row(6, "Type6", nullptr, Video).map("map_device", 1),
    Row(7, "Decoder", "TK_Decoder", Decoder).host(DeviceConfigHost::Decoder).protocols({5}).channels(8)
            .mediaServer(DeviceMediaServer::Named),
    Row(8, "DecoderOutput", "TK_DecoderChannel", DecoderOutput).host(DeviceConfigHost::Decoder).unlisted(),
    Row(9, "Type9", nullptr, Video).protocols({0, 3, 9}),
    Row(10, "AnalysisRecorder", nullptr, Video | ChannelKinds).web(DeviceWebLogin::Redirect),
    Row(11, "Type11", nullptr, Video).protocols({0, 3, 9}),
    Row(13, "ThermalCamera", "TK_ThermalCamera", Video | Ptz | Thermal | BodyTemperature).io(2, 2)
            .raises({PICTURE_ALARMS, 401, 2000, 2031, 2032})
            .tabs(kThermalChannelTabs, kThermalCameraTabs, kDeviceTabs).protocols({0, 3, 9}).web(DeviceWebLogin::Script),
    Row(14, "FaceCamera", "TK_FaceCamera", Video | Face | FaceSearch | BodyTemperature | Mask | Analysed).io(2, 1)
            .raises({PICTURE_ALARMS, 301, 302, 601, 2000, 2101, 2102})
            .tabs(kFaceCameraTabs, kFaceCameraTabs, kDeviceTabs).faceChannel(1).protocols({0, 3, 9})
            .web(DeviceWebLogin::Script, DeviceWebForm::Ajax).map("map_deviceThermoDetector"),
    Row(15, "FacePanelTerminal", "TK_FacePanelTerminal",
        Video | Face | FaceSearch | BodyTemperature | Mask | Analysed | DoorTerminal).io(2, 1)
            .raises({301, 302, 401, 601, 2000, 2101, 2102}).protocols({0, 3, 9}).map("map_deviceFaceDetect"),
    Row(16, "PlateCamera", "TK_PlateCamera", Video | Plate | Analysed).io(2, 1).raises({PICTURE_ALARMS, 501})
            .protocols({0, 3, 9}).map("map_deviceFaceDetect"),
    Row(18, "FacePlateCamera", "TK_FacePlateCamera", Video | Face | FaceSearch | Mask | Plate | Analysed).io(2, 1)
            .raises({PICTURE_ALARMS, 301, 302, 501}).protocols({0, 3, 9}),
    Row(21, "FaceBox", "TK_EncoderBox", Video | FaceAlgorithm).raises({PICTURE_ALARMS}).channels(1)
            .tabs("FaceAlgorithmTab").mediaServer(DeviceMediaServer::None),
    Row(30, "AccessController", "TK_AccessController", 0).io(4, 2).raises({206, 2000}),
    Row(40, "AlarmPanel", "TK_AlarmPanel", 0).io(8, 8).raises({206}),
    // A face access terminal of another maker, managed through the server.
    Row(104, "AccessTerminal", "TK_AccessTerminal", AccessTerminal).persons(100000)
            .mediaServer(DeviceMediaServer::None),
    Row(121, "AlarmHost", "TK_AlarmHost", AlarmHost | Analysed).io(8, 8).raises({206}).raisesRange(2501, 2537)
            .host(DeviceConfigHost::AlarmHost).protocols({11}).mediaServer(DeviceMediaServer::None),
    // The first generation of face panels is added through the entry of the second.
    Row(122, "FacePanel", "TK_FacePanel", Video | Face | Analysed | FacePanel | DoorTerminal).io(2, 1)
            .raises({301, 302, 2000, 2101, 2102}).tabs("").subTypeTabs(12, kDoorPanelTabs)
            .subTypeTabs(13, kCapturePanelTabs).unlisted(123).map("map_deviceFacePanel"),
    Row(123, "FaceTemperaturePanel", "TK_FaceTempPanel",
        Video | Face | BodyTemperature | Mask | Analysed | FacePanel | DoorTerminal).io(2, 1)
            .raises({301, 302, 401, 601, 2000, 2101, 2102}).tabs("").subTypeTabs(12, kDoorPanelTabs)
            .subTypeTabs(13, kCapturePanelTabs).protocols({12, 13}, 13).persons(200).map("map_deviceFacePanel"),
    // Its door alarms: fire alarms and their clearing, door magnet, reader and card alarms.
    Row(124, "DoorController", "TK_DoorController", Access).io(4, 2).raisesRange(3151, 3249)
            .host(DeviceConfigHost::Access),
    // Devices of no kind the platform names, drawn apart on the maps.
    Row(999, "OtherDevice", nullptr, Video).map("map_deviceOtherDevice"),
};

#undef PICTURE_ALARMS

// A code no row describes: taken for a camera.
constexpr DeviceTypeFacts kOtherType = Row(0, "Other", nullptr, Video);

constexpr bool rowsInOrder()
{
    for (size_t i = 1; i < sizeof(kTypes) / sizeof(kTypes[0]); ++i) {
        if (kTypes[i - 1].code >= kTypes[i].code)
            return false;
    }
    return true;
}
static_assert(rowsInOrder(), "one row per code, by code");

// Trees by show type (DeviceWidget::setShowDevicesType): 14 devices that
// give video, 10 those of them whose pictures an analysis server takes,
// 12 recorders with face analysis, 13 devices that may switch alarm outputs,
// 4 thermal cameras, 15 decoders, 16 face panels, 18 and 19 the access devices
// (door controllers and face panels, the terminals at a door), 20 the face
// access terminals.
constexpr DeviceShowRule kShowRules[] = {
    {4, Thermal, 0, 0, false, false},
    {10, Video, 0, 0, true, false},
    {12, Recorder | Analysed, 0, 0, false, true},
    {13, 0, 0, Decoder | AccessTerminal, false, false},
    {14, Video, 0, 0, false, false},
    {15, Decoder, 0, 0, false, false},
    {16, FacePanel, 0, 0, false, false},
    {18, 0, Access | FacePanel, 0, false, false},
    {19, 0, Access | FacePanel, 0, false, false},
    {20, AccessTerminal, 0, 0, false, false},
};

// Channel filters: 8 the channels that give video, 6 the decoders' outlets.
constexpr DeviceShowRule kChannelFilters[] = {
    {6, DecoderOutput, 0, 0, false, false},
    {8, 0, 0, DecoderOutput, false, false},
};

template<size_t N>
const DeviceShowRule *ruleOf(const DeviceShowRule (&rules)[N], int showType)
{
    const auto it = std::find_if(std::begin(rules), std::end(rules),
                                 [showType](const DeviceShowRule &r) { return r.showType == showType; });
    return it == std::end(rules) ? nullptr : it;
}

} // namespace

bool DeviceTypeFacts::raises(int alarmCode) const
{
    return std::find(alarms.begin(), alarms.begin() + alarmCount, alarmCode) != alarms.begin() + alarmCount
           || (alarmCode >= alarmRangeFirst && alarmCode <= alarmRangeLast);
}

bool DeviceTypeFacts::offersProtocol(int accessProtocol) const
{
    return protocolCount == 0
           || std::find(protocols.begin(), protocols.begin() + protocolCount, accessProtocol)
                      != protocols.begin() + protocolCount;
}

const char *DeviceTypeFacts::tabSet(int subType, DeviceTabNode node) const
{
    for (int i = 0; i < subTypeTabCount; ++i) {
        if (subTypeTabs[size_t(i)].subType == subType)
            return subTypeTabs[size_t(i)].tabs;
    }
    switch (node) {
    case DeviceTabNode::Channel:
        return channelTabs;
    case DeviceTabNode::Device:
        if (*deviceTabs)
            return deviceTabs;
        break;
    case DeviceTabNode::Camera:
        break;
    }
    return *cameraTabs ? cameraTabs : channelTabs;
}

bool DeviceShowRule::listsType(int typeCode) const
{
    const DeviceTypeFacts &type = DeviceTypeTable::facts(typeCode);
    return type.has(allOf) && (anyOf == 0 || type.hasAny(anyOf)) && !type.hasAny(noneOf);
}

namespace DeviceTypeTable {

const DeviceTypeFacts *find(int code)
{
    const auto it = std::lower_bound(std::begin(kTypes), std::end(kTypes), code,
                                     [](const DeviceTypeFacts &f, int c) { return f.code < c; });
    return it != std::end(kTypes) && it->code == code ? it : nullptr;
}

const DeviceTypeFacts &facts(int code)
{
    const DeviceTypeFacts *row = find(code);
    return row ? *row : kOtherType;
}

const std::vector<DeviceTypeFacts> &rows()
{
    static const std::vector<DeviceTypeFacts> all(std::begin(kTypes), std::end(kTypes));
    return all;
}

bool has(int code, unsigned caps)
{
    return facts(code).has(caps);
}

bool hasAny(int code, unsigned caps)
{
    return facts(code).hasAny(caps);
}

bool raises(int code, int alarmCode)
{
    return facts(code).raises(alarmCode);
}

const DeviceShowRule *showRule(int showType)
{
    return ruleOf(kShowRules, showType);
}

const DeviceShowRule *channelFilter(int filterType)
{
    return ruleOf(kChannelFilters, filterType);
}

} // namespace DeviceTypeTable
