// The temperature screening. (1) Today's totals of one organisation with
// 200,000 snapshots stored: the simulator's answer beside the same three
// counts from an indexed SQLite table of the same rows, in the same run;
// ratio at most 2. (2) Both strips fed 20 cards a second for 60 s (--seconds
// N) from the picture cache, beside a bare QListWidget of labels fed the
// same pictures: GUI time per card ratio at most 3, the longest stall under
// 16 ms, 30 cards kept, resident memory growth under 8 MiB.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"

#include "clientlib/ailive/filedatacachehelper.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/thermalmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/records/snaprecords.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "thermal/screening/overtempsnapwidget.h"
#include "thermal/screening/screeningrules.h"
#include "thermal/screening/tempsnapwidget.h"

#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QWindow>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

#include <algorithm>

namespace {

constexpr int kSnapshots = 200000;
// Both sides are asked this many times and the total is divided by it, so a single slow answer
// weighs little in the ratio.
constexpr int kRounds = 20;

// One snapshot, cut down to what the three counts depend on. The same list fills the simulator and
// the SQLite table, so both count over equal rows.
struct Row
{
    QString time;
    int device;
    int state;
    bool noMask;
};

std::vector<Row> rows(const std::vector<int> &devices)
{
    // The rows follow from the index alone, without chance, so two runs on one day with the same
    // devices store the same ones.
    std::vector<Row> out;
    out.reserve(kSnapshots);
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (int i = 0; i < kSnapshots; ++i) {
        // Half of them today, the rest on the days before.
        const QString date = i % 2 ? day : QDate::currentDate().addDays(-1 - i % 9).toString(QStringLiteral("yyyy-MM-dd"));
        // Steps through the day by seven seconds and wraps at midnight. Row 20001 gives 140007 %
        // 86400 = 53607, which is 14:53:27. The largest product is about 1.4 million and fits an
        // int.
        const int second = (i * 7) % 86400;
        // Halving the index drops the bit that chose the day, so today's half has the same mix as
        // the other. Of today's 100,000 rows, 12,500 get state 1, 12,500 state 2 and 25,000 no
        // mask. Row 17 has 17 / 2 = 8 and so gets state 1 and no mask.
        out.push_back({date + QStringLiteral(" %1:%2:%3")
                                      .arg(second / 3600, 2, 10, QLatin1Char('0'))
                                      .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                                      .arg(second % 60, 2, 10, QLatin1Char('0')),
                       devices[size_t(i) % devices.size()], i / 2 % 8 == 0 ? 1 : i / 2 % 8 == 1 ? 2 : 0,
                       i / 2 % 4 == 0});
    }
    return out;
}

// The same counts from an indexed SQLite table.
class Baseline
{
public:
    // Opens a named connection, fills the table and lets its local handles go. The other methods
    // find the database again by that name.
    explicit Baseline(const std::vector<Row> &all)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("screening-baseline"));
        db.setDatabaseName(m_dir.filePath(QStringLiteral("snaps.sqlite")));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("CREATE TABLE snaps (id INTEGER PRIMARY KEY, time TEXT, device INTEGER, state INTEGER,"
                              " nomask INTEGER, record BLOB)"));
        // The column compared for equality comes first, then the device, then the time range, so
        // SQLite can count from the index without reading the rows. The total names the states 0
        // to 3 instead of leaving the state out, which lets it use this index too.
        q.exec(QStringLiteral("CREATE INDEX snaps_state ON snaps (state, device, time)"));
        q.exec(QStringLiteral("CREATE INDEX snaps_mask ON snaps (nomask, device, time)"));
        // Fills each table row with 600 bytes more, while the indexes stay narrow.
        const QByteArray record(600, 'r');
        // One transaction around the inserts; without it SQLite would commit each of the 200,000
        // on its own.
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO snaps (time, device, state, nomask, record) VALUES (?, ?, ?, ?, ?)"));
        for (const Row &r : all) {
            q.bindValue(0, r.time);
            q.bindValue(1, r.device);
            q.bindValue(2, r.state);
            q.bindValue(3, r.noMask ? 1 : 0);
            q.bindValue(4, record);
            q.exec();
        }
        db.commit();
    }
    // No handle or query on the connection is left by now, as Qt requires for a removal. The
    // folder is a member and is deleted after this body, when the connection has let go of the
    // file.
    ~Baseline() { QSqlDatabase::removeDatabase(QStringLiteral("screening-baseline")); }

    void counts(const QString &devices, int *total, int *over, int *noMask)
    {
        // The devices come as a finished list of ids such as "3,4,9" and go into the statement's
        // text, because a placeholder stands for one value and not for a list. A count that cannot
        // be read comes back as -1.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("screening-baseline"));
        const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        auto one = [&](const QString &where) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM snaps WHERE %1 AND device IN (%2) AND time >= ? AND time < ?")
                              .arg(where, devices));
            q.addBindValue(day);
            // The bounds are compared as text. "2026-03-15 10:00:00" sorts after "2026-03-15" and
            // before "2026-03-15~", because a space comes before the tilde, while "2026-03-16"
            // sorts after both. That takes in the whole day without working out the next one.
            q.addBindValue(QString(day + QLatin1Char('~')));
            q.exec();
            return q.next() ? q.value(0).toInt() : -1;
        };
        *total = one(QStringLiteral("state IN (0, 1, 2, 3)"));
        *over = one(QStringLiteral("state = 1"));
        *noMask = one(QStringLiteral("nomask = 1"));
    }

