// A face access terminal of 50,000 persons and 1,000,000 punches. 1: the
// simulator's person pages 2, middle and last (asked through the SDK, the
// answer read) beside the same pages of an indexed SQLite table of the same
// rows (baselines/sqlitelistpage), same run, medians of 7. 2: punch pages
// by time range, by card and by type, the same way. 3: reading and checking
// an import workbook of 10,000 rows with small pictures beside a bare read
// of the workbook plus a decode of each picture; 4: that workbook imported
// whole, under 120 s, without a GUI-thread stall of 50 ms.
// Built with: baselines/sqlitelistpage.cpp Qt5::Sql

#include "access/terminal/importtask.h"
#include "benchmarks/baselines/sqlitelistpage.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "dm/devicerecords.h"
#include "message/accessterminalmessages.h"
#include "message/aimessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/terminalparts.h"
#include "sim/handlers/device/device.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <algorithm>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {

constexpr int kPersons = 50000;
constexpr int kPunches = 1000000;
constexpr int kPageSize = 50;
constexpr int kRepeats = 7;
constexpr int kImportRows = 10000;
constexpr int kCards = 5000; // punches come from the first persons' cards
const QString kTimeForm = QStringLiteral("yyyy-MM-dd hh:mm:ss");

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string cardOf(int i)
{
    return QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')).toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-accessterminal-bench");
    program.header("a terminal of %d persons and %d punches; an import of %d rows", kPersons, kPunches, kImportRows);
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    int terminal = 0;
    int personBytes = 0;
    int punchBytes = 0;
    const QDateTime start = QDateTime::currentDateTime().addDays(-30);
    fixture.sim().runTables([&](SimTables &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        SimSeedDeviceSpec spec{900, "term-900", "Bench Terminal", 104, "127.0.9.1", "KV-FT610", "0a:00:00:00:09",
                               1, true, 1};
        TelvarDevice d = simSeedDeviceOf(spec);
        terminal = devices.insert(d);
        auto &persons = store.table<SimTerminalPerson>(simcollection::kTerminalPerson);
        auto &punches = store.table<SimTerminalPunch>(simcollection::kTerminalPunch);
        store.transaction([&] {
            for (int i = 0; i < kPersons; ++i) {
                SimTerminalPerson p;
                p.device_id = terminal;
                p.person.person_name = "Person " + std::to_string(i);
                p.person.card_no = cardOf(i);
                p.person.work_no = i % 65536;
                p.person.valid_begin = "2026-01-01 00:00:00";
                p.person.valid_end = "2030-01-01 00:00:00";
                p.person.pictures = {"terminal/face/900-" + cardOf(i) + ".jpg"};
                persons.insert(p);
                personBytes = int(p.toCbor().size());
            }
        });
        store.transaction([&] {
            for (int i = 0; i < kPunches; ++i) {
                SimTerminalPunch p;
                p.device_id = terminal;
                p.punch.punch_time = start.addSecs(i * 2).toString(kTimeForm).toStdString();
                p.punch.card_no = cardOf(i % kCards);
                p.punch.name = "Person " + std::to_string(i % kCards);
                p.punch.punch_type = 1 + i % 4;
                punches.insert(p);
                punchBytes = int(p.toCbor().size());
            }
        });
    });
    if (terminal <= 0 || !program.signIn())
        return bench::kNotStarted;
    const int handle = fixture.login();
    if (handle <= 0)
        return program.fail("the raw login");

    report.section("1. person pages: the simulator beside an indexed SQLite table");
    {
        bench::baseline::SqliteListPage baseline(kPersons, personBytes,
                                                 [&](int, QString *, qint64 *key) { *key = terminal; });
        const int last = (kPersons + kPageSize - 1) / kPageSize;
        for (const int page : {2, last / 2, last}) {
            std::vector<double> project, raw;
            int rows = 0, rawRows = 0, total = 0;
            for (int r = 0; r < kRepeats; ++r) {
                TelvarGetArchiveRequestMessage req;
                req.nvr_kind = archivekind::Terminal;
                req.device_info.device_id = terminal;
                req.page_no = page;
                req.page_size = kPageSize;
                TelvarGetArchiveResponseMessage resp;
                Clock::time_point t = Clock::now();
                if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
                    report.fail("person page " + std::to_string(page));
                project.push_back(msBetween(t, Clock::now()));
                rows = int(resp.get_nvr_persons().size());
                t = Clock::now();
                rawRows = baseline.page(terminal, QString(), QString(), false, page, kPageSize, &total);
                raw.push_back(msBetween(t, Clock::now()));
            }
            if (rows != kPageSize || rawRows != kPageSize)
                report.fail("person page " + std::to_string(page) + " short");
            report.versus("person page " + std::to_string(page) + " of " + std::to_string(last), median(project),
                          median(raw), "ms", 2.0);
        }
    }

    report.section("2. punch pages: by time, by card, by type");
    {
        bench::baseline::SqliteListPage baseline(kPunches, punchBytes, [&](int i, QString *time, qint64 *key) {
            *time = start.addSecs(qint64(i) * 2).toString(kTimeForm);
            *key = i % kCards;
        });
        struct Query
        {
            const char *name;
            int cardIndex; // -1: any
            int type;      // 0: any
            int hours;     // the range's length from the start
        };
        const Query queries[] = {{"a day's range", -1, 0, 24}, {"one card", 17, 0, 24 * 31}, {"one type", -1, 3, 24}};
        for (const Query &q : queries) {
            const QString from = start.toString(kTimeForm);
            const QString to = start.addSecs(qint64(q.hours) * 3600).toString(kTimeForm);
            int total = 0;
            // The baseline's own count for the last page; types are a
            // quarter of the rows, as the store holds them.
            const std::optional<qint64> key = q.cardIndex >= 0 ? std::optional<qint64>(q.cardIndex) : std::nullopt;
            baseline.page(key, from, to, true, 1, kPageSize, &total);
            if (q.type)
                total /= 4;
            const int last = std::max(1, (total + kPageSize - 1) / kPageSize);
            for (const int page : {2, last / 2 + 1, last}) {
                std::vector<double> project, raw;
                int rows = 0;
                for (int r = 0; r < kRepeats; ++r) {
                    TelvarGetDeviceHistoryAlarmsRequestMessage req;
                    req.device_info.device_id = terminal;
                    req.query_info.start_time = from.toStdString();
                    req.query_info.end_time = to.toStdString();
                    if (q.cardIndex >= 0)
                        req.query_info.card_no = cardOf(q.cardIndex);
                    req.query_info.punch_type = q.type;
                    req.page_no = page;
                    req.page_size = kPageSize;
                    TelvarGetDeviceHistoryAlarmsResponseMessage resp;
                    Clock::time_point t = Clock::now();
                    if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
                        report.fail(std::string("punch page of ") + q.name);
                    project.push_back(msBetween(t, Clock::now()));
                    rows = int(resp.get_records().size());
                    int rawTotal = 0;
                    t = Clock::now();
                    baseline.page(key, from, to, true, page, kPageSize, &rawTotal);
                    raw.push_back(msBetween(t, Clock::now()));
                }
                if (rows == 0)
                    report.fail(std::string("punch page of ") + q.name + " empty");
                report.versus(std::string(q.name) + ", page " + std::to_string(page) + " of " + std::to_string(last),
                              median(project), median(raw), "ms", 2.0);
            }
        }
    }

    report.section("3. an import's reading and checking beside a bare read and decode");
    {
        QTemporaryDir dir;
        QImage face(96, 120, QImage::Format_RGB32);
        ExcelDataList sheet;
        sheet << ExcelRow{QStringLiteral("Name"), QStringLiteral("Card"), QStringLiteral("Work"),
                          QStringLiteral("Valid"), QStringLiteral("Picture")};
        QDir().mkpath(dir.filePath(QStringLiteral("pics")));
        for (int i = 0; i < kImportRows; ++i) {
            face.fill(QColor::fromHsv(i % 360, 120, 200));
            const QString name = QStringLiteral("pics/%1.jpg").arg(i);
            face.save(dir.filePath(name), "JPEG", 80);
            sheet << ExcelRow{QStringLiteral("Person %1").arg(i), QString::fromStdString(cardOf(700000 + i)),
                              QString::number(i), QStringLiteral("2026-01-01 00:00:00~2030-01-01 00:00:00"), name};
        }
        const QString path = dir.filePath(QStringLiteral("import.xlsx"));
        if (!ExcelHelper::instance()->setExcel(path, sheet))
            return program.fail("the import workbook");
        std::vector<double> project, raw;
        for (int r = 0; r < 3; ++r) {
            Clock::time_point t = Clock::now();
            QString error;
            const QVector<ImportTask::Row> rows = ImportTask::readRows(path, &error);
            project.push_back(msBetween(t, Clock::now()));
            const long checked = std::count_if(rows.begin(), rows.end(),
                                               [](const ImportTask::Row &row) { return row.reason.isEmpty(); });
            if (checked != kImportRows)
                report.fail("rows refused: " + std::to_string(kImportRows - checked));
            t = Clock::now();
            ExcelDataList all;
            ExcelHelper::readWorkbook(path, all);
            int decoded = 0;
            for (int i = 1; i < all.size(); ++i)
                decoded += !QImage(dir.filePath(all.at(i).at(4).toString())).isNull();
            raw.push_back(msBetween(t, Clock::now()));
            if (decoded != kImportRows)
                report.fail("bare decode");
        }
        report.versus("reading and checking 10,000 rows", median(project), median(raw), "ms", 1.5);

        // The same workbook imported whole into the terminal as the page
        // runs it: pictures uploaded, persons written in batches, every row
        // answered, while the GUI thread's loop keeps its pulse.
        report.section("4. the whole import of those rows, on the GUI thread's loop");
        ImportTask task;
        bool ended = false;
        QObject::connect(&task, &ImportTask::finished, [&ended] { ended = true; });
        bench::StallMeter stalls;
        const Clock::time_point t = Clock::now();
        stalls.start(t);
        task.start(path, terminal);
        while (!ended && msBetween(t, Clock::now()) < 600000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        stalls.stop();
        const double wholeMs = msBetween(t, Clock::now());
        if (!ended)
            report.fail("the import did not end within 600 s");
        if (task.storedCount() != kImportRows) {
            report.fail("persons stored: " + std::to_string(task.storedCount()));
            QMap<QString, int> outcomes;
            const ExcelDataList results = task.results();
            for (int i = 1; i < results.size(); ++i)
                ++outcomes[results.at(i).value(5).toString()];
            for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
                std::printf("    %6d  %s\n", it.value(), qPrintable(it.key()));
        }
        report.below("the whole import of 10,000 rows", wholeMs / 1000, "s", 120);
        report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", 50);
        report.info("its GUI thread's own CPU", stalls.longestGapCpuMs(), "ms");
    }
    return program.finish();
}
