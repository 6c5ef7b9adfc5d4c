// libFuzzer target: an archive to unpack is unpacked inside its target
// directory or refused whole, never a crash; nothing lands outside.

#include "common/telvarfilezippath.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString archive = fuzz::asFile(data, size, QStringLiteral("input.zip"));
    const QString target = fuzz::scratch() + QStringLiteral("/out");
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    TelvarFileZipPath zip;
    zip.unzipFileToDirectory(QFile::encodeName(archive).constData(), QFile::encodeName(target).constData());
    // Only the target and the archive may be in the scratch directory.
    const QStringList left = QDir(fuzz::scratch()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (left.size() > 2)
        std::abort();
    return 0;
}
