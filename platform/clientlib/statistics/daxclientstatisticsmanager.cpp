/*
 * Passes statistics requests to the SDK one at a time and turns the SDK's result code into a bool.
 * The public operations hold no logic of their own: each fixes a pair of message types and a name
 * for the log, then hands over to send(), which makes the call, keeps the code and writes the log.
 * The code sits in m_nLastResult, which all operations of the single instance share, so it has to
 * be read before the next request overwrites it.
 */
#include "clientlib/statistics/daxclientstatisticsmanager.h"

#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

DAXClientStatisticsManager *DAXClientStatisticsManager::instance()
{
    // Created on the first call and never deleted, so the pointer stays valid even while other
    // statics are being destroyed at exit.
    static DAXClientStatisticsManager *manager = new DAXClientStatisticsManager;
    return manager;
}

DAXClientStatisticsManager::DAXClientStatisticsManager() = default;

// Works on the message base classes so that one body serves every operation; which response
// belongs to which request is fixed only by the signatures of the public methods. The response is
// handed to the SDK as it came in and is not reset here first, so a reused object may still hold
// older figures after a failure.
bool DAXClientStatisticsManager::send(const char *operation, const char *traceText, const TelvarRequestMessage &request,
                                      TelvarResponseMessage &response)
{
    // The code is stored before anything is logged, because getLastErrorString() below is called
    // without being given one.
    m_nLastResult = DAX_SendReqAndRecvResp(getCurClientHandle(), request, response);
    // Written for success and failure alike, so a traced operation that succeeds still leaves a
    // line with the text and 0, while an untraced one leaves nothing.
    if (traceText)
        qDebug().noquote() << traceText << m_nLastResult;
    // Only 0 counts as success; a positive code is a failure just as a negative one is.
    if (m_nLastResult == 0)
        return true;
    // The operation name replaces %1, so a failed getAlarmStatisticsOfOrga logs
    // "DAXClientStatisticsManager::getAlarmStatisticsOfOrga failed! " and then the error text.
    // noquote() keeps both strings free of quotation marks.
    qDebug().noquote() << QStringLiteral("DAXClientStatisticsManager::%1 failed! ").arg(QLatin1String(operation))
                       << getLastErrorString();
    return false;
}

// With null as trace text a successful call is silent; only a failure is logged, under the name
// given here.
bool DAXClientStatisticsManager::getAlarmStatisticsOfDevice(TelvarGetAlarmStatisticsOfDeviceRequestMessage &request,
        TelvarGetAlarmStatisticsOfDeviceResponseMessage &response)
{
    return send("getAlarmStatisticsOfDevice", nullptr, request, response);
}

bool DAXClientStatisticsManager::getAlarmStatisticsOfDevices(TelvarGetAlarmStatisticsOfDevicesRequestMessage &request,
        TelvarGetAlarmStatisticsOfDevicesResponseMessage &response)
{
    return send("getAlarmStatisticsOfDevices", nullptr, request, response);
}

bool DAXClientStatisticsManager::getAlarmStatisticsOfOrga(TelvarGetAlarmStatisticsOfOrgaRequestMessage &request,
        TelvarGetAlarmStatisticsOfOrgaResponseMessage &response)
{
    return send("getAlarmStatisticsOfOrga", nullptr, request, response);
}

bool DAXClientStatisticsManager::getAlarmStatisticsOfOrgas(TelvarGetAlarmStatisticsOfOrgasRequestMessage &request,
        TelvarGetAlarmStatisticsOfOrgasResponseMessage &response)
{
    return send("getAlarmStatisticsOfOrgas", nullptr, request, response);
}

bool DAXClientStatisticsManager::getGetOnlineStatisticsOfDevice(TelvarGetOnlineStatisticsOfDeviceRequestMessage &request,
        TelvarGetOnlineStatisticsOfDeviceResponseMessage &response)
{
    // One of the two operations with a trace text, so its result is logged every time. The trace
    // line says getOnlineStatisticsOfDevice and the failure line getGetOnlineStatisticsOfDevice; a
    // log search has to allow for both spellings.
    return send("getGetOnlineStatisticsOfDevice", "DAXClientStatisticsManager::getOnlineStatisticsOfDevice", request, response);
}

bool DAXClientStatisticsManager::getGetOnlineStatisticsOfDevices(TelvarGetOnlineStatisticsOfDevicesRequestMessage &request,
        TelvarGetOnlineStatisticsOfDevicesResponseMessage &response)
{
    return send("getGetOnlineStatisticsOfDevices", nullptr, request, response);
}

bool DAXClientStatisticsManager::getGetOnlineStatisticsOfOrga(TelvarGetOnlineStatisticsOfOrgaRequestMessage &request,
        TelvarGetOnlineStatisticsOfOrgaResponseMessage &response)
{
    return send("getGetOnlineStatisticsOfOrga", nullptr, request, response);
}

