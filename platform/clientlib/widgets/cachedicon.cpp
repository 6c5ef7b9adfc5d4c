#include "clientlib/widgets/cachedicon.h"

#include <QtCore/QHash>

QIcon cachedIcon(const QString &path)
{
    static QHash<QString, QIcon> icons;
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QIcon(path));
    return it.value();
}
