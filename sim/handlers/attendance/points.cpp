// Attendance points: one a camera channel, keyed by its uid. A point names
// a channel the session sees, of a device that recognises faces, and at
// least one stored group; a list shows the points on the channels the
// session sees (a role with every right also those whose channel is gone,
// so that they can be deleted).

#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/device/device.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/attendanceerrors.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <algorithm>
#include <map>
#include <set>

namespace simattendance {
namespace {

constexpr int kMaxPointGroups = 100;
constexpr int kMaxPointDeletes = 100;
constexpr int kMaxUidChars = 128;

// The kinds that compare faces of their own: face cameras, access and
// attendance terminals, face panels.
bool isOfferedType(int type)
{
    return DeviceTypeTable::facts(type).comparesFaces();
}

SimRowKeys pointKeys(const SimAttendancePoint &row)
{
    SimRowKeys keys;
    keys.channel = QString::fromStdString(row.get_point().get_dev_chn_uid());
    return keys;
}

int checkPoint(SimContext &, const ST_MSGAttendanceMapDeviceStrategy &p)
{
    if (p.get_dev_chn_uid().empty() || p.get_dev_chn_uid().size() > size_t(kMaxUidChars))
        return TelvarError::AttendancePointChannelUnknown;
    if (p.get_enable_state() != 1 && p.get_enable_state() != 2)
        return TelvarError::AttendanceSwitchInvalid;
    if (p.get_attendance_group_ids().empty())
        return TelvarError::AttendancePointGroupUnknown;
    if (p.get_attendance_group_ids().size() > size_t(kMaxPointGroups))
        return TelvarError::InvalidParam;
    return 0;
}

const SimRecords<SimAttendancePoint, ST_MSGAttendanceMapDeviceStrategy> kPoints = [] {
    SimRecords<SimAttendancePoint, ST_MSGAttendanceMapDeviceStrategy> r{simcollection::kAttendancePoint};
    r.keys = pointKeys;
    r.unique = {{[](const SimAttendancePoint &row) { return QString::fromStdString(row.get_point().get_dev_chn_uid()); },
                 TelvarError::AttendancePointExists}};
    r.check = checkPoint;
    r.scope = [](const SimScope &scope, const SimAttendancePoint &row) {
        if (scope.seesEverything())
            return 0;
        return scope.channel(row.get_point().get_dev_chn_uid()) ? int(TelvarError::NotFound) : 0;
    };
    r.fromWire = [](SimContext &, const ST_MSGAttendanceMapDeviceStrategy &in, const SimAttendancePoint *stored,
                    SimAttendancePoint &row) {
        if (stored)
            row = *stored;
        ST_MSGAttendanceMapDeviceStrategy point = in;
        point.set_attendance_group_ids(distinctIds(in.get_attendance_group_ids()));
        row.set_point(point);
        return 0;
    };
    r.toWire = [](SimContext &, const SimAttendancePoint &row) { return row.get_point(); };
    // The channel exists, is seen and may be a point; the groups exist.
    r.validate = [](SimContext &ctx, const SimAttendancePoint &row, const SimAttendancePoint *) {
        const SimScope scope(ctx);
        const TelvarChannel *channel = nullptr;
        if (scope.channel(row.get_point().get_dev_chn_uid(), &channel) || !channel)
            return int(TelvarError::AttendancePointChannelUnknown);
        if (!offersPoint(ctx.store, *channel))
            return int(TelvarError::AttendancePointChannelNotOffered);
        const auto &groups = ctx.store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup);
        for (const int id : row.get_point().get_attendance_group_ids()) {
            if (!groups.find(id))
                return int(TelvarError::AttendancePointGroupUnknown);
        }
        return 0;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<SimAttendancePoint> &changed) {
        const char *action = op == TelvarOperatorAdd ? "add attendance point"
                             : op == TelvarOperatorDelete ? "delete attendance point"
                                                          : "modify attendance point";
        for (const SimAttendancePoint &row : changed)
            audit(ctx, action, row.get_id());
    };
    r.maxBatch = kMaxPointDeletes;
    return r;
}();

int listPoints(SimContext &ctx, const TelvarGetAttendanceMapDeviceStrategyRequestMessage &,
               TelvarGetAttendanceMapDeviceStrategyResponseMessage &resp)
{
    std::vector<ST_MSGAttendanceMapDeviceStrategy> points = simList(ctx, kPoints);
    std::sort(points.begin(), points.end(), [](const auto &a, const auto &b) {
        return a.get_dev_chn_uid() < b.get_dev_chn_uid();
    });
    resp.set_strategies(std::move(points));
    return 0;
}

int setPoint(SimContext &ctx, const TelvarSetAttendanceMapDeviceStrategyRequestMessage &req,
             TelvarSetAttendanceMapDeviceStrategyResponseMessage &)
{
    const ST_MSGAttendanceMapDeviceStrategy &in = req.get_strategy();
    if (const int code = checkPoint(ctx, in))
        return code;
    const SimAttendancePoint *stored = simFind(ctx, kPoints, 0, QString::fromStdString(in.get_dev_chn_uid()));
    if (!stored)
        return TelvarError::AttendancePointUnknown;
    SimAttendancePoint row = *stored;
    ST_MSGAttendanceMapDeviceStrategy point = in;
    point.set_attendance_group_ids(distinctIds(in.get_attendance_group_ids()));
    row.set_point(point);
    return simModify(ctx, kPoints, row);
}

int deletePoints(SimContext &ctx, const TelvarDelAttendanceMapDeviceStrategyRequestMessage &req,
                 TelvarDelAttendanceMapDeviceStrategyResponseMessage &)
{
    const std::vector<std::string> &uids = req.get_dev_chn_uids();
    if (uids.empty() || uids.size() > size_t(kMaxPointDeletes))
        return TelvarError::InvalidParam;
    std::vector<int> ids;
    const SimScope scope(ctx);
    for (const std::string &uid : uids) {
        const SimAttendancePoint *stored = simFind(ctx, kPoints, 0, QString::fromStdString(uid));
        // A point on a channel the session does not see reads as none.
        if (!stored || kPoints.scope(scope, *stored))
            return TelvarError::AttendancePointUnknown;
        ids.push_back(stored->get_id());
    }
    return simRemove(ctx, kPoints, ids);
}

} // namespace

