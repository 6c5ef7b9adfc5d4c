#pragma once

// The analysis services' manager: so far the libraries rights are granted on
// (face libraries, the temporary library, licence-plate libraries).

#include "clientlib/cudaxclientmanager.h"
#include "clientlib/widgets/clientrecords.h"

#include <QtCore/QVector>

class TelvarGetArchiveGroupRequestMessage;
class TelvarGetArchiveGroupResponseMessage;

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

private:
    DAXClientAIManager() = default;
};
