#pragma once

// The face-recognition live view's requests: the recorder channels whose
// comparisons come to this session, the voice-broadcast strategies of its
// windows and the local folder of its snapshots; and the live comparisons
// in the live views' form. Implemented in daxclientailive.cpp.

#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QString>

#include <functional>
#include <set>
#include <string>
#include <vector>

class ST_MSGVoiceBroadcastStrategy;
class TelvarCompareNotifyMessage;
using TelvarCompareNotifyMessageList = std::vector<TelvarCompareNotifyMessage>;
class TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage;
class TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage;
class TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage;
class TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage;
class TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage;
class TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage;

class DAXClientAILiveManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAILiveManager *instance();

    // The local folder of downloaded snapshots (SnapCache::dir, clientlib/alarm/snapcache.h).
    static QString getLocalSnapDirPath();
    // The recorder channels whose comparisons come to this session as
    // signalAiNvrCompareNotifyReceived (kind 1: the live view);
    // sent without waiting, an empty set ends them.
    void updateNvrCtrlSnapParam(int kind, const std::set<std::string, std::greater<std::string>> &channelUids);
    // The signed-in user's voice-broadcast strategies of a window (blocking;
    // pages send the requests through ClientRequest).
    bool getVoiceBroadcastStrategyListByWinID(int windowId, std::vector<ST_MSGVoiceBroadcastStrategy> &list);
    bool addAiCompareVoiceBroadcastStrategy(TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                            TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage &response);
    bool setAiCompareVoiceBroadcastStrategy(TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                            TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage &response);
    bool delAiCompareVoiceBroadcastStrategy(TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                            TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage &response);

Q_SIGNALS:
    // Live comparisons, one notice a list: compared by a platform analysis
    // server (dataSource 1), or by a recorder whose channels the session
    // subscribed (updateNvrCtrlSnapParam; signalAiNvrCompareNotifyReceived,
    // dataSource 2). From the manager's first use on. The lists are
    // registered by the name "TelvarCompareNotifyMessageList", so that both
    // the forms with and without the int connect by name.
    void signalCompareNotifyReceived(TelvarCompareNotifyMessageList compareNotifys, int dataSource = 1);
    void signalAiNvrCompareNotifyReceived(TelvarCompareNotifyMessageList compareNotifys, int dataSource = 1);

private:
    DAXClientAILiveManager();
};
