/*
 * Forwards alarm-host requests to the inherited send, one method for each operation, through a
 * single shared manager object. A caller takes the object from instance(), fills a request and
 * gets back send's bool. Where the reply matters to the caller it lands in the response passed in;
 * the search and arming methods receive it in a local object and drop it. The class adds no state
 * of its own, so the methods here need no order among themselves.
 */
#include "clientlib/alarmhost/daxclientalarmhostmanager.h"

#include "message/alarmhostmessages.h"

// The constructor is private, so this is the way to the object; each call returns the same
// pointer, which callers must not delete.
DAXClientAlarmHostManager *DAXClientAlarmHostManager::instance()
{
    // Initialization of a function-local static runs once even if several threads arrive together.
    // The object is never deleted here, so it stays usable while other statics are destroyed at
    // exit.
    static DAXClientAlarmHostManager *manager = new DAXClientAlarmHostManager;
    return manager;
}

bool DAXClientAlarmHostManager::getFSIotDevice(TelvarGetFSIotDeviceRequestMessage &request,
                                               TelvarGetFSIotDeviceResponseMessage &response)
{
    return send("DAXClientAlarmHostManager::getFSIotDevice", request, response);
}

bool DAXClientAlarmHostManager::addFSIotDevice(TelvarAddFSIotDeviceRequestMessage &request,
                                               TelvarAddFSIotDeviceResponseMessage &response)
{
    return send("DAXClientAlarmHostManager::addFSIotDevice", request, response);
}

bool DAXClientAlarmHostManager::modifyFSIotDevice(TelvarModifyFSIotDeviceRequestMessage &request,
                                                  TelvarModifyFSIotDeviceResponseMessage &response)
{
    return send("DAXClientAlarmHostManager::modifyFSIotDevice", request, response);
}

bool DAXClientAlarmHostManager::delFSIotDevice(TelvarDelFSIotDeviceRequestMessage &request,
                                               TelvarDelFSIotDeviceResponseMessage &response)
{
    return send("DAXClientAlarmHostManager::delFSIotDevice", request, response);
}

bool DAXClientAlarmHostManager::startSearchIotDevice(TelvarStartSearchFSIoTDeviceRequestMessage &request)
{
    // Holds the reply for the length of the call; a caller that needs its fields would need a
    // response parameter as in getFSIotDevice.
    TelvarStartSearchFSIoTDeviceResponseMessage response;
    return send("DAXClientAlarmHostManager::startSearchIotDevice", request, response);
}

bool DAXClientAlarmHostManager::stopSearchIotDevice(TelvarStopSearchFSIoTDeviceRequestMessage &request)
{
    TelvarStopSearchFSIoTDeviceResponseMessage response;
    return send("DAXClientAlarmHostManager::stopSearchIotDevice", request, response);
}

bool DAXClientAlarmHostManager::getFSAlarmParam(TelvarGetFSAlarmParamsRequestMessage &request,
                                                TelvarGetFSAlarmParamsResponseMessage &response)
{
    return send("DAXClientAlarmHostManager::getFSAlarmParam", request, response);
}

bool DAXClientAlarmHostManager::setFSAlarmParam(TelvarSetFSAlarmParamsRequestMessage &request,
                                                TelvarSetFSAlarmParamsResponseMessage &response)
{
    return send("DAXClientAlarmHostManager::setFSAlarmParam", request, response);
}

bool DAXClientAlarmHostManager::getFSAlarmArea(TelvarGetFSAlarmAreaRequestMessage &request,
                                               TelvarGetFSAlarmAreaResponseMessage &response)
{
    return send("DAXClientAlarmHostManager::getFSAlarmArea", request, response);
}

bool DAXClientAlarmHostManager::ctrlFSOneKeyArm(TelvarFSOnekeyArmRequestMessage &request)
{
    TelvarFSOnekeyArmResponseMessage response;
    return send("DAXClientAlarmHostManager::ctrlFSOneKeyArm", request, response);
}

bool DAXClientAlarmHostManager::ctrlFSOneKeyDisArm(TelvarFSOnekeyDisarmRequestMessage &request)
{
    TelvarFSOnekeyDisarmResponseMessage response;
    return send("DAXClientAlarmHostManager::ctrlFSOneKeyDisArm", request, response);
}
