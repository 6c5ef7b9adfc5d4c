// The person-flow statistics under a year of history: 100 areas of four
// counting channels each, a year of hourly rows for every area (and for the
// four channels of the first area), stored straight into the simulator.
// Prints the simulator's time to aggregate them into days and months,
// flow and stay, one query at a time (target: 300 ms each), and a month
// search of page 49 on each tab, answered and drawn (GUI-thread time from
// the click to the drawn chart, target: 300 ms).

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "benchmarks/peoplecountseed.h"
#include "clientlib/charts/znchartview.h"
#include "message/peoplecountmessages.h"
#include "peoplecount/statistics/areapeoplestatistics.h"
#include "sdk/daxsdk.h"
#include "sim/store/simtable.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Areas are numbered from 1, so this is also the highest region id: the history loop runs up to it
// and the queries are asked for areas 1, 50 and 100.
constexpr int kAreas = 100;
constexpr int kChannels = 4;
constexpr double kTargetMs = 300;

// Four channels to every area, and a year of hours up to now.
void seedHistory(SimFixture &fixture)
{
    // One transaction holds the whole history: about 8760 hours for 100 areas, some 876,000 rows,
    // and 4 * 8760 = 35,040 more for the channels of area 1.
    fixture.sim().runTables([](SimTables &store) {
        const QDateTime now = QDateTime::currentDateTime();
        // Starts at midnight, so the oldest day has its 24 rows like the days after it.
        const QDateTime first(now.date().addYears(-1), QTime(0, 0));
        store.transaction([&] {
            auto &regionChannels = store.table<SimRegionChannel>(simcollection::kRegionChannel);
            // The loop below inserts into the table it reads from, so it walks over a copy; the
            // new rows are not visited and multiplied again.
            const std::vector<SimRegionChannel> existing = regionChannels.all();
            for (const SimRegionChannel &one : existing) {
                // Starts at 2, as the row already stored stands for the first channel.
                for (int c = 2; c <= kChannels; ++c) {
                    SimRegionChannel more = one;
                    // The copy must not carry the id of the row it was made from.
                    more.id = telvar::kUnsetInt;
                    // The "-2" to "-4" endings are repeated in the channel rows below and in the
                    // query over four channels; the three places have to agree or that query finds
                    // no rows.
                    more.chn_uid = one.get_chn_uid() + "-" + std::to_string(c);
                    regionChannels.insert(more);
                }
            }
            auto &hours = store.table<SimFlowHour>(simcollection::kFlowHour);
            auto &channelHours = store.table<SimFlowChannelHour>(simcollection::kFlowChannelHour);
            for (int area = 1; area <= kAreas; ++area) {
                for (QDateTime at = first; at < now; at = at.addSecs(3600)) {
                    const int h = at.time().hour();
                    // Hours 7 to 20 give 20 to 49 persons per channel, the others 0 to 2, without
                    // any randomness, so runs are comparable. Area 1 at hour 10: 20 + 71 % 30 =
                    // 31; at hour 3: 4 % 3 = 1.
                    const int busy = h >= 7 && h <= 20 ? 20 + (h * 7 + area) % 30 : (h + area) % 3;
                    SimFlowHour row;
                    row.region_id = area;
                    row.hour = at.toString(QStringLiteral("yyyy-MM-dd hh")).toStdString();
                    // The area's row holds the sum of its channels: with busy at 31, 31 * 4 = 124
                    // entered, matching the four channel rows of 31 each in area 1.
                    row.entered = busy * kChannels;
                    row.left = busy * kChannels - h % 5;
                    row.stay_minutes = busy > 0 ? 60 : 0;
                    // The stay figures fit together: with busy at 31 the sum is 31 * 60 * 3 =
                    // 5580, which over 60 minutes is 93, below the peak of 31 * 4 = 124.
                    row.stay_sum = busy * 60 * 3;
                    row.stay_peak = busy * 4;
                    hours.insert(row);
                    if (area != 1)
                        continue;
                    for (int c = 1; c <= kChannels; ++c) {
                        SimFlowChannelHour ch;
                        ch.region_id = area;
                        // Channel 1 keeps the plain id from the seeding, the others get the ending
                        // given to them above.
                        ch.chn_uid = c == 1 ? "bench-1#1" : "bench-1#1-" + std::to_string(c);
                        ch.hour = row.get_hour();
                        ch.entered = busy;
                        ch.left = busy;
                        channelHours.insert(ch);
                    }
                }
            }
        });
    });
}

