// The device-parameter manager's alarm-host operations.

#include "clientlib/device/daxclientdeviceparammanager.h"

#include "message/alarmhostmessages.h"

// Neither message is inspected here. Both go on by reference as the caller's own objects, and the
// bool is what send returned, so the response should be read after a true result.
bool DAXClientDeviceParamManager::getFSIotDevice(TelvarGetFSIotDeviceRequestMessage &request,
                                                 TelvarGetFSIotDeviceResponseMessage &response)
{
    // The text repeats the qualified name of this method by hand. Copying or renaming a method
    // means changing its string too, since the compiler does not compare the two.
    return send("DAXClientDeviceParamManager::getFSIotDevice", request, response);
}

bool DAXClientDeviceParamManager::addFSIotDevice(TelvarAddFSIotDeviceRequestMessage &request,
                                                 TelvarAddFSIotDeviceResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::addFSIotDevice", request, response);
}

bool DAXClientDeviceParamManager::modifyFSIotDevice(TelvarModifyFSIotDeviceRequestMessage &request,
                                                    TelvarModifyFSIotDeviceResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::modifyFSIotDevice", request, response);
}

bool DAXClientDeviceParamManager::delFSIotDevice(TelvarDelFSIotDeviceRequestMessage &request,
                                                 TelvarDelFSIotDeviceResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::delFSIotDevice", request, response);
}

// The caller gets the bool and nothing else: there is no response parameter, and the reply's
// contents are gone when the method returns.
bool DAXClientDeviceParamManager::startSearchIotDevice(TelvarStartSearchFSIoTDeviceRequestMessage &request)
{
    // send takes a response object for each request, so a local one fills the place. Creating it
    // needs the complete type, which is why the message header is included.
    TelvarStartSearchFSIoTDeviceResponseMessage response;
    return send("DAXClientDeviceParamManager::startSearchIotDevice", request, response);
}

bool DAXClientDeviceParamManager::stopSearchIotDevice(TelvarStopSearchFSIoTDeviceRequestMessage &request)
{
    TelvarStopSearchFSIoTDeviceResponseMessage response;
    return send("DAXClientDeviceParamManager::stopSearchIotDevice", request, response);
}

bool DAXClientDeviceParamManager::getFSAlarmParam(TelvarGetFSAlarmParamsRequestMessage &request,
                                                  TelvarGetFSAlarmParamsResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getFSAlarmParam", request, response);
}

bool DAXClientDeviceParamManager::setFSAlarmParam(TelvarSetFSAlarmParamsRequestMessage &request,
                                                  TelvarSetFSAlarmParamsResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setFSAlarmParam", request, response);
}

bool DAXClientDeviceParamManager::getFSAlarmArea(TelvarGetFSAlarmAreaRequestMessage &request,
                                                 TelvarGetFSAlarmAreaResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getFSAlarmArea", request, response);
}

// Success or failure is reported for the request as a whole; any detail carried by the response is
// dropped with the local object.
bool DAXClientDeviceParamManager::ctrlFSOneKeyArm(TelvarFSOnekeyArmRequestMessage &request)
{
    TelvarFSOnekeyArmResponseMessage response;
    return send("DAXClientDeviceParamManager::ctrlFSOneKeyArm", request, response);
}

bool DAXClientDeviceParamManager::ctrlFSOneKeyDisArm(TelvarFSOnekeyDisarmRequestMessage &request)
{
    // This response type belongs to the disarm request and is not interchangeable by name with the
    // arm one above.
    TelvarFSOnekeyDisarmResponseMessage response;
    return send("DAXClientDeviceParamManager::ctrlFSOneKeyDisArm", request, response);
}
