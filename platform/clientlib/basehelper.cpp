#include "basehelper.h"

#include "appconfighelper.h"

namespace {
const QString kDateTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kDate = QStringLiteral("yyyy-MM-dd");
const QString kTime = QStringLiteral("hh:mm:ss");
} // namespace

QString BaseHelper::dateTimeFormatConversion(const QString &format)
{
    if (format != kDateTime && format != kDate && format != kTime)
        return format;
    const QString chosen = AppConfigHelper::instance()->getTimeFormatConfig().TimeFormat.trimmed();
    if (chosen.isEmpty())
        return format;
    if (format == kDateTime)
        return chosen;
    const int blank = chosen.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return format;
    const QString part = format == kDate ? chosen.left(blank) : chosen.mid(blank + 1).trimmed();
    return part.isEmpty() ? format : part;
}
