#pragma once

// Time texts of play requests, "yyyy-MM-dd hh:mm:ss" local time, and the
// platform's seconds.

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace playtime {

// 0 for a text that does not parse or lies before the epoch.
inline unsigned long parse(const QString &text)
{
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return t.isValid() && t.toSecsSinceEpoch() > 0 ? static_cast<unsigned long>(t.toSecsSinceEpoch()) : 0;
}

inline QString text(unsigned long seconds)
{
    return QDateTime::fromSecsSinceEpoch(qint64(seconds)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace playtime
