#include "dm/alarmhostrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(ST_MSGFSIoTDeviceInfo, ST_MSGFSIoTDevice, ST_MSGFSNotifyIoTDevice, FSAlarmParams, FSAlarmArea)
