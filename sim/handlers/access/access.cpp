// The access-control area: the configuration groups of access controllers,
// their doors and face-panel terminals (doorconfig.cpp), kept in the
// device-parameter store beside the device's other groups, and the audit of
// every write.

#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/terminalparts.h"
#include "sim/records/accessrecords.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/telvarregister.h"
#include "sim/handlers/device/device.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/simserver.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

// Joins the parts of the access-control area into one SimArea, and holds the few helpers those
// parts share. simArea_access hands out function pointers for handlers, collections, demo data,
// core hooks and start; each one passes its registry, plan or server on to the parts in turn. The
// helpers keep no state of their own: they work on the context, store or plan given to them.
TELVAR_REGISTER_RECORDS(SimAccessAudit)

namespace simaccess {

// Writes one row per call, timed in whole seconds and put down to the session's user. setConfigs
// in doorconfig.cpp builds its own entries instead, so that a request with many targets is stored
// as one batch; a field added here needs filling there too.
void audit(SimContext &ctx, const std::string &action, int deviceId, const std::string &doors, const std::string &groups,
           const std::string &result)
{
    SimAccessAudit entry;
    entry.time = QDateTime::currentSecsSinceEpoch();
    entry.user_id = ctx.session.user.get_id();
    entry.action = action;
    entry.device_id = deviceId;
    entry.doors = doors;
    entry.groups = groups;
    entry.result = result;
    ctx.store.table<SimAccessAudit>(simcollection::kAccessAudit).insert(entry);
}

bool hasDoors(const TelvarDevice &d)
{
    // Either capability is enough here, while isDoorController asks for Access alone, so a device
    // with only FacePanel passes this test and fails that one.
    return DeviceTypeTable::hasAny(d.get_device_type_id(), DeviceCap::Access | DeviceCap::FacePanel);
}

bool isDoorController(const TelvarDevice &d)
{
    return DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Access);
}

int firstIdAtDoor(SimStore &store, const QString &collection, const std::string &doorUid)
{
    SimRowQuery query;
    query.collection = collection;
    query.channels = std::vector<QString>{QString::fromStdString(doorUid)};
    query.oldestFirst = true;
    query.pageSize = 1;
    const SimIdPage page = store.queryPage(query);
    // Callers must compare with telvar::kUnsetInt, as zero does not mean "none" here.
    return page.ids.empty() ? int(telvar::kUnsetInt) : page.ids.front();
}

const TelvarDevice &seedDemoDevice(SimSeedPlan &plan, const DemoDeviceKind &kind, const char *name, int site,
                                   bool online, int n)
{
    SimSeedDeviceSpec spec;
    // The id follows the highest in the plan and the uid is built from it, so the order of calls
    // decides both.
    spec.id = simSeedMaxId(plan.rows<TelvarDevice>(simcollection::kDevice)) + 1;
    spec.uid = simSeedUid(kind.uidPrefix, spec.id);
    spec.name = name;
    spec.type = kind.type;
    // With ipBase 59 and n 1 this gives 127.0.1.60. The hardware address is also made from n, so n
    // has to differ within a kind.
    spec.ip = "127.0.1." + std::to_string(kind.ipBase + n);
    spec.model = kind.model;
    spec.mac = simSeedMac(kind.macBlock, n);
    spec.group = site;
    spec.online = online;
    spec.inputs = kind.inputs;
    TelvarDevice device = simSeedDeviceOf(spec);
    device.capability_code = simDeviceCapability(kind.type);
    return simSeedAddDevice(plan, device);
}

namespace {

void registerHandlers(SimHandlerRegistry &registry)
{
    registerDoorConfigHandlers(registry);
    registerUploadHandlers(registry);
    registerOpenDoorTimeHandlers(registry);
    registerPolicyHandlers(registry);
    registerPasswordHandlers(registry);
    registerTerminalHandlers(registry);
    registerGroupHandlers(registry);
    registerDoorEventHandlers(registry);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<SimAccessAudit>(simcollection::kAccessAudit);
    registerUploadCollections(collections);
    registerOpenDoorTimeCollections(collections);
    registerPolicyCollections(collections);
    registerPasswordCollections(collections);
    registerTerminalCollections(collections);
    registerGroupCollections(collections);
    registerDoorEventCollections(collections);
}

void seedDemo(SimSeedPlan &plan)
{
    // Comes first and adds two controllers to the plan; moving steps that add devices changes
    // their ids.
    seedDoorConfigDemo(plan);
    seedUploadDemo(plan);
    seedTerminalDemo(plan);
    seedOpenDoorTimeDemo(plan);
    seedPolicyDemo(plan);
    seedPasswordDemo(plan);
    seedGroupDemo(plan);
    seedDoorEventDemo(plan);
    seedTerminalPersonsDemo(plan);
}

void registerCore(SimCoreRegistry &core)
{
    registerGroupCore(core);
}

void start(SimServer &server)
{
    // Stored rows are brought up to date before the engines start, so no upload step meets an
    // open-door period in its older form.
    upgradeStoredPeriods(server.store());
    holdUploadedDemoCards(server.store());
    dropInventedTerminalPersons(server.store());
    startUploads(server);
    startTerminals(server);
    startDoorEvents(server);
}

} // namespace
} // namespace simaccess

SimArea simArea_access()
{
    SimArea area{"access", simaccess::registerHandlers, simaccess::registerCollections, nullptr,
                 simaccess::seedDemo};
    area.registerCore = simaccess::registerCore;
    area.start = simaccess::start;
    area.seedVersion = 9;
    return area;
}
