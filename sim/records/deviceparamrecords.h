#pragma once

// The records of the device-parameter area that other areas read: one store
// of what devices hold (encoding, sensor, OSD, motion detection, DDNS,
// network, analysis, ...), kept per (device, channel or none, group); and
// the calls other areas make of it (the target rules of a device's
// configuration, a device's alarm ports, what goes with a deleted device),
// which the area gives the core registry; and its groups for the areas that
// keep groups of their own there.

#include "dm/telvardata.h"
#include "message/telvarerrorcode.h"
#include "sim/simcoreregistry.h"

#include <QtCore/QCborMap>
#include <QtCore/QString>

#include <functional>
#include <utility>
#include <vector>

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

// One measurement area of a thermal channel as its "thermal_area" group
// holds it; points in the picture's 1920 x 1080.
struct SimThermalAreaSpec
{
    int id = 0;
    const char *name = "";
    // Shape and alarm type as the group's checks take them (deviceparam).
    int shape = 4;
    int alarmType = 1;
    double warning = 0.0;
    double alarm = 60.0;
    double maximum = 80.0;
    std::vector<std::pair<int, int>> points;
    // Metres from the camera.
    double distance = 12.0;
};

// The "thermal_area" group's record of one set of areas: mode 0 the set in
// use whatever the preset (preset -1), 1 the areas of preset.
QCborMap simThermalAreaGroup(int mode, int preset, const std::vector<SimThermalAreaSpec> &areas);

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
    // For areas that keep groups of their own in the store: the group's
    // record (the stored one, else the type's default) and its abilities;
    // false when the device's type has no such group.
    std::function<bool(SimStore &, const TelvarDevice &, int channelId, const QString &group, QCborMap *record,
                       QCborMap *abilities)>
            group;
    // Stores the group's whole record for the device (channel -1) or channel.
    std::function<bool(SimStore &, int deviceId, int channelId, const QString &group, const QCborMap &record)>
            storeGroup;
    // The stored record of a group of an area's own, whatever the type's
    // defaults name; false when none is stored.
    std::function<bool(SimStore &, int deviceId, int channelId, const QString &group, QCborMap *record)> storedGroup;
    // The stored row of a group, null when none is stored: looked up in
    // memory, for a request that reads many. Valid until the next write.
    std::function<const SimDeviceParam *(SimStore &, int deviceId, int channelId, const QString &group)> storedRow;
    // Renames a channel as "modify_channel_name" does, after the caller's own
    // rights: the name's rules, the store, the push to the clients.
    std::function<int(SimContext &, const TelvarChannel &, const std::string &name)> renameChannel;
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
inline bool simDeviceParamGroup(SimStore &store, const TelvarDevice &device, int channelId, const QString &group,
                                QCborMap *record, QCborMap *abilities = nullptr)
{
    const SimDeviceParamCalls *calls = simCore().find<SimDeviceParamCalls>();
    return calls && calls->group(store, device, channelId, group, record, abilities);
}
inline bool simDeviceParamStore(SimStore &store, int deviceId, int channelId, const QString &group,
                                const QCborMap &record)
{
    const SimDeviceParamCalls *calls = simCore().find<SimDeviceParamCalls>();
    return calls && calls->storeGroup(store, deviceId, channelId, group, record);
}
inline bool simDeviceParamStored(SimStore &store, int deviceId, int channelId, const QString &group, QCborMap *record)
{
    const SimDeviceParamCalls *calls = simCore().find<SimDeviceParamCalls>();
    return calls && calls->storedGroup && calls->storedGroup(store, deviceId, channelId, group, record);
}
inline const SimDeviceParam *simDeviceParamRow(SimStore &store, int deviceId, int channelId, const QString &group)
{
    const SimDeviceParamCalls *calls = simCore().find<SimDeviceParamCalls>();
    return calls && calls->storedRow ? calls->storedRow(store, deviceId, channelId, group) : nullptr;
}
inline int simRenameChannel(SimContext &ctx, const TelvarChannel &channel, const std::string &name)
{
    const SimDeviceParamCalls *calls = simCore().find<SimDeviceParamCalls>();
    return calls ? calls->renameChannel(ctx, channel, name) : int(TelvarError::Unsupported);
}
inline void simDropDeviceParams(SimStore &store, int deviceId)
{
    if (const SimDeviceParamCalls *calls = simCore().find<SimDeviceParamCalls>())
        calls->dropDevice(store, deviceId);
}
