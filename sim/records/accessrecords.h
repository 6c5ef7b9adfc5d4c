#pragma once

// What the access-control area does for others. An access terminal's
// persons travel on the archive requests of kind 3, which the access area
// answers itself (SimHandlerRegistry::addKind).

#include "sim/simcoreregistry.h"

#include "dm/telvarenums.h"

#include <functional>
#include <vector>

struct SimContext;
class SimAiPerson;

// Persons of the face libraries as the access area follows them: the
// permission groups that take a library whole take its new persons too, and
// a removed person's permissions go. Called by the AI area after each
// change of its persons.
struct SimPersonFollower
{
    std::function<void(SimContext &, TelvarOperatorType, const std::vector<SimAiPerson> &changed)> changed;
};
