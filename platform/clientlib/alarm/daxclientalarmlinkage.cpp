// The alarm manager's linkage-strategy requests.

#include "clientlib/alarm/daxclientalarmmanager.h"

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
