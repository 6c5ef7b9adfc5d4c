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

class SimStore;
class TelvarAlarmMessage;
class TelvarDevice;

// The alarm a child of a type raises (a door contact's when it opens, a
// siren's ...); 0 for the types that raise none of their own (remote
// controls, output modules).
int simChildAlarmCode(int childType);

// Stores the alarm a host's child raises now, as the host reports it: on the
// host's first channel, named after the child, the child's id and name in
// its detail (whom linkage strategies of that child wait for). False when
// the host is offline or the child's type raises nothing; raised gets the
// stored alarm.
bool simRaiseChildAlarm(SimStore &store, const TelvarDevice &host, const ST_MSGFSIoTDeviceInfo &child,
                        TelvarAlarmMessage *raised);

// The demo's children of a data folder seeded when child types were numbered
// otherwise take the types their names say (an infrared detector 2, a siren
// 15), once, at start; how many did.
int simRetypeDemoChildren(SimStore &store);

// How many child devices a host takes.
constexpr int kSimAlarmHostMaxChildren = 128;
