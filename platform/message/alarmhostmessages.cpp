#include "message/alarmhostmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(AlarmHost,
    TelvarGetFSIotDeviceRequestMessage, TelvarGetFSIotDeviceResponseMessage,
    TelvarAddFSIotDeviceRequestMessage, TelvarAddFSIotDeviceResponseMessage,
    TelvarModifyFSIotDeviceRequestMessage, TelvarModifyFSIotDeviceResponseMessage,
    TelvarDelFSIotDeviceRequestMessage, TelvarDelFSIotDeviceResponseMessage,
    TelvarStartSearchFSIoTDeviceRequestMessage, TelvarStartSearchFSIoTDeviceResponseMessage,
    TelvarStopSearchFSIoTDeviceRequestMessage, TelvarStopSearchFSIoTDeviceResponseMessage,
    TelvarFSIotDeviceNotifyMessage,
    TelvarGetFSAlarmParamsRequestMessage, TelvarGetFSAlarmParamsResponseMessage,
    TelvarSetFSAlarmParamsRequestMessage, TelvarSetFSAlarmParamsResponseMessage,
    TelvarGetFSAlarmAreaRequestMessage, TelvarGetFSAlarmAreaResponseMessage,
    TelvarFSOnekeyArmRequestMessage, TelvarFSOnekeyArmResponseMessage,
    TelvarFSOnekeyDisarmRequestMessage, TelvarFSOnekeyDisarmResponseMessage)
