// The simulator's structured snapshots and licence plates: the search with
// its filters, paging and refusals, pictures drawn when first fetched, and
// the plate records with their rules and rights.

#include "dm/airecords.h"
#include "message/aiimportmessages.h"
#include "message/platemessages.h"
#include "message/snapmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/ai/aiparts.h"
#include "sim/handlers/plate.h"
#include "sim/handlers/user/userparts.h"
#include "sim/handlers/usermanage.h"
#include "message/usermanagemessages.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/structsnaprecords.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <map>
#include <memory>
#include <set>

namespace {

// The fields have fixed widths and run from year to second, so comparing two such strings as text
// orders them by time. The checks on snapshot times rely on this.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
constexpr int kResidents = 101;
constexpr int kBlocked = 102;

std::string at(const QDateTime &t)
{
    return t.toString(QLatin1String(kTimeFormat)).toStdString();
}

// The default validity has the same moment as begin and end, and the rules accept it, so a row
// that leaves it out is judged on its other fields.
TelvarArchive plate(const std::string &name, int library, const std::string &begin = "1970-01-01 00:00:00",
                    const std::string &end = "1970-01-01 00:00:00")
{
    TelvarArchive a;
    a.name = name;
    a.archive_group_id = library;
    a.valid_time_begin = begin;
    a.valid_time_end = end;
    return a;
}

} // namespace

// Needed for the record column of plateRules, which carries whole archive records.
Q_DECLARE_METATYPE(TelvarArchive)

class tst_SimPlates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The slots run in this order against one simulator. Plates added by one test stay for the
    // following ones, so each test uses its own number range, such as KV-T, KV-R and KV-M.
    void initTestCase();
    void cleanupTestCase();

    void filters_data();
    void filters();
    void pagesNewestFirst();
    void refusals_data();
    void refusals();
    void pageRightNeeded();
    void picturesDrawnWhenFetched();
    void aPlateKeepsItsColourAcrossPasses();
    void plateRules_data();
    void plateRules();
    void plateWriteRights();
    void moveIsOneChange();

private:
    // Leaves paging at the request's defaults, which pagesNewestFirst shows to be page 1 with 50
    // entries.
    TelvarGetSnapInfoRequestMessage monthRequest(int imageType) const;
    int addPlate(int handle, const TelvarArchive &a, int *id = nullptr);

    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;
    int m_auditor = 0;
    int m_clerk = 0;
    // Channel ids of the cameras that have snapshots, sorted and without duplicates. Each search
    // must name at least one camera, so monthRequest passes them all.
    std::vector<std::string> m_cameras;
};

void tst_SimPlates::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    m_auditor = m_fixture->login(QStringLiteral("auditor"));
    m_clerk = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(m_admin >= 1 && m_auditor >= 1 && m_clerk >= 1);
    // Many snapshots share a camera; the set keeps each channel id once.
    std::set<std::string> cameras;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimStructSnap>(simcollection::kStructSnap).forEach(
                [&](const SimStructSnap &s) { cameras.insert(s.get_info().get_channel_uid()); });
    });
    m_cameras.assign(cameras.begin(), cameras.end());
    QVERIFY(m_cameras.size() >= 2);
    // The auditor (role 4) views the residents and adds to the blocked
    // vehicles, no more.
    m_fixture->sim().runStore([&](SimStore &store) {
        SimRoleGrant grant;
        grant.id = 4;
        // Bit 8 grants viewing and bit 1 adding. The auditor may therefore see plates in 101 but
        // not add there, which plateWriteRights and moveIsOneChange build on.
        grant.libraries = {ST_MSGPersonGroupIDInfo(kResidents, 8), ST_MSGPersonGroupIDInfo(kBlocked, 1)};
        store.table<SimRoleGrant>(simcollection::kRoleGrant).insert(grant);
    });
}

void tst_SimPlates::cleanupTestCase()
{
    m_fixture->logoutAll();
    m_fixture.reset();
}

