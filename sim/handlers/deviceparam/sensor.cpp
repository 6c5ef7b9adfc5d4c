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
// Rows are filed under this key, not under kGroup: kGroup only goes to the target check, while
// storedRow and save must both use kStored, or a saved row would not be found again.
const std::string kStored = "sensor_schemes";              // the stored schemes

// Both ends are included when the step lands on them: seq(0, 50, 10) gives 0, 10, 20, 30, 40, 50.
// A from above to gives an empty list, and step must be positive for the loop to end.
std::vector<int> seq(int from, int to, int step = 1)
{
    std::vector<int> v;
    for (int i = from; i <= to; i += step)
        v.push_back(i);
    return v;
}

// How one written field of a group is taken into the stored group: inside
// the stored range or list (bounds and lists never from the write), inside a
// fixed list or range, or as an on/off (0 off, 1 or 2 on). A field whose
// gate is absent (-1) in the stored group stays as stored: the camera lacks
// the feature whatever a write says.
template<class G>
struct Rule
{
    // StoredRange reads lo and hi, StoredList reads list, and both kinds of Fixed read fixed.
    // FixedRange uses only the first and last entry of fixed, so that list must not be empty.
    enum Kind { StoredRange, StoredList, FixedList, FixedRange, Flag };
    Kind kind;
    // Members are named by pointer, not by value, so one rule can read the written group and
    // change the stored one. The macros below fill this struct by position, so a new or moved
    // member has to be matched in each of them.
    int G::*field;
    int G::*lo = nullptr;
    int G::*hi = nullptr;
    std::vector<int> G::*list = nullptr;
    std::vector<int> fixed = {};
    int G::*gate = nullptr;
};

// Works on a copy of the rule and hands it back, so a row can be wrapped in place inside a rule
// list. The macros leave gate null, which takeFields reads as "no condition".
template<class G>
Rule<G> gated(int G::*gate, Rule<G> rule)
{
    rule.gate = gate;
    return rule;
}

// Judges each field on its own and goes on after a failure, so the good fields of a refused group
// are already in stored when this returns false. Callers must therefore pass a copy they can drop,
// as setSensor does.
template<class G>
bool takeFields(G &stored, const G &written, std::initializer_list<Rule<G>> rules)
{
    bool ok = true;
    for (const Rule<G> &rule : rules) {
        // A skipped field does not count as a failure, so a client may send a value for a feature
        // the camera lacks and still have the rest of the group accepted.
        if (rule.gate && stored.*rule.gate == -1)
            continue;
        const int value = written.*rule.field;
        bool inside = false;
        switch (rule.kind) {
        case Rule<G>::StoredRange:
            // Both bounds are allowed: with the default transiDN range of 0 to 100, a written 100
            // is stored and 101 makes the group fail. The bounds come from stored, so a client
            // cannot widen them by sending its own.
            inside = value >= stored.*rule.lo && value <= stored.*rule.hi;
            break;
        case Rule<G>::StoredList:
        case Rule<G>::FixedList: {
            const std::vector<int> &allowed = rule.kind == Rule<G>::StoredList ? stored.*rule.list : rule.fixed;
            inside = std::find(allowed.begin(), allowed.end(), value) != allowed.end();
            break;
        }
        case Rule<G>::FixedRange:
            inside = value >= rule.fixed.front() && value <= rule.fixed.back();
            break;
        case Rule<G>::Flag:
            // The value is stored as sent, so 1 and 2 remain distinct. As -1 is refused here, a
            // write cannot turn a switch into an absent feature.
            inside = value >= 0 && value <= 2;
            break;
        }
        if (inside)
            stored.*rule.field = value;
        else
            ok = false;
    }
    return ok;
}

