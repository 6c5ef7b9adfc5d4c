#pragma once

// The records of the alarm area that other areas read: alarm types, the
// alarms raised with what the analysis servers found with them (pictures,
// matched persons, temperatures), processing results (ranks) and the
// over-temperature reasons; and the calls by which other areas raise an
// alarm, which the alarm area gives the core registry.

#include "dm/alarmrecords.h"
#include "sim/records/alarmcollections.h"
#include "sim/simcoreregistry.h"

#include <QtCore/QString>

#include <functional>
#include <set>
#include <string>
#include <utility>

class SimStore;
class TelvarArchive;

// A processing result as stored (id = the rank code).
class SimAlarmRank : public TelvarData
{
    TELVAR_RECORD(SimAlarmRank, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, rank_name)
};

// What an analysis server adds to an alarm of class 4, 5 or 7 (id = the
// alarm's id). Picture paths name files of the file store's "alarmpics"
// folder, "alarmpics/<server uid>/<file>".
class SimAlarmDetail : public TelvarData
{
    TELVAR_RECORD(SimAlarmDetail, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, server_uid)
    TELVAR_FIELD(TelvarCompareResultPersonInfo, person)
    TELVAR_FIELD(TelvarCompareResultSnapFaceInfo, snap)
    TELVAR_FIELD(TelvarCompareResultArchiveInfo, archive)
    TELVAR_FIELD(TelvarCompareResultSnapTargetInfo, target)
    // The over-temperature processing: degrees Celsius, 1 misinformation or
    // 2 over-temperature, the reason type.
    TELVAR_FIELD(double, actual_temperature, 0.0)
    TELVAR_FIELD(int, confirm_result, telvar::kUnsetInt)
    TELVAR_FIELD(int, reason_id, telvar::kUnsetInt)
    // The alarm's time, kept once it is processed: a person's confirmed
    // over-temperatures are listed by it.
    TELVAR_FIELD(std::string, alarm_time)
    // The alarm host's child that raised the alarm (its id on the host, and
    // its name, which the alarm shows as its channel's); empty for every
    // other alarm.
    TELVAR_FIELD(std::string, child_id)
    TELVAR_FIELD(std::string, child_name)
};

// The key of the details (type) that names the matched person of an
// over-temperature alarm processed as one (confirm result 2), whose time is
// the alarm's: a person's diagnoses are the details of that key.
bool simIsConfirmedOverTemperature(const SimAlarmDetail &detail);

// The days on which a stored over-temperature alarm named a person: the
// person's id and the alarm's day ("yyyy-MM-dd").
std::set<std::pair<int, std::string>> simOverTemperaturePersonDays(SimStore &store);

// Whether a device of a type raises alarms of a code, as the device-type
// table says (dm/devicetypetable.h; server alarms come from servers, never
// from a device).
bool simDeviceRaises(int deviceType, int alarmCode);

// How other areas raise alarms (the alarm area gives them): each stores an
// alarm of the code that one channel raises now, by the rules of
// simDeviceRaises (its device online and of a type that raises the code).
struct SimAlarmCalls
{
    // An over-temperature alarm keeps the temperature measured (degrees
    // Celsius) in its detail and counts as a thermal check.
    std::function<bool(SimStore &, int alarmCode, const std::string &channelUid, double temperature,
                       TelvarAlarmMessage *raised)>
            raiseChannelAlarm;
    // For one measurement area of a thermal channel: the area's id and name,
    // the preset and the figures (degrees Celsius) go with the alarm.
    std::function<bool(SimStore &, int alarmCode, const std::string &channelUid, const TelvarAlarmMessage &area,
                       TelvarAlarmMessage *raised)>
            raiseAreaAlarm;
    // An alarm with what the analysis server found (a plate read: its text,
    // its picture, the library record it matched), which becomes its detail.
    std::function<bool(SimStore &, int alarmCode, const std::string &channelUid, const SimAlarmDetail &found,
                       TelvarAlarmMessage *raised)>
            raiseFoundAlarm;
    // The detail of an over-temperature alarm of the demo that matched
    // person (a library person), processed as an over-temperature for
    // reason at alarmTime; its snapshot is one of the analysis server's
    // pictures.
    std::function<SimAlarmDetail(int alarmId, const TelvarArchive &person, double temperature, int reasonId,
                                 const std::string &alarmTime)>
            demoOverTemperatureDetail;
};

// The calls, answering "nothing raised" when no area gives them. raised
// gets the stored alarm; false when the channel cannot raise it or nothing
// was stored.
inline bool simRaiseChannelAlarm(SimStore &store, int alarmCode, const std::string &channelUid, double temperature,
                                 TelvarAlarmMessage *raised)
{
    const SimAlarmCalls *calls = simCore().find<SimAlarmCalls>();
    return calls && calls->raiseChannelAlarm(store, alarmCode, channelUid, temperature, raised);
}
inline bool simRaiseAreaAlarm(SimStore &store, int alarmCode, const std::string &channelUid,
                              const TelvarAlarmMessage &area, TelvarAlarmMessage *raised)
{
    const SimAlarmCalls *calls = simCore().find<SimAlarmCalls>();
    return calls && calls->raiseAreaAlarm(store, alarmCode, channelUid, area, raised);
}
inline bool simRaiseFoundAlarm(SimStore &store, int alarmCode, const std::string &channelUid,
                               const SimAlarmDetail &found, TelvarAlarmMessage *raised)
{
    const SimAlarmCalls *calls = simCore().find<SimAlarmCalls>();
    return calls && calls->raiseFoundAlarm && calls->raiseFoundAlarm(store, alarmCode, channelUid, found, raised);
}
inline SimAlarmDetail simDemoOverTemperatureDetail(int alarmId, const TelvarArchive &person, double temperature,
                                                   int reasonId, const std::string &alarmTime)
{
    const SimAlarmCalls *calls = simCore().find<SimAlarmCalls>();
    return calls ? calls->demoOverTemperatureDetail(alarmId, person, temperature, reasonId, alarmTime) : SimAlarmDetail();
}
