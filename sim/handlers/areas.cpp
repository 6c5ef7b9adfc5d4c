// The areas of the simulator, one line each. A new area is a file (or a
// folder) in sim/handlers that defines `SimArea simArea_<name>()`, and a line
// here; see README.md.
//
// The order is the order of the seeds: an area's demo data may use what the
// areas above it put into the plan (statistics and thermal read the devices,
// statistics the persons of the face libraries).

#include "sim/simarea.h"

#define KELVANE_SIM_AREAS(AREA) \
    AREA(session)               \
    AREA(files)                 \
    AREA(user)                  \
    AREA(orga)                  \
    AREA(server)                \
    AREA(device)                \
    AREA(alarm)                 \
    AREA(playback)              \
    AREA(layout)                \
    AREA(deviceparam)           \
    AREA(deviceparamsensor)     \
    AREA(map)                   \
    AREA(ai)                    \
    AREA(aiupdate)              \
    AREA(statistics)            \
    AREA(thermal)               \
    AREA(media)                 \
    AREA(control)

#define KELVANE_SIM_DECLARE_AREA(name) SimArea simArea_##name();
KELVANE_SIM_AREAS(KELVANE_SIM_DECLARE_AREA)

const std::vector<SimArea> &simAreas()
{
#define KELVANE_SIM_LIST_AREA(name) simArea_##name(),
    static const std::vector<SimArea> areas = {KELVANE_SIM_AREAS(KELVANE_SIM_LIST_AREA)};
#undef KELVANE_SIM_LIST_AREA
    return areas;
}
