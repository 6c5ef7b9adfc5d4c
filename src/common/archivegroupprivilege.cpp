/*
 * Turns a group's privilege number into separate yes/no rights.
 */
#include "common/archivegroupprivilege.h"

namespace {
constexpr int kLowest = 1;
constexpr int kHighest = 15;
}

void parseArchiveGroupPrivilege(int value, bool &add, bool &del, bool &edit, bool &tempLib)
{
    add = del = edit = tempLib = false;
    if (value < kLowest || value > kHighest)
        return;
    // For example, 6 is 2 + 4 and gives delete and edit only.
    add = (value & 1) != 0;
    del = (value & 2) != 0;
    edit = (value & 4) != 0;
    tempLib = (value & 8) != 0;
}

bool hasArchiveGroupPrivilege8(int value)
{
    // Up to 15, bit 8 is set exactly from 8 on.
    return value >= 8 && value <= kHighest;
}
