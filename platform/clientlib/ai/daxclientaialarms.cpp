// The alarm operations of the analysis services' manager.

#include "clientlib/ai/daxclientaimanager.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/core/daxclient.h"
#include "message/alarmmessages.h"
#include "util/safepath.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

// Sends the query and on success takes the answer's page figures into m_page. The other paged
// alarm queries here write the same member, so the figures must be read before the next query
// runs. After a failure m_page still holds those of the last query that succeeded.
bool DAXClientAIManager::getCompareAlarmMessage(TelvarGetCompareAlarmRequestMessage &request,
                                                TelvarGetCompareAlarmResponseMessage &response)
{
    if (!send("getCompareAlarmMessage", request, response))
        return false;
    m_page = AlarmPageInfo::of(response);
    return true;
}

bool DAXClientAIManager::getOverTemperatureAlarmMessage(TelvarGetOverTemperatureAlarmRequestMessage &request,
                                                        TelvarGetOverTemperatureAlarmResponseMessage &response)
{
    if (!send("getOverTemperatureAlarmMessage", request, response))
        return false;
    m_page = AlarmPageInfo::of(response);
    return true;
}

bool DAXClientAIManager::getMaskAlarmMessage(TelvarGetIntelligentRecognitionAlarmARequestMessage &request,
                                             TelvarGetIntelligentRecognitionAlarmAResponseMessage &response)
{
    if (!send("getMaskAlarmMessage", request, response))
        return false;
    m_page = AlarmPageInfo::of(response);
    return true;
}

bool DAXClientAIManager::getCompareAlarmList(TelvarGetCompareAlarmRequestMessage &request,
                                             TelvarGetCompareAlarmResponseMessage &response)
{
    // Same query under a second name; m_page is updated by the call.
    return getCompareAlarmMessage(request, response);
}

bool DAXClientAIManager::getLicensePlateAlarmList(TelvarGetTargetCompareAlarmRequestMessage &request,
                                                  TelvarGetTargetCompareAlarmResponseMessage &response)
{
    if (!send("getLicensePlateAlarmList", request, response))
        return false;
    m_page = AlarmPageInfo::of(response);
    return true;
}

bool DAXClientAIManager::processOverTemperatureAlarm(const std::vector<TelvarProcessOverTemperatureAlarm> &records)
{
    TelvarProcessOverTemperatureAlarmRequestMessage request;
    request.records = records;
    TelvarProcessOverTemperatureAlarmResponseMessage response;
    // The answer stays local: the caller learns only whether the whole batch of records went
    // through.
    return send("processOverTemperatureAlarm", request, response);
}

bool DAXClientAIManager::addOverTempReason(TelvarAddOverTemperatureReasonRequestMessage &request,
                                           TelvarAddOverTemperatureReasonResponseMessage &response)
{
    return send("addOverTempReason", request, response);
}

bool DAXClientAIManager::deleteOverTempReason(TelvarDeleteOverTemperatureReasonRequestMessage &request,
                                              TelvarDeleteOverTemperatureReasonResponseMessage &response,
                                              QString &logText)
{
    if (!send("deleteOverTempReason", request, response))
        return false;
    // The reason's name is taken from the answer, so the log line can only be built after the
    // deletion succeeded. On failure logText is left as the caller passed it.
    logText = AppLanguageTr::translate("TK_DeleteOverTempReason") + QStringLiteral(": ")
              + AppTranslationHelper::getStringAfterTranslation(response.get_reason_type_name());
    return true;
}

// Gives the session's own handle when serverUid is a known analysis server, and 0 when there is no
// session, the uid is empty or unknown, or the server list can't be read. The uids are cached for
// the handle they were read under, so a new session's handle makes this method read them again.
long DAXClientAIManager::getIAUServerHandle(const std::string &serverUid)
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
        for (const TelvarServer &s : servers)
            m_iauUids.push_back(s.get_server_uid());
        // Set only after the list was read, so a failed read is tried again on the next call.
        m_iauHandle = handle;
    }
    return std::find(m_iauUids.begin(), m_iauUids.end(), serverUid) != m_iauUids.end() ? handle : 0;
}

QString DAXClientAIManager::snapCacheDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/snap");
}

QString DAXClientAIManager::convertToLocalSnapAbsPath(const QString &url, bool)
{
    // An empty result means the url gives no local path; it is returned as an empty string before
    // any folder is created.
    const QString local = SafePath::resolve(snapCacheDir(), url);
    if (local.isEmpty())
        return QString();
    // Creates the parent folders, so that the caller can write the file at the returned path.
    QDir().mkpath(QFileInfo(local).absolutePath());
    return local;
}

// Looks in m_groups first and loads the tree only on a miss, then looks once more. The pointer
// refers to an element of m_groups, so don't keep it across anything that changes that vector.
// Null when the group is still not found.
TelvarPersonGroup *DAXClientAIManager::getPersonGroupByID(int id)
{
    auto find = [&]() -> TelvarPersonGroup * {
        for (TelvarPersonGroup &g : m_groups) {
            if (g.get_id() == id)
                return &g;
        }
        return nullptr;
    };
    if (TelvarPersonGroup *g = find())
        return g;
    // An unset id, such as a missing parent, is not worth loading the tree for.
    if (id == telvar::kUnsetInt)
        return nullptr;
    getPersonGroupTreeNodes();
    return find();
}

QString DAXClientAIManager::getCompleteLibPath(int groupId)
{
    QStringList names;
    // Bounded by the number of groups, so a loop in the parents ends.
    TelvarPersonGroup *group = getPersonGroupByID(groupId);
    // Walks from the group up to its root, putting each name in front: group C under B under A
    // gives "A/B/C". With three groups loaded the loop runs at most four times, and an unknown
    // group gives an empty string.
    for (size_t steps = 0; group && steps <= m_groups.size(); ++steps) {
        names.prepend(AppTranslationHelper::getStringAfterTranslation(group->get_group_name()));
        // A group that is its own parent counts as a root, and its name appears once.
        if (group->get_parent_id() == group->get_id())
            break;
        group = getPersonGroupByID(group->get_parent_id());
    }
    return names.join(QLatin1Char('/'));
}

QString DAXClientAIManager::getPersonGroupNameByChannelID(const std::string &)
{
    return QString();
}

QString DAXClientAIManager::convertNumberToTemperature(double celsius, bool withUnit, bool convert)
{
    // Unit 1 selects Fahrenheit: 36.5 with convert and withUnit gives 97.7 and the Fahrenheit
    // sign. Without convert the number stays 36.5.
    const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
    const double value = convert && fahrenheit ? celsius * 1.8 + 32.0 : celsius;
    QString text = QString::number(value, 'f', 1);
    // The sign follows the number, not the setting alone: an unconverted value is marked Celsius
    // even when Fahrenheit is configured.
    if (withUnit)
        text += fahrenheit && convert ? QStringLiteral("\u2109") : QStringLiteral("\u2103");
    return text;
}
