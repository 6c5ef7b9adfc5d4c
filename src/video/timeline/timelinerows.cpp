/*
 * Turns a layout mode into a window count by a fixed table, then bounds it.
 */
#include "video/timeline/timelinerows.h"

#include <algorithm>

namespace timelinerows {

Rows ofLayout(int mode, int allowedBefore)
{
    int windows = -1;
    switch (mode) {
    case 0: windows = 1; break;
    case 12: windows = 2; break;
    case 1: windows = 4; break;
    case 2:
    case 3: windows = 6; break;
    case 4: windows = 8; break;
    case 5: windows = 9; break;
    case 6:
    case 7:
    case 8: windows = 16; break;
    default: break;
    }
    // Mode 12 gives 2 rows allowed and 5 high, mode 8 gives 16 of both.
    const int allowed = windows > 0 ? std::min(windows, kPoolSize) : allowedBefore;
    return {allowed, std::max(allowed, 5)};
}

} // namespace timelinerows
