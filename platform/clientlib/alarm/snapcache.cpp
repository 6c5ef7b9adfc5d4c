#include "clientlib/alarm/snapcache.h"

#include "util/safepath.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

QString SnapCache::dir()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/snap");
}

QString SnapCache::localPath(const QString &serverPath)
{
    const QString local = SafePath::resolve(dir(), serverPath);
    if (local.isEmpty())
        return QString();
    QDir().mkpath(QFileInfo(local).absolutePath());
    return local;
}
