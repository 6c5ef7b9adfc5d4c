#pragma once

// An area of the simulator (devices, maps, users, ...): its handlers, the
// collections it keeps, what it adds to the built-in seeds and what it tells
// the core, registered from one list, sim/handlers/areas.cpp, one line per
// area. Nothing else central names an area.

#include <vector>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;
class SimServer;
struct SimCoreRegistry;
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
    // What the core reads from the area's records: users, roles and page
    // rights, organisations, devices (sim/simcoreregistry.h).
    void (*registerCore)(SimCoreRegistry &) = nullptr;
    // Runs when a server has started listening: what the area does on its
    // own (demo mode's alarms).
    void (*start)(SimServer &) = nullptr;
    // The version of the area's seed data. Raise it with the seed part's
    // SimSeedPlan::since(n) before the rows it adds, so that data folders
    // seeded before gain them at their next start.
    int seedVersion = 1;
};

// Every area, in the order of sim/handlers/areas.cpp.
const std::vector<SimArea> &simAreas();

// Every area's handlers.
void simRegisterHandlers(SimHandlerRegistry &registry);
// Every area's collections and seed parts, for SimSeed::apply.
SimSeedBook simSeedBook();
// Every area's start, once the server listens.
void simStartAreas(SimServer &server);
