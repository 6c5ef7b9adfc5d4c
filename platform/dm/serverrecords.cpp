#include "dm/serverrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarCPU, TelvarMemory, TelvarOnlineUser, TelvarOnlineDevice, TelvarRelay, TelvarSnap)
