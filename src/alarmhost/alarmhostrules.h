#pragma once

// The alarm-host pages' rules, without widgets: the child-device fields,
// the names a search batch gives, the bounds of the five times, whether the
// areas read mean "armed", and the rows of the child-device tables.

#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QString>

#include <vector>

class ST_MSGFSIoTDeviceInfo;
class ST_MSGFSNotifyIoTDevice;
class FSAlarmArea;

namespace alarmhost {

// Empty when valid, else the text that says why (translated).
QString childNameError(const QString &name);
// A child's id, or a wired child's line address: nine letters or digits.
QString childIdError(const QString &id);

// The name a search batch gives a found device of this type: the type's
// text, then "_n" where n counts the host's registered children of the
// type and those the batch added before it, plus this one (no suffix for
// the first).
QString batchChildName(int devType, const std::vector<ST_MSGFSIoTDeviceInfo> &registered, int addedOfTypeInBatch);

struct TimeBound
{
    const char *editName; // the entry's object name
    const char *field;    // the FSAlarmParams field
    int max;              // 0 to max
};
// The five times, in the form's order.
const std::vector<TimeBound> &timeBounds();
// The bound of an entry; null for another object name.
const TimeBound *timeBound(const QString &editName);

// Armed: an area in use (enable 1) whose state is 3.
bool areasArmed(const std::vector<FSAlarmArea> &areas);
// Every area in use armed (and at least one in use): what one-key arming
// leaves. A host armed in part reads as armed but still has areas to arm.
bool allAreasArmed(const std::vector<FSAlarmArea> &areas);

// The child-device table's rows: number, name, type text, id; the key is
// the index in the list.
QVector<ZNTableRow> childRows(const std::vector<ST_MSGFSIoTDeviceInfo> &children);
// A search result's row; a registered device says so and cannot be ticked.
ZNTableRow foundRow(int index, const ST_MSGFSNotifyIoTDevice &device, bool registered);

} // namespace alarmhost
