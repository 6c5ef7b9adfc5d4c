// DAXClientAIManager: the face photo update tasks of the signed-in user.

#include "clientlib/ai/daxclientaimanager.h"

#include "message/aiupdatemessages.h"

bool DAXClientAIManager::getArchiveGroupUpdateTaskInfo(TelvarGetArchiveGroupUpdateTaskRequestMessage &request,
                                                       TelvarGetArchiveGroupUpdateTaskResponseMessage &response)
{
    return send("getArchiveGroupUpdateTaskInfo", request, response);
}

bool DAXClientAIManager::addArchiveGroupUpdateTask(TelvarAddArchiveGroupUpdateTaskRequestMessage &request,
                                                   TelvarAddArchiveGroupUpdateTaskResponseMessage &response)
{
    return send("addArchiveGroupUpdateTask", request, response);
}

bool DAXClientAIManager::setArchiveGroupUpdateTask(TelvarSetArchiveGroupUpdateTaskRequestMessage &request,
                                                   TelvarSetArchiveGroupUpdateTaskResponseMessage &response)
{
    return send("setArchiveGroupUpdateTask", request, response);
}
