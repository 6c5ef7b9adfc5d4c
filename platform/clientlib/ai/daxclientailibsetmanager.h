#pragma once

// The refresh settings of face libraries: whether and when the server
// refreshes a library on its own.

#include "clientlib/core/cudaxclientmanager.h"

class TelvarGetArchiveGroupConfigRequestMessage;
class TelvarGetArchiveGroupConfigResponseMessage;
class TelvarSetArchiveGroupConfigRequestMessage;
class TelvarSetArchiveGroupConfigResponseMessage;

class DAXClientAILibSetManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAILibSetManager *instance();

    bool getArchiveGroupConfig(TelvarGetArchiveGroupConfigRequestMessage &request,
                               TelvarGetArchiveGroupConfigResponseMessage &response);
    bool setArchiveGroupConfig(TelvarSetArchiveGroupConfigRequestMessage &request,
                               TelvarSetArchiveGroupConfigResponseMessage &response);

private:
    DAXClientAILibSetManager() = default;
};
