#pragma once

// An area of the simulator (devices, maps, users, ...): its handlers, the
// collections it keeps and what it adds to the built-in seeds, registered
// from one list, sim/handlers/areas.cpp, one line per area. Nothing else
// central names an area.

#include <vector>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;
struct SimSeedBook;

struct SimArea
{
    const char *name;
    // Each may be null.
    void (*registerHandlers)(SimHandlerRegistry &);
    void (*registerCollections)(SimCollectionRegistry &);
    // What the "empty" and "demo" seeds add.
    void (*seedBase)(SimSeedPlan &);
    // What the "demo" seed adds after every area's base; it may read what the
    // areas listed before put into the plan.
    void (*seedDemo)(SimSeedPlan &);
};

// Every area, in the order of sim/handlers/areas.cpp.
const std::vector<SimArea> &simAreas();

// Every area's handlers.
void simRegisterHandlers(SimHandlerRegistry &registry);
// Every area's collections and seed parts, for SimSeed::apply.
SimSeedBook simSeedBook();
