#pragma once

// What the attendance area tells others of its persons' days: how the
// persons of some face libraries who keep attendance stand at a moment of a
// day (due, attended, late, left early, absent, the minutes ...), judged as
// the attendance reports judge them. Judging is slow: what it needs is gathered in the server's
// thread, and the judging itself runs on a worker.

#include "sim/simcoreregistry.h"

#include <QtCore/QtGlobal>

#include <functional>
#include <vector>

class AttendanceGroupStatistics;
class QDateTime;
class SimStore;

struct SimAttendanceDays
{
    // Gathers the persons of the libraries who keep attendance; the
    // function returned judges their day at the moment at and adds them to
    // a group's figures, touching no store, so that it may run on a worker.
    std::function<std::function<void(AttendanceGroupStatistics &)>(SimStore &, const std::vector<qint64> &libraries,
                                                                    const QDateTime &at)>
            tally;
};

// The attendance area's call, or null when no area keeps attendance.
inline const SimAttendanceDays *simAttendanceDays()
{
    return simCore().find<SimAttendanceDays>();
}
