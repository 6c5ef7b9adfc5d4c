#pragma once

// The temperature tab's rules without widgets: the server keeps degrees
// Celsius, the tab shows the local unit (Fahrenheit when the unit setting
// is 1) with one decimal.

#include <QtCore/QString>

namespace TemperatureThresholds {

// A Celsius value as the tab shows it in the unit.
QString displayText(float celsius, bool fahrenheit);
// A typed text back to Celsius (empty or unreadable text reads as 0 in the unit).
float toCelsius(const QString &text, bool fahrenheit);
// lower < normal minimum < normal maximum < over, all strict, read as typed
// (an empty or unreadable text counts as 0).
bool inOrder(const QString &lower, const QString &normalMin, const QString &normalMax, const QString &over);
// A help text wrapped into lines: without spaces every 20 characters, else
// after the first word that makes a line longer than 30 characters.
QString wrapTip(const QString &text);

} // namespace TemperatureThresholds