const SimAttendancePoint *pointOfChannel(SimStore &store, const std::string &channelUid)
{
    return simFind(store, kPoints, 0, QString::fromStdString(channelUid));
}

bool offersPoint(SimStore &store, const TelvarChannel &channel)
{
    const TelvarDevice *device = store.table<TelvarDevice>(simcollection::kDevice).find(channel.get_device_id());
    if (!device || !DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Analysed))
        return false;
    if (isOfferedType(device->get_device_type_id())) {
        const std::vector<const TelvarChannel *> channels = simChannelsOfDevice(store, device->get_id());
        return !channels.empty() && channels.front()->get_id() == channel.get_id();
    }
    return isOfferedType(channel.get_channel_type_id());
}

void dropGroupFromPoints(SimContext &ctx, int groupId)
{
    SimTable<SimAttendancePoint> &table = kPoints.table(ctx);
    const std::vector<SimAttendancePoint> holding = table.select([groupId](const SimAttendancePoint &row) {
        const std::vector<int> &ids = row.get_point().get_attendance_group_ids();
        return std::find(ids.begin(), ids.end(), groupId) != ids.end();
    });
    for (SimAttendancePoint row : holding) {
        ST_MSGAttendanceMapDeviceStrategy point = row.get_point();
        std::vector<int> ids = point.get_attendance_group_ids();
        ids.erase(std::remove(ids.begin(), ids.end(), groupId), ids.end());
        if (ids.empty()) {
            table.remove(row.get_id());
            continue;
        }
        point.set_attendance_group_ids(ids);
        row.set_point(point);
        table.update(row);
    }
}

void registerPointCollections(SimCollectionRegistry &c)
{
    kPoints.registerIn(c);
}

void registerPoints(SimHandlerRegistry &r)
{
    r.add<TelvarGetAttendanceMapDeviceStrategyRequestMessage, TelvarGetAttendanceMapDeviceStrategyResponseMessage>(
            kRead, listPoints);
    r.add<TelvarAddAttendanceMapDeviceStrategyRequestMessage, TelvarAddAttendanceMapDeviceStrategyResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) { return simAdd(ctx, kPoints, req.get_strategy()); });
    r.add<TelvarSetAttendanceMapDeviceStrategyRequestMessage, TelvarSetAttendanceMapDeviceStrategyResponseMessage>(
            kChange, setPoint);
    r.add<TelvarDelAttendanceMapDeviceStrategyRequestMessage, TelvarDelAttendanceMapDeviceStrategyResponseMessage>(
            kChange, deletePoints);
}

} // namespace simattendance
