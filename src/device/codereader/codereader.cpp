#include "device/codereader/codereader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>

namespace CodeReader {

QStringList modulePaths()
{
    const QString name = QStringLiteral("libkelvane_codereader.so");
    QStringList paths{QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/codereader/") + name};
#ifdef KELVANE_CODEREADER_BUILD_DIR
    paths << QStringLiteral(KELVANE_CODEREADER_BUILD_DIR "/") + name;
#endif
    return paths;
}

namespace {

// Resolved once; the library stays loaded for the rest of the process.
KelvaneReadCodeFn readerFunction()
{
    static const KelvaneReadCodeFn function = [] {
        for (const QString &path : modulePaths()) {
            if (!QFileInfo::exists(path))
                continue;
            auto *library = new QLibrary(path);
            if (auto fn = reinterpret_cast<KelvaneReadCodeFn>(library->resolve("kelvaneReadCode")))
                return fn;
            qWarning().noquote() << "CodeReader: cannot load" << path << library->errorString();
            delete library;
        }
        qWarning() << "CodeReader: no code reader module in" << modulePaths();
        return KelvaneReadCodeFn(nullptr);
    }();
    return function;
}

} // namespace

Result readFile(const QString &path, QString *text)
{
    text->clear();
    const KelvaneReadCodeFn read = readerFunction();
    if (!read)
        return Result::NoReader;
    return read(path, text) ? Result::Read : Result::NoCode;
}

} // namespace CodeReader
