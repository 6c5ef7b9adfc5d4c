#include "dm/devicerecords.h"
#include "message/thermalmessages.h"
#include "dm/maprecords.h"
#include "dm/recordrecords.h"
#include "dm/userrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simarea.h"
#include "sim/handlers/simcollections.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/map.h"
#include "sim/handlers/playback.h"
#include "sim/handlers/server.h"
#include "sim/handlers/thermal.h"
#include "sim/handlers/thermal/health.h"
#include "sim/handlers/alarmhost.h"
#include "sim/handlers/access/terminalparts.h"
#include "sim/handlers/device/devicechildren.h"
#include "sim/handlers/thermal/snaps.h"
#include "sim/handlers/snap/snapparts.h"
#include "sim/records/nvrfacesnaprecords.h"
#include "sim/records/snaprecords.h"
#include "sim/records/structsnaprecords.h"
#include "sim/store/simseed.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "tests/sim/world/seedworld.h"
#include "sim/simdemorates.h"
#include "sim/simserver.h"
#include "sim/simsteps.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QColor>
#include <QtTest/QtTest>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

// The demo is one world: whatever a page shows agrees with what another
// shows. Every area's rules (tests/sim/world/) run on one demo seed with
// live alarms raised on top; folders of older seeds are mended once.

Q_DECLARE_METATYPE(seedworld::Rule)

class tst_SimSeedWorld : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void demoWorldIsConsistent_data();
    void demoWorldIsConsistent();
    void facesWearTheMasksTheirSnapshotsSay();
    void olderUndiagnosedFeversCalmOnce();
    void olderOutOfRangeFacesCoolOnce();
    void olderUnraisedFeversCalmOnce();
    void olderOverTemperatureAlarmsReadAFeverOnce();
    void olderThermalSnapshotsTakeTheirOwnPictures();
    void olderAlarmHostChildrenTakeTheTypesTheirNamesSay();
    void olderTerminalsDropTheirInventedPersonsOnce();
    void matchesShowTheFaceTheyMatched();
    void mapsShowTheirOwnPlans();
    void olderGridMapsTakeTheirPlansOnce();
    void liveProducersFollowTheTable();
    void liveFeversRaiseTheirAlarms();

private:
    // A store of its own with the demo seed, for a case that changes it.
    bool freshDemo();

    // The one demo the rules read.
    std::unique_ptr<QTemporaryDir> m_worldDir;
    std::unique_ptr<SimStore> m_world;
    // The current case's own, when it changes what it reads.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SimStore> m_store;
};

void tst_SimSeedWorld::initTestCase()
{
    // Each area's seed reads the clock for the hours and days its history
    // fills, and the live alarms land in the hour they are raised in: a
    // world the hour turned while it was made ends its histories at two
    // hours, so it is made again (one making cannot see two turns).
    const auto hourOf = [](const QDateTime &t) { return QDateTime(t.date(), QTime(t.time().hour(), 0)); };
    seedworld::seededAt() = QDateTime();
    for (int tries = 0; tries < 2 && !seedworld::seededAt().isValid(); ++tries) {
        m_world.reset();
        m_worldDir.reset(new QTemporaryDir(KelvaneTest::memoryDirTemplate(QStringLiteral("kelvane-world"))));
        QVERIFY(m_worldDir->isValid());
        m_world.reset(new SimStore);
        QVERIFY(m_world->open(m_worldDir->path()));
        const QDateTime started = QDateTime::currentDateTime();
        QString why;
        QVERIFY2(SimSeed::apply(*m_world, simSeedBook(), QStringLiteral("demo"), m_worldDir->path(), &why),
                 qPrintable(why));
        // The live alarms follow the same rules as the stored ones.
        for (int flag = 1; flag <= 7; ++flag)
            for (int i = 0; i < 20; ++i)
                simRaiseAlarm(*m_world, flag, nullptr);
        if (hourOf(QDateTime::currentDateTime()) == hourOf(started))
            seedworld::seededAt() = started;
    }
    QVERIFY(seedworld::seededAt().isValid());
}

void tst_SimSeedWorld::cleanupTestCase()
{
    m_world.reset();
    m_worldDir.reset();
}

void tst_SimSeedWorld::cleanup()
{
    m_store.reset();
    m_dir.reset();
}

