// The allocator set up as the programs set it up: threads that come and go
// share the kept memory instead of each keeping an arena of its own.

#include "util/allocatortuning.h"

#include <QtTest/QtTest>

#include <malloc.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>
#include <thread>
#include <vector>

namespace {

// The arenas malloc_info reports, the main one included.
int arenaCount()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    if (!out)
        return -1;
    malloc_info(0, out);
    std::fclose(out);
    const QByteArray info(text, int(size));
    std::free(text);
    return info.count("<heap nr=");
}

// The process's resident memory, MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

} // namespace

class tst_AllocatorTuning : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void threadsShareTwoArenas();
    void freedMemoryGoesBackWhenAsked();
};

void tst_AllocatorTuning::threadsShareTwoArenas()
{
    AllocatorTuning::keepFreedMemory();
    const int before = arenaCount();
    QVERIFY(before >= 1);
    // Sixteen threads allocating at once, as streaming threads and transfer
    // workers do; each would otherwise take an arena of its own.
    constexpr int kThreads = 16;
    std::mutex mutex;
    std::condition_variable allocated;
    std::condition_variable release;
    int ready = 0;
    bool done = false;
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            void *block = std::malloc(256 * 1024 - 64);
            std::memset(block, 1, 1024);
            std::unique_lock<std::mutex> lock(mutex);
            ++ready;
            allocated.notify_all();
            release.wait(lock, [&] { return done; });
            lock.unlock();
            std::free(block);
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        allocated.wait(lock, [&] { return ready == kThreads; });
    }
    const int during = arenaCount();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    release.notify_all();
    for (std::thread &t : threads)
        t.join();
    QVERIFY2(during <= qMax(before, 2), qPrintable(QStringLiteral("%1 arenas, %2 before").arg(during).arg(before)));
}

void tst_AllocatorTuning::freedMemoryGoesBackWhenAsked()
{
    AllocatorTuning::keepFreedMemory();
    // 64 MiB of heap blocks written and freed but the last: the allocator
    // keeps them resident for reuse, below its block at the top.
    constexpr int kBlocks = 256;
    constexpr size_t kBlock = 256 * 1024;
    std::vector<void *> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::malloc(kBlock));
        QVERIFY(blocks.back());
        std::memset(blocks.back(), 1, kBlock);
    }
    for (int i = 0; i < kBlocks - 1; ++i)
        std::free(blocks[size_t(i)]);
    const double kept = residentMiB();
    QVERIFY(kept > 0);
    AllocatorTuning::releaseFreedMemory();
    const double released = residentMiB();
    std::free(blocks.back());
    QVERIFY2(kept - released > 48, qPrintable(QStringLiteral("%1 MiB before, %2 after").arg(kept).arg(released)));
}

QTEST_GUILESS_MAIN(tst_AllocatorTuning)
#include "tst_allocatortuning.moc"
