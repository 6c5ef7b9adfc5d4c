// The device-parameter area: the base parameters, the web login data and
// the upgrade check of devices, renaming devices and channels, and one
// generic store of what devices hold, read and written by command group;
// each tab group's commands in a file of its own beside this one.
//
// Every command passes the same rules, in this order: a command the class
// does not register, -10; ids that disagree (channel, device, CMU id), -8; a
// device or channel that does not exist, -15, or that the user does not
// see, -12; a write by a user who may not open the configuration page (16), -12; a
// device not online (state 1 or 5), -6010; a group the device's type lacks,
// -13; a write that adds keys, changes a value's type or leaves its range or
// list, -8, and nothing is stored. Face-panel terminals' groups
// (facepanel.cpp) name the device alone. Recorders' record policies and disks
// (recorder.cpp) name the login server as CMU id instead.

#include "sim/handlers/deviceparam/deviceparamparts.h"
#include "sim/simchanneluses.h"

#include "dm/devicetypetable.h"
#include "dm/telvarregister.h"
#include "message/devicemessages.h"
#include "message/deviceparammessages.h"
#include "sim/handlers/deviceparam/deviceparamweb.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simconnection.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <initializer_list>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the call has a function at global scope.
// defaults() runs it before it lists the resource directory.
static void initDefaultsResource()
{
    Q_INIT_RESOURCE(defaults);
}

namespace {

// The stored groups: one record per device (channel -1) or channel and
// group; a device's records go with it.
const SimRecords<SimDeviceParam> kParams = [] {
    SimRecords<SimDeviceParam> r{simcollection::kDeviceParam};
    // The scope is the device id, which is what lets dropDevice find all records of one device
    // without knowing their groups.
    r.keys = [](const SimDeviceParam &p) {
        SimRowKeys keys;
        keys.scope = p.get_device_id();
        return keys;
    };
    // At most one record per device, channel and group. storedParam builds its key from the same
    // three parts in the same order, and the two have to stay alike.
    r.unique = {{[](const SimDeviceParam &p) { return simKey(p.get_device_id(), p.get_channel_id(), p.get_group()); }}};
    return r;
}();

} // namespace

namespace simdeviceparam {

// Reads the resource files once, on the first call, and keeps the book until the program ends. The
// references that typeDefaults hands out therefore stay valid.
const DefaultsBook &defaults()
{
    static const DefaultsBook book = [] {
        initDefaultsResource();
        DefaultsBook b;
        const QDir dir(QStringLiteral(":/sim/defaults"));
        // The order by name matters: when two files list the same type code, the emplace below
        // keeps the entry of the first. A file that is not valid JSON gives an empty object, hence
        // no type codes, and adds nothing.
        for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
            TypeDefaults t;
            t.base = QCborMap::fromJsonObject(o.value(QStringLiteral("base")).toObject());
            t.webPort = o.value(QStringLiteral("web_port")).toInt(80);
            t.upgradable = o.value(QStringLiteral("upgradable")).toBool();
            // Suffixes are kept in lower case, so whatever is compared with them has to be lowered
            // first. Without a list, "bin" is the only one.
            for (const QJsonValue suffix : o.value(QStringLiteral("upgrade_suffixes")).toArray())
                t.upgradeSuffixes << suffix.toString().toLower();
            if (t.upgradeSuffixes.isEmpty())
                t.upgradeSuffixes << QStringLiteral("bin");
            const QJsonObject groups = o.value(QStringLiteral("groups")).toObject();
            for (auto it = groups.begin(); it != groups.end(); ++it) {
                const QJsonObject g = it.value().toObject();
                GroupDefaults gd;
                // Only the exact text "device" makes a group device-level; a missing or different
                // level means one record per channel.
                gd.channelLevel = g.value(QStringLiteral("level")).toString() != QLatin1String("device");
                gd.record = QCborMap::fromJsonObject(g.value(QStringLiteral("record")).toObject());
                gd.abilities = QCborMap::fromJsonObject(g.value(QStringLiteral("abilities")).toObject());
                t.groups.emplace(it.key(), gd);
            }
            // One file can serve several type codes, each getting its own copy of the defaults.
            for (const QJsonValue type : o.value(QStringLiteral("types")).toArray())
                b.byType.emplace(type.toInt(), t);
        }
        return b;
    }();
    return book;
}

// A type code without a file gets the book's "none" entry, which the loader leaves unfilled.
// Callers then find no group there and need no test for an unknown type.
const TypeDefaults &typeDefaults(int typeCode)
{
    const DefaultsBook &b = defaults();
    const auto it = b.byType.find(typeCode);
    return it == b.byType.end() ? b.none : it->second;
}

