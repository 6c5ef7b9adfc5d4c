// The intelligent-analysis groups of a camera channel: per rule type an
// ability group (read only) and a rule group, in the area's generic store
// (deviceparamparts.h).
//
// A rule write passes the generic rules first (page 16, channel right,
// online device, the group present, no key added, points inside the picture
// through the group's abilities); then the checks here, against the
// channel's ability of the same type: at most areaNum.max areas or lines,
// corners bounded in number, values inside their ability's range,
// directions 1 or 2 (3, both ways, where the ability counts both ways), arming-schedule texts from 00-00 to 24-00 with at most
// 8 segments a day. Everything else is the device's and is stored as sent.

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

// Serves reads and writes of a camera channel's analysis rules and people counting, and seeds demo
// records for them. registerAnalysisHandlers ties each rule kind to its record group and to a
// check made by analysisRulesFit; on a write, that check reads the channel's ability through
// analysisAbility and tests schedules, entry counts, shapes and ranges against it. People counting
// has its own check, which needs no ability. The two seed functions start from the type's default
// records, change a few values and append rows, so devices and channels must already be in the
// plan.
QCborMap analysisAbility(SimContext &ctx, const TelvarDevice &device, int channelId, const QString &group)
{
    const TypeDefaults &type = typeDefaults(device.get_device_type_id());
    const auto g = type.groups.find(group);
    // A type without the group gives an empty ability. No range applies then, but areaNum.max
    // reads as 0, so analysisRulesFit refuses a rule that has an area or line.
    if (g == type.groups.end())
        return {};
    return groupRecord(ctx.store, g->second, device.get_id(), channelId, group)
            .value(QStringLiteral("ability"))
            .toMap();
}

// A value the ability offers a range for must lie in it; one it does not
// offer is the device's and passes.
bool inAbilityRange(const QCborMap &ability, const char *name, const QCborValue &value)
{
    const QCborMap range = ability.value(QLatin1String(name)).toMap();
    // A range that is absent reads as an empty map and its "support" as false, so a missing range
    // and an unsupported one are treated alike.
    if (!range.value(QStringLiteral("support")).toBool())
        return true;
    // Once a range is supported, the value is required: a missing one is refused, and so is a
    // floating-point number, even a whole one.
    if (!value.isInteger())
        return false;
    const qint64 v = value.toInteger();
    // Both ends belong to the range: with min 1 and max 10, the value 10 passes and 11 does not.
    return v >= range.value(QStringLiteral("min")).toInteger() && v <= range.value(QStringLiteral("max")).toInteger();
}

} // namespace

// Minutes after midnight of an "H-MM" or "HH-MM" text, 0 to 1440; -1 when
// the text is no such time.
int analysisMinutes(const QCborValue &v)
{
    if (!v.isString())
        return -1;
    const QString t = v.toString();
    const int dash = t.indexOf(QLatin1Char('-'));
    // One or two characters before the dash and exactly two after it: "7-05" has its dash at 1 and
    // size 4 and gives 425 minutes, while "07-5" is one character short and gives -1.
    if (dash < 1 || dash > 2 || t.size() != dash + 3)
        return -1;
    // Covers what toInt would let through or turn into 0, such as a sign, a blank or a second
    // dash.
    for (int i = 0; i < t.size(); ++i) {
        if (i != dash && !t.at(i).isDigit())
            return -1;
    }
    const int h = t.left(dash).toInt();
    const int m = t.mid(dash + 1).toInt();
    // The hour needs no limit of its own, since the sum bounds it: 24-00 is 1440 and passes, 24-01
    // is 1441 and fails.
    if (m > 59 || h * 60 + m > 24 * 60)
        return -1;
    return h * 60 + m;
}

