#pragma once

// Person groups (face libraries) of the platform. Only what the statistics
// charts need so far; the face library pages extend it.

#include "clientlib/cudaxclientmanager.h"
#include "clientlib/widgets/clientrecords.h"
#include "dm/airecords.h"

#include <vector>

class TelvarGetPersonGroupListRequestMessage;
class TelvarGetPersonGroupListResponseMessage;
class TelvarGetOverTemperatureReasonRequestMessage;
class TelvarGetOverTemperatureReasonResponseMessage;

class DAXClientAIManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAIManager *instance();

    bool getPersonGroupList(TelvarGetPersonGroupListRequestMessage &request,
                            TelvarGetPersonGroupListResponseMessage &response);
    bool getOverTempReason(TelvarGetOverTemperatureReasonRequestMessage &request,
                           TelvarGetOverTemperatureReasonResponseMessage &response);

    // One node per person group the user sees, parents first: id the group's
    // id, uid its code, name its (translated) name, object the cached
    // TelvarPersonGroup (valid until the next call). Asks the server each
    // time; empty when it fails.
    std::vector<NODE> getPersonGroupTreeNodes();

private:
    DAXClientAIManager() = default;
    std::vector<TelvarPersonGroup> m_groups;
};
