/*
 * Sums up handling times in one process-wide hash, keyed by page name with a slot for each kind,
 * behind one mutex. Scope's destructor feeds add; readers get copies, so no reference into the
 * table outlives the lock.
 */
#include "video/kit/live/livework.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include <algorithm>

namespace {

// Indexed by LiveWork::Kind, so a new kind needs a larger array.
struct Counts
{
    LiveWork::Figures kinds[2];
};

QMutex &lock()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, Counts> &table()
{
    static QHash<QString, Counts> counts;
    return counts;
}

} // namespace

void LiveWork::add(const char *page, Kind kind, qint64 ns)
{
    QMutexLocker locked(&lock());
    // A page's first record inserts zeroed figures here.
    Figures &f = table()[QLatin1String(page)].kinds[kind];
    ++f.count;
    f.totalNs += ns;
    f.longestNs = std::max(f.longestNs, ns);
}

LiveWork::Figures LiveWork::figures(const QString &page, Kind kind)
{
    QMutexLocker locked(&lock());
    const auto found = table().constFind(page);
    return found == table().cend() ? Figures() : found->kinds[kind];
}

QStringList LiveWork::pages()
{
    QMutexLocker locked(&lock());
    QStringList names = table().keys();
    names.sort();
    return names;
}

QString LiveWork::summary()
{
    QString text;
    // Takes no lock itself: pages() and figures() each lock the mutex, which is not recursive, so
    // holding it here would deadlock.
    for (const QString &page : pages()) {
        for (Kind kind : {Notice, Picture}) {
            const Figures f = figures(page, kind);
            if (f.count == 0)
                continue;
            text += QStringLiteral("%1 %2: %3, %4 us in all, %5 us at most\n")
                            .arg(page, kind == Notice ? QStringLiteral("notices") : QStringLiteral("pictures"))
                            .arg(f.count)
                            .arg(f.totalNs / 1000)
                            .arg(f.longestNs / 1000);
        }
    }
    return text;
}

void LiveWork::reset()
{
    QMutexLocker locked(&lock());
    table().clear();
}
