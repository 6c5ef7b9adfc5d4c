// Uploads to the controllers: what each door's controller has not received
// yet, the controllers' clocks a page at a time, and the tasks that write
// data and clocks to the controllers.
//
// A task is stored with its items (one per door or controller and data
// type). "set_access_control_upload_data" and "set_access_control_time"
// answer the task's id, and the first push (every item waiting) leaves
// right after that answer; the engine then takes a batch of open items a
// step, each step one commit: an item of an offline controller fails
// (state 12), a counted item moves through its units (updating, done of
// total), then the data type's success code; the door's data is then the
// controller's, and its not-uploaded mark for that type goes. Once no item
// is open the task ends (state 2). A stop ends the task and fails its open
// items. Every push goes to the session that started the task alone.
//
// Bounds: a user runs at most kMaxRunningTasks tasks (one more is refused,
// Busy); a door's data type is written by one task at a time, the newest:
// a new task's item takes the place of a running task's open item of the
// same door and data type (that one fails, and a task left with nothing
// open ends); a step moves at most a batch of items over every running
// task together, taking the tasks in turn, so that however many tasks run a
// step holds the server thread for a batch only.
//
// Rights: the access-control settings page; every door and controller in
// the session's scope; a stop only of a task of the session's user. Lists
// are indexed queries (organisation, device name, scope), never a scan.

#include "sim/handlers/access/accessparts.h"

#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/accessmessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/records/controlactions.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/simsteps.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QCborMap>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>

#include <algorithm>
#include <set>
#include <unordered_map>

TELVAR_REGISTER_RECORDS(SimDoorUpload, SimClockIndex, SimUploadItem, SimUploadTask)

