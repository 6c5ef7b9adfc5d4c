#include "clientlib/alarm/daxclientalarmmanager.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"

#include "dm/alarmrecords.h"
#include "message/alarmmessages.h"
#include "message/orgamessages.h"

DaxClientAlarmManager::DaxClientAlarmManager()
{
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    DaxClient::instance()->noticeRouter().on<TelvarAlarmNotifyMessage>(this, [this](const TelvarAlarmNotifyMessage &notice) {
        QList<TelvarAlarmMessage> alarms;
        for (const TelvarAlarmMessage &a : notice.get_alarms())
            alarms.append(a);
        Q_EMIT signalAlarmNotifyReceived(notice.get_alarm(), alarms);
    });
}

DaxClientAlarmManager *DaxClientAlarmManager::instance()
{
    static DaxClientAlarmManager *manager = new DaxClientAlarmManager;
    return manager;
}

bool DaxClientAlarmManager::listRealAlarms(int page, int size, std::vector<TelvarAlarmMessage> &out, int type)
{
    TelvarListRealAlarmsRequestMessage request;
    request.page_no = page;
    request.page_size = size;
    request.list_type = type;
    TelvarListRealAlarmsResponseMessage response;
    if (!send("listRealAlarms", request, response))
        return false;
    out = response.get_alarms();
    m_page = AlarmPageInfo::of(response);
    m_realCount = response.get_total_count();
    return true;
}

bool DaxClientAlarmManager::listHistoryAlarms(int page, int size, std::vector<TelvarAlarmMessage> &out,
                                              const QString &deviceName, const QString &start, const QString &end,
                                              const std::vector<int> &typeCodes, int processStatus,
                                              const std::vector<std::string> &,
                                              const std::vector<std::string> &channelUids)
{
    TelvarListHistoryAlarmsRequestMessage request;
    request.page_no = page;
    request.page_size = size;
    request.device_name = deviceName.toStdString();
    request.start_time = start.toStdString();
    request.end_time = end.toStdString();
    request.alarm_type_codes = typeCodes;
    request.process_status = processStatus;
    request.channel_uids = channelUids;
    TelvarListHistoryAlarmsResponseMessage response;
    if (!send("listHistoryAlarms", request, response))
        return false;
    out = response.get_alarms();
    m_page = AlarmPageInfo::of(response);
    return true;
}

bool DaxClientAlarmManager::updateAlarms(const std::vector<TelvarAlarmMessage> &alarms)
{
    TelvarUpdateAlarmsRequestMessage request;
    request.alarms = alarms;
    TelvarUpdateAlarmsResponseMessage response;
    return send("updateAlarms", request, response);
}

bool DaxClientAlarmManager::getAlarmTypeList(std::vector<TelvarAlarmType> &out)
{
    TelvarGetAlarmTypeListRequestMessage request;
    TelvarGetAlarmTypeListResponseMessage response;
    if (!send("getAlarmTypeList", request, response))
        return false;
    out = response.get_alarm_types();
    return true;
}

// The signals carry records the header only names; their moc code is
// compiled here, where the records are complete.
#include "moc_daxclientalarmmanager.cpp"