// Goes through the message's own CBOR form to get its members as a map by name. That lets
// resolveTarget read ids from message classes that share no getters.
QCborMap fieldsOf(const TelvarData &message)
{
    return QCborValue::fromCbor(message.toCbor()).toMap();
}

// Keeps the members that the message class declares and the record holds. A record may thus carry
// more than one command shows; a declared member missing from the record is left out, not filled
// in.
QCborMap declaredOf(const TelvarData &message, const QCborMap &record)
{
    QCborMap answer;
    for (const telvar::FieldInfo *f : message.fieldTable().fields()) {
        const QString key = QString::fromLatin1(f->name());
        if (record.contains(key))
            answer.insert(key, record.value(key));
    }
    return answer;
}

// Returns 0 when the target may be used, else the error code to answer. Callers dereference the
// device right after a 0, relying on the null test here.
int checkTarget(SimContext &ctx, const Target &t, bool write)
{
    if (!t.device)
        return TelvarError::NotFound;
    if (!SimScope(ctx).seesDevice(*t.device))
        return TelvarError::NoRight;
    // The user's own grant binds as well as the role's pages.
    if (write && !simSessionMayOpen(ctx.store, ctx.session, FunctionDeviceConfig))
        return TelvarError::NoRight;
    // A write that names a channel needs the right to configure that channel on top of the page
    // right; a read does not get this far.
    if (write && t.channel) {
        if (const int code = simChannelRight(ctx, t.channel->get_id(), simuse::Configure))
            return code;
    }
    // Tested last, so a user who may not see or change the device gets the missing right as the
    // answer and not the device's state.
    const int state = t.device->get_device_state();
    if (state != 1 && state != 5)
        return TelvarError::DeviceUnreachable;
    return 0;
}

int resolveTarget(SimContext &ctx, const QCborMap &fields, bool channelLevel, Target &t)
{
    const std::string cmu = fields.value(QStringLiteral("cmu_id")).toString().toStdString();
    const std::string channelUid = fields.value(QStringLiteral("channel_uid")).toString().toStdString();
    // A missing device id reads as the unset marker, not as 0.
    const int deviceId = int(fields.value(QStringLiteral("device_id")).toInteger(telvar::kUnsetInt));
    t.device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    if (!channelUid.empty()) {
        // The lookup is a hook in the core registry and may be unset. Without it a channel uid
        // counts as not found.
        const auto &byUid = simCore().channelByUid;
        t.channel = byUid ? byUid(ctx.store, channelUid) : nullptr;
        // This comparison also covers a device id that matches no device: if the channel exists
        // but belongs to another id, the answer is InvalidParam rather than NotFound.
        if (t.channel && t.channel->get_device_id() != deviceId)
            return TelvarError::InvalidParam;
        if (!t.channel)
            return TelvarError::NotFound;
    } else if (channelLevel) {
        return TelvarError::InvalidParam;
    }
    // The ids are compared as text, since the request carries the CMU id as a string: for a device
    // on CMU 7, "7" agrees and "07" does not.
    if (t.device && std::to_string(t.device->get_cmu_id()) != cmu)
        return TelvarError::InvalidParam;
    return 0;
}

const TelvarDevice *deviceByUid(SimContext &ctx, const std::string &uid)
{
    return simDeviceByUid(ctx.store, uid);
}

SimTable<SimDeviceParam> &paramTable(SimStore &store)
{
    return store.table<SimDeviceParam>(simcollection::kDeviceParam);
}

// Null when nothing has been stored for this key, which is the normal state of a device still on
// its defaults. Records of device-level groups need -1 as the channel.
const SimDeviceParam *storedParam(SimStore &store, int deviceId, int channelId, const QString &group)
{
    return simFind(store, kParams, 0, simKey(deviceId, channelId, group));
}

// A stored record replaces the default one as a whole; nothing is merged. What is passed to
// storeGroup for such a group must therefore be complete, unlike the "base" record, which
// baseRecord merges.
QCborMap groupRecord(SimStore &store, const GroupDefaults &g, int deviceId, int channelId, const QString &group)
{
    if (const SimDeviceParam *p = storedParam(store, deviceId, channelId, group))
        return QCborValue::fromCbor(p->get_values()).toMap();
    return g.record;
}

// Integers and doubles count as one kind, so 25 may be replaced by 25.5. Booleans need their own
// test because CBOR has separate types for true and false, and comparing types would refuse to
// switch a setting.
bool sameKind(const QCborValue &a, const QCborValue &b)
{
    if (a.isInteger() || a.isDouble())
        return b.isInteger() || b.isDouble();
    if (a.isBool())
        return b.isBool();
    return a.type() == b.type();
}

