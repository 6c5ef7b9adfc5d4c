// Load figures of the computer and the second counter.

#include "util/system.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>

#include <sys/sysinfo.h>
#include <unistd.h>

// Checks the processor, memory and clock figures of System in two ways: against the running
// kernel, and against stat and meminfo files written to a temporary directory that stands in for
// /proc. Processor usage is a difference between two samples, so those tests call the same
// instance twice and the order of the calls matters. System is a single shared instance whose
// directory is static, which is why cleanup restores it after each test. Rejected or missing input
// must give false and zeroed figures, not old values.
class tst_System : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void cpuFiguresFromTheKernel();
    void cpuUsageBetweenSamples_data();
    void cpuUsageBetweenSamples();
    void memoryFiguresFromTheKernel();
    void memoryFigures_data();
    void memoryFigures();
    void missingStatisticsGiveNoFigures();
    void unknownServiceTypeGivesNoFigures();
    void lastUnInitReleasesTheFiles();
    void secondCountFollowsTheMonotonicClock();

private:
    static void writeFile(const QString &path, const QByteArray &text);
    static int openFileCount();
};

// Runs after failed tests too. Otherwise the next test would read from a temporary directory that
// has already been deleted.
void tst_System::cleanup()
{
    System::setProcDirectory(QString());
}

// Replaces the whole file, so a test can write its second sample over the first at the same path.
void tst_System::writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(text), qint64(text.size()));
}

// Lists the process's descriptors in /proc/self/fd; the System filter takes in sockets, pipes and
// devices as well. Only the difference between two counts is meaningful, as the test program has
// files of its own open.
int tst_System::openFileCount()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size();
}

void tst_System::cpuFiguresFromTheKernel()
{
    System *s = System::getInstance();
    QCOMPARE(System::getInstance(), s);
    QVERIFY(s->init());
    // 999 is no possible percentage, so a call that leaves the output untouched fails the range
    // check.
    unsigned int usage = 999, count = 0;
    QVERIFY(s->getSystemCpuInfo(usage, count, 0));
    QVERIFY(usage <= 100);
    QCOMPARE(long(count), sysconf(_SC_NPROCESSORS_ONLN));

    // Keep one processor busy for 400 ms (work, not waiting).
    QElapsedTimer busy;
    busy.start();
    // volatile keeps the compiler from removing a loop whose result is not used.
    volatile unsigned long spin = 0;
    while (busy.elapsed() < 400)
        ++spin;
    QVERIFY(s->getSystemCpuInfo(usage, count, 0));
    QVERIFY2(usage <= 100, qPrintable(QString::number(usage)));
    // One busy processor gives about 100 / count percent: 2 with 50 of them, but under 0.5 with
    // more than 200.
    if (count <= 50) // one busy processor of many rounds to 0 %
        QVERIFY2(usage >= 1, qPrintable(QString::number(usage)));
    s->unInit();
}

void tst_System::cpuUsageBetweenSamples_data()
{
    // Fields of the "cpu" line: user nice system idle iowait irq softirq
    // steal guest guest_nice, in ticks summed over the processors.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<uint>("firstUsage");  // the first figure: since boot
    QTest::addColumn<uint>("secondUsage"); // over the interval

    QTest::newRow("all idle") << QByteArray("100 0 100 200 0 0 0 0 0 0")
                              << QByteArray("100 0 100 1200 0 0 0 0 0 0") << 50u << 0u;
    QTest::newRow("fully busy") << QByteArray("100 0 100 200 0 0 0 0 0 0")
                                << QByteArray("700 0 500 200 0 0 0 0 0 0") << 50u << 100u;
    // Over the interval 100 + 50 + 50 = 200 ticks are busy and 600 idle, so 200 / 800 gives 25.
    QTest::newRow("quarter busy") << QByteArray("0 0 0 1000 0 0 0 0 0 0")
                                  << QByteArray("100 50 50 1600 0 0 0 0 0 0") << 0u << 25u;
    QTest::newRow("io wait counts as idle") << QByteArray("100 0 0 100 0 0 0 0 0 0")
                                            << QByteArray("100 0 0 100 800 0 0 0 0 0") << 50u << 0u;
    QTest::newRow("interrupts and steal count as busy")
        << QByteArray("100 0 0 100 0 0 0 0 0 0") << QByteArray("100 0 0 500 0 100 100 200 0 0") << 50u << 50u;
    // User and nice grow by 600 together and idle by 600, which gives 50. Adding the guest fields
    // again would make it 1200 of 1800, or 67.
    QTest::newRow("guest time is inside user time")
        << QByteArray("100 0 0 100 0 0 0 0 0 0") << QByteArray("400 300 0 700 0 0 0 0 300 300") << 50u << 50u;
    QTest::newRow("rounded to the nearest percent")
        << QByteArray("0 0 0 300 0 0 0 0 0 0") << QByteArray("200 0 0 400 0 0 0 0 0 0") << 0u << 67u;
    QTest::newRow("kernel with four fields") << QByteArray("100 0 100 200")
                                             << QByteArray("400 0 100 500") << 50u << 50u;
    // Only 10 ticks have passed, all of them busy. The interval alone would give 100, but the
    // earlier 50 is expected.
    QTest::newRow("too short an interval repeats the last figure")
        << QByteArray("100 0 100 200 0 0 0 0 0 0") << QByteArray("110 0 100 200 0 0 0 0 0 0") << 50u << 50u;
    // The first figure is 100 / 700, or 14. Idle and iowait together then fall from 600 to 500
    // while user gains 500, so busy time grows by more than the total of 400 and the figure has to
    // stop at 100.
    QTest::newRow("idle stepping back counts as busy")
        << QByteArray("100 0 0 100 500 0 0 0 0 0") << QByteArray("600 0 0 100 400 0 0 0 0 0") << 14u << 100u;
    // The total falls from 400 to 200 ticks, so there is no interval to divide by.
    QTest::newRow("processor gone offline repeats the last figure")
        << QByteArray("100 0 100 200 0 0 0 0 0 0") << QByteArray("100 0 0 100 0 0 0 0 0 0") << 50u << 50u;
}

