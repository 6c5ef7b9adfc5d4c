#include "util/atomicfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <QtCore/QByteArray>
#include <QtCore/QSaveFile>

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

bool makeDir(const QString &path)
{
    return QDir().mkpath(path)
            && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool makeFile(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        file.close();
    }
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace OwnerOnly