// A value passes when its key has no rule or when it is not a number. A rule is either a "list" of
// allowed values or a range; when "list" is present, "min" and "max" are not looked at.
bool inAbility(const QCborMap &abilities, const QString &key, const QCborValue &v)
{
    const QCborValue a = abilities.value(key);
    if (!a.isMap() || !(v.isInteger() || v.isDouble()))
        return true;
    const QCborMap rule = a.toMap();
    const double x = v.toDouble();
    if (rule.contains(QStringLiteral("list"))) {
        for (const QCborValue allowed : rule.value(QStringLiteral("list")).toArray()) {
            if (allowed.toDouble() == x)
                return true;
        }
        return false;
    }
    // A missing bound is as good as open: a rule with only "min" 1 refuses 0 and accepts 5000.
    // Both bounds are inclusive.
    return x >= rule.value(QStringLiteral("min")).toDouble(-1e18) && x <= rule.value(QStringLiteral("max")).toDouble(1e18);
}

// Walks the written value alongside the stored one. A written map may leave members out but may
// not add any. The rule for a number is found by its nearest key alone, not by its path, so one
// ability entry applies to that key at each depth of the record.
bool valueFits(const QCborValue &stored, const QCborValue &written, const QCborMap &abilities, const QString &key)
{
    if (!sameKind(stored, written))
        return false;
    if (written.isMap()) {
        const QCborMap s = stored.toMap();
        const QCborMap w = written.toMap();
        for (auto it = w.begin(); it != w.end(); ++it) {
            const QString k = it.key().toString();
            if (!s.contains(it.key()) || !valueFits(s.value(it.key()), it.value(), abilities, k))
                return false;
        }
        return true;
    }
    // The first stored entry is the pattern for all written ones, and the number of entries is
    // free. With [{"id": 1}] stored, [{"id": 2}, {"id": 3}] fits, but [{"id": 2, "name": "a"}]
    // fails for the added key. Entries that are plain numbers use the rule of the array's key.
    if (written.isArray()) {
        const QCborArray s = stored.toArray();
        for (const QCborValue entry : written.toArray()) {
            if (!s.isEmpty() && !valueFits(s.first(), entry, abilities, key))
                return false;
            // An empty stored array gives no pattern, so only the range of plain numbers can be
            // tested and entries of any shape pass. Groups with such arrays need a check of their
            // own, as detectFits does for regions and areas.
            if (s.isEmpty() && !inAbility(abilities, key, entry))
                return false;
        }
        return true;
    }
    return inAbility(abilities, key, written);
}

// The members that say which device or channel a request means, as opposed to the values it
// carries.
const QStringList &targetKeys()
{
    static const QStringList keys{QStringLiteral("cmu_id"), QStringLiteral("channel_uid"), QStringLiteral("device_id")};
    return keys;
}

// Writes the record as given, replacing the former one, and returns whether the store took it. It
// checks neither rights nor values; that has to happen before the call.
bool storeGroup(SimStore &store, int deviceId, int channelId, const QString &group, const QCborMap &record)
{
    SimDeviceParam row;
    // Starting from the stored row keeps its id, and the id decides below between update and
    // insert. A fresh row for an existing key would go to insert and clash with the unique key.
    if (const SimDeviceParam *stored = storedParam(store, deviceId, channelId, group))
        row = *stored;
    row.set_device_id(deviceId);
    row.set_channel_id(channelId);
    row.set_group(group.toStdString());
    row.set_values(record.toCborValue().toCbor());
    return row.get_id() > 0 ? paramTable(store).update(row) : paramTable(store).insert(row) > 0;
}

// Lays the stored members over the type's defaults, so a stored "base" record may be partial. The
// demo terminals store only device_sub_type, and their versions and alarm counts still come from
// the defaults.
QCborMap baseRecord(SimStore &store, const TelvarDevice &device)
{
    QCborMap base = typeDefaults(device.get_device_type_id()).base;
    if (const SimDeviceParam *p = storedParam(store, device.get_id(), -1, QStringLiteral("base"))) {
        const QCborMap stored = QCborValue::fromCbor(p->get_values()).toMap();
        for (auto it = stored.begin(); it != stored.end(); ++it)
            base.insert(it.key(), it.value());
    }
    return base;
}

