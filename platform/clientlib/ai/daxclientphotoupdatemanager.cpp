#include "clientlib/ai/daxclientphotoupdatemanager.h"

#include "message/aiupdatemessages.h"

DAXClientPhotoUpdateManager::DAXClientPhotoUpdateManager()
{
    m_nLastResult.setPerThread(true);
}

DAXClientPhotoUpdateManager *DAXClientPhotoUpdateManager::instance()
{
    static DAXClientPhotoUpdateManager *manager = new DAXClientPhotoUpdateManager;
    return manager;
}

bool DAXClientPhotoUpdateManager::getArchiveGroupUpdateTaskInfo(TelvarGetArchiveGroupUpdateTaskRequestMessage &request,
                                                       TelvarGetArchiveGroupUpdateTaskResponseMessage &response)
{
    return send("getArchiveGroupUpdateTaskInfo", request, response);
}

bool DAXClientPhotoUpdateManager::addArchiveGroupUpdateTask(TelvarAddArchiveGroupUpdateTaskRequestMessage &request,
                                                   TelvarAddArchiveGroupUpdateTaskResponseMessage &response)
{
    return send("addArchiveGroupUpdateTask", request, response);
}

bool DAXClientPhotoUpdateManager::setArchiveGroupUpdateTask(TelvarSetArchiveGroupUpdateTaskRequestMessage &request,
                                                   TelvarSetArchiveGroupUpdateTaskResponseMessage &response)
{
    return send("setArchiveGroupUpdateTask", request, response);
}