namespace {

// Tests only the arming schedule. An alarm without a schedule list has no segments and passes.
bool analysisAlarmFits(const QCborMap &alarm)
{
    QHash<qint64, int> perDay;
    for (const QCborValue s : alarm.value(QStringLiteral("scheduleList")).toArray()) {
        const QCborMap segment = s.toMap();
        const int start = analysisMinutes(segment.value(QStringLiteral("startTime")));
        const int end = analysisMinutes(segment.value(QStringLiteral("endTime")));
        // A segment must have a length and stay within one day. From 22-00 to 06-00 is 1320 to 360
        // and is refused; it has to be sent as one segment up to 24-00 and another from 00-00 on
        // the next day.
        if (start < 0 || end < 0 || start >= end)
            return false;
        // The day's counter starts at 0 and is raised before the comparison, so exactly the
        // permitted number passes and the next one fails. Segments are counted by day wherever
        // they stand in the list.
        if (++perDay[segment.value(QStringLiteral("weekDay")).toInteger()] > kAnalysisMaxSegmentsADay)
            return false;
    }
    return true;
}

// A rule switched off may keep an area without corners: what the tab writes
// when the operator turns a rule off with nothing drawn.
bool analysisCornersFit(const QCborValue &points, bool enabled)
{
    // Points that are missing or not a list count as no corners, which only a disabled rule may
    // have.
    const qsizetype n = points.toArray().size();
    return (n == 0 && !enabled) || (n >= kAnalysisMinCorners && n <= kAnalysisMaxCorners);
}

// A line is a flat list of four numbers, x and y of one end and then of the other.
bool analysisLineFits(const QCborValue &line)
{
    const QCborArray l = line.toArray();
    if (l.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        // Integers are converted to double; anything that is not a number becomes -1 and fails the
        // test below.
        const double v = l.at(i).toDouble(-1);
        // Even indexes are x values and go against the picture's width, odd ones are y values and
        // go against its height. The test is written as a negated "in range" so that NaN, for
        // which all such comparisons are false, is refused too.
        if (!(v >= 0 && v <= (i % 2 ? kAnalysisPictureHeight : kAnalysisPictureWidth)))
            return false;
    }
    return true;
}

// A line's direction: 1 or 2, and 3 (both ways) where the rule's ability
// counts crossings both ways.
bool analysisDirectionFits(const QCborValue &v, bool bothWays = false)
{
    return v.isInteger() && (v.toInteger() == 1 || v.toInteger() == 2 || (bothWays && v.toInteger() == 3));
}

// Selects which keys of an entry analysisEntryFits looks at. Left and moved objects share one
// shape, as their entries are checked alike; None is for a rule without areas or lines, where only
// the schedule is checked.
enum class AnalysisShape { Perimeter, TripWire, MultiTripWire, Loiter, MultiLoiter, Object, None };

// One area or line against the ability of its type.
bool analysisEntryFits(AnalysisShape shape, const QCborMap &ability, const QCborMap &e, bool enabled)
{
    const auto value = [&e](const char *key) { return e.value(QLatin1String(key)); };
    const bool bothWays = ability.value(QStringLiteral("bidirection")).toBool();
    // The object and group-loitering shapes are not tested for a target type, so a range for it in
    // their ability has no effect here.
    if (shape != AnalysisShape::Object && shape != AnalysisShape::MultiLoiter
        && !inAbilityRange(ability, "targetType", value("targetType")))
        return false;
    // Applies to all shapes, but only restricts something where the ability offers a size range.
    if (!inAbilityRange(ability, "minSize", value("minSize")) || !inAbilityRange(ability, "maxSize", value("maxSize")))
        return false;
    switch (shape) {
    case AnalysisShape::Perimeter:
        return analysisCornersFit(value("points"), enabled);
    case AnalysisShape::TripWire:
        return analysisLineFits(value("line")) && analysisDirectionFits(value("direction"), bothWays);
    // Both lines and both directions are required; a write with only the first line is refused,
    // because a missing line2 reads as an empty list.
    case AnalysisShape::MultiTripWire:
        return analysisLineFits(value("line")) && analysisLineFits(value("line2"))
                && analysisDirectionFits(value("direction"), bothWays)
                && analysisDirectionFits(value("direction2"), bothWays)
                && inAbilityRange(ability, "crossingTime", value("crossingTime"));
    case AnalysisShape::Loiter:
        return analysisCornersFit(value("points"), enabled) && inAbilityRange(ability, "time", value("time"));
    case AnalysisShape::MultiLoiter:
        return analysisCornersFit(value("points"), enabled) && inAbilityRange(ability, "time", value("time"))
                && inAbilityRange(ability, "minPeoples", value("minPeoples"))
                && inAbilityRange(ability, "maxPeoples", value("maxPeoples"));
    case AnalysisShape::Object:
        return analysisCornersFit(value("points"), enabled) && inAbilityRange(ability, "time", value("time"));
    // analysisRulesFit skips the entries of this shape before it gets here; the case keeps the
    // switch complete.
    case AnalysisShape::None:
        break;
    }
    return true;
}

// Builds the check for one rule kind. The returned function runs on each write of that kind, and
// the first rule or entry that does not fit refuses the whole write.
WriteCheckIn analysisRulesFit(const char *abilityGroup, const char *infoKey, const char *listKey, AnalysisShape shape)
{
    // Copies the texts into QStrings for the lambda to hold by value. The check is called long
    // after this function returns, and addRuleKind passes a pointer into a local string that is
    // gone by then.
    const QString group = QString::fromLatin1(abilityGroup);
    const QString info = QString::fromLatin1(infoKey);
    const QString list = QString::fromLatin1(listKey);
    return [group, info, list, shape](SimContext &ctx, const TelvarDevice &device, int channelId,
                                      const QCborMap &written) {
        // Read on each write and not once at registration, because the ability depends on the
        // device and channel and may come from a stored record.
        const QCborMap ability = analysisAbility(ctx, device, channelId, group);
        const QCborArray rules = written.value(info).toMap().value(QStringLiteral("ruleList")).toArray();
        if (rules.size() > kAnalysisMaxRules)
            return false;
        const QCborMap areaNum = ability.value(QStringLiteral("areaNum")).toMap();
        for (const QCborValue r : rules) {
            const QCborMap rule = r.toMap();
            const QCborMap alarm = rule.value(QStringLiteral("alarm")).toMap();
            // The schedule is checked even when the rule is switched off; only the demand for
            // corners is relaxed for disabled rules.
            if (!analysisAlarmFits(alarm))
                return false;
            const bool enabled = alarm.value(QStringLiteral("enable")).toBool();
            // Such a rule has no entry list, and its list key is empty, so the checks below have
            // nothing to read.
            if (shape == AnalysisShape::None)
                continue;
            const QCborArray entries = rule.value(list).toArray();
            // Lines are limited by the same areaNum.max as areas. If the ability does not give it,
            // the limit is 0 and only an empty list passes.
            if (entries.size() > areaNum.value(QStringLiteral("max")).toInteger())
                return false;
            for (const QCborValue e : entries) {
                if (!analysisEntryFits(shape, ability, e.toMap(), enabled))
                    return false;
            }
        }
        return true;
    };
}

// People counting: the clear mode, the region type and, for a counting
// line, its direction and end points.
bool humanCountFits(SimContext &, const TelvarDevice &, int, const QCborMap &written)
{
    const QCborArray items = written.value(QStringLiteral("humanCountTonfigParamList")).toArray();
    if (items.size() > kAnalysisMaxRules)
        return false;
    for (const QCborValue i : items) {
        const QCborMap item = i.toMap();
        // The default of -1 lies outside both ranges, so a missing mode or region type is refused
        // like a wrong one. Modes 1 to 5 and region types 0 to 2 are accepted.
        const qint64 mode = item.value(QStringLiteral("clearCountMode")).toInteger(-1);
        const qint64 region = item.value(QStringLiteral("regionType")).toInteger(-1);
        if (mode < 1 || mode > 5 || region < 0 || region > 2)
            return false;
        // Both numbers must be present and not negative; 0 is accepted.
        if (item.value(QStringLiteral("alarmThreshold")).toInteger(-1) < 0
            || item.value(QStringLiteral("initSettingValue")).toInteger(-1) < 0)
            return false;
        // Only region type 1 is counted at a line, so other types may leave line and direction
        // out. The direction check runs without its both-ways argument, which makes 3 invalid
        // here.
        if (region == 1
            && (!analysisLineFits(item.value(QStringLiteral("line")))
                || !analysisDirectionFits(item.value(QStringLiteral("direction")))))
            return false;
        // Only upper limits: points and extra coordinates may be missing or empty, whatever the
        // region type.
        if (item.value(QStringLiteral("points")).toArray().size() > kAnalysisMaxCorners
            || item.value(QStringLiteral("extraCoords")).toArray().size() > 4)
            return false;
        if (!analysisAlarmFits(item.value(QStringLiteral("alarm")).toMap()))
            return false;
    }
    return true;
}

// A rule kind's three requests: its ability ("<group>_ability"), its
// parameters, and their write, which must fit the ability.
template<class AbilityReq, class AbilityResp, class GetReq, class GetResp, class SetReq, class SetResp>
void addRuleKind(SimHandlerRegistry &r, const char *group, const char *infoKey, const char *listKey, AnalysisShape shape)
{
    // The ability group's name is derived from the rule group's, so the type defaults must hold
    // both names in this form: "analysis_loiter" goes with "analysis_loiter_ability".
    const std::string ability = std::string(group) + "_ability";
    addGet<AbilityReq, AbilityResp>(r, ability.c_str(), "");
    addGet<GetReq, GetResp>(r, group, "");
    // The write is checked against the same ability group that the first request reads, so a
    // client that keeps to the ability it was given passes the range checks.
    addSetIn<SetReq, SetResp>(r, group, analysisRulesFit(ability.c_str(), infoKey, listKey, shape));
}

} // namespace

