#include "clientlib/alarm/daxclientaialarmmanager.h"

#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/noticerouter.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "message/aimessages.h"
#include "message/devicemessages.h"
#include "message/alarmmessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

#include <algorithm>

DAXClientAIAlarmManager::DAXClientAIAlarmManager()
{
    m_nLastResult.setPerThread(true);
    alarmmetatypes::registerOnce();
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    DaxClient::instance()->noticeRouter().relay<TelvarCompareNotifyMessage>(
            this, &DAXClientAIAlarmManager::signalCompareNotifyReceived);
}

DAXClientAIAlarmManager *DAXClientAIAlarmManager::instance()
{
    static DAXClientAIAlarmManager *manager = new DAXClientAIAlarmManager;
    return manager;
}

template<class Req, class Resp>
bool DAXClientAIAlarmManager::sendKeepingPage(const char *operation, Req &request, Resp &response)
{
    if (!send(operation, request, response))
        return false;
    m_page = AlarmPageInfo::of(response);
    return true;
}

bool DAXClientAIAlarmManager::getCompareAlarmMessage(TelvarGetCompareAlarmRequestMessage &request,
                                                TelvarGetCompareAlarmResponseMessage &response)
{
    return sendKeepingPage("getCompareAlarmMessage", request, response);
}

bool DAXClientAIAlarmManager::getOverTemperatureAlarmMessage(TelvarGetOverTemperatureAlarmRequestMessage &request,
                                                        TelvarGetOverTemperatureAlarmResponseMessage &response)
{
    return sendKeepingPage("getOverTemperatureAlarmMessage", request, response);
}

bool DAXClientAIAlarmManager::getMaskAlarmMessage(TelvarGetIntelligentRecognitionAlarmARequestMessage &request,
                                             TelvarGetIntelligentRecognitionAlarmAResponseMessage &response)
{
    return sendKeepingPage("getMaskAlarmMessage", request, response);
}

bool DAXClientAIAlarmManager::getCompareAlarmList(TelvarGetCompareAlarmRequestMessage &request,
                                             TelvarGetCompareAlarmResponseMessage &response)
{
    return getCompareAlarmMessage(request, response);
}

bool DAXClientAIAlarmManager::getLicensePlateAlarmList(TelvarGetTargetCompareAlarmRequestMessage &request,
                                                  TelvarGetTargetCompareAlarmResponseMessage &response)
{
    return sendKeepingPage("getLicensePlateAlarmList", request, response);
}

bool DAXClientAIAlarmManager::processOverTemperatureAlarm(const std::vector<TelvarProcessOverTemperatureAlarm> &records)
{
    TelvarProcessOverTemperatureAlarmRequestMessage request;
    request.records = records;
    TelvarProcessOverTemperatureAlarmResponseMessage response;
    return send("processOverTemperatureAlarm", request, response);
}

bool DAXClientAIAlarmManager::getOverTempReason(TelvarGetOverTemperatureReasonRequestMessage &request,
                                           TelvarGetOverTemperatureReasonResponseMessage &response)
{
    return send("getOverTempReason", request, response);
}

bool DAXClientAIAlarmManager::addOverTempReason(TelvarAddOverTemperatureReasonRequestMessage &request,
                                           TelvarAddOverTemperatureReasonResponseMessage &response)
{
    return send("addOverTempReason", request, response);
}

bool DAXClientAIAlarmManager::deleteOverTempReason(TelvarDeleteOverTemperatureReasonRequestMessage &request,
                                              TelvarDeleteOverTemperatureReasonResponseMessage &response,
                                              QString &logText)
{
    if (!send("deleteOverTempReason", request, response))
        return false;
    logText = AppLanguageTr::translate("TK_DeleteOverTempReason") + QStringLiteral(": ")
              + AppTranslationHelper::getStringAfterTranslation(response.get_reason_type_name());
    return true;
}

long DAXClientAIAlarmManager::getIAUServerHandle(const std::string &serverUid)
{
    const int handle = getCurClientHandle();
    if (handle <= 0 || serverUid.empty())
        return 0;
    // The analysis servers' files are served through the central server's
    // file service, on the session's own connection.
    if (m_iauHandle != handle) {
        std::vector<TelvarServer> servers;
        if (!CuDAXClientDeviceManager::instance()->getCurIAUList(servers))
            return 0;
        m_iauUids.clear();
        m_iauIds.clear();
        for (const TelvarServer &s : servers) {
            m_iauUids.push_back(s.get_server_uid());
            m_iauIds.emplace_back(s.get_id(), s.get_server_uid());
        }
        m_iauHandle = handle;
    }
    return std::find(m_iauUids.begin(), m_iauUids.end(), serverUid) != m_iauUids.end() ? handle : 0;
}

void DAXClientAIAlarmManager::whenIAUServersKnown(QObject *context, std::function<void()> ready)
{
    const int session = getCurClientHandle();
    if (session <= 0 || m_iauHandle == session) {
        ready();
        return;
    }
    m_iauWaiters.push_back({context, std::move(ready)});
    if (m_iauReading == session)
        return;
    m_iauReading = session;
    ClientRequest::send<TelvarGetDomainServerResponseMessage>(
            TelvarGetDomainServerRequestMessage(), this,
            [this, session](TelvarGetDomainServerResponseMessage &answer) {
                if (getCurClientHandle() == session) {
                    m_iauUids.clear();
                    m_iauIds.clear();
                    for (const TelvarServer &s : CuDAXClientDeviceManager::instance()->serversOfType(answer, 5)) {
                        m_iauUids.push_back(s.get_server_uid());
                        m_iauIds.emplace_back(s.get_id(), s.get_server_uid());
                    }
                    m_iauHandle = session;
                }
                iauServersRead(session);
            },
            // Left unread: getIAUServerHandle asks again.
            [this, session](const ClientRequestError &) { iauServersRead(session); }, session);
}

