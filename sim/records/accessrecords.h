#pragma once

// What the access-control area does for others: the archive requests of
// kind 3 (an access terminal's persons) arrive through the AI area's archive
// handlers, which hand them on through SimTerminalArchiveCalls. The access
// area gives the calls; each checks page 26 and the terminal itself.

#include "message/telvarerrorcode.h"
#include "sim/simcoreregistry.h"

#include <functional>

struct SimContext;
class TelvarAddArchiveRequestMessage;
class TelvarAddArchiveResponseMessage;
class TelvarAddArchivesRequestMessage;
class TelvarAddArchivesResponseMessage;
class TelvarDelArchiveRequestMessage;
class TelvarDelArchiveResponseMessage;
class TelvarGetArchiveRequestMessage;
class TelvarGetArchiveResponseMessage;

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
