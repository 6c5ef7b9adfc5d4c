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
#include "sim/handlers/access/uploadparts.h"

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

// Tasks of one user running at once.
constexpr int kMaxRunningTasks = 4;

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

} // namespace

// ---- the clock ----------------------------------------------------------------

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
    QCborMap clock = upload::clockOf(store, device);
    const QDateTime now = WallClock::currentDateTime();
    clock.insert(QStringLiteral("clockOffset"), 0);
    clock.insert(QStringLiteral("clockSetAt"), now.toSecsSinceEpoch());
    clock.insert(QStringLiteral("lastCorrectTime"), now.toString(upload::kTimeFormat));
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

// What a written item leaves on the controller: its clock, the door's
// passwords, its policy, the periods, and the door's mark for that data type goes (device
// parameters once an upload wrote the clock, the policies and the holidays
// of the door).
void applyWritten(SimStore &store, const SimUploadTask &task, const SimUploadItem &item)
{
    const TelvarDevice *device = upload::deviceOf(store, item.get_device_id());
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
    if (upload::isCounted(item.get_data_type())) {
        bit = upload::bitOf(item.get_data_type());
    } else if (task.get_type() == TaskUpload) {
        const int needed[] = {Clock, InOutPolicies, Holidays};
        const bool all = std::all_of(std::begin(needed), std::end(needed), [&](int t) {
            return std::any_of(task.items.begin(), task.items.end(), [&](const SimUploadItem &other) {
                return other.get_uid() == item.get_uid() && other.get_data_type() == t
                        && other.get_state() == successOf(t);
            });
        });
        if (all)
            bit = upload::bitOf(DeviceParams);
    }
    const SimDoorUpload *row = bit ? upload::doorRow(store, item.get_uid()) : nullptr;
    if (row && (row->get_pending() & bit)) {
        SimDoorUpload changed = *row;
        changed.pending = row->get_pending() & ~bit;
        upload::doorRows(store).update(changed);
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
                const SimUploadTask *found = upload::tasks(store).find(id);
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
                    notice.itemList.push_back(upload::wireOf(item));
                }
                const bool open = std::any_of(task.items.begin(), task.items.end(),
                                              [](const SimUploadItem &i) { return i.get_open(); });
                if (!open)
                    task.state = kTaskEnded;
                notice.taskState = task.get_state();
                upload::tasks(store).update(task);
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
        const TelvarDevice *device = upload::deviceOf(store, item.get_device_id());
        if (!device || !upload::isOnline(*device)) {
            item.state = DeviceOffline;
            item.open = false;
            return;
        }
        if (upload::isCounted(item.get_data_type()) && item.get_done() < upload::kCountedUnits) {
            item.state = Updating;
            item.done = item.get_done() + 1;
            if (item.get_done() < upload::kCountedUnits)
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
        const SimUploadTask *t = upload::tasks(ctx.store).find(id);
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
                notice.itemList.push_back(upload::wireOf(i));
            }
            if (std::none_of(old.items.begin(), old.items.end(), [](const SimUploadItem &i) { return i.get_open(); }))
                old.state = kTaskEnded;
            notice.taskState = old.get_state();
            upload::tasks(ctx.store).update(old);
            endings.emplace_back(old.get_token(), notice);
        }
        id = upload::tasks(ctx.store).insert(task);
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
        notice->itemList.push_back(upload::wireOf(i));
    ctx.pushAfter(notice);
    Engine::of(ctx.server).wake();
    return id;
}

int pendingUploadOf(SimStore &store, const std::string &doorUid)
{
    const SimDoorUpload *row = upload::doorRow(store, doorUid);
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
    const ByUid &index = upload::doorRows(store).derived<ByUid>([](const SimTable<SimDoorUpload> &table) {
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
    upload::doorRows(store).forEach([&](const SimDoorUpload &r) { doors[r.get_uid()] = r; });
    std::map<int, SimClockIndex> clocks;
    store.table<SimClockIndex>(simcollection::kAccessClockIndex).forEach([&](const SimClockIndex &r) {
        clocks[r.get_device_id()] = r;
    });
    store.transaction([&] {
        store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            const auto d = accessDevices.find(c.get_device_id());
            if (d == accessDevices.end())
                return;
            SimDoorUpload fresh = upload::doorRowOf(*d->second, c);
            const auto old = doors.find(c.get_channel_uid());
            if (old == doors.end()) {
                upload::doorRows(store).insert(fresh);
            } else if (old->second.get_organisation_id() != fresh.get_organisation_id()
                       || old->second.get_device_name() != fresh.get_device_name()) {
                fresh.id = old->second.get_id();
                fresh.pending = old->second.get_pending();
                upload::doorRows(store).update(fresh);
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

void setUploadPace(SimServer &server, int intervalMs, int batch)
{
    Engine::of(server).setPace(intervalMs, batch);
}

void markNotUploaded(SimStore &store, const std::string &doorUid, int dataType)
{
    const SimDoorUpload *row = upload::doorRow(store, doorUid);
    if (row && !(row->get_pending() & upload::bitOf(dataType))) {
        SimDoorUpload changed = *row;
        changed.pending = row->get_pending() | upload::bitOf(dataType);
        upload::doorRows(store).update(changed);
    }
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
        SimDoorUpload row = upload::doorRowOf(*d->second, c);
        static const int marks[] = {upload::bitOf(Passwords) | upload::bitOf(OpenDoorTimes), 0, upload::bitOf(DeviceParams), 0};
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