// The info and list keys must be spelled as in the records. A wrong key raises no error:
// analysisRulesFit would read an empty list and accept the write without checking its rules.
void registerAnalysisHandlers(SimHandlerRegistry &r)
{
    addRuleKind<TelvarGetInvadeAbilityRequestMessage, TelvarGetInvadeAbilityResponseMessage,
                TelvarGetPerimeterParamRequestMessage, TelvarGetPerimeterParamResponseMessage,
                TelvarSetPerimeterParamRequestMessage, TelvarSetPerimeterParamResponseMessage>(
            r, "analysis_invade", "perimeterParamInfo", "areaList", AnalysisShape::Perimeter);
    addRuleKind<TelvarGetTripwireAbilityRequestMessage, TelvarGetTripwireAbilityResponseMessage,
                TelvarGetTripWireParamRequestMessage, TelvarGetTripWireParamResponseMessage,
                TelvarSetTripWireParamRequestMessage, TelvarSetTripWireParamResponseMessage>(
            r, "analysis_tripwire", "tripWireParamInfo", "lineList", AnalysisShape::TripWire);
    // Shares its info and list keys with the single trip wire; the records are kept apart by the
    // group name alone.
    addRuleKind<TelvarGetMultiTripwireAbilityRequestMessage, TelvarGetMultiTripwireAbilityResponseMessage,
                TelvarGetMultiTripWireParamRequestMessage, TelvarGetMultiTripWireParamResponseMessage,
                TelvarSetMultiTripWireParamRequestMessage, TelvarSetMultiTripWireParamResponseMessage>(
            r, "analysis_multi_tripwire", "tripWireParamInfo", "lineList", AnalysisShape::MultiTripWire);
    addRuleKind<TelvarGetLoiterAbilityRequestMessage, TelvarGetLoiterAbilityResponseMessage,
                TelvarGetLoiterParamRequestMessage, TelvarGetLoiterParamResponseMessage,
                TelvarSetLoiterParamRequestMessage, TelvarSetLoiterParamResponseMessage>(
            r, "analysis_loiter", "loiterParamInfo", "areaList", AnalysisShape::Loiter);
    addRuleKind<TelvarGetMultiLoiterAbilityRequestMessage, TelvarGetMultiLoiterAbilityResponseMessage,
                TelvarGetMultiLoiterParamRequestMessage, TelvarGetMultiLoiterParamResponseMessage,
                TelvarSetMultiLoiterParamRequestMessage, TelvarSetMultiLoiterParamResponseMessage>(
            r, "analysis_multi_loiter", "loiterParamInfo", "areaList", AnalysisShape::MultiLoiter);
    addRuleKind<TelvarGetObjLeftAbilityRequestMessage, TelvarGetObjLeftAbilityResponseMessage,
                TelvarGetObjLeftParamRequestMessage, TelvarGetObjLeftParamResponseMessage,
                TelvarSetObjLeftParamRequestMessage, TelvarSetObjLeftParamResponseMessage>(
            r, "analysis_obj_left", "objLeftParamInfo", "areaList", AnalysisShape::Object);
    addRuleKind<TelvarGetObjMovedAbilityRequestMessage, TelvarGetObjMovedAbilityResponseMessage,
                TelvarGetObjMovedParamRequestMessage, TelvarGetObjMovedParamResponseMessage,
                TelvarSetObjMovedParamRequestMessage, TelvarSetObjMovedParamResponseMessage>(
            r, "analysis_obj_moved", "objMovedParamInfo", "areaList", AnalysisShape::Object);
    // The list key can stay empty, since shape None never reads a list.
    addRuleKind<TelvarGetSignalBadAbilityRequestMessage, TelvarGetSignalBadAbilityResponseMessage,
                TelvarGetSignalBadParamRequestMessage, TelvarGetSignalBadParamResponseMessage,
                TelvarSetSignalBadParamRequestMessage, TelvarSetSignalBadParamResponseMessage>(
            r, "analysis_signal_bad", "signalBadParamInfo", "", AnalysisShape::None);
    // Registered by hand and not through addRuleKind, because the counting record is a list of
    // items directly under its key, with no ruleList, and needs humanCountFits as its check.
    addGet<TelvarGetHumanCountAbilityRequestMessage, TelvarGetHumanCountAbilityResponseMessage>(
            r, "analysis_human_count_ability", "");
    addGet<TelvarGetHumanCountConfigParamRequestMessage, TelvarGetHumanCountConfigParamResponseMessage>(
            r, "analysis_human_count", "");
    addSetIn<TelvarSetHumanCountConfigParamRequestMessage, TelvarSetHumanCountConfigParamResponseMessage>(
            r, "analysis_human_count", humanCountFits);
}

