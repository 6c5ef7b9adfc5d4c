#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtTest/QTest>

#include <functional>

namespace KelvaneTest {

// Isolates the test's configuration directory (QStandardPaths test mode) and
// turns Qt's "No matching signal for on_..." warnings into failures, because a
// misspelt by-name slot otherwise only logs. Call from initTestCase().
void initTestEnvironment();

// A QTemporaryDir template (name, "-p" and this process's id, "-XXXXXX") in a
// folder in memory where the system has one, else in the temporary folder:
// seeding a demo writes well over a thousand files, which is slow on a busy
// disk. The first call of a process removes what gone processes left there.
QString memoryDirTemplate(const QString &name);

// A test that crashes, or that ctest kills at its time-out, never runs its
// QTemporaryDir destructors, and a folder in memory it leaves holds a seeded
// demo (tens of megabytes) until the machine restarts. Removes the folders in
// base made by memoryDirTemplate whose process is gone.
void removeMemoryDirsOfGoneProcesses(const QString &base);

// size random bytes, for files whose content a transfer must keep whole.
QByteArray randomBytes(int size);
// Writes data to path, its folder made first; true when all of it was written.
bool writeFile(const QString &path, const QByteArray &data);
// The file's content, or "<missing>" when it cannot be read.
QByteArray readFile(const QString &path);

// Processes events until pred holds or timeoutMs passes; true when it held.
inline bool waitUntil(const std::function<bool()> &pred, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(1);
    }
    return true;
}

} // namespace KelvaneTest
