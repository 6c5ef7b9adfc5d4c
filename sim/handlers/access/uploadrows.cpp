// The rows the upload files share: doors and tasks, the controllers' clocks
// and the wire form of an item.

#include "sim/handlers/access/uploadparts.h"

#include "dm/devicerecords.h"
#include "sim/handlers/device/device.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/store/simstore.h"

#include <QtCore/QCborMap>

namespace simaccess::upload {

using namespace accessupload;

// Gives the handlers and the engine one way to reach the upload tables and to read a device's
// state, marks and clock. Lookups return const rows that may be null, so callers test them, change
// a copy and write it back through the table. A device counts as online in states 1 and 5 only.
bool isOnline(const TelvarDevice &d)
{
    return d.get_device_state() == 1 || d.get_device_state() == 5;
}

// Data type 3 gives 1 << 3 = 8. Marks are joined with | and removed with & ~.
int bitOf(int dataType)
{
    return 1 << dataType;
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

const SimDoorUpload *doorRow(SimStore &store, const std::string &uid)
{
    return doorRows(store).find(firstIdAtDoor(store, simcollection::kAccessDoorUpload, uid));
}

SimDoorUpload doorRowOf(const TelvarDevice &device, const TelvarChannel &door)
{
    // The id and pending marks are not filled in; syncRows copies both from the old row before an
    // update, or the marks would be lost.
    SimDoorUpload row;
    row.device_id = device.get_id();
    row.channel_id = door.get_id();
    row.organisation_id = device.get_group_id();
    row.uid = door.get_channel_uid();
    row.device_name = device.get_device_name();
    return row;
}

QCborMap clockOf(SimStore &store, const TelvarDevice &device)
{
    QCborMap clock;
    // The -1 and the group name must match what setClock stores under.
    simDeviceParamGroup(store, device, -1, QStringLiteral("controller_clock"), &clock);
    return clock;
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
    // A counted item is pushed as 1 of 3, then 2 of 3; the third step already carries the success
    // code, without progress.
    if (isCounted(item.get_data_type()) && item.get_state() == Updating) {
        s.done = item.get_done();
        s.total = kCountedUnits;
    }
    return s;
}

} // namespace simaccess::upload
