#include "clientlib/core/datetimeformat.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"

QString DateTimeFormat::chosen(const QString &format)
{
    static const QString dateTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    static const QString date = QStringLiteral("yyyy-MM-dd");
    static const QString time = QStringLiteral("hh:mm:ss");
    if (format != dateTime && format != date && format != time)
        return format;
    const QString chosen = AppConfigHelper::instance()->getTimeFormatConfig().TimeFormat.trimmed();
    if (chosen.isEmpty())
        return format;
    if (format == dateTime)
        return chosen;
    // The chosen format is "<date> <time>"; the date or time part alone maps
    // to its part of it.
    const int blank = chosen.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return format;
    const QString part = format == date ? chosen.left(blank) : chosen.mid(blank + 1).trimmed();
    return part.isEmpty() ? format : part;
}
