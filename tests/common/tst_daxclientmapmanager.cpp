// Maps, their cache and signals, the saved map view and picture transfers,
// against the simulator.

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "dm/devicerecords.h"
#include "message/mapmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simfaults.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/hostilepicture.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

// The macro has to stand at global scope, hence before the unnamed namespace. It makes the type
// usable in a QVariant; the run-time registration that queued signal arguments also need is done
// in initTestCase.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Demo organisations: 1 the root, 2 "Harbour District" (the guard's), 3 "Riverside Campus".
constexpr int kGuardOrga = 2;
constexpr int kOtherOrga = 3;

// A picture map below the demo's Overview (id 1, coded 001003), each with a
// code of its own.
TelvarLocalMap map(const std::string &name, int groupId, int id = telvar::kUnsetInt)
{
    // Counts on through the whole run and is never reset, so no two maps made here share a code.
    // The first call gives 101 and the code 001003101; the suffix keeps three digits up to the
    // 899th map.
    static int index = 100;
    TelvarLocalMap m;
    // By default the id stays unset, which is how a map not yet known to the server looks. Tests
    // that add a map read the id handed back in the same object, and a refused add must leave it
    // unset.
    m.set_id(id);
    m.set_map_name(name);
    // Just a name: no picture is put there by this helper. It must not be empty, because the
    // server refuses an added map without a picture with InvalidParam.
    m.set_map_file("maps/" + name + ".png");
    m.set_group_id(groupId);
    m.set_map_width(800);
    m.set_map_height(600);
    m.set_parent_map_id(1);
    m.set_local_map_code("001003" + std::to_string(++index));
    return m;
}

// The transfer's last state once it reports an end (4 or 5 done, 6 or 7 failed).
int waitForEnd(MapFileTransInfo (DAXClientMapManager::*state)() const)
{
    // The member pointer picks the upload's or the download's state, so one loop serves both kinds
    // of transfer.
    int s = -1;
    const bool ended = KelvaneTest::waitUntil([&] {
        s = (DAXClientMapManager::instance()->*state)().m_nFileTransState;
        // Relies on the order of the states: the failed ones come after the done ones, so a
        // failure ends the wait too instead of using up the 10 seconds. The caller tells them
        // apart by comparing the result with DAX_FILE_DONE.
        return s >= DAX_FILE_DONE;
    }, 10000);
    // After a timeout s still holds the state of a transfer under way. It is replaced by -1, so
    // that a stuck transfer matches no end state.
    return ended ? s : -1;
}

} // namespace

// Drives the process-wide DAXClientMapManager against a simulator that is started anew for every
// test and every data row. The manager outlives them all, so what one test leaves in it (saved
// view, transfer records, cached maps) is still there when the next begins. Tests sign in
// themselves, since some store maps first or need the guard instead of the administrator. Server
// state is checked in the simulator's own table, not through the client.
class tst_DAXClientMapManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Must run first: the manager is one per process.
    void freshManagerKnowsNothing();
    // Leaves a saved view in the shared manager, so it has to come after the test that expects
    // none.
    void savedViewKeepsTheLastSave();
    void listAddModifyDeleteKeepTheCacheInStep();
    void deleteSkipsIdsNotCached();
    void modifyOfUncachedMapStillSignals();
    void refusedRequestsChangeNothing_data();
    void refusedRequestsChangeNothing();
    void unusableUploadsAreRefusedLocally_data();
    void unusableUploadsAreRefusedLocally();
    void pictureRoundTrip_data();
    void pictureRoundTrip();
    void failedDownloadStartLeavesTheSlotFree();
    void userOfOneOrganisationUploadsNoPicture();
    void whenMapsKnownReadsOnceASession();
    void requestedChangesKeepTheCacheInStep();
    void refusedRequestedChangeSignalsNothing();
    void placementReachesTheChannelCache();

