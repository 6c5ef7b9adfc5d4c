// The area's library holds page 7 and its wiring once they stand; until then
// it is the kit alone, linked into the program through this library.
#include "map/kit/tiles/tilegeometry.h"
