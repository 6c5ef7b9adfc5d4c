#pragma once

#include "clientlib/core/cudaxclientmanager.h"

#include <functional>

class TelvarGetAccessControlConfigsRequestMessage;
class TelvarGetAccessControlConfigsResponseMessage;
class TelvarSetAccessControlConfigsRequestMessage;
class TelvarSetAccessControlConfigsResponseMessage;
class TelvarGetAccessControlTimeRequestMessage;
class TelvarGetAccessControlTimeResponseMessage;
class TelvarSetAccessControlTimeRequestMessage;
class TelvarSetAccessControlTimeResponseMessage;
class TelvarGetAccessControlUploadStateRequestMessage;
class TelvarGetAccessControlUploadStateResponseMessage;
class TelvarSetAccessControlUploadDataRequestMessage;
class TelvarSetAccessControlUploadDataResponseMessage;
class TelvarSetAccessControlUploadUpdateTaskRequestMessage;
class TelvarSetAccessControlUploadUpdateTaskResponseMessage;
class TelvarAccessControlUploadStateNotifyMessage;

// The access-control requests: configuration groups of controllers, their
// doors and face-panel terminals. Each operation sends and returns; the
// answer comes later on the sending thread (ClientRequest), never once the
// context is gone, and leaves its code as the last error. GUI thread only.
class DAXClientAccessControlManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAccessControlManager *instance();

    // code 0 with every group asked for; else the error code and an empty
    // answer.
    using ConfigsDone = std::function<void(int code, const TelvarGetAccessControlConfigsResponseMessage &answer)>;
    void getAccessControlConfigs(const TelvarGetAccessControlConfigsRequestMessage &request, QObject *context,
                                 ConfigsDone done);

    // code 0 when the server took the request; each target's own result is
    // in the answer (0 stored). A request the server refused as a whole
    // gives its code and no targets.
    using SetConfigsDone = std::function<void(int code, const TelvarSetAccessControlConfigsResponseMessage &answer)>;
    void setAccessControlConfigs(const TelvarSetAccessControlConfigsRequestMessage &request, QObject *context,
                                 SetConfigsDone done);

    // The clocks of the listed controllers: code 0 with a row per controller.
    using TimeDone = std::function<void(int code, const TelvarGetAccessControlTimeResponseMessage &answer)>;
    void getAccessControlTime(const TelvarGetAccessControlTimeRequestMessage &request, QObject *context,
                              TimeDone done);

    // Starts a task setting the listed controllers' clocks (mode 3, or 4
    // taking their daily error out too): code 0 with the task's id.
    using SetTimeDone = std::function<void(int code, const TelvarSetAccessControlTimeResponseMessage &answer)>;
    void setAccessControlTime(const TelvarSetAccessControlTimeRequestMessage &request, QObject *context,
                              SetTimeDone done);

    // One page of doors with what their controllers have not received.
    using UploadStateDone = std::function<void(int code, const TelvarGetAccessControlUploadStateResponseMessage &answer)>;
    void getAccessControlUploadState(const TelvarGetAccessControlUploadStateRequestMessage &request, QObject *context,
                                     UploadStateDone done);

    // Starts a task writing the listed data to the listed doors: code 0 with
    // the task's id.
    using UploadDataDone = std::function<void(int code, const TelvarSetAccessControlUploadDataResponseMessage &answer)>;
    void setAccessControlUploadData(const TelvarSetAccessControlUploadDataRequestMessage &request, QObject *context,
                                    UploadDataDone done);

    // Stops a task of the signed-in user: code 0 once it is stopped.
    using StopTaskDone = std::function<void(int code)>;
    void setAccessControlUploadUpdateTask(const TelvarSetAccessControlUploadUpdateTaskRequestMessage &request,
                                          QObject *context, StopTaskDone done);

Q_SIGNALS:
    // A task's progress, pushed to the session that started it.
    void signalAccessControlUploadStateNotify(TelvarAccessControlUploadStateNotifyMessage notice);

private:
    DAXClientAccessControlManager();
};
