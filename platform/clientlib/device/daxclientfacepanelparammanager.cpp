#include "clientlib/device/daxclientfacepanelparammanager.h"

#include "message/deviceparammessages.h"

DAXClientFacePanelParamManager *DAXClientFacePanelParamManager::instance()
{
    static DAXClientFacePanelParamManager *manager = new DAXClientFacePanelParamManager;
    return manager;
}

bool DAXClientFacePanelParamManager::getHttpSubscribeInfo(TelvarGetFacePanelHttpSubscribeRequestMessage &request,
                                                          TelvarGetFacePanelHttpSubscribeResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::getHttpSubscribeInfo", request, response);
}

bool DAXClientFacePanelParamManager::setHttpSubscribeInfo(TelvarSetFacePanelHttpSubscribeRequestMessage &request,
                                                          TelvarSetFacePanelHttpSubscribeResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::setHttpSubscribeInfo", request, response);
}

bool DAXClientFacePanelParamManager::getOpeningConditionInfo(TelvarGetFacePanelOpenDoorParamRequestMessage &request,
                                                             TelvarGetFacePanelOpenDoorParamResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::getOpeningConditionInfo", request, response);
}

bool DAXClientFacePanelParamManager::setOpeningConditionInfo(TelvarSetFacePanelOpenDoorParamRequestMessage &request,
                                                             TelvarSetFacePanelOpenDoorParamResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::setOpeningConditionInfo", request, response);
}

bool DAXClientFacePanelParamManager::getSystemParamSettingInfo(TelvarGetFacePanelSystemParamRequestMessage &request,
                                                               TelvarGetFacePanelSystemParamResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::getSystemParamSettingInfo", request, response);
}

bool DAXClientFacePanelParamManager::setSystemParamSettingInfo(TelvarSetFacePanelSystemParamRequestMessage &request,
                                                               TelvarSetFacePanelSystemParamResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::setSystemParamSettingInfo", request, response);
}

bool DAXClientFacePanelParamManager::getFacePanelSnapConfigInfo(TelvarGetFacePanelSnapConfigRequestMessage &request,
                                                                TelvarGetFacePanelSnapConfigResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::getFacePanelSnapConfigInfo", request, response);
}

bool DAXClientFacePanelParamManager::setFacePanelSnapConfigInfo(TelvarSetFacePanelSnapConfigRequestMessage &request,
                                                                TelvarSetFacePanelSnapConfigResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::setFacePanelSnapConfigInfo", request, response);
}

bool DAXClientFacePanelParamManager::getFacePanelSetUpInfo(TelvarGetFacePanelSetUpRequestMessage &request,
                                                           TelvarGetFacePanelSetUpResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::getFacePanelSetUpInfo", request, response);
}

bool DAXClientFacePanelParamManager::setFacePanelSetUpInfo(TelvarSetFacePanelSetUpRequestMessage &request,
                                                           TelvarSetFacePanelSetUpResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::setFacePanelSetUpInfo", request, response);
}

bool DAXClientFacePanelParamManager::getFacePanelAccessControlConfig(
        TelvarGetFacePanelAccessControlConfigRequestMessage &request,
        TelvarGetFacePanelAccessControlConfigResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::getFacePanelAccessControlConfig", request, response);
}

bool DAXClientFacePanelParamManager::setFacePanelAccessControlConfig(
        TelvarSetFacePanelAccessControlConfigRequestMessage &request,
        TelvarSetFacePanelAccessControlConfigResponseMessage &response)
{
    return send("DAXClientFacePanelParamManager::setFacePanelAccessControlConfig", request, response);
}
