#pragma once

// The face photo update tasks of the signed-in user: list, add, update again
// or delete, the server's pushed progress, and the simulator's control of
// its update pace.

#include "dm/aiupdaterecords.h"
#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

// The tasks of the user (the session's user; another id is refused).
class TelvarGetArchiveGroupUpdateTaskRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveGroupUpdateTaskRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

class TelvarGetArchiveGroupUpdateTaskResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveGroupUpdateTaskResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGArchiveGroupUpdateTask>, tasks)
};

// skip_option 2: leave out persons whose photo was updated within the last
// week; 1: every person of the libraries.
class TelvarAddArchiveGroupUpdateTaskRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddArchiveGroupUpdateTaskRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, skip_option, 1)
    TELVAR_FIELD(std::vector<int>, group_ids)

public:
    void setGroupIDList(const TelvarArchiveGroupIDList &ids) { group_ids = ids; }
};

class TelvarAddArchiveGroupUpdateTaskResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddArchiveGroupUpdateTaskResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, task_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, person_count, 0)
};

// operation 1: update again (the persons that failed); 2: delete.
class TelvarSetArchiveGroupUpdateTaskRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetArchiveGroupUpdateTaskRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<int>, task_ids)
    TELVAR_FIELD(int, operation, telvar::kUnsetInt)

public:
    void setTaskIDList(const std::vector<int> &ids) { task_ids = ids; }
};

class TelvarSetArchiveGroupUpdateTaskResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetArchiveGroupUpdateTaskResponseMessage, TelvarResponseMessage)
};

// Pushed to the task's owner. kind 1: the task's state changed (state);
// any other kind: a batch of per-person results. completion 2: the task has
// completed with this batch.
class TelvarArchiveGroupUpdateStateNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarArchiveGroupUpdateStateNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, task_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, completion, 1)
    TELVAR_FIELD(int, kind, 1)
    TELVAR_FIELD(int, state, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_MSGArchiveGroupUpdateResult>, results)
};
Q_DECLARE_METATYPE(TelvarArchiveGroupUpdateStateNotifyMessage)

// Simulator control: how fast the update scheduler works. Every interval_ms
// each running task takes one step (a state, or batch_size persons);
// interval_ms 0 holds every task where it is.
class TelvarSimFaceUpdatePaceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSimFaceUpdatePaceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, interval_ms, 800)
    TELVAR_FIELD(int, batch_size, 5)
};

class TelvarSimFaceUpdatePaceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSimFaceUpdatePaceResponseMessage, TelvarResponseMessage)
};
