#pragma once

// The privilege value the server attaches to a face-library group
// (TelvarArchiveGroup::get_archive_group_privilege()) holds four rights as
// bits: 1 add, 2 delete, 4 edit, 8 temporary library. Only 1 to 15 are
// meaningful; 0, negative values and 16 or more grant nothing.
void parseArchiveGroupPrivilege(int value, bool &add, bool &del, bool &edit, bool &tempLib);

// The temporary-library right alone: true for 8 to 15.
bool hasArchiveGroupPrivilege8(int value);
