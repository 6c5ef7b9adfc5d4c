#include "sim/simeventscheduler.h"

#include "dm/alarmrecords.h"
#include "message/orgamessages.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/device/device.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>

namespace {
constexpr int kChannelAlarmFlag = 3;
} // namespace

SimEventScheduler::SimEventScheduler(SimServer *server, int intervalMs)
    : QObject(server), m_server(server), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &SimEventScheduler::raiseAlarm);
    m_timer->start(intervalMs);
}

bool SimEventScheduler::raiseAlarm()
{
    SimStore &store = m_server->store();
    const std::vector<TelvarAlarmType> types = store.table<TelvarAlarmType>(simcollection::kAlarmType).select(
            [](const TelvarAlarmType &t) { return t.get_type_flag() == kChannelAlarmFlag; });
    const std::vector<TelvarChannel> channels = store.table<TelvarChannel>(simcollection::kChannel).all();
    if (types.empty() || channels.empty())
        return false;
    auto *random = QRandomGenerator::global();
    const TelvarAlarmType &type = types[size_t(random->bounded(int(types.size())))];
    const TelvarChannel &channel = channels[size_t(random->bounded(int(channels.size())))];

    TelvarAlarmMessage alarm;
    alarm.alarm_type_code = type.get_alarm_type_code();
    alarm.device_id = channel.get_device_id();
    alarm.channel_id = channel.get_id();
    alarm.channel_name = channel.get_channel_name();
    alarm.alarm_time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    if (store.table<TelvarAlarmMessage>(simcollection::kAlarm).insert(alarm) <= 0)
        return false;
    alarm.uid = "alarm-" + std::to_string(alarm.id);
    store.table<TelvarAlarmMessage>(simcollection::kAlarm).update(alarm);

    TelvarAlarmNotifyMessage notice;
    notice.set_alarm(alarm);
    notice.alarms.push_back(alarm);
    m_server->broadcast(notice);
    return true;
}
