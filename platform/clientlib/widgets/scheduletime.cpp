/*
 * Converts between seconds after midnight and "HH-MM" text; seconds past the whole minute are
 * dropped, so 86399 gives "23-59", which reads back as 86340.
 */
#include "clientlib/widgets/scheduletime.h"

#include <QtCore/QStringList>

QString ScheduleTime::timeFormatConvert(int seconds)
{
    return QStringLiteral("%1-%2")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
}

int ScheduleTime::timeFormatConvert(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    const int hour = parts.value(0).trimmed().toInt();
    const int minute = parts.value(1).trimmed().toInt();
    return hour * 3600 + minute * 60;
}
