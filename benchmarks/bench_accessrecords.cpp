// Access records at scale: 1,000,000 stored records (--reduced: 100,000) on
// 64 doors of 16 controllers over 30 days. Detail pages 2, the middle one
// and the last under a door and time filter, the same with a card, and a
// month's summary of one door, each asked through the SDK beside the same
// page of an indexed SQLite table of as many rows (interleaved, medians of
// 7). Then the live door page with the 64 doors ticked while the simulator
// plays 100 events a second for 60 s (--reduced: 10 s): the longest stall of
// the GUI thread, the mean cost of one live record on the page, and the
// growth of the resident memory; the page's opening (its first paints of
// the doors) is measured on its own before the events start, and a tree
// refresh with its door reload (what a controller's change starts) while
// they go on.
// Built with: baselines/sqlitelistpage.cpp Qt5::Sql

#include "access/live/accesscontrollivewidget.h"

#include "benchmarks/accessseed.h"
#include "benchmarks/baselines/sqlitelistpage.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientsession.h"
#include "dm/accessrecordrecords.h"
#include "message/accessrecordmessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstring>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kControllers = 16;
constexpr int kDoorsEach = 4;
constexpr int kDoors = kControllers * kDoorsEach;
constexpr int kDays = 30;
constexpr int kPageSize = 50;
constexpr int kRuns = 7;
constexpr double kPageRatio = 2;
constexpr double kStallMs = 16;
constexpr double kGrowthMiB = 16;
constexpr int kEventsPerSecond = 100;
const QString kFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double residentMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

// The record i: door i % 64, time spread evenly over the 30 days.
struct Spread
{
    QDateTime first;
    int count;
    QDateTime timeOf(int i) const { return first.addSecs(qint64(i / kDoors) * kDays * 86400 / (count / kDoors)); }
    std::string card(int i) const { return std::to_string(100000 + (i % 997)); }
};

} // namespace

