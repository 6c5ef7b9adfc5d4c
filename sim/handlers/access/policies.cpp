// In/out authentication policies: a device type, an authentication type
// offered for it, the doors (channels of devices of that type, each held by
// at most one policy) and a week of segments. Save mode 2 stores and then
// starts an upload task (type 4 for an add, 5 for a change) writing the
// policy to its doors. A change marks the doors it touches, before and
// after, as holding device parameters their controllers have not received.
//
// Rights: reads and changes on the access-control settings page, of the
// policies of organisations the session sees (a policy is its creator's
// organisation's); a change names only doors the session sees, and a
// change or deletion touches only policies whose doors it sees; a request names the session's own user or
// none. Every change is audited by ids.

#include "sim/handlers/access/accessparts.h"

#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/accesserrors.h"
#include "message/accessmessages.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simseedplan.h"

#include <algorithm>
#include <set>

TELVAR_REGISTER_RECORDS(SimInOutPolicy, SimControllerRules)

namespace simaccess {
namespace {

using namespace accessupload;

const SimRight kPage{SimAccess::SignedIn, FunctionAccessControlConfig};

QString doorTag(const std::string &uid)
{
    return QStringLiteral("door:") + QString::fromStdString(uid);
}

// Policies are of door controllers and face panels; a controller's offers
// the authentication boxes, a panel's one face code, a temperature panel's
// its own.
bool isPolicyDeviceType(int type)
{
    return DeviceTypeTable::hasAny(type, DeviceCap::Access | DeviceCap::FacePanel);
}

bool isSingleBit(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

// The fields a policy carries by itself: name, device type, an
// authentication type offered for it, a bounded list of distinct doors, a
// valid week.
int policyFault(const ST_MSGDoorAuthStrategy &p)
{
    if (const int code = checkRuleName(p.get_name()))
        return code;
    const int type = p.get_deviceType();
    if (!isPolicyDeviceType(type))
        return TelvarError::InvalidParam;
    const int auth = p.get_authType();
    const bool offered = DeviceTypeTable::has(type, DeviceCap::Access)
                                 ? auth > 0 && (auth & ~accessrules::kControllerAuthBits) == 0
                         : DeviceTypeTable::has(type, DeviceCap::BodyTemperature)
                                 ? auth == accessrules::kFaceTempPanelAuth
                                 : isSingleBit(auth) && auth >= accessrules::kFirstFacePanelAuth
                                           && auth <= accessrules::kLastFacePanelAuth;
    if (!offered)
        return TelvarError::AccessAuthNotOffered;
    const auto &doors = p.get_doorList();
    if (doors.empty() || int(doors.size()) > kMaxDoors
        || std::set<std::string>(doors.begin(), doors.end()).size() != doors.size())
        return TelvarError::InvalidParam;
    return checkWeek(p.get_timePeriods());
}

SimRowKeys policyKeys(const SimInOutPolicy &row)
{
    SimRowKeys keys;
    for (const std::string &uid : row.get_policy().get_doorList())
        keys.tags.push_back(doorTag(uid));
    return keys;
}

// 0 when the session sees every door of the policy, else the refusal.
int doorsSeen(const SimScope &scope, const ST_MSGDoorAuthStrategy &p)
{
    for (const std::string &uid : p.get_doorList()) {
        if (const int code = scope.channel(uid))
            return code;
    }
    return 0;
}

// Each door a channel of a device of the policy's type that takes policies,
// and held by no other policy.
int validatePolicy(SimContext &ctx, const SimInOutPolicy &row, const SimInOutPolicy *stored)
{
    const SimScope scope(ctx);
    const ST_MSGDoorAuthStrategy &p = row.get_policy();
    std::vector<QString> tags;
    for (const std::string &uid : p.get_doorList()) {
        const TelvarChannel *door = nullptr;
        if (const int code = scope.channel(uid, &door))
            return code;
        const TelvarDevice *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(door->get_device_id());
        if (!device || device->get_device_type_id() != p.get_deviceType()
            || (!simaccess::isDoorController(*device) && device->get_access_protocol() == accessrules::kNoPolicyProtocol))
            return TelvarError::InvalidParam;
        tags.push_back(doorTag(uid));
    }
    for (const auto &held : ctx.store.firstIdsTagged(simcollection::kAccessPolicy, tags)) {
        if (!stored || held.second != stored->get_id())
            return TelvarError::AccessDoorHeld;
    }
    // A tag's first holder may be this policy while another holds it too:
    // never, as no write lets two hold one door.
    return 0;
}

// Marks the doors of the policies as not holding their device parameters.
void markDoors(SimStore &store, const std::vector<const ST_MSGDoorAuthStrategy *> &policies)
{
    std::set<std::string> doors;
    for (const ST_MSGDoorAuthStrategy *p : policies) {
        if (p)
            doors.insert(p->get_doorList().begin(), p->get_doorList().end());
    }
    for (const std::string &uid : doors)
        markNotUploaded(store, uid, DeviceParams);
}

const SimRecords<SimInOutPolicy, ST_MSGDoorAuthStrategy> kPolicies = [] {
    SimRecords<SimInOutPolicy, ST_MSGDoorAuthStrategy> r{simcollection::kAccessPolicy};
    r.check = [](SimContext &, const ST_MSGDoorAuthStrategy &p) { return policyFault(p); };
    r.scope = [](const SimScope &scope, const SimInOutPolicy &row) { return scope.owned(row.get_organisation_id()); };
    r.fromWire = [](SimContext &ctx, const ST_MSGDoorAuthStrategy &p, const SimInOutPolicy *stored,
                    SimInOutPolicy &row) {
        row.organisation_id = stored ? stored->get_organisation_id() : SimScope::homeOf(ctx);
        row.policy = p;
        return 0;
    };
    r.toWire = [](SimContext &, const SimInOutPolicy &row) {
        ST_MSGDoorAuthStrategy p = row.get_policy();
        p.strategyId = row.get_id();
        return p;
    };
    r.idOf = [](const ST_MSGDoorAuthStrategy &p) { return p.get_strategyId(); };
    r.validate = validatePolicy;
    r.may = [](SimContext &, const SimScope &scope, TelvarOperatorType op, const SimInOutPolicy &row) {
        return op == TelvarOperatorAdd ? 0 : doorsSeen(scope, row.get_policy());
    };
    r.keys = policyKeys;
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<SimInOutPolicy> &changed) {
        const char *action = op == TelvarOperatorAdd ? "add in/out policy"
                             : op == TelvarOperatorDelete ? "delete in/out policy"
                                                          : "modify in/out policy";
        for (const SimInOutPolicy &row : changed)
            audit(ctx, action, telvar::kUnsetInt, std::string(), std::to_string(row.get_id()));
    };
    r.maxBatch = 100;
    return r;
}();

// Save mode 2: a task writing the policy to each of its doors.
int uploadPolicy(SimContext &ctx, int taskType, const ST_MSGDoorAuthStrategy &p)
{
    std::vector<SimUploadItem> items;
    for (const std::string &uid : p.get_doorList()) {
        const TelvarChannel *door = nullptr;
        if (SimScope(ctx).channel(uid, &door))
            continue;
        SimUploadItem item;
        item.uid = uid;
        item.device_id = door->get_device_id();
        item.data_type = InOutPolicies;
        items.push_back(item);
    }
    return startTask(ctx, taskType, std::move(items));
}

int checkSaveMode(int mode)
{
    return mode == accessrules::kStore || mode == accessrules::kStoreAndUpload ? 0 : int(TelvarError::InvalidParam);
}

} // namespace

void registerPolicyHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetAccessControlAuthenticationStrategyRequestMessage,
          TelvarGetAccessControlAuthenticationStrategyResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                resp.set_strategyList(simList(ctx, kPolicies, [](const SimInOutPolicy &) { return true; }));
                return 0;
            });
    r.add<TelvarAddAccessControlAuthenticationStrategyRequestMessage,
          TelvarAddAccessControlAuthenticationStrategyResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                if (const int code = checkSaveMode(req.get_saveMode()))
                    return code;
                ST_MSGDoorAuthStrategy added;
                const int code = simAdd(ctx, kPolicies, req.get_strategy(), [&](const SimInOutPolicy &row) {
                    added = row.get_policy();
                    resp.set_strategyId(row.get_id());
                });
                if (code)
                    return code;
                markDoors(ctx.store, {&added});
                if (req.get_saveMode() == accessrules::kStoreAndUpload) {
                    const int task = uploadPolicy(ctx, TaskPolicyAdded, added);
                    if (task < 0)
                        return task;
                    resp.set_taskId(task);
                }
                return 0;
            });
    r.add<TelvarSetAccessControlAuthenticationStrategyRequestMessage,
          TelvarSetAccessControlAuthenticationStrategyResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                if (const int code = checkSaveMode(req.get_saveMode()))
                    return code;
                const SimInOutPolicy *found = kPolicies.table(ctx).find(req.get_strategy().get_strategyId());
                if (!found)
                    return int(TelvarError::NotFound);
                const ST_MSGDoorAuthStrategy before = found->get_policy();
                if (const int code = simModify(ctx, kPolicies, req.get_strategy()))
                    return code;
                markDoors(ctx.store, {&before, &req.get_strategy()});
                if (req.get_saveMode() == accessrules::kStoreAndUpload) {
                    const int task = uploadPolicy(ctx, TaskPolicyChanged, req.get_strategy());
                    if (task < 0)
                        return task;
                    resp.set_taskId(task);
                }
                return 0;
            });
    r.add<TelvarDelAccessControlAuthenticationStrategyRequestMessage,
          TelvarDelAccessControlAuthenticationStrategyResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                return simRemove(ctx, kPolicies, req.get_strategyIdList(),
                                 [&](const std::vector<SimInOutPolicy> &gone) {
                                     std::vector<const ST_MSGDoorAuthStrategy *> policies;
                                     for (const SimInOutPolicy &row : gone)
                                         policies.push_back(&row.get_policy());
                                     markDoors(ctx.store, policies);
                                 });
            });
}

