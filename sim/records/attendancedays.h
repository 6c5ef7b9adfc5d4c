#pragma once

// What the attendance area tells others of its persons' days: how the
// persons of some face libraries who keep attendance stand at a moment of a
// day (due, punched, late, left early), judged as the attendance reports
// judge them. Judging is slow: what it needs is gathered in the server's
// thread, and the judging itself runs on a worker.

#include "sim/simcoreregistry.h"

#include <QtCore/QtGlobal>

#include <functional>
#include <vector>

class QDateTime;
class SimStore;

struct SimAttendanceTally
{
    int due = 0;
    int punched = 0;
    int late = 0;
    int leftEarly = 0;
};

struct SimAttendanceDays
{
    // Gathers the persons of the libraries who keep attendance; the
    // function returned judges their day at the moment at, touching no
    // store, so that it may run on a worker.
    std::function<std::function<SimAttendanceTally()>(SimStore &, const std::vector<qint64> &libraries,
                                                      const QDateTime &at)>
            tally;
};

// The attendance area's call, or null when no area keeps attendance.
inline const SimAttendanceDays *simAttendanceDays()
{
    return simCore().find<SimAttendanceDays>();
}
