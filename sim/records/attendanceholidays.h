#pragma once

// What the attendance area tells others of its holidays: whether a day is,
// at a door of an organisation, a holiday that bars the door's passes for
// groups that ban holidays. A holiday bars the doors of the organisations
// its own organisation sees, and only when it was stored by a session that
// could open the access-control settings page.

#include "sim/simcoreregistry.h"

#include <functional>

class QDate;
class SimStore;

struct SimDoorHolidays
{
    std::function<bool(SimStore &, const QDate &day, int doorOrgaId)> barsDoorsOf;
};

// The attendance area's call, or null when no area keeps holidays.
inline const SimDoorHolidays *simDoorHolidays()
{
    return simCore().find<SimDoorHolidays>();
}