private:
    QTemporaryDir m_dir;
};

screening::CompareSnapInfo card(const QString &picture, int i)
{
    screening::CompareSnapInfo info;
    TelvarSnapTargetSource &s = info.snapTarget.source;
    s.snap_url = picture.toStdString();
    s.snap_time = "2026-12-28 10:20:30";
    s.temperature_flag = 1;
    s.temperature = 36.0 + 0.1 * (i % 30);
    s.temperature_state = i % 3 == 0 ? 1 : 0;
    s.temperature_valid = s.temperature_state == 1;
    s.alarm_id = i;
    s.set_compare_flag(1);
    s.set_mask_status(i % 4 == 0 ? 2 : 1);
    return info;
}

// Feeds one card every 50 ms for seconds; the GUI time the feed took a card.
template <class Feed>
double feedFor(int seconds, Feed feed, bench::StallMeter &stall, double *longest)
{
    // Adds up the time spent inside feed alone. Painting that the event loop does later is not in
    // the average; it shows in the longest gap of the stall meter instead.
    double spent = 0;
    int fed = 0;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const auto t0 = bench::Clock::now();
        feed(fed++);
        spent += bench::msBetween(t0, bench::Clock::now());
    });
    stall.start();
    timer.start();
    QElapsedTimer run;
    run.start();
    // The wait keeps the event loop turning, which is what makes the feeding timer fire. Its limit
    // lies 5 s past the run, so the elapsed time ends it in the normal case. 60 s give about 1,200
    // cards, or fewer when the thread is held up.
    KelvaneTest::waitUntil([&] { return run.elapsed() >= qint64(seconds) * 1000; }, seconds * 1000 + 5000);
    timer.stop();
    stall.stop();
    *longest = stall.longestGapMs();
    // A run too short for a single card gives 0 instead of dividing by zero.
    return fed > 0 ? spent / fed : 0;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-thermalscreening-bench");
    const int seconds = bench::countOption(argc, argv, "--seconds", 60);
    program.header("temperature screening: totals over %d snapshots; strips fed 20 cards/s for %d s", kSnapshots,
                   seconds);
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    bench::Report &report = program.report();

    // ---- 1. today's totals ----
    std::vector<int> devices;
    int orga = 0;
    program.fixture().sim().runStore([&](SimStore &store) {
        // The first organisation below the top with devices.
        std::map<int, std::vector<int>> byOrga;
        store.table<TelvarDevice>(simcollection::kDevice).forEach(
                [&](const TelvarDevice &d) { byOrga[d.get_group_id()].push_back(d.get_id()); });
        // The map is ordered by the organisation's id, so the first match is the one with the
        // lowest id. Group 1 is the top and is passed over.
        for (const auto &[group, list] : byOrga) {
            if (group != 1 && !list.empty()) {
                orga = group;
                // Copied out, as the map ends with this function and the ids are needed for the
                // rows and for both counts.
                devices = list;
                break;
            }
        }
    });
    if (devices.empty())
        return program.fail("no organisation with devices below the top");
    // Built once and used twice, for the simulator's table and for the baseline.
    const std::vector<Row> all = rows(devices);
    QElapsedTimer seeding;
    seeding.start();
    program.fixture().sim().runStore([&](SimStore &store) {
        store.transaction([&] {
            auto &table = store.table<SimFaceSnap>(simcollection::kFaceSnap);
            for (const Row &r : all) {
                SimFaceSnap s;
                s.device_id = r.device;
                s.info.snap_time = r.time.toStdString();
                s.info.channel_uid = "bench";
                // Picks a temperature to go with the state: 37.8 for 1, 34.9 for 2, else 36.5.
                s.info.temperature = r.state == 1 ? 37.8 : r.state == 2 ? 34.9 : 36.5;
                s.info.temperature_level = r.state;
                s.info.mask = r.noMask ? 2 : 1;
                table.insert(s);
            }
        });
    });
    report.info("simulator rows stored", double(seeding.elapsed()), "ms");
    Baseline baseline(all);
    const int handle = program.fixture().login();
    if (handle <= 0)
        return program.fail("no login");
    report.section("1. today's totals of one organisation");
    TelvarGetRealTimeTempSnapStatisticsOfOrgaRequestMessage req;
    req.statistics_type = 1;
    req.user_id = 1;
    req.orga_id = orga;
    // Start and end are the same day, which matches the one day the baseline counts.
    req.start_time = req.end_time = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    TelvarGetRealTimeTempSnapStatisticsOfOrgaResponseMessage resp;
    // One request goes ahead untimed, so the cost of a first answer stays out of the average. The
    // baseline gets the same: its first call fills the three counts and is not timed either.
    DAX_SendReqAndRecvResp(handle, req, resp);
    auto t0 = bench::Clock::now();
    for (int i = 0; i < kRounds; ++i)
        DAX_SendReqAndRecvResp(handle, req, resp);
    const double project = bench::msBetween(t0, bench::Clock::now()) / kRounds;
    QStringList ids;
    for (const int d : devices)
        ids << QString::number(d);
    int total = 0, over = 0, noMask = 0;
    baseline.counts(ids.join(QLatin1Char(',')), &total, &over, &noMask);
    t0 = bench::Clock::now();
    for (int i = 0; i < kRounds; ++i)
        baseline.counts(ids.join(QLatin1Char(',')), &total, &over, &noMask);
    const double sqlite = bench::msBetween(t0, bench::Clock::now()) / kRounds;
    report.versus("one answer", project, sqlite, "ms", 2.0);
    // The demo's own faces of those devices come on top of the bench's.
    report.atLeast("total at least the bench's", resp.get_total(), "", total);
    report.atLeast("over temperature at least the bench's", resp.get_over_temperature(), "", over);
    report.atLeast("without a mask at least the bench's", resp.get_no_mask(), "", noMask);
    program.fixture().logoutAll();

    // ---- 2. the strips ----
    report.section("2. both strips fed 20 cards a second");
    QTemporaryDir dir;
    QStringList pictures;
    // More pictures than the 30 cards a strip keeps, so the cards on show at one time have
    // different ones. Red ends at 40 + 39 * 4 = 196 and blue at 160 - 78 = 82, both inside the
    // range of a colour.
    for (int i = 0; i < 40; ++i) {
        QImage image(240, 300, QImage::Format_RGB32);
        image.fill(QColor(40 + i * 4, 90, 160 - i * 2));
        const QString path = dir.filePath(QStringLiteral("face%1.jpg").arg(i));
        image.save(path, "JPG", 85);
        pictures << path;
        QPixmap warm;
        // Loads each picture once beforehand, so that the feeds time the cards and not the first
        // reading of a file.
        FileDataCacheHelper::tryLoadPixmapData(path, warm);
    }
    QWidget window;
    window.resize(1400, 800);
    // Both strips are children of the window and are deleted with it.
    auto *records = new TempSnapWidget(&window);
    records->setGeometry(1000, 0, 340, 800);
    auto *strip = new OverTempSnapWidget(&window);
    strip->setGeometry(0, 560, 980, 230);
    const ST_MSGVoiceBroadcastStrategy strategy = screening::newStrategy(1, 2);
    records->setStrategy(strategy);
    records->setCardSize(3);
    strip->setStrategy(strategy);
    strip->setCardSize(3);
    window.show();
    // The window's own backing store comes with its first paint: it is the
    // window's, not the cards', so memory is measured from after it.
    KelvaneTest::waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
    window.repaint();
    QCoreApplication::processEvents();
    bench::StallMeter stall;
    const double rssBefore = bench::residentMiB();
    double longest = 0;
    const double perCard = feedFor(
            seconds,
            [&](int i) {
                // The same card goes to both strips within one feed, so the time per card is that
                // of two insertions.
                const screening::CompareSnapInfo info = card(pictures.at(i % pictures.size()), i);
                records->addSnap(info);
                strip->appendPersonInfo(pictures.at(i % pictures.size()), info.snapTarget.get_source(),
                                        TelvarArchiveCompareInfo());
            },
            stall, &longest);
    // Widgets given to deleteLater() are freed here, before the memory is read. Cards already
    // dropped would otherwise still count as growth.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double rssAfter = bench::residentMiB();
    // Made after the second memory reading, so the baseline's list and labels are not in the
    // growth.
    QWidget bare;
    bare.resize(1400, 800);
    auto *list = new QListWidget(&bare);
    list->setGeometry(0, 0, 1340, 800);
    bare.show();
    double bareLongest = 0;
    bench::StallMeter bareStall;
    const double barePerCard = feedFor(
            seconds,
            [&](int i) {
                // Both strips' pictures: two labels a card, the oldest gone at 30.
                for (int k = 0; k < 2; ++k) {
                    QPixmap pixmap;
                    FileDataCacheHelper::tryLoadPixmapData(pictures.at(i % pictures.size()), pixmap);
                    auto *item = new QListWidgetItem;
                    item->setSizeHint(QSize(123, 170));
                    list->insertItem(0, item);
                    auto *label = new QLabel;
                    label->setPixmap(pixmap.scaled(110, 137));
                    // The list takes over the label, which goes when its item is removed.
                    list->setItemWidget(item, label);
                    // Sixty labels equal two strips of 30 cards. From the 61st on, the last one,
                    // which is the oldest because new ones go in at the top, is taken out;
                    // takeItem() hands it to the caller, so it is deleted here.
                    if (list->count() > 60)
                        delete list->takeItem(list->count() - 1);
                }
            },
            bareStall, &bareLongest);
    report.versus("GUI time per card", perCard, barePerCard, "ms", 3.0);
    report.below("longest GUI-thread stall", longest, "ms", 16);
    report.info("baseline's longest stall", bareLongest, "ms");
    // Needs a run that feeds at least 30 cards: with --seconds 1 there are about 20, and the count
    // cannot be reached.
    report.exactly("record cards kept", records->count(), "", 30);
    report.exactly("over-temperature cards kept", strip->count(), "", 30);
    report.below("resident memory growth", rssAfter - rssBefore, "MiB", 8);
    return program.finish();
}
