#include "clientlib/core/datetimeformat.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"

#include <QtCore/QStringList>

namespace {

// The date format without its year and the one separator beside it;
// empty when the year is not at either end.
QString withoutYear(const QString &date)
{
    static const QString year = QStringLiteral("yyyy");
    if (date.startsWith(year) && date.size() > year.size() + 1)
        return date.mid(year.size() + 1);
    if (date.endsWith(year) && date.size() > year.size() + 1)
        return date.left(date.size() - year.size() - 1);
    return QString();
}

} // namespace

QString DateTimeFormat::chosen(const QString &format)
{
    static const QString dateTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    static const QString date = QStringLiteral("yyyy-MM-dd");
    static const QString time = QStringLiteral("hh:mm:ss");
    static const QString monthDay = QStringLiteral("MM-dd");
    if (format != dateTime && format != date && format != time && format != monthDay)
        return format;
    const QString chosen = AppConfigHelper::instance()->getTimeFormatConfig().TimeFormat.trimmed();
    if (chosen.isEmpty())
        return format;
    if (format == dateTime)
        return chosen;
    // The chosen format is "<date> <time>" or "<time> <date>"; the date or
    // time part alone maps to its part of it.
    const QStringList parts = chosen.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return format;
    const bool dateFirst = !parts.at(1).contains(QLatin1String("yyyy"));
    const QString datePart = dateFirst ? parts.at(0) : parts.at(1);
    if (format == time)
        return dateFirst ? parts.at(1) : parts.at(0);
    if (format == date)
        return datePart;
    const QString shortDate = withoutYear(datePart);
    return shortDate.isEmpty() ? format : shortDate;
}
