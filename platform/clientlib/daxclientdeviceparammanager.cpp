#include "clientlib/daxclientdeviceparammanager.h"

#include "message/aimessages.h"

DAXClientDeviceParamManager *DAXClientDeviceParamManager::instance()
{
    static DAXClientDeviceParamManager *manager = new DAXClientDeviceParamManager;
    return manager;
}

bool DAXClientDeviceParamManager::getFaceCompareParam(TelvarGetFaceCompareParamRequestMessage &request,
                                                      TelvarGetFaceCompareParamResponseMessage &response)
{
    request.setCmd("get_face_compare_param");
    return send("getFaceCompareParam", request, response);
}

bool DAXClientDeviceParamManager::setFaceCompareParam(TelvarSetFaceCompareParamRequestMessage &request,
                                                      TelvarSetFaceCompareParamResponseMessage &response)
{
    request.setCmd("set_face_compare_param");
    return send("setFaceCompareParam", request, response);
}