namespace {

// ---- demo ----

// Puts v at path (keys, and list indexes that exist) inside root.
QCborValue analysisPut(const QCborValue &root, const QVariantList &path, const QCborValue &v)
{
    // End of the recursion: the value takes the place of whatever stood here.
    if (path.isEmpty())
        return v;
    // Handles one step of the path and leaves the rest to the recursive call. The root is not
    // changed; a new value is built on the way back, so callers must assign the result.
    const QVariant head = path.first();
    if (head.type() == QVariant::String) {
        QCborMap m = root.toMap();
        // A key that does not exist yet is created, and so are the maps below it, because an
        // undefined value reads as an empty map.
        m.insert(head.toString(), analysisPut(m.value(head.toString()), path.mid(1), v));
        return m;
    }
    QCborArray a = root.toArray();
    const int i = head.toInt();
    // An index outside the list changes nothing; lists are never extended. On an empty record the
    // path "ruleList", 0, "alarm" therefore leaves just an empty ruleList.
    if (i >= 0 && i < a.size())
        a[i] = analysisPut(a.at(i), path.mid(1), v);
    return a;
}

// Keeps the corners in the order given, as maps with x and y stored as doubles.
QCborArray analysisCorners(std::initializer_list<std::pair<double, double>> corners)
{
    QCborArray points;
    for (const auto &c : corners)
        points.append(QCborMap{{QStringLiteral("x"), c.first}, {QStringLiteral("y"), c.second}});
    return points;
}

// Weekdays (Monday to Friday, the device's 1 to 5) from 07-00 to 19-00.
QCborArray analysisWorkdays()
{
    QCborArray list;
    // One segment a day, from minute 420 to minute 1140, which stays within what analysisAlarmFits
    // accepts.
    for (int day = 1; day <= 5; ++day)
        list.append(QCborMap{{QStringLiteral("weekDay"), day},
                             {QStringLiteral("startTime"), QStringLiteral("07-00")},
                             {QStringLiteral("endTime"), QStringLiteral("19-00")}});
    return list;
}

} // namespace