TelvarGetSnapInfoRequestMessage tst_SimPlates::monthRequest(int imageType) const
{
    TelvarGetSnapInfoRequestMessage req;
    const QDateTime now = QDateTime::currentDateTime();
    // The range ends a day ahead, so snapshots that carry today's time cannot fall outside it
    // while the test runs.
    req.setBeginTime(at(now.addDays(-31)));
    req.setEndTime(at(now.addDays(1)));
    req.setImageTypeList({imageType});
    req.setChnUIDList(m_cameras);
    return req;
}

// The second column selects a branch in filters(), which builds both the condition and the check
// for it. An empty one leaves the search unfiltered.
void tst_SimPlates::filters_data()
{
    QTest::addColumn<int>("imageType");
    QTest::addColumn<QString>("filter");
    QTest::newRow("every vehicle") << 4 << "";
    QTest::newRow("red vehicles") << 4 << "color";
    QTest::newRow("buses") << 4 << "type";
    QTest::newRow("a plate's part") << 4 << "plate";
    QTest::newRow("every pedestrian") << 2 << "";
    QTest::newRow("women") << 2 << "gender";
    QTest::newRow("cyclists") << 2 << "cycling";
    QTest::newRow("last two days") << 2 << "since";
}

// Every record answered matches the condition, and a narrower condition
// answers fewer than none.
void tst_SimPlates::filters()
{
    QFETCH(int, imageType);
    QFETCH(QString, filter);
    TelvarGetSnapInfoRequestMessage all = monthRequest(imageType);
    TelvarGetSnapInfoResponseMessage allResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, all, allResp), 0);
    // The total covers all pages, although this answer brings only the first. A large total leaves
    // room for each filter to give a smaller one.
    QVERIFY(allResp.get_total_count() > 100);
    TelvarGetSnapInfoRequestMessage req = monthRequest(imageType);
    req.page_size = 1000;
    // Each branch below replaces this with the check that belongs to its condition; without a
    // filter any record passes.
    std::function<bool(const TelvarSnapRetrieval &)> holds = [](const TelvarSnapRetrieval &) { return true; };
    if (filter == QLatin1String("color")) {
        TelvarRetrievalVehicle v;
        v.colors = {5};
        req.setVehicle(v);
        // The colours are compared as a whole list, so a vehicle with a second colour besides 5
        // would fail the check.
        holds = [](const TelvarSnapRetrieval &r) { return r.get_vehicle().get_colors() == std::vector<int>{5}; };
    } else if (filter == QLatin1String("type")) {
        TelvarRetrievalVehicle v;
        v.vehicle_type = 3;
        req.setVehicle(v);
        holds = [](const TelvarSnapRetrieval &r) { return r.get_vehicle().get_vehicle_type() == 3; };
    } else if (filter == QLatin1String("plate")) {
        // The part comes from a plate that was just answered, so at least one record matches. It
        // takes three characters from the fourth on, for example T10 from KV-T100, and a plate
        // shorter than three characters would make substr throw.
        const std::string part = allResp.get_snap_list().front().get_vehicle().get_plate().substr(3, 3);
        // Sent in lower case, while the check looks for the part as it was stored. The search must
        // therefore ignore case.
        req.setImageName(QString::fromStdString(part).toLower().toStdString());
        holds = [part](const TelvarSnapRetrieval &r) { return r.get_vehicle().get_plate().find(part) != std::string::npos; };
    } else if (filter == QLatin1String("gender")) {
        TelvarRetrievalPerson p;
        p.gender = 2;
        req.setPerson(p);
        holds = [](const TelvarSnapRetrieval &r) { return r.get_person().get_gender() == 2; };
    } else if (filter == QLatin1String("cycling")) {
        TelvarRetrievalPerson p;
        // The values in the list are alternatives: a record with either of them matches. The check
        // states the reverse, that the first value is not 1.
        p.cycling = {2, 3};
        req.setPerson(p);
        holds = [](const TelvarSnapRetrieval &r) { return r.get_person().get_cycling().front() != 1; };
    } else if (filter == QLatin1String("since")) {
        // The demo holds a few days of snapshots: two of them are fewer.
        req.setBeginTime(at(QDateTime::currentDateTime().addDays(-2)));
        // Copied out as text, so the check uses the very limit that was sent and not a later
        // reading of the clock.
        const std::string from = req.get_begin_time();
        holds = [from](const TelvarSnapRetrieval &r) { return r.get_snap_time() >= from; };
    }
    TelvarGetSnapInfoResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    // Without this an empty answer would pass, because the loop over the records would check
    // nothing.
    QVERIFY(resp.get_result_count() > 0);
    QCOMPARE(resp.get_result_count(), int(resp.get_snap_list().size()));
    // A filter that was ignored would give the same total as the open search, so the total has to
    // be strictly smaller.
    if (!filter.isEmpty())
        QVERIFY(resp.get_total_count() < allResp.get_total_count());
    for (const TelvarSnapRetrieval &r : resp.get_snap_list()) {
        QCOMPARE(r.get_image_type(), imageType);
        QVERIFY2(holds(r), r.get_snap_time().c_str());
        QVERIFY(r.get_id() > 0);
        QVERIFY(!r.get_iau_uid().empty());
        QVERIFY(!r.get_channel_name().empty());
    }
}

