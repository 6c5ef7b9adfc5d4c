// The health archives on a large platform: 10,000 persons with an archive
// in one library, and one person with a week of face snapshots with a
// temperature, one a minute.
// Prints the time of the search's export of every page written and read
// back, and of the week's trend asked and drawn. Targets: export under
// 15 s, trend under 300 ms.

#include "benchmarks/benchsupport.h"

#include "sim/records/aipersonrecords.h"
#include "sim/records/snaprecords.h"
#include "thermal/healthchartviewwidget.h"
#include "thermal/healthsearchwidget.h"

#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "dm/airecords.h"
#include "message/aimessages.h"
#include "sim/handlers/snap.h"
#include "sim/handlers/thermal/health.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

constexpr int kPersons = 10000;
constexpr int kDays = 7;

// The persons and their archive rows; the readings of the first one.
int seed(SimFixture &fixture)
{
    // Zero stands for no person stored yet; the first insert replaces it.
    int first = 0;
    fixture.sim().runStore([&](SimStore &store) {
        // Midnight six days back, so that the seventh day is today. On the 10th of a month the
        // readings start on the 4th.
        const QDateTime start(QDate::currentDate().addDays(-(kDays - 1)), QTime(0, 0));
        store.transaction([&] {
            for (int i = 0; i < kPersons; ++i) {
                SimAiPerson p;
                p.person.name = "Bench person " + std::to_string(i);
                p.person.gender = 1 + i % 2;
                p.person.archive_group_id = 1;
                // Runs from B100000 to B109999: unique, and of one length.
                p.person.certificate_no = "B" + std::to_string(100000 + i);
                store.table<SimAiPerson>(simcollection::kAiPerson).insert(p);
                p.person.id = p.get_id();
                SimHealthPerson h;
                // The health row and the archive entry below carry the person's id, which is read
                // after the person's insert. That id is what ties the three rows together.
                h.id = p.get_id();
                h.group_id = 1;
                h.name = p.person.name;
                h.certificate_no = p.person.certificate_no;
                h.create_time = "2026-01-01 08:00:00";
                h.temperature = 36.5;
                h.temperature_time = start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
                store.table<SimHealthPerson>(simcollection::kHealthPerson).insert(h);
                HealthArchiveEntry e;
                e.obj_id = p.get_id();
                e.update_time = "2026-01-01 08:00:00";
                e.height = 170;
                e.weight = 65;
                e.left_eyesight = 5.0f;
                e.right_eyesight = 4.8f;
                store.table<HealthArchiveEntry>(simcollection::kHealthEntry).insert(e);
                // Keeps the id of the first person for the snapshots below and for the caller, who
                // asks for that person's trend.
                if (!first)
                    first = p.get_id();
            }
            // The first person's face snapshots, a minute apart, each with a temperature.
            TelvarArchive matched = store.table<SimAiPerson>(simcollection::kAiPerson).find(first)->get_person();
            // Set on the copy that goes into each snapshot, so they all refer to the first person
            // by id.
            matched.id = first;
            // Makes 7 * 1440 = 10,080 snapshots. Number 1441 falls on 00:01 of the second day.
            // Today's run on to 23:59, so part of them may be ahead of the clock.
            for (int m = 0; m < kDays * 1440; ++m) {
                SimFaceSnap snap;
                snap.device_id = 1;
                snap.info.snap_time = start.addSecs(60 * m).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
                // Climbs from 36.0 to 37.6 in steps of 0.1 and starts over. As 1440 is no multiple
                // of 17, the pattern begins each day at another point.
                snap.info.temperature = 36.0 + 0.1 * (m % 17);
                snap.info.archive = matched;
                simAddFaceSnap(store, snap);
            }
        });
    });
    return first;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-thermalhealth-bench");
    program.header("health archives: %d persons in one library, %d days of a reading a minute", kPersons, kDays);
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    // Stored before the sign-in; the id is kept for the trend in the second section.
    const int person = seed(program.fixture());
    if (!program.signIn())
        return bench::kNotStarted;
    bench::Report &report = program.report();

    report.section("1. the search's export of every page, read back");
    HealthSearchWidget search;
    search.resize(1600, 600);
    search.show();
    // Every time, the whole library and those below it.
    search.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->clear();
    search.findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("health.xlsx"));
    // In place before the click, as the export asks for its target file. It refers to path and is
    // cleared at the end while path still exists.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    QString written;
    // Kept apart from the path, so an export that ends with an empty path still ends the wait and
    // is then reported as not written.
    bool done = false;
    QObject::connect(&search, &HealthSearchWidget::exportFinished, [&](const QString &p) {
        written = p;
        done = true;
    });
    const auto e0 = bench::Clock::now();
    search.findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    KelvaneTest::waitUntil([&] { return done; }, 120000);
    ExcelDataList rows;
    // The reading back is part of the measured time. It uses the path given to the dialog, not the
    // one the signal carried.
    ExcelHelper::readWorkbook(path, rows);
    report.below("export written and read back", bench::msBetween(e0, bench::Clock::now()), "ms", 15000);
    report.info("rows read back", double(rows.size()), "");
    report.exactly("export written", written.isEmpty() ? 0 : 1, "", 1);

    report.section("2. a week's trend, a reading a minute, asked and drawn");
    HealthChartViewWidget chart;
    chart.resize(1400, 350);
    chart.show();
    // The end is the last second of today and not the present time, so that the readings seeded
    // for later today are in the range. It is set before the query that uses it.
    chart.setCurveEndTime(QDateTime(QDate::currentDate(), QTime(23, 59, 59)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    int queried = 0;
    // Connected after the chart is shown and right before the query, and the time stops once this
    // signal has come.
    QObject::connect(&chart, &HealthChartViewWidget::temperatureQueried, [&] { ++queried; });
    const auto t0 = bench::Clock::now();
    chart.queryPersonTemperature(person);
    KelvaneTest::waitUntil([&] { return queried > 0; }, 30000);
    report.below("trend of 7 days asked and drawn", bench::msBetween(t0, bench::Clock::now()), "ms", 300);
    report.info("readings drawn from", double(chart.records().size()), "");
    FileChooser::setHandler({});
    return program.finish();
}
