#pragma once

// The face photo update area: each user's update tasks over face libraries,
// run by a scheduler that pushes the task's progress to its owner alone
// (state 1, state 2, then the persons' results in batches, the last one
// marked complete), and the time of each person's last photo update, which
// the option to skip persons updated within the last week reads.
//
// A person's update fails when the person has no valid face photo (or was
// deleted meanwhile). Tests set the scheduler's pace with
// TelvarSimFaceUpdatePaceRequestMessage.

#include "dm/aiupdaterecords.h"
#include "dm/telvardata.h"

#include <QtCore/QString>

#include <vector>

// One stored task: the answer's record, its owner, the skip option and the
// persons still to update.
class SimFaceUpdateTask : public TelvarData
{
    TELVAR_RECORD(SimFaceUpdateTask, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, skip_option, 1)
    TELVAR_FIELD(ST_MSGArchiveGroupUpdateTask, task)
    // The next step's kind: 0 announce state 1, 1 announce state 2, 2 results.
    TELVAR_FIELD(int, step, 0)
    TELVAR_FIELD(std::vector<ST_MSGArchiveGroupUpdateResult>, pending)
};

// When a person's photo was last updated (id = the person's id).
class SimFacePhotoStamp : public TelvarData
{
    TELVAR_RECORD(SimFacePhotoStamp, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    // Seconds since the epoch.
    TELVAR_FIELD(qint64, updated_at, 0)
};

namespace simcollection {
inline const QString kFaceUpdateTask = QStringLiteral("face_update_task"); // SimFaceUpdateTask
inline const QString kFacePhotoStamp = QStringLiteral("face_photo_stamp"); // SimFacePhotoStamp
} // namespace simcollection

// Result codes of a person's update.
constexpr int kSimFaceUpdated = 5;
constexpr int kSimFaceUpdateNoPhoto = 2;
