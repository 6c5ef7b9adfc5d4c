// The statistics charts on a large platform: 1,000 organisations and 10,000
// devices with stored alarms (one a week each over six months, one a day
// over the last week), which the charts count.
// A type-1 search (alarms of organisations) at the root, by month, day and
// hour: the simulator's answer on its own, and the chart tab from the click
// on the granularity to the drawn charts (the tab does not wait for the
// answer: the time runs until it is drawn).

#include "benchmarks/benchreport.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/statistics/daxclientstatisticsmanager.h"
#include "benchmarks/benchsupport.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "statistics/basicchart.h"
#include "tests/support/simfixture.h"
#include "util/allocatortuning.h"

#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStandardPaths>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstdio>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
// Counts the root as well: the seed adds 999 groups below it. The same number is expected of the
// client's organisation list and of the bars of each answer, so a change here moves those checks
// too.
constexpr int kOrgas = 1000;
constexpr int kDevices = 10000;
constexpr int kRepeats = 5;
// One limit for both sections: the bare answer and the chart tab with its drawing are held to the
// same 300 ms.
constexpr double kTargetMs = 300;

// Pads a number to a part of a group code, so 7 gives "007" and 10 gives "010". Each level appends
// its part to the parent's code, which makes a child's code begin with the codes of the groups
// above it.
std::string threeDigits(int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

// Root, 10 regions, up to 10 districts each and up to 9 sites each: 1,000 in all.
void seed(SimFixture &fixture)
{
    fixture.sim().runTables([](SimTables &store) {
        store.transaction([&] {
            auto &groups = store.table<TelvarGroup>(simcollection::kGroup);
            std::vector<int> leaves;
            // The root has id 1 already, so the counter starts there and ++id gives the first
            // region 2.
            int id = 1;
            // Group 1 has to be in the store before the seed runs. The root is copied, as its code
            // is read again for each region while new groups are inserted.
            const TelvarGroup root = *groups.find(1);
            // A full region would take 101 ids (itself, 10 districts, 90 sites), and ten of them
            // with the root would make 1,011. The id < kOrgas tests in the three loops cut that to
            // 1,000: nine regions end at id 910, and the tenth gets nine districts, the last with
            // eight sites.
            for (int r = 1; r <= 10 && id < kOrgas; ++r) {
                TelvarGroup region;
                region.set_id(++id);
                region.set_parent_id(1);
                region.set_group_code(root.get_group_code() + threeDigits(r));
                region.set_group_name("Region " + std::to_string(r));
                groups.insert(region);
                for (int d = 1; d <= 10 && id < kOrgas; ++d) {
                    TelvarGroup district;
                    district.set_id(++id);
                    district.set_parent_id(region.get_id());
                    district.set_group_code(region.get_group_code() + threeDigits(d));
                    district.set_group_name(region.get_group_name() + " district " + std::to_string(d));
                    groups.insert(district);
                    // Districts take devices as well as sites. The root and the ten regions stay
                    // out of the list, which leaves 989 groups.
                    leaves.push_back(district.get_id());
                    for (int s = 1; s <= 9 && id < kOrgas; ++s) {
                        TelvarGroup site;
                        site.set_id(++id);
                        site.set_parent_id(district.get_id());
                        site.set_group_code(district.get_group_code() + threeDigits(s));
                        site.set_group_name(district.get_group_name() + " site " + std::to_string(s));
                        groups.insert(site);
                        leaves.push_back(site.get_id());
                    }
                }
            }
            auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
            auto &alarms = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
            const QDateTime now = QDateTime::currentDateTime();
            const auto addAlarm = [&](const TelvarDevice &d, const QDateTime &when) {
                // The alarms of today are set by the hour of the day, so some would lie ahead of
                // the clock. With a run at 15:00, a device whose hour is 15 would get 15:40 today,
                // and that one is left out.
                if (when > now)
                    return;
                TelvarAlarmMessage a;
                a.set_uid(d.get_device_uid() + "#1");
                a.set_device_id(d.get_id());
                a.set_device_name(d.get_device_name());
                a.set_alarm_type_code(201);
                a.set_alarm_time(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
                alarms.insert(a);
            };
            // Gives 32 or 33 alarms a device: 26 weekly ones, six of the past days and today's if
            // its time has come. That makes up to 330,000 rows, stored in the one transaction.
            for (int i = 1; i <= kDevices; ++i) {
                TelvarDevice d;
                d.set_id(i);
                d.set_device_uid("bench-" + std::to_string(i));
                d.set_device_name("Camera " + std::to_string(i));
                d.set_device_type_id(1);
                // Deals the devices round the 989 groups, so each gets 10 or 11 of them.
                d.set_group_id(leaves[size_t(i) % leaves.size()]);
                d.set_device_state(i % 9 == 0 ? 3 : 1);
                devices.insert(d);
                // The shift of i % 7 days spreads the devices over the weekdays, and the hour runs
                // from 8 to 17. Device 10 in week 1 lands 7 + 3 days back at 08:15.
                for (int week = 1; week <= 26; ++week)
                    addAlarm(d, QDateTime(now.date().addDays(-7 * week - i % 7), QTime(8 + i % 10, 15)));
                // Day 0 is today. The hour moves on with device and day, so the alarms cover the
                // whole clock: device 23 two days back gets (23 + 2) % 24, which is 01:40.
                for (int day = 0; day < 7; ++day)
                    addAlarm(d, QDateTime(now.date().addDays(-day), QTime((i + day) % 24, 40)));
            }
        });
    });
}

// Sorts its own copy, so the caller's times keep their order. Five values give index 2, the middle
// one; an even count would give the upper of the two middle ones. An empty list makes at() throw.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Writes both ends of the range at the precision of the unit and returns the word for the report.
// On 2026-03-15 at 14:20, unit 1 gives 2025-09 to 2026-03, unit 2 gives 2026-03-08 to 2026-03-15,
// and any other unit gives the hours 00 to 14 of that day.
QString rangeOf(int unit, QString &start, QString &stop)
{
    const QDateTime now = QDateTime::currentDateTime();
    switch (unit) {
    case 1:
        start = now.addMonths(-6).toString(QStringLiteral("yyyy-MM"));
        stop = now.toString(QStringLiteral("yyyy-MM"));
        return QStringLiteral("month");
    case 2:
        start = now.addDays(-7).toString(QStringLiteral("yyyy-MM-dd"));
        stop = now.toString(QStringLiteral("yyyy-MM-dd"));
        return QStringLiteral("day");
    default:
        // The zeros are no format letters to Qt and pass through as they are, so the range starts
        // at the day's first hour.
        start = now.toString(QStringLiteral("yyyy-MM-dd 00"));
        stop = now.toString(QStringLiteral("yyyy-MM-dd hh"));
        return QStringLiteral("hour");
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-statistics-bench");
    program.header("%d organisations, %d devices, alarms of organisations at the root",
                   kOrgas, kDevices);

    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    report.section("setup: seed and sign in");
    const Clock::time_point seedStart = Clock::now();
    // Seeding comes before the sign-in, as the client's list of organisations is checked right
    // after it and has to hold the seeded ones.
    seed(fixture);
    report.info("seeded (alarms of six months per device)", msBetween(seedStart, Clock::now()), "ms");
    if (!program.signIn())
        return bench::kNotStarted;
    report.exactly("organisations cached", double(SessionDevices::getOrgaList().size()), "", kOrgas);

    report.section("1. simulator: the answer to one search");
    for (int unit : {1, 2, 3}) {
        QString start, stop;
        const QString name = rangeOf(unit, start, stop);
        std::vector<double> times;
        size_t bars = 0;
        for (int i = 0; i < kRepeats; ++i) {
            // Request and response are made anew for each repeat, so no records of an earlier
            // answer can stay in the count. Building them is outside the measured time.
            TelvarGetAlarmStatisticsOfOrgasRequestMessage request;
            request.setStartTime(start.toStdString());
            request.setEndTime(stop.toStdString());
            request.time_unit = unit;
            // The root alone is asked for, yet the answer has to hold a bar for each of the 1,000
            // organisations.
            request.setListOrg({1});
            TelvarGetAlarmStatisticsOfOrgasResponseMessage response;
            const Clock::time_point t = Clock::now();
            DAXClientStatisticsManager::instance()->getAlarmStatisticsOfOrgas(request, response);
            times.push_back(msBetween(t, Clock::now()));
            bars = response.get_records().size();
        }
        report.below("bars of every organisation by " + name.toStdString() + ", median of 5", median(times), "ms",
                      kTargetMs);
        report.exactly("bars by " + name.toStdString(), double(bars), "", kOrgas);
    }

    report.section("2. GUI thread: search answered and drawn");
    {
        BasicChart warm(nullptr, 1); // Qt's first window and chart: not the tab's cost
        warm.resize(1400, 800);
        QSignalSpy answered(&warm, &BasicChart::searchFinished);
        warm.show();
        answered.wait(30000);
        QApplication::processEvents();
    }
    BasicChart tab(nullptr, 1);
    tab.setServiceType(1);
    tab.resize(1400, 800);
    // The spy is made before show(), as it records from its creation on. The tab's opening search
    // is waited for here, so that it does not run into the first measured click.
    QSignalSpy shown(&tab, &BasicChart::searchFinished);
    tab.show();
    shown.wait(30000);
    QApplication::processEvents();
    // Pairs the object name by which the tab's button is found with the word for the report.
    const struct { const char *button; const char *name; } units[] = {
            {"pushButtonMonth", "month"}, {"pushButtonDay", "day"}, {"pushButtonHour", "hour"}};
    for (const auto &u : units) {
        auto *button = tab.findChild<QPushButton *>(QLatin1String(u.button));
        std::vector<double> times;
        for (int i = 0; i < kRepeats; ++i) {
            // Another granularity first, so the click changes the range and searches.
            tab.findChild<QPushButton *>(QLatin1String(u.button == std::string("pushButtonDay") ? "pushButtonMonth" : "pushButtonDay"))->click();
            QApplication::processEvents();
            // The answer comes later: the time runs to the drawn charts.
            QSignalSpy answered(&tab, &BasicChart::searchFinished);
            const Clock::time_point t = Clock::now();
            button->click();
            answered.wait(30000);
            // Paints at once instead of leaving it to a later paint event, so the drawing falls
            // inside the measured time.
            tab.repaint();
            QApplication::processEvents();
            times.push_back(msBetween(t, Clock::now()));
        }
        report.below(std::string("search by ") + u.name + " answered and drawn, median of 5", median(times), "ms",
                      kTargetMs);
        report.exactly(std::string("bars drawn by ") + u.name, double(tab.barDataList.size()), "", kOrgas);
    }
    tab.hide();
    // The client signs out while the simulator is still running to answer it; the fixture is
    // stopped after that.
    DaxClient::instance()->logout();
    fixture.stop();
    return program.finish();
}