// Follows the same conventions as unsetOrIn in detection.cpp: absent or the unset marker passes,
// and a number that is not a CBOR integer fails even if its value is listed.
bool unsetOrListed(const QCborValue &v, std::initializer_list<qint64> allowed)
{
    if (!v.isInteger())
        return v.isUndefined();
    const qint64 x = v.toInteger();
    return x == telvar::kUnsetInt || std::find(allowed.begin(), allowed.end(), x) != allowed.end();
}

// The number n makes the device's address, MAC and login differ from the others', so callers must
// not use one twice. The last part of the address is 10 + n, 11 for the first device, which leaves
// room up to n = 245.
const TelvarDevice &addDemoDevice(SimSeedPlan &plan, const DemoKind &k, int n)
{
    // Takes the next id after the highest in the plan, so the ids depend on the order in which
    // devices are added.
    const int deviceId = simSeedMaxId(plan.rows<TelvarDevice>(simcollection::kDevice)) + 1;
    TelvarDevice device = simSeedDeviceOf({deviceId, simSeedUid(k.uid, deviceId), k.name, k.type,
                                           "127.0.1." + std::to_string(10 + n), k.model, simSeedMac("03:00", n),
                                           k.site, k.online, k.channels, k.protocol});
    device.device_authpassword = "Cfg-" + std::to_string(1000 + n * 37);
    device.capability_code = simDeviceCapability(k.type);
    // The cameras that measure temperatures send their pictures to an analysis server.
    if (DeviceTypeTable::has(k.type, DeviceCap::BodyTemperature) && !DeviceTypeTable::has(k.type, DeviceCap::DoorTerminal)) {
        device.ai_detect = 1;
        device.iau_id = 2;
    }
    const TelvarDevice &added = simSeedAddDevice(plan, device);
    // A sub-type of 0 means the kind has none and no row is written. The row holds this single
    // member, since baseRecord fills in the rest.
    if (k.subType)
        plan.rows<SimDeviceParam>(simcollection::kDeviceParam)
                .push_back(demoDeviceGroup(device.id, "base", QCborMap{{QStringLiteral("device_sub_type"), k.subType}}));
    return added;
}

// Channel -1 marks a record that belongs to the device itself; storedParam and baseRecord look for
// it under that number.
SimDeviceParam demoDeviceGroup(int deviceId, const char *group, const QCborMap &record)
{
    SimDeviceParam row;
    row.device_id = deviceId;
    row.channel_id = -1;
    row.group = group;
    row.values = record.toCborValue().toCbor();
    return row;
}

