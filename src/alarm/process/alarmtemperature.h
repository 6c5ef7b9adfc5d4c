#pragma once

// The actual temperature an operator types when processing a temperature
// alarm: two or three digits with at most one decimal ("36.5", "98.6"), in
// the configured unit, and a value a human body can have.

#include <QtCore/QString>

namespace alarmtemperature {

enum class Check { Ok, Empty, BadFormat, OutOfRange };

// Degrees Celsius a measured body temperature may have.
constexpr double kMinCelsius = 25.0;
constexpr double kMaxCelsius = 45.0;

// fahrenheit: the text is in degrees Fahrenheit. celsius gets the value,
// rounded to one decimal, when the result is Ok.
Check parse(const QString &text, bool fahrenheit, double *celsius);

} // namespace alarmtemperature