private:
    // A failed check in here returns from the helper alone: the test is marked as failed, but the
    // calling function goes on.
    void signIn(const QString &user = QStringLiteral("admin"));
    // Stored behind the client's back.
    int storeMap(TelvarLocalMap m);
    // Looks in the simulator's table and not in the manager, so a stale client cache can't make a
    // deleted map look present or the other way round.
    bool storeHas(int id);
    std::unique_ptr<SimFixture> m_fixture;
    // One directory for the whole run, unlike the fixture: files of earlier tests and rows are
    // still there. Tests therefore use names of their own, or put the row's kind or size into the
    // name.
    QTemporaryDir m_local;
};

void tst_DAXClientMapManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    qRegisterMetaType<std::vector<int>>();
    QVERIFY(m_local.isValid());
}

void tst_DAXClientMapManager::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_DAXClientMapManager::cleanup()
{
    // Closed while the simulator still runs, and whether or not the test opened a transfer. A
    // finished transfer holds its slot until it is closed, so one left behind by a failed test
    // would make the next test's upload or download be refused.
    DAXClientMapManager::instance()->closeUpload();
    DAXClientMapManager::instance()->closeDownload();
    m_fixture.reset();
}

void tst_DAXClientMapManager::signIn(const QString &user)
{
    QVERIFY2(m_fixture->signIn(user), qPrintable(m_fixture->error()));
}

int tst_DAXClientMapManager::storeMap(TelvarLocalMap m)
{
    // The map is taken by value: the id ends up in this copy, and the caller's map keeps its old
    // one. Callers use the returned id, or -1 when the insert fails.
    int id = -1;
    // The result is read right after this call, so it counts on the callback having finished by
    // the time runTables returns.
    m_fixture->sim().runTables([&](SimTables &store) {
        id = store.table<TelvarLocalMap>(simcollection::kMap).insert(m) > 0 ? m.get_id() : -1;
    });
    return id;
}

bool tst_DAXClientMapManager::storeHas(int id)
{
    bool found = false;
    m_fixture->sim().runTables([&](SimTables &store) {
        found = store.table<TelvarLocalMap>(simcollection::kMap).find(id) != nullptr;
    });
    return found;
}

void tst_DAXClientMapManager::freshManagerKnowsNothing()
{
    signIn();
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    // Stored on the server but not listed yet. The lookup below still fails, which shows that
    // getMapById answers from the cache and does not ask the server.
    const int id = storeMap(map("Quay", kGuardOrga));
    QVERIFY(id > 0);
    TelvarLocalMap out = map("untouched", 0);
    QVERIFY(!manager->getMapById(id, out));
    QCOMPARE(out.get_map_name(), std::string("untouched"));

    // Start values that no saved view would give. After the refused call the map id and the
    // channels must still hold them: a false result leaves the caller's variables alone.
    int mapId = -1;
    QPointF centre(-1, -1);
    int zoom = -1;
    TelvarGroup orga;
    std::vector<int> channels{42};
    QVERIFY(!manager->getMapState(mapId, centre, zoom, orga, channels));
    QCOMPARE(mapId, -1);
    QCOMPARE(channels, std::vector<int>{42});

    const MapFileTransInfo idle = manager->getTransferState();
    QCOMPARE(idle.m_nFileTransState, 0);
    QCOMPARE(idle.m_nFileSize, qint64(0));
    QVERIFY(idle.m_objFileName.isEmpty());
}

void tst_DAXClientMapManager::savedViewKeepsTheLastSave()
{
    // No sign-in here: saving and reading back the view works without a session.
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    TelvarGroup first;
    first.set_id(2);
    TelvarGroup second;
    second.set_id(5);
    second.set_group_name("Harbour Gate");
    manager->saveMapState(3, QPointF(10.5, -4.25), 4, first, {1, 2, 3});
    manager->saveMapState(7, QPointF(120.125, 33.5), 11, second, {9});

    int mapId = 0;
    QPointF centre;
    int zoom = 0;
    TelvarGroup orga;
    // Filled beforehand on purpose. The saved channels must replace what the caller's vector
    // holds; appending would give 1, 2, 9 instead of 9.
    std::vector<int> channels{1, 2};
    QVERIFY(manager->getMapState(mapId, centre, zoom, orga, channels));
    QCOMPARE(mapId, 7);
    QCOMPARE(centre, QPointF(120.125, 33.5));
    QCOMPARE(zoom, 11);
    QCOMPARE(orga.get_id(), 5);
    QCOMPARE(orga.get_group_name(), std::string("Harbour Gate"));
    QCOMPARE(channels, std::vector<int>{9});
}