void tst_SimPlates::pagesNewestFirst()
{
    TelvarGetSnapInfoRequestMessage req = monthRequest(4);
    TelvarGetSnapInfoResponseMessage first, second;
    // No paging is set, so this also fixes the defaults that the next lines read back.
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, first), 0);
    QCOMPARE(first.get_result_count(), 50);
    QCOMPARE(first.get_page_size(), 50);
    QCOMPARE(first.get_page_num(), 1);
    // Rounds up: 120 snapshots give 169 / 50 = 3 pages, and exactly 100 give 149 / 50 = 2.
    QCOMPARE(first.get_page_count(), (first.get_total_count() + 49) / 50);
    req.page_num = 2;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, second), 0);
    QCOMPARE(second.get_page_num(), 2);
    const auto &a = first.get_snap_list();
    // With a strict comparison is_sorted accepts equal neighbours, so snapshots of the same second
    // may follow each other in any order.
    QVERIFY(std::is_sorted(a.begin(), a.end(), [](const TelvarSnapRetrieval &x, const TelvarSnapRetrieval &y) {
        return x.get_snap_time() > y.get_snap_time();
    }));
    // The order must also hold across the page break. Equal times are allowed there, so the next
    // line compares the ids to make sure the last entry is not repeated.
    QVERIFY(a.back().get_snap_time() >= second.get_snap_list().front().get_snap_time());
    QVERIFY(a.back().get_id() != second.get_snap_list().front().get_id());
    // Two servers' snapshots in one answer.
    std::set<std::string> servers;
    req.page_num = 1;
    // One large page makes it likely to meet both servers, since the first 50 entries could all
    // come from one of them.
    req.page_size = 1000;
    TelvarGetSnapInfoResponseMessage big;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, big), 0);
    for (const TelvarSnapRetrieval &r : big.get_snap_list())
        servers.insert(r.get_iau_uid());
    QCOMPARE(servers.size(), size_t(2));
}

// Each row names the one field that refusals() spoils in a request that is otherwise valid.
void tst_SimPlates::refusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("time does not parse") << "time";
    QTest::newRow("ends before it begins") << "reversed";
    QTest::newRow("unknown image type") << "type";
    QTest::newRow("unknown colour") << "color";
    QTest::newRow("unknown brand") << "brand";
    QTest::newRow("unknown age group") << "age";
    QTest::newRow("person conditions on vehicles") << "mixed";
    QTest::newRow("no camera") << "cameras";
    QTest::newRow("page 0") << "page";
    QTest::newRow("page size 0") << "size";
    QTest::newRow("plate page over 100") << "plates";
    QTest::newRow("plate text over 20") << "plate";
}

