#include "dm/devicerecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarDevice, TelvarChannel, TelvarDeviceType, TelvarServer, TelvarDomain,
    TelvarDeviceProvider, TelvarSearchDeviceInfo)