bool tst_SimSeedWorld::freshDemo()
{
    m_dir.reset(new QTemporaryDir(KelvaneTest::memoryDirTemplate(QStringLiteral("kelvane-seed"))));
    m_store.reset(new SimStore);
    QString why;
    if (!m_dir->isValid() || !m_store->open(m_dir->path())
        || !SimSeed::apply(*m_store, simSeedBook(), QStringLiteral("demo"), m_dir->path(), &why)) {
        qWarning() << why;
        return false;
    }
    return true;
}

void tst_SimSeedWorld::demoWorldIsConsistent_data()
{
    QTest::addColumn<seedworld::Rule>("rule");
    for (const auto &rules : {seedworld::alarmRules(), seedworld::aiRules(), seedworld::thermalRules(),
                              seedworld::deviceRules(), seedworld::plateRules(), seedworld::attendanceRules(),
                              seedworld::accessRules(), seedworld::mapRules(), seedworld::rateRules()})
        for (const seedworld::Row &row : rules)
            QTest::newRow(row.name) << row.rule;
}

void tst_SimSeedWorld::demoWorldIsConsistent()
{
    QFETCH(seedworld::Rule, rule);
    const QString broken = rule(*m_world);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

// A folder seeded when the faces gave library persons fevers nobody
// diagnosed: once, those faces read a normal temperature; a diagnosed
// fever stays.
void tst_SimSeedWorld::olderUndiagnosedFeversCalmOnce()
{
    QVERIFY(freshDemo());
    auto &snaps = m_store->table<SimFaceSnap>(simcollection::kFaceSnap);
    const SimFaceSnap *diagnosed = snaps.findFirst([](const SimFaceSnap &f) {
        return f.get_info().get_archive().get_id() > 0 && f.get_info().get_temperature() >= 37.3;
    });
    QVERIFY(diagnosed);
    const int diagnosedId = diagnosed->get_id();
    const double diagnosedTemperature = diagnosed->get_info().get_temperature();
    // An older seed's fever: a library person's face a month back, when no
    // alarm of theirs was raised.
    const SimFaceSnap *normal = snaps.findFirst([](const SimFaceSnap &f) {
        return f.get_info().get_archive().get_id() > 0 && f.get_info().get_snap_time() < std::string(
                       QDateTime::currentDateTime().addDays(-20).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    });
    QVERIFY(normal);
    SimFaceSnap fever = *normal;
    fever.info.temperature = 37.6;
    QVERIFY(snaps.update(fever));
    QVERIFY(!seedworld::feversHaveTheirDiagnosis(*m_store).isEmpty());

    QCOMPARE(simthermal::calmUndiagnosedDemoFevers(*m_store), 1);
    const SimFaceSnap *calmed = snaps.find(fever.get_id());
    QVERIFY(calmed && calmed->get_info().get_temperature() < 37.3 && calmed->get_info().get_temperature() >= 36.0);
    QCOMPARE(snaps.find(diagnosedId)->get_info().get_temperature(), diagnosedTemperature);
    QVERIFY2(seedworld::feversHaveTheirDiagnosis(*m_store).isEmpty(), qPrintable(seedworld::feversHaveTheirDiagnosis(*m_store)));
    // Once: a fever stored later is the server's own.
    QVERIFY(snaps.update(fever));
    QCOMPARE(simthermal::calmUndiagnosedDemoFevers(*m_store), 0);
    QCOMPARE(snaps.find(fever.get_id())->get_info().get_temperature(), 37.6);
}

// A folder seeded when the screening drew faces above 46 degrees: once,
// they read a face come in from the cold; a reading stored later stays.
void tst_SimSeedWorld::olderOutOfRangeFacesCoolOnce()
{
    QVERIFY(freshDemo());
    auto &snaps = m_store->table<SimFaceSnap>(simcollection::kFaceSnap);
    const SimFaceSnap *measured = snaps.findFirst([](const SimFaceSnap &f) {
        return f.get_info().get_archive().get_id() <= 0 && f.get_info().get_temperature() > 0.0;
    });
    QVERIFY(measured);
    SimFaceSnap hot = *measured;
    hot.info.temperature = 46.2;
    hot.info.temperature_level = 3;
    QVERIFY(snaps.update(hot));
    QVERIFY(!seedworld::readingsOfPeopleInABodysRange(*m_store).isEmpty());

    QCOMPARE(simsnap::coolDemoOutOfRangeFaces(*m_store), 1);
    const SimFaceSnap *cooled = snaps.find(hot.get_id());
    QVERIFY(cooled && cooled->get_info().get_temperature() >= 34.5 && cooled->get_info().get_temperature() < 35.5);
    QCOMPARE(cooled->get_info().get_temperature_level(), 2);
    QVERIFY2(seedworld::readingsOfPeopleInABodysRange(*m_store).isEmpty(),
             qPrintable(seedworld::readingsOfPeopleInABodysRange(*m_store)));
    // Once.
    QVERIFY(snaps.update(hot));
    QCOMPARE(simsnap::coolDemoOutOfRangeFaces(*m_store), 0);
    QCOMPARE(snaps.find(hot.get_id())->get_info().get_temperature(), 46.2);
}

// A folder seeded when the screening crowd and the recorders' faces read
// fevers no alarm was raised for: once, they read a body at rest; a fever
// that raised its alarm stays, and so does a reading stored later.
void tst_SimSeedWorld::olderUnraisedFeversCalmOnce()
{
    QVERIFY(freshDemo());
    auto &snaps = m_store->table<SimFaceSnap>(simcollection::kFaceSnap);
    auto &recorded = m_store->table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap);
    const SimFaceSnap *stranger = snaps.findFirst([](const SimFaceSnap &f) {
        return f.get_info().get_archive().get_id() <= 0 && f.get_info().get_temperature() > 0.0;
    });
    const SimNvrFaceSnap *recorder = recorded.findFirst([](const SimNvrFaceSnap &) { return true; });
    QVERIFY(stranger && recorder);
    SimFaceSnap hot = *stranger;
    hot.info.temperature = 37.8;
    QVERIFY(snaps.update(hot));
    SimNvrFaceSnap warm = *recorder;
    warm.info.temperature = 37.6f;
    QVERIFY(recorded.update(warm));
    // A fever that raised its camera's alarm.
    TelvarAlarmMessage alarm;
    alarm.alarm_type_code = 401;
    alarm.uid = hot.get_info().get_channel_uid();
    alarm.alarm_time = hot.get_info().get_snap_time();
    const int alarmId = m_store->table<TelvarAlarmMessage>(simcollection::kAlarm).insert(alarm);
    QVERIFY(alarmId > 0);
    const SimFaceSnap *other = snaps.findFirst([&](const SimFaceSnap &f) {
        return f.get_id() != hot.get_id() && f.get_info().get_channel_uid() == hot.get_info().get_channel_uid();
    });
    QVERIFY(other);
    SimFaceSnap raised = *other;
    raised.info.temperature = 38.1;
    raised.info.alarm_id = alarmId;
    QVERIFY(snaps.update(raised));
    QVERIFY(!seedworld::feverFacesRaisedTheirAlarm(*m_store).isEmpty());

    QCOMPARE(simsnap::calmUnraisedDemoFevers(*m_store), 2);
    QVERIFY2(seedworld::feverFacesRaisedTheirAlarm(*m_store).isEmpty(),
             qPrintable(seedworld::feverFacesRaisedTheirAlarm(*m_store)));
    const double calmed = snaps.find(hot.get_id())->get_info().get_temperature();
    QVERIFY(calmed >= 36.0 && calmed < 37.3);
    QVERIFY(recorded.find(warm.get_id())->get_info().get_temperature() < 37.3f);
    QCOMPARE(snaps.find(raised.get_id())->get_info().get_temperature(), 38.1);
    // Once.
    QVERIFY(snaps.update(hot));
    QCOMPARE(simsnap::calmUnraisedDemoFevers(*m_store), 0);
    QCOMPARE(snaps.find(hot.get_id())->get_info().get_temperature(), 37.8);
}

// A folder seeded when over-temperature alarms read up to 39.9 degrees and
// their handlers confirmed readings below a fever: once, they read a fever
// confirmed as read; an alarm stored later keeps its own.
void tst_SimSeedWorld::olderOverTemperatureAlarmsReadAFeverOnce()
{
    QVERIFY(freshDemo());
    auto &details = m_store->table<SimAlarmDetail>(simcollection::kAlarmDetail);
    auto &alarms = m_store->table<TelvarAlarmMessage>(simcollection::kAlarm);
    const SimAlarmDetail *fever = details.findFirst([&](const SimAlarmDetail &d) {
        const TelvarAlarmMessage *a = alarms.find(d.get_id());
        return a && a->get_area_id() <= 0 && d.get_confirm_result() == 2 && d.get_snap().get_temperature() >= 37.3;
    });
    QVERIFY(fever);
    SimAlarmDetail older = *fever;
    older.snap.temperature = 39.9;
    older.actual_temperature = 37.0;
    QVERIFY(details.update(older));
    QVERIFY(!seedworld::overTemperatureAlarmsReadAFever(*m_store).isEmpty());

    QCOMPARE(simFeverishDemoAlarms(*m_store), 1);
    const SimAlarmDetail *mended = details.find(older.get_id());
    QVERIFY(mended->get_snap().get_temperature() >= 37.3 && mended->get_snap().get_temperature() <= 38.5);
    QCOMPARE(mended->get_actual_temperature(), mended->get_snap().get_temperature());
    QVERIFY2(seedworld::overTemperatureAlarmsReadAFever(*m_store).isEmpty(),
             qPrintable(seedworld::overTemperatureAlarmsReadAFever(*m_store)));
    // Once.
    QVERIFY(details.update(older));
    QCOMPARE(simFeverishDemoAlarms(*m_store), 0);
    QCOMPARE(details.find(older.get_id())->get_snap().get_temperature(), 39.9);
}

// A folder seeded when the bi-spectrum camera's snapshots named the map's
// overview as their pictures: once, they take pictures of their own; a
// folder not of the demo keeps what it stores.
void tst_SimSeedWorld::olderThermalSnapshotsTakeTheirOwnPictures()
{
    QVERIFY(freshDemo());
    auto &snaps = m_store->table<TelvarThermalSnap>(simcollection::kThermalSnap);
    QVERIFY(snaps.count() > 2);
    std::vector<int> older;
    snaps.forEach([&](const TelvarThermalSnap &t) {
        if (older.size() < 2)
            older.push_back(t.get_id());
    });
    for (const int id : older) {
        TelvarThermalSnap t = *snaps.find(id);
        t.visible_picture = "maps/overview.png";
        t.thermal_picture = "maps/overview.png";
        QVERIFY(snaps.update(t));
    }
    // Seeded, not yet started: the mend has not run.
    QVERIFY(m_store->meta(QStringLiteral("thermal_snap_pictures_own")).isEmpty());
    QVERIFY(!seedworld::thermalSnapshotsShowTheirOwnPictures(*m_store).isEmpty());

    QCOMPARE(simthermal::ownDemoSnapPictures(*m_store), 2);
    QVERIFY2(seedworld::thermalSnapshotsShowTheirOwnPictures(*m_store).isEmpty(),
             qPrintable(seedworld::thermalSnapshotsShowTheirOwnPictures(*m_store)));
    QCOMPARE(QString::fromStdString(simthermal::snapPictureName(*snaps.find(older[0]), false)),
             QStringLiteral("thermal/%1-visible.jpg").arg(older[0]));
    // Once.
    TelvarThermalSnap t = *snaps.find(older[0]);
    t.visible_picture = "maps/overview.png";
    QVERIFY(snaps.update(t));
    QCOMPARE(simthermal::ownDemoSnapPictures(*m_store), 0);
    QCOMPARE(snaps.find(older[0])->get_visible_picture(), std::string("maps/overview.png"));
}

// A folder seeded when the demo's infrared detectors were type 4, its siren
// 9 and a shutter's contact a wired zone (7): once, they take the types
// their names say; a child the user retyped keeps its own.
void tst_SimSeedWorld::olderAlarmHostChildrenTakeTheTypesTheirNamesSay()
{
    QVERIFY(freshDemo());
    auto &children = m_store->table<SimDeviceChild>(simcollection::kDeviceChild);
    const auto typeOf = [&](const char *id) {
        const SimDeviceChild *c =
                children.findFirst([&](const SimDeviceChild &x) { return x.get_child().get_devID() == id; });
        return c ? c->get_child().get_devType() : -1;
    };
    const auto retype = [&](const char *id, int type) {
        SimDeviceChild c = *children.findFirst([&](const SimDeviceChild &x) { return x.get_child().get_devID() == id; });
        c.child.devType = type;
        return children.update(c);
    };
    QCOMPARE(typeOf("A10000002"), 2);
    QCOMPARE(typeOf("A10000004"), 15);
    QVERIFY(retype("A10000002", 4) && retype("A10000003", 4) && retype("A10000004", 9) && retype("L00000003", 7));
    QVERIFY(retype("W10000002", 6)); // the user's own choice
    QVERIFY(m_store->meta(QStringLiteral("child_types_by_alarm")).isEmpty());

    QCOMPARE(simRetypeDemoChildren(*m_store), 4);
    QCOMPARE(typeOf("A10000002"), 2);
    QCOMPARE(typeOf("A10000003"), 2);
    QCOMPARE(typeOf("A10000004"), 15);
    QCOMPARE(typeOf("L00000003"), 1);
    QCOMPARE(typeOf("W10000002"), 6);
    // Once.
    QVERIFY(retype("A10000002", 4));
    QCOMPARE(simRetypeDemoChildren(*m_store), 0);
    QCOMPARE(typeOf("A10000002"), 4);
}

// A folder seeded when the terminals held invented persons: once, those
// persons and their punches go (the library persons came with the seed's
// newer version); a person a user added stays with their punches.
void tst_SimSeedWorld::olderTerminalsDropTheirInventedPersonsOnce()
{
    QVERIFY(freshDemo());
    auto &persons = m_store->table<SimTerminalPerson>(simcollection::kTerminalPerson);
    auto &punches = m_store->table<SimTerminalPunch>(simcollection::kTerminalPunch);
    const SimTerminalPunch *seeded = punches.findFirst([](const SimTerminalPunch &) { return true; });
    QVERIFY(seeded);
    const int terminal = seeded->get_device_id();
    const auto addPerson = [&](const std::string &name, const std::string &card, const std::string &picture) {
        SimTerminalPerson p;
        p.device_id = terminal;
        p.person.person_name = name;
        p.person.card_no = card;
        p.person.valid_begin = "2026-01-01 00:00:00";
        p.person.valid_end = "2030-12-31 23:59:59";
        p.person.pictures = {picture};
        SimTerminalPunch punch = *seeded;
        punch.id = telvar::kUnsetInt;
        punch.punch.card_no = card;
        punch.punch.name = name;
        punch.punch.punch_type = punchtype::FingerprintSuccess;
        punch.snapshot.clear();
        return persons.insert(p) > 0 && punches.insert(punch) > 0;
    };
    const std::string invented = "0000004200";
    QVERIFY(addPerson("Ada Li", invented, "terminal/face/" + std::to_string(terminal) + "-" + invented + ".jpg"));
    QVERIFY(addPerson("Uma Reed", "7001", "terminal/0123456789abcdef.jpg"));
    const auto punchesOf = [&](const std::string &card) {
        int n = 0;
        punches.forEach([&](const SimTerminalPunch &p) { n += p.get_punch().get_card_no() == card ? 1 : 0; });
        return n;
    };
    const auto held = [&](const std::string &card) {
        return persons.findFirst([&](const SimTerminalPerson &p) { return p.get_person().get_card_no() == card; });
    };
    const int heldBefore = persons.count();
    QVERIFY(m_store->meta(QStringLiteral("terminal_library_persons")).isEmpty());

    QCOMPARE(simaccess::dropInventedTerminalPersons(*m_store), 1);
    QVERIFY(!held(invented));
    QCOMPARE(punchesOf(invented), 0);
    QVERIFY(held("7001"));
    QCOMPARE(punchesOf("7001"), 1);
    QCOMPARE(persons.count(), heldBefore - 1);
    QVERIFY2(seedworld::punchesAreByHeldPersons(*m_store).isEmpty(),
             qPrintable(seedworld::punchesAreByHeldPersons(*m_store)));
    // Once.
    QVERIFY(addPerson("Ada Li", invented, "terminal/face/" + std::to_string(terminal) + "-" + invented + ".jpg"));
    QCOMPARE(simaccess::dropInventedTerminalPersons(*m_store), 0);
    QVERIFY(held(invented));
}

// Each matched alarm of the demo shows one face twice, the snapshot and the
// person's picture (their faces the same colour), and the same face for
// every alarm of a person; a stranger's snapshot is no library face. A
// folder seeded when they were different faces takes such pairs once.
void tst_SimSeedWorld::matchesShowTheFaceTheyMatched()
{
    QVERIFY(freshDemo());
    const QDir files(QDir(m_dir->path()).filePath(QStringLiteral("files")));
    const auto faceColour = [&](const std::string &url) {
        const QImage picture(files.filePath(QString::fromStdString(url)));
        return picture.isNull() ? QRgb(0) : picture.pixel(picture.width() / 2, picture.height() / 2);
    };
    auto &details = m_store->table<SimAlarmDetail>(simcollection::kAlarmDetail);
    const auto check = [&]() -> QString {
        std::map<int, QRgb> faceOfPerson;
        std::set<QRgb> libraryFaces;
        QString wrong;
        int matched = 0;
        details.forEach([&](const SimAlarmDetail &d) {
            const int person = d.get_person().get_person_id();
            if (person <= 0 || d.get_person().get_face_url().empty())
                return;
            ++matched;
            const QRgb snap = faceColour(d.get_snap().get_snap_url());
            const QRgb face = faceColour(d.get_person().get_face_url());
            libraryFaces.insert(face);
            if (snap == 0 || snap != face)
                wrong += QStringLiteral("alarm %1: the snapshot is another face; ").arg(d.get_id());
            if (faceOfPerson.count(person) && faceOfPerson[person] != face)
                wrong += QStringLiteral("person %1: two faces; ").arg(person);
            faceOfPerson[person] = face;
        });
        details.forEach([&](const SimAlarmDetail &d) {
            if (d.get_person().get_person_id() <= 0 && !d.get_snap().get_snap_url().empty()
                && libraryFaces.count(faceColour(d.get_snap().get_snap_url())))
                wrong += QStringLiteral("alarm %1: a stranger with a library face; ").arg(d.get_id());
        });
        return matched == 0 ? QStringLiteral("no matched alarm") : wrong;
    };
    QVERIFY2(check().isEmpty(), qPrintable(check()));

    // An older folder's pairs.
    std::vector<SimAlarmDetail> older;
    details.forEach([&](const SimAlarmDetail &d) {
        if (older.size() < 3 && d.get_person().get_person_id() > 0 && !d.get_person().get_face_url().empty())
            older.push_back(d);
    });
    QCOMPARE(int(older.size()), 3);
    for (SimAlarmDetail d : older) {
        d.snap.snap_url = "alarmpics/iau-1/snap_2.bmp";
        d.person.face_url = "alarmpics/iau-1/face_2.bmp";
        QVERIFY(details.update(d));
    }
    QVERIFY(!check().isEmpty());
    QVERIFY(simAlikeDemoMatches(*m_store) >= 3);
    QVERIFY2(check().isEmpty(), qPrintable(check()));
    QCOMPARE(simAlikeDemoMatches(*m_store), 0);
}

void tst_SimSeedWorld::facesWearTheMasksTheirSnapshotsSay()
{
    // Whether the face in a picture wears a mask: the middle of its lower
    // half is the mask's light blue, not skin, lips or background.
    const auto wearsMask = [](const QImage &face) {
        int blue = 0;
        for (int dy = -6; dy <= 6; dy += 3)
            for (int dx = -12; dx <= 12; dx += 6) {
                const QColor c = face.pixelColor(face.width() / 2 + dx, face.height() * 135 / 200 + dy);
                blue += c.blue() > 180 && c.blue() > c.red() + 30 ? 1 : 0;
            }
        return blue >= 20; // of 25 points
    };
    std::map<std::string, int> shown; // face picture -> 1 mask, 2 none
    int masked = 0, bare = 0;
    QString broken;
    m_world->table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &s) {
        const std::string &url = s.get_info().get_face_url();
        auto it = shown.find(url);
        if (it == shown.end()) {
            const QImage face(QDir(m_worldDir->path()).filePath(QStringLiteral("files/") + QString::fromStdString(url)));
            if (face.isNull()) {
                if (broken.isEmpty())
                    broken = QStringLiteral("snapshot %1: no picture %2").arg(s.get_id()).arg(QString::fromStdString(url));
                return;
            }
            it = shown.emplace(url, wearsMask(face) ? 1 : 2).first;
        }
        (s.get_info().get_mask() == 1 ? masked : bare) += 1;
        if (broken.isEmpty() && s.get_info().get_mask() != it->second)
            broken = QStringLiteral("snapshot %1 says mask %2, its picture %3 shows %4")
                             .arg(s.get_id())
                             .arg(s.get_info().get_mask())
                             .arg(QString::fromStdString(url))
                             .arg(it->second);
    });
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    // Both are there, most faces masked.
    QVERIFY2(masked > 2 * bare && bare > masked / 10, qPrintable(QStringLiteral("%1 masked, %2 not").arg(masked).arg(bare)));
    // The recorders' drawings wear no mask, and their snapshots never say "mask".
    int recorderSnaps = 0;
    std::set<std::string> looked;
    m_world->table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap).forEach([&](const SimNvrFaceSnap &s) {
        ++recorderSnaps;
        if (broken.isEmpty() && s.get_info().get_mask() == 1)
            broken = QStringLiteral("recorder snapshot %1 says mask").arg(s.get_id());
        const std::string &url = s.get_info().get_face_url();
        if (looked.size() < 50 && looked.insert(url).second && broken.isEmpty()) {
            const QImage face(QDir(m_worldDir->path()).filePath(QStringLiteral("files/") + QString::fromStdString(url)));
            if (face.isNull() || wearsMask(face))
                broken = QStringLiteral("recorder picture %1 missing or masked").arg(QString::fromStdString(url));
        }
    });
    QVERIFY(recorderSnaps > 0);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