void tst_SimPlates::refusals()
{
    QFETCH(QString, field);
    // An age group applies to pedestrians, so that row searches type 2. On vehicles it would be
    // refused for being a person condition, whatever its value.
    TelvarGetSnapInfoRequestMessage req = monthRequest(field == QLatin1String("age") ? 2 : 4);
    // At most one of the two gets a value in the chain below. Both are put into the request after
    // it, so an entry made there is not lost.
    TelvarRetrievalVehicle v;
    TelvarRetrievalPerson p;
    if (field == QLatin1String("time"))
        req.begin_time = "2026-02-31 25:00:00";
    else if (field == QLatin1String("reversed"))
        std::swap(req.begin_time, req.end_time);
    else if (field == QLatin1String("type"))
        req.setImageTypeList({7});
    else if (field == QLatin1String("color"))
        v.colors = {12};
    else if (field == QLatin1String("brand"))
        v.brand = 65;
    else if (field == QLatin1String("age"))
        p.age_group = 5;
    else if (field == QLatin1String("mixed"))
        p.gender = 1;
    else if (field == QLatin1String("cameras"))
        req.chn_uids.clear();
    else if (field == QLatin1String("page"))
        req.page_num = 0;
    else if (field == QLatin1String("size"))
        req.page_size = 0;
    else if (field == QLatin1String("plates")) {
        // The limit of 100 belongs to plate searches: filters() asks for 1000 vehicles on a page
        // and is answered.
        req.setImageTypeList({3});
        req.page_size = 101;
    } else if (field == QLatin1String("plate"))
        req.setImageName(std::string(21, 'K'));
    req.setVehicle(v);
    req.setPerson(p);
    TelvarGetSnapInfoResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), int(TelvarError::InvalidParam));
    // The refusal must not bring along any records.
    QVERIFY(resp.get_snap_list().empty());
}

// Sends the same requests as the clerk, who is refused, and the auditor, who is answered, so the
// difference can only lie in the user's rights.
void tst_SimPlates::pageRightNeeded()
{
    TelvarGetSnapInfoRequestMessage req = monthRequest(2);
    TelvarGetSnapInfoResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_clerk, req, resp), int(TelvarError::NoRight));
    QCOMPARE(DAX_SendReqAndRecvResp(m_auditor, req, resp), 0);
    // Plates are the plate search's (page 28), the other kinds page 29's.
    TelvarGetSnapInfoRequestMessage plates = monthRequest(3);
    QCOMPARE(DAX_SendReqAndRecvResp(m_clerk, plates, resp), int(TelvarError::NoRight));
    QCOMPARE(DAX_SendReqAndRecvResp(m_auditor, plates, resp), 0);
    // The response now holds the auditor's plate search, and the scene request below is built from
    // its first entry.
    QVERIFY(resp.get_total_count() > 0);
    // The scene's box of a plate snapshot by its scene path.
    TelvarGetDetailImageInfoRequestMessage scene;
    scene.requestType = 2;
    // The scene is named by the path the search returned, not by the snapshot's id.
    scene.setRawImageURL(resp.get_snap_list().front().get_scene_url());
    TelvarGetDetailImageInfoResponseMessage boxed;
    QCOMPARE(DAX_SendReqAndRecvResp(m_auditor, scene, boxed), 0);
    QCOMPARE(int(boxed.get_detectedFaces().size()), 1);
    // The box is the plate's, at the front of the vehicle, not the vehicle's.
    const TelvarSnapRetrieval &snap = resp.get_snap_list().front();
    // The box comes as text in the form x-y-width-height. A negative value would add another dash
    // and fail the check for four parts.
    const QStringList box = QString::fromStdString(boxed.get_detectedFaces().front().get_second()).split(QLatin1Char('-'));
    QCOMPARE(box.size(), 4);
    const QRect plate(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
    const QRect vehicle(snap.get_target_x(), snap.get_target_y(), snap.get_target_width(), snap.get_target_height());
    // For a vehicle 400 wide and 300 high, the plate has to lie inside it, narrower than 200 and
    // lower than 75. The vehicle's own box would fail both size checks.
    QVERIFY2(vehicle.contains(plate) && plate.width() * 2 < vehicle.width() && plate.height() * 4 < vehicle.height(),
             boxed.get_detectedFaces().front().get_second().c_str());
    // In pictures y grows downwards, so this asks for the plate to reach into the lower half of
    // the vehicle.
    QVERIFY(plate.bottom() > vehicle.center().y());
    // The right to the page covers the scene's box too, even when the caller already knows the
    // path.
    QCOMPARE(DAX_SendReqAndRecvResp(m_clerk, scene, boxed), int(TelvarError::NoRight));
}

