#include "sim/simeventscheduler.h"

#include "dm/alarmrecords.h"
#include "message/orgamessages.h"
#include "sim/handlers/alarm.h"
#include "sim/simserver.h"

#include <QtCore/QTimer>

namespace {
// The classes raised in turn: mostly channel alarms, and now and then an
// alarm of an analysis server with its pictures (over-temperature,
// comparison, without mask, licence plate).
constexpr int kRaisedFlags[] = {3, 5, 3, 4, 3, 7, 3, 6};
} // namespace

SimEventScheduler::SimEventScheduler(SimServer *server, int intervalMs)
    : QObject(server), m_server(server), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &SimEventScheduler::raiseAlarm);
    m_timer->start(intervalMs);
}

bool SimEventScheduler::raiseAlarm()
{
    const int flag = kRaisedFlags[m_raised++ % int(std::size(kRaisedFlags))];
    TelvarAlarmMessage alarm;
    // A class without a type in the store falls back to channel alarms.
    if (!simRaiseAlarm(m_server->store(), flag, &alarm) && !simRaiseAlarm(m_server->store(), 3, &alarm))
        return false;
    TelvarAlarmNotifyMessage notice;
    notice.set_alarm(alarm);
    notice.alarms.push_back(alarm);
    m_server->broadcast(notice);
    return true;
}
