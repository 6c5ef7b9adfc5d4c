#include "common/platevalidity.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"

#include <limits>

namespace {
const char kFormat[] = "yyyy-MM-dd hh:mm:ss";
const char kPermanent[] = "1970-01-01 00:00:00";

// Seconds since 1970 as an unsigned count; a time that does not parse is
// the largest value.
quint64 secondsOf(const QString &text)
{
    const QDateTime t = QDateTime::fromString(text, QLatin1String(kFormat));
    if (!t.isValid())
        return std::numeric_limits<quint64>::max();
    return quint64(t.toSecsSinceEpoch());
}

QString shown(const QString &text)
{
    return QDateTime::fromString(text, QLatin1String(kFormat))
            .toString(DateTimeFormat::chosen(QLatin1String(kFormat)));
}
} // namespace

namespace PlateValidity {

ValidType classify(const QString &begin, const QString &end, const QDateTime &now)
{
    if (begin == QLatin1String(kPermanent) && end == QLatin1String(kPermanent))
        return ValidPermanent;
    const quint64 at = quint64(now.toSecsSinceEpoch());
    if (at < secondsOf(begin) || at > secondsOf(end))
        return ValidExpired;
    return ValidInRange;
}

QString text(const QString &libraryName, const QString &begin, const QString &end, const QDateTime &now)
{
    if (libraryName.isEmpty())
        return AppLanguageTr::translate("---");
    switch (classify(begin, end, now)) {
    case ValidPermanent:
        return AppLanguageTr::translate("TK_PermanentValidity");
    case ValidExpired:
        // A range not begun yet is no expired one, though neither is valid.
        if (secondsOf(begin) != std::numeric_limits<quint64>::max() && quint64(now.toSecsSinceEpoch()) < secondsOf(begin))
            return AppLanguageTr::translate("TK_NotYetValid");
        return AppLanguageTr::translate("TK_HaveExpired");
    case ValidInRange:
        break;
    }
    return shown(begin) + QLatin1Char('~') + shown(end);
}

} // namespace PlateValidity