// The rows below name the group's record type G.
#define IN_RANGE(f) Rule<G>{Rule<G>::StoredRange, &G::f, &G::f##Min, &G::f##Max}
#define IN_LIST(f) Rule<G>{Rule<G>::StoredList, &G::f, nullptr, nullptr, &G::f##List}
// For a field whose list is not called by its own name plus "List": maxShutter and fixShutter
// share shutterList.
#define IN_LIST_OF(f, l) Rule<G>{Rule<G>::StoredList, &G::f, nullptr, nullptr, &G::l}
// The values are variadic because the preprocessor splits {0, 1} at its comma; __VA_ARGS__ puts
// the braces together again. A ready vector such as minutes passes through the same way.
#define ONE_OF(f, ...) Rule<G>{Rule<G>::FixedList, &G::f, nullptr, nullptr, nullptr, __VA_ARGS__}
#define BETWEEN(f, lo, hi) Rule<G>{Rule<G>::FixedRange, &G::f, nullptr, nullptr, nullptr, {lo, hi}}
#define ON_OFF(f) Rule<G>{Rule<G>::Flag, &G::f}

// Sets ranged fields of a group to one value and bounds.
template<class G>
void setRanges(G &g, int value, int lo, int hi, std::initializer_list<Rule<G>> fields)
{
    // Borrows the rules only for their member pointers; kind and gate are ignored. The rules must
    // come from IN_RANGE, since the other macros leave lo and hi null and writing through those
    // would be undefined.
    for (const Rule<G> &f : fields) {
        g.*f.field = value;
        g.*f.lo = lo;
        g.*f.hi = hi;
    }
}

#define RANGE(g, f, v, lo, hi) setRanges(g, v, lo, hi, {IN_RANGE(f)})
// Like RANGE, this needs a local alias G for the type of g at the place of use, because the rules
// inside it name their members through G.
#define PERCENTS(g, ...) setRanges(g, 50, 0, 100, {__VA_ARGS__})

// The record of one scheme for a device type: a thermal camera has a
// pseudo colour and flat-field correction, the face camera neither
// iris nor IR LED.
TelvarGetSensorParamResponseMessage defaultScheme(int type, int scheme)
{
    const bool thermal = DeviceTypeTable::has(type, DeviceCap::Thermal);
    // One flag drives corridorMode, irLedEnable and irisMode below: each becomes -1, which is the
    // value the gates in takeGroup look for.
    const bool bare = DeviceTypeTable::facts(type).faceChannel != 0;
    TelvarGetSensorParamResponseMessage r;
    r.schemeIndex = scheme;
    r.sensorMode = 0;
    TelvarTimeSegmentParam &t = r.timeSegmentParam;
    // Only scheme 0 starts enabled. The four schemes split the day into quarters: scheme 1 gets 6
    // to 12 and scheme 3 gets 18 to 24, which is why takeGroup accepts 24 as an hour.
    t.enable = scheme == 0 ? 1 : 0;
    t.startHour = scheme * 6;
    t.endHour = scheme * 6 + 6;
    {
        using G = TelvarImageParam;
        PERCENTS(r.imageParam, IN_RANGE(brightness), IN_RANGE(saturation), IN_RANGE(contrast), IN_RANGE(sharpness));
    }
    TelvarSceneParam &s = r.sceneParam;
    s.scene = 1;
    s.sceneList = {0, 1};
    s.mirror = 0;
    s.mirrorList = {0, 1, 2, 3};
    s.corridorMode = bare ? -1 : 0;
    {
        using G = TelvarDayNightParam;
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
        // This single field is the gate for the LED switch, mode and strength. The mode and
        // strength below are filled in for every type, but with -1 here a write leaves all three
        // as stored.
        d.irLedEnable = bare ? -1 : 0;
        d.irLedMode = 1;
        d.irLedModeList = {1, 2};
        PERCENTS(d, IN_RANGE(irLedStrength));
    }
    {
        using G = TelvarEnhanceImageParam;
        PERCENTS(r.enhanceImageParam, IN_RANGE(wdrLevel), IN_RANGE(hlcLevel), IN_RANGE(blcLevel), IN_RANGE(defogLevel));
    }
    {
        using G = TelvarExposureParam;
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
        // The list may be empty for a camera without an iris because the gate on irisMode skips
        // the field before the list is searched.
        x.irisModeList = bare ? std::vector<int>() : std::vector<int>{0, 1};
        PERCENTS(x, IN_RANGE(irisSpeed));
    }
    {
        using G = TelvarNoiseReductionParam;
        TelvarNoiseReductionParam &n = r.noiseReductionParam;
        n.nr2dEnable = 0;
        n.nr2dMode = 1;
        n.nr2dModeList = {1, 2};
        n.nr3dEnable = 2;
        n.nr3dMode = 1;
        n.nr3dModeList = {1, 2};
        PERCENTS(n, IN_RANGE(nr2dMaxStrength), IN_RANGE(nr2dManStrength), IN_RANGE(nr3dMaxStrength),
                 IN_RANGE(nr3dManStrength));
    }
    {
        using G = TelvarWhiteBalanceParam;
        TelvarWhiteBalanceParam &w = r.whiteBalanceParam;
        w.wbMode = 0;
        // A list and not a range, as the values have a gap: 9 is accepted while 5 to 8 are
        // refused.
        w.wbModeList = {0, 1, 2, 3, 4, 9};
        PERCENTS(w, IN_RANGE(redGain), IN_RANGE(blueGain));
    }
    // Other types keep these two groups as the message's constructor leaves them; takeGroup tests
    // colorMode and controlMode for -1 before it takes a write to either group.
    if (thermal) {
        r.nodeColorModeParam.colorMode = 0;
        r.nodeColorModeParam.colorModeList = seq(0, 16);
        r.nodeColorModeParam.tempShow = 1;
        using G = TelvarFFCControlParam;
        TelvarFFCControlParam &f = r.ffcControlParam;
        f.controlMode = 0;
        RANGE(f, intervalTime, 10, 1, 60);
        RANGE(f, intervalTemp, 2, 1, 10);
        // Here 0 means the correction is offered but not yet pressed, as against -1 for a camera
        // without it. A write can replace it only with 1 to 8.
        f.shutterCorrection = 0;
        f.backgroundCorrection = 0;
    }
    return r;
}

