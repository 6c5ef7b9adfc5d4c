// kelvane-bench: how fast the SDK and the in-process simulator talk over
// loopback. One line per figure with its target and PASS/FAIL; "info" lines
// have no target and explain the others. Exit code 0 when every target is
// met, 1 when one is missed, 2 when the simulator cannot start.
//
//   kelvane-bench              every section, under fifteen seconds
//   kelvane-bench --only N,M   some sections: 1, 2, 3, 4 (the info section),
//                              5 (the round trip beside a raw loopback echo);
//                              they always run in the order 1, 5, 3, 2, 4
//   kelvane-bench --reduced    a tenth of the requests and three repeats, to
//                              run under valgrind --tool=callgrind
//
// Times are wall-clock (steady_clock). The simulator runs in a thread of this
// process, so client and server share the machine's cores.

#include "benchmarks/baselines/loopbackecho.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "message/devicemessages.h"
#include "message/sessionmessages.h"
#include "message/telvarwire.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simpage.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::Clock;
using bench::msBetween;


// Takes a copy: sorting must not reorder the caller's samples. p in [0, 1].
double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t index = std::min(samples.size() - 1, size_t(p * double(samples.size() - 1) + 0.5));
    return samples[index];
}

double median(const std::vector<double> &samples)
{
    return percentile(samples, 0.5);
}

double minimum(const std::vector<double> &samples)
{
    return samples.empty() ? 0 : *std::min_element(samples.begin(), samples.end());
}

using bench::Report;

// A page of the device list without channels; page_size 1 makes it the
// smallest request that reaches a real handler.
TelvarGetUserChannelRequestMessage listRequest(int pageSize)
{
    TelvarGetUserChannelRequestMessage request;
    request.set_flag(0);
    request.set_page_no(1);
    request.set_page_size(pageSize);
    return request;
}

struct SequentialRun
{
    int errors = 0;
    int firstError = 0;
    std::vector<double> latencies; // ms, one per request
    double totalMs = 0;

    double perSecond() const { return totalMs > 0 ? latencies.size() * 1000.0 / totalMs : 0; }
};

SequentialRun sequentialRequests(int handle, int pageSize, int warmUp, int count)
{
    const TelvarGetUserChannelRequestMessage request = listRequest(pageSize);
    SequentialRun run;
    for (int i = 0; i < warmUp; ++i) {
        TelvarGetUserChannelResponseMessage response;
        DAX_SendReqAndRecvResp(handle, request, response);
    }
    run.latencies.reserve(size_t(count));
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) {
        // A fresh response per call, as client code declares one per request.
        TelvarGetUserChannelResponseMessage response;
        const Clock::time_point t0 = Clock::now();
        const int code = DAX_SendReqAndRecvResp(handle, request, response);
        run.latencies.push_back(msBetween(t0, Clock::now()));
        if (code != 0 && run.errors++ == 0)
            run.firstError = code;
    }
    run.totalMs = msBetween(start, Clock::now());
    return run;
}

struct ParallelRun
{
    std::atomic<int> errors{0};
    std::atomic<int> firstError{0};
    double totalMs = 0;
    double slowestMs = 0; // the slowest single request of any client
};

// Every client thread waits at a common start so the clock covers only the
// overlapping work, not thread creation.
void parallelRequests(const std::vector<int> &handles, int perClient, ParallelRun &run)
{
    const TelvarGetUserChannelRequestMessage request = listRequest(1);
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    std::atomic<int> ready{0};
    std::vector<double> slowest(handles.size(), 0.0);
    std::vector<std::thread> clients;
    for (size_t c = 0; c < handles.size(); ++c) {
        clients.emplace_back([&, c] {
            ++ready;
            started.wait();
            for (int i = 0; i < perClient; ++i) {
                TelvarGetUserChannelResponseMessage response;
                const Clock::time_point t0 = Clock::now();
                const int code = DAX_SendReqAndRecvResp(handles[c], request, response);
                slowest[c] = std::max(slowest[c], msBetween(t0, Clock::now()));
                if (code != 0 && run.errors++ == 0)
                    run.firstError = code;
            }
        });
    }
    while (ready < int(handles.size()))
        std::this_thread::yield();
    const Clock::time_point start = Clock::now();
    go.set_value();
    for (std::thread &t : clients)
        t.join();
    run.totalMs = msBetween(start, Clock::now());
    run.slowestMs = *std::max_element(slowest.begin(), slowest.end());
}

