#pragma once

// The demo's one table of rates: how many events of a kind the whole demo
// site sees in a clock hour, by hour of day and day of the week. The seeds
// fill each past hour of their history from it and the live producers draw
// from it at the wall clock's hour (WallClock: a test's clock where it set
// one), so that the history an operator pages through and what arrives
// while they watch look alike: weekday days busiest, nights, weekends and
// public holidays quieter.

#include <QtCore/QDateTime>

enum class SimDemoKind {
    Alarms,      // the alarms the demo's cameras and servers raise on their own
    Pedestrians, // structured snapshots of persons
    Vehicles,    // vehicles seen (each a vehicle snapshot and a plate read)
    Fevers,      // persons read at a fever, each raising its over-temperature
                 // alarm (on top of the Alarms, which draw no over-temperature)
};

// The share of a working day's events a date sees (1 on a weekday).
double simDemoDayShare(const QDate &day);
// The events expected in the clock hour that holds at.
double simDemoRate(SimDemoKind kind, const QDateTime &at);
// The events a seed stores for the past hour beginning at hourStart: the
// rate, its fraction rounded up or down by a draw of that hour and salt, so
// that a week of hours adds up to the table.
int simDemoHourCount(SimDemoKind kind, const QDateTime &hourStart, unsigned salt);
