#pragma once

// The validity of a plate in a plate library, as every plate page shows it:
// permanent (both ends "1970-01-01 00:00:00"), expired (now outside the
// range) or valid (now within it). Times are local "yyyy-MM-dd hh:mm:ss";
// a text that does not parse counts as the latest time there is, so an
// unreadable begin is never reached and an unreadable end never passes.

#include <QtCore/QDateTime>
#include <QtCore/QString>

enum ValidType { ValidPermanent = 0, ValidExpired = 1, ValidInRange = 2 };

namespace PlateValidity {

ValidType classify(const QString &begin, const QString &end, const QDateTime &now = QDateTime::currentDateTime());

// The text shown for a plate: the translated "---" when it is in no library
// (libraryName empty), "TK_PermanentValidity", "TK_NotYetValid" before a
// range begins, "TK_HaveExpired" after it ends (or unreadable), or begin
// "~" end in the operator's date-time format.
QString text(const QString &libraryName, const QString &begin, const QString &end,
             const QDateTime &now = QDateTime::currentDateTime());

} // namespace PlateValidity