namespace simaccess {
namespace {

using namespace accessupload;

const SimRight kPage{SimAccess::SignedIn, FunctionAccessControlConfig};
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int kMaxPageSize = 1000;
constexpr int kMaxNameFilter = 64;
// Units a counted item (permissions, passwords, open-door times) writes.
constexpr int kCountedUnits = 3;
// Tasks of one user running at once.
constexpr int kMaxRunningTasks = 4;

bool isOnline(const TelvarDevice &d)
{
    return d.get_device_state() == 1 || d.get_device_state() == 5;
}

int bitOf(int dataType)
{
    return 1 << dataType;
}

SimRowKeys doorKeys(const SimDoorUpload &row)
{
    SimRowKeys keys;
    keys.scope = row.get_device_id();
    keys.library = row.get_organisation_id();
    keys.channel = QString::fromStdString(row.get_uid());
    keys.text = QString::fromStdString(row.get_device_name()).toCaseFolded();
    keys.status = row.get_pending();
    return keys;
}

SimRowKeys clockKeys(const SimClockIndex &row)
{
    SimRowKeys keys;
    keys.scope = row.get_device_id();
    keys.library = row.get_organisation_id();
    keys.text = QString::fromStdString(row.get_device_name()).toCaseFolded();
    return keys;
}

SimRowKeys taskKeys(const SimUploadTask &row)
{
    SimRowKeys keys;
    keys.status = row.get_state();
    keys.flag = row.get_user_id();
    return keys;
}

SimTable<SimDoorUpload> &doorRows(SimStore &store)
{
    return store.table<SimDoorUpload>(simcollection::kAccessDoorUpload);
}
SimTable<SimUploadTask> &tasks(SimStore &store)
{
    return store.table<SimUploadTask>(simcollection::kAccessUploadTask);
}
const TelvarDevice *deviceOf(SimStore &store, int id)
{
    return store.table<TelvarDevice>(simcollection::kDevice).find(id);
}

// The row of a door by its channel uid; null when it has none.
const SimDoorUpload *doorRow(SimStore &store, const std::string &uid)
{
    SimRowQuery query;
    query.collection = simcollection::kAccessDoorUpload;
    query.channels = std::vector<QString>{QString::fromStdString(uid)};
    query.oldestFirst = true;
    query.pageSize = 1;
    const SimIdPage page = store.queryPage(query);
    return page.ids.empty() ? nullptr : doorRows(store).find(page.ids.front());
}

SimDoorUpload doorRowOf(const TelvarDevice &device, const TelvarChannel &door)
{
    SimDoorUpload row;
    row.device_id = device.get_id();
    row.channel_id = door.get_id();
    row.organisation_id = device.get_group_id();
    row.uid = door.get_channel_uid();
    row.device_name = device.get_device_name();
    return row;
}

// ---- the clock ----------------------------------------------------------------

// The controller's clock group: its offset from the server's time in
// seconds, the seconds it gains a day, when it was last set (seconds since
// the epoch; its drift counts from then) and when it was last corrected.
QCborMap clockOf(SimStore &store, const TelvarDevice &device)
{
    QCborMap clock;
    simDeviceParamGroup(store, device, -1, QStringLiteral("controller_clock"), &clock);
    return clock;
}

} // namespace

QDateTime controllerTime(const QCborMap &clock, const QDateTime &now)
{
    qint64 offset = clock.value(QStringLiteral("clockOffset")).toInteger();
    const qint64 setAt = clock.value(QStringLiteral("clockSetAt")).toInteger(0);
    if (setAt > 0 && now.toSecsSinceEpoch() > setAt)
        offset += clock.value(QStringLiteral("dailyError")).toInteger() * (now.toSecsSinceEpoch() - setAt) / 86400;
    return now.addSecs(offset);
}

namespace {

void setClock(SimStore &store, const TelvarDevice &device, bool adjust)
{
    QCborMap clock = clockOf(store, device);
    const QDateTime now = WallClock::currentDateTime();
    clock.insert(QStringLiteral("clockOffset"), 0);
    clock.insert(QStringLiteral("clockSetAt"), now.toSecsSinceEpoch());
    clock.insert(QStringLiteral("lastCorrectTime"), now.toString(kTimeFormat));
    if (adjust)
        clock.insert(QStringLiteral("dailyError"), 0);
    simDeviceParamStore(store, device.get_id(), -1, QStringLiteral("controller_clock"), clock);
}

// ---- the engine ---------------------------------------------------------------

int successOf(int dataType)
{
    switch (dataType) {
    case Permissions: return PermissionsWritten;
    case Passwords: return PasswordsWritten;
    case OpenDoorTimes: return TimesWritten;
    case Clock: return ClockSet;
    case ClockAndAdjust: return ClockAdjusted;
    case InOutPolicies: return PoliciesWritten;
    case Holidays: return HolidaysWritten;
    default: return Failed;
    }
}

bool isCounted(int dataType)
{
    return dataType == Permissions || dataType == Passwords || dataType == OpenDoorTimes;
}

ST_MSGACUploadItemState wireOf(const SimUploadItem &item)
{
    ST_MSGACUploadItemState s;
    s.uid = item.get_uid();
    s.dataType = item.get_data_type();
    s.state = item.get_state();
    s.deviceId = item.get_device_id();
    if (isCounted(item.get_data_type()) && item.get_state() == Updating) {
        s.done = item.get_done();
        s.total = kCountedUnits;
    }
    return s;
}

// What a written item leaves on the controller: its clock, the door's
// passwords, its policy, the periods, and the door's mark for that data type goes (device
// parameters once an upload wrote the clock, the policies and the holidays
// of the door).
void applyWritten(SimStore &store, const SimUploadTask &task, const SimUploadItem &item)
{
    const TelvarDevice *device = deviceOf(store, item.get_device_id());
    if (device && (item.get_data_type() == Clock || item.get_data_type() == ClockAndAdjust))
        setClock(store, *device, item.get_data_type() == ClockAndAdjust);
    if (item.get_data_type() == Passwords)
        writePasswordsToDoor(store, item.get_uid());
    if (item.get_data_type() == InOutPolicies)
        writePolicyToDoor(store, item.get_uid());
    if (item.get_data_type() == OpenDoorTimes)
        writePeriodsToDoor(store, item.get_uid());
    if (item.get_data_type() == Permissions)
        writeGroupPermissions(store, item.get_uid());
    int bit = 0;
    if (isCounted(item.get_data_type())) {
        bit = bitOf(item.get_data_type());
    } else if (task.get_type() == TaskUpload) {
        const int needed[] = {Clock, InOutPolicies, Holidays};
        const bool all = std::all_of(std::begin(needed), std::end(needed), [&](int t) {
            return std::any_of(task.items.begin(), task.items.end(), [&](const SimUploadItem &other) {
                return other.get_uid() == item.get_uid() && other.get_data_type() == t
                        && other.get_state() == successOf(t);
            });
        });
        if (all)
            bit = bitOf(DeviceParams);
    }
    const SimDoorUpload *row = bit ? doorRow(store, item.get_uid()) : nullptr;
    if (row && (row->get_pending() & bit)) {
        SimDoorUpload changed = *row;
        changed.pending = row->get_pending() & ~bit;
        doorRows(store).update(changed);
    }
}

// Every interval each running task moves a batch of its open items one
// step. Lives in the server's thread as a child of the server.
class Engine : public SimPacedSteps
{
public:
    static Engine &of(SimServer &server)
    {
        return SimServerSteps::of<Engine>(server, QStringLiteral("accessUploadEngine"),
                                          [&server] { return new Engine(server); });
    }

private:
    explicit Engine(SimServer &server)
        : SimPacedSteps(server, simStepMs("KELVANE_ACCESS_UPLOAD_STEP_MS", 500), 16)
    {
    }

