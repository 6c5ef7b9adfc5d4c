#include "clientlib/config/temperaturetext.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"

QString TemperatureText::format(double celsius, bool withUnit, bool convert)
{
    const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
    const double value = convert && fahrenheit ? celsius * 1.8 + 32.0 : celsius;
    QString text = QString::number(value, 'f', 1);
    if (withUnit)
        text += fahrenheit && convert ? QStringLiteral("\u2109") : QStringLiteral("\u2103");
    return text;
}
