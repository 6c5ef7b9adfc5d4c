#include "alarm/process/alarmtemperature.h"

#include <QtCore/QRegularExpression>

#include <cmath>

namespace alarmtemperature {

Check parse(const QString &text, bool fahrenheit, double *celsius)
{
    if (text.isEmpty())
        return Check::Empty;
    // A "/" for the decimal point would be read as no number at all and sent as 0.0.
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9]{2,3}(\\.[0-9])?\\z"));
    if (!pattern.match(text).hasMatch())
        return Check::BadFormat;
    const double value = text.toDouble();
    const double c = fahrenheit ? (value - 32.0) / 1.8 : value;
    if (c < kMinCelsius || c > kMaxCelsius)
        return Check::OutOfRange;
    if (celsius)
        *celsius = std::round(c * 10.0) / 10.0;
    return Check::Ok;
}

} // namespace alarmtemperature
