#pragma once

// A device the simulated network holds: what the server finds when it
// connects to that address (connection test, real type of an added device).

#include "telvardata.h"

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
