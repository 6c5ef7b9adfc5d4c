#include "message/platemessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_RECORDS(TelvarRetrievalVehicle, TelvarRetrievalPerson, TelvarSnapRetrieval)
TELVAR_REGISTER_RECORDS(TelvarVehiclePlateInfo, TelvarVehiclePlateInfoList, TelvarVehiclePlateSearchInfo)

TELVAR_REGISTER_MESSAGES(Plate,
    TelvarGetSnapInfoRequestMessage, TelvarGetSnapInfoResponseMessage,
    TelvarVehiclePlateCountRequestMessage, TelvarVehiclePlateCountResponseMessage,
    TelvarVehiclePlateSearchRequestMessage, TelvarVehiclePlateSearchResponseMessage,
    TelvarVehiclePlateOperateRequestMessage, TelvarVehiclePlateOperateResponseMessage,
    TelvarStructSnapNotifyMessage)

TELVAR_REGISTER_RECORDS(TelvarVehiclePlateQueryRequest)
