#include "dm/recorderparamrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(ST_MSGRecordSchedule, ST_MSGRecordPolicyItem, ST_MSGRecordPolicy, ST_MSGDiskReport,
                        ST_MSGDiskParam)
