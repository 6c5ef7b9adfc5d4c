#pragma once

// The date and time format the operator chose in the local settings, for
// every page that shows a time. Reads the settings only.

#include <QtCore/QString>

namespace DateTimeFormat {

// Maps the program's standard format "yyyy-MM-dd hh:mm:ss" (or its date or
// time part alone, or the month and day "MM-dd") to the format chosen in the
// local settings; any other format is returned unchanged. The month and day
// are the chosen date without its year: "dd-MM" for "dd-MM-yyyy".
QString chosen(const QString &format);

} // namespace DateTimeFormat
