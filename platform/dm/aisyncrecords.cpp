#include "dm/aisyncrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(ST_MSGFacePanelArchive, ST_MSGDeviceArchvieSyncStrategy, ST_MSGDeviceArchiveSyncStrategyName,
                        ST_MSGDeviceArchvieSyncInfo, ST_MSGDeviceArchiveSyncFailArchive)
