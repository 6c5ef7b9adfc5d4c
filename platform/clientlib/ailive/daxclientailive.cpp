// The face-recognition live view's manager: the comparison lists, the
// recorder subscription, the voice-broadcast strategies and the local
// snapshot folder.

#include "clientlib/ailive/daxclientailivemanager.h"

#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "message/ailivemessages.h"
#include "message/alarmmessages.h"

#include <QtCore/QDebug>

namespace {

void registerListTypes()
{
    static const bool done = [] {
        alarmmetatypes::registerOnce();
        qRegisterMetaType<TelvarCompareNotifyMessageList>("TelvarCompareNotifyMessageList");
        qRegisterMetaType<std::vector<int>>("std::vector<int>");
        return true;
    }();
    Q_UNUSED(done)
}

} // namespace

DAXClientAILiveManager::DAXClientAILiveManager()
{
    m_nLastResult.setPerThread(true);
    registerListTypes();
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    DaxClient::instance()->noticeRouter().on<TelvarCompareNotifyMessage>(
            this, [this](const TelvarCompareNotifyMessage &notice) {
                const TelvarCompareNotifyMessageList list{notice};
                if (notice.get_data_source() == 2)
                    Q_EMIT signalAiNvrCompareNotifyReceived(list, 2);
                else
                    Q_EMIT signalCompareNotifyReceived(list, notice.get_data_source());
            });
}

DAXClientAILiveManager *DAXClientAILiveManager::instance()
{
    static DAXClientAILiveManager *manager = new DAXClientAILiveManager;
    return manager;
}

QString DAXClientAILiveManager::getLocalSnapDirPath()
{
    return SnapCache::dir();
}

void DAXClientAILiveManager::updateNvrCtrlSnapParam(int kind,
                                                const std::set<std::string, std::greater<std::string>> &channelUids)
{
    registerListTypes();
    TelvarUpdateNvrCtrlSnapParamRequestMessage request;
    request.kind = kind;
    request.channel_uids.assign(channelUids.begin(), channelUids.end());
    ClientRequest::send<TelvarUpdateNvrCtrlSnapParamResponseMessage>(
            request, this, {},
            [](const ClientRequestError &error) {
                qDebug() << "DAXClientAILiveManager::updateNvrCtrlSnapParam failed" << error.code();
            });
}

bool DAXClientAILiveManager::getVoiceBroadcastStrategyListByWinID(int windowId, std::vector<ST_MSGVoiceBroadcastStrategy> &list)
{
    TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage request;
    request.window_id = windowId;
    request.user_id = getCurUserId();
    TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage response;
    if (!send("getVoiceBroadcastStrategyListByWinID", request, response))
        return false;
    list = response.get_strategies();
    return true;
}

bool DAXClientAILiveManager::addAiCompareVoiceBroadcastStrategy(TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                                            TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage &response)
{
    return send("addAiCompareVoiceBroadcastStrategy", request, response);
}

bool DAXClientAILiveManager::setAiCompareVoiceBroadcastStrategy(TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                                            TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage &response)
{
    return send("setAiCompareVoiceBroadcastStrategy", request, response);
}

bool DAXClientAILiveManager::delAiCompareVoiceBroadcastStrategy(TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                                            TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage &response)
{
    return send("delAiCompareVoiceBroadcastStrategy", request, response);
}

// The signals carry lists of notices this file's header only names; its moc
// code is compiled here, where they are complete.
#include "moc_daxclientailivemanager.cpp"
