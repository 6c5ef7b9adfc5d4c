#pragma once

// What the upload files of the access-control area share (uploadtasks.cpp,
// uploadrequests.cpp): the rows of doors and tasks, the controllers' clocks
// and the wire form of an item.

#include "sim/handlers/access/accessparts.h"

#include <QtCore/QString>

#include <string>

class QCborMap;
class SimDoorUpload;
class SimUploadTask;
class TelvarChannel;
template<class T>
class SimTable;

namespace simaccess::upload {

inline const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int kMaxPageSize = 1000;
constexpr int kMaxNameFilter = 64;
// Units a counted item (permissions, passwords, open-door times) writes.
constexpr int kCountedUnits = 3;

bool isOnline(const TelvarDevice &d);
// The not-uploaded mark of a data type.
int bitOf(int dataType);
SimTable<SimDoorUpload> &doorRows(SimStore &store);
SimTable<SimUploadTask> &tasks(SimStore &store);
const TelvarDevice *deviceOf(SimStore &store, int id);
// The row of a door by its channel uid; null when it has none.
const SimDoorUpload *doorRow(SimStore &store, const std::string &uid);
SimDoorUpload doorRowOf(const TelvarDevice &device, const TelvarChannel &door);
// The controller's clock group: its offset from the server's time in
// seconds, the seconds it gains a day, when it was last set (seconds since
// the epoch; its drift counts from then) and when it was last corrected.
QCborMap clockOf(SimStore &store, const TelvarDevice &device);
// Whether items of the data type count units as they are written.
bool isCounted(int dataType);
ST_MSGACUploadItemState wireOf(const SimUploadItem &item);

} // namespace simaccess::upload