    std::vector<int> running()
    {
        SimRowQuery query;
        query.collection = simcollection::kAccessUploadTask;
        query.statuses = std::vector<qint64>{1};
        query.oldestFirst = true;
        return m_server.store().queryPage(query).ids;
    }

    bool hasWork() override { return !running().empty(); }

    void tick() override
    {
        SimStore &store = m_server.store();
        const std::vector<int> ids = running();
        if (ids.empty()) {
            m_timer.stop();
            return;
        }
        // The tasks in turn from the one after the last served, a batch of
        // items over them all.
        const auto first = std::upper_bound(ids.begin(), ids.end(), m_lastServed);
        std::vector<int> order(first, ids.end());
        order.insert(order.end(), ids.begin(), first);
        const int perTask = std::max(1, batchSize() / int(order.size()));
        int budget = batchSize();
        std::vector<std::pair<std::string, TelvarAccessControlUploadStateNotifyMessage>> pushes;
        store.transaction([&] {
            for (int id : order) {
                if (budget <= 0)
                    break;
                const SimUploadTask *found = tasks(store).find(id);
                if (!found)
                    continue;
                SimUploadTask task = *found;
                TelvarAccessControlUploadStateNotifyMessage notice;
                notice.taskId = task.get_id();
                notice.taskType = task.get_type();
                int stepped = 0;
                for (SimUploadItem &item : task.items) {
                    if (!item.get_open())
                        continue;
                    if (stepped >= perTask || budget <= 0)
                        break;
                    ++stepped;
                    --budget;
                    step(store, task, item);
                    notice.itemList.push_back(wireOf(item));
                }
                const bool open = std::any_of(task.items.begin(), task.items.end(),
                                              [](const SimUploadItem &i) { return i.get_open(); });
                if (!open)
                    task.state = kTaskEnded;
                notice.taskState = task.get_state();
                tasks(store).update(task);
                pushes.emplace_back(task.get_token(), notice);
                m_lastServed = id;
            }
        });
        for (const auto &p : pushes)
            m_server.sendToSession(p.second, p.first);
    }

    int m_lastServed = 0;

