/*
 * Walks the one list of areas for each stage: handlers, seeds, start and core registry. Hooks run
 * in list order, and an area's null hooks are skipped.
 */
#include "sim/simarea.h"

#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/store/simseed.h"

void simRegisterHandlers(SimHandlerRegistry &registry)
{
    for (const SimArea &area : simAreas())
        if (area.registerHandlers) {
            registry.setArea(area.name);
            area.registerHandlers(registry);
        }
}

SimSeedBook simSeedBook()
{
    SimSeedBook book;
    for (const SimArea &area : simAreas()) {
        if (area.registerCollections)
            area.registerCollections(book.collections);
        // Base and demo parts carry the same area version.
        if (area.seedBase)
            book.base.push_back({area.name, area.seedVersion, area.seedBase});
        if (area.seedDemo)
            book.demo.push_back({area.name, area.seedVersion, area.seedDemo});
    }
    return book;
}

void simStartAreas(SimServer &server)
{
    for (const SimArea &area : simAreas())
        if (area.start)
            area.start(server);
}

const SimCoreRegistry &simCore()
{
    // Built once, on first use, then shared read-only. A registerCore hook must not call
    // simCore(), which would re-enter this initialisation.
    static const SimCoreRegistry registry = [] {
        SimCoreRegistry r;
        for (const SimArea &area : simAreas())
            if (area.registerCore)
                area.registerCore(r);
        return r;
    }();
    return registry;
}
