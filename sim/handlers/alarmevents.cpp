// Demo mode's alarms (alarm.h): what the platform's cameras and analysis
// servers would report on their own.

#include "sim/handlers/alarm.h"

#include "message/orgamessages.h"
#include "sim/simdemorates.h"
#include "sim/simserver.h"
#include "sim/simsteps.h"

#include <algorithm>

#include <iterator>

namespace {

// The classes raised in turn: mostly channel alarms, and now and then an
// alarm of an analysis server with its pictures (over-temperature,
// comparison, without mask). Plate alarms come from the plates the cameras
// read (the plate area's live plates), never drawn here.
constexpr int kRaisedFlags[] = {3, 5, 3, 4, 3, 7, 3, 3};

// One alarm at a time on a random channel is stored (so alarm searches find
// it) and pushed to every signed-in session: at the demo table's rate for the
// clock's hour, the rate the seed's history has; a step shorter than a
// second, which only tests set, raises one every step. A child of the
// server, in its thread.
class AlarmEvents : public SimRatedSteps
{
public:
    AlarmEvents(SimServer &server, int intervalMs) : SimRatedSteps(server, 60 * 1000)
    {
        if (intervalMs < 1000)
            setPerMinute(60000 / std::max(1, intervalMs));
        else
            followDemoRates(SimDemoKind::Alarms);
    }

private:
    void produceOne() override { raiseAlarm(); }

    // One alarm now; false when the store has no channel or no alarm type.
    bool raiseAlarm()
    {
        const int flag = kRaisedFlags[m_raised++ % int(std::size(kRaisedFlags))];
        TelvarAlarmMessage alarm;
        // A class without a type in the store falls back to channel alarms.
        if (!simRaiseAlarm(m_server.store(), flag, &alarm) && !simRaiseAlarm(m_server.store(), 3, &alarm))
            return false;
        TelvarAlarmNotifyMessage notice;
        notice.set_alarm(alarm);
        notice.alarms.push_back(alarm);
        m_server.broadcast(notice);
        return true;
    }

    int m_raised = 0;
};

} // namespace

void simStartAlarmEvents(SimServer &server)
{
    if (server.options().demoEventIntervalMs > 0)
        SimServerSteps::of<AlarmEvents>(server, QStringLiteral("simDemoAlarms"), [&] {
            return new AlarmEvents(server, server.options().demoEventIntervalMs);
        });
}