void registerPolicyCollections(SimCollectionRegistry &collections)
{
    kPolicies.registerIn(collections);
    collections.addKeyed<SimControllerRules>(simcollection::kAccessControllerRules, 1, [](const SimControllerRules &r) {
        SimRowKeys keys;
        keys.channel = QString::fromStdString(r.get_uid());
        return keys;
    });
}

SimControllerRules controllerRulesOf(SimStore &store, const std::string &uid)
{
    const auto &rules = store.table<SimControllerRules>(simcollection::kAccessControllerRules);
    if (const SimControllerRules *held = rules.find(firstIdAtDoor(store, simcollection::kAccessControllerRules, uid)))
        return *held;
    SimControllerRules none;
    none.uid = uid;
    return none;
}

void keepControllerRules(SimStore &store, SimControllerRules rules)
{
    store.table<SimControllerRules>(simcollection::kAccessControllerRules).put(rules);
}

void writePolicyToDoor(SimStore &store, const std::string &uid)
{
    SimControllerRules rules = controllerRulesOf(store, uid);
    rules.policy = ST_MSGDoorAuthStrategy();
    const std::map<QString, int> held = store.firstIdsTagged(simcollection::kAccessPolicy, {doorTag(uid)});
    if (!held.empty()) {
        if (const SimInOutPolicy *p = kPolicies.table(store).find(held.begin()->second)) {
            rules.policy = p->get_policy();
            rules.policy.strategyId = p->get_id();
        }
    }
    keepControllerRules(store, rules);
}

