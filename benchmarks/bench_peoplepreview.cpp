// The person-flow preview under load: 64 areas of one counting camera each
// at 20 crossings a second for 60 s (KELVANE_BENCH_SECONDS shortens it),
// page 51 open in management mode, the area switched every 5 s, four
// channels playing. Prints the GUI thread's longest stall (target: none
// over 16 ms), the median and worst answer of each of the page's queries,
// asked beside it once a second on a connection of their own (target:
// under 50 ms), and the simulator's longest ingest lag (under 1 s).

#include "benchmarks/benchsupport.h"
#include "benchmarks/benchreport.h"
#include "clientlib/device/sessiondevices.h"
#include "benchmarks/peoplecountseed.h"
#include "dm/devicerecords.h"
#include "message/peoplecountmessages.h"
#include "peoplecount/preview/areasettingdialog.h"
#include "peoplecount/preview/mainpreviewwidget.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

// The same number is the count of rows the page's area list must reach, and the modulus for both
// rotations below, so areas are taken to be numbered 1 to 64 and combo rows 0 to 63.
constexpr int kAreas = 64;
// The printed rate is derived from this and the next constant: 2 * 1000 / 100 = 20 crossings a
// second. It is integer division, so an interval that does not divide evenly prints a rounded-down
// rate.
constexpr int kIntervalMs = 100;
constexpr int kCrossingsPerTick = 2; // 20 a second
constexpr double kStallTargetMs = 16;
constexpr double kAnswerTargetMs = 50;

// The length picks the precision by cutting the full text: for "2024-05-06 14:37:09", 16 keeps
// "2024-05-06 14:37", 13 keeps "2024-05-06 14" and 10 keeps the date alone.
std::string text(const QDateTime &t, int length)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).left(length).toStdString();
}

