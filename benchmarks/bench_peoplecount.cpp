// The people-counting engine under load: 64 areas of one counting camera
// each, 20 crossings a second at every camera, for 60 s
// (KELVANE_BENCH_SECONDS shortens it). Prints the longest ingest lag (from
// a tick's due time to its commit), the simulator's CPU (the process's, the
// test thread only waiting) and whether the stored hourly totals hold
// every crossing made. Targets: lag under 1 s, under half a core, totals
// equal to the crossings made.

#include "benchmarks/peoplecountseed.h"
#include "dm/devicerecords.h"
#include "message/peoplecountmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "util/allocatortuning.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <cstdio>
#include <ctime>

namespace {

constexpr int kAreas = 64;
constexpr int kIntervalMs = 100;
constexpr int kCrossingsPerTick = 2; // 20 a second

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

qint64 storedPersons(SimFixture &fixture)
{
    qint64 n = 0;
    fixture.sim().runTables([&](SimTables &store) {
        store.table<SimFlowHour>(simcollection::kFlowHour).forEach(
                [&](const SimFlowHour &h) { n += h.get_entered() + h.get_left(); });
    });
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    AllocatorTuning::keepFreedMemory();
    QCoreApplication app(argc, argv);
    const int seconds = qEnvironmentVariableIsSet("KELVANE_BENCH_SECONDS")
                                ? qEnvironmentVariableIntValue("KELVANE_BENCH_SECONDS")
                                : 60;
    SimFixture fixture(QStringLiteral("empty"));
    if (!fixture.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(fixture.error()));
        return 2;
    }
    const int handle = fixture.login();
    if (handle <= 0)
        return 2;
    seedCountingAreas(fixture, kAreas);
    const qint64 before = storedPersons(fixture);

    TelvarSimPeopleCountPaceRequestMessage pace;
    pace.interval_ms = kIntervalMs;
    pace.crossings = kCrossingsPerTick;
    pace.positive_share = 50;
    TelvarSimPeopleCountPaceResponseMessage figures;
    DAX_SendReqAndRecvResp(handle, pace, figures);
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop wait;
    QTimer::singleShot(seconds * 1000, &wait, &QEventLoop::quit);
    wait.exec();
    pace.interval_ms = 0;
    DAX_SendReqAndRecvResp(handle, pace, figures);
    const double cpu = (cpuSeconds() - cpu0) / (double(wall.elapsed()) / 1000.0);
    const qint64 stored = storedPersons(fixture) - before;

    const bool lagOk = figures.get_max_lag_ms() < 1000;
    const bool cpuOk = cpu < 0.5;
    const bool totalsOk = stored == figures.get_crossings_made() && figures.get_crossings_made() > 0;
    std::printf("people counting engine: %d areas x %d crossings/s for %d s\n", kAreas,
                kCrossingsPerTick * 1000 / kIntervalMs, seconds);
    std::printf("  crossings made        %lld\n", static_cast<long long>(figures.get_crossings_made()));
    std::printf("  stored in the totals  %lld  (%s)\n", static_cast<long long>(stored), totalsOk ? "equal" : "DIFFER");
    std::printf("  longest ingest lag    %d ms  (target < 1000 ms) %s\n", figures.get_max_lag_ms(), lagOk ? "ok" : "MISSED");
    std::printf("  simulator CPU         %.2f of a core  (target < 0.5) %s\n", cpu, cpuOk ? "ok" : "MISSED");
    return lagOk && cpuOk && totalsOk ? 0 : 1;
}
