#include "common/optionalmodule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>

namespace optionalmodule {

QStringList paths(const char *folder, const char *file, const char *buildDir)
{
    const QString name = QLatin1String(file);
    QStringList out{QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/") + QLatin1String(folder)
                    + QLatin1Char('/') + name};
    if (buildDir && *buildDir)
        out << QLatin1String(buildDir) + QLatin1Char('/') + name;
    return out;
}

QFunctionPointer resolve(const QStringList &paths, const char *symbol, const char *what, QString *reason)
{
    QStringList tried;
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        auto *library = new QLibrary(path);
        if (QFunctionPointer fn = library->resolve(symbol))
            return fn;
        tried << library->errorString();
        delete library;
    }
    if (tried.isEmpty())
        tried << QStringLiteral("no %1 module in %2").arg(QLatin1String(what), paths.join(QLatin1String(", ")));
    *reason = tried.join(QLatin1String("; "));
    return nullptr;
}

} // namespace optionalmodule
