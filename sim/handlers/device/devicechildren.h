#pragma once

// The child devices some devices hold (an alarm host's detectors, sirens and
// output modules), a row each: the alarm-host area keeps them, and whoever
// acts on a host's children (linkage sources and IO targets) reads them
// here.

#include "dm/alarmhostrecords.h"

#include <QtCore/QString>

#include <string>
#include <vector>

namespace simcollection {
inline const QString kDeviceChild = QStringLiteral("device_child"); // SimDeviceChild
} // namespace simcollection

class SimDeviceChild : public TelvarData
{
    TELVAR_RECORD(SimDeviceChild, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    // The device that holds it and that device's uid: a child left by a
    // deleted device whose id came back is not the new device's.
    TELVAR_FIELD(int, host_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, host_uid)
    // As the host lists it; its index is its place among the host's
    // children, counted when they are read.
    TELVAR_FIELD(ST_MSGFSIoTDeviceInfo, child)
};

class SimStore;
class TelvarDevice;
struct SimRowKeys;
struct SimRowQuery;

// The keys of a child (the host's id as scope, its uid as channel), and the
// query of one host's children in the order they were added.
SimRowKeys simDeviceChildKeys(const SimDeviceChild &child);
SimRowQuery simDeviceChildQuery(const TelvarDevice &host);

// The children of a device as its child read lists them, numbered from 1 in
// the order they were added (none for a device that holds none).
std::vector<ST_MSGFSIoTDeviceInfo> simDeviceChildren(SimStore &store, const TelvarDevice &host);
