#include "dm/accessrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(ST_MSGACDaySegment, ST_MSGACOpenDoorParam, ST_MSGACExitDoorSwitchParam,
                        ST_MSGACCardReaderParam, ST_MSGACDoorMagneticAlarmParam, ST_MSGACIntimidateAlarmParam,
                        ST_MSGFacePanelAccessBasicParam, ST_MSGACConfigsDevice, ST_MSGACStorageParam,
                        ST_MSGACTimeDevice, ST_MSGACDeviceTimeInfo)

TELVAR_REGISTER_RECORDS(ST_MSGACDoorUploadState, ST_MSGACUploadData, ST_MSGACUploadItemState)
