#pragma once

// The rules of the statistics charts that need no widget: value-axis tops,
// the bar order, doughnut trimming and shares, and the time-range limits of
// each granularity.

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVector>

namespace chartrules {

using NameValue = QPair<QString, int>;

// Top of the value axis for the largest value shown. Alarm and online charts
// (service types 1-4) step by hundreds; the others round up to the next
// multiple of the leading digit's place.
int axisTop(int serviceType, int maxValue);

// Positions of values in display order. Ascending: by value, a later entry
// before an earlier equal one; descending is the exact reverse.
QVector<int> sortOrder(const QList<int> &values, bool descending);

// Applies an order to a list; entries beyond the order's length are dropped.
template<class T>
QList<T> permuted(const QList<T> &list, const QVector<int> &order)
{
    QList<T> out;
    for (int i : order)
        if (i >= 0 && i < list.size())
            out.append(list.at(i));
    return out;
}

// The doughnut's slices: largest first, the "other" entry last, at most nine
// (the eight largest and one "other" carrying the rest and any earlier "other").
QList<NameValue> trimDoughnut(QList<NameValue> slices, const QString &otherLabel);

// A slice's share of the total, one decimal, right-justified to five
// characters; a total of 0 gives 0.0 rather than a division by zero.
QString shareText(int value, long long total);

// The time range a granularity allows. type 1 month (six months at most),
// 2 day (seven days), 3 hour (one calendar day), other values unchecked.
// now is the current date-time. promptKey gets the prompt to show when the
// range was cut, else stays empty.
struct Range
{
    QDateTime start;
    QDateTime stop;
};
Range clampRange(const QDateTime &start, const QDateTime &stop, int type, const QDateTime &now, QString *promptKey);

// The display pattern of a granularity before the user's format conversion.
QString rawPattern(int type);

} // namespace chartrules
