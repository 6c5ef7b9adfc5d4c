#include "util/atomicfile.h"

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
