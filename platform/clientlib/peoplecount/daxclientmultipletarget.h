#pragma once

// The requests of people counting: counting areas (regions), their channels
// and directions, the flow-prevention strategy and advanced parameters of an
// area, clearing its figures, and the person-flow queries. The blocking
// operations are for workers and tests; pages send the same requests with
// ClientRequest and announce their own successful changes here
// (announceRegionChanged, announceRegionDevChanged), so that the two signals
// tell every open page of a change made by this client, however it was sent.
// On false the error code stays in getLastErrorCode() and the response is as
// the SDK left it.

#include "clientlib/core/cudaxclientmanager.h"

// The nine operations that log a failure, then the six person-flow queries
// (which do not), as X(operation).
#define KELVANE_REGION_LOGGED_OPERATIONS(X)                                                       \
    X(GetRegion) X(OperateRegion) X(GetRegionDevice) X(OperateRegionDevice)                       \
    X(GetPeopleFlowControlStrategy) X(OperatePeopleFlowControlStrategy) X(GetRegionAdvancedParam) \
    X(OperateRegionAdvancedParam) X(ClearRegionStatistics)
#define KELVANE_REGION_QUERY_OPERATIONS(X)                                                        \
    X(GetRegionPeopleFlowRealTime) X(GetRegionPeopleStayRealTime) X(GetRegionPeopleStayAndFlowRealTime) \
    X(GetRegionPeopleFlowStatistics) X(GetRegionPeopleStayStatistics) X(GetRegionPeopleStayDetail)

#define KELVANE_REGION_DECLARE_MESSAGES(Operation) \
    class Telvar##Operation##RequestMessage;       \
    class Telvar##Operation##ResponseMessage;
KELVANE_REGION_LOGGED_OPERATIONS(KELVANE_REGION_DECLARE_MESSAGES)
KELVANE_REGION_QUERY_OPERATIONS(KELVANE_REGION_DECLARE_MESSAGES)
#undef KELVANE_REGION_DECLARE_MESSAGES

class TelvarClearRegionStatisticsStateNotificationMessage;

class DAXClientMultipleTarget : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientMultipleTarget *instance();

#define KELVANE_REGION_OPERATION(Operation) \
    bool Operation(Telvar##Operation##RequestMessage &request, Telvar##Operation##ResponseMessage &response);
    KELVANE_REGION_LOGGED_OPERATIONS(KELVANE_REGION_OPERATION)
    KELVANE_REGION_QUERY_OPERATIONS(KELVANE_REGION_OPERATION)
#undef KELVANE_REGION_OPERATION

    // Any request of the message library, unlogged.
    bool sendRequest(const TelvarRequestMessage &request, TelvarResponseMessage &response);

    // What a page that sent the request itself reports after the server
    // accepted it: the signals below follow.
    void announceRegionChanged(int areaId, int operationType, const QString &areaName);
    void announceRegionDevChanged(int areaId);

Q_SIGNALS:
    // After a successful area operation: for an add the new id, else the
    // request's region record's id (unset for a delete) and its name.
    void sig_RegionChanged(int areaId, int operationType, QString areaName);
    // After a successful change of an area's channels.
    void sig_RegionDevChanged(int areaId);
    // The outcome of clearing a counting area's figures (any area, any
    // client): clear state 2 finished, 3 failed. From the manager's first
    // use on.
    void signalClearRegionStatisticsStateNotify(TelvarClearRegionStatisticsStateNotificationMessage notify);

private:
    DAXClientMultipleTarget();
    bool sendLogged(const char *operation, const TelvarRequestMessage &request, TelvarResponseMessage &response);
};
