/*
 * Calculates what the chart shows from plain values: the axis end, bar order, doughnut slices,
 * share texts, date patterns and range limits. No function keeps state or touches a widget, so
 * they can be called in any order, and the current time is passed in. rawPattern and clampRange
 * read the same type numbers, 1 for months, 2 for days and 3 for hours, and have to change
 * together.
 */
#include "statistics/chartrules.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <limits>
#include <numeric>

namespace chartrules {

int axisTop(int serviceType, int maxValue)
{
    // The top lies above the maximum: 250 gives 300 and 100 gives 200.
    if (serviceType >= 1 && serviceType <= 4)
        return (std::max(maxValue, 0) / 100 + 1) * 100;
    if (maxValue <= 0)
        return 5;
    if (maxValue < 10)
        return 10;
    long long place = 1;
    while (place * 10 <= maxValue)
        place *= 10;
    // Rounds up to the next step of the leading digit: 47 has place 10 and gives 50, while 50
    // gives 60. The wide type prevents an overflow near the int limit.
    const long long top = maxValue + place - maxValue % place;
    return int(std::min<long long>(top, std::numeric_limits<int>::max()));
}

QVector<int> sortOrder(const QList<int> &values, bool descending)
{
    QVector<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // Ascending with later equals first: a stable sort of the reversed input.
    std::reverse(order.begin(), order.end());
    // The values 5, 3, 5 give the indexes 1, 2, 0 ascending and 0, 2, 1 descending, where equals
    // keep their given order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return values.at(a) < values.at(b); });
    if (descending)
        std::reverse(order.begin(), order.end());
    return order;
}

QList<NameValue> trimDoughnut(QList<NameValue> slices, const QString &otherLabel)
{
    std::stable_sort(slices.begin(), slices.end(), [](const NameValue &a, const NameValue &b) { return a.second > b.second; });
    for (int i = 0; i < slices.size(); ++i) {
        // Moved to the end so that the fold below absorbs it and no second slice of that name
        // appears. Ten slices become eight plus one holding the last two.
        if (slices.at(i).first == otherLabel) {
            slices.append(slices.takeAt(i));
            break;
        }
    }
    if (slices.size() > 8) {
        long long rest = 0;
        for (int i = 8; i < slices.size(); ++i)
            rest += slices.at(i).second;
        slices = slices.mid(0, 8);
        slices.append({otherLabel, int(std::min<long long>(rest, std::numeric_limits<int>::max()))});
    }
    return slices;
}

QString shareText(int value, long long total)
{
    const double share = total > 0 ? value * 100.0 / double(total) : 0.0;
    return QStringLiteral("%1").arg(share, 5, 'f', 1);
}

QString rawPattern(int type)
{
    switch (type) {
    case 2:
        return QStringLiteral("yyyy-MM-dd");
    case 3:
        return QStringLiteral("yyyy-MM-dd hh");
    default:
        return QStringLiteral("yyyy-MM");
    }
}

Range clampRange(const QDateTime &start, const QDateTime &stop, int type, const QDateTime &now, QString *promptKey)
{
    Range r{start, stop};
    auto limitTo = [&](const QDateTime &limit, const char *key) {
        // Compares whole days, so a later hour on the limit's own day is still accepted.
        if (start.daysTo(r.stop) > start.daysTo(limit)) {
            r.stop = limit;
            if (promptKey)
                *promptKey = QString::fromLatin1(key);
        }
    };
    if (type == 1) {
        limitTo(start.addMonths(6), "TK_TimeInterval(0-6 months)");
    } else if (type == 2) {
        limitTo(start.addDays(7), "TK_TimeInterval(0-7 days)");
    } else if (type == 3) {
        const QDateTime endOfStartDay(start.date(), QTime(23, 59, 59));
        // A stop on another date than today ends with the start's day. The
        // whole date is compared: the same day of another month is not today.
        if (r.stop.date() != now.date())
            r.stop = endOfStartDay;
        // Only a stop that is today gets here with a later date than the start; a past stop was
        // cut above without a prompt.
        if (start.date().daysTo(r.stop.date()) > 0) {
            r.stop = endOfStartDay;
            if (promptKey)
                *promptKey = QStringLiteral("TK_TimeInterval(1 day)");
        }
    }
    return r;
}

} // namespace chartrules
