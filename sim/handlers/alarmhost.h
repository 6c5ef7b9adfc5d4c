#pragma once

// The alarm-host area: what each alarm host (device type 121) holds, its
// alarm parameters and areas with their arming states, kept as one record
// per host (SimAlarmHost, id = the host's device id), and its child devices,
// a row each (SimDeviceChild, sim/handlers/device/devicechildren.h). A
// child-device search pushes what the host hears to the sessions that see
// it until it is stopped or the host ends it.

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
    // The children of data folders from before they were rows of their own:
    // moved to the children's collection when the server starts.
    TELVAR_FIELD(std::vector<ST_MSGFSIoTDeviceInfo>, children)
    TELVAR_FIELD(FSAlarmParams, params)
    TELVAR_FIELD(std::vector<FSAlarmArea>, areas)
};

// How many child devices a host takes.
constexpr int kSimAlarmHostMaxChildren = 128;
