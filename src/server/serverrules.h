#pragma once

// Rules of the server pages that need no widget: the "LogLevel" value, run
// times, the filter sliders' conversions, tool tip wrapping and the local
// path of a downloaded backup.

#include <QtCore/QString>

namespace ServerRules {

// The level of a "LogLevel" value ("module:level,module:level"): the text
// after the first ":" up to the first ","; empty when there is no ":".
QString logLevelOf(const QString &value);
// The log level box's entry of a level: "3" 0, "7" 1, "4" 2; -1 for others.
int logLevelIndex(const QString &level);
// The level digit of a log level box entry (0 3, 1 7, 2 4); -1 for others.
int logLevelDigit(int index);
// The stored value with every entry's level replaced by digit. Entries
// without a ":" and empty ones are kept as they were.
QString buildLogLevelValue(const QString &stored, int digit);

// "1 h 2 min 5 s" in the words of the current language.
QString formatRunTime(int seconds);

// Filter sliders of 0..10 against their 0.0..1.0 edits, in single precision
// ("0.7" gives 7, 6 gives "0.6"); a text that is no number gives 0.
int tenthsFromText(const QString &text);
QString textFromTenths(int tenths);

// Wraps a tool tip: a text without blanks gets a line break after every 20
// characters; otherwise lines end after the word that takes them past 30
// characters.
QString wrapTips(const QString &text);

// The local file of a downloaded backup: the folder joined with the base name
// of the server path (split at "/" and "\"). Empty when the base name is
// empty, "." or "..", or the result would leave the folder.
QString localBackupPath(const QString &folder, const QString &serverPath);

// A decimal integer, an empty text counting 0; ok false for other texts.
int toInt(const QString &text, bool *ok = nullptr);

} // namespace ServerRules