using Query = std::function<int(int handle, int area, const QDate &date)>;

// The query time follows the method: method 1 sends the month alone, "2024-05", the others a full
// date, "2024-05-06". Targets are areas or channels, and the callers pass type 3 with areas and
// type 2 with channels.
int flow(int handle, int method, int type, const QDate &date, const std::vector<RegionFlowTarget> &targets)
{
    ST_MSGRegionPeopleFlowStatisticsReq q;
    q.statisticalMethod = method;
    q.statisticalType = type;
    q.queryFlag = 1;
    q.queryTime = date.toString(method == 1 ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd")).toStdString();
    q.targets = targets;
    TelvarGetRegionPeopleFlowStatisticsRequestMessage req;
    req.setQueryInfo(q);
    TelvarGetRegionPeopleFlowStatisticsResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

RegionFlowTarget area(int id)
{
    RegionFlowTarget t;
    t.regionId = id;
    return t;
}

std::vector<std::pair<const char *, Query>> queries()
{
    return {
        {"flow of a month by day", [](int h, int a, const QDate &d) { return flow(h, 1, 3, d, {area(a)}); }},
        {"flow of a week by day", [](int h, int a, const QDate &d) { return flow(h, 4, 3, d, {area(a)}); }},
        {"flow of a day by hour", [](int h, int a, const QDate &d) { return flow(h, 2, 3, d, {area(a)}); }},
        {"flow of four channels, a month", [](int h, int, const QDate &d) {
             // The area argument is ignored, since just the first area has hourly rows per
             // channel. The repeated asks for three areas therefore differ by month alone.
             std::vector<RegionFlowTarget> targets;
             for (int c = 1; c <= kChannels; ++c) {
                 RegionFlowTarget t;
                 t.channelUid = c == 1 ? "bench-1#1" : "bench-1#1-" + std::to_string(c);
                 targets.push_back(t);
             }
             return flow(h, 1, 2, d, targets);
         }},
        {"stay of a month by day", [](int h, int a, const QDate &d) {
             ST_MSGRegionPeopleStayStatisticsReq q;
             q.statisticalMethod = 1;
             // Unlike flow(), a month is asked for here with a full date and a closing time, while
             // startTime and endTime hold a time of day without a date.
             q.queryTime = d.toString(Qt::ISODate).toStdString() + " 23:59:59";
             q.startTime = "00:00";
             q.endTime = "23:59";
             q.regionIds = {a};
             TelvarGetRegionPeopleStayStatisticsRequestMessage req;
             req.setQueryInfo(q);
             TelvarGetRegionPeopleStayStatisticsResponseMessage resp;
             return DAX_SendReqAndRecvResp(h, req, resp);
         }},
        {"stay of a week by hour", [](int h, int a, const QDate &d) {
             // Qt numbers the days from Monday = 1 to Sunday = 7, so a Thursday goes back 1 - 4 =
             // -3 days, a Sunday six and a Monday none. With the six days added below, the range
             // is a full week of 168 hours.
             const QDate monday = d.addDays(1 - d.dayOfWeek());
             ST_MSGRegionPeopleStayStatisticsReq q;
             q.detailType = 2;
             q.startTime = monday.toString(Qt::ISODate).toStdString() + " 00:00:00";
             q.endTime = monday.addDays(6).toString(Qt::ISODate).toStdString() + " 23:59:59";
             q.regionIds = {a};
             TelvarGetRegionPeopleStayDetailRequestMessage req;
             req.setQueryInfo(q);
             TelvarGetRegionPeopleStayDetailResponseMessage resp;
             return DAX_SendReqAndRecvResp(h, req, resp);
         }},
    };
}

// Milliseconds from the click to the drawn chart, or -1 when the search failed.
double searchAndDraw(AreaPeopleStatistics &page, int tab)
{
    // The method is chosen before the clock starts, so whatever the page does on that change made
    // here is not part of the measured time.
    page.findChild<QComboBox *>(tab == 0 ? "comboBoxTrafficStatisticalMethods" : "comboBoxAreaStatisticalMethods")
            ->setCurrentIndex(2);
    bool ok = false;
    QEventLoop loop;
    // Connected before the click, so the end of the search cannot come before there is a listener.
    const auto c = QObject::connect(&page, &AreaPeopleStatistics::searchDone, [&](int, bool done) {
        ok = done;
        loop.quit();
    });
    // Without an answer the loop ends after 20 s with ok still false, and the search counts as
    // failed. The loop is the timer's receiver, so a timer left over from a quick search does
    // nothing once the loop is gone.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    const bench::Clock::time_point t = bench::Clock::now();
    page.findChild<QPushButton *>(tab == 0 ? "pushButtonTrafficSearch" : "pushButtonAreaSearch")->click();
    loop.exec();
    // The lambda refers to locals of this call, and the page outlives it; a connection left in
    // place would write to dead variables on the next search.
    QObject::disconnect(c);
    if (!ok)
        return -1;
    auto *view = page.findChild<ZNChartView *>(tab == 0 ? "chartViewTrafficBar" : "chartViewAreaLine");
    // grab() paints the chart into a pixmap before it returns, so the painting falls inside the
    // measured time and does not wait for a later paint event.
    if (view)
        view->grab(); // drawn once
    return bench::msBetween(t, bench::Clock::now());
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-peoplestatistics-bench");
    program.header("%d areas of %d channels, a year of hourly rows each; month searches of page 49", kAreas, kChannels);
    if (!program.startSimulator())
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    seedCountingAreas(fixture, kAreas);
    const bench::Clock::time_point seeding = bench::Clock::now();
    // Has to follow seedCountingAreas(), whose channel rows it copies. Its time is reported for
    // information, without a target.
    seedHistory(fixture);
    const double seedMs = bench::msBetween(seeding, bench::Clock::now());
    if (!program.signIn())
        return bench::kNotStarted;
    const int asker = fixture.login();
    if (asker <= 0)
        return program.fail("login failed");

    bench::Report &report = program.report();
    report.section("the simulator");
    report.info("hourly rows stored in", seedMs, "ms");
    int failures = 0;
    const QDate today = QDate::currentDate();
    for (const auto &entry : queries()) {
        std::vector<double> times;
        for (int month = 0; month < 12; ++month) {
            // 12 months times 3 areas make 36 timings per query. addMonths() shortens a day the
            // month lacks, so the 31st becomes the 30th or the end of February, and 11 months back
            // is still inside the stored year.
            for (const int a : {1, kAreas / 2, kAreas}) {
                const bench::Clock::time_point t = bench::Clock::now();
                if (entry.second(asker, a, today.addMonths(-month)) != 0)
                    ++failures;
                times.push_back(bench::msBetween(t, bench::Clock::now()));
            }
        }
        std::sort(times.begin(), times.end());
        // Index 18 of the 36 sorted times. The list cannot be empty here, as a failed answer is
        // timed too.
        report.info(std::string(entry.first) + ", median", times[times.size() / 2], "ms");
        report.below(std::string(entry.first) + ", worst", times.back(), "ms", kTargetMs);
    }
    report.exactly("failed answers", failures, "", 0);

    // Made after the direct queries are done, so its own requests do not compete with them in the
    // simulator.
    AreaPeopleStatistics page;
    page.resize(1400, 800);
    page.show();
    auto *areas = page.findChild<QComboBox *>("comboBoxArea");
    QEventLoop loaded;
    QTimer poll;
    // Waits for the full list and for no request pending, so leftover loading is not charged to
    // the first search.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (areas->count() == kAreas && page.pendingRequests() == 0)
            loaded.quit();
    });
    poll.start(10);
    QTimer::singleShot(20000, &loaded, &QEventLoop::quit);
    loaded.exec();
    poll.stop();
    if (areas->count() != kAreas)
        return program.fail("the page listed %d areas", areas->count());
    report.section("page 49, a month search answered and drawn");
    for (const int tab : {0, 1}) {
        std::vector<double> times;
        for (int i = 0; i < 5; ++i)
            times.push_back(searchAndDraw(page, tab));
        // Tested before the worst time is reported: a failure is -1, which sorts to the front and
        // would go unnoticed behind the largest value.
        if (*std::min_element(times.begin(), times.end()) < 0)
            return program.fail("a search of tab %d failed", tab);
        std::sort(times.begin(), times.end());
        report.below(tab == 0 ? "guest flow of a month, worst" : "area stay of a month, worst", times.back(), "ms", kTargetMs);
    }
    page.releaseResource();
    return program.finish();
}
