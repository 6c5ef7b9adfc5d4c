// kelvane-simlimits-bench: what one request or one user can make the
// simulator hold (in-process, the demo seed).
//
// 1. A plate camera's list batches: 1,000 plates added to a camera holding
//    9,000 (reaching its 10,000) and 1,000 removed from it at 10,000, ten
//    rounds, the median of each beside the same batch checked by key and
//    written into an indexed SQLite table in the same run (ratio target 2),
//    and another client's p99 meanwhile (target under 60 ms: a request that
//    comes during a batch waits for it).
// 2. One user's quota under names asked ahead: eight names first, then eight
//    uploads of 200 MiB opened at once: uploads the server takes (target 1),
//    the bytes it holds for the user (target at most its 256 MiB), and the
//    names a user is handed before the bound of unused names (target 512).
// Exit code 0 when every target is met, 1 when one is missed, 2 when the
// simulator cannot start.

#include "benchmarks/baselines/sqlitebatch.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/platemessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/simserver.h"
#include "sim/store/simtable.h"
#include "message/filemessages.h"
#include "sim/simuploads.h"
#include "tests/support/rawwire.h"
#include "tests/support/simfixture.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

using bench::Clock;
using bench::msBetween;

constexpr int kBatch = 1000;
constexpr int kHeld = 9000;
constexpr int kRounds = 10;

double percentile(std::vector<double> samples, double p)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[size_t(double(samples.size() - 1) * p)];
}

// A small request's milliseconds on handle until stop, one after another.
std::vector<double> latenciesUntil(int handle, const std::atomic<bool> &stop)
{
    std::vector<double> out;
    while (!stop) {
        const auto start = Clock::now();
        TelvarGetRoleResponseMessage resp;
        if (DAX_SendReqAndRecvResp(handle, TelvarGetRoleRequestMessage(), resp, 10000) != 0)
            out.push_back(10000);
        else
            out.push_back(msBetween(start, Clock::now()));
    }
    return out;
}

std::vector<double> latencies(int handle, int count)
{
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        TelvarGetRoleResponseMessage resp;
        DAX_SendReqAndRecvResp(handle, TelvarGetRoleRequestMessage(), resp, 10000);
        out.push_back(msBetween(start, Clock::now()));
    }
    return out;
}

