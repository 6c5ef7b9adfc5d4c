/*
 * Registers the people-counting types in two groups: first the records that messages carry as
 * field values, then the messages themselves, under PeopleCount. A queried range, for example,
 * travels as an ST_MSGRegionQueryTime inside a real-time request, so the record and the message
 * each have an entry. The messages run from area setup through clearing and flow queries to the
 * simulator's control requests.
 */
#include "message/peoplecountmessages.h"

#include "message/telvarmessageregister.h"

// These are the types the header declares with TELVAR_RECORD; a new one there belongs in this
// list, a new TELVAR_MESSAGE type in the one below. Nested records are named separately:
// ST_MSGRegionAdvancedParam holds ST_MSGRegionClearTrigger entries, and both appear. The IO
// linkage maps are aliases of std::map, so only their element type, ST_MSGIoInputLinkageEvent, is
// listed.
TELVAR_REGISTER_RECORDS(ST_MSGRegionChnUidDirectionType, ST_MSGFlowControlTimeSegment,
                        ST_MSGPeopleFlowControlStrategyInfo, ST_MSGRegionClearTrigger, ST_MSGIoInputLinkageEvent,
                        ST_MSGRegionAdvancedParam, ST_MSGRegionPageInfo, ST_MSGRegionQueryTime, RegionFlowRecord,
                        RegionFlowTimeGroup, RegionStayRecord, RegionFlowTarget, ST_MSGRegionPeopleFlowStatisticsReq,
                        ST_MSGRegionPeopleStayStatisticsReq)

TELVAR_REGISTER_MESSAGES(PeopleCount,
    TelvarGetRegionRequestMessage, TelvarGetRegionResponseMessage,
    TelvarOperateRegionRequestMessage, TelvarOperateRegionResponseMessage,
    TelvarGetRegionDeviceRequestMessage, TelvarGetRegionDeviceResponseMessage,
    TelvarOperateRegionDeviceRequestMessage, TelvarOperateRegionDeviceResponseMessage,
    TelvarGetPeopleFlowControlStrategyRequestMessage, TelvarGetPeopleFlowControlStrategyResponseMessage,
    TelvarOperatePeopleFlowControlStrategyRequestMessage, TelvarOperatePeopleFlowControlStrategyResponseMessage,
    TelvarGetRegionAdvancedParamRequestMessage, TelvarGetRegionAdvancedParamResponseMessage,
    TelvarOperateRegionAdvancedParamRequestMessage, TelvarOperateRegionAdvancedParamResponseMessage,
    TelvarClearRegionStatisticsRequestMessage, TelvarClearRegionStatisticsResponseMessage,
    TelvarClearRegionStatisticsStateNotificationMessage,
    TelvarGetRegionPeopleFlowRealTimeRequestMessage, TelvarGetRegionPeopleFlowRealTimeResponseMessage,
    TelvarGetRegionPeopleStayRealTimeRequestMessage, TelvarGetRegionPeopleStayRealTimeResponseMessage,
    TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage, TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage,
    TelvarGetRegionPeopleFlowStatisticsRequestMessage, TelvarGetRegionPeopleFlowStatisticsResponseMessage,
    TelvarGetRegionPeopleStayStatisticsRequestMessage, TelvarGetRegionPeopleStayStatisticsResponseMessage,
    TelvarGetRegionPeopleStayDetailRequestMessage, TelvarGetRegionPeopleStayDetailResponseMessage,
    TelvarSimRegionLimitsRequestMessage, TelvarSimRegionLimitsResponseMessage,
    TelvarSimPeopleCountPaceRequestMessage, TelvarSimPeopleCountPaceResponseMessage,
    TelvarSimPeopleCountEventRequestMessage, TelvarSimPeopleCountEventResponseMessage,
    TelvarSimRegionStateRequestMessage, TelvarSimRegionStateResponseMessage)