#undef RANGE
#undef PERCENTS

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

// Starts from the type's defaults and lays the stored row over them, so a channel that was never
// written still answers in full, and a row holding fewer than four schemes leaves the remaining
// ones at their defaults.
SensorState load(SimStore &store, const TelvarDevice &device, const TelvarChannel &channel)
{
    SensorState s = defaultState(device.get_device_type_id());
    const SimDeviceParam *row = storedRow(store, channel);
    if (!row)
        return s;
    const QCborMap m = QCborValue::fromCbor(row->get_values()).toMap();
    s.mode = int(m.value(QStringLiteral("mode")).toInteger());
    // getSensor uses this value as an index into the four schemes, so it is forced into 0 to 3
    // here: a stored 7 would read as 3. A missing key reads as 0.
    s.running = std::clamp(int(m.value(QStringLiteral("running")).toInteger()), 0, 3);
    const QCborArray schemes = m.value(QStringLiteral("schemes")).toArray();
    for (int i = 0; i < 4 && i < schemes.size(); ++i)
        s.schemes[i].fromCbor(schemes.at(i).toByteArray());
    return s;
}

// Writes all four schemes each time, including those that did not change, so the row holds the
// channel's whole state and s must come from load or defaultState, not be partly filled.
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
    // Copying the stored row first keeps its id, and the id decides below between an update and an
    // insert. Without the copy, a second save would add another row for the same channel.
    if (const SimDeviceParam *stored = storedRow(store, channel))
        row = *stored;
    row.set_device_id(device.get_id());
    row.set_channel_id(channel.get_id());
    row.set_group(kStored);
    row.set_values(m.toCborValue().toCbor());
    return row.get_id() > 0 ? paramTable(store).update(row) : paramTable(store).insert(row) > 0;
}

