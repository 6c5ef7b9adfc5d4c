/*
 * Converts between stored periods, the form the tab edits and the record it sends, and works out
 * the new list once a write was accepted. A form comes from find and shown or from added, passes
 * check, and leaves through periodOf. The with functions work on a copy of the list, so the
 * caller's own changes only when it assigns the result.
 */
#include "access/settings/opendoortimeform.h"

#include "access/settings/accessrules.h"
#include "dm/telvarregister.h"

#include <algorithm>

TELVAR_REGISTER_RECORDS(OpenDoorTimeForm)

namespace opendoortime {

bool isReadOnly(int row)
{
    return row == 0;
}

OpenDoorTimeForm shown(const ST_MSGACOpenDoorTime *period)
{
    OpenDoorTimeForm form;
    if (period) {
        form.name = period->get_name();
        form.week = period->get_segments();
    }
    return form;
}

OpenDoorTimeForm added(const QString &prefix, const QStringList &listed)
{
    OpenDoorTimeForm form;
    form.name = accessrules::firstFreeName(prefix, listed).toStdString();
    form.week = accessrules::segmentsOf(accessrules::wholeWeek());
    return form;
}

Problem check(const OpenDoorTimeForm &form, bool pending, const Periods &periods)
{
    if (QString::fromStdString(form.name).trimmed().isEmpty())
        return Problem::NameEmpty;
    // Only a pending period is compared: a stored one would match its own entry and could not be
    // saved under an unchanged name. The match is exact, so "Day" and "Day " differ.
    if (pending && std::any_of(periods.begin(), periods.end(),
                               [&](const ST_MSGACOpenDoorTime &p) { return p.get_name() == form.name; }))
        return Problem::NameTaken;
    return accessrules::weekProblem<Problem>(form.week);
}

const char *problemKey(Problem problem)
{
    switch (problem) {
    case Problem::None: return nullptr;
    case Problem::NameEmpty: return "TK_NameEmpty";
    case Problem::NameTaken: return "TK_NameRepeat";
    case Problem::TooManySegments: return accessrules::kCrowdedDayKey;
    case Problem::NoPeriod: return accessrules::kEmptyWeekKey;
    }
    return nullptr;
}

ST_MSGACOpenDoorTime periodOf(const OpenDoorTimeForm &form, int id)
{
    ST_MSGACOpenDoorTime period;
    period.id = id;
    period.name = form.name;
    period.segments = form.week;
    return period;
}

Periods withAdded(Periods periods, const ST_MSGACOpenDoorTime &sent, int id)
{
    ST_MSGACOpenDoorTime stored = sent;
    stored.id = id;
    periods.push_back(stored);
    return periods;
}

// An id that is not in the list leaves it unchanged.
Periods withChanged(Periods periods, const ST_MSGACOpenDoorTime &sent)
{
    for (ST_MSGACOpenDoorTime &p : periods) {
        if (p.get_id() == sent.get_id()) {
            p.name = sent.get_name();
            p.segments = sent.get_segments();
        }
    }
    return periods;
}

Periods withoutPeriod(Periods periods, int id)
{
    const auto it = std::find_if(periods.begin(), periods.end(),
                                 [id](const ST_MSGACOpenDoorTime &p) { return p.get_id() == id; });
    if (it != periods.end())
        periods.erase(it);
    return periods;
}

// The result points into the caller's vector, so it must not be kept once that vector is changed
// or assigned anew.
const ST_MSGACOpenDoorTime *find(const Periods &periods, int id)
{
    const auto it = std::find_if(periods.begin(), periods.end(),
                                 [id](const ST_MSGACOpenDoorTime &p) { return p.get_id() == id; });
    return it == periods.end() ? nullptr : &*it;
}

} // namespace opendoortime
