#include "message/statisticsmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_RECORDS(AlarmStatisticsRecord, OnlineStatisticsRecord, TemperatureStatisticsRecord, StatisticsPair,
                        SnapSampleCount, OrgaSnapSamplesRecord, ChannelSnapSamples, SnapSamplesSlot,
                        SnapDetailGroup, AlarmHandleRecord, StatisticsQueryOfOrga, TempAlarmHandleChnRecord)
TELVAR_REGISTER_RECORDS(TelvarStatisticsRangeRequest, TelvarStatisticsOfOrgasRequest,
                        TelvarStatisticsOfDevicesRequest, TelvarStatisticsOfOrgaRequest,
                        TelvarStatisticsOfDeviceRequest, TelvarStatisticsOfOrgaQueryRequest)
TELVAR_REGISTER_RECORDS(TelvarAlarmStatisticsResponse, TelvarAlarmStatisticsPageResponse,
                        TelvarOnlineStatisticsResponse, TelvarOnlineStatisticsPageResponse,
                        TelvarTemperatureStatisticsResponse, TelvarOrgaSnapSamplesResponse,
                        TelvarDistributionResponse, TelvarTempAlarmHandleResponse,
                        TelvarTempAlarmHandleChnsResponse)

#define TELVAR_STATISTICS_TABLES(Stem) \
    TELVAR_REGISTER_RECORDS(Telvar##Stem##RequestMessage, Telvar##Stem##ResponseMessage)
TELVAR_STATISTICS_STEMS(TELVAR_STATISTICS_TABLES)

void telvarRegisterStatisticsMessages(TelvarMessageRegistry &registry)
{
#define TELVAR_STATISTICS_ADD(Stem) \
    ::telvar::addMessages<Telvar##Stem##RequestMessage, Telvar##Stem##ResponseMessage>(registry);
    TELVAR_STATISTICS_STEMS(TELVAR_STATISTICS_ADD)
}
