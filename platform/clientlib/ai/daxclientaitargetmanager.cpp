#include "clientlib/ai/daxclientaitargetmanager.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "message/platemessages.h"

DAXClientAITargetManager::DAXClientAITargetManager()
{
    qRegisterMetaType<TelvarSnapRetrieval>();
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    DaxClient::instance()->noticeRouter().on<TelvarStructSnapNotifyMessage>(
            this, [this](const TelvarStructSnapNotifyMessage &notice) {
                Q_EMIT signalStructSnapNotifyReceived(notice.get_snap());
            });
}

DAXClientAITargetManager *DAXClientAITargetManager::instance()
{
    static DAXClientAITargetManager *manager = new DAXClientAITargetManager;
    return manager;
}

// The signal carries a record this file's header only names; its moc code
// is compiled here, where it is complete.
#include "moc_daxclientaitargetmanager.cpp"
