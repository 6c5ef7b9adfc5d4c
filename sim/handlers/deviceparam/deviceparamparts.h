#pragma once

// The parts of the device-parameter area (../deviceparam.h), for its own
// files only: the types' defaults, the target rules every command passes,
// the generic store of groups and the registration of a group's classes,
// which each tab group's file (write, upgrade, analysis, recorder,
// detection, face panel, thermal, sensor) builds on.

#include "sim/handlers/deviceparam.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/deviceparamerrors.h"
#include "message/telvarerrorcode.h"
#include "message/thermalerrors.h"
#include "sim/handlers/device/device.h"
#include "sim/simhandlers.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

class SimSeedPlan;
class SimServer;

namespace simdeviceparam {

// The bounds of an analysis rule (analysis.cpp) that the detection writes
// share: rules, corners of an area, segments of a day, the drawing space.
constexpr int kAnalysisMaxRules = 16;
constexpr int kAnalysisMaxCorners = 10;
constexpr int kAnalysisMinCorners = 3;
constexpr int kAnalysisMaxSegmentsADay = 8;
constexpr int kAnalysisPictureWidth = 1920;
constexpr int kAnalysisPictureHeight = 1080;

// What a face panel's scene takes, by the upload's content: 1 jpg, 2 png
// within the terminal's screen (its size read from the header only), 0 for
// anything else; a tone is a WAV file.
int scenePictureFormat(const QByteArray &content);
bool sceneToneFits(const QByteArray &content);

constexpr int kMaxNameChars = 64;

// ---- per-type defaults (sim/defaults/*.json) ----

struct GroupDefaults
{
    bool channelLevel = true;
    QCborMap record;
    // key -> {"min", "max"} or {"list"}: checked at any depth of a write.
    QCborMap abilities;
};

struct TypeDefaults
{
    QCborMap base;
    int webPort = 80;
    bool upgradable = false;
    // The package suffixes an upgradable type takes ("bin" unless listed).
    QStringList upgradeSuffixes;
    std::map<QString, GroupDefaults> groups;
};

struct DefaultsBook
{
    std::map<int, TypeDefaults> byType;
    TypeDefaults none; // a type no file names: base parameters only
};

const DefaultsBook &defaults();
const TypeDefaults &typeDefaults(int typeCode);

// ---- the target of a command ----

struct Target
{
    const TelvarDevice *device = nullptr;
    const TelvarChannel *channel = nullptr;
};

QCborMap fieldsOf(const TelvarData &message);
// The values of record under the keys message's class declares: what an
// answer takes of a stored group.
QCborMap declaredOf(const TelvarData &message, const QCborMap &record);
// Rules up to the device's state, for a device and optionally one of its
// channels. 0 or the code to answer.
int checkTarget(SimContext &ctx, const Target &t, bool write);
// The CMU id, channel UID and device id a command names.
int resolveTarget(SimContext &ctx, const QCborMap &fields, bool channelLevel, Target &t);
// The device of a uid, for the commands that name devices so.
const TelvarDevice *deviceByUid(SimContext &ctx, const std::string &uid);

// ---- the generic store ----

SimTable<SimDeviceParam> &paramTable(SimStore &store);
// The stored group of a device (channel -1) or channel, by the store's
// index; null until a write stores one.
const SimDeviceParam *storedParam(SimStore &store, int deviceId, int channelId, const QString &group);
// The stored record, or the type's default.
QCborMap groupRecord(SimStore &store, const GroupDefaults &g, int deviceId, int channelId, const QString &group);
// Stores the group's whole record for the device (channel -1) or channel.
bool storeGroup(SimStore &store, int deviceId, int channelId, const QString &group, const QCborMap &record);
// The base parameters: the type's defaults with what a write stored.
QCborMap baseRecord(SimStore &store, const TelvarDevice &device);

bool sameKind(const QCborValue &a, const QCborValue &b);
bool inAbility(const QCborMap &abilities, const QString &key, const QCborValue &v);
// A written value against the stored one: same keys (none added), same
// kinds, each number within its ability. Lists take any length; each entry
// is checked against the stored first entry.
bool valueFits(const QCborValue &stored, const QCborValue &written, const QCborMap &abilities, const QString &key);
const QStringList &targetKeys();
// A written integer that is unset or one of the allowed values (an absent
// key passes too): the forms send the fields they do not show unset.
bool unsetOrListed(const QCborValue &v, std::initializer_list<qint64> allowed);

// ---- a group's classes ----

// A write's own rules beyond the abilities: the stored record and the
// written fields; false refuses the write (-8).
using WriteCheck = std::function<bool(const QCborMap &record, const QCborMap &written)>;
// Adjusts the written fields against the stored record before they are kept.
using WriteMerge = std::function<void(const QCborMap &record, QCborMap &written)>;
// A write's rules that need the device's other groups (its abilities):
// false refuses the write (-8).
using WriteCheckIn = std::function<bool(SimContext &ctx, const TelvarDevice &device, int channelId,
                                        const QCborMap &written)>;
// Takes out of an answer what no client may read.
using AnswerRedact = std::function<void(QCborMap &answer)>;

struct GroupSpec
{
    QString group;
    std::string cmd; // empty: the class carries no command
    WriteCheck check;
    WriteMerge merge;
    AnswerRedact redact;
    WriteCheckIn checkIn;
    // Like merge, but before any check: the written fields that stand for
    // "keep the stored value" take it, so the checks see what is kept.
    WriteMerge keep;
};

template<class Req, class Resp>
int getParam(SimContext &ctx, const GroupSpec &spec, const Req &req, Resp &resp, bool write)
{
    if (req.getCmd() != spec.cmd)
        return TelvarError::UnknownRequest;
    const QCborMap fields = fieldsOf(req);
    Target t;
    // The level decides whether a channel must be named; the type's file
    // decides it, so look the device up first.
    const TelvarDevice *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(
            int(fields.value(QStringLiteral("device_id")).toInteger(telvar::kUnsetInt)));
    const TypeDefaults &type = typeDefaults(device ? device->get_device_type_id() : telvar::kUnsetInt);
    const auto group = type.groups.find(spec.group);
    const bool channelLevel = group == type.groups.end() || group->second.channelLevel;
    if (const int code = resolveTarget(ctx, fields, channelLevel, t))
        return code;
    if (const int code = checkTarget(ctx, t, write))
        return code;
    if (group == type.groups.end())
        return TelvarError::Unsupported;
    const int channelId = channelLevel && t.channel ? t.channel->get_id() : -1;
    QCborMap record = groupRecord(ctx.store, group->second, t.device->get_id(), channelId, spec.group);
    if (write) {
        QCborMap written = fields;
        for (const QString &k : targetKeys())
            written.remove(k);
        if (spec.keep)
            spec.keep(record, written);
        for (auto it = written.begin(); it != written.end(); ++it) {
            const QString key = it.key().toString();
            if (!record.contains(it.key()) || !valueFits(record.value(it.key()), it.value(), group->second.abilities, key))
                return TelvarError::InvalidParam;
        }
        if (spec.check && !spec.check(record, written))
            return TelvarError::InvalidParam;
        if (spec.checkIn && !spec.checkIn(ctx, *t.device, channelId, written))
            return TelvarError::InvalidParam;
        if (spec.merge)
            spec.merge(record, written);
        for (auto it = written.begin(); it != written.end(); ++it)
            record.insert(it.key(), it.value());
        return storeGroup(ctx.store, t.device->get_id(), channelId, spec.group, record) ? 0 : int(TelvarError::Failed);
    }
    QCborMap answer = declaredOf(resp, record);
    if (spec.redact)
        spec.redact(answer);
    if (!resp.fromCbor(answer.toCborValue().toCbor()))
        return TelvarError::Failed;
    return 0;
}

template<class Req, class Resp>
void addGet(SimHandlerRegistry &r, const char *group, const char *cmd, AnswerRedact redact = {})
{
    const GroupSpec spec{QString::fromLatin1(group), cmd, {}, {}, std::move(redact), {}, {}};
    r.add<Req, Resp>(SimAccess::SignedIn,
                     std::function<int(SimContext &, const Req &, Resp &)>(
                             [spec](SimContext &ctx, const Req &req, Resp &resp) {
                                 return getParam(ctx, spec, req, resp, false);
                             }));
}

template<class Req, class Resp>
void addSet(SimHandlerRegistry &r, const char *group, const char *cmd, WriteCheck check = {}, WriteMerge merge = {},
            WriteMerge keep = {})
{
    const GroupSpec spec{QString::fromLatin1(group), cmd, std::move(check), std::move(merge), {}, {}, std::move(keep)};
    r.add<Req, Resp>(SimAccess::SignedIn,
                     std::function<int(SimContext &, const Req &, Resp &)>(
                             [spec](SimContext &ctx, const Req &req, Resp &resp) {
                                 return getParam(ctx, spec, req, resp, true);
                             }));
}

template<class Req, class Resp>
void addSetIn(SimHandlerRegistry &r, const char *group, WriteCheckIn checkIn)
{
    const GroupSpec spec{QString::fromLatin1(group), "", {}, {}, {}, std::move(checkIn), {}};
    r.add<Req, Resp>(SimAccess::SignedIn,
                     std::function<int(SimContext &, const Req &, Resp &)>(
                             [spec](SimContext &ctx, const Req &req, Resp &resp) {
                                 return getParam(ctx, spec, req, resp, true);
                             }));
}

// ---- the demo's devices ----

// A demo device of a configuration kind, on the loopback address of its
// number n.
struct DemoKind
{
    int type;
    const char *uid;
    const char *name;
    const char *model;
    int site;
    int subType;
    int protocol;
    bool online;
    int channels;
};
const TelvarDevice &addDemoDevice(SimSeedPlan &plan, const DemoKind &k, int n);
// A group of a whole device (no channel) as the demo seeds store it.
SimDeviceParam demoDeviceGroup(int deviceId, const char *group, const QCborMap &record);

// ---- the tab groups, a file each ----

// write.cpp: the write rules of the generic groups (encoding, OSD, motion,
// DDNS, network) and the device-wide commands (restart, restore).
bool motionFits(const QCborMap &record, const QCborMap &written);
bool inRange(const QCborMap &item, const char *minKey, const char *maxKey, qint64 v);
void redactDdns(QCborMap &answer);
void registerWriteHandlers(SimHandlerRegistry &registry);
// upgrade.cpp: firmware upgrades.
void registerUpgradeHandlers(SimHandlerRegistry &registry);
void writeUpgradeSamples(SimServer &server);
// analysis.cpp: a camera channel's intelligent analysis.
// Minutes of an "H-MM" or "HH-MM" schedule text; -1 when it is none.
int analysisMinutes(const QCborValue &v);
void registerAnalysisHandlers(SimHandlerRegistry &registry);
void seedAnalysisDemo(SimSeedPlan &plan);
void seedCountingLinesDemo(SimSeedPlan &plan);
// recorder.cpp: recorders' record policies and disks.
void registerRecorderHandlers(SimHandlerRegistry &registry);
void seedRecorderDemo(SimSeedPlan &plan);
// While the server runs, the channels on a record schedule record.
void startRecording(SimServer &server);
// detection.cpp: face and object detection of camera channels.
void registerDetectionHandlers(SimHandlerRegistry &registry);
void seedDetectionDemo(SimSeedPlan &plan);
// facepanel.cpp: the face-panel terminals' groups, settings and scenes.
void registerFacePanelHandlers(SimHandlerRegistry &registry);
void seedFacePanelDemo(SimSeedPlan &plan);
void seedFacePanelSettingsDemo(SimSeedPlan &plan);
void startFacePanelScenes(SimServer &server);
// The folder of a terminal's own copies of its scene files.
QString terminalSceneFolder(int deviceId);
// Writes a file of the file store (root) whole; false when it could not.
bool writeStored(const QString &root, const QString &name, const QByteArray &content);
// thermal.cpp: thermal cameras' ability, base parameters and areas.
void registerThermalHandlers(SimHandlerRegistry &registry);
void seedThermalDemo(SimSeedPlan &plan, int n);
// sensor.cpp: the image sensor's schemes.
void registerSensorHandlers(SimHandlerRegistry &registry);

} // namespace simdeviceparam
