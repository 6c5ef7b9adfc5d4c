#pragma once

// Temperatures as the pages show them, in the unit the operator chose.

#include <QtCore/QString>

namespace TemperatureText {

// A Celsius value in the configured unit (convert) with one decimal, and the
// unit's sign (withUnit).
QString format(double celsius, bool withUnit, bool convert);

} // namespace TemperatureText