// The page's six queries, as it sends them, for one area.
std::vector<std::pair<const char *, std::function<int(int handle, int area)>>> queries()
{
    using Q = std::pair<const char *, std::function<int(int, int)>>;
    // Each entry reads the clock when it is called, so a long run keeps asking about the present.
    // The returned int is the result of the exchange; the asking thread counts anything but 0 as a
    // failure.
    return {
        Q{"current figures", [](int h, int area) {
              TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage req;
              req.setRegionId(area);
              // The time is cut to the minute and the seconds are put back as 00, so asks within
              // one minute carry the same time.
              req.setCurrentTime(text(QDateTime::currentDateTime(), 16) + ":00");
              TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage resp;
              return DAX_SendReqAndRecvResp(h, req, resp);
          }},
        Q{"half-hour stay", [](int h, int area) {
              // The clock is read once for both ends, so the range stays exactly 1800 s wide even
              // when a minute turns while the request is built.
              const QDateTime now = QDateTime::currentDateTime();
              ST_MSGRegionPeopleStayStatisticsReq q;
              q.detailType = 1;
              q.startTime = text(now.addSecs(-1800), 16);
              q.endTime = text(now, 16);
              q.regionIds = {area};
              TelvarGetRegionPeopleStayDetailRequestMessage req;
              req.setQueryInfo(q);
              TelvarGetRegionPeopleStayDetailResponseMessage resp;
              return DAX_SendReqAndRecvResp(h, req, resp);
          }},
        Q{"last hour per channel", [](int h, int area) {
              const QDateTime now = QDateTime::currentDateTime();
              ST_MSGRegionPeopleFlowStatisticsReq q;
              q.statisticalMethod = 3;
              q.statisticalType = 3;
              q.queryFlag = 2;
              // Both ends are cut to the hour: asked at 14:20, the range runs from hour 13 to hour
              // 14.
              q.startTime = text(now.addSecs(-3600), 13);
              q.endTime = text(now, 13);
              RegionFlowTarget t;
              t.regionId = area;
              q.targets = {t};
              TelvarGetRegionPeopleFlowStatisticsRequestMessage req;
              req.setQueryInfo(q);
              ST_MSGRegionPageInfo page;
              page.page_no = 1;
              page.page_size = 100;
              req.setPageInfo(page);
              TelvarGetRegionPeopleFlowStatisticsResponseMessage resp;
              return DAX_SendReqAndRecvResp(h, req, resp);
          }},
        Q{"today per hour", [](int h, int area) {
              ST_MSGRegionPeopleFlowStatisticsReq q;
              q.statisticalMethod = 2;
              q.statisticalType = 3;
              q.queryFlag = 1;
              // Ten characters leave the bare date, as this query names one day and not a start
              // and an end.
              q.queryTime = text(QDateTime::currentDateTime(), 10);
              RegionFlowTarget t;
              t.regionId = area;
              q.targets = {t};
              TelvarGetRegionPeopleFlowStatisticsRequestMessage req;
              req.setQueryInfo(q);
              TelvarGetRegionPeopleFlowStatisticsResponseMessage resp;
              return DAX_SendReqAndRecvResp(h, req, resp);
          }},
        Q{"person speed", [](int h, int area) {
              const QDateTime t0 = QDateTime::currentDateTime();
              TelvarGetRegionPeopleStayRealTimeRequestMessage req;
              req.setRegionId(area);
              // 21600 s are six hours: asked at 14:20, the range runs from hour 08 to hour 14.
              req.setStartTime(text(t0.addSecs(-21600), 13));
              req.setEndTime(text(t0, 13));
              std::vector<ST_MSGRegionQueryTime> ranges;
              // Three ranges go into one request: the last hour today, the same hour yesterday and
              // the same hour a week ago. Today's range is marked 1, the two earlier ones 2.
              for (int days : {0, 1, 7}) {
                  ST_MSGRegionQueryTime r;
                  // The hour comes off before the days, so a range may begin on the previous date:
                  // at 00:20 on the 8th, today's range is hour 23 of the 7th to hour 00 of the
                  // 8th.
                  r.start_time = text(t0.addSecs(-3600).addDays(-days), 13);
                  r.end_time = text(t0.addDays(-days), 13);
                  r.range_kind = days == 0 ? 1 : 2;
                  ranges.push_back(r);
              }
              req.setQueryTimeList(ranges);
              TelvarGetRegionPeopleStayRealTimeResponseMessage resp;
              return DAX_SendReqAndRecvResp(h, req, resp);
          }},
        Q{"six hours against the past", [](int h, int area) {
              const QDateTime t0 = QDateTime::currentDateTime();
              TelvarGetRegionPeopleFlowRealTimeRequestMessage req;
              req.setRegionId(area);
              std::vector<ST_MSGRegionQueryTime> ranges;
              // The same three days as in the person speed query, but each range is six hours wide
              // and range_kind keeps its default.
              for (int days : {0, 1, 7}) {
                  ST_MSGRegionQueryTime r;
                  r.start_time = text(t0.addSecs(-21600).addDays(-days), 13);
                  r.end_time = text(t0.addDays(-days), 13);
                  ranges.push_back(r);
              }
              req.setQueryTimeList(ranges);
              TelvarGetRegionPeopleFlowRealTimeResponseMessage resp;
              return DAX_SendReqAndRecvResp(h, req, resp);
          }},
    };
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-peoplepreview-bench");
    const int seconds = qEnvironmentVariableIsSet("KELVANE_BENCH_SECONDS")
                                ? qEnvironmentVariableIntValue("KELVANE_BENCH_SECONDS")
                                : 60;
    program.header("%d areas x %d crossings/s for %d s, page 51 in management mode, the area switched every 5 s",
                   kAreas, kCrossingsPerTick * 1000 / kIntervalMs, seconds);
    if (!program.startSimulator())
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    // The areas have to exist before the page is made, because the page is later required to list
    // all kAreas of them.
    seedCountingAreas(fixture, kAreas);
    if (!program.signIn())
        return bench::kNotStarted;
    // This second login gives the asking thread a handle that the page does not use, so the two do
    // not share a connection while answers are timed.
    const int asker = fixture.login();
    if (asker <= 0)
        return program.fail("login failed");

    // Management mode, as the mode dialog stores it.
    {
        // The folder is made first because QSaveFile does not create missing directories. The file
        // takes its final name at commit(), and it has to be there before the page is constructed
        // below.
        QDir().mkpath(QFileInfo(AreaSettingDialog::settingsPath()).absolutePath());
        QSaveFile file(AreaSettingDialog::settingsPath());
        if (file.open(QIODevice::WriteOnly)) {
            file.write("[info]\nmode=1\n");
            file.commit();
        }
    }
    MainPreviewWidget page;
    page.resize(1600, 900);
    page.show();
    auto *areas = page.findChild<QComboBox *>("comboBoxArea");
    QEventLoop loaded;
    QTimer poll;
    // Loading counts as finished when the list is full and no request is pending. A full list
    // alone would let late answers run into the measured part.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (areas->count() == kAreas && page.pendingRequests() == 0)
            loaded.quit();
    });
    poll.start(10);
    QTimer::singleShot(20000, &loaded, &QEventLoop::quit);
    loaded.exec();
    poll.stop();
    // The loop above also ends after 20 s, so the count is checked again to tell a loaded page
    // from a timeout.
    if (areas->count() != kAreas)
        return program.fail("the page listed %d areas", areas->count());
    QVector<int> playing;
    for (const auto &entry : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : entry.second) {
            // The limit is tested in the inner loop because the channels come grouped: the first
            // four across the groups are taken, or fewer when the account has fewer.
            if (playing.size() < 4)
                playing.append(c.get_id());
        }
    }
    emit page.startPlay(playing, false);

    // The engine's pace, set in the simulator itself (no control channel here).
    fixture.sim().run([](SimServer &s) { peoplecount::setEnginePace(s, kIntervalMs, kCrossingsPerTick, 50); });

    // The queries beside the page, once a second, on a connection of their own.
    const auto list = queries();
    // One list of times per query, at the same index as in list. The asking thread alone touches
    // them until it is joined; the report reads them after that.
    std::vector<std::vector<double>> times(list.size());
    std::atomic<bool> running{true};
    std::atomic<int> failures{0};
    // The exchanges block until the answer is there, so they run off the GUI thread; on it, each
    // wait would show up as a stall of the page.
    std::thread asking([&] {
        int area = 1;
        // The flag is read once per round, so after a stop the current six queries and the pause
        // still run to their end before join() returns.
        while (running) {
            for (size_t i = 0; i < list.size(); ++i) {
                const bench::Clock::time_point t = bench::Clock::now();
                if (list[i].second(asker, area) != 0)
                    ++failures;
                times[i].push_back(bench::msBetween(t, bench::Clock::now()));
            }
            // Steps through 1 to 64 and wraps without reaching 0: 63 % 64 + 1 = 64, then 64 % 64 +
            // 1 = 1.
            area = area % kAreas + 1;
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });

    bench::StallMeter meter;
    QTimer switcher;
    int next = 0;
    // next goes up before it is used, so the first switch goes to row 1, not to row 0 again, and
    // the 64th returns to row 0. It also serves as the number of switches in the report.
    QObject::connect(&switcher, &QTimer::timeout, [&] { areas->setCurrentIndex(++next % kAreas); });
    // The first seconds settle the players; the stalls are measured after.
    QEventLoop run;
    // The switcher starts along with the meter, so its first switch falls at about 7 s. A 60 s run
    // switches at 7, 12 and so on up to 57 s, 11 times.
    QTimer::singleShot(2000, [&] {
        meter.start();
        switcher.start(5000);
    });
    QTimer::singleShot(seconds * 1000, &run, &QEventLoop::quit);
    run.exec();
    // The meter stops before the join below: join() blocks the GUI thread for up to a round of
    // queries and a pause, which would be taken for a stall of the page.
    meter.stop();
    switcher.stop();
    // Cleared before join(), as the thread's loop ends on nothing else.
    running = false;
    asking.join();
    TelvarSimPeopleCountPaceResponseMessage figures;
    // The figures are read before the pace is set to 0, since they count from the last time it was
    // set.
    fixture.sim().run([&](SimServer &s) {
        figures = peoplecount::engineFigures(s); // since the pace was set
        peoplecount::setEnginePace(s, 0, kCrossingsPerTick, 50);
    });
    page.releaseResource();
    // Removes the mode written above, so a later run does not find it stored.
    QFile::remove(AreaSettingDialog::settingsPath());

    bench::Report &report = program.report();
    report.section("the page on the GUI thread");
    report.info("areas switched", next, "");
    report.below("longest GUI-thread stall", meter.longestGapMs(), "ms", kStallTargetMs);
    report.info("GUI-thread CPU in it", meter.longestGapCpuMs(), "ms");
    report.section("answers of the page's queries");
    for (size_t i = 0; i < list.size(); ++i) {
        std::vector<double> &t = times[i];
        std::sort(t.begin(), t.end());
        // With an even count this is the upper of the two middle values: of 60 sorted times, index
        // 30, the 31st. A query that was not asked gives 0 for both figures.
        const double median = t.empty() ? 0 : t[t.size() / 2];
        const double worst = t.empty() ? 0 : t.back();
        report.info(std::string(list[i].first) + ", median", median, "ms");
        report.below(std::string(list[i].first) + ", worst", worst, "ms", kAnswerTargetMs);
    }
    report.exactly("failed answers", failures, "", 0);
    report.section("the simulator");
    report.info("crossings made", double(figures.get_crossings_made()), "");
    report.below("longest ingest lag", figures.get_max_lag_ms(), "ms", 1000);
    return program.finish();
}
