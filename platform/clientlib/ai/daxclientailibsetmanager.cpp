#include "clientlib/ai/daxclientailibsetmanager.h"

#include "message/aimessages.h"

DAXClientAILibSetManager *DAXClientAILibSetManager::instance()
{
    static DAXClientAILibSetManager *manager = new DAXClientAILibSetManager;
    return manager;
}

bool DAXClientAILibSetManager::getArchiveGroupConfig(TelvarGetArchiveGroupConfigRequestMessage &request,
                                                     TelvarGetArchiveGroupConfigResponseMessage &response)
{
    return send("getArchiveGroupConfig", request, response);
}

bool DAXClientAILibSetManager::setArchiveGroupConfig(TelvarSetArchiveGroupConfigRequestMessage &request,
                                                     TelvarSetArchiveGroupConfigResponseMessage &response)
{
    return send("setArchiveGroupConfig", request, response);
}