    void step(SimStore &store, const SimUploadTask &task, SimUploadItem &item)
    {
        const TelvarDevice *device = deviceOf(store, item.get_device_id());
        if (!device || !isOnline(*device)) {
            item.state = DeviceOffline;
            item.open = false;
            return;
        }
        if (isCounted(item.get_data_type()) && item.get_done() < kCountedUnits) {
            item.state = Updating;
            item.done = item.get_done() + 1;
            if (item.get_done() < kCountedUnits)
                return;
        } else if (item.get_state() == Waiting) {
            item.state = Updating;
            return;
        }
        item.state = successOf(item.get_data_type());
        item.open = false;
        applyWritten(store, task, item);
    }
};


// The running tasks of a user, by the index.
std::vector<int> runningTasksOf(SimStore &store, int userId)
{
    SimRowQuery query;
    query.collection = simcollection::kAccessUploadTask;
    query.statuses = std::vector<qint64>{1};
    query.flags = std::vector<qint64>{userId};
    query.oldestFirst = true;
    return store.queryPage(query).ids;
}

} // namespace

// Every item waiting is pushed right after the answer, then the engine
// takes over. The items take the place of the same door's and data type's
// open items of running tasks; a user's fifth running task is refused.
int startTask(SimContext &ctx, int type, std::vector<SimUploadItem> items)
{
    std::set<std::pair<std::string, int>> named;
    for (const SimUploadItem &i : items)
        named.emplace(i.get_uid(), i.get_data_type());
    const auto superseded = [&](const SimUploadItem &i) {
        return i.get_open() && named.count({i.get_uid(), i.get_data_type()}) > 0;
    };
    // The running tasks whose open items the new one would take.
    std::vector<SimUploadTask> touched;
    SimRowQuery query;
    query.collection = simcollection::kAccessUploadTask;
    query.statuses = std::vector<qint64>{1};
    query.oldestFirst = true;
    for (int id : ctx.store.queryPage(query).ids) {
        const SimUploadTask *t = tasks(ctx.store).find(id);
        if (t && std::any_of(t->items.begin(), t->items.end(), superseded))
            touched.push_back(*t);
    }
    int stillRunning = 0;
    for (int id : runningTasksOf(ctx.store, ctx.session.user.get_id())) {
        const auto t = std::find_if(touched.begin(), touched.end(), [&](const SimUploadTask &x) { return x.get_id() == id; });
        const bool ends = t != touched.end()
                && std::all_of(t->items.begin(), t->items.end(),
                               [&](const SimUploadItem &i) { return !i.get_open() || superseded(i); });
        stillRunning += ends ? 0 : 1;
    }
    if (stillRunning >= kMaxRunningTasks)
        return TelvarError::Busy;

    SimUploadTask task;
    task.user_id = ctx.session.user.get_id();
    task.token = ctx.session.token;
    task.type = type;
    task.state = 1;
    for (SimUploadItem &i : items) {
        i.state = Waiting;
        i.done = 0;
        i.open = true;
    }
    task.items = std::move(items);
    std::vector<std::pair<std::string, TelvarAccessControlUploadStateNotifyMessage>> endings;
    int id = 0;
    ctx.store.transaction([&] {
        for (SimUploadTask &old : touched) {
            TelvarAccessControlUploadStateNotifyMessage notice;
            notice.taskId = old.get_id();
            notice.taskType = old.get_type();
            for (SimUploadItem &i : old.items) {
                if (!superseded(i))
                    continue;
                i.open = false;
                i.state = Failed;
                notice.itemList.push_back(wireOf(i));
            }
            if (std::none_of(old.items.begin(), old.items.end(), [](const SimUploadItem &i) { return i.get_open(); }))
                old.state = kTaskEnded;
            notice.taskState = old.get_state();
            tasks(ctx.store).update(old);
            endings.emplace_back(old.get_token(), notice);
        }
        id = tasks(ctx.store).insert(task);
    });
    if (id <= 0)
        return TelvarError::Failed;
    for (const auto &e : endings)
        ctx.server.sendToSession(e.second, e.first);
    auto notice = std::make_shared<TelvarAccessControlUploadStateNotifyMessage>();
    notice->taskId = id;
    notice->taskType = type;
    notice->taskState = 1;
    for (const SimUploadItem &i : task.items)
        notice->itemList.push_back(wireOf(i));
    ctx.pushAfter(notice);
    Engine::of(ctx.server).wake();
    return id;
}

int pendingUploadOf(SimStore &store, const std::string &doorUid)
{
    const SimDoorUpload *row = doorRow(store, doorUid);
    return row ? row->get_pending() : 0;
}

std::map<std::string, int> pendingUploadsOf(SimStore &store, const std::vector<std::string> &doorUids)
{
    // The doors' states by uid, kept by the table until its next write: a
    // page of doors reads them without a query.
    struct ByUid
    {
        std::unordered_map<std::string, int> pending;
    };
    const ByUid &index = doorRows(store).derived<ByUid>([](const SimTable<SimDoorUpload> &table) {
        ByUid built;
        built.pending.reserve(size_t(table.count()));
        table.forEach([&](const SimDoorUpload &row) { built.pending.emplace(row.get_uid(), row.get_pending()); });
        return built;
    });
    std::map<std::string, int> out;
    for (const std::string &uid : doorUids) {
        const auto it = index.pending.find(uid);
        if (it != index.pending.end())
            out.emplace(uid, it->second);
    }
    return out;
}

namespace {

std::string joined(const std::set<int> &ids)
{
    std::string out;
    for (int id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// ---- handlers -----------------------------------------------------------------

int getUploadState(SimContext &ctx, const TelvarGetAccessControlUploadStateRequestMessage &req,
                   TelvarGetAccessControlUploadStateResponseMessage &resp)
{
    if (req.getCmd() != "get_access_control_upload_state")
        return TelvarError::UnknownRequest;
    if (req.get_user_id() != telvar::kUnsetInt && req.get_user_id() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    const QString name = QString::fromStdString(req.get_deviceName());
    if (name.size() > kMaxNameFilter || int(req.get_groupIdList().size()) > kMaxDoors)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    SimRowQuery query;
    query.collection = simcollection::kAccessDoorUpload;
    query.scopes = simSeenDeviceIds(scope);
    if (!req.get_groupIdList().empty())
        query.libraries = std::vector<qint64>(req.get_groupIdList().begin(), req.get_groupIdList().end());
    query.textContains = name.toCaseFolded();
    query.oldestFirst = true;
    query.pageNo = std::max(1, req.get_page_no());
    query.pageSize = std::clamp(req.get_page_size(), 1, kMaxPageSize);
    SimPage<SimDoorUpload> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    for (const SimDoorUpload &row : page.items) {
        ST_MSGACDoorUploadState s;
        s.status = row.get_pending();
        s.id = row.get_id();
        s.organisationId = row.get_organisation_id();
        s.uid = row.get_uid();
        s.deviceName = row.get_device_name();
        if (const TelvarChannel *door = simCore().channelByUid(ctx.store, row.get_uid()))
            s.doorName = door->get_channel_name();
        if (const TelvarDevice *device = deviceOf(ctx.store, row.get_device_id()))
            s.deviceName = device->get_device_name();
        resp.doorStateList.push_back(s);
    }
    resp.page_no = page.pageNo;
    resp.page_count = page.pageCount;
    resp.page_size = page.pageSize;
    resp.total_count = page.totalCount;
    return 0;
}

int setUploadData(SimContext &ctx, const TelvarSetAccessControlUploadDataRequestMessage &req,
                  TelvarSetAccessControlUploadDataResponseMessage &resp)
{
    if (req.getCmd() != "set_access_control_upload_data")
        return TelvarError::UnknownRequest;
    const auto &doors = req.get_uploadDataList();
    if (doors.empty() || int(doors.size()) > kMaxDoors)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::vector<SimUploadItem> items;
    std::set<std::string> seen;
    std::set<int> channels;
    std::set<int> typesAsked;
    for (const ST_MSGACUploadData &d : doors) {
        if (!seen.insert(d.get_uid()).second)
            return TelvarError::InvalidParam;
        const TelvarChannel *door = nullptr;
        if (const int code = scope.channel(d.get_uid(), &door))
            return code;
        const TelvarDevice *device = deviceOf(ctx.store, door->get_device_id());
        if (!device || !simaccess::hasDoors(*device))
            return TelvarError::InvalidParam;
        // What the operator asks for, in the order of the codes; device
        // parameters are written as the clock, the policies and the holidays.
        std::set<int> types(d.get_dataTypeList().begin(), d.get_dataTypeList().end());
        if (types.empty() || *types.begin() < Permissions || *types.rbegin() > DeviceParams
            || types.size() != d.get_dataTypeList().size())
            return TelvarError::InvalidParam;
        std::vector<int> effective;
        for (int t : types) {
            if (t != DeviceParams)
                effective.push_back(t);
        }
        if (types.count(DeviceParams))
            effective.insert(effective.end(), {Clock, InOutPolicies, Holidays});
        for (int t : effective) {
            SimUploadItem item;
            item.uid = d.get_uid();
            item.device_id = device->get_id();
            item.data_type = t;
            items.push_back(item);
        }
        channels.insert(door->get_id());
        typesAsked.insert(types.begin(), types.end());
    }
    const int id = startTask(ctx, TaskUpload, std::move(items));
    if (id < 0)
        return id;
    resp.taskId = id;
    audit(ctx, ("upload task " + std::to_string(id)).c_str(), telvar::kUnsetInt, joined(channels), joined(typesAsked));
    return 0;
}

int setTime(SimContext &ctx, const TelvarSetAccessControlTimeRequestMessage &req,
            TelvarSetAccessControlTimeResponseMessage &resp)
{
    if (req.getCmd() != "set_access_control_time")
        return TelvarError::UnknownRequest;
    const int mode = req.get_timeMode();
    if (mode != accessconfig::kTimeSet && mode != accessconfig::kTimeSetAndAdjust)
        return TelvarError::InvalidParam;
    const auto &listed = req.get_acTimeDeviceList();
    if (listed.empty() || int(listed.size()) > kMaxDoors)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::vector<SimUploadItem> items;
    std::set<int> ids;
    for (const ST_MSGACTimeDevice &d : listed) {
        const TelvarDevice *device = deviceOf(ctx.store, d.get_deviceId());
        if (!device || !simaccess::isDoorController(*device) || device->get_device_uid() != d.get_uid())
            return TelvarError::NotFound;
        if (!scope.seesDevice(*device))
            return TelvarError::NoRight;
        if (!ids.insert(device->get_id()).second)
            return TelvarError::InvalidParam;
        SimUploadItem item;
        item.uid = device->get_device_uid();
        item.device_id = device->get_id();
        item.data_type = mode == accessconfig::kTimeSetAndAdjust ? ClockAndAdjust : Clock;
        items.push_back(item);
        ST_MSGACTimeDevice echoed = d;
        resp.acTimeDeviceList.push_back(echoed);
    }
    const int id = startTask(ctx, TaskClock, std::move(items));
    if (id < 0)
        return id;
    resp.taskId = id;
    audit(ctx, ("clock task " + std::to_string(id)).c_str(), telvar::kUnsetInt, joined(ids),
          std::to_string(mode));
    return 0;
}

int stopTask(SimContext &ctx, const TelvarSetAccessControlUploadUpdateTaskRequestMessage &req,
             TelvarSetAccessControlUploadUpdateTaskResponseMessage &)
{
    if (req.getCmd() != "set_access_control_upload_update_task")
        return TelvarError::UnknownRequest;
    if (req.get_user_id() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    const SimUploadTask *found = tasks(ctx.store).find(req.get_taskId());
    if (!found)
        return TelvarError::NotFound;
    if (found->get_user_id() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    if (found->get_state() == kTaskEnded)
        return 0;
    SimUploadTask task = *found;
    auto notice = std::make_shared<TelvarAccessControlUploadStateNotifyMessage>();
    notice->taskId = task.get_id();
    notice->taskType = task.get_type();
    for (SimUploadItem &item : task.items) {
        if (!item.get_open())
            continue;
        item.open = false;
        item.state = Failed;
        notice->itemList.push_back(wireOf(item));
    }
    task.state = kTaskEnded;
    notice->taskState = kTaskEnded;
    if (!tasks(ctx.store).update(task))
        return TelvarError::Failed;
    ctx.pushAfter(notice);
    audit(ctx, ("stop task " + std::to_string(task.get_id())).c_str(), telvar::kUnsetInt, std::string(),
          std::string());
    return 0;
}

// "access_upload_pace": a step every value ms (0 holds the steps), count
// items a step.
int setPace(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &)
{
    if (req.get_value() < 0 || req.get_value() > 600000 || req.get_count() < 1 || req.get_count() > 100000)
        return TelvarError::InvalidParam;
    setUploadPace(ctx.server, req.get_value(), req.get_count());
    return 0;
}

// Every access door has its upload row and every controller its clock row,
// with its device's organisation and name as they are now.
void syncRows(SimServer &server)
{
    SimStore &store = server.store();
    std::map<int, const TelvarDevice *> accessDevices;
    store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        if (simaccess::hasDoors(d))
            accessDevices[d.get_id()] = &d;
    });
    std::map<std::string, SimDoorUpload> doors;
    doorRows(store).forEach([&](const SimDoorUpload &r) { doors[r.get_uid()] = r; });
    std::map<int, SimClockIndex> clocks;
    store.table<SimClockIndex>(simcollection::kAccessClockIndex).forEach([&](const SimClockIndex &r) {
        clocks[r.get_device_id()] = r;
    });
    store.transaction([&] {
        store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            const auto d = accessDevices.find(c.get_device_id());
            if (d == accessDevices.end())
                return;
            SimDoorUpload fresh = doorRowOf(*d->second, c);
            const auto old = doors.find(c.get_channel_uid());
            if (old == doors.end()) {
                doorRows(store).insert(fresh);
            } else if (old->second.get_organisation_id() != fresh.get_organisation_id()
                       || old->second.get_device_name() != fresh.get_device_name()) {
                fresh.id = old->second.get_id();
                fresh.pending = old->second.get_pending();
                doorRows(store).update(fresh);
            }
        });
        for (const auto &d : accessDevices) {
            if (!simaccess::isDoorController(*d.second))
                continue;
            SimClockIndex fresh;
            fresh.device_id = d.first;
            fresh.organisation_id = d.second->get_group_id();
            fresh.device_name = d.second->get_device_name();
            const auto old = clocks.find(d.first);
            if (old == clocks.end()) {
                store.table<SimClockIndex>(simcollection::kAccessClockIndex).insert(fresh);
            } else if (old->second.get_organisation_id() != fresh.get_organisation_id()
                       || old->second.get_device_name() != fresh.get_device_name()) {
                fresh.id = old->second.get_id();
                store.table<SimClockIndex>(simcollection::kAccessClockIndex).update(fresh);
            }
        }
    });
}

} // namespace

int getTimePage(SimContext &ctx, const TelvarGetAccessControlTimeRequestMessage &req,
                TelvarGetAccessControlTimeResponseMessage &resp)
{
    if (!simSessionMayOpen(ctx.store, ctx.session, FunctionAccessControlConfig))
        return TelvarError::NoRight;
    const QString name = QString::fromStdString(req.get_deviceName());
    if (name.size() > kMaxNameFilter || int(req.get_deviceGroupIdList().size()) > kMaxDoors)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    SimRowQuery query;
    query.collection = simcollection::kAccessClockIndex;
    query.scopes = simSeenDeviceIds(scope);
    if (!req.get_deviceGroupIdList().empty())
        query.libraries = std::vector<qint64>(req.get_deviceGroupIdList().begin(), req.get_deviceGroupIdList().end());
    query.textContains = name.toCaseFolded();
    query.oldestFirst = true;
    query.pageNo = std::max(1, req.get_page_no());
    query.pageSize = std::clamp(req.get_page_size(), 1, kMaxPageSize);
    SimPage<SimClockIndex> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    const QDateTime now = WallClock::currentDateTime();
    for (const SimClockIndex &row : page.items) {
        const TelvarDevice *device = deviceOf(ctx.store, row.get_device_id());
        if (!device)
            continue;
        const QCborMap clock = clockOf(ctx.store, *device);
        ST_MSGACDeviceTimeInfo info;
        info.deviceId = device->get_id();
        info.deviceUid = device->get_device_uid();
        info.deviceName = device->get_device_name();
        info.organisationId = device->get_group_id();
        info.serverTime = now.toString(kTimeFormat).toStdString();
        // An offline controller answers no clock.
        if (isOnline(*device))
            info.deviceTime = controllerTime(clock, now).toString(kTimeFormat).toStdString();
        info.dailyError = int(clock.value(QStringLiteral("dailyError")).toInteger());
        info.lastCorrectTime = clock.value(QStringLiteral("lastCorrectTime")).toString().toStdString();
        resp.timeInfoList.push_back(info);
    }
    resp.page_no = page.pageNo;
    resp.page_count = page.pageCount;
    resp.page_size = page.pageSize;
    resp.total_count = page.totalCount;
    return 0;
}

void setUploadPace(SimServer &server, int intervalMs, int batch)
{
    Engine::of(server).setPace(intervalMs, batch);
}

void markNotUploaded(SimStore &store, const std::string &doorUid, int dataType)
{
    const SimDoorUpload *row = doorRow(store, doorUid);
    if (row && !(row->get_pending() & bitOf(dataType))) {
        SimDoorUpload changed = *row;
        changed.pending = row->get_pending() | bitOf(dataType);
        doorRows(store).update(changed);
    }
}

void registerUploadHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetAccessControlUploadStateRequestMessage, TelvarGetAccessControlUploadStateResponseMessage>(
            kPage, getUploadState);
    r.add<TelvarSetAccessControlUploadDataRequestMessage, TelvarSetAccessControlUploadDataResponseMessage>(
            kPage, setUploadData);
    r.add<TelvarSetAccessControlTimeRequestMessage, TelvarSetAccessControlTimeResponseMessage>(kPage, setTime);
    r.add<TelvarSetAccessControlUploadUpdateTaskRequestMessage,
          TelvarSetAccessControlUploadUpdateTaskResponseMessage>(kPage, stopTask);
    simAddControlAction("access_upload_pace", setPace);
}

void registerUploadCollections(SimCollectionRegistry &collections)
{
    collections.addKeyed<SimDoorUpload>(simcollection::kAccessDoorUpload, 1, doorKeys);
    collections.addKeyed<SimClockIndex>(simcollection::kAccessClockIndex, 1, clockKeys);
    collections.addKeyed<SimUploadTask>(simcollection::kAccessUploadTask, 1, taskKeys);
}

void startUploads(SimServer &server)
{
    syncRows(server);
    // Tasks left running by a stop go on.
    Engine::of(server).wake();
}

// The demo's doors: some hold data their controllers have not received,
// and the controllers' clocks drift by their daily error from the seed on.
void seedUploadDemo(SimSeedPlan &plan)
{
    plan.since(2);
    const std::vector<TelvarDevice> devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    std::map<int, const TelvarDevice *> access;
    for (const TelvarDevice &d : devices) {
        if (simaccess::hasDoors(d))
            access[d.get_id()] = &d;
    }
    std::vector<SimDoorUpload> &rows = plan.rows<SimDoorUpload>(simcollection::kAccessDoorUpload);
    int n = 0;
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        const auto d = access.find(c.get_device_id());
        if (d == access.end())
            continue;
        SimDoorUpload row = doorRowOf(*d->second, c);
        static const int marks[] = {bitOf(Passwords) | bitOf(OpenDoorTimes), 0, bitOf(DeviceParams), 0};
        row.pending = marks[n++ % 4];
        rows.push_back(row);
    }
    const qint64 now = WallClock::currentDateTime().toSecsSinceEpoch();
    for (SimDeviceParam &p : plan.rows<SimDeviceParam>(simcollection::kDeviceParam)) {
        if (p.get_group() != "controller_clock")
            continue;
        QCborMap clock = QCborValue::fromCbor(p.get_values()).toMap();
        // Off by what the seed says, drifting by the daily error from now on.
        clock.insert(QStringLiteral("clockSetAt"), now);
        p.values = clock.toCborValue().toCbor();
    }
}

} // namespace simaccess
