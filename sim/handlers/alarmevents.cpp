// Demo mode's alarms (alarm.h): what the platform's cameras and analysis
// servers would report on their own.

#include "sim/handlers/alarm.h"

#include "message/orgamessages.h"
#include "sim/simserver.h"

#include <QtCore/QTimer>

#include <iterator>

namespace {

// The classes raised in turn: mostly channel alarms, and now and then an
// alarm of an analysis server with its pictures (over-temperature,
// comparison, without mask). Plate alarms come from the plates the cameras
// read (the plate area's live plates), never drawn here.
constexpr int kRaisedFlags[] = {3, 5, 3, 4, 3, 7, 3, 3};

// Every interval one alarm on a random channel is stored (so alarm searches
// find it) and pushed to every signed-in session. A child of the server, in
// its thread.
class AlarmEvents : public QObject
{
public:
    AlarmEvents(SimServer *server, int intervalMs) : QObject(server), m_server(server), m_timer(new QTimer(this))
    {
        connect(m_timer, &QTimer::timeout, this, [this] { raiseAlarm(); });
        m_timer->start(intervalMs);
    }

private:
    // One alarm now; false when the store has no channel or no alarm type.
    bool raiseAlarm()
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

    SimServer *m_server;
    QTimer *m_timer;
    int m_raised = 0;
};

} // namespace

void simStartAlarmEvents(SimServer &server)
{
    if (server.options().demoEventIntervalMs > 0)
        new AlarmEvents(&server, server.options().demoEventIntervalMs);
}
