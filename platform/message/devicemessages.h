#pragma once

// Device lists.

#include "dm/devicerecords.h"
#include "message/devicepagemessages.h"
#include "message/telvarmessage.h"

using TelvarChannelsByDevice = std::map<int, std::vector<TelvarChannel>>;

// One page of the devices the user may see, with their channels.
class TelvarGetUserChannelRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetUserChannelRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    // 1: include the channels of each device.
    TELVAR_FIELD(int, flag, 0)
    // Counted from 1.
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 100)
};

class TelvarGetUserChannelResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetUserChannelResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarDevice>, devices)
    TELVAR_FIELD(TelvarChannelsByDevice, channels)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 100)
    TELVAR_FIELD(int, total_count, 0)
};

// ---- device management --------------------------------------------------

// One page of the devices the signed-in user may see. Stored device
// passwords never travel back to a client.
class TelvarGetDevicesByUserRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDevicesByUserRequestMessage, TelvarRequestMessage)
    // Another user's list only for a role with every right.
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 10)
};

class TelvarGetDevicesByUserResponseMessage : public TelvarDevicePageResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDevicesByUserResponseMessage, TelvarDevicePageResponseMessage)
};

// The same list narrowed by conditions; -99999 / empty leaves one out.
class TelvarGetDevicesByNameRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDevicesByNameRequestMessage, TelvarRequestMessage)
    // A TelvarDeviceType::id.
    TELVAR_FIELD(int, device_type_id, telvar::kUnsetInt)
    // 1 online, 0 offline (states 0 and 3), 4 wrong password (states 4 and 14).
    TELVAR_FIELD(int, online_state, telvar::kUnsetInt)
    // Part of the name, matched without regard to case.
    TELVAR_FIELD(std::string, device_name)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 10)
};

class TelvarGetDevicesByNameResponseMessage : public TelvarDevicePageResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDevicesByNameResponseMessage, TelvarDevicePageResponseMessage)
};

// Adding a device. With checkDevType set the server asks the device for its
// real type and refuses with -6024 when it differs; the answer then carries
// the real type code in device_type_id.
class TelvarAddDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarDevice, device)
};

class TelvarAddDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddDeviceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_type_id, telvar::kUnsetInt)
};

// Changing the device with the record's id. An empty password keeps the
// stored one; the uid and the channels stay.
class TelvarUpdateDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarUpdateDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarDevice, device)
};

class TelvarUpdateDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarUpdateDeviceResponseMessage, TelvarResponseMessage)
};

// All or nothing: refused when any id is unknown.
class TelvarDelDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_id)
};

class TelvarDelDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelDeviceResponseMessage, TelvarResponseMessage)
};

// Whether the server reaches the device described by the record.
class TelvarTestDeviceConnectRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarTestDeviceConnectRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarDevice, device)
};

class TelvarTestDeviceConnectResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarTestDeviceConnectResponseMessage, TelvarResponseMessage)
};

class TelvarGetDeviceTypeListRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceTypeListRequestMessage, TelvarRequestMessage)
};

class TelvarGetDeviceTypeListResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceTypeListResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarDeviceType>, device_types)
};

class TelvarGetProtocolListRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetProtocolListRequestMessage, TelvarRequestMessage)
};

class TelvarGetProtocolListResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetProtocolListResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarDeviceProvider>, protocols)
};

using TelvarServersByDomain = std::map<int, std::vector<TelvarServer>>;

// Every domain with its servers.
class TelvarGetDomainServerRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDomainServerRequestMessage, TelvarRequestMessage)
};

class TelvarGetDomainServerResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDomainServerResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarDomain>, domains)
    TELVAR_FIELD(TelvarServersByDomain, servers)
};

// Follow-ups of a new analysis device: the face-comparison archives of a face
// device, the default plate strategy of a plate camera.
class TelvarNewAddFaceCompArchivesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarNewAddFaceCompArchivesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

class TelvarNewAddFaceCompArchivesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarNewAddFaceCompArchivesResponseMessage, TelvarResponseMessage)
};

class TelvarNewLicensePlateStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarNewLicensePlateStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

class TelvarNewLicensePlateStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarNewLicensePlateStrategyResponseMessage, TelvarResponseMessage)
};

// ---- LAN discovery ----------------------------------------------------------

// The devices a LAN search found so far in the address range (both empty: the
// whole network), each with the result of a trial login with this account.
class TelvarSearchDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSearchDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, user_name)
    TELVAR_FIELD(std::string, password)
    TELVAR_FIELD(std::string, start_ip)
    TELVAR_FIELD(std::string, end_ip)
};

class TelvarSearchDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSearchDeviceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarSearchDeviceInfo>, devices)
};
