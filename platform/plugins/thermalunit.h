#pragma once

// The unit the thermal pages show temperatures in: the local setting
// ([TemperatureUnitSettings]) when the page opens. The server's figures are
// Celsius.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"

#include <QtCore/QString>

class ThermalUnit
{
public:
    static ThermalUnit current()
    {
        return ThermalUnit(AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1);
    }

    explicit ThermalUnit(bool fahrenheit = false) : m_fahrenheit(fahrenheit) {}

    bool isFahrenheit() const { return m_fahrenheit; }
    // One decimal, without the unit.
    QString number(float celsius) const
    {
        const double v = m_fahrenheit ? double(celsius) * 1.8 + 32.0 : double(celsius);
        return QString::number(v, 'f', 1);
    }
    QString symbol() const { return m_fahrenheit ? QStringLiteral("\u00B0F") : QStringLiteral("\u00B0C"); }

private:
    bool m_fahrenheit;
};