void tst_System::cpuUsageBetweenSamples()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(uint, firstUsage);
    QFETCH(uint, secondUsage);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString stat = dir.filePath(QStringLiteral("stat"));
    // Two processors; the per-processor lines only count them.
    const QByteArray tail = "\ncpu0 1 0 0 1 0 0 0 0 0 0\ncpu1 1 0 0 1 0 0 0 0 0 0\nintr 5 1 2 2\nctxt 99\n";
    writeFile(stat, "cpu  " + before + tail);
    // The first figure of every row is expected to be the one since boot, although the instance is
    // shared. Setting the directory must therefore also drop the sample left by the row before.
    System::setProcDirectory(dir.path());
    System *s = System::getInstance();
    unsigned int usage = 999, count = 0;
    QVERIFY(s->getSystemCpuInfo(usage, count, 0));
    QCOMPARE(usage, firstUsage);
    QCOMPARE(count, 2u);

    writeFile(stat, "cpu  " + after + tail);
    QVERIFY(s->getSystemCpuInfo(usage, count, 0));
    QCOMPARE(usage, secondUsage);
}

void tst_System::memoryFiguresFromTheKernel()
{
    unsigned int total = 0, used = 0, available = 0;
    QVERIFY(System::getInstance()->getSystemMemoryInfo(total, used, available, 0));
    QVERIFY(total > used);
    QVERIFY(used > 0);
    QCOMPARE(quint64(used) + available, quint64(total));
    struct sysinfo info {};
    QCOMPARE(sysinfo(&info), 0);
    // sysinfo counts memory in blocks of mem_unit bytes, hence the conversion to KiB. The 64-bit
    // casts keep the product from overflowing.
    QCOMPARE(quint64(total), quint64(info.totalram) * info.mem_unit / 1024);
}

void tst_System::memoryFigures_data()
{
    QTest::addColumn<QByteArray>("meminfo");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("total"); // KiB
    QTest::addColumn<uint>("used");
    QTest::addColumn<uint>("available");

    QTest::newRow("kernel estimate of available memory")
        << QByteArray("MemTotal:       16384000 kB\nMemFree:         1000000 kB\n"
                      "MemAvailable:    4096000 kB\nBuffers:           20000 kB\nCached:          3000000 kB\n")
        << true << 16384000u << 12288000u << 4096000u;
    // Available is free + buffers + cached + reclaimable: 1000000 + 100000 + 2000000 + 400000 =
    // 3500000. SwapCached must stay out of it, so the field name has to match as a whole.
    QTest::newRow("old kernel without the estimate")
        << QByteArray("MemTotal:        8000000 kB\nMemFree:         1000000 kB\nBuffers:          100000 kB\n"
                      "Cached:          2000000 kB\nSwapCached:       500000 kB\nSReclaimable:     400000 kB\n")
        << true << 8000000u << 4500000u << 3500000u;
    // Available is cut to the total, which keeps used at 0 where 1000 - 1200 would wrap round.
    QTest::newRow("available above total") << QByteArray("MemTotal: 1000 kB\nMemAvailable: 1200 kB\n")
                                           << true << 1000u << 0u << 1000u;
    // 8589934592 is 2^33 and would become 0 if cut to 32 bits. Total and used are each limited on
    // their own, so used + available need not equal the total here.
    QTest::newRow("beyond 4 TiB saturates")
        << QByteArray("MemTotal: 8589934592 kB\nMemAvailable: 1024 kB\n") << true << UINT_MAX << UINT_MAX << 1024u;
    QTest::newRow("no total") << QByteArray("MemFree: 1000 kB\nMemAvailable: 1000 kB\n") << false << 0u << 0u << 0u;
    QTest::newRow("empty file") << QByteArray() << false << 0u << 0u << 0u;
}

