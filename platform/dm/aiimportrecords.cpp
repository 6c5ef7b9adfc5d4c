#include "dm/aiimportrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(TelvarArchiveInfo, ST_MSGFaceDatabaseTypeInfo, ST_MSGNvrPersonIndex, ST_MSGFaceDatabaseInfo,
                        ST_MSGDelNvrPersonIndex)