// "Gate Entrance" has a rule of every type in use (two intrusion areas, a
// cordon line crossed from its second side, a dual cordon, a counting line);
// "Yard North" cannot count people; "Library Lobby" has every library off,
// so it shows no analysis tab.
void seedAnalysisDemo(SimSeedPlan &plan)
{
    // The device and channel pointers used below go into these two vectors. They stay valid
    // because only the parameter rows grow in this function.
    const std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    const std::vector<TelvarChannel> &channels = plan.rows<TelvarChannel>(simcollection::kChannel);
    std::vector<SimDeviceParam> &params = plan.rows<SimDeviceParam>(simcollection::kDeviceParam);
    // Finds a device by name and its first channel. The device is handed back through the
    // reference and can be set even when the result is null, so callers use it only after testing
    // the channel.
    const auto firstChannel = [&](const char *name, const TelvarDevice *&device) -> const TelvarChannel * {
        device = nullptr;
        for (const TelvarDevice &d : devices) {
            if (d.get_device_name() == name)
                device = &d;
        }
        if (!device)
            return nullptr;
        // The first channel is recognised by its uid, the device's uid with "#1" added:
        // "ipc-001#1" for "Gate Entrance", the first demo device.
        const std::string uid = device->get_device_uid() + "#1";
        for (const TelvarChannel &c : channels) {
            if (c.get_channel_uid() == uid)
                return &c;
        }
        return nullptr;
    };
    // Gives an empty map when the type does not have the group, so the changes made afterwards
    // start from nothing instead of failing.
    const auto defaultsOf = [](const TelvarDevice &d, const char *group) {
        const TypeDefaults &type = typeDefaults(d.get_device_type_id());
        const auto g = type.groups.find(QString::fromLatin1(group));
        return g == type.groups.end() ? QCborMap() : g->second.record;
    };
    // Appends the row directly, without the checks a client's write passes. Values seeded here
    // must therefore be kept within the limits by hand.
    const auto keep = [&](const TelvarDevice &d, const TelvarChannel &c, const char *group, QCborValue record) {
        SimDeviceParam p;
        p.device_id = d.get_id();
        p.channel_id = c.get_id();
        p.group = group;
        // The record is stored as CBOR bytes. It should be the complete record, which is why the
        // callers start from the type's defaults and change single values.
        p.values = record.toCbor();
        params.push_back(p);
    };
    // Sets the enabled flag of the libraries in the type's "intelligence" record to what the given
    // function answers for the library's id. Their number and order stay the same.
    const auto libsWith = [&](const TelvarDevice &d, const std::function<bool(qint64)> &enabled) {
        QCborValue record = defaultsOf(d, "intelligence");
        const QCborArray libs = record.toMap().value(QStringLiteral("libs")).toArray();
        for (int i = 0; i < libs.size(); ++i) {
            const qint64 id = libs.at(i).toMap().value(QStringLiteral("libId")).toInteger();
            // The loop index is the path step into the list, so it must count the same list that
            // the record holds.
            record = analysisPut(record, {QStringLiteral("libs"), i, QStringLiteral("enabled")}, enabled(id));
        }
        return record;
    };
    const QString rule0 = QStringLiteral("ruleList");

    const TelvarDevice *gate = nullptr;
    if (const TelvarChannel *c = firstChannel("Gate Entrance", gate)) {
        // Pairs of record group and info key, which have to agree with those in
        // registerAnalysisHandlers; otherwise the seeded values land under a key that the requests
        // do not use.
        const struct { const char *group; const char *key; } kRules[] = {
            {"analysis_invade", "perimeterParamInfo"},   {"analysis_tripwire", "tripWireParamInfo"},
            {"analysis_multi_tripwire", "tripWireParamInfo"}, {"analysis_loiter", "loiterParamInfo"},
            {"analysis_multi_loiter", "loiterParamInfo"}, {"analysis_obj_left", "objLeftParamInfo"},
            {"analysis_obj_moved", "objMovedParamInfo"}, {"analysis_signal_bad", "signalBadParamInfo"},
        };
        for (const auto &r : kRules) {
            const QString key = QString::fromLatin1(r.key);
            QCborValue record = defaultsOf(*gate, r.group);
            // Only the first rule is changed. Should the defaults have no rule, the list stays
            // empty and the rule remains unset.
            record = analysisPut(record, {key, rule0, 0, QStringLiteral("alarm"), QStringLiteral("enable")}, true);
            record = analysisPut(record, {key, rule0, 0, QStringLiteral("uploadInfo")}, true);
            record = analysisPut(record, {key, rule0, 0, QStringLiteral("alarm"), QStringLiteral("scheduleList")},
                                 analysisWorkdays());
            if (qstrcmp(r.group, "analysis_invade") == 0) {
                // The default area serves as the pattern for both new ones, so sizes and other
                // values not set below stay as the type has them.
                const QCborMap first = record.toMap().value(key).toMap().value(rule0).toArray().at(0).toMap()
                                               .value(QStringLiteral("areaList")).toArray().at(0).toMap();
                QCborMap left = first;
                left.insert(QStringLiteral("areaId"), 1);
                left.insert(QStringLiteral("points"),
                            analysisCorners({{160, 300}, {860, 300}, {860, 980}, {160, 980}}));
                QCborMap right = first;
                right.insert(QStringLiteral("areaId"), 2);
                // Differs from the left area in its target type and has five corners instead of
                // four, so the demo shows two distinct areas.
                right.insert(QStringLiteral("targetType"), 1);
                right.insert(QStringLiteral("points"),
                             analysisCorners({{1060, 300}, {1760, 300}, {1760, 980}, {1300, 1040}, {1060, 980}}));
                // Replaces the list as a whole, since analysisPut cannot add a second entry to a
                // list of one.
                record = analysisPut(record, {key, rule0, 0, QStringLiteral("areaList")}, QCborArray{left, right});
            }
            // Changes the first line only and keeps its default end points.
            if (qstrcmp(r.group, "analysis_tripwire") == 0)
                record = analysisPut(record, {key, rule0, 0, QStringLiteral("lineList"), 0, QStringLiteral("direction")}, 2);
            keep(*gate, *c, r.group, record);
        }
        // The key is written exactly as humanCountFits reads it; a different spelling would create
        // a second list beside the real one.
        const QString hc = QStringLiteral("humanCountTonfigParamList");
        QCborValue counting = defaultsOf(*gate, "analysis_human_count");
        counting = analysisPut(counting, {hc, 0, QStringLiteral("enable")}, true);
        counting = analysisPut(counting, {hc, 0, QStringLiteral("osdEnable")}, true);
        counting = analysisPut(counting, {hc, 0, QStringLiteral("alarm"), QStringLiteral("enable")}, true);
        counting = analysisPut(counting, {hc, 0, QStringLiteral("alarmThreshold")}, 40);
        // A level line: y is 620 at both ends and x runs from 300 to 1620. The numbers are written
        // as doubles, so they are stored that way.
        counting = analysisPut(counting, {hc, 0, QStringLiteral("line")}, QCborArray{300.0, 620.0, 1620.0, 620.0});
        keep(*gate, *c, "analysis_human_count", counting);
    }

    const TelvarDevice *yard = nullptr;
    if (const TelvarChannel *c = firstChannel("Yard North", yard)) {
        // Switches on all libraries except the one with id 9, including those the type's defaults
        // have off.
        keep(*yard, *c, "intelligence", libsWith(*yard, [](qint64 id) { return id != 9; }));
        QCborValue ability = defaultsOf(*yard, "analysis_human_count_ability");
        // Changes the ability and not the parameters, so what this channel reports as possible
        // differs from other cameras of its type.
        ability = analysisPut(ability, {QStringLiteral("ability"), QStringLiteral("enable")}, false);
        ability = analysisPut(ability, {QStringLiteral("ability"), QStringLiteral("humanCount")}, false);
        keep(*yard, *c, "analysis_human_count_ability", ability);
    }

    const TelvarDevice *lobby = nullptr;
    // Switches the libraries off but stores no rule records, so the analysis groups of this
    // channel stay at the type's defaults.
    if (const TelvarChannel *c = firstChannel("Library Lobby", lobby))
        keep(*lobby, *c, "intelligence", libsWith(*lobby, [](qint64) { return false; }));
}