void tst_DAXClientMapManager::listAddModifyDeleteKeepTheCacheInStep()
{
    signIn();
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    // Stored before the first list of this session, so the list below brings it into the cache.
    const int stored = storeMap(map("Quay", kGuardOrga));
    int before = 0;
    // The expected number comes from the table itself, demo maps and Quay included, so the test
    // does not depend on how many maps the demo has. The add makes it before + 1, and deleting
    // both Dock and Quay leaves before - 1.
    m_fixture->sim().runTables([&](SimTables &store) {
        before = store.table<TelvarLocalMap>(simcollection::kMap).count();
    });
    QCOMPARE(int(manager->getMapList().size()), before);
    TelvarLocalMap got;
    QVERIFY(manager->getMapById(stored, got));
    QCOMPARE(got.get_map_name(), std::string("Quay"));

    // Created after the list was read, so the counts below start with the add: 1 after it, 2 after
    // the change, 4 after the two deletions.
    QSignalSpy spy(manager, &DAXClientMapManager::signalMapInfoChanged);
    TelvarLocalMap added = map("Dock", kOtherOrga);
    QVERIFY2(manager->addMap(added), qPrintable(manager->getLastErrorString()));
    QVERIFY(added.get_id() > 0);
    QVERIFY(storeHas(added.get_id()));
    QCOMPARE(int(manager->getMapList().size()), before + 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<TelvarLocalMap>().get_id(), added.get_id());
    QCOMPARE(spy.at(0).at(1).value<TelvarOperatorType>(), TelvarOperatorAdd);

    added.set_map_name("Dock North");
    QVERIFY(manager->modifyMap(added));
    QVERIFY(manager->getMapById(added.get_id(), got));
    QCOMPARE(got.get_map_name(), std::string("Dock North"));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(1).value<TelvarOperatorType>(), TelvarOperatorModify);

    // The server's copy changed too, so a fresh list agrees with the cache.
    manager->getMapList();
    QVERIFY(manager->getMapById(added.get_id(), got));
    QCOMPARE(got.get_map_name(), std::string("Dock North"));

    // One call for two maps, yet one signal per map, in the order of the ids passed in.
    QVERIFY(manager->deleteMaps({added.get_id(), stored}));
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.at(2).at(0).value<TelvarLocalMap>().get_id(), added.get_id());
    QCOMPARE(spy.at(3).at(0).value<TelvarLocalMap>().get_id(), stored);
    QCOMPARE(spy.at(3).at(1).value<TelvarOperatorType>(), TelvarOperatorDelete);
    QVERIFY(!manager->getMapById(stored, got));
    QVERIFY(!storeHas(stored));
    QCOMPARE(int(manager->getMapList().size()), before - 1);
}

void tst_DAXClientMapManager::deleteSkipsIdsNotCached()
{
    signIn();
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    const int cached = storeMap(map("Cached", kGuardOrga));
    manager->getMapList();
    // Stored after the list was read, so the server knows this map and the cache does not.
    // Swapping these two steps would put both maps in the cache and the test would show nothing.
    const int uncached = storeMap(map("Uncached", kGuardOrga));
    QSignalSpy spy(manager, &DAXClientMapManager::signalMapInfoChanged);
    // The server deletes both maps. The signal carries a whole map, and the one that was not
    // cached gets none, so a single signal is expected for two deletions.
    QVERIFY(manager->deleteMaps({uncached, cached}));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<TelvarLocalMap>().get_id(), cached);
    QCOMPARE(spy.at(0).at(1).value<TelvarOperatorType>(), TelvarOperatorDelete);
    QVERIFY(!storeHas(uncached));
    QVERIFY(!storeHas(cached));
}

