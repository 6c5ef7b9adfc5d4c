#include "ai/strategy/temperaturethresholds.h"

#include <QtCore/QStringList>

namespace TemperatureThresholds {

QString displayText(float celsius, bool fahrenheit)
{
    const double value = fahrenheit ? double(celsius) * 1.8 + 32.0 : double(celsius);
    return QString::number(value, 'f', 1);
}

float toCelsius(const QString &text, bool fahrenheit)
{
    const float value = text.toFloat();
    return fahrenheit ? float((double(value) - 32.0) / 1.8) : value;
}

bool inOrder(const QString &lower, const QString &normalMin, const QString &normalMax, const QString &over)
{
    const float a = lower.toFloat();
    const float b = normalMin.toFloat();
    const float c = normalMax.toFloat();
    const float d = over.toFloat();
    return a < b && b < c && c < d;
}

QString wrapTip(const QString &text)
{
    if (!text.contains(QLatin1Char(' '))) {
        QString out = text;
        const int n = text.size();
        for (int i = 0; i < n / 20; ++i)
            out.insert(20 + 21 * i, QLatin1Char('\n'));
        return out;
    }
    QString result;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '))) {
        line += word;
        if (line.size() > 30) {
            line += QLatin1Char('\n');
            result += line;
            line.clear();
        }
        line += QLatin1Char(' ');
    }
    return result + line;
}

} // namespace TemperatureThresholds
