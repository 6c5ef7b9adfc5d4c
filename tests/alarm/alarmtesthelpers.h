#pragma once

// What the alarm tests share: alarms raised and read back in the simulator's
// store, and the tip a dialog shows.

#include "dm/alarmrecords.h"
#include "sim/handlers/alarm.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtWidgets/QLabel>

namespace alarmtest {

// A new alarm of the class (type flag) on a random channel, as the demo raises them.
inline TelvarAlarmMessage raise(SimFixture &fixture, int flag)
{
    TelvarAlarmMessage alarm;
    fixture.sim().runStore([&](SimStore &store) { simRaiseAlarm(store, flag, &alarm); });
    return alarm;
}

// The alarm as stored now; a default record when there is none.
inline TelvarAlarmMessage stored(SimFixture &fixture, int id)
{
    TelvarAlarmMessage alarm;
    fixture.sim().runStore([&](SimStore &store) {
        if (const auto *a = store.table<TelvarAlarmMessage>(simcollection::kAlarm).find(id))
            alarm = *a;
    });
    return alarm;
}

inline SimAlarmDetail detail(SimFixture &fixture, int id)
{
    SimAlarmDetail d;
    fixture.sim().runStore([&](SimStore &store) {
        if (const auto *found = store.table<SimAlarmDetail>(simcollection::kAlarmDetail).find(id))
            d = *found;
    });
    return d;
}

// The text of the tip the widget shows; empty when none is visible.
inline QString tip(const QWidget *widget)
{
    auto *label = widget->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    return label && label->isVisible() ? label->text() : QString();
}

} // namespace alarmtest