void tst_DAXClientMapManager::modifyOfUncachedMapStillSignals()
{
    signIn();
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    // Fills the cache before the map is stored, so the map is missing from it.
    manager->getMapList();
    TelvarLocalMap other = map("Other", kGuardOrga);
    // storeMap works on a copy, so the new id has to be put into this object before it can name
    // the stored map.
    other.set_id(storeMap(other));
    QVERIFY(other.get_id() > 0);
    other.set_note("changed behind the cache");
    QSignalSpy spy(manager, &DAXClientMapManager::signalMapInfoChanged);
    QVERIFY(manager->modifyMap(other));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<TelvarLocalMap>().get_note(), std::string("changed behind the cache"));
    QCOMPARE(spy.at(0).at(1).value<TelvarOperatorType>(), TelvarOperatorModify);
    TelvarLocalMap got;
    // The change was signalled with the full map, but it does not slip the map into the cache;
    // that takes a new list.
    QVERIFY(!manager->getMapById(other.get_id(), got));
}

void tst_DAXClientMapManager::refusedRequestsChangeNothing_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("operation");
    // Empty means that no fault is injected and the refusal is the server's own.
    QTest::addColumn<QByteArray>("faultOn");
    // Serves twice: as the code the fault is told to return, and as the code the manager must
    // report afterwards.
    QTest::addColumn<int>("expected");
    QTest::newRow("list: injected error") << "admin" << "list" << QByteArray("TelvarGetMapRequestMessage") << -3;
    QTest::newRow("add: injected error") << "admin" << "add" << QByteArray("TelvarAddMapRequestMessage") << -3;
    QTest::newRow("modify: injected error") << "admin" << "modify" << QByteArray("TelvarModifyMapRequestMessage") << -3;
    QTest::newRow("delete: injected error") << "admin" << "delete" << QByteArray("TelvarDelMapRequestMessage") << -3;
    QTest::newRow("add: organisation out of reach") << "guard" << "add" << QByteArray() << int(TelvarError::NoRight);
    QTest::newRow("modify: map out of reach") << "guard" << "modify" << QByteArray() << int(TelvarError::NoRight);
    QTest::newRow("delete: one id unknown") << "admin" << "deleteUnknown" << QByteArray() << int(TelvarError::NotFound);
    QTest::newRow("add: no picture") << "admin" << "addNoFile" << QByteArray() << int(TelvarError::InvalidParam);
}

void tst_DAXClientMapManager::refusedRequestsChangeNothing()
{
    QFETCH(QString, user);
    QFETCH(QString, operation);
    QFETCH(QByteArray, faultOn);
    QFETCH(int, expected);
    // Both maps are stored before the sign-in and the first list, so the administrator's list
    // starts out with them and the comparison at the end covers them.
    const int own = storeMap(map("Own", kGuardOrga));
    const int foreign = storeMap(map("Foreign", kOtherOrga));
    signIn(user);
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    // Has to be read before the fault is injected: in the list row the fault waits for this very
    // request and would hit here instead of in the step under test.
    const std::vector<TelvarLocalMap> before = manager->getMapList();
    QVERIFY(!before.empty());
    if (!faultOn.isEmpty())
        m_fixture->sim().injectFault({faultOn, SimFault::ErrorCode, expected, 1});

    QSignalSpy spy(manager, &DAXClientMapManager::signalMapInfoChanged);
    bool ok = true;
    if (operation == "list") {
        // A refused list still returns the maps known before, so its size can't tell of the
        // refusal. Here ok means that the size changed, which must not happen; the proof of the
        // refusal is the error code below.
        ok = manager->getMapList().size() != before.size();
    } else if (operation == "add" || operation == "addNoFile") {
        TelvarLocalMap m = map("New", user == "guard" ? kOtherOrga : kGuardOrga);
        if (operation == "addNoFile")
            m.set_map_file("");
        ok = manager->addMap(m);
        // A refused add must not hand out an id, or the caller would take the map for a stored
        // one.
        QCOMPARE(m.get_id(), telvar::kUnsetInt);
    } else if (operation == "modify") {
        // For the guard the map sent names the guard's own organisation, while its id is that of
        // the map in the other one.
        TelvarLocalMap m = map("Renamed", kGuardOrga, user == "guard" ? foreign : own);
        ok = manager->modifyMap(m);
    } else if (operation == "delete") {
        ok = manager->deleteMaps({own});
        QVERIFY(storeHas(own));
    } else if (operation == "deleteUnknown") {
        // One unknown id refuses the whole request: the known map beside it stays in the store as
        // well.
        ok = manager->deleteMaps({own, 999999});
        QVERIFY(storeHas(own));
    }
    QVERIFY(!ok);
    // Read before the last getMapList, which is a request of its own.
    QCOMPARE(manager->getLastErrorCode(), expected);
    QCOMPARE(spy.count(), 0);
    QVERIFY(manager->getMapList() == before);
}

