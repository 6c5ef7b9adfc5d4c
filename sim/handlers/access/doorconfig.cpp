// The configuration groups of access controllers (1 to 4), their doors (5 to
// 12) and face-panel terminals (20), kept in the device-parameter store: each group a defaults
// entry of its kind (sim/defaults/access/) with its ranges and lists, the
// door name the door channel's own name.
//
// "get_access_control_configs" answers each group asked of one target;
// "set_access_control_configs" writes the listed groups to every target and
// answers a result per target: a target that fails a rule stores nothing,
// the others are stored. In a write -1 (-99999 for a terminal) keeps the
// stored value and an empty password the stored password; passwords are
// never answered. The door name goes through the channel rename, which
// tells every client.
//
// Group 1 (what the controller holds) is read only. "get_access_control_time"
// answers the clocks of listed controllers: the server's time moved by the
// controller's own offset.
//
// Rights: the access-control settings page and the door's channel for that
// purpose for door and terminal groups; the device configuration page and
// the controller's configuration for a controller's groups and its clock;
// the device in the user's scope and online.

#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/doorconfigvalues.h"
#include "sim/simchanneluses.h"
#include "sim/handlers/access/accesschanneluses.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "message/accessmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/records/serverrecords.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace simaccess {
namespace {

using namespace accessconfig;

// A controller's own groups travel with devAttr kTerminal; inside the area
// they are a kind of their own.
constexpr int kController = 3;

// A group: its code, the stored entry (empty: the door's name), the field of
// the messages that carries it, whether that field is the record itself
// (true) or one value of it, the target kind and the value that keeps.
struct GroupSpec
{
    int code;
    const char *group;
    const char *field;
    bool record;
    int kind;
    qint64 keep;
    bool writable = true;
};

const GroupSpec kGroups[] = {
        {Storage, "controller_storage", "storageParam", true, kController, -1, false},
        {CardVerify, "controller_card_verify", "cardReaderParam", true, kController, -1},
        {FireAlarm, "controller_fire_alarm", "fireAlarmMode", false, kController, -1},
        {BadManAlarm, "controller_badman_alarm", "badManAlarmMode", false, kController, -1},
        {DoorName, "", "doorName", false, kDoor, -1},
        {RelayWorkMode, "door_relay", "relayWorkMode", false, kDoor, -1},
        {OpenDoor, "door_open", "openDoorParam", true, kDoor, -1},
        {ExitSwitch, "door_exit_switch", "exitDoorSwitchParam", true, kDoor, -1},
        {CardReader, "door_card_reader", "cardReaderParam", true, kDoor, -1},
        {UnregisteredCard, "door_unregistered", "unregisterAlarm", false, kDoor, -1},
        {DoorMagnetic, "door_magnetic", "doorMagneticAlarmParam", true, kDoor, -1},
        {Duress, "door_duress", "intimidateAlarmParam", true, kDoor, -1},
        {FacePanelAccess, "door_facepanel", "facePanelAccessBasicParam", true, kTerminal, telvar::kUnsetInt},
};

const GroupSpec *groupOf(int code)
{
    for (const GroupSpec &g : kGroups) {
        if (g.code == code)
            return &g;
    }
    return nullptr;
}


// The target of a request: the device, and the door channel for a door.
struct Target
{
    const TelvarDevice *device = nullptr;
    const TelvarChannel *channel = nullptr;
};

// The target's kind, rights and state: 0 or the code to answer for it.
int openTarget(SimContext &ctx, const std::string &cmu, int devAttr, int deviceId, const std::string &uid, Target &t,
               bool controller = false)
{
    if (devAttr != kDoor && devAttr != kTerminal)
        return TelvarError::InvalidParam;
    t.device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    if (!t.device)
        return TelvarError::NotFound;
    // The server the client signed in to, by its uid, or the device's
    // managing server by its id.
    const TelvarServer *central = simLoginServer(ctx.store);
    if (std::to_string(t.device->get_cmu_id()) != cmu
        && !(central && central->get_id() == t.device->get_cmu_id() && central->get_server_uid() == cmu))
        return TelvarError::InvalidParam;
    if (!SimScope(ctx).seesDevice(*t.device))
        return TelvarError::NoRight;
    const int type = t.device->get_device_type_id();
    if (controller) {
        if (devAttr != kTerminal || !DeviceTypeTable::has(type, DeviceCap::Access))
            return TelvarError::Unsupported;
        if (!uid.empty() && uid != t.device->get_device_uid())
            return TelvarError::InvalidParam;
        if (!simSessionMayOpen(ctx.store, ctx.session, FunctionDeviceConfig))
            return TelvarError::NoRight;
        const std::vector<const TelvarChannel *> channels = simChannelsOfDevice(ctx.store, deviceId);
        if (!channels.empty()) {
            if (const int code = simChannelRight(ctx, channels.front()->get_id(), simuse::Configure))
                return code;
        }
    } else if (devAttr == kDoor) {
        if (!DeviceTypeTable::has(type, DeviceCap::Access))
            return TelvarError::Unsupported;
        const auto &byUid = simCore().channelByUid;
        t.channel = byUid && !uid.empty() ? byUid(ctx.store, uid) : nullptr;
        if (!t.channel)
            return TelvarError::NotFound;
        if (t.channel->get_device_id() != deviceId)
            return TelvarError::InvalidParam;
    } else {
        if (!DeviceTypeTable::has(type, DeviceCap::FacePanel))
            return TelvarError::Unsupported;
        if (!uid.empty() && uid != t.device->get_device_uid())
            return TelvarError::InvalidParam;
        const std::vector<const TelvarChannel *> channels = simChannelsOfDevice(ctx.store, deviceId);
        t.channel = channels.empty() ? nullptr : channels.front();
    }
    if (!controller && !simSessionMayOpen(ctx.store, ctx.session, FunctionAccessControlConfig))
        return TelvarError::NoRight;
    if (!controller && t.channel) {
        if (const int code = simChannelRight(ctx, t.channel->get_id(), simuse::DoorConfigure))
            return code;
    }
    const int state = t.device->get_device_state();
    if (state != 1 && state != 5)
        return TelvarError::DeviceUnreachable;
    return 0;
}

// The groups of a request for a target of the kind: each known, of that
// kind, named once; a terminal's and a controller's groups never together.
// controller: the groups are a controller's own. 0 or the code to answer.
int checkGroups(const std::vector<int> &codes, int devAttr, std::vector<const GroupSpec *> &groups,
                bool &controller)
{
    if (devAttr != kDoor && devAttr != kTerminal)
        return TelvarError::InvalidParam;
    std::set<int> seen;
    int kind = 0;
    for (const int code : codes) {
        const GroupSpec *g = groupOf(code);
        if (!g || !seen.insert(code).second)
            return TelvarError::InvalidParam;
        const int asked = g->kind == kController ? kTerminal : g->kind;
        if (asked != devAttr || (kind && kind != g->kind))
            return TelvarError::Unsupported;
        kind = g->kind;
        groups.push_back(g);
    }
    controller = kind == kController;
    return 0;
}

int channelIdOf(const Target &t, const GroupSpec &g)
{
    return g.kind == kDoor && t.channel ? t.channel->get_id() : -1;
}

int getConfigs(SimContext &ctx, const TelvarGetAccessControlConfigsRequestMessage &req,
               TelvarGetAccessControlConfigsResponseMessage &resp)
{
    if (req.getCmd() != "get_access_control_configs")
        return TelvarError::UnknownRequest;
    std::vector<const GroupSpec *> groups;
    bool controller = false;
    if (const int code = checkGroups(req.get_configsTypeList(), req.get_devAttr(), groups, controller))
        return code;
    Target t;
    if (const int code = openTarget(ctx, req.get_cmu_id(), req.get_devAttr(), req.get_device_id(), req.get_uid(), t,
                                    controller))
        return code;
    QCborMap answer;
    for (const GroupSpec *g : groups) {
        if (!*g->group) {
            answer.insert(QLatin1String(g->field), QString::fromStdString(t.channel->get_channel_name()));
            continue;
        }
        QCborMap record;
        if (!simDeviceParamGroup(ctx.store, *t.device, channelIdOf(t, *g), QLatin1String(g->group), &record))
            return TelvarError::Unsupported;
        if (g->code == Storage)
            record.insert(QStringLiteral("cardUsedSize"), cardsHeld(ctx.store, t.device->get_id()));
        for (auto it = record.begin(); it != record.end(); ++it) {
            if (doorvalues::isSecret(it.key().toString()))
                it.value() = QString();
        }
        if (g->record)
            answer.insert(QLatin1String(g->field), record);
        else
            answer.insert(QLatin1String(g->field), record.value(QLatin1String(g->field)));
    }
    return resp.fromCbor(answer.toCborValue().toCbor()) ? 0 : int(TelvarError::Failed);
}

// One group of a target to store: its record as CBOR, over the stored row
// (null: none is stored yet, the row is new).
struct GroupWrite
{
    const GroupSpec *group = nullptr;
    const SimDeviceParam *stored = nullptr;
    QByteArray values;
};

// A target of a write that passed the rules of its kind, rights and state:
// the groups it takes, as written over what it holds, come later.
struct TargetWrite
{
    Target t;
    bool rename = false;
    // In the request's group order.
    std::vector<GroupWrite> changed;
};

// The target's rules and the door name's: 0, or the code to answer for it.
int checkTarget(SimContext &ctx, const TelvarSetAccessControlConfigsRequestMessage &req,
                const std::vector<const GroupSpec *> &groups, bool controller, const ST_MSGACConfigsDevice &target,
                TargetWrite &w)
{
    if (const int code = openTarget(ctx, req.get_cmu_id(), req.get_devAttr(), target.get_deviceId(), target.get_uid(),
                                    w.t, controller))
        return code;
    for (const GroupSpec *g : groups) {
        if (!*g->group) {
            const QString name = QString::fromStdString(req.get_doorName()).trimmed();
            if (name.isEmpty() || name.size() > 64)
                return TelvarError::InvalidParam;
            w.rename = true;
        } else if (!g->writable) {
            return TelvarError::InvalidParam;
        }
    }
    return 0;
}

// The written groups taken over what each target holds. Every target of a
// request is written the same values, and most hold the same records: a
// group's outcome is worked out once per device type and record held.
class GroupTaker
{
public:
    GroupTaker(SimStore &store, const QCborMap &fields) : m_store(store), m_fields(fields) {}

