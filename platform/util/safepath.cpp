/*
 * Checks a relative name part by part and joins it to the base, working on the text alone without
 * looking at the disk.
 */
#include "util/safepath.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>

namespace SafePath {

QString resolve(const QString &base, const QString &name)
{
    if (base.isEmpty() || name.isEmpty())
        return QString();
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes are already slashes here, so "\x" counts as absolute; "C:x" is refused by its
    // second character.
    if (n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n.at(1) == QLatin1Char(':')))
        return QString();
    QStringList parts;
    for (const QString &part : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString(); // never climbs, even when it would come back in
        if (part.contains(QChar(0)))
            return QString();
        parts << part;
    }
    // A name like "./" would otherwise resolve to the base itself.
    if (parts.isEmpty())
        return QString();
    return QDir::cleanPath(base) + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

} // namespace SafePath
