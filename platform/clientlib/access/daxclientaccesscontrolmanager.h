#pragma once

#include "clientlib/core/cudaxclientmanager.h"

#include <functional>

class TelvarGetAccessControlConfigsRequestMessage;
class TelvarGetAccessControlConfigsResponseMessage;
class TelvarSetAccessControlConfigsRequestMessage;
class TelvarSetAccessControlConfigsResponseMessage;
class TelvarGetAccessControlTimeRequestMessage;
class TelvarGetAccessControlTimeResponseMessage;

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

private:
    DAXClientAccessControlManager() = default;
};
