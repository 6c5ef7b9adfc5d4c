// Face and object detection of camera channels ("face_detect",
// "multi_object") in the area's store (deviceparamparts.h): besides the
// generic rules, the angles 0 to 90, the listed confidences, qualities and
// snapshot modes, the matting interval 1 to 10, the pixel ranges of the
// channel's detection type, at most 8 regions of 3 to 32 corners, area
// numbers 1 to 8 each at most once, and "HH-MM" schedule texts (end after
// start, at most 8 a day). An int may hold the unset marker: the tab
// carries what it does not show.

#include "sim/handlers/deviceparam/deviceparamparts.h"

#include "dm/devicetypetable.h"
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

// Serves as two limits at once: the number of regions, and the highest area number, since
// detectParamFits tests areaId against it as well.
constexpr int kDetectMaxRegions = 8;
constexpr int kDetectMaxCorners = 32;

// A member that is absent passes, since a write need not name every member. Any other value has to
// be a CBOR integer, so text, null and even a double such as 5.0 fail. Both bounds count as
// inside: with 1 to 10, the value 10 passes and 11 fails. The unset marker passes whatever the
// range.
bool unsetOrIn(const QCborValue &v, qint64 lo, qint64 hi)
{
    if (!v.isInteger())
        return v.isUndefined();
    const qint64 x = v.toInteger();
    return x == telvar::kUnsetInt || (x >= lo && x <= hi);
}

// An empty list fits, so a channel may have no schedule at all. The first segment that breaks a
// rule ends the check.
bool detectSchedulesFit(const QCborArray &schedules)
{
    // Counts by day across the whole list, so the segments of one day need not stand next to each
    // other.
    QHash<qint64, int> perDay;
    for (const QCborValue s : schedules) {
        const QCborMap segment = s.toMap();
        // A missing or non-integer day reads as -1 and fails the test below, instead of passing as
        // day 0.
        const qint64 day = segment.value(QStringLiteral("weekDay")).toInteger(-1);
        const int start = analysisMinutes(segment.value(QStringLiteral("startTime")));
        const int end = analysisMinutes(segment.value(QStringLiteral("endTime")));
        // A negative result of analysisMinutes counts as an unusable time. Since start must lie
        // before end, a span across midnight such as 22-00 to 06-00 fails and has to be sent as
        // two segments on two days.
        if (day < 0 || day > 6 || start < 0 || end < 0 || start >= end)
            return false;
        // The count goes up before it is compared, so a day may hold exactly
        // kAnalysisMaxSegmentsADay segments and the next one fails.
        if (++perDay[day] > kAnalysisMaxSegmentsADay)
            return false;
    }
    return true;
}

// The flag separates the two callers' cases: an entry of "regions" is nothing without its polygon,
// while an area limit may come without one.
bool detectRegionFits(const QCborMap &region, bool mayBeEmpty)
{
    const QCborArray points = region.value(QStringLiteral("points")).toArray();
    // A missing "points" member, or one that is not an array, also reads as empty and takes this
    // way out.
    if (points.isEmpty())
        return mayBeEmpty;
    if (points.size() < kAnalysisMinCorners || points.size() > kDetectMaxCorners)
        return false;
    for (const QCborValue p : points) {
        // Integers convert to double here; a missing or non-numeric coordinate becomes -1 and so
        // falls outside the range.
        const double x = p.toMap().value(QStringLiteral("x")).toDouble(-1);
        const double y = p.toMap().value(QStringLiteral("y")).toDouble(-1);
        // Written as a negated "inside" test so that a NaN fails too: each comparison with NaN is
        // false, which the negation turns into a refusal.
        if (!(x >= 0 && x <= 10000 && y >= 0 && y <= 10000))
            return false;
    }
    return true;
}

// One pixel member of the param and its bounds, both inclusive. The key is a bare pointer, so it
// has to point to a string literal.
struct PixelRange
{
    const char *key;
    int lo;
    int hi;
};

// The detection type of a channel: the device's on a kind whose faces one
// channel detects (the face camera), else the channel's type.
int detectionType(SimContext &ctx, const TelvarDevice &device, int channelId)
{
    if (DeviceTypeTable::facts(device.get_device_type_id()).faceChannel != 0)
        return device.get_device_type_id();
    // A channel that is not found falls back to the device's type, so pixelRanges gets a type in
    // either case.
    const TelvarChannel *channel = ctx.store.table<TelvarChannel>(simcollection::kChannel).find(channelId);
    return channel ? channel->get_channel_type_id() : device.get_device_type_id();
}

