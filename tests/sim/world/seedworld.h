#pragma once

// The rules of the demo world, each area's in a file of its own: a rule
// looks at a seeded store and names the first record breaking it, or
// answers empty. tst_simseedworld runs every area's rules on one demo.

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <vector>

class SimStore;

namespace seedworld {

using Rule = QString (*)(SimStore &);

struct Row
{
    const char *name;
    Rule rule;
};

std::vector<Row> alarmRules();      // alarmworld.cpp
std::vector<Row> aiRules();         // aiworld.cpp
std::vector<Row> thermalRules();    // thermalworld.cpp
std::vector<Row> deviceRules();     // deviceworld.cpp
std::vector<Row> plateRules();      // plateworld.cpp
std::vector<Row> attendanceRules(); // attendanceworld.cpp
std::vector<Row> accessRules();     // accessworld.cpp
std::vector<Row> mapRules();        // mapworld.cpp
std::vector<Row> rateRules();       // rateworld.cpp

// The clock the one demo was seeded at: its histories end at that hour and
// that day, and the rules that count them read this, not the clock when they
// run, which a busy machine may have moved to the next hour or day.
inline QDateTime &seededAt()
{
    static QDateTime at;
    return at;
}

// Rules the older folders' mends are checked against too.
QString feversHaveTheirDiagnosis(SimStore &s);
QString thermalSnapshotsShowTheirOwnPictures(SimStore &s);
QString readingsOfPeopleInABodysRange(SimStore &s);
QString overTemperatureAlarmsReadAFever(SimStore &s);
QString feverFacesRaisedTheirAlarm(SimStore &s);
QString punchesAreByHeldPersons(SimStore &s); // accessworld.cpp

} // namespace seedworld
