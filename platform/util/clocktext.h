#pragma once

#include <QtCore/QString>

// "hh:mm" of a minute of the day (0 to 1439), the text QTime's "hh:mm"
// format gives, written directly: reports and exports write it for every
// row, where the format's parsing and the locale's lookups cost some
// thousand instructions a text.
inline QString clockTextOfMinute(int minuteOfDay)
{
    const int hour = minuteOfDay / 60;
    const int minute = minuteOfDay % 60;
    const QChar text[5] = {QLatin1Char(char('0' + hour / 10)), QLatin1Char(char('0' + hour % 10)), QLatin1Char(':'),
                           QLatin1Char(char('0' + minute / 10)), QLatin1Char(char('0' + minute % 10))};
    return QString(text, 5);
}
