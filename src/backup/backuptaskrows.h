#pragma once

// What both task tables show of a task first: the row number (the key
// cell, carrying the task key), the channel name, and begin and end in the
// operator's time format.

#include "backup/backuptaskinfo.h"
#include "clientlib/widgets/zntabledata.h"

ZNTableRow backupTaskRow(const BackupTaskInfo &task, int number);
