#pragma once

// The parts of the people-counting area, for its own files only: the records
// it keeps and what its files call of each other.

#include "dm/telvardata.h"
#include "message/peoplecountmessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <string>
#include <utility>
#include <vector>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimScope;
class TelvarChannel;
class TelvarDevice;
struct SimRight;
class SimSeedPlan;
class SimServer;
class SimStore;
struct SimRowKeys;

// A counting channel of an area; device_id decides who sees the row.
class SimRegionChannel : public TelvarData
{
    TELVAR_RECORD(SimRegionChannel, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, chn_uid)
    TELVAR_FIELD(int, direction_type, 1)
};

class SimFlowStrategy : public TelvarData
{
    TELVAR_RECORD(SimFlowStrategy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGPeopleFlowControlStrategyInfo, info)
};

class SimRegionAdvanced : public TelvarData
{
    TELVAR_RECORD(SimRegionAdvanced, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGRegionAdvancedParam, param)
};

// What the engine keeps of an area between crossings. staying never goes
// below 0; over and early: the stay is at or above the strategy's maximum,
// or its early-alarm share, since the rise that raised (or would have
// raised) the alarm.
class SimCountState : public TelvarData
{
    TELVAR_RECORD(SimCountState, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, staying, 0)
    TELVAR_FIELD(int, entered, 0)
    TELVAR_FIELD(int, left, 0)
    TELVAR_FIELD(bool, over, false)
    TELVAR_FIELD(bool, early, false)
    // "yyyy-MM-dd" of the last daily clearing.
    TELVAR_FIELD(std::string, last_daily_clear)
    // The face panels' door linkage: 1 on, 2 off.
    TELVAR_FIELD(int, door_linkage, 1)
    TELVAR_FIELD(int, doors_released, 0)
};

// Persons of one channel of one area in one minute ("yyyy-MM-dd hh:mm").
class SimFlowMinute : public TelvarData
{
    TELVAR_RECORD(SimFlowMinute, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, chn_uid)
    TELVAR_FIELD(std::string, minute)
    TELVAR_FIELD(int, entered, 0)
    TELVAR_FIELD(int, left, 0)
};

// Persons of one area in one hour ("yyyy-MM-dd hh"), and its staying
// persons: the sum of the minutes' counts (SimStayMinute::last_stay) over the
// minutes counted, and the highest count of the hour. A slot's average stay
// is the sum of its hours' stay_sum over the sum of their stay_minutes.
class SimFlowHour : public TelvarData
{
    TELVAR_RECORD(SimFlowHour, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, hour)
    TELVAR_FIELD(int, entered, 0)
    TELVAR_FIELD(int, left, 0)
    TELVAR_FIELD(int, stay_sum, 0)
    TELVAR_FIELD(int, stay_minutes, 0)
    TELVAR_FIELD(int, stay_peak, 0)
};

// Persons of one channel of one area in one hour ("yyyy-MM-dd hh"): the
// channel's figures once its minute rows are gone.
class SimFlowChannelHour : public TelvarData
{
    TELVAR_RECORD(SimFlowChannelHour, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, chn_uid)
    TELVAR_FIELD(std::string, hour)
    TELVAR_FIELD(int, entered, 0)
    TELVAR_FIELD(int, left, 0)
};

// The staying persons of one area in one minute: the last count and the peak.
class SimStayMinute : public TelvarData
{
    TELVAR_RECORD(SimStayMinute, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, minute)
    TELVAR_FIELD(int, last_stay, 0)
    TELVAR_FIELD(int, peak_stay, 0)
};

