#pragma once

// The alarm area: alarm types, processing results (ranks), the alarms raised
// (in demo mode every few seconds, alarmevents.cpp) and what the analysis servers found
// with them (pictures, matched persons, temperatures). Its records, and the
// calls by which other areas raise alarms, are in sim/records/alarmrecords.h.

#include "sim/records/alarmrecords.h"

#include <QtCore/QString>

#include <string>

class SimServer;
class SimStore;

// Stores a new alarm of a random type of the class (typeFlag) from a random
// online source that can raise it (a server, a device or a channel), with a detail record for classes 4, 5 and 7 whose pictures are
// already in the file store; alarm gets the stored alarm. False when the
// store has no such type or channel.
bool simRaiseAlarm(SimStore &store, int typeFlag, TelvarAlarmMessage *alarm);

// Demo folders whose matches paired a snapshot with another face as the
// person's picture take the pairs of one face, once (meta
// "alarm_matches_alike"); how many alarm details changed.
int simAlikeDemoMatches(SimStore &store);

// Demo folders whose over-temperature alarms read no fever or more than a
// body's (up to 39.9 degrees), or whose handlers confirmed them below a
// fever, read a fever of 37.3 to 38.4, confirmed as read, once (meta
// "alarm_fever_readings"); how many alarm details changed.
int simFeverishDemoAlarms(SimStore &store);

// Demo mode (SimServer::Options::demoEventIntervalMs above 0): alarms of
// random channels stored and pushed to every session at the demo table's
// rate of the clock's hour (simdemorates.h), from now on; an interval under
// a second (tests) raises one every interval.
void simStartAlarmEvents(SimServer &server);
