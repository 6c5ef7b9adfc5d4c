/*
 * Turns statistics answers into the lists that the bar, curve and doughnut charts draw. The bars
 * are parallel lists joined by position, so a sort has to move them together. Curves are two lists
 * of time points that can be put in label order, and the doughnut's builders turn pairs of numbers
 * into translated slices. The sources keep the raw pairs and snapshot details, from which another
 * doughnut can be built later without a new request.
 */
#include "statistics/chartseries.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/i18n/snapdetailtypenames.h"
#include "dm/airecords.h"
#include "message/statisticsmessages.h"
#include "statistics/chartrules.h"

// Searches from the front, so entries keep the order in which their labels first appeared. A value
// of 0 still creates an entry, which the curve builders use to get a point for a time without any
// count. Adding 3 to a list holding ("A", 2) leaves ("A", 5).
void chartseries::mergeInto(QList<NameValue> &list, const QString &label, int value)
{
    for (NameValue &entry : list) {
        if (entry.first == label) {
            entry.second += value;
            return;
        }
    }
    list.append({label, value});
}

// --- bars

void ChartBars::clear()
{
    values.clear();
    values2.clear();
    keys.clear();
    types.clear();
    pageCount = -1;
    page = -1;
}

// Looks in keys and not in values, so a label counts as taken only once its key has been added.
bool ChartBars::labelTaken(const QString &label) const
{
    for (const LabelId &entry : keys)
        if (entry.first == label)
            return true;
    return false;
}

QStringList ChartBars::labels() const
{
    QStringList out;
    for (const NameValue &v : values)
        out << v.first;
    return out;
}

// Computes one order from the first set and applies it to each list that pairs with it. Counts 5,
// 2, 9 sorted ascending give the order 1, 0, 2, so values becomes 2, 5, 9 and the keys move the
// same way. An empty set or an order that is already right returns false and touches nothing.
bool ChartBars::sort(bool descending)
{
    if (values.isEmpty())
        return false;
    QList<int> counts;
    for (const NameValue &v : qAsConst(values))
        counts << v.second;
    const QVector<int> order = chartrules::sortOrder(counts, descending);
    bool changed = false;
    for (int i = 0; i < order.size(); ++i)
        changed = changed || order.at(i) != i;
    if (!changed)
        return false;
    values = chartrules::permuted(values, order);
    // A list of another length, such as the empty second set of a single-bar chart, does not pair
    // with the bars by position and is left alone; permuting it would drop or misplace entries.
    if (values2.size() == order.size())
        values2 = chartrules::permuted(values2, order);
    if (keys.size() == order.size())
        keys = chartrules::permuted(keys, order);
    if (types.size() == order.size())
        types = chartrules::permuted(types, order);
    return true;
}

// With two bars labelled "Gate" at positions 0 and 3, hint 3 returns 3, while hint -1 falls
// through to the search and returns 0. A hint that is out of range or points at another label is
// ignored.
int ChartBars::entryOf(const QString &label, int hint) const
{
    if (hint >= 0 && hint < keys.size() && keys.at(hint).first == label)
        return hint;
    for (int i = 0; i < keys.size(); ++i)
        if (keys.at(i).first == label)
            return i;
    return -1;
}

// --- curves

void ChartCurves::clear()
{
    first.clear();
    second.clear();
}

void ChartCurves::sortByLabel()
{
    for (QList<NameValue> *list : {&first, &second}) {
        if (list->isEmpty())
            continue;
        // The map orders its keys as text, which equals time order only while the labels have
        // fixed-width fields: "10:00" would come before "9:00". It also keeps just the last value
        // of a repeated label, so points of one time must be added up beforehand, as mergeInto
        // does.
        QMap<QString, int> byLabel;
        for (const NameValue &v : qAsConst(*list))
            byLabel.insert(v.first, v.second);
        list->clear();
        for (auto it = byLabel.cbegin(); it != byLabel.cend(); ++it)
            list->append({it.key(), it.value()});
    }
}

// --- doughnut

