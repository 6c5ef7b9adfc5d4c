// The device-parameter manager's thermal writes and the PTZ requests of a
// ZNPTZCtrlManager.

#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/device/znptzctrlmanager.h"

#include "message/linkagemessages.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"

#include <QtCore/QDebug>

bool DAXClientDeviceParamManager::setTemperatureParam(TelvarSetThermalBaseParamRequestMessage &request,
                                                      TelvarSetThermalBaseParamResponseMessage &response)
{
    if (request.getCmd().empty())
        request.setCmd("set_thermal_base_param");
    return send("DAXClientDeviceParamManager::setTemperatureParam", request, response);
}

bool DAXClientDeviceParamManager::setThermalAreaInfo(TelvarSetThermalAreaInfoRequestMessage &request,
                                                     TelvarSetThermalAreaInfoResponseMessage &response)
{
    if (request.getCmd().empty())
        request.setCmd("set_thermal_area_info");
    return send("DAXClientDeviceParamManager::setThermalAreaInfo", request, response);
}

namespace {

// The control's channel on a request of the PTZ family.
template<class Request>
void target(Request &request, const ZNPTZCtrlManager &control)
{
    request.channel_uid = control.channelUid();
    request.device_id = control.dmid();
}

} // namespace

void DAXClientDeviceParamManager::fillPTZAbilityRequest(const ZNPTZCtrlManager &control,
                                                        TelvarPTZAbilityRequestMessage &request)
{
    request.setCmd("get_ptz_capability");
    request.setCMUID("-99999");
    target(request, control);
}

void DAXClientDeviceParamManager::fillPTZPresetRequest(const ZNPTZCtrlManager &control,
                                                       TelvarGetPTZPresetRequestMessage &request)
{
    request.setCmd("get_ptz_preset");
    request.setCMUID("-99999");
    target(request, control);
}

void DAXClientDeviceParamManager::fillPTZCtrlRequest(const ZNPTZCtrlManager &control, TelvarPTZCtrlRequestMessage &request)
{
    request.setCmd("ctrl_ptz");
    target(request, control);
    request.channel_id = control.channelId();
    request.action = control.action();
    request.speed = control.speed();
    request.preset_id = control.presetId();
}

int DAXClientDeviceParamManager::getPTZAsync(const ZNPTZCtrlManager *control)
{
    if (!control || !control->senderObject())
        return TelvarError::InvalidParam;
    TelvarGetPTZPresetRequestMessage request;
    fillPTZPresetRequest(*control, request);
    return sendAsyncMessage(request, control->senderObject(), 0);
}

int DAXClientDeviceParamManager::ctrlPTZAsync(const ZNPTZCtrlManager *control)
{
    if (!control || !control->senderObject())
        return TelvarError::InvalidParam;
    TelvarPTZCtrlRequestMessage request;
    fillPTZCtrlRequest(*control, request);
    return sendAsyncMessage(request, control->senderObject(), 0);
}