// A device list as a large site has it: several kinds of device, names by
// building and floor, addresses in 10.0.0.0/8, locally administered MACs.
std::vector<TelvarDevice> makeDevices(int count, int groupId, const std::string &cipheredPassword)
{
    struct Kind
    {
        int typeCode;
        const char *uidPrefix;
        const char *model;
        const char *what;
    };
    static const Kind kinds[] = {
        {1, "ipc", "KV-IPC2431", "Camera"},
        {1, "ipc", "KV-IPC4K52", "Dome Camera"},
        {2, "nvr", "KV-NVR3608", "Recorder"},
        {14, "fcam", "KV-FC2231", "Face Camera"},
        {16, "lpr", "KV-LPR2216", "Plate Camera"},
        {18, "tcam", "KV-TC3617", "Thermal Camera"},
        {30, "acs", "KV-AC2104", "Door Controller"},
    };
    static const char *const buildings[] = {"North Gate", "Warehouse B", "Main Hall", "Car Park P2",
                                            "Logistics Office", "Container Yard", "Library East Wing"};
    std::vector<TelvarDevice> devices;
    devices.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const Kind &kind = kinds[i % int(std::size(kinds))];
        TelvarDevice d;
        d.device_uid = QStringLiteral("%1-%2")
                               .arg(QLatin1String(kind.uidPrefix))
                               .arg(i + 1, 6, 10, QLatin1Char('0'))
                               .toStdString();
        d.device_name = QStringLiteral("%1 Floor %2 %3 %4")
                                .arg(QLatin1String(buildings[(i / 7) % int(std::size(buildings))]))
                                .arg((i / 49) % 12 + 1)
                                .arg(QLatin1String(kind.what))
                                .arg(i % 100 + 1, 2, 10, QLatin1Char('0'))
                                .toStdString();
        d.device_type_id = kind.typeCode;
        // Host part 1-254: no network or broadcast address.
        d.device_ip = QStringLiteral("10.%1.%2.%3")
                              .arg(16 + i / (254 * 256))
                              .arg((i / 254) % 256)
                              .arg(i % 254 + 1)
                              .toStdString();
        d.device_port = kind.typeCode == 2 ? 37777 : 8000;
        d.device_mac = QStringLiteral("02:4b:56:%1:%2:%3")
                               .arg((i >> 16) & 0xff, 2, 16, QLatin1Char('0'))
                               .arg((i >> 8) & 0xff, 2, 16, QLatin1Char('0'))
                               .arg(i & 0xff, 2, 16, QLatin1Char('0'))
                               .toStdString();
        d.device_model = kind.model;
        d.device_authname = "admin";
        d.device_authpassword = cipheredPassword;
        d.access_protocol = 1 + i % 3;
        d.group_id = groupId;
        d.device_state = i % 11 == 0 ? 3 : 1;
        if (kind.typeCode == 14 || kind.typeCode == 16 || kind.typeCode == 18) {
            d.iau_id = 2 + i % 2;
            d.ai_detect = 1;
        }
        if (kind.typeCode == 30)
            d.input_number = 4;
        devices.push_back(std::move(d));
    }
    return devices;
}

TelvarGetUserChannelResponseMessage pageOf(const std::vector<TelvarDevice> &devices)
{
    TelvarGetUserChannelResponseMessage response;
    response.set_devices(devices);
    response.set_page_no(1);
    response.set_page_size(int(devices.size()));
    response.set_page_count(1);
    response.set_total_count(int(devices.size()));
    return response;
}

template<class Work>
std::vector<double> timeRepeated(int repeats, Work work)
{
    std::vector<double> samples;
    for (int i = 0; i < repeats; ++i) {
        const Clock::time_point t0 = Clock::now();
        work();
        samples.push_back(msBetween(t0, Clock::now()));
    }
    return samples;
}

struct Settings
{
    bool reduced = false;
    QList<int> only; // empty: every section
    int scale = 1;
    int clients = 8;
    int deviceCount = 10000; // the size the figure is about, even reduced
    int repeats = 10;
};

void benchSequential(Report &report, const Settings &s, int handle)
{
    report.section("1. sequential small synchronous requests, one handle "
                   "(GetUserChannel, page_size 1, no device stored)");
    const SequentialRun run = sequentialRequests(handle, 1, 200 / s.scale, 5000 / s.scale);
    report.info("requests", double(run.latencies.size()), "");
    report.info("latency median", median(run.latencies) * 1000, "us");
    report.info("latency p99", percentile(run.latencies, 0.99) * 1000, "us");
    report.exactly("errors", run.errors, "", 0);
    if (run.errors)
        std::printf("  first error code %d\n", run.firstError);
    report.atLeast("requests per second", run.perSecond(), "req/s", 5000);
}