// Checks and fills only the group that paramType picks; whatever the request carries in its other
// groups is ignored. On false, r may be partly changed. Each case defines G, which the rule macros
// need.
bool takeGroup(TelvarGetSensorParamResponseMessage &r, const TelvarSetSensorParamRequestMessage &req)
{
    const std::vector<int> minutes = seq(0, 50, 10);
    switch (req.paramType) {
    // No group is named, so nothing is checked here and setSensor goes on to store just the sensor
    // mode and the running scheme.
    case 0:
        return true;
    case 1: {
        using G = TelvarTimeSegmentParam;
        return takeFields(r.timeSegmentParam, req.timeSegmentParam,
                          {ONE_OF(enable, {0, 1}), BETWEEN(startHour, 0, 24), ONE_OF(startMinute, minutes),
                           BETWEEN(endHour, 0, 24), ONE_OF(endMinute, minutes)});
    }
    case 2: {
        using G = TelvarImageParam;
        return takeFields(r.imageParam, req.imageParam,
                          {IN_RANGE(brightness), IN_RANGE(saturation), IN_RANGE(contrast), IN_RANGE(sharpness)});
    }
    case 3: {
        using G = TelvarSceneParam;
        return takeFields(r.sceneParam, req.sceneParam,
                          {IN_LIST(scene), IN_LIST(mirror), gated(&G::corridorMode, ONE_OF(corridorMode, {0, 1}))});
    }
    case 4: {
        using G = TelvarDayNightParam;
        // The switch is its own gate as well as that of the two fields after it. This stays
        // consistent during the loop, since a stored -1 is skipped and an accepted value is 0 to
        // 2.
        const auto led = &G::irLedEnable;
        return takeFields(r.dayNightParam, req.dayNightParam,
                          {IN_LIST(dayNightMode), IN_LIST(dnHour), IN_LIST(dnMinute), IN_LIST(ndHour),
                           IN_LIST(ndMinute), IN_RANGE(delay), IN_RANGE(transiDN), IN_RANGE(transiND),
                           gated(led, ON_OFF(irLedEnable)), gated(led, IN_LIST(irLedMode)),
                           gated(led, IN_RANGE(irLedStrength))});
    }
    case 5: {
        using G = TelvarEnhanceImageParam;
        return takeFields(r.enhanceImageParam, req.enhanceImageParam,
                          {ON_OFF(wdrEnable), IN_RANGE(wdrLevel), ON_OFF(hlcEnable), IN_RANGE(hlcLevel),
                           ON_OFF(blcEnable), IN_RANGE(blcLevel), ON_OFF(antiShakeEnable), ON_OFF(defogEnable),
                           IN_RANGE(defogLevel)});
    }
    case 6: {
        using G = TelvarExposureParam;
        const auto iris = &G::irisMode;
        return takeFields(r.exposureParam, req.exposureParam,
                          {IN_LIST(meteringMode), IN_LIST(exposureMode), IN_LIST_OF(maxShutter, shutterList),
                           IN_LIST_OF(fixShutter, shutterList), IN_RANGE(maxGain), IN_RANGE(fixGain),
                           gated(iris, IN_LIST_OF(irisMode, irisModeList)), gated(iris, IN_RANGE(irisSpeed))});
    }
    case 7: {
        using G = TelvarNoiseReductionParam;
        return takeFields(r.noiseReductionParam, req.noiseReductionParam,
                          {ON_OFF(nr2dEnable), IN_LIST(nr2dMode), IN_RANGE(nr2dMaxStrength), IN_RANGE(nr2dManStrength),
                           ON_OFF(nr3dEnable), IN_LIST(nr3dMode), IN_RANGE(nr3dMaxStrength),
                           IN_RANGE(nr3dManStrength)});
    }
    case 8: {
        using G = TelvarWhiteBalanceParam;
        return takeFields(r.whiteBalanceParam, req.whiteBalanceParam,
                          {IN_LIST(wbMode), IN_RANGE(redGain), IN_RANGE(blueGain)});
    }
    case 10: {
        using G = TelvarNodeColorModeParam;
        // Unlike a gated field, which is passed over quietly, a write to a whole group the camera
        // lacks is refused.
        if (r.nodeColorModeParam.colorMode == -1)
            return false;
        return takeFields(r.nodeColorModeParam, req.nodeColorModeParam,
                          {IN_LIST(colorMode), ONE_OF(tempShow, {1, 2})});
    }
    case 11: {
        using G = TelvarFFCControlParam;
        TelvarFFCControlParam &s = r.ffcControlParam;
        if (s.controlMode == -1)
            return false;
        // A correction is a trigger: -1 (none) or the press number 1 to 8,
        // offered only where the camera has it.
        bool ok = true;
        // The two corrections are looked at before the other fields and only if both sides differ
        // from -1. A request with shutterCorrection 3 and backgroundCorrection -1 stores the 3 and
        // leaves the other as it was; a 9 fails the group.
        for (auto field : {&G::shutterCorrection, &G::backgroundCorrection})
            if (s.*field != -1 && req.ffcControlParam.*field != -1)
                ok = takeFields(s, req.ffcControlParam, {Rule<G>{Rule<G>::FixedRange, field, nullptr, nullptr, nullptr, {1, 8}}}) && ok;
        // The call stands before "&& ok" so that it runs even when a correction has failed; the
        // result is true only if both parts passed.
        return takeFields(s, req.ffcControlParam,
                          {ONE_OF(controlMode, {0, 1}), IN_RANGE(intervalTime), IN_RANGE(intervalTemp)})
                && ok;
    }
    // Any other number fails, including 9, which lies between two known groups.
    default:
        return false;
    }
}

