// The library area: the libraries rights are granted on. Every seed has the
// temporary library; the demo adds face and licence-plate libraries.

#include "sim/handlers/library.h"

#include "dm/airecords.h"
#include "sim/simarea.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"

namespace {

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarArchiveGroup>(simcollection::kArchiveGroup);
}

void addLibrary(SimSeedPlan &plan, int id, int parentId, const char *code, const char *name, int type)
{
    TelvarArchiveGroup g;
    g.id = id;
    g.parent_id = parentId;
    g.code = code;
    g.group_name = name;
    g.archive_group_type = type;
    plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup).push_back(g);
}

void seedBase(SimSeedPlan &plan)
{
    addLibrary(plan, 1, 1, kSimTempLibraryCode, "TK_TempLib", 3);
}

// Face libraries 001 (with a child) and 002; plate libraries of their own tree.
void seedDemo(SimSeedPlan &plan)
{
    addLibrary(plan, 2, 2, "001", "Staff", 1);
    addLibrary(plan, 3, 2, "001001", "Contractors", 1);
    addLibrary(plan, 4, 4, "002", "Visitors", 1);
    addLibrary(plan, 5, 5, "001", "Residents", 2);
    addLibrary(plan, 6, 6, "002", "Blocked vehicles", 2);
}

} // namespace

SimArea simArea_library()
{
    return {"library", nullptr, registerCollections, seedBase, seedDemo};
}