// Two policies: card or password at the Library controller's doors on
// weekdays, and the face, a password or a card at the face temperature
// panels all week.
void seedPolicyDemo(SimSeedPlan &plan)
{
    plan.since(4);
    std::map<int, const TelvarDevice *> devices;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        devices[d.get_id()] = &d;
    ST_MSGDoorAuthStrategy doors;
    doors.name = "Library doors";
    doors.deviceType = 124;
    doors.authType = 1 | 2;
    ST_MSGDoorAuthStrategy panels;
    panels.name = "Face panels";
    panels.deviceType = 123;
    panels.authType = accessrules::kFaceTempPanelAuth;
    int libraryOrga = 1;
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        const auto d = devices.find(c.get_device_id());
        if (d == devices.end())
            continue;
        const TelvarDevice &device = *d->second;
        if (device.get_device_name() == "Library Door Controller" && doors.doorList.size() < 2) {
            doors.doorList.push_back(c.get_channel_uid());
            libraryOrga = device.get_group_id();
        }
        else if (device.get_device_type_id() == panels.deviceType && device.get_access_protocol() != accessrules::kNoPolicyProtocol)
            panels.doorList.push_back(c.get_channel_uid());
    }
    for (int day = 1; day <= 5; ++day) {
        ST_MSGACDaySegment s;
        s.weekDay = day;
        s.startTime = "07-00";
        s.endTime = "20-00";
        doors.timePeriods.push_back(s);
    }
    for (int day = 0; day < 7; ++day) {
        ST_MSGACDaySegment s;
        s.weekDay = day;
        s.startTime = "00-00";
        s.endTime = "24-00";
        panels.timePeriods.push_back(s);
    }
    std::vector<SimInOutPolicy> &rows = plan.rows<SimInOutPolicy>(simcollection::kAccessPolicy);
    for (const ST_MSGDoorAuthStrategy &p : {doors, panels}) {
        if (policyFault(p) != 0)
            continue;
        SimInOutPolicy row;
        // The Library's doors' policy is the Library's; the panels' the platform's.
        if (p.get_name() == doors.get_name())
            row.organisation_id = libraryOrga;
        row.policy = p;
        rows.push_back(row);
    }
}

} // namespace simaccess
