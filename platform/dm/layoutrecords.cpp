#include "dm/layoutrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarLayoutChannel, TelvarLayout)
