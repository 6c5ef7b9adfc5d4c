// The thermal camera configuration of a channel: its thermal ability
// ("thermal_ability", read only), base parameters ("thermal_base") and
// measurement areas ("thermal_area"), in the device-parameter store under the
// target rules of the area (deviceparamparts.h).
//
// The ability's measuring ranges are kept in Celsius and answered in the
// unit of the channel's base parameters. A base-parameter write takes the
// stored value for every number left at -99999 (the form sends the fields
// it does not show unset) and never changes the measured internal
// temperature; an area write replaces the set of its mode and makes it the
// set in use, after the checks the configuration page makes itself.

#include "sim/handlers/deviceparam/deviceparamparts.h"

#include "dm/serverrecords.h"
#include "dm/userrecords.h"
#include "message/analysismessages.h"
#include "message/devicemessages.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamwritemessages.h"
#include "message/recorderparammessages.h"
#include "message/thermalmessages.h"
#include "sim/handlers/orga.h"
#include "sim/records/serverrecords.h"
#include "sim/simcoreregistry.h"
#include "sim/simfiles.h"
#include "sim/simlog.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsteps.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unistd.h>
#include <mutex>

namespace simdeviceparam {
namespace {

constexpr double kThermalUnset = -99999.0;
// The drawing space of the areas' outlines: the whole picture.
constexpr int kThermalAreaWidth = 1920;
constexpr int kThermalAreaHeight = 1080;
constexpr int kThermalMaxAreas = 12;
constexpr int kThermalMaxPoints = 12;
constexpr int kThermalMaxAreaName = 32;

double celsiusToFahrenheit(double c)
{
    return c * 1.8 + 32.0;
}

double fahrenheitToCelsius(double f)
{
    return (f - 32.0) / 1.8;
}

bool isUnsetNumber(const QCborValue &v)
{
    return (v.isInteger() || v.isDouble()) && v.toDouble() == kThermalUnset;
}

// Every number of written left at -99999 takes the stored one, at any depth.
void keepUnset(const QCborMap &stored, QCborMap &written)
{
    for (auto it = written.begin(); it != written.end(); ++it) {
        const QCborValue s = stored.value(it.key());
        if (isUnsetNumber(it.value()) && !s.isUndefined()) {
            it.value() = s;
        } else if (it.value().isMap() && s.isMap()) {
            QCborMap inner = it.value().toMap();
            keepUnset(s.toMap(), inner);
            it.value() = inner;
        }
    }
}

void thermalBaseKeep(const QCborMap &record, QCborMap &written)
{
    const QCborMap stored = record.value(QStringLiteral("param")).toMap();
    QCborMap param = written.value(QStringLiteral("param")).toMap();
    keepUnset(stored, param);
    // The camera measures its internal temperature: a write never sets it,
    // a change of unit converts it.
    double internal = stored.value(QStringLiteral("internal_temperature")).toDouble();
    const qint64 wasUnit = stored.value(QStringLiteral("temperature_unit")).toInteger();
    const qint64 unit = param.value(QStringLiteral("temperature_unit")).toInteger(wasUnit);
    if (wasUnit == 0 && unit == 1)
        internal = celsiusToFahrenheit(internal);
    else if (wasUnit == 1 && unit == 0)
        internal = fahrenheitToCelsius(internal);
    if (param.contains(QStringLiteral("internal_temperature")))
        param.insert(QStringLiteral("internal_temperature"), internal);
    written.insert(QStringLiteral("param"), param);
}

// What the ranges alone do not say: a known measuring range, the bands the
// right way round, a whole number of seconds between region alarms.
bool thermalBaseFits(const QCborMap &, const QCborMap &written)
{
    const QCborMap p = written.value(QStringLiteral("param")).toMap();
    auto number = [&p](const char *key) { return p.value(QLatin1String(key)).toDouble(); };
    const double interval = number("region_alarm_interval");
    return number("manual_range_min") <= number("manual_range_max") && number("section_min") <= number("section_max")
            && interval == std::floor(interval);
}

// The record's measuring ranges in the channel's unit.
void thermalAbilityInUnit(SimStore &store, const TypeDefaults &type, int deviceId, int channelId, QCborMap &answer)
{
    const auto base = type.groups.find(QStringLiteral("thermal_base"));
    if (base == type.groups.end())
        return;
    const QCborMap param = groupRecord(store, base->second, deviceId, channelId, QStringLiteral("thermal_base"))
                                   .value(QStringLiteral("param"))
                                   .toMap();
    if (param.value(QStringLiteral("temperature_unit")).toInteger() != 1)
        return;
    QCborMap ability = answer.value(QStringLiteral("ability")).toMap();
    QCborArray ranges = ability.value(QStringLiteral("measure_ranges")).toArray();
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        QCborMap range = ranges.at(i).toMap();
        for (const char *key : {"min", "max"}) {
            const double c = range.value(QLatin1String(key)).toDouble();
            // One decimal, as the form shows the bounds.
            range.insert(QLatin1String(key), std::round(celsiusToFahrenheit(c) * 10.0) / 10.0);
        }
        ranges[i] = range;
    }
    ability.insert(QStringLiteral("measure_ranges"), ranges);
    answer.insert(QStringLiteral("ability"), ability);
}

int getThermalAbility(SimContext &ctx, const TelvarGetThermalAbilityRequestMessage &req,
                      TelvarGetThermalAbilityResponseMessage &resp)
{
    static const GroupSpec spec{QStringLiteral("thermal_ability"), "get_thermal_ability", {}, {}, {}, {}, {}};
    if (const int code = getParam(ctx, spec, req, resp, false))
        return code;
    // getParam has checked the target; the same lookups again for the unit.
    const TelvarDevice *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(req.get_device_id());
    const auto &byUid = simCore().channelByUid;
    const TelvarChannel *channel = byUid ? byUid(ctx.store, req.get_channel_uid()) : nullptr;
    if (!device || !channel)
        return TelvarError::Failed;
    QCborMap answer = fieldsOf(resp);
    thermalAbilityInUnit(ctx.store, typeDefaults(device->get_device_type_id()), device->get_id(), channel->get_id(),
                         answer);
    return resp.fromCbor(answer.toCborValue().toCbor()) ? 0 : int(TelvarError::Failed);
}

// One area against the rules of the configuration page: warning below alarm
// (but for a section alarm), emissivity 0.10 to 0.99, and for an enabled
// area the points its shape takes, inside the drawing space.
bool thermalAreaFits(const QCborMap &a)
{
    const qint64 type = a.value(QStringLiteral("alarm_type")).toInteger(-1);
    const qint64 shape = a.value(QStringLiteral("shape")).toInteger(-1);
    const qint64 enable = a.value(QStringLiteral("enable")).toInteger(-1);
    const qint64 alarm = a.value(QStringLiteral("alarm_switch")).toInteger(-1);
    if (type < 0 || type > 2 || shape < 1 || shape > 4 || (enable != 0 && enable != 1) || (alarm != 0 && alarm != 1))
        return false;
    if (a.value(QStringLiteral("name")).toString().size() > kThermalMaxAreaName)
        return false;
    // Compared in hundredths in single precision, as the page compares them.
    auto hundredths = [&a](const char *key) { return float(a.value(QLatin1String(key)).toDouble()) * 100.0f; };
    if (type != 2 && hundredths("warning_temperature") >= hundredths("alarm_temperature"))
        return false;
    const float emissivity = hundredths("emissivity");
    if (emissivity < 10.0f || emissivity > 99.0f)
        return false;
    const QCborArray points = a.value(QStringLiteral("points")).toArray();
    if (points.size() > kThermalMaxPoints)
        return false;
    for (const QCborValue v : points) {
        const qint64 x = v.toMap().value(QStringLiteral("x")).toInteger(-1);
        const qint64 y = v.toMap().value(QStringLiteral("y")).toInteger(-1);
        if (x < 0 || y < 0 || x > kThermalAreaWidth || y > kThermalAreaHeight)
            return false;
    }
    if (enable == 1) {
        const qsizetype n = points.size();
        if ((shape == 1 && n > 1) || (shape == 2 && n != 2) || (shape == 4 && n < 3))
            return false;
    }
    return true;
}

// One set of at most 12 areas with distinct ids, of a known mode; preset
// mode names its preset.
bool thermalAreaSetFits(const QCborMap &, const QCborMap &written)
{
    if (written.value(QStringLiteral("operate_type")).toInteger() != 2)
        return false;
    const QCborArray sets = written.value(QStringLiteral("thermal_temperature_params")).toArray();
    if (sets.size() != 1)
        return false;
    const QCborMap set = sets.first().toMap();
    const qint64 mode = set.value(QStringLiteral("mode")).toInteger(-1);
    const qint64 preset = set.value(QStringLiteral("preset")).toInteger(-1);
    if (mode < 0 || mode > 2 || (mode == 1 && preset < 1))
        return false;
    const QCborArray areas = set.value(QStringLiteral("areas")).toArray();
    if (areas.size() > kThermalMaxAreas)
        return false;
    QSet<qint64> ids;
    for (const QCborValue v : areas) {
        const qint64 id = v.toMap().value(QStringLiteral("id")).toInteger(-1);
        if (id < 0 || ids.contains(id) || !thermalAreaFits(v.toMap()))
            return false;
        ids.insert(id);
    }
    return true;
}

// The written set becomes the first (the one in use), replacing the stored
// set of the same mode and preset; the others stay behind it.
void thermalAreaMerge(const QCborMap &record, QCborMap &written)
{
    const QCborMap set = written.value(QStringLiteral("thermal_temperature_params")).toArray().first().toMap();
    QCborArray sets{set};
    for (const QCborValue v : record.value(QStringLiteral("thermal_temperature_params")).toArray()) {
        const QCborMap old = v.toMap();
        if (old.value(QStringLiteral("mode")) != set.value(QStringLiteral("mode"))
            || old.value(QStringLiteral("preset")) != set.value(QStringLiteral("preset")))
            sets.append(old);
    }
    written.insert(QStringLiteral("thermal_temperature_params"), sets);
}

// The configuration tab reads the stored sets as they are; a history lookup
// (source set) of a channel that measures no area, a recorder's among them,
// fails with ThermalNoArea, after the same target checks.
int getThermalAreaInfo(SimContext &ctx, const TelvarGetThermalAreaInfoRequestMessage &req,
                       TelvarGetThermalAreaInfoResponseMessage &resp)
{
    static const GroupSpec spec{QStringLiteral("thermal_area"), "get_thermal_area_info", {}, {}, {}, {}, {}};
    const int code = getParam(ctx, spec, req, resp, false);
    if (req.get_source() == telvar::kUnsetInt)
        return code;
    if (code == TelvarError::Unsupported)
        return TelvarError::ThermalNoArea;
    if (code == 0 && (resp.get_thermal_temperature_params().empty()
                      || resp.get_thermal_temperature_params().front().get_areas().empty()))
        return TelvarError::ThermalNoArea;
    return code;
}

} // namespace

void registerThermalHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetThermalAbilityRequestMessage, TelvarGetThermalAbilityResponseMessage>(SimAccess::SignedIn,
                                                                                         getThermalAbility);
    addGet<TelvarGetThermalBaseParamRequestMessage, TelvarGetThermalBaseParamResponseMessage>(r, "thermal_base",
                                                                                               "get_thermal_base_param");
    addSet<TelvarSetThermalBaseParamRequestMessage, TelvarSetThermalBaseParamResponseMessage>(
            r, "thermal_base", "set_thermal_base_param", thermalBaseFits, {}, thermalBaseKeep);
    r.add<TelvarGetThermalAreaInfoRequestMessage, TelvarGetThermalAreaInfoResponseMessage>(SimAccess::SignedIn,
                                                                                           getThermalAreaInfo);
    addSet<TelvarSetThermalAreaInfoRequestMessage, TelvarSetThermalAreaInfoResponseMessage>(
            r, "thermal_area", "set_thermal_area_info", thermalAreaSetFits, thermalAreaMerge);
}

namespace {

// ---- demo ----

const TelvarChannel *demoChannelOf(SimSeedPlan &plan, const char *deviceName)
{
    const TelvarDevice *device = nullptr;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (d.get_device_name() == deviceName)
            device = &d;
    }
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        if (device && c.get_device_id() == device->get_id())
            return &c;
    }
    return nullptr;
}

