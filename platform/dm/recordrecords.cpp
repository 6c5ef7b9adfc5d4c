#include "dm/recordrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarRecord)