int main(int argc, char **argv)
{
    bool reduced = false;
    for (int i = 1; i < argc; ++i)
        reduced = reduced || std::strcmp(argv[i], "--reduced") == 0;
    const int count = reduced ? 100000 : 1000000;
    const int liveSeconds = reduced ? 10 : 60;
    bench::Program program(argc, argv, "kelvane-accessrecords-bench");
    program.header("%d access records on %d doors over %d days; the live page at %d events a second for %d s", count,
                   kDoors, kDays, kEventsPerSecond, liveSeconds);
    if (!program.startSimulator(QStringLiteral("empty"), true))
        return bench::kNotStarted;
    std::vector<std::pair<int, std::string>> doors;
    bench::seedDoorControllers(program.fixture(), kControllers, kDoorsEach,
                               [&](SimStore &, const TelvarDevice &d, const TelvarChannel &c) {
                                   doors.emplace_back(d.get_id(), c.get_channel_uid());
                               });
    const QDateTime now = QDateTime::currentDateTime();
    const Spread spread{now.addDays(-kDays), count};
    Report &report = program.report();
    report.section("setup: the records stored");
    const Clock::time_point seeded = Clock::now();
    program.fixture().sim().runStore([&](SimStore &store) {
        const int batch = 10000;
        for (int from = 0; from < count; from += batch) {
            store.transaction([&] {
                for (int i = from; i < std::min(count, from + batch); ++i) {
                    const auto &door = doors[size_t(i % kDoors)];
                    ST_MSGACAccessControlRecordDetail r;
                    r.recordTime = spread.timeOf(i).toString(kFormat).toStdString();
                    r.cardNumber = spread.card(i);
                    r.recordType = 1;
                    r.statusCode = i % 10 == 0 ? 12 : 1;
                    r.personId = 1 + i % 997;
                    r.doorName = "door";
                    r.deviceName = "controller";
                    simaccess::storeAccessRecord(store, door.second, door.first, 1 + i % 2, r);
                }
            });
        }
    });
    report.info("records stored", msBetween(seeded, Clock::now()) / 1000.0, "s");
    if (!program.signIn())
        return bench::kNotStarted;
    const int handle = ClientSession::getCurClientHandle();

    bench::baseline::SqliteListPage baseline(count, 200, [&](int i, QString *time, qint64 *key) {
        *time = spread.timeOf(i).toString(kFormat);
        *key = i % kDoors;
    });
    if (!baseline.isOpen())
        return program.fail("the SQLite baseline did not open");

    // 1. Detail pages of one door over the 30 days, with and without a card.
    const std::string door = doors.front().second;
    const QString from = spread.first.toString(kFormat);
    const QString to = now.toString(kFormat);
    const int perDoor = count / kDoors;
    const int pages = (perDoor + kPageSize - 1) / kPageSize;
    const struct { const char *name; int page; bool card; } asked[] = {
        {"page 2", 2, false}, {"the middle page", pages / 2, false}, {"the last page", pages, false},
        {"page 2 with a card", 2, true}};
    report.section("1. detail pages of one door over 30 days, 50 a page (medians of 7, interleaved)");
    for (const auto &a : asked) {
        std::vector<double> sdk, sqlite;
        int total = -1;
        for (int run = 0; run < kRuns; ++run) {
            ST_MSGACAccessControlRecordDetailReq q;
            q.userId = 1;
            q.startTime = from.toStdString();
            q.endTime = to.toStdString();
            q.doorUids = {door};
            if (a.card)
                q.cardNumber = spread.card(0);
            TelvarGetAccessControlRecordDetailRequestMessage req;
            req.setQueryInfo(q);
            req.setPageNum(a.page);
            req.setPageSize(kPageSize);
            TelvarGetAccessControlRecordDetailResponseMessage resp;
            Clock::time_point t = Clock::now();
            if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
                return program.fail("a detail page was refused");
            sdk.push_back(msBetween(t, Clock::now()));
            total = resp.get_total_count();
            int sqliteTotal = 0;
            t = Clock::now();
            baseline.page(0, from, to, true, a.page, kPageSize, &sqliteTotal);
            sqlite.push_back(msBetween(t, Clock::now()));
        }
        report.info(std::string(a.name) + ": records counted", total, "");
        report.versus(std::string(a.name) + " through the SDK vs SQLite", median(sdk), median(sqlite), "ms",
                      kPageRatio);
    }
    // 2. A month's summary of one door.
    {
        std::vector<double> sdk, sqlite;
        int rows = 0;
        for (int run = 0; run < kRuns; ++run) {
            ST_MSGACAccessControlRecordSummaryReq q;
            q.userId = 1;
            q.startTime = from.toStdString();
            q.endTime = to.toStdString();
            q.doorUids = {door};
            TelvarGetAccessControlRecordSummaryRequestMessage req;
            req.setQueryInfo(q);
            req.setPageNum(1);
            req.setPageSize(kPageSize);
            TelvarGetAccessControlRecordSummaryResponseMessage resp;
            Clock::time_point t = Clock::now();
            if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
                return program.fail("the summary was refused");
            sdk.push_back(msBetween(t, Clock::now()));
            rows = int(resp.get_recordList().size());
            int sqliteTotal = 0;
            t = Clock::now();
            baseline.page(0, from, to, true, 1, kPageSize, &sqliteTotal);
            sqlite.push_back(msBetween(t, Clock::now()));
        }
        report.section("2. a month's summary of one door");
        report.info("days answered", rows, "");
        report.versus("the summary through the SDK vs a SQLite page", median(sdk), median(sqlite), "ms", kPageRatio);
    }

    // 3. The live page with every door ticked under 100 events a second.
    AccessControlLiveWidget page;
    page.resize(1400, 900);
    QSignalSpy reloaded(&page, &AccessControlLiveWidget::doorsReloaded);
    bench::StallMeter opening;
    opening.start();
    page.show();
    if (!reloaded.wait(10000))
        return program.fail("the live page did not load its doors");
    // The page shows its doors (cards, tree, the first paints) before the
    // events start: that is the page's opening, measured on its own.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 500)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    opening.stop();
    report.section("3. the live page with 64 doors ticked, 100 events a second");
    report.exactly("cards", page.cards().size(), "", kDoors);
    report.info("longest GUI-thread stall while the page opens and shows its doors", opening.longestGapMs(), "ms");
    int received = 0;
    std::vector<TelvarAccessControlRealTimeMsgNotifyMessage> notices;
    QObject::connect(DAXClientAccessControlManager::instance(),
                     &DAXClientAccessControlManager::signalAccessControlRealTimeMsgNotify, &page,
                     [&](const TelvarAccessControlRealTimeMsgNotifyMessage &n) {
                         ++received;
                         if (notices.size() < 2000)
                             notices.push_back(n);
                     });
    const double before = residentMiB();
    TelvarSimControlRequestMessage rate;
    rate.set_action("access_events");
    rate.set_value(kEventsPerSecond);
    TelvarSimControlResponseMessage rateAnswer;
    if (DAX_SendReqAndRecvResp(handle, rate, rateAnswer) != 0)
        return program.fail("the event rate was refused");
    const auto play = [](int ms) {
        QElapsedTimer played;
        played.start();
        while (played.elapsed() < ms)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    };
    bench::StallMeter stalls;
    stalls.start();
    play(liveSeconds * 1000);
    stalls.stop();
    const double longest = stalls.longestGapMs();
    const double longestCpu = stalls.longestGapCpuMs();
    // A controller's change rebuilds the tree and reloads the doors while
    // the events go on: what that refresh holds the thread for.
    bench::StallMeter refreshing;
    refreshing.start();
    const int reloads = reloaded.count();
    page.slotRefreshDevTree();
    while (reloaded.count() == reloads && reloaded.wait(10000)) {
    }
    play(500);
    refreshing.stop();
    rate.set_value(0);
    DAX_SendReqAndRecvResp(handle, rate, rateAnswer);
    const double after = residentMiB();
    // The same records again straight into the page: its own cost per record.
    const Clock::time_point t = Clock::now();
    for (const auto &n : notices)
        page.slotAccessControlRealTimeMsgReceived(n);
    const double perRecordUs = msBetween(t, Clock::now()) * 1000.0 / std::max<size_t>(1, notices.size());
    report.info("live records received", received, "");
    report.info("mean cost of one live record on the page", perRecordUs, "us");
    report.info("the longest stall's own GUI-thread CPU time", longestCpu, "ms");
    report.below("longest GUI-thread stall while they arrive", longest, "ms", kStallMs);
    report.info("the refresh's longest stall's own GUI-thread CPU time", refreshing.longestGapCpuMs(), "ms");
    report.below("longest GUI-thread stall of a tree refresh and door reload while they arrive",
                 refreshing.longestGapMs(), "ms", kStallMs);
    report.below("resident memory growth", after - before, "MiB", kGrowthMiB);
    return program.finish();
}
