#pragma once

// The persons of the face libraries as the AI area stores them (collection
// simcollection::kAiPerson, aicollections.h), with their face pictures in
// the file store ("faces/"), which the sync, access, attendance, statistics
// and snapshot areas read. Apart from the other AI records (airecords.h,
// ainvrrecords.h), so that a field added here rebuilds only the readers of
// persons.

#include "dm/airecords.h"
#include "sim/records/aicollections.h"

#include <string>
#include <vector>

// A stored person: the record, the face pictures' names in the file store and
// the access data (whose password never leaves the simulator).
class SimAiPerson : public TelvarData
{
    TELVAR_RECORD(SimAiPerson, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarArchive, person)
    TELVAR_FIELD(std::vector<std::string>, faces)
    TELVAR_FIELD(TelvarArchiveAccessInfo, access)
};