// Starts from the widest ranges and narrows some of them by type. The lines below address the
// entries by index, so the order of this list matters: the even places hold the minimum members,
// the odd ones the maximum members.
std::vector<PixelRange> pixelRanges(int type)
{
    std::vector<PixelRange> ranges = {{"faceMinPixel", 1, 2000},     {"faceMaxPixel", 1, 2000},
                                      {"fullbodyMinPixel", 1, 2000}, {"fullbodyMaxPixel", 1, 2000},
                                      {"plateMinPixel", 1, 2000},    {"plateMaxPixel", 1, 2000},
                                      {"vehicleMinPixel", 1, 2000},  {"vehicleMaxPixel", 1, 2000}};
    // The thermal cameras and the face-and-plate cameras take faces and
    // bodies from 30 pixels up.
    if (DeviceTypeTable::has(type, DeviceCap::Thermal) || DeviceTypeTable::has(type, DeviceCap::Face | DeviceCap::Plate)) {
        // Only the minimum members change; the maximum ones keep 1 to 2000. On these types a
        // faceMinPixel of 20 or 500 fails, while a vehicleMinPixel of 500 still passes because its
        // upper bound is 800.
        ranges[0] = {"faceMinPixel", 30, 300};
        ranges[2] = {"fullbodyMinPixel", 30, 300};
        ranges[4] = {"plateMinPixel", 30, 300};
        ranges[6] = {"vehicleMinPixel", 30, 800};
    }
    return ranges;
}

// Tests just the members with a rule of their own, and stops at the first that fails. Since absent
// members pass, an empty param fits.
bool detectParamFits(const QCborMap &param, int type)
{
    for (const char *key : {"yawDegree", "tiltDegree", "pitchDegree"}) {
        if (!unsetOrIn(param.value(QLatin1String(key)), 0, 90))
            return false;
    }
    // The listed members take exact values only: a confidence of 60 passes, 70 does not.
    if (!unsetOrIn(param.value(QStringLiteral("mattingInterval")), 1, 10)
        || !unsetOrListed(param.value(QStringLiteral("confidence")), {30, 60, 90})
        || !unsetOrListed(param.value(QStringLiteral("mattingQuality")), {30, 60, 80, 97})
        || !unsetOrListed(param.value(QStringLiteral("snapshotMode")), {0, 1})
        || !unsetOrIn(param.value(QStringLiteral("traceMode")), 0, 16))
        return false;
    for (const PixelRange &r : pixelRanges(type)) {
        const QCborValue v = param.value(QLatin1String(r.key));
        if (!v.isUndefined() && !unsetOrIn(v, r.lo, r.hi))
            return false;
    }
    // A missing list reads as empty and passes; each region that is sent needs its polygon.
    const QCborArray regions = param.value(QStringLiteral("regions")).toArray();
    if (regions.size() > kDetectMaxRegions)
        return false;
    for (const QCborValue r : regions) {
        if (!detectRegionFits(r.toMap(), false))
            return false;
    }
    const QCborArray limits = param.value(QStringLiteral("areaLimits")).toArray();
    // Together with the range 1 to 8 this set also bounds the list's length: a ninth entry must
    // either repeat a number or leave the range.
    QSet<qint64> areas;
    for (const QCborValue l : limits) {
        const QCborMap limit = l.toMap();
        const qint64 id = limit.value(QStringLiteral("areaId")).toInteger(-1);
        if (id < 1 || id > kDetectMaxRegions || areas.contains(id))
            return false;
        areas.insert(id);
        // An area may be kept without its polygon (drawn later).
        if (!unsetOrIn(limit.value(QStringLiteral("minPixel")), 1, 2000)
            || !unsetOrIn(limit.value(QStringLiteral("maxPixel")), 1, 2000)
            || !detectRegionFits(limit.value(QStringLiteral("region")).toMap(), true))
            return false;
    }
    return detectSchedulesFit(param.value(QStringLiteral("schedules")).toArray());
}

// Adapts detectParamFits to the check that addSetIn takes. The type is looked up for each write,
// because the same pixel value can fit one channel and not another.
bool detectFits(SimContext &ctx, const TelvarDevice &device, int channelId, const QCborMap &written)
{
    return detectParamFits(written.value(QStringLiteral("param")).toMap(), detectionType(ctx, device, channelId));
}

} // namespace

// Both groups share one check, as their params use the same member names. The commands that read
// them are registered in registerHandlers of deviceparam.cpp.
void registerDetectionHandlers(SimHandlerRegistry &r)
{
    addSetIn<TelvarSetFaceDetectParamsRequestMessage, TelvarSetFaceDetectParamsResponseMessage>(r, "face_detect",
                                                                                               detectFits);
    addSetIn<TelvarSetAIMultilObjectDetectParamsRequestMessage, TelvarSetAIMultilObjectDetectParamsResponseMessage>(
            r, "multi_object", detectFits);
}

