// The thermal snapshot retrieval's export: 5,000 snapshots of one thermal
// channel, each with a 200 KB visible picture on the file store, exported
// page by page into a folder tree. Prints the duration, the files a second
// and the GUI thread's longest stall. Targets: under 60 s, stall under 50 ms.

#include "benchmarks/benchsupport.h"

#include "clientlib/widgets/treenode.h"
#include "thermal/formsnapshotretrieval.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/thermalrecords.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/thermal.h"
#include "sim/handlers/thermal/snaps.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QDateTimeEdit>

namespace {

// Fills a simulator with snapshots and their picture files, then drives the real retrieval page
// through a search and an export, measuring the export alone. seed() must run after the simulator
// starts, and the uid it returns decides which tree node main() checks. The search has to end
// before exportTo() is called, and the export's end arrives by signal while main() keeps waiting.
// The pictures are counted on disk as well, so the result does not rest on the page's own figure.
constexpr int kSnapshots = 5000;
constexpr int kPictureBytes = 200 * 1024;

// A small JPEG padded to the picture size (bytes after its end are ignored).
QByteArray picture()
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    // Zero bytes fill the file up to 204,800 bytes, so each export copies the full size although
    // the plain-coloured JPEG itself is far smaller.
    bytes.append(QByteArray(kPictureBytes - bytes.size(), '\0'));
    return bytes;
}

// The snapshots over the last two days, their pictures stored; the channel's uid.
QString seed(SimFixture &fixture)
{
    QString uid;
    fixture.sim().run([&](SimServer &server) {
        SimTables &store = server.store();
        store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            // The isEmpty() test keeps the first matching device; later matches are passed over.
            // With no match uid stays empty, which main() reports as a failure.
            if (d.get_device_type_id() == 13 && d.get_device_state() == 1 && uid.isEmpty())
                uid = QString::fromStdString(d.get_device_uid()) + QStringLiteral("#1");
        });
        // Only the bench's snapshots on that channel.
        std::vector<int> old;
        // Ids are gathered first and removed later, so no row is taken out while forEach is still
        // walking the table.
        store.table<TelvarThermalSnap>(simcollection::kThermalSnap).forEach([&](const TelvarThermalSnap &s) {
            if (QString::fromStdString(s.get_channel_uid()) == uid)
                old.push_back(s.get_id());
        });
        const QByteArray bytes = picture();
        const QString folder = server.filesDir() + QLatin1Char('/') + QLatin1String(simthermal::kSnapPictureFolder);
        // The folder must exist before the loop, since opening a QFile for writing does not create
        // missing directories.
        QDir().mkpath(folder);
        // The owner's execute bit is needed to enter the folder; without it the pictures could not
        // be reached by path.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QDateTime now = QDateTime::currentDateTime();
        store.transaction([&] {
            for (int id : old)
                store.table<TelvarThermalSnap>(simcollection::kThermalSnap).remove(id);
            for (int i = 0; i < kSnapshots; ++i) {
                TelvarThermalSnap s;
                s.channel_uid = uid.toStdString();
                // One snapshot each 30 s going backwards: the last, i = 4999, lies 149,970 s
                // (about 41.7 hours) before now, inside the three days main() searches.
                s.snap_time = now.addSecs(-30 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
                // The temperature cycles through twelve steps from 36.4 to 37.5. For example i =
                // 10 gives 37.4 and is flagged as over, while i = 12 starts again at 36.4 and is
                // not.
                s.max_temperature = 36.4 + 0.1 * (i % 12);
                s.over_temperature = s.max_temperature >= 37.3 ? 1 : 0;
                store.table<TelvarThermalSnap>(simcollection::kThermalSnap).insert(s);
                QFile f(server.filesDir() + QLatin1Char('/')
                        + QString::fromStdString(simthermal::snapPictureName(s, false)));
                // A picture that cannot be opened is passed over without stopping the seeding; its
                // record is already in the table.
                if (f.open(QIODevice::WriteOnly)) {
                    f.write(bytes);
                    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
                }
            }
        });
    });
    return uid;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-thermalsnaps-bench");
    program.header("thermal snapshot export: %d snapshots of %d KB on one channel", kSnapshots, kPictureBytes / 1024);
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    // Seeded before signing in, so the session starts with the snapshots already stored.
    const QString uid = seed(program.fixture());
    if (uid.isEmpty())
        return program.fail("no thermal camera in the demo");
    if (!program.signIn())
        return bench::kNotStarted;
    bench::Report &report = program.report();

    FormSnapshotRetrieval page;
    page.resize(1600, 900);
    page.show();
    page.doAfterWidgetShow();
    auto *tree = page.findChild<ZNTreeView *>(QStringLiteral("treeView"));
    QVector<NODE> nodes;
    tree->getAllItemData(nodes);
    // The nodes are copies, so setting checked changes nothing on screen until
    // updateItemCheckData() hands them back. Every node gets a value, which also clears earlier
    // checks. The type is tested along with the id lookup, and a null channel leaves the node
    // unchecked.
    for (NODE &n : nodes) {
        const TelvarChannel *c = SessionDevices::getChannelById(n.id);
        n.checked = DeviceTreeNodes::isSignalChannelDvice(n.type) && c
                && QString::fromStdString(c->get_channel_uid()) == uid;
    }
    tree->updateItemCheckData(nodes);
    auto *start = page.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"));
    start->setDateTime(page.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditEnd"))->dateTime().addDays(-3));
    page.slot_pushButtonFind_clicked();
    // Waits up to 60 s for the search, so that its time does not count towards the export.
    if (!KelvaneTest::waitUntil([&] { return !page.isSearching(); }, 60000))
        return program.fail("the first page did not come");

    report.section("1. every page exported into a folder tree");
    QTemporaryDir dir;
    bool done = false;
    bool ok = false;
    int written = 0;
    // Connected before exportTo() so that an early end is not missed. The third argument is not
    // used.
    QObject::connect(&page, &FormSnapshotRetrieval::exportFinished, [&](bool success, int files, int) {
        done = true;
        ok = success;
        written = files;
    });
    // The meter and the duration share the same t0, so both cover the same stretch from just
    // before the export to its end.
    bench::StallMeter stall;
    const auto t0 = bench::Clock::now();
    stall.start(t0);
    page.exportTo(dir.path());
    // The result of the wait is not read: after ten minutes without the signal, ok is still false
    // and the last check below reports it.
    KelvaneTest::waitUntil([&] { return done; }, 600000);
    stall.stop();
    const double ms = bench::msBetween(t0, bench::Clock::now());
    int files = 0;
    // Counts through all subfolders, because the export builds a tree. This must happen while dir
    // is in scope, as QTemporaryDir deletes its folder when destroyed.
    QDirIterator it(dir.path(), {QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++files;
    }
    report.below("export of every page", ms, "ms", 60000);
    // 5,000 files in 50,000 ms give 100 a second; the test on ms avoids a division by zero.
    report.info("files a second", ms > 0 ? files * 1000.0 / ms : 0.0, "");
    report.below("longest GUI-thread stall", stall.longestGapMs(), "ms", 50);
    report.exactly("pictures written", files, "", kSnapshots);
    // The conditional covers the whole conjunction: 1 needs both the success flag and a signalled
    // count of 5,000.
    report.exactly("export ended well", ok && written == kSnapshots ? 1 : 0, "", 1);
    return program.finish();
}
