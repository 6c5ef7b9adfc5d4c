// The alarm manager's linkage-strategy requests, and the reads of the
// other managers that the linkage page's targets need.

#include "clientlib/ai/daxclientmailstrategymanager.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/device/daxclientdeviceparammanager.h"

#include "message/deviceparammessages.h"
#include "message/linkagemessages.h"

bool DaxClientAlarmManager::getAlarmLinkageStrategy(TelvarGetAlarmLinkageStrategyRequestMessage &request,
                                                    TelvarGetAlarmLinkageStrategyResponseMessage &response)
{
    return send("getAlarmLinkageStrategy", request, response);
}

bool DaxClientAlarmManager::addAlarmLinkageStrategy(TelvarAddAlarmLinkageStrategyRequestMessage &request,
                                                    TelvarAddAlarmLinkageStrategyResponseMessage &response)
{
    return send("addAlarmLinkageStrategy", request, response);
}

bool DaxClientAlarmManager::setAlarmLinkageStrategy(TelvarModifyAlarmLinkageStrategyRequestMessage &request,
                                                    TelvarModifyAlarmLinkageStrategyResponseMessage &response)
{
    return send("setAlarmLinkageStrategy", request, response);
}

bool DaxClientAlarmManager::delAlarmLinkageStrategy(TelvarDelAlarmLinkageStrategyRequestMessage &request,
                                                    TelvarDelAlarmLinkageStrategyResponseMessage &response)
{
    return send("delAlarmLinkageStrategy", request, response);
}

bool DAXClientMailStrategyManager::getEmailStrategy(TelvarGetMailStrategyResponseMessage &response)
{
    TelvarGetMailStrategyRequestMessage request;
    return send("getEmailStrategy", request, response);
}

bool DAXClientDeviceParamManager::getPTZAbility(TelvarPTZAbilityRequestMessage &request,
                                                TelvarPTZAbilityResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getPTZAbility", request, response);
}

bool DAXClientDeviceParamManager::getPTZPreset(TelvarGetPTZPresetRequestMessage &request,
                                               TelvarGetPTZPresetResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getPTZPreset", request, response);
}

bool DAXClientDeviceParamManager::getBaseParam(TelvarGetDeviceBaseParamRequestMessage &request,
                                               TelvarGetDeviceBaseParamResponseMessage &response)
{
    if (request.getCmd().empty())
        request.setCmd("get_device_base_param");
    return send("DAXClientDeviceParamManager::getBaseParam", request, response);
}