void tst_DAXClientMapManager::unusableUploadsAreRefusedLocally_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty file") << "empty";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("a directory") << "directory";
}

void tst_DAXClientMapManager::unusableUploadsAreRefusedLocally()
{
    QFETCH(QString, kind);
    signIn();
    // For the missing file nothing is created at this path; the other two kinds make an empty file
    // or a directory there.
    const QString path = m_local.filePath(QStringLiteral("unusable-") + kind);
    if (kind == "empty") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == "directory") {
        QVERIFY(QDir().mkpath(path));
    }
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    // A code from before that the refusal must not overwrite: no SDK call happens.
    m_fixture->sim().injectFault({"TelvarGetMapRequestMessage", SimFault::ErrorCode, -3, 1});
    manager->getMapList();
    // Must be announced before the call that logs it. All three kinds give this one message, so a
    // missing file and a directory count as size 0 too.
    QTest::ignoreMessage(QtCriticalMsg, "uploadMap failed! fileSize is 0");
    QVERIFY(!manager->uploadMap(path, QStringLiteral("maps/unusable.png")));
    // Still the code of the failed list above, which shows that the refusal came before anything
    // was sent.
    QCOMPARE(manager->getLastErrorCode(), -3);
    QVERIFY(!QFileInfo::exists(QDir(m_fixture->dataDir()).filePath(QStringLiteral("files/maps/unusable.png"))));
    // Nothing holds the slot: a usable file goes next.
    const QString good = m_local.filePath(QStringLiteral("good.png"));
    QFile f(good);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(KelvaneTest::palettePng(8, 8));
    f.close();
    const QString handed = manager->newPictureName(QStringLiteral("png"));
    QVERIFY(!handed.isEmpty());
    QVERIFY(manager->uploadMap(good, handed));
    QCOMPARE(waitForEnd(&DAXClientMapManager::getTransferState), int(DAX_FILE_DONE));
    QVERIFY(manager->closeUpload());
}

void tst_DAXClientMapManager::pictureRoundTrip_data()
{
    QTest::addColumn<int>("size");
    // A picture's header, then bytes up to the size.
    QTest::newRow("a picture alone") << 0;
    // 307217 bytes. The number is odd, so with an even chunk size the last chunk is a partial one.
    QTest::newRow("several chunks") << 300 * 1024 + 17;
}