    // 0 with the records to store in w.changed, or the code to answer. The
    // stored rows are looked up in memory, each by its key: a query of the
    // rows of a request's devices cost more than all of the lookups.
    int take(const std::vector<const GroupSpec *> &groups, TargetWrite &w)
    {
        const int type = w.t.device->get_device_type_id();
        for (const GroupSpec *g : groups) {
            if (!*g->group)
                continue;
            const int channelId = channelIdOf(w.t, *g);
            const auto ability = abilitiesOf(*w.t.device, channelId, *g);
            if (!ability)
                return TelvarError::Unsupported;
            QByteArray held;
            const SimDeviceParam *stored =
                    simDeviceParamRow(m_store, w.t.device->get_id(), channelId, QLatin1String(g->group));
            if (stored) {
                held = stored->get_values();
            } else {
                QCborMap record;
                if (!simDeviceParamGroup(m_store, *w.t.device, channelId, QLatin1String(g->group), &record))
                    return TelvarError::Unsupported;
                held = record.toCborValue().toCbor();
            }
            auto outcome = m_outcomes.find(std::make_tuple(type, g->code, held));
            if (outcome == m_outcomes.end()) {
                QCborMap record = QCborValue::fromCbor(held).toMap();
                const QCborValue value = m_fields.value(QLatin1String(g->field));
                QCborMap written;
                if (g->record)
                    written = value.toMap();
                else
                    written.insert(QLatin1String(g->field), value);
                const bool fits = doorvalues::take(record, written, *ability, g->keep);
                outcome = m_outcomes
                                  .emplace(std::make_tuple(type, g->code, held),
                                           fits ? record.toCborValue().toCbor() : QByteArray())
                                  .first;
            }
            if (outcome->second.isNull())
                return TelvarError::InvalidParam;
            w.changed.push_back({g, stored, outcome->second});
        }
        return 0;
    }

private:
    // The group's abilities for the device's type; null when the type lacks it.
    const QCborMap *abilitiesOf(const TelvarDevice &device, int channelId, const GroupSpec &g)
    {
        const auto key = std::make_pair(device.get_device_type_id(), g.code);
        auto it = m_abilities.find(key);
        if (it == m_abilities.end()) {
            QCborMap abilities;
            const bool has = simDeviceParamGroup(m_store, device, channelId, QLatin1String(g.group), nullptr,
                                                 &abilities);
            it = m_abilities.emplace(key, has ? std::optional<QCborMap>(abilities) : std::nullopt).first;
        }
        return it->second ? &*it->second : nullptr;
    }

