#include "dm/accessrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(ST_MSGACDaySegment, ST_MSGACOpenDoorParam, ST_MSGACExitDoorSwitchParam,
                        ST_MSGACCardReaderParam, ST_MSGACDoorMagneticAlarmParam, ST_MSGACIntimidateAlarmParam,
                        ST_MSGFacePanelAccessBasicParam, ST_MSGACConfigsDevice, ST_MSGACStorageParam,
                        ST_MSGACTimeDevice, ST_MSGACDeviceTimeInfo)

TELVAR_REGISTER_RECORDS(ST_MSGACDoorUploadState, ST_MSGACUploadData, ST_MSGACUploadItemState)

TELVAR_REGISTER_RECORDS(ST_MSGACOpenDoorTime, ST_MSGDoorAuthStrategy, ST_MSGACOpenDoorPassword, ST_MSG1ChannelUidInfo,
                        ST_MSGACOpenDoorPasswordIDByChnUID)