// The other cameras the demo's people-counting areas count with have their
// counting line too, across the passage.
void seedCountingLinesDemo(SimSeedPlan &plan)
{
    const std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    const std::vector<TelvarChannel> &channels = plan.rows<TelvarChannel>(simcollection::kChannel);
    std::vector<SimDeviceParam> rows;
    for (const char *name : {"Gate Exit", "Office Reception"}) {
        const auto device = std::find_if(devices.begin(), devices.end(),
                                         [&](const TelvarDevice &d) { return d.get_device_name() == name; });
        // A camera that is not in the plan is passed over, so the function also works with a
        // reduced device list.
        if (device == devices.end())
            continue;
        const auto channel = std::find_if(channels.begin(), channels.end(), [&](const TelvarChannel &c) {
            return c.get_channel_uid() == device->get_device_uid() + "#1";
        });
        const TypeDefaults &type = typeDefaults(device->get_device_type_id());
        const auto defaults = type.groups.find(QStringLiteral("analysis_human_count"));
        // Both results are tested before either is used. Without a first channel or a default
        // counting record there is nothing to attach the line to, and the camera is skipped.
        if (channel == channels.end() || defaults == type.groups.end())
            continue;
        const QString hc = QStringLiteral("humanCountTonfigParamList");
        // Works on a copy, so the shared defaults of the type are not touched.
        QCborValue counting = defaults->second.record;
        counting = analysisPut(counting, {hc, 0, QStringLiteral("enable")}, true);
        counting = analysisPut(counting, {hc, 0, QStringLiteral("osdEnable")}, true);
        // A level line at y 700, from x 240 to 1680. Unlike at "Gate Entrance", the alarm and its
        // threshold keep their default values.
        counting = analysisPut(counting, {hc, 0, QStringLiteral("line")}, QCborArray{240.0, 700.0, 1680.0, 700.0});
        SimDeviceParam p;
        p.device_id = device->get_id();
        p.channel_id = channel->get_id();
        p.group = "analysis_human_count";
        p.values = counting.toCbor();
        rows.push_back(p);
    }
    std::vector<SimDeviceParam> &params = plan.rows<SimDeviceParam>(simcollection::kDeviceParam);
    // Appends behind the existing parameter rows, so those that other seeds added remain.
    params.insert(params.end(), rows.begin(), rows.end());
}

} // namespace simdeviceparam