namespace {

int getDeviceBaseParam(SimContext &ctx, const TelvarGetDeviceBaseParamRequestMessage &req,
                       TelvarGetDeviceBaseParamResponseMessage &resp)
{
    if (req.getCmd() != "get_device_base_param")
        return TelvarError::UnknownRequest;
    Target t;
    t.device = deviceByUid(ctx, req.get_device_uid());
    // Disagreeing ids are refused before any right is tested. An unknown uid skips this test and
    // gets NotFound from checkTarget.
    if (t.device && (t.device->get_id() != req.get_device_id()
                     || std::to_string(t.device->get_cmu_id()) != req.get_cmu_id()))
        return TelvarError::InvalidParam;
    if (const int code = checkTarget(ctx, t, false))
        return code;
    const TelvarDevice &d = *t.device;
    const QCborMap base = baseRecord(ctx.store, d);
    resp.set_device_uid(d.get_device_uid());
    resp.set_device_type(d.get_device_type_id());
    resp.set_device_ip(d.get_device_ip());
    resp.set_face_detect(d.get_ai_detect());
    resp.set_device_sub_type(int(base.value(QStringLiteral("device_sub_type")).toInteger(0)));
    resp.set_id(std::to_string(d.get_id()));
    // The model in the device's row wins; the defaults' model only fills in when that is empty.
    resp.set_product_model(d.get_device_model().empty()
                                   ? base.value(QStringLiteral("product_model")).toString().toStdString()
                                   : d.get_device_model());
    resp.set_hardware_version(base.value(QStringLiteral("hardware_version")).toString().toStdString());
    resp.set_software_version(base.value(QStringLiteral("software_version")).toString().toStdString());
    // Made up from the device id, so it is stable and unique: device 42 gets KV100042.
    resp.set_serial_number("KV" + std::to_string(100000 + d.get_id()));
    resp.set_decoder_version(base.value(QStringLiteral("decoder_version")).toString().toStdString());
    resp.set_face_algorithm_version(base.value(QStringLiteral("face_algorithm_version")).toString().toStdString());
    resp.set_alarm_out_num(int(base.value(QStringLiteral("alarm_out_num")).toInteger(0)));
    resp.set_alarm_in_num(int(base.value(QStringLiteral("alarm_in_num")).toInteger(0)));
    return 0;
}

// The web port, and the device's own account for its web login to a user
// who may configure the device, for that device only. Lists never carry it.
int getDeviceInfo(SimContext &ctx, const TelvarGetDeviceInfoRequestMessage &req, TelvarGetDeviceInfoResponseMessage &resp)
{
    if (req.getCmd() != "get_device_info")
        return TelvarError::UnknownRequest;
    Target t;
    t.device = deviceByUid(ctx, req.get_device_uid());
    // Asks as a read, so a user without the configuration page still gets an answer. The page
    // right is tested separately below and decides how much the answer holds.
    if (const int code = checkTarget(ctx, t, false))
        return code;
    const TelvarDevice &d = *t.device;
    resp.set_device_uid(d.get_device_uid());
    const int wanted = typeDefaults(d.get_device_type_id()).webPort;
    // The stub starts, and answers this client, only for a user who may
    // log in to the device's web pages.
    if (!simSessionMayOpen(ctx.store, ctx.session, FunctionDeviceConfig)) {
        // Such a user gets the type's nominal port and no account, and no stub is started.
        resp.set_web_port(wanted);
        return 0;
    }
    resp.set_web_port(SimDeviceWebStub::of(&ctx.server, ctx.store)->portFor(d, wanted, ctx.connection.peer()));
    resp.set_web_user(d.get_device_authname());
    resp.set_web_password(d.get_device_authpassword());
    return 0;
}

// All or nothing: the first entry with disagreeing ids or a refused target fails the whole
// request, and the results are set only after the loop. An empty list is refused as well.
int detectUpdatePort(SimContext &ctx, const TelvarDetectDeviceUpdatePortRequestMessage &req,
                     TelvarDetectDeviceUpdatePortResponseMessage &resp)
{
    if (req.getCmd() != "detect_device_update_port")
        return TelvarError::UnknownRequest;
    if (req.get_devices().empty() || req.get_devices().size() > 256)
        return TelvarError::InvalidParam;
    std::vector<ST_MSGDevDetectPortResult> results;
    for (const ST_MSGDevDetectPort &entry : req.get_devices()) {
        Target t;
        t.device = deviceByUid(ctx, entry.get_device_uid());
        if (t.device && (t.device->get_id() != entry.get_device_id()
                         || std::to_string(t.device->get_cmu_id()) != entry.get_cmu_id()))
            return TelvarError::InvalidParam;
        if (const int code = checkTarget(ctx, t, false))
            return code;
        ST_MSGDevDetectPortResult r;
        r.set_device_uid(t.device->get_device_uid());
        // The answer comes from the type's defaults; no port is probed.
        r.set_upgradable(typeDefaults(t.device->get_device_type_id()).upgradable);
        results.push_back(r);
    }
    resp.set_results(results);
    return 0;
}

// ---- renaming: stored on the platform and pushed as a device change ----

bool nameFits(const std::string &name)
{
    // Spaces at the ends do not count, so a name of blanks alone is empty and fails. The length is
    // taken from the QString, in UTF-16 units and not UTF-8 bytes, so "ü" counts once.
    const QString n = QString::fromStdString(name).trimmed();
    return !n.isEmpty() && n.size() <= kMaxNameChars;
}

// The target is checked before the name, so a user without the right gets NoRight even for a name
// that does not fit.
int modifyDeviceName(SimContext &ctx, const TelvarModifyDeviceNameRequestMessage &req,
                     TelvarModifyDeviceNameResponseMessage &)
{
    if (req.getCmd() != "modify_device_name")
        return TelvarError::UnknownRequest;
    auto &devices = ctx.store.table<TelvarDevice>(simcollection::kDevice);
    Target t;
    t.device = devices.find(req.get_device_id());
    if (const int code = checkTarget(ctx, t, true))
        return code;
    if (!nameFits(req.get_device_name()))
        return TelvarError::InvalidParam;
    // The table gives out const rows, so the change is made on a copy and handed back through
    // update. The notice goes out only once the store has taken it.
    TelvarDevice changed = *t.device;
    changed.set_device_name(req.get_device_name());
    if (!devices.update(changed))
        return TelvarError::Failed;
    qInfo().noquote() << "sim: device" << changed.get_id() << "renamed to" << simLogText(changed.get_device_name());
    simNotifyDeviceChange(ctx, TelvarOperatorModify, changed);
    return 0;
}

// Checks neither rights nor the device's state. modifyChannelName runs checkTarget first, and
// other areas that reach this through the core registry have to do the same for themselves.
int renameChannel(SimContext &ctx, const TelvarChannel &channel, const std::string &name)
{
    if (!nameFits(name))
        return TelvarError::InvalidParam;
    auto &channels = ctx.store.table<TelvarChannel>(simcollection::kChannel);
    // Clients learn of the new name through a change of the device, so the channel's device is
    // needed. It is looked up before the update, so a channel without one is left unchanged.
    const TelvarDevice *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel.get_device_id());
    if (!device)
        return TelvarError::NotFound;
    TelvarChannel changed = channel;
    changed.set_channel_name(name);
    if (!channels.update(changed))
        return TelvarError::Failed;
    qInfo().noquote() << "sim: channel" << changed.get_id() << "renamed to" << simLogText(changed.get_channel_name());
    simNotifyDeviceChange(ctx, TelvarOperatorModify, *device);
    return 0;
}