void tst_DAXClientMapManager::pictureRoundTrip()
{
    QFETCH(int, size);
    signIn();
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    QByteArray data = KelvaneTest::palettePng(16, 16);
    // Each byte depends on its position and differs from its neighbour, so a lost or doubled byte
    // shows in the comparison: i = 100 gives 3107, and its low 8 bits are 35. With size 0 the loop
    // adds nothing, as the picture is already longer.
    for (int i = data.size(); i < size; ++i)
        data += char((i * 31 + 7) & 0xff);
    // From here on the real length, which the row with 0 does not state. It is compared with the
    // transfer's sizes and keeps the rows' file names apart.
    size = data.size();
    const QString local = m_local.filePath(QStringLiteral("harbour-%1.png").arg(size));
    QFile out(local);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(data);
    out.close();
    // Uploads go to names the server hands out, the administrator's too.
    const QString remote = manager->newPictureName(QStringLiteral("png"));
    QVERIFY(remote.startsWith(QLatin1String("maps/")));

    QVERIFY2(manager->uploadMap(local, remote), qPrintable(manager->getLastErrorString()));
    // Size and local name are known as soon as the upload has started, before the transfer reaches
    // its end.
    QCOMPARE(manager->getTransferState().m_nFileSize, qint64(size));
    QCOMPARE(manager->getTransferState().m_objFileName, local);
    QTest::ignoreMessage(QtCriticalMsg, "uploadMap failed! file transing");
    QVERIFY(!manager->uploadMap(local, remote));
    QCOMPARE(waitForEnd(&DAXClientMapManager::getTransferState), int(DAX_FILE_DONE));
    QCOMPARE(manager->getTransferState().m_nTransSize, qint64(size));
    // Still busy until closed, even when done.
    QVERIFY(!manager->uploadMap(local, remote));
    QVERIFY(manager->closeUpload());
    QFile stored(QDir(m_fixture->dataDir()).filePath(QStringLiteral("files/") + remote));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), data);

    const QString back = m_local.filePath(QStringLiteral("back-%1.png").arg(size));
    QVERIFY2(manager->downloadMap(back, remote), qPrintable(manager->getLastErrorString()));
    QCOMPARE(manager->getDownloadState().m_nFileSize, qint64(size));
    QCOMPARE(manager->getDownloadState().m_objFileName, back);
    // The download has a slot of its own with the same rule as the upload: a second start is
    // refused until closeDownload.
    QVERIFY(!manager->downloadMap(back, remote));
    QCOMPARE(waitForEnd(&DAXClientMapManager::getDownloadState), int(DAX_FILE_DONE));
    QCOMPARE(manager->getDownloadState().m_nTransSize, qint64(size));
    QVERIFY(manager->closeDownload());
    QFile fetched(back);
    QVERIFY(fetched.open(QIODevice::ReadOnly));
    QCOMPARE(fetched.readAll(), data);
    // The upload record is its own.
    QCOMPARE(manager->getTransferState().m_objFileName, local);
}

// New map pictures are the map editors' (a role with every right): the
// guard, who sees its own organisation only, is handed no name and may not
// upload over a picture of its choosing.
void tst_DAXClientMapManager::userOfOneOrganisationUploadsNoPicture()
{
    signIn(QStringLiteral("guard"));
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    const QString local = m_local.filePath(QStringLiteral("quay.png"));
    QFile out(local);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // These bytes are not a PNG, yet the code expected below is NoRight: the missing right
    // decides, not the content.
    out.write("a picture of the quay");
    out.close();

    QVERIFY(!manager->uploadMap(local, QStringLiteral("maps/quay.png")));
    QCOMPARE(manager->getLastErrorCode(), int(TelvarError::NoRight));
    // A refusal shows as an empty name; the reason is in the last error code.
    QCOMPARE(manager->newPictureName(QStringLiteral("png")), QString());
    QCOMPARE(manager->getLastErrorCode(), int(TelvarError::NoRight));
    // A map in the guard's own organisation, so the refusal can't come from an organisation out of
    // reach.
    TelvarLocalMap m = map("Quay", kGuardOrga);
    QVERIFY(!manager->addMap(m));
    QCOMPARE(manager->getLastErrorCode(), int(TelvarError::NoRight));
}

