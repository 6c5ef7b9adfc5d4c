#pragma once

// The device area: devices with their channels, device types, protocols, and
// the simulated network the server reaches devices on.

#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "dm/telvardata.h"
#include "sim/handlers/device/devicecollections.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SimSeedPlan;
struct SimContext;

// What another area does when a device changes (added, changed, gone, or
// its state): the device as it is now. Given from the area's registerCore;
// every one given hears every change, after the change's notice went out.
struct SimDeviceWatch
{
    std::function<void(SimContext &, const TelvarDevice &)> changed;
};

// For the demo seeds of the areas after this one: the first device of that
// name the plan holds, and the first channel it holds of a device; null when
// there is none (or no device).
const TelvarDevice *simSeedDevice(SimSeedPlan &plan, const char *name);
const TelvarChannel *simSeedFirstChannel(SimSeedPlan &plan, const TelvarDevice *device);
// A device as the demo seeds make them: its id, uid, name, type, address,
// model, hardware address, organisation and channel count; port 8000, the
// account "admin", state 1 when online (3 when not) and the access protocol
// given. The caller adds the rest (analysis, capability, password).
struct SimSeedDeviceSpec
{
    int id;
    std::string uid;
    std::string name;
    int type;
    std::string ip;
    std::string model;
    std::string mac;
    int group;
    bool online;
    int inputs;
    int protocol = 0;
};
TelvarDevice simSeedDeviceOf(const SimSeedDeviceSpec &spec);
// "<prefix>-007": a demo uid of a prefix and a number of three digits.
std::string simSeedUid(const char *prefix, int number);
// "02:4b:56:<block>:<byte>", a demo hardware address.
std::string simSeedMac(const char *block, int byte);

// Adds the device to the plan with the channels an add of it makes, numbered
// on from the plan's highest channel id. The device keeps the id it has
// (callers number it on from simSeedMaxId, and its uid often carries it).
const TelvarDevice &simSeedAddDevice(SimSeedPlan &plan, const TelvarDevice &device);

// The channels the server keeps for a device, input_number of them (at
// least one, at most 256), named, numbered and typed as an add makes them;
// ids are left to the store. The demo seeds make their channels here too, so
// the device list, the status dialog and the events agree.
std::vector<TelvarChannel> simDeviceChannels(const TelvarDevice &device);

// A device the simulated network holds: what the server finds when it
// connects to that address (connection test, real type of an added device).
class SimDeviceProbe : public TelvarData
{
    TELVAR_RECORD(SimDeviceProbe, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, device_ip)
    // The type the device reports (TelvarDeviceType::device_type_code numbering).
    TELVAR_FIELD(int, device_type_code, telvar::kUnsetInt)
    // Empty: any account is accepted.
    TELVAR_FIELD(std::string, device_authname)
};

// A follow-up the server ran for a device (face archives, plate strategy).
class SimDeviceFollowUp : public TelvarData
{
    TELVAR_RECORD(SimDeviceFollowUp, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    // "face_archives" or "plate_strategy".
    TELVAR_FIELD(std::string, kind)
};

// A device a LAN search finds. The same device may be listed twice (it
// answers on two interfaces). The search works out the trial login result
// from the account: connect_result of info is what the search reports unless
// the device is already on the platform or refuses the account.
class SimDiscoverableDevice : public TelvarData
{
    TELVAR_RECORD(SimDiscoverableDevice, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarSearchDeviceInfo, info)
    // Empty: any user name / password is accepted.
    TELVAR_FIELD(std::string, device_authname)
    TELVAR_FIELD(std::string, device_authpassword)
};

// A device coming online or going offline: the history its hours online are
// counted from. Kept after the device is deleted (its hours stay counted).
class SimDeviceStatusChange : public TelvarData
{
    TELVAR_RECORD(SimDeviceStatusChange, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    // Local "yyyy-MM-dd hh:mm:ss".
    TELVAR_FIELD(std::string, time)
    // 1 came online, 0 went offline.
    TELVAR_FIELD(int, online, 0)
};

// Where a camera sits on an electronic map, kept beside its channel (id =
// the channel's id) so that a data folder seeded before gains the demo's
// placements as rows of their own; channel answers carry it in the
// channel's map fields.
class SimChannelPlace : public TelvarData
{
    TELVAR_RECORD(SimChannelPlace, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, map_id, 0)
    TELVAR_FIELD(std::string, position, "0,0")
    TELVAR_FIELD(std::string, point1, "0,100")
    TELVAR_FIELD(std::string, point2, "100,0")
    // The installation site, as the last placement wrote it.
    TELVAR_FIELD(std::string, site)
};

class SimScope;
class SimStore;

// What a scope sees, for lists narrowed in the store rather than tested row
// by row: the ids of the devices (every one of the scope's organisations,
// from the device index), the uids of their channels. Nothing (nullopt)
// for a scope that sees everything.
std::optional<std::vector<qint64>> simSeenDeviceIds(const SimScope &scope);
// The ids of the devices of those organisations, from the device index.
std::vector<qint64> simDeviceIdsOfOrgas(SimStore &store, std::vector<qint64> orgas);
std::optional<std::vector<QString>> simSeenChannelUids(const SimScope &scope);
// A list's condition on devices or channels narrowed to those the scope
// sees (SimRecords::narrow): set when unset, else only the seen of those
// it names.
void simNarrowToSeenDevices(const SimScope &scope, std::optional<std::vector<qint64>> &devices);
void simNarrowToSeenChannels(const SimScope &scope, std::optional<std::vector<QString>> &channels);
// The device of that uid (null: none), and a device's stored channels in
// id order, from indexes kept beside the tables.
const TelvarDevice *simDeviceByUid(SimStore &store, const std::string &uid);
std::vector<const TelvarChannel *> simChannelsOfDevice(SimStore &store, int deviceId);

// Records that a device came online or went offline now. False when it could
// not be stored.
bool simRecordDeviceStatus(SimStore &store, int deviceId, bool online);

struct SimContext;
// Tells every signed-in user who sees the device about a change of it (and
// of its channels), as the device area's own changes do.
void simNotifyDeviceChange(SimContext &ctx, TelvarOperatorType type, const TelvarDevice &device);

// The scene-detection bit of people counting in a device's or channel's
// capability_code.
constexpr int kSimCapabilityPeopleCounting = 1;
// What a device of the type reports it can detect when added (face panels
// count persons; cameras only as their seed or probe says).
int simDeviceCapability(int deviceType);
