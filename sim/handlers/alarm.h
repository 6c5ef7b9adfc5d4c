#pragma once

// The alarm area: alarm types, processing results (ranks), the alarms raised
// (in demo mode every few seconds, alarmevents.cpp) and what the analysis servers found
// with them (pictures, matched persons, temperatures).

#include "dm/alarmrecords.h"

#include <QtCore/QString>

#include <string>

class SimServer;
class SimStore;
class TelvarArchive;

namespace simcollection {

inline const QString kAlarmType = QStringLiteral("alarm_type");     // TelvarAlarmType
inline const QString kAlarm = QStringLiteral("alarm");              // TelvarAlarmMessage
inline const QString kAlarmRank = QStringLiteral("alarm_rank");     // SimAlarmRank
inline const QString kAlarmDetail = QStringLiteral("alarm_detail"); // SimAlarmDetail

} // namespace simcollection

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
};

// The key of the details (type) that names the matched person of an
// over-temperature alarm processed as one (confirm result 2), whose time is
// the alarm's: a person's diagnoses are the details of that key.
bool simIsConfirmedOverTemperature(const SimAlarmDetail &detail);

// The detail of an over-temperature alarm of the demo that matched person
// (a library person), processed as an over-temperature for reason at
// alarmTime; its snapshot is one of the analysis server's pictures.
SimAlarmDetail simDemoOverTemperatureDetail(int alarmId, const TelvarArchive &person, double temperature,
                                            int reasonId, const std::string &alarmTime);

// Whether a device of a type raises alarms of a code, as the device-type
// table says (dm/devicetypetable.h; server alarms come from servers, never
// from a device).
bool simDeviceRaises(int deviceType, int alarmCode);

// Stores a new alarm of a random type of the class (typeFlag) from a random
// online source that can raise it (a server, a device or a channel), with a detail record for classes 4, 5 and 7 whose pictures are
// already in the file store; alarm gets the stored alarm. False when the
// store has no such type or channel.
bool simRaiseAlarm(SimStore &store, int typeFlag, TelvarAlarmMessage *alarm);

// Stores an alarm of the code that one channel raises now, by the rules of
// simDeviceRaises (its device online and of a type that raises the code);
// an over-temperature alarm keeps the temperature measured (degrees
// Celsius) in its detail and counts as a thermal check. raised gets the
// stored alarm. False when the channel cannot raise it or nothing was stored.
bool simRaiseChannelAlarm(SimStore &store, int alarmCode, const std::string &channelUid, double temperature,
                          TelvarAlarmMessage *raised);

// As simRaiseChannelAlarm, for an alarm of one measurement area of a
// thermal channel: the area's id and name, the preset and the figures
// (degrees Celsius) of area go with the stored alarm.
bool simRaiseAreaAlarm(SimStore &store, int alarmCode, const std::string &channelUid, const TelvarAlarmMessage &area,
                       TelvarAlarmMessage *raised);

// Demo mode (SimServer::Options::demoEventIntervalMs above 0): an alarm of a
// random channel stored and pushed to every session every interval, from now on.
void simStartAlarmEvents(SimServer &server);