// The pictures of the demo's maps, by map.
static std::map<int, QImage> mapPictures(SimStore &store, const QString &dataDir)
{
    std::map<int, QImage> pictures;
    store.table<TelvarLocalMap>(simcollection::kMap).forEach([&](const TelvarLocalMap &m) {
        if (m.get_local_map_type() == TelvarLocalMap::kPictureMap)
            pictures[m.get_id()] = QImage(QDir(dataDir).filePath(QStringLiteral("files/") + QString::fromStdString(m.get_map_file())));
    });
    return pictures;
}

// Each picture map shows a plan of its own, at the size the map states.
void tst_SimSeedWorld::mapsShowTheirOwnPlans()
{
    const std::map<int, QImage> pictures = mapPictures(*m_world, m_worldDir->path());
    QCOMPARE(int(pictures.size()), 4);
    for (const auto &[id, picture] : pictures) {
        const TelvarLocalMap *m = m_world->table<TelvarLocalMap>(simcollection::kMap).find(id);
        QVERIFY2(!picture.isNull(), m->get_map_file().c_str());
        QCOMPARE(picture.size(), QSize(m->get_map_width(), m->get_map_height()));
        for (const auto &[other, otherPicture] : pictures)
            QVERIFY2(other == id || picture != otherPicture, qPrintable(QStringLiteral("maps %1 and %2 alike").arg(id).arg(other)));
    }
}

