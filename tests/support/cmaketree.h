#pragma once

// A small CMake project written into a temporary folder (path below the
// folder -> text) and configured with the build's own CMake, for the tests
// of the configuration's checks: its exit code (-1 when it could not run or
// did not end within two minutes) and what it printed. The test defines
// KELVANE_CMAKE_COMMAND (target_compile_definitions, as tests/main does).

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

namespace KelvaneTest {

struct ConfiguredTree
{
    int exitCode = -1;
    QString output;
};

inline ConfiguredTree configureTree(const QTemporaryDir &dir, const QMap<QString, QString> &files,
                                    const QStringList &arguments = {})
{
    ConfiguredTree result;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = dir.filePath(QStringLiteral("tree/") + it.key());
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
            || file.write(it.value().toUtf8()) < 0)
            return result;
    }
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    cmake.start(QStringLiteral(KELVANE_CMAKE_COMMAND),
                QStringList{QStringLiteral("-S"), dir.filePath(QStringLiteral("tree")), QStringLiteral("-B"),
                            dir.filePath(QStringLiteral("build"))}
                        + arguments);
    if (!cmake.waitForFinished(120000))
        return result;
    result.exitCode = cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1;
    result.output = QString::fromUtf8(cmake.readAll());
    return result;
}

} // namespace KelvaneTest