#undef IN_RANGE
#undef IN_LIST
#undef IN_LIST_OF
#undef ONE_OF
#undef BETWEEN
#undef ON_OFF

// The command, then the channel it names with the area's rules.
int openTarget(SimContext &ctx, const TelvarRequestMessage &req, const char *cmd, bool write,
               const TelvarDevice *&device, const TelvarChannel *&channel)
{
    // The command is compared before any lookup, so a request with another command ends here and
    // device and channel stay null. Handlers may use the two pointers only after a return of 0.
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
    // Asking for -1 with scheme 2 running answers scheme 2, and the answer's schemeIndex is set to
    // 2 below, so the client learns which one runs.
    const int scheme = req.get_schemeIndex() == -1 ? s.running : req.get_schemeIndex();
    resp = s.schemes[scheme];
    resp.schemeIndex = scheme;
    // The mode belongs to the channel, not to a scheme: setSensor keeps it in SensorState alone,
    // so the sensorMode inside a stored scheme is stale and must be overwritten here.
    resp.sensorMode = s.mode;
    return 0;
}

int setSensor(SimContext &ctx, const TelvarSetSensorParamRequestMessage &req, TelvarSetSensorParamResponseMessage &)
{
    const TelvarDevice *device = nullptr;
    const TelvarChannel *channel = nullptr;
    if (const int code = openTarget(ctx, req, "set_sensor_param", true, device, channel))
        return code;
    // Unlike a read, a write has no -1 for the running scheme; it must name 0 to 3, which also
    // keeps the index below within the array.
    if (req.schemeIndex < 0 || req.schemeIndex > 3 || (req.sensorMode != 0 && req.sensorMode != 1))
        return TelvarError::InvalidParam;
    SensorState s = load(ctx.store, *device, *channel);
    // A copy, because takeGroup may fill some fields before it fails. It goes back into s only
    // after success, so a refused write changes neither the group nor the mode nor the running
    // scheme.
    TelvarGetSensorParamResponseMessage scheme = s.schemes[req.schemeIndex];
    if (!takeGroup(scheme, req))
        return TelvarError::InvalidParam;
    s.schemes[req.schemeIndex] = scheme;
    s.mode = req.sensorMode;
    // Writing to a scheme also makes it the running one: after a write to scheme 2, a read with -1
    // answers scheme 2.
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
    // The defaults are saved over the stored state as a full row, not by removing the row, so a
    // later load still finds one.
    return save(ctx.store, *device, *channel, defaultState(device->get_device_type_id())) ? 0
                                                                                          : int(TelvarError::Failed);
}

} // namespace

void registerSensorHandlers(SimHandlerRegistry &r)
{
    // All three need only a signed-in user at this level; the writing handlers pass write as true
    // to openTarget, and the target check makes the finer distinction.
    r.add<TelvarGetSensorParamRequestMessage, TelvarGetSensorParamResponseMessage>(SimAccess::SignedIn, getSensor);
    r.add<TelvarSetSensorParamRequestMessage, TelvarSetSensorParamResponseMessage>(SimAccess::SignedIn, setSensor);
    r.add<TelvarRestoreSensorParamRequestMessage, TelvarRestoreSensorParamResponseMessage>(SimAccess::SignedIn,
                                                                                           restoreSensor);
}

} // namespace simdeviceparam
