// The alarm manager's lookups of alarm processing.

#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/core/clientsession.h"

#include "message/alarmmessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

namespace {
// The ranks of one session: reloaded when the client handle changes.
struct RankCache
{
    int handle = 0;
    std::vector<TelvarAlarmRank> ranks;
};
RankCache &rankCache()
{
    static RankCache cache;
    return cache;
}
} // namespace

namespace alarmstates {

void getAlarmStateNodeList(QVector<NODE> &nodes)
{
    nodes.clear();
    for (int state : {0, 1, 2}) {
        NODE node;
        node.id = state;
        node.name = getAlarmStateStringAfterTrans(state);
        nodes.append(node);
    }
}

QString getAlarmStateStringAfterTrans(int state)
{
    switch (state) {
    case 0: return AppLanguageTr::translate("TK_Untreated");
    case 1: return AppLanguageTr::translate("TK_Processing");
    case 2: return AppLanguageTr::translate("TK_Processed");
    default: return QString::number(state);
    }
}

} // namespace alarmstates

std::vector<TelvarAlarmRank> DaxClientAlarmManager::getAlarmRank()
{
    const int handle = getCurClientHandle();
    RankCache &cache = rankCache();
    if (cache.handle != handle || (cache.ranks.empty() && handle > 0)) {
        cache.ranks.clear();
        cache.handle = handle;
        if (handle > 0) {
            TelvarGetAlarmRankListRequestMessage request;
            TelvarGetAlarmRankListResponseMessage response;
            const int code = DAX_SendReqAndRecvResp(handle, request, response);
            if (code == 0)
                cache.ranks = response.get_ranks();
            else
                qDebug() << "DaxClientAlarmManager::getAlarmRank ranks not loaded" << code;
        }
    }
    return cache.ranks;
}

void DaxClientAlarmManager::whenAlarmRanksKnown(QObject *context, std::function<void()> ready)
{
    const int session = getCurClientHandle();
    if (session <= 0 || (rankCache().handle == session && !rankCache().ranks.empty())) {
        ready();
        return;
    }
    auto take = [session, ready](std::vector<TelvarAlarmRank> ranks) {
        RankCache &cache = rankCache();
        // An answer for a session that has ended since is not this one's.
        if (ClientSession::getCurClientHandle() == session) {
            cache.handle = session;
            cache.ranks = std::move(ranks);
        }
        ready();
    };
    ClientRequest::send<TelvarGetAlarmRankListResponseMessage>(
            TelvarGetAlarmRankListRequestMessage(), context,
            [take](TelvarGetAlarmRankListResponseMessage &answer) { take(answer.get_ranks()); },
            [take](const ClientRequestError &error) {
                qDebug() << "DaxClientAlarmManager::whenAlarmRanksKnown ranks not loaded" << error.code();
                take({});
            },
            session);
}

const TelvarAlarmRank *DaxClientAlarmManager::getAalarmRankById(int code)
{
    getAlarmRank();
    for (const TelvarAlarmRank &r : rankCache().ranks) {
        if (r.get_rank_code() == code)
            return &r;
    }
    return nullptr;
}

namespace alarmmetatypes {

void registerOnce()
{
    static const bool done = [] {
        qRegisterMetaType<TelvarSnapTargetSource>("TelvarSnapTargetSource");
        qRegisterMetaType<QVector<TelvarSnapTargetSource>>("QVector<TelvarSnapTargetSource>");
        qRegisterMetaType<TelvarCompareNotifyMessage>("TelvarCompareNotifyMessage");
        return true;
    }();
    Q_UNUSED(done)
}

} // namespace alarmmetatypes