void tst_DAXClientMapManager::failedDownloadStartLeavesTheSlotFree()
{
    signIn();
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    const QString local = m_local.filePath(QStringLiteral("missing.png"));
    QVERIFY(!manager->downloadMap(local, QStringLiteral("maps/no-such-picture.png")));
    QCOMPARE(manager->getLastErrorCode(), int(TelvarError::FileMissingOnServer));
    // A download that could not start must not leave an empty local file behind.
    QVERIFY(!QFileInfo::exists(local));

    const QString dir = QDir(m_fixture->dataDir()).filePath(QStringLiteral("files/maps"));
    QVERIFY(QDir().mkpath(dir));
    // Written straight into the simulator's data directory, where the remote name maps/present.png
    // is looked up, so no upload is needed first.
    QFile picture(dir + QStringLiteral("/present.png"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write("png");
    picture.close();
    // Goes to the same local path with no closeDownload in between: the failed start must have
    // left the slot free by itself.
    QVERIFY2(manager->downloadMap(local, QStringLiteral("maps/present.png")), qPrintable(manager->getLastErrorString()));
    QCOMPARE(waitForEnd(&DAXClientMapManager::getDownloadState), int(DAX_FILE_DONE));
    QVERIFY(manager->closeDownload());
}

// The test functions defined below still belong to this translation unit, so the class is complete
// at link time. They run in the order of their declarations in the class, not in the order of
// their definitions.
QTEST_MAIN(tst_DAXClientMapManager)
#include "tst_daxclientmapmanager.moc"

void tst_DAXClientMapManager::whenMapsKnownReadsOnceASession()
{
    signIn();
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    QObject page;
    int ready = 0;
    manager->whenMapsKnown(&page, [&] { ++ready; });
    // Never inside the call: the page goes back to the event loop.
    QCOMPARE(ready, 0);
    // The request is counted under the page it belongs to, which is what lets a deleted page drop
    // its answer later on.
    QCOMPARE(ClientRequest::pendingCount(&page), 1);
    QTRY_COMPARE(ready, 1);
    TelvarLocalMap root;
    // Map 5 of the demo is a root: it names itself as its parent, so code that walks up the
    // parents has to stop there and not wait for an empty parent.
    QVERIFY(manager->getMapById(5, root));
    QCOMPARE(root.get_parent_map_id(), 5);
    // Known now: at once, without asking again.
    manager->whenMapsKnown(&page, [&] { ++ready; });
    // Compared without returning to the event loop: with the maps known, the callback has run
    // inside the call.
    QCOMPARE(ready, 2);
    QCOMPARE(ClientRequest::pendingCount(&page), 0);

    // A closed page hears nothing; the next session reads them again.
    signIn();
    // Made with new because deleting it while its request is under way is the step under test.
    auto *closing = new QObject;
    bool heard = false;
    manager->whenMapsKnown(closing, [&] { heard = true; });
    delete closing;
    QObject waiter;
    // Asks after the deleted page did. Once this request has ended, an answer to the deleted page
    // would have been due as well, so heard can be checked without a fixed delay.
    manager->whenMapsKnown(&waiter, [] {});
    QTRY_COMPARE(ClientRequest::pendingCount(&waiter), 0);
    QVERIFY(!heard);
}

void tst_DAXClientMapManager::requestedChangesKeepTheCacheInStep()
{
    signIn();
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    QObject page;
    bool known = false;
    manager->whenMapsKnown(&page, [&] { known = true; });
    QTRY_VERIFY(known);
    const size_t before = manager->getMapList().size();
    QSignalSpy spy(manager, &DAXClientMapManager::signalMapInfoChanged);

    TelvarLocalMap added;
    manager->requestAddMap(map("Dock", kOtherOrga), &page, [&](const TelvarLocalMap &m) {
        // The cache and the signal came first.
        QCOMPARE(spy.count(), 1);
        // Comes after the check on the signal. If that fails, it returns from the callback, added
        // stays without an id and the wait below runs out.
        added = m;
    });
    // Nothing is signalled inside the call itself; the answer needs the event loop, which the next
    // line runs.
    QCOMPARE(spy.count(), 0);
    QTRY_VERIFY(added.get_id() > 0);
    QVERIFY(storeHas(added.get_id()));
    QCOMPARE(spy.at(0).at(1).value<TelvarOperatorType>(), TelvarOperatorAdd);
    TelvarLocalMap got;
    QVERIFY(manager->getMapById(added.get_id(), got));

    added.set_map_name("Dock North");
    bool modified = false;
    manager->requestModifyMap(added, &page, [&] { modified = true; });
    QTRY_VERIFY(modified);
    QVERIFY(manager->getMapById(added.get_id(), got));
    QCOMPARE(got.get_map_name(), std::string("Dock North"));
    QCOMPARE(spy.at(1).at(1).value<TelvarOperatorType>(), TelvarOperatorModify);

    bool deleted = false;
    manager->requestDeleteMaps({added.get_id()}, &page, [&] { deleted = true; });
    QTRY_VERIFY(deleted);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(2).at(1).value<TelvarOperatorType>(), TelvarOperatorDelete);
    QVERIFY(!manager->getMapById(added.get_id(), got));
    QVERIFY(!storeHas(added.get_id()));
    // One map added and one deleted, so the size is back where it began.
    QCOMPARE(manager->getMapList().size(), before);
}

void tst_DAXClientMapManager::refusedRequestedChangeSignalsNothing()
{
    signIn(QStringLiteral("guard"));
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    QObject page;
    QSignalSpy spy(manager, &DAXClientMapManager::signalMapInfoChanged);
    int code = 0;
    bool done = false;
    manager->requestAddMap(map("Quay", kGuardOrga), &page, [&](const TelvarLocalMap &) { done = true; },
                           [&](const ClientRequestError &error) { code = error.code(); });
    QTRY_COMPARE(code, int(TelvarError::NoRight));
    // A request ends in one of its two callbacks: after the error, the success callback must not
    // have run.
    QVERIFY(!done);
    QCOMPARE(spy.count(), 0);
}

void tst_DAXClientMapManager::placementReachesTheChannelCache()
{
    signIn();
    // A channel of device 1 (site 5, Harbour District).
    std::vector<TelvarChannel> channels;
    // The devices arrive some time after the sign-in, so the lookup is repeated until the channel
    // is there. The emptiness test guards the front() below.
    QTRY_VERIFY(SessionDevices::getChannelsByDeviceId(1, channels) && !channels.empty());
    const int channel = channels.front().get_id();
    TelvarModifyChannelRequestMessage req;
    req.setId(channel);
    req.setMapId(2);
    // Name and site are sent back as they were, so that the placement is what changes.
    req.setName(channels.front().get_channel_name());
    req.setPoint1("112,66");
    req.setPoint2("112,-24");
    req.setPosition("12.345678,20.654321");
    req.setSite(channels.front().get_site());
    CuDAXClientDeviceManager *devices = CuDAXClientDeviceManager::instance();
    QVERIFY2(devices->updateChannel(req), qPrintable(devices->getLastErrorString()));
    // The server tells the device's change; the cache follows.
    std::map<int, TelvarChannel> placed;
    // The outer brackets keep the comma expression in one macro argument. Each try asks the cache
    // again and then looks for the channel, because updateChannel returns before the cache has
    // followed.
    QTRY_VERIFY((DAXClientMapManager::getChannelsByMapId(2, placed), placed.count(channel) == 1));
    QCOMPARE(placed.at(channel).get_position(), std::string("12.345678,20.654321"));
    QCOMPARE(placed.at(channel).get_point1(), std::string("112,66"));
    for (const auto &[id, c] : placed)
        QCOMPARE(c.get_map_id(), 2);

    // Map id 0 takes the channel off its map. The wait below reuses placed, so it also needs
    // getChannelsByMapId to drop entries from the earlier call.
    req.setMapId(0);
    req.setPosition("0,0");
    req.setPoint1("0,100");
    req.setPoint2("100,0");
    QVERIFY(devices->updateChannel(req));
    QTRY_VERIFY((DAXClientMapManager::getChannelsByMapId(2, placed), placed.count(channel) == 0));
    // Off the picture: refused, nothing moves.
    req.setMapId(2);
    req.setPosition("900,0");
    QVERIFY(!devices->updateChannel(req));
    QCOMPARE(devices->getLastErrorCode(), int(TelvarError::InvalidParam));
}
