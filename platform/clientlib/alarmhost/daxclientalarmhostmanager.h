#pragma once

// The alarm hosts' operations (message/alarmhostmessages.h): the host's
// child devices, the search for new ones (what the host hears comes as
// DAXClientDeviceParamManager::signalFSIotDeviceNotifyMessage), the alarm
// parameters, the areas and arming or disarming every area at once. Each
// names the host by its device and channel. They block the calling thread
// and are for workers; pages send the same requests through ClientRequest.

#include "clientlib/core/cudaxclientmanager.h"

class TelvarGetFSIotDeviceRequestMessage;
class TelvarGetFSIotDeviceResponseMessage;
class TelvarAddFSIotDeviceRequestMessage;
class TelvarAddFSIotDeviceResponseMessage;
class TelvarModifyFSIotDeviceRequestMessage;
class TelvarModifyFSIotDeviceResponseMessage;
class TelvarDelFSIotDeviceRequestMessage;
class TelvarDelFSIotDeviceResponseMessage;
class TelvarStartSearchFSIoTDeviceRequestMessage;
class TelvarStopSearchFSIoTDeviceRequestMessage;
class TelvarGetFSAlarmParamsRequestMessage;
class TelvarGetFSAlarmParamsResponseMessage;
class TelvarSetFSAlarmParamsRequestMessage;
class TelvarSetFSAlarmParamsResponseMessage;
class TelvarGetFSAlarmAreaRequestMessage;
class TelvarGetFSAlarmAreaResponseMessage;
class TelvarFSOnekeyArmRequestMessage;
class TelvarFSOnekeyDisarmRequestMessage;

class DAXClientAlarmHostManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAlarmHostManager *instance();

    bool getFSIotDevice(TelvarGetFSIotDeviceRequestMessage &request, TelvarGetFSIotDeviceResponseMessage &response);
    bool addFSIotDevice(TelvarAddFSIotDeviceRequestMessage &request, TelvarAddFSIotDeviceResponseMessage &response);
    bool modifyFSIotDevice(TelvarModifyFSIotDeviceRequestMessage &request,
                           TelvarModifyFSIotDeviceResponseMessage &response);
    bool delFSIotDevice(TelvarDelFSIotDeviceRequestMessage &request, TelvarDelFSIotDeviceResponseMessage &response);
    bool startSearchIotDevice(TelvarStartSearchFSIoTDeviceRequestMessage &request);
    bool stopSearchIotDevice(TelvarStopSearchFSIoTDeviceRequestMessage &request);
    bool getFSAlarmParam(TelvarGetFSAlarmParamsRequestMessage &request, TelvarGetFSAlarmParamsResponseMessage &response);
    bool setFSAlarmParam(TelvarSetFSAlarmParamsRequestMessage &request, TelvarSetFSAlarmParamsResponseMessage &response);
    bool getFSAlarmArea(TelvarGetFSAlarmAreaRequestMessage &request, TelvarGetFSAlarmAreaResponseMessage &response);
    bool ctrlFSOneKeyArm(TelvarFSOnekeyArmRequestMessage &request);
    bool ctrlFSOneKeyDisArm(TelvarFSOnekeyDisarmRequestMessage &request);

private:
    DAXClientAlarmHostManager() = default;
};
