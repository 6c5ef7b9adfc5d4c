#include "dm/accessgrouprecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(ST_MSGACGroupInfo, ST_MSGACGroupSummary, ST_MSGACArchiveInfo, ST_MSGACDoorPermission)