// One small request's round trip beside a raw loopback echo of the same
// bytes each way (benchmarks/baselines/loopbackecho), in turns of a few
// hundred each so that both see the same load; the medians of all turns.
template<class Req, class Resp>
void roundTripVersusEcho(Report &report, const Settings &s, int handle, const Req &request, const std::string &what)
{
    Resp sample;
    if (DAX_SendReqAndRecvResp(handle, request, sample) != 0) {
        report.fail(what + ": the request failed");
        return;
    }
    const int requestBytes = telvar::wire::encodeMessage(telvar::wire::Request, 1, request).size();
    const int answerBytes = telvar::wire::encodeMessage(telvar::wire::Response, 1, sample).size();
    bench::baseline::LoopbackEcho echo(requestBytes, answerBytes);
    if (!echo.isOpen()) {
        report.fail(what + ": the echo's sockets");
        return;
    }
    const int turns = s.reduced ? 3 : 15;
    const int perTurn = s.reduced ? 100 : 400;
    std::vector<double> project;
    std::vector<double> raw;
    int errors = 0;
    for (int i = 0; i < 50; ++i) {
        Resp response;
        DAX_SendReqAndRecvResp(handle, request, response);
        echo.roundTrip();
    }
    for (int turn = 0; turn < turns; ++turn) {
        for (int i = 0; i < perTurn; ++i) {
            Resp response;
            const Clock::time_point t0 = Clock::now();
            if (DAX_SendReqAndRecvResp(handle, request, response) != 0)
                ++errors;
            project.push_back(msBetween(t0, Clock::now()) * 1000);
        }
        for (int i = 0; i < perTurn; ++i) {
            const Clock::time_point t0 = Clock::now();
            if (!echo.roundTrip())
                ++errors;
            raw.push_back(msBetween(t0, Clock::now()) * 1000);
        }
    }
    report.info(what + ": bytes sent / received", requestBytes, "B");
    report.info(what + ":   answer", answerBytes, "B");
    report.exactly(what + ": errors", errors, "", 0);
    report.versus(what + ", median round trip", median(project), median(raw), "us", 1.3);
}

void benchRoundTrip(Report &report, const Settings &s, int handle)
{
    report.section("5. small request round trip beside a raw loopback echo of the same bytes");
    roundTripVersusEcho<TelvarGetUserChannelRequestMessage, TelvarGetUserChannelResponseMessage>(
            report, s, handle, listRequest(1), "GetUserChannel page_size 1");
    roundTripVersusEcho<TelvarHeartbeatRequestMessage, TelvarHeartbeatResponseMessage>(
            report, s, handle, TelvarHeartbeatRequestMessage(), "Heartbeat");
}

void benchParallel(Report &report, const Settings &s, const std::vector<int> &handles)
{
    report.section("3. parallel clients: 8 threads, each with its own handle "
                   "(GetUserChannel, page_size 1, no device stored)");
    ParallelRun run;
    const int perClient = 1000 / s.scale;
    parallelRequests(handles, perClient, run);
    const int total = int(handles.size()) * perClient;
    report.info("requests", total, "");
    report.info("total time", run.totalMs, "ms");
    report.info("slowest single request", run.slowestMs, "ms");
    report.info("requests per second", run.totalMs > 0 ? total * 1000.0 / run.totalMs : 0, "req/s");
    report.exactly("errors", run.errors, "", 0);
    if (run.errors)
        std::printf("  first error code %d\n", run.firstError.load());
}

// Returns the devices as inserted (ids set), for the later sections.
std::vector<TelvarDevice> fillDeviceTable(Report &report, const Settings &s, SimFixture &fixture)
{
    report.section("setup: 10,000 devices in the simulator's device table");
    // Stored device passwords travel enciphered; one real token gives them their real length.
    std::vector<TelvarDevice> devices = makeDevices(s.deviceCount, 1, DAX_TransEncrypt("Kv#2024-site-admin"));
    int failures = 0;
    bool committed = false;
    double ms = 0;
    fixture.sim().runTables([&](SimTables &store) {
        auto &table = store.table<TelvarDevice>(simcollection::kDevice);
        const Clock::time_point t0 = Clock::now();
        committed = store.transaction([&] {
            for (TelvarDevice &d : devices) {
                if (table.insert(d) < 0)
                    ++failures;
            }
        });
        ms = msBetween(t0, Clock::now());
    });
    report.info("insert 10,000 devices in one transaction (simulator)", ms, "ms");
    if (!committed || failures) {
        report.fail("insert: " + std::string(committed ? "committed" : "not committed") + ", "
                    + std::to_string(failures) + " failed");
    }
    return devices;
}

