#pragma once

#include "clientlib/core/cudaxclientmanager.h"

#include "message/statisticsmessages.h"

// Sends the statistics requests of the data-statistics charts (the
// integrated-monitoring screen's are its own, clientlib/monitor). The caller fills the request; on true the
// response holds the figures, on false the error code stays in the last
// result and the response is as the SDK left it. One operation per request
// so that each has its own name in the log. GUI thread only.
class DAXClientStatisticsManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientStatisticsManager *instance();

    bool getAlarmStatisticsOfDevice(TelvarGetAlarmStatisticsOfDeviceRequestMessage &request, TelvarGetAlarmStatisticsOfDeviceResponseMessage &response);
    bool getAlarmStatisticsOfDevices(TelvarGetAlarmStatisticsOfDevicesRequestMessage &request, TelvarGetAlarmStatisticsOfDevicesResponseMessage &response);
    bool getAlarmStatisticsOfOrga(TelvarGetAlarmStatisticsOfOrgaRequestMessage &request, TelvarGetAlarmStatisticsOfOrgaResponseMessage &response);
    bool getAlarmStatisticsOfOrgas(TelvarGetAlarmStatisticsOfOrgasRequestMessage &request, TelvarGetAlarmStatisticsOfOrgasResponseMessage &response);
    bool getGetOnlineStatisticsOfDevice(TelvarGetOnlineStatisticsOfDeviceRequestMessage &request, TelvarGetOnlineStatisticsOfDeviceResponseMessage &response);
    bool getGetOnlineStatisticsOfDevices(TelvarGetOnlineStatisticsOfDevicesRequestMessage &request, TelvarGetOnlineStatisticsOfDevicesResponseMessage &response);
    bool getGetOnlineStatisticsOfOrga(TelvarGetOnlineStatisticsOfOrgaRequestMessage &request, TelvarGetOnlineStatisticsOfOrgaResponseMessage &response);
    bool getGetOnlineStatisticsOfOrgas(TelvarGetOnlineStatisticsOfOrgasRequestMessage &request, TelvarGetOnlineStatisticsOfOrgasResponseMessage &response);
    bool getSnapDetailSamples(TelvarGetSnapDetailSamplesRequestMessage &request, TelvarGetSnapDetailSamplesResponseMessage &response);
    bool getSnapSamplesResource(TelvarGetSnapSamplesRequestMessage &request, TelvarGetSnapSamplesResponseMessage &response);
    bool getTempAlarmHandleStatistics(TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage &request, TelvarGetTempAlarmHandleStatisticsOfOrgaResponseMessage &response);
    bool getTempStatisticsDistributionOfGroups(TelvarGetTempStatisticsDistributionOfGroupsRequestMessage &request, TelvarGetTempStatisticsDistributionOfGroupsResponseMessage &response);
    bool getTemperatureOfDevice(TelvarGetTempStatisticsDistributionOfOrgasRequestMessage &request, TelvarGetTempStatisticsDistributionOfOrgasResponseMessage &response);
    bool getTemperatureOfOrgaChns(TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage &request, TelvarGetTempAlarmHandleStatisticsOfOrgaChnsResponseMessage &response);
    bool getTemperatureStatisticsOfGroup(TelvarGetTemperatureStatisticsOfGroupRequestMessage &request, TelvarGetTemperatureStatisticsOfGroupResponseMessage &response);
    bool getTemperatureStatisticsOfGroups(TelvarGetTemperatureStatisticsOfGroupsRequestMessage &request, TelvarGetTemperatureStatisticsOfGroupsResponseMessage &response);
    bool getTemperatureStatisticsOfPerson(TelvarGetTemperatureStatisticsOfPersonRequestMessage &request, TelvarGetTemperatureStatisticsOfPersonResponseMessage &response);
    bool getTemperatureStatisticsOfPersons(TelvarGetTemperatureStatisticsOfPersonsRequestMessage &request, TelvarGetTemperatureStatisticsOfPersonsResponseMessage &response);
    bool getTrafficsStatisticsOfOrga(TelvarGetSnapDetailSamplesOfOrgaRequestMessage &request, TelvarGetSnapDetailSamplesOfOrgaResponseMessage &response);
    bool getTrafficsStatisticsOfOrgas(TelvarGetSnapDetailSamplesOfOrgasRequestMessage &request, TelvarGetSnapDetailSamplesOfOrgasResponseMessage &response);

private:
    DAXClientStatisticsManager();
    // traceText: logged with the result before it is judged; null for none.
    bool send(const char *operation, const char *traceText, const TelvarRequestMessage &request,
              TelvarResponseMessage &response);
};
