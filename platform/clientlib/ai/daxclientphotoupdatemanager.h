#pragma once

// The signed-in user's face photo update tasks. Their progress is pushed as
// signalArchiveGroupUpdateStateNotify.

#include "clientlib/core/cudaxclientmanager.h"

class TelvarAddArchiveGroupUpdateTaskRequestMessage;
class TelvarArchiveGroupUpdateStateNotifyMessage;
class TelvarAddArchiveGroupUpdateTaskResponseMessage;
class TelvarGetArchiveGroupUpdateTaskRequestMessage;
class TelvarGetArchiveGroupUpdateTaskResponseMessage;
class TelvarSetArchiveGroupUpdateTaskRequestMessage;
class TelvarSetArchiveGroupUpdateTaskResponseMessage;

class DAXClientPhotoUpdateManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientPhotoUpdateManager *instance();

    // The user's tasks; a new task over libraries (its id and the persons it
    // covers); update again (operation 1) or delete (2) tasks.
    bool getArchiveGroupUpdateTaskInfo(TelvarGetArchiveGroupUpdateTaskRequestMessage &request,
                                       TelvarGetArchiveGroupUpdateTaskResponseMessage &response);
    bool addArchiveGroupUpdateTask(TelvarAddArchiveGroupUpdateTaskRequestMessage &request,
                                   TelvarAddArchiveGroupUpdateTaskResponseMessage &response);
    bool setArchiveGroupUpdateTask(TelvarSetArchiveGroupUpdateTaskRequestMessage &request,
                                   TelvarSetArchiveGroupUpdateTaskResponseMessage &response);

Q_SIGNALS:
    // Progress of one of the user's tasks (from the manager's first use on).
    void signalArchiveGroupUpdateStateNotify(TelvarArchiveGroupUpdateStateNotifyMessage notify);

private:
    DAXClientPhotoUpdateManager();
};