void benchLargeResponse(Report &report, const Settings &s, SimFixture &fixture, int handle,
                        const std::vector<TelvarDevice> &devices)
{
    report.section("2. one response holding 10,000 devices (GetUserChannel, page_size 10000, flag 0)");
    const TelvarGetUserChannelRequestMessage request = listRequest(s.deviceCount);
    int errors = 0;
    // The first large answer is several times slower, mostly from first-touch
    // page faults on fresh heap memory on both sides: shown, not judged.
    double firstMs = 0;
    for (int i = 0; i < 2; ++i) {
        TelvarGetUserChannelResponseMessage warmUp;
        const Clock::time_point t0 = Clock::now();
        if (DAX_SendReqAndRecvResp(handle, request, warmUp) != 0)
            ++errors;
        if (i == 0)
            firstMs = msBetween(t0, Clock::now());
    }
    // A fresh response per repeat, freed after the clock stops: freeing 10,000
    // records is the caller's business, not the wire's. Freed at once, so the
    // next repeat reuses the memory as a client in its steady state does.
    std::vector<double> endToEnd;
    TelvarGetUserChannelResponseMessage received;
    for (int i = 0; i < s.repeats; ++i) {
        TelvarGetUserChannelResponseMessage response;
        const Clock::time_point t0 = Clock::now();
        const int code = DAX_SendReqAndRecvResp(handle, request, response);
        endToEnd.push_back(msBetween(t0, Clock::now()));
        if (code != 0)
            ++errors;
        if (i == s.repeats - 1)
            received = response;
    }

    // The same work in pieces, to show where the end-to-end time goes.
    // What the simulator's handler does: page over pointers into the table,
    // copy the page into the response.
    std::vector<double> serverCopy;
    fixture.sim().runTables([&](SimTables &store) {
        auto &table = store.table<TelvarDevice>(simcollection::kDevice);
        serverCopy = timeRepeated(s.repeats, [&] {
            std::vector<const TelvarDevice *> rows;
            table.forEach([&](const TelvarDevice &d) { rows.push_back(&d); });
            const SimPage<const TelvarDevice *> page = simPage(rows, 1, s.deviceCount);
            TelvarGetUserChannelResponseMessage response;
            for (const TelvarDevice *d : page.items)
                response.devices.push_back(*d);
            if (int(response.get_devices().size()) != s.deviceCount)
                ++errors;
        });
    });
    const TelvarGetUserChannelResponseMessage page = pageOf(received.get_devices());
    QByteArray body;
    const std::vector<double> encodeBody = timeRepeated(s.repeats, [&] { body = page.toCbor(); });
    QByteArray frame;
    const std::vector<double> encodeFrame = timeRepeated(s.repeats, [&] {
        frame = telvar::wire::encodeMessage(telvar::wire::Response, 1, page);
    });
    // As the SDK's reader thread sees it: 64 KiB reads, cut into frames, envelope read.
    telvar::wire::Envelope envelope;
    const std::vector<double> unframe = timeRepeated(s.repeats, [&] {
        telvar::wire::FrameReader reader;
        QByteArray payload;
        for (int at = 0; at < frame.size(); at += 64 * 1024)
            reader.append(frame.constData() + at, std::min(64 * 1024, frame.size() - at));
        envelope = telvar::wire::Envelope();
        if (!reader.next(payload) || !telvar::wire::decodeEnvelope(payload, envelope))
            ++errors;
    });
    const std::vector<double> decode = timeRepeated(s.repeats, [&] {
        TelvarGetUserChannelResponseMessage decoded;
        if (!decoded.fromCbor(envelope.body))
            ++errors;
    });
    const std::vector<double> copy = timeRepeated(s.repeats, [&] {
        const std::vector<TelvarDevice> copies(received.get_devices());
        if (int(copies.size()) != s.deviceCount)
            ++errors;
    });

    report.info("frame size", frame.size() / 1024.0 / 1024.0, "MiB");
    report.info("per device on the wire", double(body.size()) / s.deviceCount, "bytes");
    report.info("end to end, first call on the connection", firstMs, "ms");
    report.info("end to end, min", minimum(endToEnd), "ms");
    report.info("end to end, max", percentile(endToEnd, 1), "ms");
    report.info("server: handler, page copied into the response (median)", median(serverCopy), "ms");
    report.info("encode: body, toCbor (median)", median(encodeBody), "ms");
    report.info("encode: whole frame, encodeMessage (median)", median(encodeFrame), "ms");
    report.info("client: cut frame + read envelope (median)", median(unframe), "ms");
    report.info("client: decode body, fromCbor (median)", median(decode), "ms");
    report.info("copy + free 10,000 TelvarDevice, for scale (median)", median(copy), "ms");
    const double parts = median(serverCopy) + median(encodeFrame) + median(unframe) + median(decode);
    report.info("rest: socket transfer, wake-ups, frees (median - parts)", median(endToEnd) - parts, "ms");
    report.below("end to end, median", median(endToEnd), "ms", 30);
    report.exactly("errors", errors, "", 0);

    const std::vector<TelvarDevice> &got = received.get_devices();
    report.exactly("devices received", double(got.size()), "", s.deviceCount);
    report.exactly("total_count", received.get_total_count(), "", s.deviceCount);
    // Every record, not a sample: the comparison costs about a millisecond.
    // The server never hands a device's password out, so it is compared
    // without it.
    int mismatches = 0;
    for (size_t i = 0; i < std::min(got.size(), devices.size()); ++i) {
        TelvarDevice sent = devices[i];
        sent.set_device_authpassword(std::string());
        if (got[i] != sent && mismatches++ < 3)
            std::printf("  device %zu differs:\n    sent %s\n    got  %s\n", i, qPrintable(sent.toDebugString()),
                        qPrintable(got[i].toDebugString()));
    }
    report.exactly("received devices that differ from the inserted ones", mismatches, "", 0);
}