namespace {

// Null marks a category without a name, and the builder skips that pair.
const char *temperatureKey(int category)
{
    switch (category) {
    case 0: return "TK_NormalTemperature";
    case 1: return "TK_OvertemperatureOfHighTemperature";
    case 2: return "TK_LowTemp";
    case 3: return "TK_AbnormalTemperature";
    default: return nullptr;
    }
}

const char *maskKey(int category)
{
    switch (category) {
    case 0: return "TK_MaskUndetected";
    case 1: return "TK_MaskWeared";
    case 2: return "TK_MaskUncovered";
    default: return nullptr;
    }
}

QString reasonLabel(int reasonId)
{
    const TelvarOverTemperatureReason *reason = DAXClientAIAlarmManager::instance()->getOverTempReasonById(reasonId);
    return reason ? AppTranslationHelper::getStringAfterTranslation(reason->get_reason_type_name())
                  : QString::number(reasonId);
}

} // namespace

long long ChartDoughnut::total() const
{
    // Summed in 64 bits, since the counts of several slices together can exceed an int.
    long long sum = 0;
    for (const NameValue &v : slices)
        sum += v.second;
    return sum;
}

ChartDoughnut ChartDoughnut::byReason(const QList<IntPair> &pairs)
{
    ChartDoughnut out;
    for (const IntPair &p : pairs) {
        // A reason the client does not know keeps its number as label; alarms
        // handled without a reason get a name rather than an empty label.
        const QString label = p.first == -1 ? AppLanguageTr::translate("TK_NoReasonGiven") : reasonLabel(p.first);
        // Merged by label rather than by id: if two reason ids translate to the same text with
        // counts 3 and 2, they become one slice of 5.
        chartseries::mergeInto(out.slices, label, p.second);
    }
    return out;
}

// The second number of a pair includes the first, so normal is the difference of the sums: (2, 10)
// and (1, 5) give 3 abnormal and 12 normal. An empty list still gives both slices, each 0.
ChartDoughnut ChartDoughnut::byNumber(const QList<IntPair> &pairs)
{
    long long abnormal = 0;
    long long total = 0;
    for (const IntPair &p : pairs) {
        abnormal += p.first;
        total += p.second;
    }
    ChartDoughnut out;
    out.slices.append({AppLanguageTr::translate("TK_Abnormal"), int(abnormal)});
    out.slices.append({AppLanguageTr::translate("TK_Normal"), int(total - abnormal)});
    return out;
}

ChartDoughnut ChartDoughnut::byTemperature(const QList<IntPair> &pairs)
{
    ChartDoughnut out;
    for (const IntPair &p : pairs)
        if (const char *key = temperatureKey(p.first))
            out.slices.append({AppLanguageTr::translate(key), p.second});
    return out;
}

ChartDoughnut ChartDoughnut::byMask(const QList<IntPair> &pairs)
{
    ChartDoughnut out;
    for (const IntPair &p : pairs)
        if (const char *key = maskKey(p.first))
            out.slices.append({AppLanguageTr::translate(key), p.second});
    return out;
}

// Minor types with a name become slices in the order given. Counts of 5 for a named type and 3 and
// 4 for unnamed ones give a slice of 5 and an "other" slice of 7. Without a group of this major
// type the result has no slices.
ChartDoughnut ChartDoughnut::byMajorType(const std::vector<SnapDetailGroup> &groups, int major)
{
    ChartDoughnut out;
    for (const SnapDetailGroup &g : groups) {
        if (g.get_major_type() != major)
            continue;
        long long rest = 0;
        for (const StatisticsPair &p : g.get_minor_counts()) {
            const QString label = SnapDetailTypeNames::getSnapDetailMinorTypeName(major, p.get_first());
            if (label.isEmpty())
                rest += p.get_second();
            else
                out.slices.append({label, p.get_second()});
        }
        if (rest > 0)
            out.slices.append({AppLanguageTr::translate("TK_Other"), int(rest)});
        // Only the first group with this major type is used.
        break;
    }
    return out;
}

// --- doughnut sources

void ChartDoughnutSources::clear()
{
    first.clear();
    second.clear();
    details.clear();
}

// A target stored with an empty group list counts as having no details; firstMajorType relies on
// this before it calls front().
bool ChartDoughnutSources::hasDetails(int target) const
{
    const auto it = details.constFind(target);
    return it != details.constEnd() && !it->empty();
}

int ChartDoughnutSources::firstMajorType(int target) const
{
    return hasDetails(target) ? details.value(target).front().get_major_type() : -1;
}

// A target without an entry yields an empty list, because value() then returns an empty vector.
QList<int> ChartDoughnutSources::majorTypes(int target) const
{
    QList<int> out;
    for (const SnapDetailGroup &g : details.value(target))
        out << g.get_major_type();
    return out;
}
