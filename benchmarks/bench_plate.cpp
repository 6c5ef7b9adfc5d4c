// The person and vehicle search over half a million structured snapshots
// on the demo's two analysis servers: a page's answer under a narrow and a
// broad filter, the time until a page's 50 cards show with their pictures
// (pictures drawn on the first fetch, then cached), and the GUI thread's
// longest stall (the largest gap between two ticks of a 1 ms timer).

#include "benchmarks/benchsupport.h"
#include "clientlib/ai/daxclientaiplatemanager.h"
#include "clientlib/core/clientsession.h"
#include "message/platemessages.h"
#include "plate/personcarsearchwidget.h"
#include "sim/handlers/plate.h"
#include "sim/records/structsnaprecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QPushButton>

#include <set>

using bench::Clock;
using bench::msBetween;

namespace {
constexpr int kSnapshots = 500000;
constexpr double kPageTargetMs = 200;
constexpr double kColdCardsTargetMs = 2000;
constexpr double kCachedCardsTargetMs = 500;
constexpr double kStallTargetMs = 100;
// Stored snap times and query bounds share this format. Its zero-padded fields run from year to
// second, so text order is also time order.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-plate-bench");
    program.header("person and vehicle search over %d structured snapshots on two analysis servers", kSnapshots);
    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return 2;
    bench::Report &report = program.report();

    // The demo's snapshots copied over a month until there are kSnapshots.
    std::vector<std::string> cameras;
    bool stored = true;
    const auto seedStart = Clock::now();
    // The lambda sets stored and cameras, which are read right after the call, so it must have run
    // by the time runTables returns.
    program.fixture().sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimStructSnap>(simcollection::kStructSnap);
        std::vector<SimStructSnap> templates;
        std::set<std::string> seen;
        // The templates are copied out before anything is inserted, so the loop below draws on a
        // fixed set while the table grows.
        table.forEach([&](const SimStructSnap &s) {
            templates.push_back(s);
            seen.insert(s.get_info().get_channel_uid());
        });
        cameras.assign(seen.begin(), seen.end());
        // No templates would make the modulo in the copy loop divide by zero.
        if (templates.empty()) {
            stored = false;
            return;
        }
        const QDateTime now = QDateTime::currentDateTime();
        // The demo's own rows count toward the total. If the table already held more, toAdd would
        // be negative and nothing would be added.
        const int toAdd = kSnapshots - table.count();
        stored = store.transaction([&] {
            for (int n = 0; n < toAdd; ++n) {
                SimStructSnap s = templates[size_t(n) % templates.size()];
                // The copy still carries its template's id here; unsetting it keeps the copies
                // from sharing one.
                s.id = telvar::kUnsetInt;
                // Copies step back from now by 5 s: copy 0 is now, copy 17,280 is one day old. The
                // last of at most 500,000 lies 2,499,995 s back, about 28.9 days, so the modulo
                // would wrap only from copy 518,400 on.
                s.info.snap_time = now.addSecs(-(qint64(n) * 5 % (30 * 24 * 3600))).toString(QLatin1String(kTimeFormat)).toStdString();
                table.insert(s);
            }
        });
    });
    if (!stored)
        return program.fail("the snapshots could not be stored");
    report.section("setup:");
    report.info("snapshots stored", double(kSnapshots), "rows");
    report.info("storing them", msBetween(seedStart, Clock::now()) / 1000.0, "s");

    // 1. A page's answer.
    report.section("1. one page of 50, newest first");
    auto *ai = DAXClientAIPlateManager::instance();
    const long handle = ClientSession::getCurClientHandle();
    const QDateTime now = QDateTime::currentDateTime();
    // Sets the widest request first, then lets narrow add to it or override it. Only the search
    // call itself is timed. A false return means that the call failed; a slow answer is reported
    // and the run goes on.
    const auto page = [&](const char *name, int imageType, const std::function<void(TelvarGetSnapInfoRequestMessage &)> &narrow) {
        TelvarGetSnapInfoRequestMessage req;
        // Thirty days back takes in the oldest copy, and the end a day ahead leaves room for the
        // newest.
        req.setBeginTime(now.addDays(-30).toString(QLatin1String(kTimeFormat)).toStdString());
        req.setEndTime(now.addDays(1).toString(QLatin1String(kTimeFormat)).toStdString());
        req.setImageTypeList({imageType});
        req.setChnUIDList(cameras);
        narrow(req);
        TelvarGetSnapInfoResponseMessage resp;
        const auto start = Clock::now();
        const bool ok = ai->searchSnapInfo(handle, req, resp);
        const double ms = msBetween(start, Clock::now());
        if (!ok)
            return false;
        report.info(std::string(name) + ": total", double(resp.get_total_count()), "rows");
        report.below(std::string(name) + ": answer", ms, "ms", kPageTargetMs);
        return true;
    };
    if (!page("broad (every vehicle of a month)", 4, [](TelvarGetSnapInfoRequestMessage &) {}))
        return program.fail("the broad page failed");
    // The later setBeginTime replaces the month's start. One day holds about 86,400 / 5 = 17,280
    // copies, which the colour and type then cut down further.
    if (!page("narrow (red buses, one day)", 4, [&](TelvarGetSnapInfoRequestMessage &r) {
            TelvarRetrievalVehicle v;
            v.colors = {5};
            v.vehicle_type = 3;
            r.setVehicle(v);
            r.setBeginTime(now.addDays(-1).toString(QLatin1String(kTimeFormat)).toStdString());
        }))
        return program.fail("the narrow page failed");
    if (!page("narrow (women on bicycles)", 2, [](TelvarGetSnapInfoRequestMessage &r) {
            TelvarRetrievalPerson p;
            p.gender = 2;
            p.cycling = {2};
            r.setPerson(p);
        }))
        return program.fail("the person page failed");

    // 2. The page: 50 cards with their pictures, cold (drawn by the
    // simulator on the first fetch) and cached (the same page again).
    report.section("2. the page, 50 cards with pictures");
    PersonCarSearchWidget widget;
    widget.resize(1600, 1000);
    widget.show();
    QCoreApplication::processEvents();
    // Seven days hold about 120,960 copies, far more than one page needs.
    widget.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"))->setDateTime(now.addDays(-7));
    bench::StallMeter stalls;
    // Times one search from the query to searchFinished. The signal is connected before the query,
    // so even an immediate finish is seen. A timeout is still reported, as about 60,000 ms, and
    // then returns false.
    const auto run = [&](const char *name, double target) {
        bool finished = false;
        const auto c = QObject::connect(&widget, &PersonCarSearchWidget::searchFinished, [&] { finished = true; });
        const auto start = Clock::now();
        widget.slot_FuzzyQuery();
        QElapsedTimer limit;
        limit.start();
        while (!finished && limit.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The slot writes to the local variable finished, so it must be gone before this lambda
        // returns.
        QObject::disconnect(c);
        const double ms = msBetween(start, Clock::now());
        report.info(std::string(name) + ": cards", double(widget.cards().size()), "cards");
        report.below(std::string(name) + ": 50 cards shown", ms, "ms", target);
        return finished;
    };
    stalls.start();
    // The order matters: this run fetches the pictures that the cached run expects to find. One
    // stall meter spans both runs, so the gap reported at the end is the longest of the two.
    if (!run("cold", kColdCardsTargetMs))
        return program.fail("the cold search did not end");
    if (!run("cached", kCachedCardsTargetMs))
        return program.fail("the cached search did not end");
    stalls.stop();
    report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", kStallTargetMs);
    return program.finish();
}
