#pragma once

// What the file-based fuzz targets share: a private scratch directory per
// process, the input written to a file in it, and Qt's messages silenced.

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace fuzz {

inline void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// The scratch directory goes with the process, whatever the run left in it
// (a simulator's data folder, unpacked archives).
struct Scratch
{
    QString path;
    ~Scratch() { QDir(path).removeRecursively(); }
};

// Made once, readable by the owner only, silencing Qt's messages at the
// same time.
inline QString scratch()
{
    static const Scratch dir = [] {
        qInstallMessageHandler(quiet);
        const QString d = QDir::temp().filePath(QStringLiteral("kelvane-fuzz-%1").arg(::getpid()));
        QDir().mkpath(d);
        QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return Scratch{d};
    }();
    return dir.path;
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// The input as a file of the scratch directory.
inline QString asFile(const uint8_t *data, size_t size, const QString &name)
{
    const QString path = scratch() + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

} // namespace fuzz
