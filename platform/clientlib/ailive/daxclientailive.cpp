// DAXClientAIManager's part for the face-recognition live view: the
// comparison list signals of DaxClient, the recorder subscription, the
// voice-broadcast strategies and the local snapshot folder.

#include "clientlib/ai/daxclientaimanager.h"

#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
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

void DAXClientAIManager::relayLiveComparison(const TelvarCompareNotifyMessage &notice)
{
    registerListTypes();
    DaxClient *client = DaxClient::instance();
    const TelvarCompareNotifyMessageList list{notice};
    if (notice.get_data_source() == 2)
        Q_EMIT client->signalAiNvrCompareNotifyReceived(list, 2);
    else
        Q_EMIT client->signalCompareNotifyReceived(list, notice.get_data_source());
}

QString DAXClientAIManager::getLocalSnapDirPath()
{
    return snapCacheDir();
}

void DAXClientAIManager::updateNvrCtrlSnapParam(int kind,
                                                const std::set<std::string, std::greater<std::string>> &channelUids)
{
    registerListTypes();
    TelvarUpdateNvrCtrlSnapParamRequestMessage request;
    request.kind = kind;
    request.channel_uids.assign(channelUids.begin(), channelUids.end());
    ClientRequest::send<TelvarUpdateNvrCtrlSnapParamResponseMessage>(
            request, this, {},
            [](const ClientRequestError &error) {
                qDebug() << "DAXClientAIManager::updateNvrCtrlSnapParam failed" << error.code();
            });
}

bool DAXClientAIManager::getVoiceBroadcastStrategyListByWinID(int windowId, std::vector<ST_MSGVoiceBroadcastStrategy> &list)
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

bool DAXClientAIManager::addAiCompareVoiceBroadcastStrategy(TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                                            TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage &response)
{
    return send("addAiCompareVoiceBroadcastStrategy", request, response);
}

bool DAXClientAIManager::setAiCompareVoiceBroadcastStrategy(TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                                            TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage &response)
{
    return send("setAiCompareVoiceBroadcastStrategy", request, response);
}

bool DAXClientAIManager::delAiCompareVoiceBroadcastStrategy(TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                                            TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage &response)
{
    return send("delAiCompareVoiceBroadcastStrategy", request, response);
}
