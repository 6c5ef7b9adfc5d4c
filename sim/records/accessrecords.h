#pragma once

// What the access-control area does for others: the archive requests of
// kind 3 (an access terminal's persons) arrive through the AI area's archive
// handlers, which hand them on through SimTerminalArchiveCalls. The access
// area gives the calls; each checks page 26 and the terminal itself.

#include "message/telvarerrorcode.h"
#include "sim/simcoreregistry.h"

#include "dm/telvarenums.h"

#include <functional>
#include <vector>

struct SimContext;
class TelvarAddArchiveRequestMessage;
class TelvarAddArchiveResponseMessage;
class TelvarAddArchivesRequestMessage;
class TelvarAddArchivesResponseMessage;
class TelvarDelArchiveRequestMessage;
class TelvarDelArchiveResponseMessage;
class TelvarGetArchiveRequestMessage;
class TelvarGetArchiveResponseMessage;
class SimAiPerson;

struct SimTerminalArchiveCalls
{
    std::function<int(SimContext &, const TelvarGetArchiveRequestMessage &, TelvarGetArchiveResponseMessage &)> get;
    std::function<int(SimContext &, const TelvarAddArchiveRequestMessage &, TelvarAddArchiveResponseMessage &)> add;
    std::function<int(SimContext &, const TelvarAddArchivesRequestMessage &, TelvarAddArchivesResponseMessage &)>
            addBatch;
    std::function<int(SimContext &, const TelvarDelArchiveRequestMessage &, TelvarDelArchiveResponseMessage &)> remove;
};

// The calls, or null when no area answers terminals (Unsupported then).
inline const SimTerminalArchiveCalls *simTerminalArchiveCalls()
{
    return simCore().find<SimTerminalArchiveCalls>();
}

// Persons of the face libraries as the access area follows them: the
// permission groups that take a library whole take its new persons too, and
// a removed person's permissions go. Called by the AI area after each
// change of its persons.
struct SimPersonFollower
{
    std::function<void(SimContext &, TelvarOperatorType, const std::vector<SimAiPerson> &changed)> changed;
};