// A folder seeded when every map showed one plain grid: once, each map shows
// its own plan; a picture the user chose stays.
void tst_SimSeedWorld::olderGridMapsTakeTheirPlansOnce()
{
    QVERIFY(freshDemo());
    const QString files = QDir(m_dir->path()).filePath(QStringLiteral("files"));
    QImage grid(800, 600, QImage::Format_RGB32);
    grid.fill(qRgb(0xee, 0xf2, 0xf5));
    for (int x = 0; x < 800; x += 50)
        for (int y = 0; y < 600; ++y)
            grid.setPixel(x, y, qRgb(0xb0, 0xbc, 0xc8));
    QImage chosen = grid;
    chosen.setPixel(1, 1, qRgb(255, 0, 0));
    QVERIFY(grid.save(QDir(files).filePath(QStringLiteral("maps/harbour-district.png")), "PNG"));
    QVERIFY(grid.save(QDir(files).filePath(QStringLiteral("maps/eastfield.png")), "PNG"));
    QVERIFY(chosen.save(QDir(files).filePath(QStringLiteral("maps/overview.png")), "PNG"));

    QCOMPARE(simDrawDemoMapPlans(*m_store, files), 2);
    const std::map<int, QImage> pictures = mapPictures(*m_store, m_dir->path());
    QCOMPARE(pictures.at(1), chosen);
    QVERIFY(pictures.at(2) != grid && pictures.at(4) != grid && pictures.at(2) != pictures.at(4));
    // Once.
    QVERIFY(grid.save(QDir(files).filePath(QStringLiteral("maps/eastfield.png")), "PNG"));
    QCOMPARE(simDrawDemoMapPlans(*m_store, files), 0);
}