// Plates "BK<n>" n = first .. first + count - 1, on the white list.
int plateBatch(int handle, int camera, int operation, int first, int count)
{
    TelvarVehiclePlateOperateRequestMessage req;
    TelvarVehiclePlateInfoList list;
    list.operation = operation;
    for (int n = first; n < first + count; ++n) {
        TelvarVehiclePlateInfo p;
        p.plateNumber = "BK" + std::to_string(100000 + n);
        p.listType = 1;
        p.beginTime = "2025-01-01 00:00:00";
        p.endTime = "2030-01-01 00:00:00";
        list.plates.push_back(p);
    }
    req.setVPlateInfoList(list);
    req.deviceId = camera;
    TelvarVehiclePlateOperateResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp, 60000);
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Program program(argc, argv, "kelvane-simlimits-bench", bench::Program::Console);
    bench::Report &report = program.report();
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    const int admin = fixture.login();
    const int other = fixture.login(QStringLiteral("operator"));
    if (admin < 1 || other < 1)
        return program.fail("cannot sign in");
    const double quietP99 = percentile(latencies(other, 300), 0.99);

    report.section("1. A plate camera's list: 1,000-plate batches at 10,000 plates");
    {
        // An online plate camera, filled to kHeld plates of ours beside what
        // the demo lists there.
        int camera = 0;
        int listed = 0;
        fixture.sim().runTables([&](SimTables &store) {
            store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
                if (!camera && d.get_device_state() == 1 && DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Plate))
                    camera = d.get_id();
            });
        });
        if (!camera)
            return program.fail("no plate camera online");
        TelvarVehiclePlateCountRequestMessage countReq;
        countReq.deviceId = camera;
        countReq.searchInfo.listType = -1;
        TelvarVehiclePlateCountResponseMessage counted;
        if (DAX_SendReqAndRecvResp(admin, countReq, counted) == 0)
            listed = counted.count;
        for (int first = listed; first < kHeld; first += kBatch)
            plateBatch(admin, camera, 0, first, qMin(kBatch, kHeld - first));
        // Rounds of a batch added and removed again, another client asking
        // all the while.
        std::atomic<bool> stop{false};
        std::vector<double> loaded;
        std::thread watcher([&] { loaded = latenciesUntil(other, stop); });
        std::vector<double> adds;
        std::vector<double> removes;
        int failed = 0;
        for (int round = 0; round < kRounds; ++round) {
            auto start = Clock::now();
            failed += plateBatch(admin, camera, 0, kHeld, kBatch) != 0 ? 1 : 0;
            adds.push_back(msBetween(start, Clock::now()));
            start = Clock::now();
            failed += plateBatch(admin, camera, 1, kHeld, kBatch) != 0 ? 1 : 0;
            removes.push_back(msBetween(start, Clock::now()));
        }
        stop = true;
        watcher.join();
        const double addMs = percentile(adds, 0.5);
        const double removeMs = percentile(removes, 0.5);
        report.info("quiet p99", quietP99, "ms");
        report.exactly("batches refused", failed, "", 0);

        bench::baseline::SqliteBatch baseline(96);
        if (!baseline.isOpen())
            return program.fail("the baseline's table cannot be made");
        for (int first = 0; first < kHeld; first += kBatch)
            baseline.add(1, first, kBatch);
        std::vector<double> baselineAdds;
        std::vector<double> baselineRemoves;
        for (int round = 0; round < kRounds; ++round) {
            auto start = Clock::now();
            const bool added = baseline.add(1, kHeld, kBatch);
            baselineAdds.push_back(msBetween(start, Clock::now()));
            start = Clock::now();
            const bool removed = baseline.remove(1, kHeld, kBatch);
            baselineRemoves.push_back(msBetween(start, Clock::now()));
            if (!added || !removed)
                return program.fail("the baseline's batches failed");
        }
        const double baselineAddMs = percentile(baselineAdds, 0.5);
        const double baselineRemoveMs = percentile(baselineRemoves, 0.5);
        report.versus("1,000 added to 9,000", addMs, baselineAddMs, "ms", 2);
        report.versus("1,000 removed from 10,000", removeMs, baselineRemoveMs, "ms", 2);
        report.info("another client's requests meanwhile", double(loaded.size()), "");
        report.info("another client's longest wait meanwhile", percentile(loaded, 1.0), "ms");
        // A request that comes during a batch waits for it: at most about one batch.
        report.below("another client's p99 meanwhile", percentile(loaded, 0.99), "ms", 60);
    }

    report.section("2. One user's quota: eight names first, then eight 200 MiB uploads");
    {
        using KelvaneTest::answerOn;
        using KelvaneTest::connectRaw;
        using KelvaneTest::frameOf;
        auto session = connectRaw(fixture.port());
        const auto signedIn = session ? answerOn(*session, frameOf(KelvaneTest::loginOf(fixture, QStringLiteral("operator"))))
                                      : telvar::wire::Envelope();
        TelvarLoginResponseMessage login;
        if (!session || signedIn.code != 0 || !login.fromCbor(signedIn.body))
            return program.fail("the operator cannot sign in on a raw connection");
        TelvarFileUploadNameRequestMessage ask;
        ask.set_folder("faces");
        ask.set_suffix("jpg");
        std::vector<std::string> names;
        for (int i = 0; i < 8; ++i) {
            const auto env = answerOn(*session, frameOf(ask));
            TelvarFileUploadNameResponseMessage name;
            if (env.code == 0 && name.fromCbor(env.body))
                names.push_back(name.get_remote_name());
        }
        report.info("names handed out", double(names.size()), "");
        std::vector<std::unique_ptr<QTcpSocket>> uploads;
        int opened = 0;
        for (const std::string &name : names) {
            auto file = connectRaw(fixture.port());
            TelvarFileOpenRequestMessage open;
            open.set_session_token(login.get_session_token());
            open.set_direction(1);
            open.set_remote_name(name);
            open.set_file_size(qint64(200) * 1024 * 1024);
            if (file && answerOn(*file, frameOf(open)).code == 0)
                ++opened;
            uploads.push_back(std::move(file));
        }
        qint64 held = 0;
        fixture.sim().run([&](SimServer &server) { held = SimUploads::of(server).heldBytes("operator"); });
        report.exactly("200 MiB uploads the server opened", opened, "", 1);
        report.below("bytes held for the user", double(held) / (1024 * 1024), "MiB", 256.01);
        uploads.clear();
        // The names bound: a second session of the same user asks until refused.
        auto other = connectRaw(fixture.port());
        if (!other || answerOn(*other, frameOf(KelvaneTest::loginOf(fixture, QStringLiteral("operator")))).code != 0)
            return program.fail("the operator cannot sign in again");
        int handed = int(names.size());
        for (int i = 0; i < 2 * SimUploads::kMaxUnusedNames && answerOn(*other, frameOf(ask)).code == 0; ++i)
            ++handed;
        report.exactly("names no upload used, handed to one user", handed, "", SimUploads::kMaxUnusedNames);
    }
    return program.finish();
}
