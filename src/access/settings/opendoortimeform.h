#pragma once

// The open-door periods tab's edit state apart from its widgets: the shown
// period's name and week, changed only by the functions below, loaded from
// and applied to the wire's period by conversions; the periods the tab
// keeps, changed by the answers to its writes. The tab binds the name to
// its line edit by a FieldBinding table; the week comes from the week grid,
// which the page reads into the state before a save.

#include "dm/accessrecords.h"
#include "dm/telvardata.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <string>
#include <vector>

class OpenDoorTimeForm : public TelvarData
{
    TELVAR_RECORD(OpenDoorTimeForm, TelvarData)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(std::vector<ST_MSGACDaySegment>, week)
};

namespace opendoortime {

using Periods = std::vector<ST_MSGACOpenDoorTime>;

// Why a save is refused, in the order the tab checks.
enum class Problem {
    None,
    NameEmpty,       // blanks alone are no name, as the server says too
    NameTaken,       // a new period named as a stored one
    TooManySegments, // a day of more than accessrules::kMaxSegmentsPerDay
    NoPeriod,
};

// The first period is the platform's own: shown, never changed or deleted.
bool isReadOnly(int row);

// The form showing a stored period (null: none, an empty form).
OpenDoorTimeForm shown(const ST_MSGACOpenDoorTime *period);
// A new period: the first free generated name (prefix and a number, of
// the names listed) and the whole week.
OpenDoorTimeForm added(const QString &prefix, const QStringList &listed);

// The first refusal of a save; pending: a new period not stored yet.
Problem check(const OpenDoorTimeForm &form, bool pending, const Periods &periods);
// The warning's text key of a refusal (null for None).
const char *problemKey(Problem problem);

// The period the form writes as id (-99999 for a new one); the name as typed.
ST_MSGACOpenDoorTime periodOf(const OpenDoorTimeForm &form, int id);

// The periods after a write was taken: a new period stored under the id
// the server gave, a changed one's name and week, a deleted one gone.
Periods withAdded(Periods periods, const ST_MSGACOpenDoorTime &sent, int id);
Periods withChanged(Periods periods, const ST_MSGACOpenDoorTime &sent);
Periods withoutPeriod(Periods periods, int id);
const ST_MSGACOpenDoorTime *find(const Periods &periods, int id);

} // namespace opendoortime
