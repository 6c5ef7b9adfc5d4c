#pragma once

// Actions of the control channel that an area answers itself (a producer's
// rate): the area adds them when it registers its handlers, and the control
// area runs the one a request's action names, so that neither names the
// other.

#include <functional>
#include <set>
#include <string>

struct SimContext;
class TelvarSimControlRequestMessage;
class TelvarSimControlResponseMessage;

using SimControlAction = std::function<int(SimContext &, const TelvarSimControlRequestMessage &,
                                           TelvarSimControlResponseMessage &)>;

// Adds (or replaces) the action of that name; thread-safe.
void simAddControlAction(const std::string &action, SimControlAction run);
// The action of that name; null when no area added one.
SimControlAction simControlAction(const std::string &action);

// The uids of a comma-separated list (a producer's cameras), blanks dropped.
std::set<std::string> simUidList(const std::string &joined);
