#pragma once

// The records of the device-parameter area that other areas read: one store
// of what devices hold (encoding, sensor, OSD, motion detection, DDNS,
// network, analysis, ...), kept per (device, channel or none, group); and
// the calls other areas make of it (the target rules of a device's
// configuration, a device's alarm ports, what goes with a deleted device),
// which the area gives the core registry.

#include "dm/telvardata.h"
#include "message/telvarerrorcode.h"
#include "sim/simcoreregistry.h"

#include <QtCore/QString>

#include <functional>

struct SimContext;
class SimStore;
class TelvarChannel;
class TelvarDevice;

namespace simcollection {
inline const QString kDeviceParam = QStringLiteral("device_param"); // SimDeviceParam
} // namespace simcollection

// One stored group of one device (channel_id -1) or channel. values is the
// group's record as a CBOR map.
class SimDeviceParam : public TelvarData
{
    TELVAR_RECORD(SimDeviceParam, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, channel_id, -1)
    TELVAR_FIELD(std::string, group)
    TELVAR_FIELD(QByteArray, values)
};

struct SimDeviceParamCalls
{
    // For groups kept in files of their own: the device and channel a channel
    // command names, checked by the rules of the area up to the group (0, or
    // the code to answer). group: the defaults entry that says which device
    // types have it.
    std::function<int(SimContext &, const TelvarData &request, bool write, const QString &group,
                      const TelvarDevice *&device, const TelvarChannel *&channel)>
            target;
    // The alarm outputs and (IO) inputs of the device (its base parameters).
    std::function<int(SimStore &, const TelvarDevice &)> alarmOutputs;
    std::function<int(SimStore &, const TelvarDevice &)> alarmInputs;
    // A deleted device takes its stored parameters along (runs inside the
    // delete's transaction).
    std::function<void(SimStore &, int deviceId)> dropDevice;
};

// The calls; without the area, no device has a group (Unsupported) or a
// port, and nothing is stored to drop.
inline int simDeviceParamTarget(SimContext &ctx, const TelvarData &request, bool write, const QString &group,
                                const TelvarDevice *&device, const TelvarChannel *&channel)
{
    const SimDeviceParamCalls *calls = simCore().find<SimDeviceParamCalls>();
    device = nullptr;
    channel = nullptr;
    return calls ? calls->target(ctx, request, write, group, device, channel) : int(TelvarError::Unsupported);
}
inline int simDeviceAlarmOutputs(SimStore &store, const TelvarDevice &device)
{
    const SimDeviceParamCalls *calls = simCore().find<SimDeviceParamCalls>();
    return calls ? calls->alarmOutputs(store, device) : 0;
}
inline int simDeviceAlarmInputs(SimStore &store, const TelvarDevice &device)
{
    const SimDeviceParamCalls *calls = simCore().find<SimDeviceParamCalls>();
    return calls ? calls->alarmInputs(store, device) : 0;
}
inline void simDropDeviceParams(SimStore &store, int deviceId)
{
    if (const SimDeviceParamCalls *calls = simCore().find<SimDeviceParamCalls>())
        calls->dropDevice(store, deviceId);
}
