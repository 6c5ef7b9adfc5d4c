#pragma once

// The integrated-monitoring screen's own operations on other areas' data:
// an organisation's device and snapshot figures (the request is accepted at
// once, the figures follow as signalDevSnapStatistics to the session that
// asked) and today's figures of person groups. Every operation answers
// later, on the GUI thread (ClientRequest): exactly one of its callbacks
// runs, never inside the call, and none once the context is gone.

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientmanager.h"

#include <functional>

class ST_MSGCenterDetectionDevAndSnapStatistics;
class TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage;
class TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage;
class TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage;
class TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage;

class DAXClientMonitorManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientMonitorManager *instance();

    template<class Response>
    using Answered = std::function<void(Response &answer)>;
    using Failed = ClientRequest::Failed;

    ClientRequest::Ticket getDevStatusStatisticsAndSnapInfoStatisticsOfOrga(
            const TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage &request, QObject *context,
            Answered<TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage> answered,
            Failed failed = {});
    ClientRequest::Ticket getAttendanceInfoStatisticsOfAttendanceGroup(
            const TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage &request, QObject *context,
            Answered<TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage> answered,
            Failed failed = {});

Q_SIGNALS:
    // The figures a device-status request of this session asked for, pushed
    // after its acceptance; the record names the organisation they are for.
    void signalDevSnapStatistics(const ST_MSGCenterDetectionDevAndSnapStatistics &statistics);

private:
    DAXClientMonitorManager();
};