void tst_System::memoryFigures()
{
    QFETCH(QByteArray, meminfo);
    QFETCH(bool, ok);
    QFETCH(uint, total);
    QFETCH(uint, used);
    QFETCH(uint, available);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("meminfo")), meminfo);
    System::setProcDirectory(dir.path());
    // Starting from 1 shows that the failing rows really write zeros.
    unsigned int t = 1, u = 1, a = 1;
    QCOMPARE(System::getInstance()->getSystemMemoryInfo(t, u, a, 0), ok);
    QCOMPARE(t, total);
    QCOMPARE(u, used);
    QCOMPARE(a, available);
}

void tst_System::missingStatisticsGiveNoFigures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    System::setProcDirectory(dir.path());
    System *s = System::getInstance();
    QVERIFY(!s->init());
    unsigned int a = 1, b = 1, c = 1;
    QVERIFY(!s->getSystemCpuInfo(a, b, 0));
    QCOMPARE(a + b, 0u);
    a = b = c = 1;
    QVERIFY(!s->getSystemMemoryInfo(a, b, c, 0));
    QCOMPARE(a + b + c, 0u);
    s->unInit();
}

// The real /proc is in use here, so the last argument alone causes the refusal: 0 is accepted
// elsewhere, 1 and -1 are not.
void tst_System::unknownServiceTypeGivesNoFigures()
{
    System *s = System::getInstance();
    unsigned int a = 1, b = 1, c = 1;
    QVERIFY(!s->getSystemCpuInfo(a, b, 1));
    QCOMPARE(a + b, 0u);
    a = b = c = 1;
    QVERIFY(!s->getSystemMemoryInfo(a, b, c, -1));
    QCOMPARE(a + b + c, 0u);
}

// Two init calls open two files in all, not two each, and the files stay open until the matching
// second unInit. The memory query at the end works without init and leaves no descriptor behind.
void tst_System::lastUnInitReleasesTheFiles()
{
    System *s = System::getInstance();
    const int before = openFileCount();
    QVERIFY(s->init());
    QVERIFY(s->init());
    QCOMPARE(openFileCount(), before + 2);
    s->unInit();
    QCOMPARE(openFileCount(), before + 2);
    s->unInit();
    QCOMPARE(openFileCount(), before);
    s->unInit(); // one too many changes nothing
    QCOMPARE(openFileCount(), before);

    unsigned int total = 0, used = 0, available = 0;
    QVERIFY(s->getSystemMemoryInfo(total, used, available, 0));
    QVERIFY(total > 0);
    QCOMPARE(openFileCount(), before);
}

void tst_System::secondCountFollowsTheMonotonicClock()
{
    QElapsedTimer clock; // monotonic too
    clock.start();
    const int first = System::getSecondCount();
    int previous = first;
    for (int i = 0; i < 100000; ++i) {
        const int now = System::getSecondCount();
        QVERIFY(now >= previous);
        previous = now;
    }

    QTimer later;
    later.setSingleShot(true);
    QSignalSpy elapsed(&later, &QTimer::timeout);
    later.start(1100);
    QVERIFY(elapsed.wait(5000));
    const int last = System::getSecondCount();
    const qint64 ms = clock.elapsed();
    // Whole seconds read 1100 ms apart differ by 1 or 2, depending on where within a second the
    // first reading fell. The bounds are therefore the elapsed time rounded down and rounded up.
    QVERIFY2(last - first >= int(ms / 1000) && last - first <= int((ms + 999) / 1000),
             qPrintable(QStringLiteral("%1 s counted in %2 ms").arg(last - first).arg(ms)));
}

QTEST_GUILESS_MAIN(tst_System)
#include "tst_system.moc"
