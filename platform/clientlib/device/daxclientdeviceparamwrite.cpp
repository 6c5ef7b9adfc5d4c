// The device-parameter manager's writes of the channel tab host and its
// pages.

#include "clientlib/device/daxclientdeviceparammanager.h"

#include "message/deviceparamwritemessages.h"

bool DAXClientDeviceParamManager::setVideoEncodeParam(TelvarSetVideoEncodeParamRequestMessage &request,
                                                      TelvarSetVideoEncodeParamResponseMessage &response)
{
    request.setCmd("set_video_encode_param");
    return send("DAXClientDeviceParamManager::setVideoEncodeParam", request, response);
}

bool DAXClientDeviceParamManager::setVideoEncodeParam(TelvarSetVideoEncodeParamRequestMessage &request)
{
    TelvarSetVideoEncodeParamResponseMessage response;
    return setVideoEncodeParam(request, response);
}

bool DAXClientDeviceParamManager::setDDNSParam(TelvarSetDDNSRequestMessage &request, TelvarSetDDNSResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setDDNSParam", request, response);
}

bool DAXClientDeviceParamManager::testDDNSParam(TelvarTestDDNSRequestMessage &request,
                                                TelvarTestDDNSResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::testDDNSParam", request, response);
}

bool DAXClientDeviceParamManager::setFaceDetectParam(TelvarSetFaceDetectParamsRequestMessage &request,
                                                     TelvarSetFaceDetectParamsResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setFaceDetectParam", request, response);
}

bool DAXClientDeviceParamManager::setAIMulitObjectDetectParam(TelvarSetAIMultilObjectDetectParamsRequestMessage &request,
                                                              TelvarSetAIMultilObjectDetectParamsResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setAIMulitObjectDetectParam", request, response);
}

bool DAXClientDeviceParamManager::getFaceBoxAnithmeticParam(TelvarGetFaceBoxAnithmeticParamsRequestMessage request,
                                                            TelvarGetFaceBoxAnithmeticParamsResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getFaceBoxAnithmeticParam", request, response);
}

bool DAXClientDeviceParamManager::setFaceBoxAnithmeticParam(TelvarSetFaceBoxAnithmeticParamsRequestMessage request,
                                                            TelvarSetFaceBoxAnithmeticParamsResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setFaceBoxAnithmeticParam", request, response);
}

bool DAXClientDeviceParamManager::restartDecoder(TelvarRestartDeviceRequestMessage &request,
                                                 TelvarRestartDeviceResponseMessage &response)
{
    request.setCmd("restart_device");
    return send("DAXClientDeviceParamManager::restartDecoder", request, response);
}

bool DAXClientDeviceParamManager::restoreDecoder(TelvarRestoreDeviceRequestMessage &request,
                                                 TelvarRestoreDeviceResponseMessage &response)
{
    request.setCmd("restore_device");
    return send("DAXClientDeviceParamManager::restoreDecoder", request, response);
}

bool DAXClientDeviceParamManager::setOsdParam(TelvarSetOSDRequestMessage request)
{
    TelvarSetOSDResponseMessage response;
    return send("DAXClientDeviceParamManager::setOsdParam", request, response);
}

bool DAXClientDeviceParamManager::setNetworkParam(TelvarSetDeviceNetworkParamRequestMessage &request,
                                                  TelvarSetDeviceNetworkParamResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setNetworkParam", request, response);
}

bool DAXClientDeviceParamManager::getDeviceUpgradeState(TelvarGetDeviceRequestMessage &request,
                                                        TelvarGetDeviceResponseMessage &response)
{
    request.setCmd("get_device");
    return send("DAXClientDeviceParamManager::getDeviceUpgradeState", request, response);
}

bool DAXClientDeviceParamManager::startDeviceUpgrade(TelvarStartDeviceUpdateRequestMessage &request,
                                                     TelvarStartDeviceUpdateResponseMessage &response)
{
    request.setCmd("start_devices_upgrade");
    return send("DAXClientDeviceParamManager::startDeviceUpgrade", request, response);
}

bool DAXClientDeviceParamManager::stopDeviceUpgrade(TelvarStopDeviceUpdateRequestMessage &request,
                                                    TelvarStopDeviceUpdateResponseMessage &response)
{
    request.setCmd("stop_devices_update");
    return send("DAXClientDeviceParamManager::stopDeviceUpgrade", request, response);
}
