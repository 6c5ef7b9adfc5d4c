#include "clientlib/alarm/daxclientaialarmmanager.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "dm/devicerecords.h"
#include "message/aimessages.h"
#include "message/devicemessages.h"
#include "message/alarmmessages.h"
#include "util/safepath.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

DAXClientAIAlarmManager::DAXClientAIAlarmManager()
{
    m_nLastResult.setPerThread(true);
    alarmmetatypes::registerOnce();
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    DaxClient::instance()->noticeRouter().on<TelvarCompareNotifyMessage>(
            this, [this](const TelvarCompareNotifyMessage &notice) { Q_EMIT signalCompareNotifyReceived(notice); });
}

DAXClientAIAlarmManager *DAXClientAIAlarmManager::instance()
{
    static DAXClientAIAlarmManager *manager = new DAXClientAIAlarmManager;
    return manager;
}

bool DAXClientAIAlarmManager::getCompareAlarmMessage(TelvarGetCompareAlarmRequestMessage &request,
                                                TelvarGetCompareAlarmResponseMessage &response)
{
    if (!send("getCompareAlarmMessage", request, response))
        return false;
    m_page = AlarmPageInfo::of(response);
    return true;
}

bool DAXClientAIAlarmManager::getOverTemperatureAlarmMessage(TelvarGetOverTemperatureAlarmRequestMessage &request,
                                                        TelvarGetOverTemperatureAlarmResponseMessage &response)
{
    if (!send("getOverTemperatureAlarmMessage", request, response))
        return false;
    m_page = AlarmPageInfo::of(response);
    return true;
}

bool DAXClientAIAlarmManager::getMaskAlarmMessage(TelvarGetIntelligentRecognitionAlarmARequestMessage &request,
                                             TelvarGetIntelligentRecognitionAlarmAResponseMessage &response)
{
    if (!send("getMaskAlarmMessage", request, response))
        return false;
    m_page = AlarmPageInfo::of(response);
    return true;
}

bool DAXClientAIAlarmManager::getCompareAlarmList(TelvarGetCompareAlarmRequestMessage &request,
                                             TelvarGetCompareAlarmResponseMessage &response)
{
    return getCompareAlarmMessage(request, response);
}

bool DAXClientAIAlarmManager::getLicensePlateAlarmList(TelvarGetTargetCompareAlarmRequestMessage &request,
                                                  TelvarGetTargetCompareAlarmResponseMessage &response)
{
    if (!send("getLicensePlateAlarmList", request, response))
        return false;
    m_page = AlarmPageInfo::of(response);
    return true;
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
    ClientRequest::send<TelvarGetDomainServerResponseMessage>(
            TelvarGetDomainServerRequestMessage(), context,
            [this, session, ready](TelvarGetDomainServerResponseMessage &answer) {
                if (getCurClientHandle() == session) {
                    m_iauUids.clear();
                    m_iauIds.clear();
                    for (const TelvarServer &s : CuDAXClientDeviceManager::instance()->serversOfType(answer, 5)) {
                        m_iauUids.push_back(s.get_server_uid());
                        m_iauIds.emplace_back(s.get_id(), s.get_server_uid());
                    }
                    m_iauHandle = session;
                }
                ready();
            },
            // Left unread: getIAUServerHandle asks again.
            [ready](const ClientRequestError &) { ready(); }, session);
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

QString DAXClientAIAlarmManager::snapCacheDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/snap");
}

QString DAXClientAIAlarmManager::convertToLocalSnapAbsPath(const QString &url, bool)
{
    const QString local = SafePath::resolve(snapCacheDir(), url);
    if (local.isEmpty())
        return QString();
    QDir().mkpath(QFileInfo(local).absolutePath());
    return local;
}

QString DAXClientAIAlarmManager::convertNumberToTemperature(double celsius, bool withUnit, bool convert)
{
    const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
    const double value = convert && fahrenheit ? celsius * 1.8 + 32.0 : celsius;
    QString text = QString::number(value, 'f', 1);
    if (withUnit)
        text += fahrenheit && convert ? QStringLiteral("\u2109") : QStringLiteral("\u2103");
    return text;
}

// The signal carries a notice this file's header only names; its moc code is
// compiled here, where the notice is complete.
#include "moc_daxclientaialarmmanager.cpp"