bool DAXClientStatisticsManager::getGetOnlineStatisticsOfOrgas(TelvarGetOnlineStatisticsOfOrgasRequestMessage &request,
        TelvarGetOnlineStatisticsOfOrgasResponseMessage &response)
{
    return send("getGetOnlineStatisticsOfOrgas", nullptr, request, response);
}

bool DAXClientStatisticsManager::getSnapDetailSamples(TelvarGetSnapDetailSamplesRequestMessage &request,
        TelvarGetSnapDetailSamplesResponseMessage &response)
{
    return send("getSnapDetailSamples", nullptr, request, response);
}

// The log name follows the method, not the message type, which is the GetSnapSamples one.
bool DAXClientStatisticsManager::getSnapSamplesResource(TelvarGetSnapSamplesRequestMessage &request,
        TelvarGetSnapSamplesResponseMessage &response)
{
    return send("getSnapSamplesResource", nullptr, request, response);
}

bool DAXClientStatisticsManager::getTempAlarmHandleStatistics(TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage &request,
        TelvarGetTempAlarmHandleStatisticsOfOrgaResponseMessage &response)
{
    return send("getTempAlarmHandleStatistics", nullptr, request, response);
}

bool DAXClientStatisticsManager::getTempStatisticsDistributionOfGroups(TelvarGetTempStatisticsDistributionOfGroupsRequestMessage &request,
        TelvarGetTempStatisticsDistributionOfGroupsResponseMessage &response)
{
    return send("getTempStatisticsDistributionOfGroups", nullptr, request, response);
}

// What is asked of the server depends on the message type, here the temperature distribution of
// orgas; the method name reaches only the log. This is the other operation that logs its result on
// success too.
bool DAXClientStatisticsManager::getTemperatureOfDevice(TelvarGetTempStatisticsDistributionOfOrgasRequestMessage &request,
        TelvarGetTempStatisticsDistributionOfOrgasResponseMessage &response)
{
    return send("getTemperatureOfDevice", "DAXClientStatisticsManager::getTemperatureOfDevice", request, response);
}

// Sends the TempAlarmHandleStatisticsOfOrgaChns message, so look for that type, not for the method
// name, when following the request further.
bool DAXClientStatisticsManager::getTemperatureOfOrgaChns(TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage &request,
        TelvarGetTempAlarmHandleStatisticsOfOrgaChnsResponseMessage &response)
{
    return send("getTemperatureOfOrgaChns", nullptr, request, response);
}

bool DAXClientStatisticsManager::getTemperatureStatisticsOfGroup(TelvarGetTemperatureStatisticsOfGroupRequestMessage &request,
        TelvarGetTemperatureStatisticsOfGroupResponseMessage &response)
{
    return send("getTemperatureStatisticsOfGroup", nullptr, request, response);
}

bool DAXClientStatisticsManager::getTemperatureStatisticsOfGroups(TelvarGetTemperatureStatisticsOfGroupsRequestMessage &request,
        TelvarGetTemperatureStatisticsOfGroupsResponseMessage &response)
{
    return send("getTemperatureStatisticsOfGroups", nullptr, request, response);
}

bool DAXClientStatisticsManager::getTemperatureStatisticsOfPerson(TelvarGetTemperatureStatisticsOfPersonRequestMessage &request,
        TelvarGetTemperatureStatisticsOfPersonResponseMessage &response)
{
    return send("getTemperatureStatisticsOfPerson", nullptr, request, response);
}

bool DAXClientStatisticsManager::getTemperatureStatisticsOfPersons(TelvarGetTemperatureStatisticsOfPersonsRequestMessage &request,
        TelvarGetTemperatureStatisticsOfPersonsResponseMessage &response)
{
    return send("getTemperatureStatisticsOfPersons", nullptr, request, response);
}

// The traffic figures travel in the snap detail sample messages for one orga; the plural method
// below uses the matching OfOrgas pair.
bool DAXClientStatisticsManager::getTrafficsStatisticsOfOrga(TelvarGetSnapDetailSamplesOfOrgaRequestMessage &request,
        TelvarGetSnapDetailSamplesOfOrgaResponseMessage &response)
{
    return send("getTrafficsStatisticsOfOrga", nullptr, request, response);
}

bool DAXClientStatisticsManager::getTrafficsStatisticsOfOrgas(TelvarGetSnapDetailSamplesOfOrgasRequestMessage &request,
        TelvarGetSnapDetailSamplesOfOrgasResponseMessage &response)
{
    return send("getTrafficsStatisticsOfOrgas", nullptr, request, response);
}