// In demo mode, what the live producers make an hour is the table's for
// the clock's hour, the rate the seed's past hours hold: a Wednesday's
// busiest hour, its night, a Sunday afternoon.
void tst_SimSeedWorld::liveProducersFollowTheTable()
{
    const QDateTime morning(QDate(2026, 3, 4), QTime(10, 15));
    TestClock clock(morning);
    SimFixture demo(QStringLiteral("empty"));
    demo.setDemoEventIntervalMs(20000);
    QVERIFY2(demo.start(), qPrintable(demo.error()));
    for (const QDateTime &at : {morning, QDateTime(QDate(2026, 3, 4), QTime(3, 40)), QDateTime(QDate(2026, 3, 8), QTime(15, 5))}) {
        clock.set(at);
        for (const SimDemoKind kind :
             {SimDemoKind::Alarms, SimDemoKind::Pedestrians, SimDemoKind::Vehicles, SimDemoKind::Fevers}) {
            double live = -1.0;
            demo.sim().run([&](SimServer &server) { live = SimRatedSteps::demoPerHour(server, kind); });
            QVERIFY(simDemoRate(kind, at) > 0.0);
            QCOMPARE(live, simDemoRate(kind, at));
            if (at != morning)
                QVERIFY(simDemoRate(kind, at) < simDemoRate(kind, morning) / 2);
        }
    }
}