void DAXClientAIAlarmManager::iauServersRead(int session)
{
    // An earlier session's read ending late answers nobody: the waiters are
    // the read of the session now signed in.
    if (m_iauReading != session)
        return;
    m_iauReading = 0;
    const std::vector<IauWaiter> waiters = std::move(m_iauWaiters);
    m_iauWaiters.clear();
    for (const IauWaiter &w : waiters)
        if (w.context)
            w.ready();
}

std::string DAXClientAIAlarmManager::iauUidOfServer(int serverId) const
{
    if (m_iauHandle != getCurClientHandle())
        return std::string();
    for (const auto &[id, uid] : m_iauIds)
        if (id == serverId)
            return uid;
    return std::string();
}

namespace {
// The reasons of one session: reloaded when the client handle changes.
struct ReasonCache
{
    int handle = 0;
    std::vector<TelvarOverTemperatureReason> reasons;
};
ReasonCache &reasonCache()
{
    static ReasonCache cache;
    return cache;
}
} // namespace

TelvarOverTemperatureReason *DAXClientAIAlarmManager::getOverTempReasonById(int id)
{
    const int handle = getCurClientHandle();
    ReasonCache &cache = reasonCache();
    if (id == telvar::kUnsetInt && cache.handle == handle)
        return nullptr;
    if (cache.handle != handle) {
        cache.reasons.clear();
        cache.handle = handle;
        if (handle > 0) {
            TelvarGetOverTemperatureReasonRequestMessage request;
            TelvarGetOverTemperatureReasonResponseMessage response;
            const int code = DAX_SendReqAndRecvResp(handle, request, response);
            if (code == 0)
                cache.reasons = response.get_reasons();
            else
                qDebug() << "DAXClientAIAlarmManager::getOverTempReasonById reasons not loaded" << code;
        }
    }
    for (TelvarOverTemperatureReason &r : cache.reasons) {
        if (r.get_id() == id)
            return &r;
    }
    return nullptr;
}

void DAXClientAIAlarmManager::whenOverTempReasonsKnown(QObject *context, std::function<void()> ready)
{
    const int session = getCurClientHandle();
    if (session <= 0 || reasonCache().handle == session) {
        ready();
        return;
    }
    auto take = [session, ready](std::vector<TelvarOverTemperatureReason> reasons) {
        ReasonCache &cache = reasonCache();
        // Another read may have filled it meanwhile, and later changes with it.
        if (ClientSession::getCurClientHandle() == session && cache.handle != session) {
            cache.handle = session;
            cache.reasons = std::move(reasons);
        }
        ready();
    };
    ClientRequest::send<TelvarGetOverTemperatureReasonResponseMessage>(
            TelvarGetOverTemperatureReasonRequestMessage(), context,
            [take](TelvarGetOverTemperatureReasonResponseMessage &answer) { take(answer.get_reasons()); },
            [take](const ClientRequestError &error) {
                qDebug() << "DAXClientAIAlarmManager::whenOverTempReasonsKnown reasons not loaded" << error.code();
                take({});
            },
            session);
}

void DAXClientAIAlarmManager::getOverTempReasonNodeList(std::vector<NODE> &nodes)
{
    nodes.clear();
    getOverTempReasonById(telvar::kUnsetInt); // loads the session's list
    for (TelvarOverTemperatureReason &r : reasonCache().reasons) {
        NODE node;
        node.id = r.get_id();
        node.name = AppTranslationHelper::getStringAfterTranslation(r.get_reason_type_name());
        node.object = &r;
        nodes.push_back(node);
    }
}

void DAXClientAIAlarmManager::addOverTmpReasonTypeToCache(const TelvarOverTemperatureReason &reason)
{
    getOverTempReasonById(telvar::kUnsetInt);
    std::vector<TelvarOverTemperatureReason> &reasons = reasonCache().reasons;
    auto it = std::find_if(reasons.begin(), reasons.end(),
                           [&](const TelvarOverTemperatureReason &r) { return r.get_id() == reason.get_id(); });
    if (it == reasons.end())
        reasons.push_back(reason);
    else
        *it = reason;
    Q_EMIT signalOverTmpReasonChanged();
}

void DAXClientAIAlarmManager::deleteOverTmpReasonTypeFromCahce(int id)
{
    getOverTempReasonById(telvar::kUnsetInt);
    std::vector<TelvarOverTemperatureReason> &reasons = reasonCache().reasons;
    reasons.erase(std::remove_if(reasons.begin(), reasons.end(),
                                 [&](const TelvarOverTemperatureReason &r) { return r.get_id() == id; }),
                  reasons.end());
    Q_EMIT signalOverTmpReasonChanged();
}

// The signal carries a notice this file's header only names; its moc code is
// compiled here, where the notice is complete.
#include "moc_daxclientaialarmmanager.cpp"