namespace {

// ---- demo ----

QCborMap demoRegion(double x0, double y0, double x1, double y1)
{
    QCborArray points;
    // The corners go round the rectangle, so its outline does not cross itself. Swapping the last
    // two would give a bow tie.
    for (const auto &p : {std::make_pair(x0, y0), std::make_pair(x1, y0), std::make_pair(x1, y1), std::make_pair(x0, y1)}) {
        QCborMap point;
        point.insert(QStringLiteral("x"), p.first);
        point.insert(QStringLiteral("y"), p.second);
        points.append(point);
    }
    QCborMap region;
    region.insert(QStringLiteral("regionId"), telvar::kUnsetInt);
    region.insert(QStringLiteral("points"), points);
    return region;
}

// A detection record of a demo channel: the type's defaults with the
// param's members replaced.
SimDeviceParam demoDetection(const TelvarDevice &device, const TelvarChannel &channel, const QString &group,
                             const std::function<void(QCborMap &param)> &edit)
{
    const TypeDefaults &type = typeDefaults(device.get_device_type_id());
    // Throws std::out_of_range when the device's type has no such group, so a demo record can only
    // be made for a group in the type's defaults.
    QCborMap record = type.groups.at(group).record;
    // This is a copy of the nested map, so the edited param has to be put back into the record
    // below.
    QCborMap param = record.value(QStringLiteral("param")).toMap();
    edit(param);
    record.insert(QStringLiteral("param"), param);
    SimDeviceParam row;
    row.device_id = device.get_id();
    row.channel_id = channel.get_id();
    row.group = group.toStdString();
    row.values = record.toCborValue().toCbor();
    return row;
}

} // namespace

// Detection records of the face camera (numbered areas 1 to 8), the
// thermal camera and the face-detection panel.
void seedDetectionDemo(SimSeedPlan &plan)
{
    // These rows go straight into the plan and pass no write check, so the numbers below have to
    // keep to the ranges of detectParamFits by themselves.
    std::vector<SimDeviceParam> &params = plan.rows<SimDeviceParam>(simcollection::kDeviceParam);
    const auto find = [&](const char *name) { return simSeedDevice(plan, name); };
    const auto firstChannel = [&](const TelvarDevice &d) { return simSeedFirstChannel(plan, &d); };
    if (const TelvarDevice *camera = find("Canteen Face Camera")) {
        if (const TelvarChannel *channel = firstChannel(*camera)) {
            params.push_back(demoDetection(*camera, *channel, QStringLiteral("multi_object"), [](QCborMap &param) {
                QCborArray limits;
                for (int area = 1; area <= 8; ++area) {
                    // Lays the areas out in two rows of four, 400 wide at steps of 460. Area 6 has
                    // (6 - 1) % 4 = 1, so x is 500 and y is 560, and its rectangle reaches to 900
                    // and 1000.
                    const double x = 40 + (area - 1) % 4 * 460;
                    const double y = area <= 4 ? 60 : 560;
                    QCborMap limit;
                    limit.insert(QStringLiteral("areaId"), area);
                    // Gives each area limits of its own, so that mixed-up areas show: 35 and 320
                    // for area 1, up to 70 and 460 for area 8.
                    limit.insert(QStringLiteral("minPixel"), 30 + area * 5);
                    limit.insert(QStringLiteral("maxPixel"), 300 + area * 20);
                    limit.insert(QStringLiteral("region"), demoRegion(x, y, x + 400, y + 440));
                    limits.append(limit);
                }
                param.insert(QStringLiteral("areaLimits"), limits);
            }));
        }
    }
    if (const TelvarDevice *thermal = find("Office Roof Thermal")) {
        if (const TelvarChannel *channel = firstChannel(*thermal)) {
            params.push_back(demoDetection(*thermal, *channel, QStringLiteral("multi_object"), [](QCborMap &param) {
                // Both values lie within the narrower thermal ranges, 30 to 300 for faces and 30
                // to 800 for vehicles.
                param.insert(QStringLiteral("faceMinPixel"), 60);
                param.insert(QStringLiteral("vehicleMinPixel"), 120);
                param.insert(QStringLiteral("regions"), QCborArray{demoRegion(300, 200, 1600, 900)});
            }));
        }
    }
    if (const TelvarDevice *panel = find("Staff Door Panel")) {
        if (const TelvarChannel *channel = firstChannel(*panel)) {
            params.push_back(demoDetection(*panel, *channel, QStringLiteral("face_detect"), [](QCborMap &param) {
                param.insert(QStringLiteral("faceMinPixel"), 80);
                param.insert(QStringLiteral("regions"), QCborArray{demoRegion(500, 150, 1400, 950)});
            }));
        }
    }
}

} // namespace simdeviceparam