namespace peoplecount {

constexpr int kOn = 1;
constexpr int kOff = 2;
constexpr int kPositive = 1;
constexpr int kNegative = 2;
constexpr int kMaxListed = 64;        // outputs, clearing rows, linked devices, doors
constexpr int kMaxSegmentsPerDay = 8;
constexpr int kMaxPersons = 99999999; // what the page's eight digits hold

// The rules the configuration requests share (regions.cpp).
bool isFlag(int value);
// Whether text is a time of day "hh-mm-ss".
bool isClockText(const std::string &text);
bool isFacePanel(int deviceType);
// A device named by its uid or by one of its channels' uids ("<device>#n"),
// seen by the session. 0, or the refusal: NoRight out of sight,
// InvalidParam for what names nothing.
int seenDevice(const SimScope &scope, const std::string &uid, const TelvarDevice **device,
               const TelvarChannel **channel = nullptr);
int existingRegion(SimStore &store, int regionId);
// settings.cpp: an area's strategy and advanced parameters, registered with
// the configuration pages' rights.
void registerSettingCollections(SimCollectionRegistry &collections);
void registerSettingHandlers(SimHandlerRegistry &registry, const SimRight &reads, const SimRight &changes);

// regions.cpp
void registerRegionHandlers(SimHandlerRegistry &registry);
// How many areas the server keeps at most and at least (control request).
struct RegionLimits
{
    int max = 64;
    int min = 1;
};
RegionLimits &limitsOf(SimServer &server);
// control.cpp
void registerControlHandlers(SimHandlerRegistry &registry);
// The strategy and advanced parameters an area has before any is stored.
ST_MSGPeopleFlowControlStrategyInfo defaultStrategy(int regionId);
ST_MSGRegionAdvancedParam defaultAdvanced(int regionId);
ST_MSGPeopleFlowControlStrategyInfo strategyOf(SimStore &store, int regionId);
ST_MSGRegionAdvancedParam advancedOf(SimStore &store, int regionId);
// Ids of the rows of an area in one of the keyed collections (by the
// keys' index).
std::vector<int> rowsOfRegion(SimStore &store, const QString &collection, int regionId);

// engine.cpp: the count engine of a server, made on first use.
class CountEngine;
CountEngine &engineOf(SimServer &server);
void startEngine(SimServer &server);
// Control: the pace (interval 0 holds), what the engine did since.
void setEnginePace(SimServer &server, int intervalMs, int crossings, int positiveShare);
// The demo's pace: every interval, each counting channel's crossings of the
// minute so far, as the seed's days count them (demoDayCrossings).
void setEngineDemoPace(SimServer &server, int intervalMs);
TelvarSimPeopleCountPaceResponseMessage engineFigures(SimServer &server);
// Persons crossing channel uid at a time, in its positive and negative sense.
void recordCrossings(SimServer &server, const std::string &uid, int positive, int negative, const QDateTime &at);
// An alarm on an IO input of a device (by its uid or a channel's).
void recordIoInput(SimServer &server, const std::string &uid, int port, int alarmType);
// kind 1: the staying count starts again; 2: the stored figures go. Pushes
// the outcome (state 2, or 3) to every session after the current answer.
bool clearRegion(SimServer &server, int regionId, int kind);
// Minute rows are kept 31 days, hourly rows two years: removes what is
// older than that at `now`; false when the store refused.
bool pruneHistory(SimStore &store, const QDateTime &now);
// What the strategy or advanced parameters changed: re-arms the alarms.
void regionChanged(SimServer &server, int regionId);

// seed.cpp
void seedDemo(SimSeedPlan &plan);
// How the demo's persons pass a counting channel, the seed's days and the
// engine's live demo alike.
struct DemoPace
{
    int busy = 20; // persons an hour at the busiest time
    int salt = 0;
    bool outward = false;
    int lead = 0;
};
// The persons crossing in each minute of a day (0-1439), in the channel's
// positive and negative sense; day: the day's number (days before today in
// the seed), date: its date, whose share of a working day's persons the
// demo's table gives (weekends and holidays quieter, sim/simdemorates.h).
std::vector<std::pair<int, int>> demoDayCrossings(const DemoPace &pace, int day, const QDate &date);
// The pace of a channel of the store; false for a channel it does not hold.
bool demoPaceOf(SimStore &store, const std::string &channelUid, DemoPace *pace);
SimRowKeys flowMinuteKeys(const SimFlowMinute &row);
SimRowKeys flowHourKeys(const SimFlowHour &row);
SimRowKeys flowChannelHourKeys(const SimFlowChannelHour &row);
SimRowKeys stayMinuteKeys(const SimStayMinute &row);
SimRowKeys regionChannelKeys(const SimRegionChannel &row);

} // namespace peoplecount
