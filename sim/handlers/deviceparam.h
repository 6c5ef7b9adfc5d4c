#pragma once

// The device-parameter area: one store of what devices hold (encoding,
// sensor, OSD, motion detection, DDNS, network, analysis, ...), kept per
// (device, channel or none, group) and answered from per-type defaults
// (":/sim/defaults/<kind>.json", merged from sim/defaults/<area>/) until a
// write stores a record. Later configuration pages add a group in their
// area's part of the defaults and register their message classes.

#include "dm/telvardata.h"

#include <QtCore/QString>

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

// For groups kept in files of their own: the device and channel a channel
// command names, checked by the rules of the area up to the group (0, or
// the code to answer). group: the defaults entry that says which device
// types have it.
int simDeviceParamTarget(SimContext &ctx, const TelvarData &request, bool write, const QString &group,
                         const TelvarDevice *&device, const TelvarChannel *&channel);

// The alarm outputs of the device (its base parameters).
int simDeviceAlarmOutputs(SimStore &store, const TelvarDevice &device);
// Its alarm (IO) inputs.
int simDeviceAlarmInputs(SimStore &store, const TelvarDevice &device);
// A deleted device takes its stored parameters along (runs inside the
// delete's transaction).
void simDropDeviceParams(SimStore &store, int deviceId);

// The credential encoding of the devices' web login forms: Base64, then each
// Base64 character as three decimal digits (999 minus its code). Empty for
// texts whose Base64 form has 128 characters or more.
QByteArray simWebLoginEncode(const QByteArray &latin1);
// The reverse; empty for malformed text.
QByteArray simWebLoginDecode(const QByteArray &digits);
