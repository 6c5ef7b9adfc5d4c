// The device-parameter manager's face-panel operations. They block the
// calling thread; pages send the same requests through ClientRequest.

#include "clientlib/device/daxclientdeviceparammanager.h"

#include "message/deviceparammessages.h"

bool DAXClientDeviceParamManager::getHttpSubscribeInfo(TelvarGetFacePanelHttpSubscribeRequestMessage &request,
                                                       TelvarGetFacePanelHttpSubscribeResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getHttpSubscribeInfo", request, response);
}

bool DAXClientDeviceParamManager::setHttpSubscribeInfo(TelvarSetFacePanelHttpSubscribeRequestMessage &request,
                                                       TelvarSetFacePanelHttpSubscribeResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setHttpSubscribeInfo", request, response);
}

bool DAXClientDeviceParamManager::getOpeningConditionInfo(TelvarGetFacePanelOpenDoorParamRequestMessage &request,
                                                          TelvarGetFacePanelOpenDoorParamResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getOpeningConditionInfo", request, response);
}

bool DAXClientDeviceParamManager::setOpeningConditionInfo(TelvarSetFacePanelOpenDoorParamRequestMessage &request,
                                                          TelvarSetFacePanelOpenDoorParamResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setOpeningConditionInfo", request, response);
}

bool DAXClientDeviceParamManager::getSystemParamSettingInfo(TelvarGetFacePanelSystemParamRequestMessage &request,
                                                            TelvarGetFacePanelSystemParamResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getSystemParamSettingInfo", request, response);
}

bool DAXClientDeviceParamManager::setSystemParamSettingInfo(TelvarSetFacePanelSystemParamRequestMessage &request,
                                                            TelvarSetFacePanelSystemParamResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setSystemParamSettingInfo", request, response);
}

bool DAXClientDeviceParamManager::getFacePanelSnapConfigInfo(TelvarGetFacePanelSnapConfigRequestMessage &request,
                                                             TelvarGetFacePanelSnapConfigResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getFacePanelSnapConfigInfo", request, response);
}

bool DAXClientDeviceParamManager::setFacePanelSnapConfigInfo(TelvarSetFacePanelSnapConfigRequestMessage &request,
                                                             TelvarSetFacePanelSnapConfigResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setFacePanelSnapConfigInfo", request, response);
}

bool DAXClientDeviceParamManager::getFacePanelSetUpInfo(TelvarGetFacePanelSetUpRequestMessage &request,
                                                        TelvarGetFacePanelSetUpResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getFacePanelSetUpInfo", request, response);
}

bool DAXClientDeviceParamManager::setFacePanelSetUpInfo(TelvarSetFacePanelSetUpRequestMessage &request,
                                                        TelvarSetFacePanelSetUpResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setFacePanelSetUpInfo", request, response);
}

bool DAXClientDeviceParamManager::getFacePanelAccessControlConfig(
        TelvarGetFacePanelAccessControlConfigRequestMessage &request,
        TelvarGetFacePanelAccessControlConfigResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getFacePanelAccessControlConfig", request, response);
}

bool DAXClientDeviceParamManager::setFacePanelAccessControlConfig(
        TelvarSetFacePanelAccessControlConfigRequestMessage &request,
        TelvarSetFacePanelAccessControlConfigResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setFacePanelAccessControlConfig", request, response);
}
