#pragma once

#include <QtCore/QDateTime>

// The time of day, where the day, the hour or the minute decides what is
// shown or stored: today's log page, the hour a count lands in, the last
// time a calendar lets the operator pick. It reads the system clock; a test
// sets a time of its own (tests/support/testclock.h), so that the day or the
// minute cannot turn in the middle of it.
//
// Deadlines, time-outs and intervals are not read here: they use
// QElapsedTimer, QDeadlineTimer or System::getSecondCount, which do not jump
// with the wall clock.
class WallClock
{
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    static qint64 currentMSecsSinceEpoch();
    static qint64 currentSecsSinceEpoch() { return currentMSecsSinceEpoch() / 1000; }
    // Local time.
    static QDateTime currentDateTime() { return QDateTime::fromMSecsSinceEpoch(currentMSecsSinceEpoch()); }
    static QDate currentDate() { return currentDateTime().date(); }
    static QTime currentTime() { return currentDateTime().time(); }

    // Tests only: where the time comes from (milliseconds since the epoch);
    // null restores the system clock. Any thread, at any time: the program
    // and an in-process simulator read the same source.
    using Source = qint64 (*)();
    static void setSource(Source source);
};
