#pragma once

// The analysis services' manager: so far the libraries rights are granted on
// (face libraries, the temporary library, licence-plate libraries), and the
// person groups and over-temperature reasons the statistics charts use.

#include "clientlib/cudaxclientmanager.h"
#include "clientlib/widgets/clientrecords.h"

#include "dm/airecords.h"

#include <QtCore/QVector>

#include <vector>

class TelvarGetArchiveGroupRequestMessage;
class TelvarGetArchiveGroupResponseMessage;
class TelvarGetPersonGroupListRequestMessage;
class TelvarGetPersonGroupListResponseMessage;
class TelvarGetOverTemperatureReasonRequestMessage;
class TelvarGetOverTemperatureReasonResponseMessage;

class DAXClientAIManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAIManager *instance();

    // The face libraries a role (roleId) or user (userId, when roleId is
    // -99999 or below 1) may use, one node each: id the library id, uid its
    // code, name its display name, privilege the side's right mask. Empty on
    // a failure. groupType 1: face libraries.
    QVector<NODE> getPersonGroupTreeNodesByIdNew(int roleId, int userId, int groupType);
    bool getPersonGroupNew(TelvarGetArchiveGroupRequestMessage &request, TelvarGetArchiveGroupResponseMessage &response);
    // Every licence-plate library, with the signed-in user's right mask.
    QVector<NODE> getLicensePlateTreeNodes();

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
