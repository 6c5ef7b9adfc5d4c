#pragma once

// Statistics of the data-statistics charts and the integrated-monitoring
// screen. Every request has the same shape (what to count, of which objects,
// over which days) and every answer the same list of figures; the class name
// says what is counted and of which kind of object.

#include "message/telvarmessage.h"

// One figure: a count (and a measured value where one applies) of one object
// on one day for one type.
class TelvarStatisticsItem : public TelvarData
{
    TELVAR_RECORD(TelvarStatisticsItem, TelvarData)
    // The server's figure id; 0 for an aggregate.
    TELVAR_FIELD(int, id, 0)
    // "alarm", "online", "snap", "temperature", "temperature_handle".
    TELVAR_FIELD(std::string, kind)
    // 1 device, 2 organisation, 3 person group, 4 person, 5 channel.
    TELVAR_FIELD(int, object_kind, 1)
    // A device, organisation, person group, person or channel id, by request.
    TELVAR_FIELD(int, object_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, object_name)
    // "yyyy-MM-dd".
    TELVAR_FIELD(std::string, day)
    // Alarm type code; snapshot kind 1 face, 2 person, 3 vehicle; online 1 /
    // offline 0; temperature 0 normal, 1 over; handling 0 open, 1 handled.
    TELVAR_FIELD(int, type_code, 0)
    TELVAR_FIELD(int, count, 0)
    // Degrees Celsius for temperatures (the highest), minutes online for online figures.
    TELVAR_FIELD(double, value, 0.0)
};

class TelvarStatisticsRequestMessage : public TelvarRequestMessage
{
    TELVAR_RECORD(TelvarStatisticsRequestMessage, TelvarRequestMessage)
    // Empty: every object of that kind the user may see.
    TELVAR_FIELD(std::vector<int>, object_ids)
    // Days "yyyy-MM-dd", both included; empty: no bound.
    TELVAR_FIELD(std::string, begin_time)
    TELVAR_FIELD(std::string, end_time)
    // Empty: every type.
    TELVAR_FIELD(std::vector<int>, type_codes)
    // 1: one figure per object and type over the whole range (day left empty).
    TELVAR_FIELD(int, sum_days, 0)
};

class TelvarStatisticsResponseMessage : public TelvarResponseMessage
{
    TELVAR_RECORD(TelvarStatisticsResponseMessage, TelvarResponseMessage)
    // By object id, day, type code.
    TELVAR_FIELD(std::vector<TelvarStatisticsItem>, items)
};

#define TELVAR_STATISTICS_MESSAGES(Stem)                                                          \
    class Telvar##Stem##RequestMessage : public TelvarStatisticsRequestMessage                    \
    {                                                                                             \
        TELVAR_MESSAGE(Telvar##Stem##RequestMessage, TelvarStatisticsRequestMessage)              \
    };                                                                                            \
    class Telvar##Stem##ResponseMessage : public TelvarStatisticsResponseMessage                  \
    {                                                                                             \
        TELVAR_MESSAGE(Telvar##Stem##ResponseMessage, TelvarStatisticsResponseMessage)            \
    };

// Every stem once: the classes here, their tables in statisticsmessages.cpp.
#define TELVAR_STATISTICS_STEMS(X)                                                                \
    X(GetAlarmStatisticsOfDevice)                                                                 \
    X(GetAlarmStatisticsOfDevices)                                                                \
    X(GetAlarmStatisticsOfOrga)                                                                   \
    X(GetAlarmStatisticsOfOrgas)                                                                  \
    X(GetDevStatusStatisticsAndSnapInfoStatisticsOfOrga)                                          \
    X(GetOnlineStatisticsOfDevice)                                                                \
    X(GetOnlineStatisticsOfDevices)                                                               \
    X(GetOnlineStatisticsOfOrga)                                                                  \
    X(GetOnlineStatisticsOfOrgas)                                                                 \
    X(GetSnapDetailSamples)                                                                       \
    X(GetSnapSamples)                                                                             \
    X(GetTempAlarmHandleStatisticsOfOrga)                                                         \
    X(GetTempStatisticsDistributionOfGroups)                                                      \
    X(GetTempStatisticsDistributionOfOrgas)                                                       \
    X(GetTempAlarmHandleStatisticsOfOrgaChns)                                                     \
    X(GetTemperatureStatisticsOfGroup)                                                            \
    X(GetTemperatureStatisticsOfGroups)                                                           \
    X(GetTemperatureStatisticsOfPerson)                                                           \
    X(GetTemperatureStatisticsOfPersons)                                                          \
    X(GetSnapDetailSamplesOfOrga)                                                                 \
    X(GetSnapDetailSamplesOfOrgas)

TELVAR_STATISTICS_STEMS(TELVAR_STATISTICS_MESSAGES)

#undef TELVAR_STATISTICS_MESSAGES
