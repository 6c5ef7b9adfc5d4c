#pragma once

// Time values of the record timeline: whole seconds since 1970 as unsigned
// 32-bit counts (the platform's long time), and their texts
// "yyyy-MM-dd hh:mm:ss" in local time. All window arithmetic of the
// timeline is done on quint32: unsigned long is 64 bits wide here and would
// not wrap the way the platform's times do.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class QDateTime;

namespace recordtime {

// The text format of record queries, segments and download ranges.
inline const QString kFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// 0 when the text is not a time or lies outside the 32-bit range.
quint32 fromText(const QString &text);
QString toText(quint32 time);
quint32 fromDateTime(const QDateTime &dateTime);
QDateTime toDateTime(quint32 time);
// The wall clock now.
quint32 now();
// Half the query window of a span: a window covers three spans around
// its centre.
quint32 halfWindow(quint32 span);

} // namespace recordtime
