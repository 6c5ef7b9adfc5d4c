/*
 * Builds the screening page's requests, sends them through ClientRequest and reduces each answer
 * to a code and plain values. The methods are static and keep no state, so several requests can be
 * under way at once, told apart by the returned ticket. Each one gives ClientRequest two handlers
 * that end in the same callback: one passes 0 with the data, the other the error code with empty
 * data.
 */
#include "clientlib/thermal/daxclientscreeningmanager.h"

#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "dm/devicerecords.h"
#include "message/thermalmessages.h"
#include "util/wallclock.h"

quint64 DAXClientScreeningManager::queryTotals(int type, int orgaId, QObject *context, TotalsDone done)
{
    TelvarGetRealTimeTempSnapStatisticsOfOrgaRequestMessage request;
    request.statistics_type = type;
    request.user_id = ClientSession::getCurUserId();
    request.orga_id = orgaId;
    // The date is read once and used for both ends, so the range is a single day even if midnight
    // passes between the two calls.
    const std::string today = WallClock::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    request.setStartTime(today);
    request.setEndTime(today);
    return ClientRequest::send<TelvarGetRealTimeTempSnapStatisticsOfOrgaResponseMessage>(
            request, context,
            [done](TelvarGetRealTimeTempSnapStatisticsOfOrgaResponseMessage &answer) {
                // Each handler holds its own copy of done, as the local parameter is gone by the
                // time the answer comes.
                done(0, Totals{answer.get_total(), answer.get_over_temperature(), answer.get_no_mask()});
            },
            [done](const ClientRequestError &error) { done(error.code(), Totals()); });
}

quint64 DAXClientScreeningManager::setIoOutput(const TelvarDevice &device, const TelvarChannel &channel, int output,
                                               int operation, QObject *context, IoDone done)
{
    TelvarSetIoOutputParamRequestMessage request;
    request.setCmd("set_io_output_param");
    // The cmu id travels as text, unlike the device id below, which is passed as it is.
    request.setCMUID(std::to_string(device.get_cmu_id()));
    request.setChannelUID(channel.get_channel_uid());
    request.setDeviceId(device.get_id());
    ST_MSGIoOutputParam entry;
    entry.io_output = output;
    entry.operation_type = operation;
    // The message takes a list, but one call switches one output, so the list has a single entry.
    request.setIoOutputParamInfoList({entry});
    // Code 0 means that the request was answered, not that the output switched: the failed list
    // has to be looked at as well. On an error that list is empty too, so an empty list alone
    // proves nothing.
    return ClientRequest::send<TelvarSetIoOutputParamResponseMessage>(
            request, context,
            [done](TelvarSetIoOutputParamResponseMessage &answer) { done(0, answer.get_failed_list()); },
            [done](const ClientRequestError &error) { done(error.code(), {}); });
}

quint64 DAXClientScreeningManager::queryIoOutputState(const TelvarDevice &device, const TelvarChannel &channel,
                                                      QObject *context, IoStateDone done)
{
    TelvarGetIoOutputStateRequestMessage request;
    request.setCmd("get_io_output_state");
    request.setCMUID(std::to_string(device.get_cmu_id()));
    request.setChannelUID(channel.get_channel_uid());
    request.setDeviceId(device.get_id());
    // An empty list with code 0 means that no output is on; with another code it means the state
    // is unknown.
    return ClientRequest::send<TelvarGetIoOutputStateResponseMessage>(
            request, context,
            [done](TelvarGetIoOutputStateResponseMessage &answer) { done(0, answer.get_on_outputs()); },
            [done](const ClientRequestError &error) { done(error.code(), {}); });
}

quint64 DAXClientScreeningManager::sendSnapZero(QObject *context, Done done)
{
    // No field is set: the request names no organisation, and the answer's content is not looked
    // at, only that it came.
    TelvarClearTemperatureSnapTotalsEachDayRequestMessage request;
    return ClientRequest::send<TelvarClearTemperatureSnapTotalsEachDayResponseMessage>(
            request, context, [done](TelvarClearTemperatureSnapTotalsEachDayResponseMessage &) { done(0); },
            [done](const ClientRequestError &error) { done(error.code()); });
}

QString DAXClientScreeningManager::convertNumberToTemperature(float value, bool withUnit, bool convert)
{
    // Widening keeps the float's rounding error, so 36.6f arrives as about 36.599998; the one
    // decimal of the text hides it.
    return TemperatureText::format(double(value), withUnit, convert);
}