int modifyChannelName(SimContext &ctx, const TelvarModifyChannelNameRequestMessage &req,
                      TelvarModifyChannelNameResponseMessage &)
{
    if (req.getCmd() != "modify_channel_name")
        return TelvarError::UnknownRequest;
    auto &channels = ctx.store.table<TelvarChannel>(simcollection::kChannel);
    const TelvarChannel *channel = channels.find(req.get_channel_id());
    Target t;
    // For an unknown channel the device stays null and checkTarget answers NotFound. That is why
    // the channel can be dereferenced below without a test of its own.
    if (channel)
        t.device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id());
    if (const int code = checkTarget(ctx, t, true))
        return code;
    return renameChannel(ctx, *channel, req.get_channel_name());
}

// SignedIn is all that is asked for here; rights to devices and pages are tested inside the
// handlers.
void registerHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetDeviceBaseParamRequestMessage, TelvarGetDeviceBaseParamResponseMessage>(SimAccess::SignedIn,
                                                                                           getDeviceBaseParam);
    r.add<TelvarGetDeviceInfoRequestMessage, TelvarGetDeviceInfoResponseMessage>(SimAccess::SignedIn, getDeviceInfo);
    r.add<TelvarDetectDeviceUpdatePortRequestMessage, TelvarDetectDeviceUpdatePortResponseMessage>(
            SimAccess::SignedIn, detectUpdatePort);
    r.add<TelvarModifyDeviceNameRequestMessage, TelvarModifyDeviceNameResponseMessage>(SimAccess::SignedIn,
                                                                                       modifyDeviceName);
    r.add<TelvarModifyChannelNameRequestMessage, TelvarModifyChannelNameResponseMessage>(SimAccess::SignedIn,
                                                                                         modifyChannelName);

    // Groups: commands and classes, once each. The level (device or channel)
    // and the ranges come with the type's defaults.
    addGet<TelvarGetDeviceEncodeAbilityRequestMessage, TelvarGetDeviceEncodeAbilityResponseMessage>(r, "encode", "");
    addGet<TelvarGetVideoEncodeParamRequestMessage, TelvarGetVideoEncodeParamResponseMessage>(r, "encode", "");
    addGet<TelvarGetAudioEncodeAbilityRequestMessage, TelvarGetAudioEncodeAbilityResponseMessage>(r, "encode", "");
    // The ability and the parameter command name the same group, so the ranges and the values they
    // concern live together in one entry of the type's defaults.
    addGet<TelvarGetOSDAbilityRequestMessage, TelvarGetOSDAbilityResponseMessage>(r, "osd", "get_video_osd_ability");
    addGet<TelvarGetOSDRequestMessage, TelvarGetOSDResponseMessage>(r, "osd", "get_video_osd_param");
    addGet<TelvarGetVideoMotionRequestMessage, TelvarGetVideoMotionResponseMessage>(r, "motion",
                                                                                     "get_video_motion_param");
    addSet<TelvarSetVideoMotionRequestMessage, TelvarSetVideoMotionResponseMessage>(r, "motion",
                                                                                     "set_video_motion_param",
                                                                                     motionFits);
    addGet<TelvarGetDDNSProviderRequestMessage, TelvarGetDDNSProviderResponseMessage>(r, "ddns", "get_ddns_provider");
    addGet<TelvarGetDDNSRequestMessage, TelvarGetDDNSResponseMessage>(r, "ddns", "get_ddns_param", redactDdns);
    // Only the reading side of "face_detect" and "multi_object" is here; registerDetectionHandlers
    // adds the writing side with its checks.
    addGet<TelvarGetFaceDetectParamsRequestMessage, TelvarGetFaceDetectParamsResponseMessage>(r, "face_detect", "");
    addGet<TelvarGetAIMultilObjectDetectAbilityRequestMessage, TelvarGetAIMultilObjectDetectAbilityResponseMessage>(
            r, "multi_object", "");
    addGet<TelvarGetAIMultilObjectDetectParamsRequestMessage, TelvarGetAIMultilObjectDetectParamsResponseMessage>(
            r, "multi_object", "");
    addGet<TelvarGetDeviceNetworkAbilityRequestMessage, TelvarGetDeviceNetworkAbilityResponseMessage>(
            r, "network", "get_device_network_ability");
    addGet<TelvarGetDeviceMTURequestMessage, TelvarGetDeviceMTUResponseMessage>(r, "network", "get_device_mtu");
    addGet<TelvarGetIntelligenceLibInfoRequestMessage, TelvarGetIntelligenceLibInfoResponseMessage>(
            r, "intelligence", "");
    registerAnalysisHandlers(r);
    registerWriteHandlers(r);
    registerUpgradeHandlers(r);
    registerRecorderHandlers(r);
    registerDetectionHandlers(r);
    registerFacePanelHandlers(r);
    registerThermalHandlers(r);
    registerSensorHandlers(r);
}

