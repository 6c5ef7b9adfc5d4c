#include "clientlib/ai/daxclientphotoupdatemanager.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "message/aiupdatemessages.h"

DAXClientPhotoUpdateManager::DAXClientPhotoUpdateManager()
{
    m_nLastResult.setPerThread(true);
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    DaxClient::instance()->noticeRouter().relay<TelvarArchiveGroupUpdateStateNotifyMessage>(
            this, &DAXClientPhotoUpdateManager::signalArchiveGroupUpdateStateNotify);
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

// The signals carry notices this file's header only names; its moc code is
// compiled here, where they are complete.
#include "moc_daxclientphotoupdatemanager.cpp"
