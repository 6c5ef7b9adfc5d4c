#pragma once

// Devices, their channels and types, and the platform's servers.

#include "dm/telvardata.h"

#include <QtCore/QMetaType>

class TelvarDevice : public TelvarData
{
    TELVAR_RECORD(TelvarDevice, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(std::string, device_name)
    // The device type's code (TelvarDeviceType::device_type_code numbering).
    TELVAR_FIELD(int, device_type_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, device_ip)
    TELVAR_FIELD(int, device_port, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, device_mac)
    TELVAR_FIELD(std::string, device_model)
    TELVAR_FIELD(std::string, device_authname)
    TELVAR_FIELD(std::string, device_authpassword)
    TELVAR_FIELD(int, access_protocol, telvar::kUnsetInt)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    // Media distribution, analysis and recorder servers; 0 for none or automatic.
    TELVAR_FIELD(int, mdu_id, 0)
    TELVAR_FIELD(int, iau_id, 0)
    TELVAR_FIELD(int, nru_id, 0)
    TELVAR_FIELD(int, load_balance, 0)
    TELVAR_FIELD(int, input_number, 0)
    // 0/3 offline, 1 online, 2 no channel, 4 authentication failed, 5 playing,
    // 6 connecting, 7 channel without device, 8 not logged in.
    TELVAR_FIELD(int, device_state, 3)
    TELVAR_FIELD(int, ai_detect, 0)
    // Asks the server to verify the device's real type when it is added.
    TELVAR_FIELD(bool, checkDevType, false)
    // 1 when the device registers itself with the platform.
    TELVAR_FIELD(int, active_register, 0)
    // The central server (CMU) the device is registered with.
    TELVAR_FIELD(int, cmu_id, 1)
    // 1 while a firmware upgrade runs on the device.
    TELVAR_FIELD(int, updating, 0)
    // Scene detections the device offers, one bit per type, type 0 (people
    // counting) in the lowest bit (System::isHaveTheSpecificScencedetectType).
    TELVAR_FIELD(int, capability_code, 0)
};
Q_DECLARE_METATYPE(TelvarDevice)

class TelvarChannel : public TelvarData
{
    TELVAR_RECORD(TelvarChannel, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(std::string, channel_name)
    TELVAR_FIELD(int, channel_number, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_ip)
    TELVAR_FIELD(int, channel_type_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, channel_state, 3)
    TELVAR_FIELD(int, channel_recordState, 0)
    // "yyyy-MM-dd hh:mm:ss", empty when nothing was recorded.
    TELVAR_FIELD(std::string, channel_latestRecordTime)
    // Where the camera sits on an electronic map: the map (0 when on none),
    // its point ("x,y": longitude and latitude on a GIS map, scene
    // coordinates on a picture map) and the two points of its view
    // direction (integers "x,y"). An unplaced camera carries these defaults.
    TELVAR_FIELD(int, map_id, 0)
    TELVAR_FIELD(std::string, position, "0,0")
    TELVAR_FIELD(std::string, point1, "0,100")
    TELVAR_FIELD(std::string, point2, "100,0")
    // The installation site, kept as written.
    TELVAR_FIELD(std::string, site)
    // Scene detections of the channel, as the device's capability_code.
    TELVAR_FIELD(int, capability_code, 0)
    // What the camera offers beyond its picture (TelvarMediaAbility bits):
    // 1 sound and two-way talk, 2 a fish-eye lens, 4 four sensors in one picture.
    TELVAR_FIELD(int, media_ability, 0)
};

class TelvarDeviceType : public TelvarData
{
    TELVAR_RECORD(TelvarDeviceType, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_type_code, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, device_type_name)
};

class TelvarServer : public TelvarData
{
    TELVAR_RECORD(TelvarServer, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, server_uid)
    TELVAR_FIELD(std::string, server_name)
    // 1 CU, 2 central management (CMU), 3 media distribution (MDU), 4 NRU,
    // 5 analysis (IAU).
    TELVAR_FIELD(int, server_type_code, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, server_address)
    TELVAR_FIELD(int, server_port, telvar::kUnsetInt)
    // The domain (TelvarDomain::id) the server belongs to.
    TELVAR_FIELD(int, domain_id, 0)
public:
    const std::string &get_server_ip() const { return server_address; }
};

// A domain of the platform: a central server with the servers it governs.
class TelvarDomain : public TelvarData
{
    TELVAR_RECORD(TelvarDomain, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, node_name)
};

// An access protocol the platform speaks to devices with.
class TelvarDeviceProvider : public TelvarData
{
    TELVAR_RECORD(TelvarDeviceProvider, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, access_protocol, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, protocol_name)
};

// One device found by a LAN search, with the result of the trial login to it.
class TelvarSearchDeviceInfo : public TelvarData
{
    TELVAR_RECORD(TelvarSearchDeviceInfo, TelvarData)
    TELVAR_FIELD(int, device_type_code, telvar::kUnsetInt)
    TELVAR_FIELD(int, access_protocol, 0)
    TELVAR_FIELD(int, input_number, 0)
    TELVAR_FIELD(int, device_port, 0)
    // Port of the encrypted service; 0 when the device has none.
    TELVAR_FIELD(uint16_t, ssl_port, 0)
    TELVAR_FIELD(std::string, device_name)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(std::string, device_ip)
    TELVAR_FIELD(std::string, device_mac)
    TELVAR_FIELD(std::string, device_model)
    TELVAR_FIELD(std::string, device_serial)
    // 0 logged in; -6004 unreachable, -6005 wrong user, -6006 wrong password,
    // -6007 already on the platform.
    TELVAR_FIELD(int, connect_result, 0)
};
