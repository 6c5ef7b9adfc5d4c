// The device area: pages of the devices a user sees, device types, protocols;
// adding, changing and deleting devices (administrators only), each pushed to
// every signed-in user who sees the device; follow-ups of analysis devices.

#include "sim/handlers/device/device.h"

#include "dm/devicetypetable.h"
#include "dm/telvarregister.h"
#include "message/devicemessages.h"
#include "message/orgamessages.h"
#include "message/deviceerrors.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/deviceparts.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/handlers/orga.h"
#include "sim/records/serverrecords.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simrecords.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <algorithm>
#include <functional>
#include <queue>
#include <set>
#include <unordered_map>

namespace {

// The keys of the device lists: who may see a device is decided by its
// organisation; the name is searched case-folded, so that every letter
// matches either case.
SimRowKeys deviceKeys(const TelvarDevice &d)
{
    SimRowKeys keys;
    keys.scope = d.get_group_id();
    keys.type = d.get_device_type_id();
    keys.status = d.get_device_state();
    keys.text = QString::fromStdString(d.get_device_name()).toCaseFolded();
    return keys;
}

// The devices in id order, every one and each organisation's, kept until
// the device table's next write (a device added, removed or moved to another
// organisation among them): the order of the keys' query of a device list
// without other conditions, read without asking SQLite.
struct DeviceOrder
{
    std::vector<int> ids;
    std::unordered_map<qint64, std::vector<int>> byOrga;
};

const DeviceOrder &deviceOrder(const SimTable<TelvarDevice> &devices)
{
    return devices.derived<DeviceOrder>([](const SimTable<TelvarDevice> &table) {
        DeviceOrder order;
        order.ids.reserve(size_t(table.count()));
        table.forEach([&](const TelvarDevice &d) {
            order.ids.push_back(d.get_id());
            order.byOrga[d.get_group_id()].push_back(d.get_id());
        });
        return order;
    });
}

// Stored device passwords stay on the server.
TelvarDevice withoutSecrets(const TelvarDevice &d)
{
    TelvarDevice out = d;
    out.set_device_authpassword(std::string());
    return out;
}

// Every signed-in user who sees the device's organisation.
void notifyDeviceChange(SimContext &ctx, TelvarOperatorType type, const TelvarDevice &device)
{
    TelvarDeviceChangeNotifyMessage notice;
    notice.set_operator_type(type);
    notice.set_device(withoutSecrets(device));
    if (type != TelvarOperatorDelete)
        notice.set_channels(simShownChannelsOf(ctx.store, device.get_id()));
    simNotifyWhoSees(ctx, notice, ctx.store.table<TelvarGroup>(simcollection::kGroup).find(device.get_group_id()));
    for (const SimDeviceWatch *watch : simCore().all<SimDeviceWatch>())
        watch->changed(ctx, device);
}

// The access protocol whose devices are named by a device ID, not an address.
constexpr int kDeviceIdProtocol = 3;

// What an add and a change both require of the record. One device answers
// on an address and port: a second record of it (an import of an exported
// list, a change onto another device's address) is refused.
int checkDevice(SimContext &ctx, const TelvarDevice &d, const TelvarDevice *stored)
{
    if (d.get_device_name().empty() || d.get_device_ip().empty())
        return TelvarError::InvalidParam;
    if (d.get_device_port() < 1 || d.get_device_port() > 65535)
        return TelvarError::InvalidParam;
    const int ownId = stored ? stored->get_id() : telvar::kUnsetInt;
    // A device reached by its device ID (the ID in the address field) is that
    // ID whatever the port: a second record of the ID is the same device.
    const bool byDeviceId = d.get_access_protocol() == kDeviceIdProtocol;
    if (ctx.store.table<TelvarDevice>(simcollection::kDevice).findFirst([&](const TelvarDevice &other) {
            if (other.get_id() == ownId || other.get_device_ip() != d.get_device_ip())
                return false;
            return other.get_device_port() == d.get_device_port()
                    || (byDeviceId && other.get_access_protocol() == kDeviceIdProtocol);
        }))
        return TelvarError::SearchAlreadyAdded;
    if (!ctx.store.table<TelvarGroup>(simcollection::kGroup).find(d.get_group_id()))
        return TelvarError::NotFound;
    const auto &servers = ctx.store.table<TelvarServer>(simcollection::kServer);
    for (auto [serverId, code] : {std::pair<int, int>{d.get_mdu_id(), 3}, {d.get_iau_id(), 5}}) {
        if (serverId == 0)
            continue;
        const TelvarServer *s = servers.find(serverId);
        if (!s || s->get_server_type_code() != code)
            return TelvarError::InvalidParam;
    }
    return 0;
}

// A change keeps what the device itself reports and what identifies it, and
// the stored password when it sends none.
int keepServerFields(SimContext &, TelvarDevice &device, const TelvarDevice *stored)
{
    if (!stored)
        return 0;
    device.set_device_uid(stored->get_device_uid());
    device.set_device_type_id(stored->get_device_type_id());
    device.set_device_state(stored->get_device_state());
    // Only a firmware upgrade sets or clears it.
    device.set_updating(stored->get_updating());
    device.set_device_mac(stored->get_device_mac());
    device.set_device_model(stored->get_device_model());
    device.set_input_number(stored->get_input_number());
    device.set_ai_detect(stored->get_ai_detect());
    device.set_capability_code(stored->get_capability_code());
    device.set_checkDevType(false);
    if (device.get_device_authpassword().empty())
        device.set_device_authpassword(stored->get_device_authpassword());
    return 0;
}

const SimRecords<TelvarDevice> kDevices{
        simcollection::kDevice,
        [](const SimScope &scope, const TelvarDevice &d) { return scope.seesDevice(d) ? 0 : int(TelvarError::NoRight); },
        checkDevice, keepServerFields, notifyDeviceChange};

// A query of the devices the session sees, in id order: those of the
// organisations of its scope, unless it sees everything.
SimRowQuery deviceQuery(SimContext &ctx)
{
    SimRowQuery query;
    query.collection = simcollection::kDevice;
    query.oldestFirst = true;
    const SimScope scope(ctx);
    if (!scope.seesEverything()) {
        std::vector<qint64> orgas;
        ctx.store.table<TelvarGroup>(simcollection::kGroup).forEach([&](const TelvarGroup &g) {
            if (scope.seesOrga(g))
                orgas.push_back(g.get_id());
        });
        query.scopes = std::move(orgas);
    }
    return query;
}

} // namespace


