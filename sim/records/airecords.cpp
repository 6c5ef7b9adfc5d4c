#include "sim/records/airecords.h"

#include <QtCore/QDateTime>

namespace {

constexpr int kMaxPlateLength = 20;
const char kPermanent[] = "1970-01-01 00:00:00";
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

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
    const QDateTime from = QDateTime::fromString(QString::fromStdString(begin), QLatin1String(kTimeFormat));
    const QDateTime to = QDateTime::fromString(QString::fromStdString(end), QLatin1String(kTimeFormat));
    return from.isValid() && to.isValid() && from <= to;
}