void tst_SimPlates::picturesDrawnWhenFetched()
{
    TelvarGetSnapInfoRequestMessage req = monthRequest(4);
    TelvarGetSnapInfoResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    const std::string card = resp.get_snap_list().front().get_card_url();
    // The url in the record is relative to the files directory under the simulator's data
    // directory. The test needs a card that nobody has fetched before, so a test placed earlier
    // must not download it.
    const QString stored = m_fixture->dataDir() + QStringLiteral("/files/") + QString::fromStdString(card);
    // Seeded without pictures: the first fetch draws and keeps it.
    QVERIFY(!QFileInfo::exists(stored));
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("card.jpg"));
    long long fileHandle = 0;
    qint64 size = 0;
    // The clerk asks first, while the picture has not been drawn, so the refusal cannot depend on
    // the file being there.
    QCOMPARE(DAX_downloadFileOpen(m_clerk, local.toStdString(), card, nullptr, nullptr, &fileHandle, &size),
             int(TelvarError::NoRight));
    QCOMPARE(DAX_downloadFileOpen(m_admin, local.toStdString(), card, nullptr, nullptr, &fileHandle, &size), 0);
    QVERIFY(size > 0);
    // The open call succeeded and the transfer handle must be given back, although the test reads
    // nothing through it.
    DAX_downloadFileClose(fileHandle);
    QVERIFY(QFileInfo::exists(stored));
    // The size announced to the caller has to be that of the file that was kept.
    QVERIFY(QFileInfo(stored).size() == size);
    // A name no snapshot holds is not drawn.
    QVERIFY(DAX_downloadFileOpen(m_admin, local.toStdString(), "snaps/struct/4_99999_card.jpg", nullptr, nullptr,
                                 &fileHandle, &size)
            < 0);
}

// Groups plate snapshots by number, draws several cards for each and compares the colour of one
// pixel. The pictures are drawn directly, without the download used in the test above.
void tst_SimPlates::aPlateKeepsItsColourAcrossPasses()
{
    // Every plate card of one number shows the plate in one colour (yellow
    // or blue), whichever pass and row drew it; both colours occur.
    std::map<std::string, std::vector<SimStructSnap>> byPlate;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimStructSnap>(simcollection::kStructSnap).forEach([&](const SimStructSnap &snap) {
            // At most six snapshots are kept for one number, which bounds the number of pictures
            // to draw.
            if (snap.get_info().get_image_type() == 3 && byPlate[snap.get_info().get_vehicle().get_plate()].size() < 6)
                byPlate[snap.get_info().get_vehicle().get_plate()].push_back(snap);
        });
    });
    // True stands for yellow and false for blue, so two entries at the end mean that both colours
    // were seen.
    std::set<bool> colours;
    int compared = 0;
    for (const auto &[plate, snaps] : byPlate) {
        // A number seen once has nothing to be compared with. After twelve numbers the rest are
        // passed over, which keeps the run short.
        if (snaps.size() < 2 || compared >= 12)
            continue;
        std::set<bool> shown;
        for (const SimStructSnap &snap : snaps) {
            QByteArray jpeg;
            m_fixture->sim().runStore([&](SimStore &store) {
                jpeg = simplate::drawPicture(store, QString::fromStdString(simStructSnapPicture(snap, true)));
            });
            // Data that is no picture gives a null image, which the next check catches before a
            // pixel is read.
            const QImage card = QImage::fromData(jpeg);
            QVERIFY2(!card.isNull(), plate.c_str());
            // Inside the plate, clear of its border and its number.
            const QColor c = card.pixelColor(12, card.height() / 2);
            // Yellow has more red than blue, and blue the opposite. The comparison tolerates the
            // small shifts of JPEG compression, where a test for an exact colour would not.
            shown.insert(c.red() > c.blue());
        }
        // One entry means that all cards of this number agreed; a second would mean that the
        // colour changed between two of them.
        QVERIFY2(shown.size() == 1, plate.c_str());
        colours.insert(*shown.begin());
        ++compared;
    }
    QVERIFY(compared >= 12);
    QCOMPARE(colours.size(), size_t(2));
}

