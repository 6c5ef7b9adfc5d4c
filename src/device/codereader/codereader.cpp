#include "device/codereader/codereader.h"

#include "common/optionalmodule.h"

#include <QtCore/QDebug>

namespace CodeReader {

#ifndef KELVANE_CODEREADER_BUILD_DIR
#define KELVANE_CODEREADER_BUILD_DIR ""
#endif

QStringList modulePaths()
{
    return optionalmodule::paths("codereader", "libkelvane_codereader.so", KELVANE_CODEREADER_BUILD_DIR);
}

namespace {

// Resolved once; the library stays loaded for the rest of the process.
KelvaneReadCodeFn readerFunction()
{
    static const KelvaneReadCodeFn function = [] {
        QString reason;
        const auto fn = reinterpret_cast<KelvaneReadCodeFn>(
                optionalmodule::resolve(modulePaths(), "kelvaneReadCode", "code reader", &reason));
        if (!fn)
            qWarning().noquote() << "CodeReader:" << reason;
        return fn;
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
