#include "util/atomicfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <QtCore/QByteArray>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

bool AtomicFile::write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions,
                       QString *error)
{
    QSaveFile out(path);
    // Unbuffered, so that a short write (a full disk) shows in the result of
    // write(): commit() misses an error of its final buffer flush and would
    // rename a partial file over the good one.
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (ok) {
        if (permissions)
            out.setPermissions(permissions);
        ok = out.write(bytes) == bytes.size();
        if (ok)
            ok = out.commit();
        else
            out.cancelWriting();
    }
    if (!ok && error)
        *error = out.errorString();
    return ok;
}

namespace OwnerOnly {

namespace {

const QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Takes group's and others' rights away and leaves the owner's as they are:
// a folder or file the user made read-only stays so.
bool closeToOthers(const QString &path, QFileDevice::Permissions fresh, bool made)
{
    if (made)
        return QFile::setPermissions(path, fresh);
    const QFileDevice::Permissions now = QFileInfo(path).permissions();
    return (now & kOthers) == 0 || QFile::setPermissions(path, now & ~kOthers);
}

} // namespace

bool makeDir(const QString &path)
{
    const bool made = !QFileInfo::exists(path);
    return QDir().mkpath(path)
            && closeToOthers(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner, made);
}

bool makeMissingDirs(const QString &path)
{
    QStringList missing;
    for (QFileInfo dir(QDir::cleanPath(QFileInfo(path).absoluteFilePath())); !dir.exists();
         dir = QFileInfo(dir.absolutePath())) {
        missing.prepend(dir.absoluteFilePath());
        if (dir.isRoot())
            break;
    }
    for (const QString &dir : missing) {
        if (!QDir().mkdir(dir)
            || !QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return false;
    }
    return QFileInfo(path).isDir();
}

bool restrictFile(QFileDevice &file)
{
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool restrictFile(const QString &path)
{
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool makeFile(const QString &path)
{
    QFile file(path);
    const bool made = !file.exists();
    if (made) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        file.close();
    }
    return closeToOthers(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner, made);
}

} // namespace OwnerOnly