int tst_SimPlates::addPlate(int handle, const TelvarArchive &a, int *id)
{
    TelvarAddArchiveRequestMessage req;
    req.setArchive(a);
    TelvarAddArchiveResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    // Copied after a refusal as well, so the id means something only when the code is 0.
    if (id)
        *id = resp.get_archive_id();
    return code;
}

// The order matters: the plain row stores KV-T100 in library 101, and the last two rows need it
// there to show that a number is unique within a library but may occur in another.
void tst_SimPlates::plateRules_data()
{
    const QDateTime now = QDateTime::currentDateTime();
    QTest::addColumn<TelvarArchive>("record");
    QTest::addColumn<int>("code");
    // Only the outer blanks are trimmed; one within the number remains and is refused.
    QTest::newRow("a blank inside") << plate("  KV-T 100 ", kResidents) << int(TelvarError::InvalidParam);
    QTest::newRow("plain") << plate(" KV-T100 ", kResidents) << 0;
    QTest::newRow("empty after trimming") << plate("   ", kResidents) << int(TelvarError::InvalidParam);
    QTest::newRow("21 characters") << plate(std::string(21, 'A'), kResidents) << int(TelvarError::InvalidParam);
    // Together with the row above this fixes the limit: 20 characters pass and 21 do not.
    QTest::newRow("20 characters") << plate(std::string(20, 'B'), kResidents) << 0;
    QTest::newRow("special characters") << plate("KV<1>", kResidents) << int(TelvarError::InvalidParam);
    QTest::newRow("validity ends before it begins")
            << plate("KV-T101", kResidents, at(now), at(now.addDays(-1))) << int(TelvarError::InvalidParam);
    QTest::newRow("validity does not parse") << plate("KV-T102", kResidents, "soon", "later")
                                             << int(TelvarError::InvalidParam);
    QTest::newRow("validity range") << plate("KV-T103", kResidents, at(now), at(now.addDays(30))) << 0;
    TelvarArchive longRemark = plate("KV-T104", kResidents);
    // One character over the limit of 50. The remark travels in the address field.
    longRemark.address = std::string(51, 'r');
    QTest::newRow("remark over 50") << longRemark << int(TelvarError::InvalidParam);
    // Library 1 exists, but it holds faces, so for a plate it counts as not found.
    QTest::newRow("a face library") << plate("KV-T105", 1) << int(TelvarError::NotFound);
    QTest::newRow("twice in one library") << plate("KV-T100", kResidents) << int(TelvarError::AlreadyExists);
    QTest::newRow("the same plate in another library") << plate("KV-T100", kBlocked) << 0;
}

