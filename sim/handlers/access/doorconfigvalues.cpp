// The values a write of an access controller's or door's configuration
// group may carry (doorconfig.cpp): what is kept, the numbers within the
// group's abilities, the passwords and the week of segments.

#include "sim/handlers/access/doorconfigvalues.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QRegularExpression>

namespace simaccess::doorvalues {

bool isSecret(const QString &key)
{
    return key == QLatin1String("keyboardManagePassword") || key == QLatin1String("intimidatePassword");
}

namespace {

// "HH-MM" of 00-00 to 24-00 in minutes of the day; -1 for anything else.
int minutesOf(const QCborValue &v)
{
    static const QRegularExpression re(QStringLiteral("^(\\d\\d)-(\\d\\d)$"));
    const QRegularExpressionMatch m = re.match(v.toString());
    if (!v.isString() || !m.hasMatch())
        return -1;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    if (h > 24 || min > 59 || (h == 24 && min != 0))
        return -1;
    return h * 60 + min;
}

// A week of segments: each inside one day, ending after it starts, at most
// eight a day.
bool segmentsFit(const QCborArray &segments)
{
    if (segments.size() > 7 * 8)
        return false;
    int perDay[7] = {};
    for (const QCborValue &v : segments) {
        const QCborMap s = v.toMap();
        const qint64 day = s.value(QStringLiteral("weekDay")).toInteger(-1);
        const int from = minutesOf(s.value(QStringLiteral("startTime")));
        const int to = minutesOf(s.value(QStringLiteral("endTime")));
        if (day < 0 || day > 6 || from < 0 || to <= from || ++perDay[day] > 8)
            return false;
    }
    return true;
}

bool fitsAbility(const QCborMap &abilities, const QString &key, qint64 v)
{
    const QCborMap a = abilities.value(key).toMap();
    if (a.contains(QStringLiteral("list"))) {
        for (const QCborValue &allowed : a.value(QStringLiteral("list")).toArray()) {
            if (allowed.toInteger() == v)
                return true;
        }
        return false;
    }
    if (a.contains(QStringLiteral("min")))
        return v >= a.value(QStringLiteral("min")).toInteger() && v <= a.value(QStringLiteral("max")).toInteger();
    return false; // a value without an ability is the device's own
}

} // namespace

// Takes the written fields into the stored record: keep values and empty
// passwords keep, numbers within their ability, passwords of 1 to 8 digits,
// segments as segmentsFit says; texts that are not passwords are read only.
// false refuses the write.
bool take(QCborMap &record, const QCborMap &written, const QCborMap &abilities, qint64 keep)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
    for (auto it = written.begin(); it != written.end(); ++it) {
        const QString key = it.key().toString();
        if (!record.contains(key))
            continue;
        const QCborValue stored = record.value(key);
        const QCborValue v = it.value();
        if (stored.isInteger()) {
            if (!v.isInteger())
                return false;
            if (v.toInteger() == keep)
                continue;
            if (!fitsAbility(abilities, key, v.toInteger()))
                return false;
            record.insert(key, v.toInteger());
        } else if (stored.isString()) {
            if (!isSecret(key))
                continue;
            if (!v.isString())
                return false;
            if (v.toString().isEmpty())
                continue;
            if (!digits.match(v.toString()).hasMatch())
                return false;
            record.insert(key, v.toString());
        } else if (stored.isArray()) {
            if (!v.isArray() || !segmentsFit(v.toArray()))
                return false;
            record.insert(key, v);
        }
    }
    return true;
}

} // namespace simaccess::doorvalues
