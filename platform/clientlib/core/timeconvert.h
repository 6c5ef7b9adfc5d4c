#pragma once

// The platform's time value: whole seconds since 1970-01-01 00:00:00 UTC as
// an unsigned 32-bit count, made from and turned back into local date-times.

class QDateTime;

class TimeConvert
{
public:
    static TimeConvert *getInstance();

    // A date-time before 1970 or after 2106 gives 0 (false).
    bool getLongTime(unsigned long &value, const QDateTime &dateTime) const;
    // Local date-time of a time value.
    void getStructTime(unsigned long value, QDateTime &dateTime) const;
};
