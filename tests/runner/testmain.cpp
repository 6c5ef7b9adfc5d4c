// main() of every test executable: runs the one class named on the command
// line, as CTest's "<executable> tst_<name> [QtTest options]" asks, or the
// only class of an executable that has one.

#include "testregistryentries.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

// The test's name is its file's ("tst_lockscreen" for tst_lockscreen.cpp),
// which CTest uses too.
QString testName(const KelvaneTestRunner::Entry &entry)
{
    return QFileInfo(QString::fromLocal8Bit(entry.file)).completeBaseName();
}

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s <test> [QtTest options]\ntests:\n", program);
    for (const KelvaneTestRunner::Entry &entry : KelvaneTestRunner::entries())
        std::fprintf(stderr, "  %s (%s)\n", qPrintable(testName(entry)), entry.className);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<KelvaneTestRunner::Entry> &entries = KelvaneTestRunner::entries();
    const KelvaneTestRunner::Entry *chosen = nullptr;
    if (argc > 1 && argv[1][0] != '-') {
        const QString wanted = QString::fromLocal8Bit(argv[1]);
        for (const KelvaneTestRunner::Entry &entry : entries) {
            if (testName(entry) == wanted || wanted == QLatin1String(entry.className))
                chosen = &entry;
        }
        if (!chosen) {
            std::fprintf(stderr, "%s: no test %s\n", argv[0], argv[1]);
            return usage(argv[0]);
        }
        // QtTest reads its own options from what follows.
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        argv[--argc] = nullptr;
    } else if (entries.size() == 1) {
        chosen = &entries.front();
    } else {
        return usage(argv[0]);
    }
    // The name a test had when it was a program of its own: QStandardPaths'
    // test mode keeps each application's configuration apart by it, so
    // classes running in parallel never share a configuration folder.
    QCoreApplication::setApplicationName(testName(*chosen));
    return chosen->run(argc, argv);
}