    SimStore &m_store;
    const QCborMap &m_fields;
    std::map<std::pair<int, int>, std::optional<QCborMap>> m_abilities;
    // (device type, group, record held) -> the record to store; null: refused.
    std::map<std::tuple<int, int, QByteArray>, QByteArray> m_outcomes;
};

// Stores the groups of every target: the stored rows updated, the new ones
// added in one batch. False when the store refused a write.
bool storeWrites(SimStore &store, const std::vector<TargetWrite> &writes)
{
    SimTable<SimDeviceParam> &table = store.table<SimDeviceParam>(simcollection::kDeviceParam);
    std::vector<SimDeviceParam> updated;
    std::vector<SimDeviceParam> fresh;
    // A door named twice in a request is written once (both writes are the
    // same): by (device, channel, group code).
    std::set<std::tuple<int, int, int>> taken;
    for (const TargetWrite &w : writes) {
        for (const GroupWrite &g : w.changed) {
            const int channelId = channelIdOf(w.t, *g.group);
            if (!taken.emplace(w.t.device->get_id(), channelId, g.group->code).second)
                continue;
            SimDeviceParam row;
            if (g.stored) {
                row = *g.stored;
            } else {
                row.set_device_id(w.t.device->get_id());
                row.set_channel_id(channelId);
                row.set_group(g.group->group);
            }
            row.set_values(g.values);
            (g.stored ? updated : fresh).push_back(std::move(row));
        }
    }
    // All or none: the updated rows are written back when the new ones are
    // refused (a copy over doors already set has no new rows).
    std::vector<SimDeviceParam> before;
    if (!fresh.empty()) {
        before.reserve(updated.size());
        for (const SimDeviceParam &row : updated)
            before.push_back(*table.find(row.get_id()));
    }
    if (!table.updateAll(updated))
        return false;
    if (table.insertAll(fresh))
        return true;
    table.updateAll(before);
    return false;
}

// Every target is checked against every rule before anything is stored; the
// groups of the targets that passed are then read (from memory) and written
// once for the whole request (one batch write), each target audited.
int setConfigs(SimContext &ctx, const TelvarSetAccessControlConfigsRequestMessage &req,
               TelvarSetAccessControlConfigsResponseMessage &resp)
{
    if (req.getCmd() != "set_access_control_configs")
        return TelvarError::UnknownRequest;
    if (req.get_configsDevice().empty() || int(req.get_configsDevice().size()) > kMaxTargets)
        return TelvarError::InvalidParam;
    // The groups' values, as CBOR fields: every target is written the same,
    // so the targets are left out of the encoding.
    TelvarSetAccessControlConfigsRequestMessage values = req;
    values.configsDevice.clear();
    const QCborMap fields = QCborValue::fromCbor(values.toCbor()).toMap();
    std::vector<const GroupSpec *> groups;
    bool controller = false;
    const int groupsRefused = checkGroups(req.get_configsTypeList(), req.get_devAttr(), groups, controller);
    QStringList codeList;
    for (const GroupSpec *g : groups)
        codeList << QString::number(g->code);
    const std::string codes = codeList.join(QLatin1Char(',')).toStdString();
    std::vector<TargetWrite> writes;
    std::vector<size_t> written; // the answer's row of each write
    int failed = 0;
    ctx.store.transaction([&] {
        std::vector<TargetWrite> passed;
        std::vector<size_t> rows;
        for (ST_MSGACConfigsDevice target : req.get_configsDevice()) {
            TargetWrite w;
            target.result = groupsRefused ? groupsRefused : checkTarget(ctx, req, groups, controller, target, w);
            if (!target.result) {
                passed.push_back(std::move(w));
                rows.push_back(resp.configsDevice.size());
            }
            resp.configsDevice.push_back(target);
        }
        GroupTaker taker(ctx.store, fields);
        for (size_t i = 0; i < passed.size(); ++i) {
            TargetWrite &w = passed[i];
            int &result = resp.configsDevice[rows[i]].result;
            result = taker.take(groups, w);
            if (!result && w.rename)
                result = simRenameChannel(ctx, *w.t.channel, req.get_doorName());
            if (!result) {
                writes.push_back(std::move(w));
                written.push_back(rows[i]);
            }
        }
        if (!storeWrites(ctx.store, writes)) {
            for (const size_t row : written)
                resp.configsDevice[row].result = TelvarError::Failed;
            return;
        }
        std::vector<SimAccessAudit> entries;
        entries.reserve(writes.size());
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        for (const TargetWrite &w : writes) {
            SimAccessAudit entry;
            entry.time = now;
            entry.user_id = ctx.session.user.get_id();
            entry.action = "set_configs";
            entry.device_id = w.t.device->get_id();
            entry.doors = req.get_devAttr() == kDoor ? std::to_string(w.t.channel->get_id()) : std::string();
            entry.groups = codes;
            entries.push_back(entry);
        }
        ctx.store.table<SimAccessAudit>(simcollection::kAccessAudit).insertAll(entries);
    });
    for (const ST_MSGACConfigsDevice &target : resp.configsDevice)
        failed += target.result != 0;
    qInfo().noquote() << "sim: access configs of" << req.get_configsDevice().size() << "targets by user"
                      << ctx.session.user.get_id() << "," << failed << "refused";
    return 0;
}

// The clocks of the listed controllers, each checked as a controller's
// groups are; one that fails refuses the request.
int getTime(SimContext &ctx, const TelvarGetAccessControlTimeRequestMessage &req,
            TelvarGetAccessControlTimeResponseMessage &resp)
{
    if (req.getCmd() != "get_access_control_time")
        return TelvarError::UnknownRequest;
    if (req.get_queryMode() == kTimePage)
        return getTimePage(ctx, req, resp);
    if (req.get_queryMode() != kTimeOfListed)
        return TelvarError::Unsupported;
    if (!simSessionMayOpen(ctx.store, ctx.session, FunctionDeviceConfig))
        return TelvarError::NoRight;
    const auto &listed = req.get_acTimeDeviceList();
    if (listed.empty() || int(listed.size()) > kMaxTargets)
        return TelvarError::InvalidParam;
    const QDateTime now = WallClock::currentDateTime();
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    for (const ST_MSGACTimeDevice &d : listed) {
        Target t;
        if (const int code = openTarget(ctx, req.get_cmu_id(), kTerminal, d.get_deviceId(), d.get_uid(), t, true))
            return code;
        QCborMap clock;
        if (!simDeviceParamGroup(ctx.store, *t.device, -1, QStringLiteral("controller_clock"), &clock))
            return TelvarError::Unsupported;
        ST_MSGACDeviceTimeInfo row;
        row.deviceId = t.device->get_id();
        row.deviceUid = t.device->get_device_uid();
        row.deviceName = t.device->get_device_name();
        row.serverTime = now.toString(format).toStdString();
        row.deviceTime = controllerTime(clock, now).toString(format).toStdString();
        row.organisationId = t.device->get_group_id();
        row.lastCorrectTime = clock.value(QStringLiteral("lastCorrectTime")).toString().toStdString();
        row.dailyError = int(clock.value(QStringLiteral("dailyError")).toInteger());
        resp.timeInfoList.push_back(row);
    }
    return 0;
}

} // namespace