void registerCollections(SimCollectionRegistry &c)
{
    kParams.registerIn(c);
}

// Devices of every configuration kind on loopback addresses, so that their
// web pages answer too: a thermal camera (13), a face camera (14), a
// face-box algorithm device (21), an alarm host (121), face-panel terminals
// of both page sets on protocol 13 (122 sub-type 12, 123 sub-type 13, one
// offline), an access controller (124) and a decoder (7).
void seedDemo(SimSeedPlan &plan)
{
    // The order of the rows counts. Ids, addresses and MACs follow from it, so a kind put in the
    // middle changes those of all devices after it.
    static const DemoKind kinds[] = {
            {13, "tcam", "Office Roof Thermal", "KV-TC3617", 10, 0, 0, true, 1},
            {14, "fcam", "Canteen Face Camera", "KV-FC2231", 10, 0, 0, true, 1},
            {21, "fbox", "Office Analysis Box", "KV-FB5104", 10, 0, 0, true, 1},
            {121, "ahost", "Library Alarm Host", "KV-AH2204", 7, 0, 0, true, 4},
            {122, "fpa", "Office Turnstile A", "KV-FP8107", 10, 12, 13, true, 1},
            {123, "fpt", "Office Turnstile B", "KV-FT8207", 10, 13, 13, true, 1},
            {123, "fpt", "Dock Turnstile", "KV-FT8207", 9, 13, 13, false, 1},
            {124, "door", "Office Door Controller", "KV-DC2402", 10, 0, 0, true, 2},
            {7, "dec", "Lecture Hall Decoder", "KV-DEC6004", 8, 0, 5, true, 4},
    };
    // The door controller's type is in the device area's list (the device-type table's).
    int n = 0;
    // n is raised before use, so the devices get 1 to 9. The thermal demo below continues with 10
    // and cannot collide with them.
    for (const DemoKind &k : kinds)
        addDemoDevice(plan, k, ++n);
    plan.since(2);
    seedAnalysisDemo(plan);
    plan.since(3);
    seedRecorderDemo(plan);
    plan.since(4);
    seedFacePanelDemo(plan);
    // Finds its devices by name, so it has to run after the loop that adds the cameras. A device
    // whose name is not found is passed over without an error.
    seedDetectionDemo(plan);
    plan.since(5);
    seedFacePanelSettingsDemo(plan);
    plan.since(6);
    seedThermalDemo(plan, ++n);
    plan.since(7);
    seedCountingLinesDemo(plan);
}

void startDeviceParam(SimServer &server)
{
    writeUpgradeSamples(server);
    startFacePanelScenes(server);
    startRecording(server);
}

