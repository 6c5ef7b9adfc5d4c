// The upload requests of the access-control area: what each door's
// controller has not received (a page of doors), the uploads of data and
// clocks as tasks, stopping a task, the controllers' clocks a page at a
// time, and the engine's pace (control).

#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/uploadparts.h"

#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/accessmessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/records/controlactions.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QCborMap>
#include <QtCore/QDateTime>

#include <algorithm>
#include <set>

namespace simaccess {
namespace {

// Checks each request against the session and its limits, then either answers a page straight from
// the store or turns the request into upload items for startTask. startTask gives back a task id,
// or a negative code that the handler returns as its own result. The handlers that start tasks
// write nothing themselves: the items are worked off later by the engine, while stopTask edits the
// stored task directly. The four handlers registered with kPage state the page right there,
// whereas getTimePage tests it in its own body.
const SimRight kPage{SimAccess::SignedIn, FunctionAccessControlConfig};

// The set gives ascending order without repeats, so ids 7, 3, 7 come out as "3,7". An empty set
// gives an empty string.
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
    // The user id is optional here: an unset one passes, but one that is given must be the
    // session's own. stopTask is stricter and needs it set.
    if (req.get_user_id() != telvar::kUnsetInt && req.get_user_id() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    const QString name = QString::fromStdString(req.get_deviceName());
    // The name is measured after conversion to QString, so the limit counts UTF-16 units and not
    // the bytes of the request.
    if (name.size() > upload::kMaxNameFilter || int(req.get_groupIdList().size()) > accessupload::kMaxDoors)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    SimRowQuery query;
    query.collection = simcollection::kAccessDoorUpload;
    // doorKeys files each row under its device id as scope, so this keeps the page to doors of
    // devices the session sees.
    query.scopes = simSeenDeviceIds(scope);
    // An empty list sets no organisation filter at all, so it means every organisation in scope
    // and not none.
    if (!req.get_groupIdList().empty())
        query.libraries = std::vector<qint64>(req.get_groupIdList().begin(), req.get_groupIdList().end());
    // The index holds device names case-folded (doorKeys), so the filter has to be folded the same
    // way to match.
    query.textContains = name.toCaseFolded();
    query.oldestFirst = true;
    query.pageNo = std::max(1, req.get_page_no());
    // Out-of-range paging is corrected and not refused: a size of 0 becomes 1, 5000 becomes 1000,
    // and page 0 or below becomes page 1.
    query.pageSize = std::clamp(req.get_page_size(), 1, upload::kMaxPageSize);
    SimPage<SimDoorUpload> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    for (const SimDoorUpload &row : page.items) {
        ST_MSGACDoorUploadState s;
        // This is the whole mask of not-uploaded marks, one bit per data type as bitOf places
        // them, so several can be set at once.
        s.status = row.get_pending();
        s.id = row.get_id();
        s.organisationId = row.get_organisation_id();
        s.uid = row.get_uid();
        s.deviceName = row.get_device_name();
        if (const TelvarChannel *door = simCore().channelByUid(ctx.store, row.get_uid()))
            s.doorName = door->get_channel_name();
        // The row's copy of the name is brought up to date by syncRows at start, so the device's
        // present name wins when the device is found. The name filter above still matches the
        // row's copy.
        if (const TelvarDevice *device = upload::deviceOf(ctx.store, row.get_device_id()))
            s.deviceName = device->get_device_name();
        resp.doorStateList.push_back(s);
    }
    simAnswerPage(resp, page);
    return 0;
}

// Every door is checked before startTask is called, so one bad entry refuses the whole request and
// no task is stored.
int setUploadData(SimContext &ctx, const TelvarSetAccessControlUploadDataRequestMessage &req,
                  TelvarSetAccessControlUploadDataResponseMessage &resp)
{
    if (req.getCmd() != "set_access_control_upload_data")
        return TelvarError::UnknownRequest;
    const auto &doors = req.get_uploadDataList();
    if (doors.empty() || int(doors.size()) > accessupload::kMaxDoors)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::vector<SimUploadItem> items;
    std::set<std::string> seen;
    std::set<int> channels;
    std::set<int> typesAsked;
    for (const ST_MSGACUploadData &d : doors) {
        // A door may be listed once only; its data types belong together in that one entry.
        if (!seen.insert(d.get_uid()).second)
            return TelvarError::InvalidParam;
        const TelvarChannel *door = nullptr;
        if (const int code = scope.channel(d.get_uid(), &door))
            return code;
        const TelvarDevice *device = upload::deviceOf(ctx.store, door->get_device_id());
        if (!device || !simaccess::hasDoors(*device))
            return TelvarError::InvalidParam;
        // What the operator asks for, in the order of the codes; device
        // parameters are written as the clock, the policies and the holidays.
        std::set<int> types(d.get_dataTypeList().begin(), d.get_dataTypeList().end());
        // The set is sorted, so testing its first and last element bounds them all. The empty test
        // must come first because those elements are dereferenced. A smaller set than the list
        // means a type was repeated: a list of two equal types gives a set of one.
        if (types.empty() || *types.begin() < accessupload::Permissions || *types.rbegin() > accessupload::DeviceParams
            || types.size() != d.get_dataTypeList().size())
            return TelvarError::InvalidParam;
        std::vector<int> effective;
        for (int t : types) {
            if (t != accessupload::DeviceParams)
                effective.push_back(t);
        }
        // A request for DeviceParams alone becomes three items. applyWritten clears the door's
        // DeviceParams mark only when all three have succeeded for that door within the same task,
        // so this list and its list of needed types must stay in step.
        if (types.count(accessupload::DeviceParams))
            effective.insert(effective.end(), {accessupload::Clock, accessupload::InOutPolicies, accessupload::Holidays});
        for (int t : effective) {
            SimUploadItem item;
            item.uid = d.get_uid();
            item.device_id = device->get_id();
            item.data_type = t;
            items.push_back(item);
        }
        channels.insert(door->get_id());
        // The audit entry keeps the types as they were asked for, so DeviceParams appears there as
        // itself and not as its three parts.
        typesAsked.insert(types.begin(), types.end());
    }
    const int id = startTask(ctx, accessupload::TaskUpload, std::move(items));
    if (id < 0)
        return id;
    resp.taskId = id;
    audit(ctx, ("upload task " + std::to_string(id)).c_str(), telvar::kUnsetInt, joined(channels), joined(typesAsked));
    return 0;
}

// Builds one item per controller, not per door: the item's uid is the device's own. The list is
// echoed into the answer as it is checked.
int setTime(SimContext &ctx, const TelvarSetAccessControlTimeRequestMessage &req,
            TelvarSetAccessControlTimeResponseMessage &resp)
{
    if (req.getCmd() != "set_access_control_time")
        return TelvarError::UnknownRequest;
    const int mode = req.get_timeMode();
    if (mode != accessconfig::kTimeSet && mode != accessconfig::kTimeSetAndAdjust)
        return TelvarError::InvalidParam;
    const auto &listed = req.get_acTimeDeviceList();
    if (listed.empty() || int(listed.size()) > accessupload::kMaxDoors)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::vector<SimUploadItem> items;
    std::set<int> ids;
    for (const ST_MSGACTimeDevice &d : listed) {
        const TelvarDevice *device = upload::deviceOf(ctx.store, d.get_deviceId());
        // The id and uid must name the same door controller; a pair that disagrees is answered
        // like an unknown device.
        if (!device || !simaccess::isDoorController(*device) || device->get_device_uid() != d.get_uid())
            return TelvarError::NotFound;
        if (!scope.seesDevice(*device))
            return TelvarError::NoRight;
        if (!ids.insert(device->get_id()).second)
            return TelvarError::InvalidParam;
        SimUploadItem item;
        item.uid = device->get_device_uid();
        item.device_id = device->get_id();
        // Both types set the controller's offset to zero and restart its drift from now.
        // ClockAndAdjust also zeroes the daily error, so the clock no longer drifts afterwards.
        item.data_type = mode == accessconfig::kTimeSetAndAdjust ? accessupload::ClockAndAdjust : accessupload::Clock;
        items.push_back(item);
        ST_MSGACTimeDevice echoed = d;
        resp.acTimeDeviceList.push_back(echoed);
    }
    const int id = startTask(ctx, accessupload::TaskClock, std::move(items));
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
    const SimUploadTask *found = upload::tasks(ctx.store).find(req.get_taskId());
    if (!found)
        return TelvarError::NotFound;
    if (found->get_user_id() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    // Stopping an ended task succeeds without a push or an audit entry, so a repeated stop changes
    // nothing.
    if (found->get_state() == accessupload::kTaskEnded)
        return 0;
    // The table hands out a const row, so the changes are made on a copy and take effect only with
    // the update below.
    SimUploadTask task = *found;
    auto notice = std::make_shared<TelvarAccessControlUploadStateNotifyMessage>();
    notice->taskId = task.get_id();
    notice->taskType = task.get_type();
    for (SimUploadItem &item : task.items) {
        // Items already finished keep their result and are left out of the push. The doors'
        // not-uploaded marks are not touched, so what was not written stays marked.
        if (!item.get_open())
            continue;
        item.open = false;
        item.state = accessupload::Failed;
        notice->itemList.push_back(upload::wireOf(item));
    }
    // The engine picks its tasks by the running state, so this takes the task out of its next
    // step.
    task.state = accessupload::kTaskEnded;
    notice->taskState = accessupload::kTaskEnded;
    if (!upload::tasks(ctx.store).update(task))
        return TelvarError::Failed;
    // The push is queued only once the update has succeeded, so the client is not told of a stop
    // that was not stored.
    ctx.pushAfter(notice);
    audit(ctx, ("stop task " + std::to_string(task.get_id())).c_str(), telvar::kUnsetInt, std::string(),
          std::string());
    return 0;
}

// "access_upload_pace": a step every value ms (0 holds the steps), count
// items a step.
int setPace(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &)
{
    // The interval may be 0 to 600000 ms (ten minutes). The count must be at least 1, because a
    // batch of 0 would give the engine no budget and no item would move.
    if (req.get_value() < 0 || req.get_value() > 600000 || req.get_count() < 1 || req.get_count() > 100000)
        return TelvarError::InvalidParam;
    setUploadPace(ctx.server, req.get_value(), req.get_count());
    return 0;
}

} // namespace

int getTimePage(SimContext &ctx, const TelvarGetAccessControlTimeRequestMessage &req,
                TelvarGetAccessControlTimeResponseMessage &resp)
{
    if (!simSessionMayOpen(ctx.store, ctx.session, FunctionAccessControlConfig))
        return TelvarError::NoRight;
    const QString name = QString::fromStdString(req.get_deviceName());
    if (name.size() > upload::kMaxNameFilter || int(req.get_deviceGroupIdList().size()) > accessupload::kMaxDoors)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    SimRowQuery query;
    // This index has one row per door controller, kept by syncRows, so paging here counts
    // controllers and not doors.
    query.collection = simcollection::kAccessClockIndex;
    query.scopes = simSeenDeviceIds(scope);
    if (!req.get_deviceGroupIdList().empty())
        query.libraries = std::vector<qint64>(req.get_deviceGroupIdList().begin(), req.get_deviceGroupIdList().end());
    query.textContains = name.toCaseFolded();
    query.oldestFirst = true;
    query.pageNo = std::max(1, req.get_page_no());
    query.pageSize = std::clamp(req.get_page_size(), 1, upload::kMaxPageSize);
    SimPage<SimClockIndex> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    // Read once, so that every controller on the page is compared with the same instant.
    const QDateTime now = WallClock::currentDateTime();
    for (const SimClockIndex &row : page.items) {
        const TelvarDevice *device = upload::deviceOf(ctx.store, row.get_device_id());
        // A row whose device is gone is skipped after the query, so the answer can list fewer
        // entries than the page holds.
        if (!device)
            continue;
        const QCborMap clock = upload::clockOf(ctx.store, *device);
        ST_MSGACDeviceTimeInfo info;
        info.deviceId = device->get_id();
        info.deviceUid = device->get_device_uid();
        info.deviceName = device->get_device_name();
        info.organisationId = device->get_group_id();
        info.serverTime = now.toString(upload::kTimeFormat).toStdString();
        // An offline controller answers no clock.
        if (upload::isOnline(*device))
            info.deviceTime = controllerTime(clock, now).toString(upload::kTimeFormat).toStdString();
        // A key absent from the clock group reads as 0 here and as an empty string for the last
        // correction.
        info.dailyError = int(clock.value(QStringLiteral("dailyError")).toInteger());
        info.lastCorrectTime = clock.value(QStringLiteral("lastCorrectTime")).toString().toStdString();
        resp.timeInfoList.push_back(info);
    }
    simAnswerPage(resp, page);
    return 0;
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

} // namespace simaccess
