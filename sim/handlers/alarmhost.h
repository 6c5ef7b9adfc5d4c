#pragma once

// The alarm-host area: what each alarm host (device type 121) holds, its
// child devices, alarm parameters and areas with their arming states, kept
// as one record per host (SimAlarmHost, id = the host's device id), so a
// host's requests read one row. A child-device search pushes what the host
// hears to the sessions that see it until it is stopped or the host ends it.

#include "dm/alarmhostrecords.h"

#include <QtCore/QString>

namespace simcollection {
inline const QString kAlarmHost = QStringLiteral("alarm_host"); // SimAlarmHost
} // namespace simcollection

class SimAlarmHost : public TelvarData
{
    TELVAR_RECORD(SimAlarmHost, TelvarData)
    // The host's device id.
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    // The device the record was made for: a record left by a deleted device
    // whose id came back is not taken for the new one.
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(std::vector<ST_MSGFSIoTDeviceInfo>, children)
    TELVAR_FIELD(FSAlarmParams, params)
    TELVAR_FIELD(std::vector<FSAlarmArea>, areas)
};

class SimStore;
class TelvarDevice;

// The child devices of an alarm host, as its child read lists them (none
// for a device that is no host or holds none).
std::vector<ST_MSGFSIoTDeviceInfo> simAlarmHostChildren(SimStore &store, const TelvarDevice &host);

// How many child devices a host takes.
constexpr int kSimAlarmHostMaxChildren = 128;