// The door groups need the access-control settings page, a controller's own
// groups the device configuration page: a role that may open neither is
// refused before the request is read; each target is checked for its page.
void registerDoorConfigHandlers(SimHandlerRegistry &r)
{
    const SimRight right(SimAccess::SignedIn, {FunctionAccessControlConfig, FunctionDeviceConfig});
    r.add<TelvarGetAccessControlConfigsRequestMessage, TelvarGetAccessControlConfigsResponseMessage>(right,
                                                                                                   getConfigs);
    r.add<TelvarSetAccessControlConfigsRequestMessage, TelvarSetAccessControlConfigsResponseMessage>(right,
                                                                                                   setConfigs);
    r.add<TelvarGetAccessControlTimeRequestMessage, TelvarGetAccessControlTimeResponseMessage>(
            SimRight(SimAccess::SignedIn, {FunctionDeviceConfig, FunctionAccessControlConfig}), getTime);
}

namespace {

// A door group's default record, as sim/defaults/access/ gives it.
QCborMap defaultRecord(const char *group)
{
    static const QCborMap groups = [] {
        QFile file(QStringLiteral(":/sim/defaults/access.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QCborMap();
        return QCborValue::fromJsonValue(QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("groups")))
                .toMap();
    }();
    return groups.value(QLatin1String(group)).toMap().value(QStringLiteral("record")).toMap();
}

QCborArray workingWeek(const char *from, const char *to)
{
    QCborArray week;
    for (int day = 1; day <= 5; ++day) {
        QCborMap s;
        s.insert(QStringLiteral("weekDay"), day);
        s.insert(QStringLiteral("startTime"), QLatin1String(from));
        s.insert(QStringLiteral("endTime"), QLatin1String(to));
        week.append(s);
    }
    return week;
}

void addGroup(std::vector<SimDeviceParam> &params, const TelvarChannel &door, const char *group, const QCborMap &record)
{
    SimDeviceParam row;
    row.device_id = door.get_device_id();
    row.channel_id = door.get_id();
    row.group = group;
    row.values = record.toCborValue().toCbor();
    params.push_back(row);
}

} // namespace

// Two four-door controllers in other sites (the warehouse's offline), their
// doors with office-hour exit switches and door-magnetic alarms, the keypad
// on at every other door; and the office controller's doors the same way.
// Each controller's clock off by its own offset.
void seedDoorConfigDemo(SimSeedPlan &plan)
{
    static const struct { const char *name; int site; bool online; int n; } controllers[] = {
            {"Library Door Controller", 7, true, 1},
            {"Warehouse Door Controller", 9, false, 2},
    };
    static const DemoDeviceKind kind{"door", 124, 59, "KV-DC2404", "09:00", 4};
    std::vector<int> ids;
    for (const auto &k : controllers)
        ids.push_back(seedDemoDevice(plan, kind, k.name, k.site, k.online, k.n).get_id());
    if (const TelvarDevice *office = simSeedDevice(plan, "Office Door Controller"))
        ids.push_back(office->get_id());
    // Each door its own name, told apart within the width of a door card.
    static const char *const kDoorNames[][4] = {{"Main entrance", "Reading room", "Archive stairs", "Staff door"},
                                                {"Loading bay", "Cold store", "Pallet yard", "Dispatch office"},
                                                {"Reception", "Back door", "", ""}};
    for (TelvarChannel &door : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        const auto at = std::find(ids.begin(), ids.end(), door.get_device_id());
        const int n = door.get_channel_number();
        if (at != ids.end() && n >= 1 && n <= 4 && *kDoorNames[at - ids.begin()][n - 1])
            door.channel_name = kDoorNames[at - ids.begin()][n - 1];
    }
    std::vector<SimDeviceParam> &params = plan.rows<SimDeviceParam>(simcollection::kDeviceParam);
    const std::vector<TelvarChannel> channels = plan.rows<TelvarChannel>(simcollection::kChannel);
    for (const TelvarChannel &door : channels) {
        const auto at = std::find(ids.begin(), ids.end(), door.get_device_id());
        if (at == ids.end())
            continue;
        const int index = door.get_channel_number();
        QCborMap exit = defaultRecord("door_exit_switch");
        exit.insert(QStringLiteral("enable"), 1);
        exit.insert(QStringLiteral("segments"), workingWeek("07-30", "19-00"));
        addGroup(params, door, "door_exit_switch", exit);
        QCborMap magnetic = defaultRecord("door_magnetic");
        magnetic.insert(QStringLiteral("enable"), 1);
        magnetic.insert(QStringLiteral("segments"), workingWeek("19-00", "24-00"));
        addGroup(params, door, "door_magnetic", magnetic);
        QCborMap reader = defaultRecord("door_card_reader");
        reader.insert(QStringLiteral("keyboardManage"), index % 2);
        reader.insert(QStringLiteral("inDoorPassWordKeyBoard"), index % 2);
        reader.insert(QStringLiteral("outDoorPassWordKeyBoard"), 0);
        addGroup(params, door, "door_card_reader", reader);
    }
    // The controllers' clocks run off by a little each, and the library's
    // doors open on a fire alarm.
    static const struct { int offset; int dailyError; } clocks[] = {{95, 2}, {-40, -1}, {12, 1}};
    for (size_t i = 0; i < ids.size() && i < 3; ++i) {
        SimDeviceParam clock;
        clock.device_id = ids[i];
        clock.group = "controller_clock";
        QCborMap record = defaultRecord("controller_clock");
        record.insert(QStringLiteral("clockOffset"), clocks[i].offset);
        record.insert(QStringLiteral("dailyError"), clocks[i].dailyError);
        clock.values = record.toCborValue().toCbor();
        params.push_back(clock);
    }
    if (!ids.empty()) {
        SimDeviceParam fire;
        fire.device_id = ids.front();
        fire.group = "controller_fire_alarm";
        QCborMap record;
        record.insert(QStringLiteral("fireAlarmMode"), 1);
        fire.values = record.toCborValue().toCbor();
        params.push_back(fire);
    }
}

} // namespace simaccess