// A stretch of the demo's live events, its alarms raised quickly: an
// over-temperature alarm is raised only by a face read at a fever, and a
// face reads a fever only when it raised its alarm.
void tst_SimSeedWorld::liveFeversRaiseTheirAlarms()
{
    SimFixture demo(QStringLiteral("demo"));
    demo.setDemoEventIntervalMs(50);
    QVERIFY2(demo.start(), qPrintable(demo.error()));
    int firstAlarm = 0, firstFace = 0;
    demo.sim().runStore([&](SimStore &store) {
        store.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach(
                [&](const TelvarAlarmMessage &a) { firstAlarm = std::max(firstAlarm, a.get_id()); });
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach(
                [&](const SimFaceSnap &f) { firstFace = std::max(firstFace, f.get_id()); });
    });
    struct Live
    {
        int alarms = 0;
        int overTemperature = 0;
        QString broken;
    };
    const auto read = [&] {
        Live live;
        demo.sim().runStore([&](SimStore &store) {
            const auto &alarms = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
            std::set<int> raisedByFaces;
            store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &f) {
                const TelvarSearchSnapFaceInfo &info = f.get_info();
                if (f.get_id() <= firstFace)
                    return;
                const TelvarAlarmMessage *own = alarms.find(info.get_alarm_id());
                if (own)
                    raisedByFaces.insert(own->get_id());
                if (live.broken.isEmpty() && info.get_temperature() >= 37.3
                    && (!own || own->get_alarm_type_code() != 401 || own->get_uid() != info.get_channel_uid()))
                    live.broken = QStringLiteral("face %1 at %2 of %3 reads %4 °C without its alarm")
                                          .arg(f.get_id())
                                          .arg(QString::fromStdString(info.get_channel_uid()),
                                               QString::fromStdString(info.get_archive().get_name()))
                                          .arg(info.get_temperature());
            });
            alarms.forEach([&](const TelvarAlarmMessage &a) {
                if (a.get_id() <= firstAlarm)
                    return;
                ++live.alarms;
                if (a.get_alarm_type_code() != 401 || a.get_area_id() > 0)
                    return;
                ++live.overTemperature;
                if (live.broken.isEmpty() && !raisedByFaces.count(a.get_id()))
                    live.broken = QStringLiteral("over-temperature alarm %1 at %2 raised by no face")
                                          .arg(a.get_id()).arg(QString::fromStdString(a.get_channel_name()));
            });
        });
        return live;
    };
    Live live;
    QTRY_VERIFY_WITH_TIMEOUT((live = read(), live.alarms >= 80 || !live.broken.isEmpty()), 60000);
    QVERIFY2(live.broken.isEmpty(), qPrintable(live.broken));
}

QTEST_GUILESS_MAIN(tst_SimSeedWorld)
#include "tst_simseedworld.moc"