namespace {

// One page of the devices a query keeps, from the keys' indexes: only the
// page's devices are read. False when the store could not answer.
bool devicePage(SimContext &ctx, SimRowQuery query, int pageNo, int pageSize, SimPage<TelvarDevice> &page)
{
    query.pageNo = pageNo;
    query.pageSize = pageSize;
    if (!ctx.store.queryPage(query, &page))
        return false;
    for (TelvarDevice &d : page.items)
        d.set_device_authpassword(std::string());
    return true;
}

// How far into a list of a session that sees only some organisations a
// page from memory may end: its rows are merged from theirs one by one.
constexpr qint64 kMergedPageRows = 1000;

// The page the keys' query gives of a device query that holds at most its
// organisations, from the devices' order in memory: any page of a session
// that sees every device, one that ends within kMergedPageRows of the list
// otherwise. False where the store is to be asked.
bool devicePageFromMemory(SimContext &ctx, const SimRowQuery &query, int pageNo, int pageSize,
                          SimPage<TelvarDevice> &page)
{
    const SimTable<TelvarDevice> &devices = ctx.store.table<TelvarDevice>(simcollection::kDevice);
    const DeviceOrder &order = deviceOrder(devices);
    std::vector<const std::vector<int> *> runs;
    qint64 total = qint64(order.ids.size());
    if (query.scopes) {
        total = 0;
        for (const qint64 orga : *query.scopes) {
            const auto it = order.byOrga.find(orga);
            if (it != order.byOrga.end()) {
                runs.push_back(&it->second);
                total += qint64(it->second.size());
            }
        }
    }
    qint64 first = 0;
    qint64 last = 0;
    page = simPageOf<TelvarDevice>(int(total), pageNo, pageSize, &first, &last);
    std::vector<int> ids;
    if (!query.scopes) {
        ids.assign(order.ids.begin() + first, order.ids.begin() + last);
    } else if (last > kMergedPageRows) {
        return false;
    } else if (last > first) {
        // The organisations' runs merged in id order up to the page's end:
        // a heap of each run's next id.
        using Next = std::pair<int, size_t>; // id, run
        std::priority_queue<Next, std::vector<Next>, std::greater<Next>> heads;
        std::vector<size_t> at(runs.size(), 0);
        for (size_t r = 0; r < runs.size(); ++r) {
            if (!runs[r]->empty())
                heads.push({runs[r]->front(), r});
        }
        ids.reserve(size_t(last - first));
        for (qint64 n = 0; n < last && !heads.empty(); ++n) {
            const auto [id, r] = heads.top();
            heads.pop();
            if (n >= first)
                ids.push_back(id);
            if (++at[r] < runs[r]->size())
                heads.push({(*runs[r])[at[r]], r});
        }
    }
    page.items.reserve(ids.size());
    for (const int id : ids) {
        if (const TelvarDevice *d = devices.find(id)) {
            page.items.push_back(*d);
            page.items.back().set_device_authpassword(std::string());
        }
    }
    return true;
}

int getUserChannel(SimContext &ctx, const TelvarGetUserChannelRequestMessage &req,
                   TelvarGetUserChannelResponseMessage &resp)
{
    // The live view and the device trees ask small pages of this list again
    // and again: served from memory, the list's order kept beside the table.
    const SimRowQuery query = deviceQuery(ctx);
    SimPage<TelvarDevice> page;
    if (!devicePageFromMemory(ctx, query, req.get_page_no(), req.get_page_size(), page)
        && !devicePage(ctx, query, req.get_page_no(), req.get_page_size(), page))
        return TelvarError::Failed;
    resp.devices = std::move(page.items);
    if (req.get_flag() == 1) {
        for (const TelvarDevice &d : resp.devices)
            resp.channels[d.get_id()] = simShownChannelsOf(ctx.store, d.get_id());
    }
    simAnswerPage(resp, page);
    return 0;
}

// ---- device management ----------------------------------------------------

// online_state of a list request: 0 offline covers 0 and 3, 4 covers 14 too.
std::vector<qint64> statesMatching(int wanted)
{
    switch (wanted) {
    case 0: return {0, 3};
    case 4: return {4, 14};
    default: return {wanted};
    }
}

// The page with the counts of the whole list online and offline, counted by
// state in SQLite.
template<class Resp>
int fillPage(SimContext &ctx, const SimRowQuery &query, int pageNo, int pageSize, Resp &resp)
{
    SimPage<TelvarDevice> page;
    if (!devicePage(ctx, query, pageNo, pageSize, page))
        return TelvarError::Failed;
    resp.devices = std::move(page.items);
    qint64 online = 0;
    if (!query.statuses || std::count(query.statuses->begin(), query.statuses->end(), 1)) {
        SimRowQuery onlineOnly = query;
        onlineOnly.statuses = std::vector<qint64>{1};
        for (const SimRowCount &c : ctx.store.countRows(onlineOnly, SimRowGrouping()))
            online += c.count;
    }
    simAnswerPage(resp, page);
    resp.set_online_count(int(online));
    resp.set_offline_count(page.totalCount - int(online));
    return 0;
}

int getDevicesByUser(SimContext &ctx, const TelvarGetDevicesByUserRequestMessage &req,
                     TelvarGetDevicesByUserResponseMessage &resp)
{
    // The list is the session's user's; naming someone else needs every right.
    if (req.get_user_id() != telvar::kUnsetInt && req.get_user_id() != ctx.session.user.get_id()
        && !ctx.session.isAdmin())
        return TelvarError::NoRight;
    return fillPage(ctx, deviceQuery(ctx), req.get_page_no(), qMax(req.get_page_size(), 1), resp);
}

int getDevicesByName(SimContext &ctx, const TelvarGetDevicesByNameRequestMessage &req,
                     TelvarGetDevicesByNameResponseMessage &resp)
{
    int typeCode = telvar::kUnsetInt;
    if (req.get_device_type_id() != telvar::kUnsetInt) {
        const TelvarDeviceType *type =
                ctx.store.table<TelvarDeviceType>(simcollection::kDeviceType).find(req.get_device_type_id());
        if (!type)
            return TelvarError::NotFound;
        typeCode = type->get_device_type_code();
    }
    SimRowQuery query = deviceQuery(ctx);
    if (typeCode != telvar::kUnsetInt)
        query.types = std::vector<qint64>{typeCode};
    if (req.get_online_state() != telvar::kUnsetInt)
        query.statuses = statesMatching(req.get_online_state());
    query.textContains = QString::fromStdString(req.get_device_name()).toCaseFolded();
    return fillPage(ctx, query, req.get_page_no(), qMax(req.get_page_size(), 1), resp);
}

// The type of a device's channels: a recorder's and an encoder's are
// cameras, a decoder's are decoder channels, any other device is its own
// single source.
int channelTypeOf(int deviceType)
{
    const int code = DeviceTypeTable::facts(deviceType).channelCode;
    return code ? code : deviceType;
}

const SimDeviceProbe *probeOf(SimContext &ctx, const TelvarDevice &d)
{
    return ctx.store.table<SimDeviceProbe>(simcollection::kDeviceProbe).findFirst(
            [&](const SimDeviceProbe &p) { return p.get_device_ip() == d.get_device_ip(); });
}

// Not the generic add: the server asks the device for its type, names it, and
// stores its channels with it.
int addDevice(SimContext &ctx, const TelvarAddDeviceRequestMessage &req, TelvarAddDeviceResponseMessage &resp)
{
    TelvarDevice device = req.get_device();
    if (const int error = kDevices.validate(ctx, device, nullptr))
        return error;
    if (const int error = kDevices.scope(SimScope(ctx), device))
        return error;
    const bool typeKnown = ctx.store.table<TelvarDeviceType>(simcollection::kDeviceType).findFirst(
            [&](const TelvarDeviceType &t) { return t.get_device_type_code() == device.get_device_type_id(); });
    if (!typeKnown)
        return TelvarError::InvalidParam;
    if (device.get_checkDevType()) {
        const SimDeviceProbe *probe = probeOf(ctx, device);
        if (probe && probe->get_device_type_code() != device.get_device_type_id()) {
            resp.set_device_type_id(probe->get_device_type_code());
            return TelvarError::DeviceTypeDiffers;
        }
    }
    auto &devices = kDevices.table(ctx);
    // A device ID names one device: a second device under a stored one is
    // refused, and nothing is stored. Only a device without one is given one.
    const std::string uid = device.get_device_uid();
    if (!uid.empty() && devices.findFirst([&](const TelvarDevice &d) { return d.get_device_uid() == uid; }))
        return TelvarError::SearchAlreadyAdded;
    if (uid.empty())
        device.set_device_uid("dev-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    device.set_id(telvar::kUnsetInt);
    device.set_checkDevType(false);
    device.set_updating(0);
    device.set_device_state(probeOf(ctx, device) ? 1 : 3);
    device.set_input_number(simChannelCount(device));
    // What the device reports of itself: face panels count persons.
    device.set_capability_code(simDeviceCapability(device.get_device_type_id()));
    bool ok = false;
    ctx.store.transaction([&] {
        if (devices.insert(device) < 0)
            return;
        auto &channelTable = ctx.store.table<TelvarChannel>(simcollection::kChannel);
        for (TelvarChannel &c : simDeviceChannels(device)) {
            if (channelTable.insert(c) < 0)
                return;
        }
        if (!simRecordDeviceStatus(ctx.store, device.get_id(), device.get_device_state() == 1))
            return;
        ok = true;
    });
    if (!ok)
        return TelvarError::Failed;
    resp.set_id(device.get_id());
    resp.set_device_type_id(device.get_device_type_id());
    notifyDeviceChange(ctx, TelvarOperatorAdd, device);
    return 0;
}

int updateDevice(SimContext &ctx, const TelvarUpdateDeviceRequestMessage &req, TelvarUpdateDeviceResponseMessage &)
{
    return simModify(ctx, kDevices, req.get_device());
}

// Not the generic delete: a device goes with its channels, in one transaction.
int deleteDevices(SimContext &ctx, const TelvarDelDeviceRequestMessage &req, TelvarDelDeviceResponseMessage &)
{
    auto &devices = kDevices.table(ctx);
    const std::set<int> ids(req.get_list_id().begin(), req.get_list_id().end());
    if (ids.empty())
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    for (int id : ids) {
        const TelvarDevice *device = devices.find(id);
        if (!device)
            return TelvarError::NotFound;
        if (const int code = kDevices.scope(scope, *device))
            return code;
    }
    std::vector<TelvarDevice> removed;
    ctx.store.transaction([&] {
        auto &channels = ctx.store.table<TelvarChannel>(simcollection::kChannel);
        for (int id : ids) {
            const TelvarDevice device = *devices.find(id);
            auto &places = ctx.store.table<SimChannelPlace>(simcollection::kChannelPlace);
            for (const TelvarChannel &c : channels.select([&](const TelvarChannel &c) { return c.get_device_id() == id; })) {
                channels.remove(c.get_id());
                if (places.find(c.get_id()))
                    places.remove(c.get_id());
            }
            simDropDeviceParams(ctx.store, id);
            // A deleted device is offline from now on.
            if (device.get_device_state() == 1)
                simRecordDeviceStatus(ctx.store, id, false);
            if (devices.remove(id))
                removed.push_back(device);
        }
    });
    for (const TelvarDevice &d : removed)
        notifyDeviceChange(ctx, TelvarOperatorDelete, d);
    return removed.size() == ids.size() ? 0 : int(TelvarError::Failed);
}

int testDeviceConnect(SimContext &ctx, const TelvarTestDeviceConnectRequestMessage &req,
                      TelvarTestDeviceConnectResponseMessage &)
{
    const SimDeviceProbe *probe = probeOf(ctx, req.get_device());
    if (!probe)
        return TelvarError::DeviceUnreachable;
    if (!probe->get_device_authname().empty() && probe->get_device_authname() != req.get_device().get_device_authname())
        return TelvarError::WrongUserOrPassword;
    return 0;
}

int getDeviceTypes(SimContext &ctx, const TelvarGetDeviceTypeListRequestMessage &,
                   TelvarGetDeviceTypeListResponseMessage &resp)
{
    resp.set_device_types(ctx.store.table<TelvarDeviceType>(simcollection::kDeviceType).all());
    return 0;
}

int getProtocols(SimContext &ctx, const TelvarGetProtocolListRequestMessage &, TelvarGetProtocolListResponseMessage &resp)
{
    resp.set_protocols(ctx.store.table<TelvarDeviceProvider>(simcollection::kProtocol).all());
    return 0;
}

template<class Req>
int followUp(SimContext &ctx, const Req &req, const char *kind, const std::set<int> &types)
{
    const TelvarDevice *device = kDevices.table(ctx).find(req.get_device_id());
    if (!device)
        return TelvarError::NotFound;
    if (const int code = kDevices.scope(SimScope(ctx), *device))
        return code;
    if (!types.count(device->get_device_type_id()))
        return TelvarError::Unsupported;
    auto &table = ctx.store.table<SimDeviceFollowUp>(simcollection::kDeviceFollowUp);
    if (table.findFirst([&](const SimDeviceFollowUp &f) { return f.get_device_id() == device->get_id() && f.get_kind() == kind; }))
        return 0; // already set up: asking again is harmless
    SimDeviceFollowUp entry;
    entry.set_device_id(device->get_id());
    entry.set_kind(kind);
    return table.insert(entry) > 0 ? 0 : int(TelvarError::Failed);
}

int newFaceArchives(SimContext &ctx, const TelvarNewAddFaceCompArchivesRequestMessage &req,
                    TelvarNewAddFaceCompArchivesResponseMessage &)
{
    return followUp(ctx, req, "face_archives", {14, 15, 18, 122, 123});
}

int newPlateStrategy(SimContext &ctx, const TelvarNewLicensePlateStrategyRequestMessage &req,
                     TelvarNewLicensePlateStrategyResponseMessage &)
{
    return followUp(ctx, req, "plate_strategy", {16, 18});
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetUserChannelRequestMessage, TelvarGetUserChannelResponseMessage>(SimAccess::SignedIn,
                                                                                          getUserChannel);
    registry.add<TelvarGetDevicesByUserRequestMessage, TelvarGetDevicesByUserResponseMessage>(SimAccess::SignedIn,
                                                                                              getDevicesByUser);
    registry.add<TelvarGetDevicesByNameRequestMessage, TelvarGetDevicesByNameResponseMessage>(SimAccess::SignedIn,
                                                                                              getDevicesByName);
    registry.add<TelvarGetDeviceTypeListRequestMessage, TelvarGetDeviceTypeListResponseMessage>(SimAccess::SignedIn,
                                                                                                getDeviceTypes);
    registry.add<TelvarGetProtocolListRequestMessage, TelvarGetProtocolListResponseMessage>(SimAccess::SignedIn,
                                                                                            getProtocols);
    // Changing devices is the device management page's, an administrator's page.
    registry.add<TelvarAddDeviceRequestMessage, TelvarAddDeviceResponseMessage>(SimAccess::Admin, addDevice);
    registry.add<TelvarUpdateDeviceRequestMessage, TelvarUpdateDeviceResponseMessage>(SimAccess::Admin, updateDevice);
    registry.add<TelvarDelDeviceRequestMessage, TelvarDelDeviceResponseMessage>(SimAccess::Admin, deleteDevices);
    registry.add<TelvarTestDeviceConnectRequestMessage, TelvarTestDeviceConnectResponseMessage>(SimAccess::Admin,
                                                                                                testDeviceConnect);
    registry.add<TelvarNewAddFaceCompArchivesRequestMessage, TelvarNewAddFaceCompArchivesResponseMessage>(
            SimAccess::Admin, newFaceArchives);
    registry.add<TelvarNewLicensePlateStrategyRequestMessage, TelvarNewLicensePlateStrategyResponseMessage>(
            SimAccess::Admin, newPlateStrategy);
    registerDeviceDiscoveryHandlers(registry);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarDeviceType>(simcollection::kDeviceType);
    collections.add<TelvarDeviceProvider>(simcollection::kProtocol);
    collections.add<SimDeviceProbe>(simcollection::kDeviceProbe);
    collections.add<SimDiscoverableDevice>(simcollection::kDeviceDiscovery);
    collections.addKeyed<TelvarDevice>(simcollection::kDevice, 1, deviceKeys);
    collections.add<TelvarChannel>(simcollection::kChannel);
    collections.add<SimChannelPlace>(simcollection::kChannelPlace);
    collections.add<SimDeviceFollowUp>(simcollection::kDeviceFollowUp);
    // Counted by device and time (the hours online of the statistics).
    collections.addKeyed<SimDeviceStatusChange>(simcollection::kDeviceStatus, 1, [](const SimDeviceStatusChange &c) {
        SimRowKeys keys;
        keys.time = QString::fromStdString(c.get_time());
        keys.scope = c.get_device_id();
        keys.status = c.get_online();
        return keys;
    });
}

} // namespace

int simChannelCount(const TelvarDevice &device)
{
    return qBound(1, device.get_input_number(), 256);
}

std::vector<TelvarChannel> simDeviceChannels(const TelvarDevice &device)
{
    const int count = simChannelCount(device);
    std::vector<TelvarChannel> channels;
    channels.reserve(size_t(count));
    for (int n = 1; n <= count; ++n) {
        TelvarChannel c;
        c.set_device_id(device.get_id());
        c.set_channel_uid(device.get_device_uid() + "#" + std::to_string(n));
        c.set_channel_name(device.get_device_name() + "-" + std::to_string(n));
        c.set_channel_number(n);
        c.set_channel_ip(device.get_device_ip());
        c.set_channel_type_id(channelTypeOf(device.get_device_type_id()));
        c.set_channel_state(device.get_device_state());
        c.set_capability_code(device.get_capability_code());
        channels.push_back(c);
    }
    return channels;
}

int simDeviceCapability(int deviceType)
{
    // The terminals at a door count the persons they let through.
    return DeviceTypeTable::has(deviceType, DeviceCap::DoorTerminal) ? kSimCapabilityPeopleCounting : 0;
}

bool simRecordDeviceStatus(SimStore &store, int deviceId, bool online)
{
    SimDeviceStatusChange change;
    change.set_device_id(deviceId);
    change.set_online(online ? 1 : 0);
    change.set_time(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    return store.table<SimDeviceStatusChange>(simcollection::kDeviceStatus).insert(change) > 0;
}

void simNotifyDeviceChange(SimContext &ctx, TelvarOperatorType type, const TelvarDevice &device)
{
    notifyDeviceChange(ctx, type, device);
}

// The simulator's own device records: field tables built here, once.
TELVAR_REGISTER_RECORDS(SimDeviceProbe, SimDeviceFollowUp, SimDiscoverableDevice, SimDeviceStatusChange, SimChannelPlace)

namespace {

// Devices and channels, for the scope; the devices an organisation holds.
void registerCore(SimCoreRegistry &core)
{
    core.device = [](SimStore &store, int id) { return store.table<TelvarDevice>(simcollection::kDevice).find(id); };
    core.channel = [](SimStore &store, int id) { return store.table<TelvarChannel>(simcollection::kChannel).find(id); };
    core.channelByUid = [](SimStore &store, const std::string &uid) -> const TelvarChannel * {
        return simChannelByUid(store, uid);
    };
    core.provide(SimOrgaHolder{[](SimStore &store, int groupId) {
        return store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                       [&](const TelvarDevice &d) { return d.get_group_id() == groupId; })
               != nullptr;
    }});
}

} // namespace

SimArea simArea_device()
{
    return {"device", registerHandlers, registerCollections, seedDeviceBase, seedDeviceDemo, registerCore};
}
