#include "dm/aiupdaterecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(ST_MSGArchiveGroupUpdateResult, ST_MSGArchiveGroupUpdateTask)
