#include "dm/maprecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarLocalMap)