// What other areas ask of the area (sim/records/deviceparamrecords.h).
void registerCore(SimCoreRegistry &core)
{
    SimDeviceParamCalls calls;
    // Resolves and checks the target of another area's request in the same order as this area's
    // own commands. The device and channel are handed out even when the result is an error, and
    // may then be null.
    calls.target = [](SimContext &ctx, const TelvarData &request, bool write, const QString &group,
                      const TelvarDevice *&device, const TelvarChannel *&channel) {
        Target t;
        // Always resolved at channel level, so a request without a channel uid is refused.
        const int code = resolveTarget(ctx, fieldsOf(request), true, t);
        device = t.device;
        channel = t.channel;
        if (code)
            return code;
        if (const int denied = checkTarget(ctx, t, write))
            return denied;
        const TypeDefaults &type = typeDefaults(t.device->get_device_type_id());
        // Whether the type has the group is asked last, once the target is known to exist and to
        // be permitted.
        return type.groups.count(group) ? 0 : int(TelvarError::Unsupported);
    };
    calls.alarmOutputs = [](SimStore &store, const TelvarDevice &device) {
        return int(baseRecord(store, device).value(QStringLiteral("alarm_out_num")).toInteger(0));
    };
    calls.alarmInputs = [](SimStore &store, const TelvarDevice &device) {
        return int(baseRecord(store, device).value(QStringLiteral("alarm_in_num")).toInteger(0));
    };
    // Gives the record in force, stored or default, and the abilities. Either pointer may be null
    // if the caller wants only the other. False means that the type lacks the group, and then
    // nothing is written to them.
    calls.group = [](SimStore &store, const TelvarDevice &device, int channelId, const QString &group,
                     QCborMap *record, QCborMap *abilities) {
        const TypeDefaults &type = typeDefaults(device.get_device_type_id());
        const auto g = type.groups.find(group);
        if (g == type.groups.end())
            return false;
        if (record)
            *record = groupRecord(store, g->second, device.get_id(), g->second.channelLevel ? channelId : -1, group);
        if (abilities)
            *abilities = g->second.abilities;
        return true;
    };
    calls.storeGroup = storeGroup;
    // Unlike the group call above, this one does not fall back to the defaults: it returns false
    // and leaves the record alone when nothing is stored. The channel id is used as given, so a
    // device-level group has to be asked for with -1.
    calls.storedGroup = [](SimStore &store, int deviceId, int channelId, const QString &group, QCborMap *record) {
        const SimDeviceParam *p = storedParam(store, deviceId, channelId, group);
        if (!p)
            return false;
        *record = QCborValue::fromCbor(p->get_values()).toMap();
        return true;
    };
    calls.storedRow = storedParam;
    calls.renameChannel = renameChannel;
    // Finds the rows by scope, the device id set in kParams. The ids are collected before the
    // first removal, so removing rows does not disturb the loop.
    calls.dropDevice = [](SimStore &store, int deviceId) {
        SimRowQuery query;
        query.collection = simcollection::kDeviceParam;
        query.scopes = std::vector<qint64>{deviceId};
        for (const int id : store.queryPage(query).ids)
            paramTable(store).remove(id);
    };
    core.provide(calls);
}

} // namespace
} // namespace simdeviceparam

// Writes the input as base64 and each base64 character as three digits, 999 minus its code. "A"
// becomes "QQ==", and with Q = 81 and = = 61 the result is 918918938938. Empty input and input of
// more than 93 bytes, whose base64 reaches 128 characters, both give an empty result.
QByteArray simWebLoginEncode(const QByteArray &latin1)
{
    if (latin1.isEmpty())
        return {};
    const QByteArray b64 = latin1.toBase64();
    if (b64.size() >= 128)
        return {};
    QByteArray out;
    // Base64 characters have codes from 43 to 122, so each number lies between 877 and 956. The
    // fixed width of three is what lets the decoder split the text without separators.
    for (const char c : b64)
        out += QByteArray::number(999 - int(uchar(c))).rightJustified(3, '0');
    return out;
}

// Reverses simWebLoginEncode. Malformed digits give an empty result, and so does empty input, so a
// caller cannot tell the two apart by the result.
QByteArray simWebLoginDecode(const QByteArray &digits)
{
    if (digits.size() % 3)
        return {};
    QByteArray b64;
    for (int i = 0; i < digits.size(); i += 3) {
        bool ok = false;
        const int v = digits.mid(i, 3).toInt(&ok);
        // Accepts 872 to 967, the numbers of the character codes 127 down to 32. Anything else
        // cannot stand for a printable character, and one bad group discards the whole text.
        if (!ok || v < 999 - 127 || v > 999 - 32)
            return {};
        b64 += char(999 - v);
    }
    return QByteArray::fromBase64(b64);
}

TELVAR_REGISTER_RECORDS(SimDeviceParam)

SimArea simArea_deviceparam()
{
    SimArea area{"deviceparam", simdeviceparam::registerHandlers, simdeviceparam::registerCollections, nullptr,
                 simdeviceparam::seedDemo, simdeviceparam::registerCore, simdeviceparam::startDeviceParam};
    // Equals the last number given to plan.since in seedDemo; the two belong together.
    area.seedVersion = 7;
    return area;
}
