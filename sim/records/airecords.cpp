#include "sim/records/airecords.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

namespace {

constexpr int kMaxPlateLength = 20;
const char kPermanent[] = "1970-01-01 00:00:00";

} // namespace

// Letters of any script, digits, '-' and the middle dot some plates carry.
bool simValidPlateNumber(const QString &plate)
{
    if (plate.isEmpty() || plate.size() > kMaxPlateLength)
        return false;
    for (const QChar c : plate)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QChar(0x00B7))
            return false;
    return true;
}

bool simValidPlateValidity(const std::string &begin, const std::string &end)
{
    if (begin == kPermanent && end == kPermanent)
        return true;
    // Read as UTC: a time of the form names a moment whatever the server's
    // zone, and a local reading asks the zone files for every plate of a batch.
    // "yyyy-MM-dd hh:mm:ss", field by field (Qt's format parser asks the zone too).
    const auto at = [](const std::string &text) {
        static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})\\z"));
        const QRegularExpressionMatch m = form.match(QString::fromStdString(text));
        if (!m.hasMatch())
            return QDateTime();
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
    };
    const QDateTime from = at(begin);
    const QDateTime to = at(end);
    return from.isValid() && to.isValid() && from <= to;
}