void tst_SimPlates::plateRules()
{
    QFETCH(TelvarArchive, record);
    QFETCH(int, code);
    int id = 0;
    QCOMPARE(addPlate(m_admin, record, &id), code);
    // A refused record has no id to look up, so the checks of the stored fields apply to accepted
    // rows only.
    if (code != 0)
        return;
    QVERIFY(id > 0);
    // Filled inside the store call and read after it. If no record is found it stays empty, and
    // the comparison of the name fails.
    SimAiPerson stored;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const SimAiPerson *p = store.table<SimAiPerson>(simcollection::kAiPerson).find(id))
            stored = *p;
    });
    const std::string trimmed = QString::fromStdString(record.get_name()).trimmed().toStdString();
    QCOMPARE(stored.person.get_name(), trimmed);
    // A plate is kept as a person record, with its number both as the name and as the certificate
    // number, and with certificate type 4.
    QCOMPARE(stored.person.get_certificate_no(), trimmed);
    QCOMPARE(stored.person.get_certificate_type(), 4);
    QCOMPARE(stored.person.get_archive_group_id(), record.get_archive_group_id());
}

void tst_SimPlates::plateWriteRights()
{
    // The clerk opens no plate page; the auditor opens page 29 but may only
    // view the residents.
    QCOMPARE(addPlate(m_clerk, plate("KV-R200", kResidents)), int(TelvarError::NoRight));
    QCOMPARE(addPlate(m_auditor, plate("KV-R201", kResidents)), int(TelvarError::NoRight));
    int id = 0;
    QCOMPARE(addPlate(m_admin, plate("KV-R202", kResidents), &id), 0);
    TelvarDelArchiveRequestMessage del;
    del.setListID({id});
    TelvarDelArchiveResponseMessage deleted;
    // The refused delete comes first, and the accepted one after it shows that the plate was still
    // there.
    QCOMPARE(DAX_SendReqAndRecvResp(m_auditor, del, deleted), int(TelvarError::NoRight));
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, del, deleted), 0);
    QCOMPARE(deleted.get_names(), std::vector<std::string>{"KV-R202"});
    // The entries are counted by the plate's id. Two are expected, for the add and the delete; the
    // auditor's refused attempt must not add a third.
    int audits = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimAiAudit>(simcollection::kAiAudit).forEach([&](const SimAiAudit &a) {
            if (a.get_target_id() == id)
                ++audits;
        });
    });
    QCOMPARE(audits, 2);
}

void tst_SimPlates::moveIsOneChange()
{
    int id = 0;
    QCOMPARE(addPlate(m_admin, plate("KV-M300", kResidents), &id), 0);
    // Placed in the target library beforehand, so that the second change below has a number to
    // collide with.
    QCOMPARE(addPlate(m_admin, plate("KV-M301", kBlocked)), 0);
    TelvarModifyArchiveRequestMessage move;
    // The number stays the same while the library and the remark change, all in a single request
    // that finds the record by its id.
    TelvarArchive moved = plate("KV-M300", kBlocked);
    moved.id = id;
    moved.address = "moved";
    move.setArchive(moved);
    TelvarModifyArchiveResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, move, resp), 0);
    // Into a library that holds that plate already: refused, nothing moved.
    TelvarArchive clash = plate("KV-M301", kBlocked);
    // The same record is now to become KV-M301 in the library that already has one. It must keep
    // the number, library and remark from the first change.
    clash.id = id;
    move.setArchive(clash);
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, move, resp), int(TelvarError::AlreadyExists));
    // Exactly one record may bear the number: two would mean that the move left a copy behind, and
    // none that the refused change had renamed it.
    int count = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (p.person.get_name() == "KV-M300") {
                ++count;
                QCOMPARE(p.person.get_archive_group_id(), kBlocked);
                QCOMPARE(p.person.get_address(), std::string("moved"));
            }
        });
    });
    QCOMPARE(count, 1);
    // The auditor may not move it back.
    moved.archive_group_id = kResidents;
    // The auditor may view 101 and add to 102, and neither is enough to move a plate from 102 to
    // 101.
    move.setArchive(moved);
    const int auditor = m_auditor;
    QCOMPARE(DAX_SendReqAndRecvResp(auditor, move, resp), int(TelvarError::NoRight));
}

QTEST_MAIN(tst_SimPlates)
#include "tst_simplates.moc"
