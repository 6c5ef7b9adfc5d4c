#pragma once

// What the chart tab draws, apart from the widgets that draw it: the bars
// (one or two sets, each bar with the key it drills into), the curves of the
// selected bar and the doughnut's slices with the sources it switches
// between. The statistics query service fills them from the server's
// answers; BasicChart only draws them. QtCore only.

#include "message/statisticsmessages.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>


namespace chartseries {
using NameValue = QPair<QString, int>;
using LabelId = QPair<QString, QString>;
using IntPair = QPair<int, int>;

// Adds value to the entry of label, or appends a new entry.
void mergeInto(QList<NameValue> &list, const QString &label, int value);
} // namespace chartseries

// The bars of one answer. values and values2 pair by position (the second
// set of grouped charts), keys give each bar's drill-down key (organisation,
// group or person id, device or channel uid) and types the device type code
// of device bars. Two bars may share a label: they keep their own keys.
class ChartBars
{
public:
    using NameValue = chartseries::NameValue;
    using LabelId = chartseries::LabelId;

    QList<NameValue> values;
    QList<NameValue> values2;
    QList<LabelId> keys;
    QList<NameValue> types;
    // Page figures of a paged answer; -1 when the answer has none.
    int pageCount = -1;
    int page = -1;

    void clear();
    bool isEmpty() const { return values.isEmpty(); }
    bool labelTaken(const QString &label) const;
    QStringList labels() const;
    // Re-orders every list together by the first set's values (see
    // chartrules::sortOrder); false when the order stays as it was.
    bool sort(bool descending);
    // The entry of the bar with this label, the hinted position first so
    // that equal labels keep their own keys; -1 when none has it.
    int entryOf(const QString &label, int hint) const;
};

// The curves of the selected bar over the range: one, or two for the
// grouped charts (vehicles and pedestrians, accepted and open alarms),
// each point a time label and a count.
class ChartCurves
{
public:
    using NameValue = chartseries::NameValue;

    QList<NameValue> first;
    QList<NameValue> second;
    // The curves' names in the legend of the two-curve chart.
    QStringList names;

    void clear();
    // Points in time order: the labels are times of one format.
    void sortByLabel();
};

// The doughnut's slices and the builders of each kind the tab offers.
// Labels are translated here, so the slices are what is drawn.
class ChartDoughnut
{
public:
    using NameValue = chartseries::NameValue;
    using IntPair = chartseries::IntPair;

    QList<NameValue> slices;

    long long total() const;
    // Over-temperature reasons: (reason id, count); -1 is "no reason given".
    static ChartDoughnut byReason(const QList<IntPair> &pairs);
    // Abnormal against normal: (abnormal, total) pairs summed.
    static ChartDoughnut byNumber(const QList<IntPair> &pairs);
    // Temperature categories 0-3, mask categories 0-2; others are left out.
    static ChartDoughnut byTemperature(const QList<IntPair> &pairs);
    static ChartDoughnut byMask(const QList<IntPair> &pairs);
    // The minor types of one major type of snapshot details; minor types
    // without a name add up to "other".
    static ChartDoughnut byMajorType(const std::vector<SnapDetailGroup> &groups, int major);
};

// What the doughnut of the selected bar may switch between without asking
// the server again: the two distributions (person groups: reasons and
// numbers; organisations: temperature and mask) and the snapshot details
// by target type (4 vehicles, 2 pedestrians).
class ChartDoughnutSources
{
public:
    using IntPair = chartseries::IntPair;

    QList<IntPair> first;
    QList<IntPair> second;
    QMap<int, std::vector<SnapDetailGroup>> details;

    void clear();
    bool hasDetails(int target) const;
    // The first major type of a target's details, or -1.
    int firstMajorType(int target) const;
    QList<int> majorTypes(int target) const;
};