void benchSmallWithFullStore(Report &report, const Settings &s, int handle)
{
    report.section("info: small requests again, with 10,000 devices stored");
    const int count = 1000 / s.scale;
    for (int pageSize : {1, 100}) {
        const SequentialRun run = sequentialRequests(handle, pageSize, 20, count);
        const std::string prefix = "page_size " + std::to_string(pageSize) + ": ";
        report.info(prefix + "requests per second", run.perSecond(), "req/s");
        report.info(prefix + "latency median", median(run.latencies) * 1000, "us");
        if (run.errors)
            report.fail(prefix + std::to_string(run.errors) + " errors, first " + std::to_string(run.firstError));
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-bench", bench::Program::Console);
    QCoreApplication &app = program.app();
    // The simulator logs every sign-in; only warnings belong among the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false"));

    Settings s;
    const QStringList args = app.arguments();
    s.reduced = args.contains(QStringLiteral("--reduced"));
    const int onlyAt = args.indexOf(QStringLiteral("--only"));
    if (onlyAt > 0 && onlyAt + 1 < args.size()) {
        for (const QString &n : args.at(onlyAt + 1).split(QLatin1Char(',')))
            s.only << n.toInt();
    }
    if (s.reduced) {
        s.scale = 10;
        s.repeats = 3;
    }
    const auto wanted = [&](int section) { return s.only.isEmpty() || s.only.contains(section); };

    DAX_SetRequestTimeoutMs(5000);
    Report &report = program.report();

    std::printf("kelvane-bench%s: SDK <-> in-process simulator on loopback\n", s.reduced ? " (reduced)" : "");
    std::printf("  %-56s %11u\n", "hardware threads (std::thread::hardware_concurrency)",
                std::thread::hardware_concurrency());

    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    // login() is not thread safe: every handle is made here, before any client thread runs.
    std::vector<int> handles;
    for (int i = 0; i < s.clients; ++i) {
        const int handle = fixture.login();
        if (handle <= 0)
            return program.fail("login %d failed with %d", i + 1, handle);
        handles.push_back(handle);
    }
    const int handle = handles.front();

    // 1, 5 and 3 run on an empty device table, so they measure the wire rather than the handler.
    if (wanted(1))
        benchSequential(report, s, handle);
    if (wanted(5))
        benchRoundTrip(report, s, handle);
    if (wanted(3))
        benchParallel(report, s, handles);
    if (wanted(2) || wanted(4)) {
        const std::vector<TelvarDevice> devices = fillDeviceTable(report, s, fixture);
        if (wanted(2))
            benchLargeResponse(report, s, fixture, handle, devices);
        if (wanted(4))
            benchSmallWithFullStore(report, s, handle);
    }

    fixture.stop();
    return program.finish();
}
