// Demo mode's alarms (alarm.h): what the platform's cameras and analysis
// servers would report on their own.

#include "sim/handlers/alarm.h"

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/orgamessages.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/orga.h"
#include "sim/simdemorates.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsteps.h"
#include "sim/store/simstore.h"

#include <algorithm>

#include <iterator>

namespace {

// The classes raised in turn: mostly channel alarms, and now and then an
// alarm of an analysis server with its pictures (comparison, without mask).
// Plate alarms come from the plates the cameras read (the plate area's live
// plates), over-temperature alarms from the fevers the measuring cameras
// read (the snapshot area's live faces, at the table's rate of fevers),
// never drawn here.
constexpr int kRaisedFlags[] = {3, 3, 4, 3, 7, 3, 3};

// One alarm at a time on a random channel is stored (so alarm searches find
// it) and pushed to the users who see its device: at the demo table's rate for the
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
        // Only to those who see the alarm's device, as its lists show it; an
        // alarm of no stored device, to those who see everything.
        SimStore &store = m_server.store();
        const TelvarDevice *device = alarm.get_device_id() > 0
                ? store.table<TelvarDevice>(simcollection::kDevice).find(alarm.get_device_id())
                : nullptr;
        const TelvarGroup *group = device ? store.table<TelvarGroup>(simcollection::kGroup).find(device->get_group_id())
                                          : nullptr;
        for (const std::string &user : SimScope::whoSees(store, group))
            m_server.broadcast(notice, QString::fromStdString(user));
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