void addDemoParam(SimSeedPlan &plan, const TelvarChannel &channel, const char *group, const QCborMap &values)
{
    SimDeviceParam row;
    row.device_id = channel.get_device_id();
    row.channel_id = channel.get_id();
    row.group = group;
    row.values = values.toCborValue().toCbor();
    plan.rows<SimDeviceParam>(simcollection::kDeviceParam).push_back(row);
}

// mode 1: the areas of preset `preset`.
void seedThermalAreas(SimSeedPlan &plan, const char *deviceName, int mode, int preset,
                      const std::vector<SimThermalAreaSpec> &areas)
{
    if (const TelvarChannel *channel = demoChannelOf(plan, deviceName))
        addDemoParam(plan, *channel, "thermal_area", simThermalAreaGroup(mode, preset, areas));
}

} // namespace

// A second thermal camera, one that turns (the linkage area gives it its
// presets) and measures by preset, and measurement areas over the test
// pattern of both: the whole picture, a band of the colour bars, a line
// and a point.
void seedThermalDemo(SimSeedPlan &plan, int n)
{
    addDemoDevice(plan, {13, "tptz", "Car Park Thermal Dome", "KV-TP6825", 10, 0, 0, true, 1}, n);
    const std::vector<std::pair<int, int>> whole{{0, 0}, {1920, 0}, {1920, 1080}, {0, 1080}};
    seedThermalAreas(plan, "Office Roof Thermal", 0, -1,
                     {{0, "Full picture", 3, 1, 45.0, 60.0, 80.0, whole},
                      {1, "Roof vent", 4, 1, 50.0, 65.0, 90.0, {{480, 120}, {900, 120}, {900, 520}, {480, 520}}},
                      {2, "Cable run", 2, 1, 40.0, 55.0, 75.0, {{300, 800}, {1500, 760}}},
                      {3, "Chimney", 1, 2, 0.0, 70.0, 120.0, {{1400, 300}}}});
    // The dome measures by preset: its areas are those of preset 1.
    seedThermalAreas(plan, "Car Park Thermal Dome", 1, 1,
                     {{0, "Full picture", 3, 1, 45.0, 60.0, 80.0, whole},
                      {1, "Charging bay", 4, 1, 40.0, 55.0, 80.0, {{1100, 200}, {1600, 240}, {1560, 640}, {1060, 600}}},
                      {2, "Ramp", 2, 1, 35.0, 50.0, 70.0, {{200, 900}, {900, 700}}}});
    if (const TelvarChannel *dome = demoChannelOf(plan, "Car Park Thermal Dome")) {
        const auto &groups = typeDefaults(13).groups;
        const auto base = groups.find(QStringLiteral("thermal_base"));
        if (base != groups.end()) {
            QCborMap values = base->second.record;
            QCborMap param = values.value(QStringLiteral("param")).toMap();
            param.insert(QStringLiteral("measure_mode"), 1);
            values.insert(QStringLiteral("param"), param);
            addDemoParam(plan, *dome, "thermal_base", values);
        }
    }
}

} // namespace simdeviceparam
