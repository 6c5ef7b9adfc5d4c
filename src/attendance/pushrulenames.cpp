/*
 * Turns a list of entries into the one the editor shows, in three passes: drop repeated ids, sort
 * by collated name, then build the shown texts. The passes share positions in the deduplicated
 * list, which is not reordered itself.
 */
#include "attendance/pushrulenames.h"

#include <QtCore/QCollator>
#include <QtCore/QHash>
#include <QtCore/QLocale>

#include <algorithm>

namespace pushrules {

QVector<NamedEntry> sortedByName(const QVector<NamedEntry> &entries)
{
    QVector<NamedEntry> out;
    QHash<int, int> indexOfId;
    out.reserve(entries.size());
    for (const NamedEntry &e : entries) {
        // The first entry of an id wins; a later one is dropped even if its name differs.
        const auto it = indexOfId.constFind(e.id);
        if (it != indexOfId.constEnd())
            continue;
        indexOfId.insert(e.id, out.size());
        out.append(e);
    }
    QCollator collator{QLocale(QLocale::Chinese, QLocale::AnyCountry)};
    // Sort keys once: comparing through the collator costs a conversion per call.
    QVector<QCollatorSortKey> keys;
    keys.reserve(out.size());
    for (const NamedEntry &e : qAsConst(out))
        keys.append(collator.sortKey(e.name));
    // Positions are sorted in place of entries, so that keys[i] and out[i] keep belonging
    // together.
    QVector<int> order(out.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[a].compare(keys[b]);
        if (c != 0)
            return c < 0;
        // Ids are unique by now, so names that collate equal still get one fixed order.
        return out[a].id < out[b].id;
    });
    QVector<NamedEntry> sorted;
    sorted.reserve(out.size());
    // Counted after the duplicates are gone: one person listed in two groups counts once and gets
    // no number.
    QHash<QString, int> uses;
    for (const NamedEntry &e : qAsConst(out))
        ++uses[e.name];
    for (const int i : qAsConst(order)) {
        NamedEntry e = out[i];
        e.shown = uses.value(e.name) > 1 ? QStringLiteral("%1 (%2)").arg(e.name).arg(e.id) : e.name;
        sorted.append(e);
    }
    return sorted;
}

} // namespace pushrules
