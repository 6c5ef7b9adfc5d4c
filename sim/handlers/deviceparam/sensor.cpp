// The image sensor of camera channels, in the device-parameter store: four
// schemes per channel, each a whole sensor record made from the type's
// defaults (ranges, lists, -1 for features the camera lacks), with the
// sensor mode and the running scheme.
//
// "get_sensor_param" answers the running scheme for -1, else the scheme
// asked. "set_sensor_param" stores the values of the group its paramType
// names, each inside the stored range or list (else -8 and nothing is
// stored), and the mode and the running scheme; features the camera lacks
// stay absent whatever a write says. "restore_sensor_param" puts every
// scheme, the mode and the running scheme back to the defaults. Writes need
// the configuration page.

#include "sim/handlers/deviceparam/deviceparamparts.h"

#include "dm/devicetypetable.h"
#include "message/sensormessages.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>

#include <algorithm>
#include <numeric>

namespace simdeviceparam {
namespace {

const QString kGroup = QStringLiteral("sensor");          // which types have a sensor
const std::string kStored = "sensor_schemes";              // the stored schemes

std::vector<int> seq(int from, int to, int step = 1)
{
    std::vector<int> v;
    for (int i = from; i <= to; i += step)
        v.push_back(i);
    return v;
}

template<class G>
void setRange(G &, int &x, int &lo, int &hi, int value, int min, int max)
{
    x = value;
    lo = min;
    hi = max;
}

#define RANGE(g, f, v, lo, hi) setRange(g, g.f, g.f##Min, g.f##Max, v, lo, hi)

// The record of one scheme for a device type: a thermal camera has a
// pseudo colour and flat-field correction, the face camera neither
// iris nor IR LED.
TelvarGetSensorParamResponseMessage defaultScheme(int type, int scheme)
{
    const bool thermal = DeviceTypeTable::has(type, DeviceCap::Thermal);
    const bool bare = DeviceTypeTable::facts(type).faceChannel != 0;
    TelvarGetSensorParamResponseMessage r;
    r.schemeIndex = scheme;
    r.sensorMode = 0;
    TelvarTimeSegmentParam &t = r.timeSegmentParam;
    t.enable = scheme == 0 ? 1 : 0;
    t.startHour = scheme * 6;
    t.endHour = scheme * 6 + 6;
    TelvarImageParam &i = r.imageParam;
    RANGE(i, brightness, 50, 0, 100);
    RANGE(i, saturation, 50, 0, 100);
    RANGE(i, contrast, 50, 0, 100);
    RANGE(i, sharpness, 50, 0, 100);
    TelvarSceneParam &s = r.sceneParam;
    s.scene = 1;
    s.sceneList = {0, 1};
    s.mirror = 0;
    s.mirrorList = {0, 1, 2, 3};
    s.corridorMode = bare ? -1 : 0;
    TelvarDayNightParam &d = r.dayNightParam;
    d.dayNightMode = 0;
    d.dayNightModeList = {0, 1, 2, 3};
    d.dnHour = 18;
    d.dnHourList = seq(0, 23);
    d.dnMinute = 0;
    d.dnMinuteList = seq(0, 50, 10);
    d.ndHour = 6;
    d.ndHourList = seq(0, 23);
    d.ndMinute = 30;
    d.ndMinuteList = seq(0, 50, 10);
    RANGE(d, delay, 5, 1, 30);
    RANGE(d, transiDN, 60, 0, 100);
    RANGE(d, transiND, 40, 0, 100);
    d.irLedEnable = bare ? -1 : 0;
    d.irLedMode = 1;
    d.irLedModeList = {1, 2};
    RANGE(d, irLedStrength, 50, 0, 100);
    TelvarEnhanceImageParam &e = r.enhanceImageParam;
    RANGE(e, wdrLevel, 50, 0, 100);
    RANGE(e, hlcLevel, 50, 0, 100);
    RANGE(e, blcLevel, 50, 0, 100);
    RANGE(e, defogLevel, 50, 0, 100);
    TelvarExposureParam &x = r.exposureParam;
    x.meteringMode = 0;
    x.meteringModeList = {0, 1, 4};
    x.exposureMode = 0;
    x.exposureModeList = {0, 1, 2};
    x.maxShutter = 8;
    x.shutterList = seq(0, 25);
    x.fixShutter = 10;
    RANGE(x, maxGain, 60, 0, 100);
    RANGE(x, fixGain, 30, 0, 100);
    x.irisMode = bare ? -1 : 1;
    x.irisModeList = bare ? std::vector<int>() : std::vector<int>{0, 1};
    RANGE(x, irisSpeed, 50, 0, 100);
    TelvarNoiseReductionParam &n = r.noiseReductionParam;
    n.nr2dEnable = 0;
    n.nr2dMode = 1;
    n.nr2dModeList = {1, 2};
    RANGE(n, nr2dMaxStrength, 50, 0, 100);
    RANGE(n, nr2dManStrength, 50, 0, 100);
    n.nr3dEnable = 2;
    n.nr3dMode = 1;
    n.nr3dModeList = {1, 2};
    RANGE(n, nr3dMaxStrength, 50, 0, 100);
    RANGE(n, nr3dManStrength, 50, 0, 100);
    TelvarWhiteBalanceParam &w = r.whiteBalanceParam;
    w.wbMode = 0;
    w.wbModeList = {0, 1, 2, 3, 4, 9};
    RANGE(w, redGain, 50, 0, 100);
    RANGE(w, blueGain, 50, 0, 100);
    if (thermal) {
        r.nodeColorModeParam.colorMode = 0;
        r.nodeColorModeParam.colorModeList = seq(0, 16);
        r.nodeColorModeParam.tempShow = 1;
        TelvarFFCControlParam &f = r.ffcControlParam;
        f.controlMode = 0;
        RANGE(f, intervalTime, 10, 1, 60);
        RANGE(f, intervalTemp, 2, 1, 10);
        f.shutterCorrection = 0;
        f.backgroundCorrection = 0;
    }
    return r;
}

#undef RANGE

struct SensorState
{
    int mode = 0;
    int running = 0;
    TelvarGetSensorParamResponseMessage schemes[4];
};

SensorState defaultState(int type)
{
    SensorState s;
    for (int i = 0; i < 4; ++i)
        s.schemes[i] = defaultScheme(type, i);
    return s;
}

const SimDeviceParam *storedRow(SimStore &store, const TelvarChannel &channel)
{
    return storedParam(store, channel.get_device_id(), channel.get_id(), QString::fromStdString(kStored));
}

SensorState load(SimStore &store, const TelvarDevice &device, const TelvarChannel &channel)
{
    SensorState s = defaultState(device.get_device_type_id());
    const SimDeviceParam *row = storedRow(store, channel);
    if (!row)
        return s;
    const QCborMap m = QCborValue::fromCbor(row->get_values()).toMap();
    s.mode = int(m.value(QStringLiteral("mode")).toInteger());
    s.running = std::clamp(int(m.value(QStringLiteral("running")).toInteger()), 0, 3);
    const QCborArray schemes = m.value(QStringLiteral("schemes")).toArray();
    for (int i = 0; i < 4 && i < schemes.size(); ++i)
        s.schemes[i].fromCbor(schemes.at(i).toByteArray());
    return s;
}

bool save(SimStore &store, const TelvarDevice &device, const TelvarChannel &channel, const SensorState &s)
{
    QCborArray schemes;
    for (const auto &scheme : s.schemes)
        schemes.append(scheme.toCbor());
    QCborMap m;
    m.insert(QStringLiteral("mode"), s.mode);
    m.insert(QStringLiteral("running"), s.running);
    m.insert(QStringLiteral("schemes"), schemes);
    SimDeviceParam row;
    if (const SimDeviceParam *stored = storedRow(store, channel))
        row = *stored;
    row.set_device_id(device.get_id());
    row.set_channel_id(channel.get_id());
    row.set_group(kStored);
    row.set_values(m.toCborValue().toCbor());
    return row.get_id() > 0 ? paramTable(store).update(row) : paramTable(store).insert(row) > 0;
}

// Takes written values into a stored group: each inside the stored range or
// list, bounds and lists never from the write.
struct Taker
{
    bool ok = true;
    void range(int &stored, int written, int lo, int hi)
    {
        if (written < lo || written > hi)
            ok = false;
        else
            stored = written;
    }
    void list(int &stored, int written, const std::vector<int> &allowed)
    {
        if (std::find(allowed.begin(), allowed.end(), written) == allowed.end())
            ok = false;
        else
            stored = written;
    }
    // An on/off (0 off, other on); absent (-1) stays absent.
    void flag(int &stored, int written, bool absentable = false)
    {
        if (absentable && stored == -1)
            return;
        if (written < 0 || written > 2)
            ok = false;
        else
            stored = written;
    }
};

#define TAKE_RANGE(t, s, w, f) t.range(s.f, w.f, s.f##Min, s.f##Max)
#define TAKE_LIST(t, s, w, f) t.list(s.f, w.f, s.f##List)

bool takeGroup(TelvarGetSensorParamResponseMessage &r, const TelvarSetSensorParamRequestMessage &req)
{
    Taker t;
    const std::vector<int> minutes = seq(0, 50, 10);
    switch (req.paramType) {
    case 0:
        return true;
    case 1: {
        TelvarTimeSegmentParam &s = r.timeSegmentParam;
        const TelvarTimeSegmentParam &w = req.timeSegmentParam;
        t.list(s.enable, w.enable, {0, 1});
        t.range(s.startHour, w.startHour, 0, 24);
        t.list(s.startMinute, w.startMinute, minutes);
        t.range(s.endHour, w.endHour, 0, 24);
        t.list(s.endMinute, w.endMinute, minutes);
        break;
    }
    case 2: {
        TelvarImageParam &s = r.imageParam;
        const TelvarImageParam &w = req.imageParam;
        TAKE_RANGE(t, s, w, brightness);
        TAKE_RANGE(t, s, w, saturation);
        TAKE_RANGE(t, s, w, contrast);
        TAKE_RANGE(t, s, w, sharpness);
        break;
    }
    case 3: {
        TelvarSceneParam &s = r.sceneParam;
        const TelvarSceneParam &w = req.sceneParam;
        TAKE_LIST(t, s, w, scene);
        TAKE_LIST(t, s, w, mirror);
        if (s.corridorMode != -1)
            t.list(s.corridorMode, w.corridorMode, {0, 1});
        break;
    }
    case 4: {
        TelvarDayNightParam &s = r.dayNightParam;
        const TelvarDayNightParam &w = req.dayNightParam;
        TAKE_LIST(t, s, w, dayNightMode);
        TAKE_LIST(t, s, w, dnHour);
        TAKE_LIST(t, s, w, dnMinute);
        TAKE_LIST(t, s, w, ndHour);
        TAKE_LIST(t, s, w, ndMinute);
        TAKE_RANGE(t, s, w, delay);
        TAKE_RANGE(t, s, w, transiDN);
        TAKE_RANGE(t, s, w, transiND);
        if (s.irLedEnable != -1) {
            t.flag(s.irLedEnable, w.irLedEnable);
            TAKE_LIST(t, s, w, irLedMode);
            TAKE_RANGE(t, s, w, irLedStrength);
        }
        break;
    }
    case 5: {
        TelvarEnhanceImageParam &s = r.enhanceImageParam;
        const TelvarEnhanceImageParam &w = req.enhanceImageParam;
        t.flag(s.wdrEnable, w.wdrEnable);
        TAKE_RANGE(t, s, w, wdrLevel);
        t.flag(s.hlcEnable, w.hlcEnable);
        TAKE_RANGE(t, s, w, hlcLevel);
        t.flag(s.blcEnable, w.blcEnable);
        TAKE_RANGE(t, s, w, blcLevel);
        t.flag(s.antiShakeEnable, w.antiShakeEnable);
        t.flag(s.defogEnable, w.defogEnable);
        TAKE_RANGE(t, s, w, defogLevel);
        break;
    }
    case 6: {
        TelvarExposureParam &s = r.exposureParam;
        const TelvarExposureParam &w = req.exposureParam;
        TAKE_LIST(t, s, w, meteringMode);
        TAKE_LIST(t, s, w, exposureMode);
        t.list(s.maxShutter, w.maxShutter, s.shutterList);
        t.list(s.fixShutter, w.fixShutter, s.shutterList);
        TAKE_RANGE(t, s, w, maxGain);
        TAKE_RANGE(t, s, w, fixGain);
        if (s.irisMode != -1) {
            t.list(s.irisMode, w.irisMode, s.irisModeList);
            TAKE_RANGE(t, s, w, irisSpeed);
        }
        break;
    }
    case 7: {
        TelvarNoiseReductionParam &s = r.noiseReductionParam;
        const TelvarNoiseReductionParam &w = req.noiseReductionParam;
        t.flag(s.nr2dEnable, w.nr2dEnable);
        TAKE_LIST(t, s, w, nr2dMode);
        TAKE_RANGE(t, s, w, nr2dMaxStrength);
        TAKE_RANGE(t, s, w, nr2dManStrength);
        t.flag(s.nr3dEnable, w.nr3dEnable);
        TAKE_LIST(t, s, w, nr3dMode);
        TAKE_RANGE(t, s, w, nr3dMaxStrength);
        TAKE_RANGE(t, s, w, nr3dManStrength);
        break;
    }
    case 8: {
        TelvarWhiteBalanceParam &s = r.whiteBalanceParam;
        const TelvarWhiteBalanceParam &w = req.whiteBalanceParam;
        TAKE_LIST(t, s, w, wbMode);
        TAKE_RANGE(t, s, w, redGain);
        TAKE_RANGE(t, s, w, blueGain);
        break;
    }
    case 10: {
        TelvarNodeColorModeParam &s = r.nodeColorModeParam;
        const TelvarNodeColorModeParam &w = req.nodeColorModeParam;
        if (s.colorMode == -1)
            return false;
        TAKE_LIST(t, s, w, colorMode);
        t.list(s.tempShow, w.tempShow, {1, 2});
        break;
    }
    case 11: {
        TelvarFFCControlParam &s = r.ffcControlParam;
        const TelvarFFCControlParam &w = req.ffcControlParam;
        if (s.controlMode == -1)
            return false;
        t.list(s.controlMode, w.controlMode, {0, 1});
        TAKE_RANGE(t, s, w, intervalTime);
        TAKE_RANGE(t, s, w, intervalTemp);
        // A correction is a trigger: -1 (none) or the press number 1 to 8,
        // offered only where the camera has it.
        for (auto [stored, written] : {std::pair<int *, int>{&s.shutterCorrection, w.shutterCorrection},
                                       std::pair<int *, int>{&s.backgroundCorrection, w.backgroundCorrection}}) {
            if (*stored == -1 || written == -1)
                continue;
            t.range(*stored, written, 1, 8);
        }
        break;
    }
    default:
        return false;
    }
    return t.ok;
}

#undef TAKE_RANGE
#undef TAKE_LIST

// The command, then the channel it names with the area's rules.
int openTarget(SimContext &ctx, const TelvarRequestMessage &req, const char *cmd, bool write,
               const TelvarDevice *&device, const TelvarChannel *&channel)
{
    if (req.getCmd() != cmd)
        return TelvarError::UnknownRequest;
    return simDeviceParamTarget(ctx, req, write, kGroup, device, channel);
}

int getSensor(SimContext &ctx, const TelvarGetSensorParamRequestMessage &req, TelvarGetSensorParamResponseMessage &resp)
{
    const TelvarDevice *device = nullptr;
    const TelvarChannel *channel = nullptr;
    if (const int code = openTarget(ctx, req, "get_sensor_param", false, device, channel))
        return code;
    if (req.get_schemeIndex() < -1 || req.get_schemeIndex() > 3)
        return TelvarError::InvalidParam;
    const SensorState s = load(ctx.store, *device, *channel);
    const int scheme = req.get_schemeIndex() == -1 ? s.running : req.get_schemeIndex();
    resp = s.schemes[scheme];
    resp.schemeIndex = scheme;
    resp.sensorMode = s.mode;
    return 0;
}

int setSensor(SimContext &ctx, const TelvarSetSensorParamRequestMessage &req, TelvarSetSensorParamResponseMessage &)
{
    const TelvarDevice *device = nullptr;
    const TelvarChannel *channel = nullptr;
    if (const int code = openTarget(ctx, req, "set_sensor_param", true, device, channel))
        return code;
    if (req.schemeIndex < 0 || req.schemeIndex > 3 || (req.sensorMode != 0 && req.sensorMode != 1))
        return TelvarError::InvalidParam;
    SensorState s = load(ctx.store, *device, *channel);
    TelvarGetSensorParamResponseMessage scheme = s.schemes[req.schemeIndex];
    if (!takeGroup(scheme, req))
        return TelvarError::InvalidParam;
    s.schemes[req.schemeIndex] = scheme;
    s.mode = req.sensorMode;
    s.running = req.schemeIndex;
    return save(ctx.store, *device, *channel, s) ? 0 : int(TelvarError::Failed);
}

int restoreSensor(SimContext &ctx, const TelvarRestoreSensorParamRequestMessage &req,
                  TelvarRestoreSensorParamResponseMessage &)
{
    const TelvarDevice *device = nullptr;
    const TelvarChannel *channel = nullptr;
    if (const int code = openTarget(ctx, req, "restore_sensor_param", true, device, channel))
        return code;
    return save(ctx.store, *device, *channel, defaultState(device->get_device_type_id())) ? 0
                                                                                          : int(TelvarError::Failed);
}

} // namespace

void registerSensorHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetSensorParamRequestMessage, TelvarGetSensorParamResponseMessage>(SimAccess::SignedIn, getSensor);
    r.add<TelvarSetSensorParamRequestMessage, TelvarSetSensorParamResponseMessage>(SimAccess::SignedIn, setSensor);
    r.add<TelvarRestoreSensorParamRequestMessage, TelvarRestoreSensorParamResponseMessage>(SimAccess::SignedIn,
                                                                                           restoreSensor);
}

} // namespace simdeviceparam
