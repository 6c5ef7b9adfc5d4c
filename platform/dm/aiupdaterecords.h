#pragma once

// Records of the face photo update tasks: a server job that refreshes the
// face photos of the persons of one or more face libraries, and the outcome
// for one person.

#include "dm/telvardata.h"

#include <string>
#include <vector>

// The libraries of a task, in the order they were chosen.
using TelvarArchiveGroupIDList = std::vector<int>;

// The outcome of one person's photo update.
class ST_MSGArchiveGroupUpdateResult : public TelvarData
{
    TELVAR_RECORD(ST_MSGArchiveGroupUpdateResult, TelvarData)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    // The person's id; the client carries it along without showing it.
    TELVAR_FIELD(int, archive_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, person_name)
    // 5: the photo was updated; any other value: it failed.
    TELVAR_FIELD(int, result, telvar::kUnsetInt)
};

// One task as the task list answers it. States: 1 waiting, 2 updating,
// 3 finished with some persons failed, 4 every person failed, 5 finished.
class ST_MSGArchiveGroupUpdateTask : public TelvarData
{
    TELVAR_RECORD(ST_MSGArchiveGroupUpdateTask, TelvarData)
    TELVAR_FIELD(int, task_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, state, telvar::kUnsetInt)
    TELVAR_FIELD(int, person_count, 0)
    TELVAR_FIELD(int, progress, 0)
    TELVAR_FIELD(std::vector<int>, group_ids)
    TELVAR_FIELD(std::vector<ST_MSGArchiveGroupUpdateResult>, failed_results)
};
