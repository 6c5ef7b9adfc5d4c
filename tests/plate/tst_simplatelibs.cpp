// The simulator's platform plate libraries (add, change, delete with their
// codes, bits and guard), the plate list's filters, and the plate lists the
// plate cameras hold (count, positions, add and delete), with their refusals.

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/platemessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/ai/aiparts.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/plate.h"
#include "sim/handlers/user/userparts.h"
#include "sim/handlers/usermanage.h"
#include "sim/records/aipersonrecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Ids of seeded plate libraries. A child's code has to begin with its parent's: 101 takes 001009
// and refuses 002010, while 113 takes 001001001001 and so lies deeper in the same branch.
constexpr int kResidents = 101;
constexpr int kNorthGate = 111;
constexpr int kBlockA = 113;

// Type 2 marks a plate library, and the store checks below filter on it. The id stays unset here,
// since a new library's id comes back in the response to the add.
TelvarArchiveGroup library(int parent, const std::string &code, const std::string &name)
{
    TelvarArchiveGroup g;
    g.parent_id = parent;
    g.code = code;
    g.group_name = name;
    g.archive_group_type = 2;
    return g;
}

// List 1 is the white list and 0 the black list. The default validity is well formed and in order,
// so a row that sets only a plate or a list is judged on that alone.
TelvarVehiclePlateInfo listed(const std::string &plate, int list = 1, const std::string &begin = "2025-01-01 00:00:00",
                              const std::string &end = "2030-01-01 00:00:00")
{
    TelvarVehiclePlateInfo p;
    p.plateNumber = plate;
    p.listType = list;
    p.beginTime = begin;
    p.endTime = end;
    return p;
}

} // namespace

// Qt Test can carry a type in addColumn and QFETCH only once it is declared to the meta-type
// system, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TelvarVehiclePlateInfo)
Q_DECLARE_METATYPE(std::vector<TelvarVehiclePlateInfo>)

class tst_SimPlateLibs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in the order they are declared here, and they share one simulator
    // and its store. What one test or data row adds is still there for the next, so a new row
    // needs codes and plates of its own.
    void initTestCase();
    void cleanupTestCase();

    void libraryCodesAndBits_data();
    void libraryCodesAndBits();
    void libraryChangeKeepsPlace();
    void deleteGuards_data();
    void deleteGuards();
    void plateFilters_data();
    void plateFilters();
    void cameraRanges_data();
    void cameraRanges();
    void cameraWrites_data();
    void cameraWrites();
    void cameraBatchesAllOrNothing_data();
    void cameraBatchesAllOrNothing();
    void cameraRemovalsAllOrNothing();
    void cameraRights();
    void foreignUserId();

private:
    // Returns the answer's code, 0 when the library was added. The id is optional, for callers
    // that go on to use the library.
    int addLibrary(int handle, const TelvarArchiveGroup &g, int *id = nullptr);
    // The default of -1 counts both lists together; 0 or 1 counts one of them.
    int count(int handle, int device, int list = -1);

    std::unique_ptr<SimFixture> m_fixture;
    // Session handles of the three users. A valid handle is 1 or more, so 0 means not logged in.
    int m_admin = 0;
    int m_auditor = 0;
    int m_guard = 0;
    // Device ids of the cameras that hold at least one plate, ascending and without duplicates, as
    // they are copied from a set.
    std::vector<int> m_cameras;
    int m_online = 0;  // of m_cameras, one that answers
    int m_offline = 0; // and one that does not
    // Stays 0 if the guard can see both cameras; cameraRights then leaves out the check that needs
    // it.
    int m_unseenByGuard = 0;
    int m_notPlateCamera = 0;
};

// Everything the tests share is found in the seeded demo data rather than written down as fixed
// device ids. The logins need a started simulator, and the last loop needs both the guard's handle
// and the camera list.
void tst_SimPlateLibs::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    m_auditor = m_fixture->login(QStringLiteral("auditor"));
    m_guard = m_fixture->login(QStringLiteral("guard"));
    QVERIFY(m_admin >= 1 && m_auditor >= 1 && m_guard >= 1);
    m_fixture->sim().runTables([&](SimTables &store) {
        std::set<int> listedOn;
        // A camera can hold many plates, so the set reduces their device ids to one entry for each
        // camera.
        store.table<SimCameraPlate>(simcollection::kCameraPlate).forEach(
                [&](const SimCameraPlate &p) { listedOn.insert(p.get_device_id()); });
        m_cameras.assign(listedOn.begin(), listedOn.end());
        // One pass over the devices picks the online and offline cameras and a device for the
        // Unsupported check. The conditional expression yields the member itself, so the id is
        // assigned to whichever one the device's state selects.
        store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            if (listedOn.count(d.get_id()))
                (d.get_device_state() == 1 ? m_online : m_offline) = d.get_id();
            // The first device of a type other than 16 and 18 is kept. The test on
            // m_notPlateCamera stops later devices from replacing it.
            const int type = d.get_device_type_id();
            if (type != 16 && type != 18 && !m_notPlateCamera)
                m_notPlateCamera = d.get_id();
        });
        // The guard (role 3) may view the residents' libraries only; the
        // auditor opens no plate library page at all.
        SimRoleGrant grant;
        // Bit 8 lets the role view a library and nothing more. That is why the guard's adds,
        // changes and deletes below are expected to end in NoRight.
        grant.id = 3;
        grant.libraries = {ST_MSGPersonGroupIDInfo(kResidents, 8), ST_MSGPersonGroupIDInfo(kNorthGate, 8)};
        store.table<SimRoleGrant>(simcollection::kRoleGrant).insert(grant);
    });
    // With exactly two cameras, and one found in each state below, one of them must be online and
    // the other offline.
    QCOMPARE(int(m_cameras.size()), 2);
    QVERIFY(m_online > 0 && m_offline > 0);
    QVERIFY(m_notPlateCamera > 0);
    // A camera the guard (Harbour District) does not see.
    for (int camera : m_cameras)
        if (count(m_guard, camera) == int(TelvarError::NoRight))
            m_unseenByGuard = camera;
}

// The sessions are closed while the simulator still runs; only then is the fixture destroyed.
void tst_SimPlateLibs::cleanupTestCase()
{
    m_fixture->logoutAll();
    m_fixture.reset();
}

int tst_SimPlateLibs::addLibrary(int handle, const TelvarArchiveGroup &g, int *id)
{
    TelvarAddArchiveGroupRequestMessage req;
    req.setArchiveGroup(g);
    TelvarAddArchiveGroupResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    // The id is copied whatever the answer was, so a caller may rely on it only when the code is
    // 0.
    if (id)
        *id = resp.get_id();
    return code;
}

// The count, or the refusal's negative code.
int tst_SimPlateLibs::count(int handle, int device, int list)
{
    TelvarVehiclePlateCountRequestMessage req;
    TelvarVehiclePlateSearchInfo info;
    // The count request takes the same search structure as the range search, but only its list
    // type is set here; the index range is left at its defaults.
    info.listType = list;
    req.setVPlateSearchInfo(info);
    req.deviceId = device;
    TelvarVehiclePlateCountResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    // Refusal codes are negative and a count is not, so one int can carry both, and a test can
    // compare it directly with a number or with a TelvarError.
    return code ? code : resp.get_count();
}

// The accepted rows leave their libraries in the store, so each row uses a code of its own. Only
// the row for a taken code repeats one that the demo data already holds.
void tst_SimPlateLibs::libraryCodesAndBits_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("parent");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    QTest::newRow("child of a top library") << "admin" << kResidents << "001009" << "Visitors" << 0;
    QTest::newRow("third level") << "admin" << kBlockA << "001001001001" << "Level -1" << 0;
    // The parent's code begins with 001, so 002010 would put the library in another branch than
    // its parent id does.
    QTest::newRow("code not below the parent's") << "admin" << kResidents << "002010" << "Elsewhere"
                                                 << int(TelvarError::InvalidParam);
    // The name is new, so the refusal can only come from the code.
    QTest::newRow("code taken") << "admin" << kResidents << "001001" << "Twice" << int(TelvarError::AlreadyExists);
    QTest::newRow("name of 21 characters") << "admin" << kResidents << "001010" << QString(21, QLatin1Char('n'))
                                           << int(TelvarError::InvalidParam);
    QTest::newRow("empty name") << "admin" << kResidents << "001011" << "" << int(TelvarError::InvalidParam);
    // Library 1 exists but is no plate library, and as a parent it is answered as if it were not
    // there.
    QTest::newRow("a face library's parent") << "admin" << 1 << "001012" << "Faces" << int(TelvarError::NotFound);
    QTest::newRow("view bit only") << "guard" << kResidents << "001013" << "Viewer" << int(TelvarError::NoRight);
    QTest::newRow("no page right") << "auditor" << kResidents << "001014" << "Auditor" << int(TelvarError::NoRight);
}

// Checks the answer and then the store itself, so a refused add that still left a record behind
// would fail too.
void tst_SimPlateLibs::libraryCodesAndBits()
{
    QFETCH(QString, user);
    QFETCH(int, parent);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(int, result);
    const int handle = user == QLatin1String("admin") ? m_admin : user == QLatin1String("auditor") ? m_auditor : m_guard;
    int id = 0;
    QCOMPARE(addLibrary(handle, library(parent, code.toStdString(), name.toStdString()), &id), result);
    // The match includes the name because the code alone is not enough: in the row for a taken
    // code, 001001 is in the store already, but not under the name Twice, so the count is still 0.
    int stored = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
            if (g.get_code() == code.toStdString() && g.get_archive_group_type() == 2
                && g.get_group_name() == name.toStdString()) {
                ++stored;
                // Inside a lambda a failing QCOMPARE returns from the lambda only. The test is
                // marked as failed, but the loop and the lines after it still run.
                QCOMPARE(g.get_parent_id(), parent);
            }
        });
    });
    QCOMPARE(stored, result == 0 ? 1 : 0);
}

void tst_SimPlateLibs::libraryChangeKeepsPlace()
{
    int id = 0;
    QCOMPARE(addLibrary(m_admin, library(kResidents, "001020", "Renamed soon"), &id), 0);
    // The request asks for another parent and another code along with the new name. Only the name
    // and the note may take effect; the library stays under 101 with code 001020.
    TelvarArchiveGroup changed = library(102, "002099", "Renamed");
    changed.id = id;
    changed.note = "a note";
    TelvarModifyArchiveGroupRequestMessage req;
    req.setArchiveGroup(changed);
    TelvarModifyArchiveGroupResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    m_fixture->sim().runTables([&](SimTables &store) {
        const TelvarArchiveGroup *g = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(id);
        // A failed check returns from the lambda here, which keeps the lines below from
        // dereferencing a null pointer.
        QVERIFY(g);
        QCOMPARE(g->get_group_name(), std::string("Renamed"));
        QCOMPARE(g->get_note(), std::string("a note"));
        QCOMPARE(g->get_parent_id(), kResidents);
        QCOMPARE(g->get_code(), std::string("001020"));
        QCOMPARE(g->get_archive_group_type(), 2);
    });
    // The guard views the library but may not edit it.
    changed.id = kNorthGate;
    // The request object is used again with only the id changed. The guard holds the view bit on
    // this library, so NoRight shows that viewing does not include editing.
    req.setArchiveGroup(changed);
    QCOMPARE(DAX_SendReqAndRecvResp(m_guard, req, resp), int(TelvarError::NoRight));
}

// Each kind builds one obstacle to the delete. The empty leaf is the counterpart that has none and
// must go.
void tst_SimPlateLibs::deleteGuards_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("result");
    QTest::newRow("empty leaf") << "empty" << 0;
    QTest::newRow("with a plate") << "plate" << int(TelvarError::LibraryNotEmpty);
    QTest::newRow("with a child") << "child" << int(TelvarError::LibraryNotEmpty);
    QTest::newRow("named by a strategy") << "strategy" << int(TelvarError::LibraryInUse);
    QTest::newRow("a top library") << "top" << int(TelvarError::LibraryIsTop);
}

void tst_SimPlateLibs::deleteGuards()
{
    QFETCH(QString, kind);
    QFETCH(int, result);
    // Static, so that the value lives on across the data rows and each new library gets an unused
    // code. It starts at 30 to stay clear of the codes used above, and 30 padded to three digits
    // gives 001030.
    static int next = 30;
    int id = kResidents;
    if (kind != QLatin1String("top")) {
        const std::string code = QStringLiteral("001%1").arg(next++, 3, 10, QLatin1Char('0')).toStdString();
        QCOMPARE(addLibrary(m_admin, library(kResidents, code, "To delete"), &id), 0);
        if (kind == QLatin1String("plate")) {
            TelvarArchive a;
            // The counter has already moved on, so the plate in library 001031 is named KV-G32. It
            // only has to be unique.
            a.name = "KV-G" + std::to_string(next);
            a.archive_group_id = id;
            a.valid_time_begin = a.valid_time_end = "1970-01-01 00:00:00";
            TelvarAddArchiveRequestMessage add;
            add.setArchive(a);
            TelvarAddArchiveResponseMessage added;
            QCOMPARE(DAX_SendReqAndRecvResp(m_admin, add, added), 0);
        } else if (kind == QLatin1String("child")) {
            // The child's code is the new library's code plus three digits, for example 001032 and
            // 001032001.
            QCOMPARE(addLibrary(m_admin, library(id, code + "001", "Child")), 0);
        } else if (kind == QLatin1String("strategy")) {
            // The strategy is written straight into the store, without a request. Its map goes
            // from a channel to library ids, and naming the new library there is what makes it
            // count as in use.
            m_fixture->sim().runTables([&](SimTables &store) {
                TelvarArchiveCompareParam p;
                p.strategy_type = 3;
                p.group_map["some-channel"] = {id};
                store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).insert(p);
            });
        }
    }
    TelvarDelArchiveGroupRequestMessage del;
    // One request serves all three users. The two without the right go first, while the library
    // certainly still exists; after the admin's delete they could no longer be told apart from
    // users asking for an unknown id.
    del.setListID({id});
    TelvarDelArchiveGroupResponseMessage resp;
    // Neither the auditor (no page) nor the guard (no bit) may delete it.
    QCOMPARE(DAX_SendReqAndRecvResp(m_auditor, del, resp), int(TelvarError::NoRight));
    // NoRight is expected for each kind, so the right is judged before the state of the library:
    // even a top library or one with a plate answers this way.
    QCOMPARE(DAX_SendReqAndRecvResp(m_guard, del, resp), int(TelvarError::NoRight));
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, del, resp), result);
    bool kept = false;
    m_fixture->sim().runTables([&](SimTables &store) {
        kept = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(id) != nullptr;
    });
    // A refused delete has to leave the library in place, and an accepted one has to remove it, so
    // any result other than 0 means kept.
    QCOMPARE(kept, result != 0);
}

void tst_SimPlateLibs::plateFilters_data()
{
    QTest::addColumn<int>("libraryId");
    QTest::addColumn<bool>("withSub");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("remark");
    // Compared with the next row this shows what include_sub adds, as both name the same library.
    QTest::newRow("one library") << kNorthGate << false << "" << "";
    QTest::newRow("with its sub-libraries") << kNorthGate << true << "" << "";
    QTest::newRow("by remark") << kResidents << true << "" << "visit";
    QTest::newRow("by plate part") << kResidents << true << "KV-" << "";
    QTest::newRow("both") << kResidents << true << "kv" << "resident";
    // The text is matched character by character like any other filter, so the expected number is
    // simply the plates whose name contains all of it.
    QTest::newRow("a quote in the filter") << kResidents << true << "' OR 1=1 --" << "";
}

// Every plate answered matches, the total is what the store holds, and the
// remark and name filters are substrings, case-insensitive.
void tst_SimPlateLibs::plateFilters()
{
    QFETCH(int, libraryId);
    QFETCH(bool, withSub);
    QFETCH(QString, name);
    QFETCH(QString, remark);
    TelvarGetArchiveRequestMessage req;
    req.setListGroupID({libraryId});
    // The page is large enough for all matches, which lets the test compare the length of the
    // answer with the total. More than 1000 matching plates would break that comparison.
    req.page_size = 1000;
    req.include_sub = withSub ? 1 : 0;
    req.setArchiveName(name.toStdString());
    req.setNote(remark.toStdString());
    TelvarGetArchiveResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    std::set<int> libraries{libraryId};
    int expected = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &groups = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
        // The library has to exist in the demo data, since the result of find is used without a
        // check.
        const std::string code = groups.find(libraryId)->get_code();
        if (withSub)
            groups.forEach([&](const TelvarArchiveGroup &g) {
                // Codes carry the tree, so a prefix match finds all levels at once: 001 takes in
                // 001009 as well as 001001001001. The library itself matches too, which the set
                // absorbs.
                if (g.get_archive_group_type() == 2 && g.get_code().compare(0, code.size(), code) == 0)
                    libraries.insert(g.get_id());
            });
        // Plates are kept as person records, with the plate number in the name and the remark in
        // the address. An empty filter is contained in every string and so excludes nothing.
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            const QString n = QString::fromStdString(p.person.get_name());
            const QString r = QString::fromStdString(p.person.get_address());
            if (libraries.count(p.person.get_archive_group_id()) && n.contains(name, Qt::CaseInsensitive)
                && r.contains(remark, Qt::CaseInsensitive))
                ++expected;
        });
    });
    QCOMPARE(resp.get_total_count(), expected);
    QCOMPARE(int(resp.get_archives().size()), expected);
    // Without a filter the demo data must give some plates; otherwise two empty results would
    // agree and prove nothing.
    if (name.isEmpty() && remark.isEmpty())
        QVERIFY(expected > 0);
    for (const TelvarArchive &a : resp.get_archives())
        QVERIFY(libraries.count(a.get_archive_group_id()));
}

void tst_SimPlateLibs::cameraRanges_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    // Both indexes count from 0 and the end is included, so 0 to 9 asks for ten plates.
    QTest::newRow("first page") << -1 << 0 << 9;
    QTest::newRow("second page") << -1 << 10 << 19;
    QTest::newRow("a range not on a page") << -1 << 3 << 7;
    QTest::newRow("past the end") << -1 << 25 << 44;
    QTest::newRow("white list") << 1 << 0 << 9;
    QTest::newRow("black list") << 0 << 0 << 99;
}

// A range answers exactly those positions of the whole list, in order.
void tst_SimPlateLibs::cameraRanges()
{
    QFETCH(int, list);
    QFETCH(int, begin);
    QFETCH(int, end);
    const int camera = m_cameras.front();
    TelvarVehiclePlateSearchRequestMessage all;
    TelvarVehiclePlateSearchInfo info;
    info.listType = list;
    info.beginIndex = 0;
    // Assumes that the camera holds no more than 1000 plates. The comparison with the count below
    // would show it if the list were cut off.
    info.endIndex = 999;
    all.setVPlateSearchInfo(info);
    all.deviceId = camera;
    TelvarVehiclePlateSearchResponseMessage whole;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, all, whole), 0);
    const auto &plates = whole.get_plateList().get_plates();
    QCOMPARE(int(plates.size()), count(m_admin, camera, list));
    for (const TelvarVehiclePlateInfo &p : plates)
        QVERIFY(list == -1 || p.get_listType() == list);
    info.beginIndex = begin;
    info.endIndex = end;
    TelvarVehiclePlateSearchRequestMessage part;
    part.setVPlateSearchInfo(info);
    part.deviceId = camera;
    TelvarVehiclePlateSearchResponseMessage answered;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, part, answered), 0);
    const auto &got = answered.get_plateList().get_plates();
    // The end is clipped to the last position. With 30 plates, 25 to 44 gives 29 - 25 + 1 = 5;
    // with 20 plates it gives 19 - 25 + 1 = -5, which becomes 0.
    const int expected = qMax(0, qMin(end, int(plates.size()) - 1) - begin + 1);
    QCOMPARE(int(got.size()), expected);
    for (int i = 0; i < expected; ++i)
        QCOMPARE(got[size_t(i)].get_plateNumber(), plates[size_t(begin + i)].get_plateNumber());
}

// The rows depend on their order: the first stores LA-Q777, the second needs it there, and the two
// deletes at the end first remove it and then look for it in vain.
void tst_SimPlateLibs::cameraWrites_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<TelvarVehiclePlateInfo>("plate");
    QTest::addColumn<int>("result");
    // The blanks around the plate are trimmed, as the later rows find it without them.
    QTest::newRow("add") << 0 << listed(" LA-Q777 ") << 0;
    // Lower case and the other list make no difference: a camera holds a plate once, whichever
    // list it is on.
    QTest::newRow("add again") << 0 << listed("la-q777", 0) << int(TelvarError::AlreadyExists);
    QTest::newRow("empty plate") << 0 << listed("  ") << int(TelvarError::InvalidParam);
    QTest::newRow("special characters") << 0 << listed("LA;Q1") << int(TelvarError::InvalidParam);
    QTest::newRow("21 characters") << 0 << listed(std::string(21, 'Q')) << int(TelvarError::InvalidParam);
    QTest::newRow("unknown list") << 0 << listed("LA-Q778", 2) << int(TelvarError::InvalidParam);
    QTest::newRow("ends before it begins")
            << 0 << listed("LA-Q779", 1, "2026-02-01 00:00:00", "2026-01-01 00:00:00") << int(TelvarError::InvalidParam);
    QTest::newRow("validity without time") << 0 << listed("LA-Q780", 1, "2026-02-01", "2026-03-01")
                                           << int(TelvarError::InvalidParam);
    // The validity's times are read field by field.
    QTest::newRow("a leap day, begin and end the same")
            << 0 << listed("LA-Q781", 1, "2028-02-29 12:00:00", "2028-02-29 12:00:00") << 0;
    QTest::newRow("February 29 of a common year")
            << 0 << listed("LA-Q782", 1, "2027-02-29 00:00:00") << int(TelvarError::InvalidParam);
    QTest::newRow("hour 24") << 0 << listed("LA-Q783", 1, "2026-01-01 24:00:00") << int(TelvarError::InvalidParam);
    QTest::newRow("second 60") << 0 << listed("LA-Q784", 1, "2026-01-01 00:00:60") << int(TelvarError::InvalidParam);
    // A regular expression that ends in a dollar sign can still match before a final newline, so
    // this row needs the whole string to be checked.
    QTest::newRow("a trailing newline")
            << 0 << listed("LA-Q785", 1, "2026-01-01 00:00:00\n") << int(TelvarError::InvalidParam);
    // Each group of three bytes is one full-width digit in UTF-8. Unicode counts these as digits,
    // so the check must accept ASCII digits only.
    QTest::newRow("full-width digits")
            << 0 << listed("LA-Q786", 1, "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x92\xef\xbc\x96-01-01 00:00:00")
            << int(TelvarError::InvalidParam);
    QTest::newRow("a slash for a dash")
            << 0 << listed("LA-Q787", 1, "2026/01-01 00:00:00") << int(TelvarError::InvalidParam);
    QTest::newRow("a sign in a field")
            << 0 << listed("LA-Q788", 1, "2026-01-01 0-:00:00") << int(TelvarError::InvalidParam);
    QTest::newRow("delete") << 1 << listed("LA-Q777") << 0;
    QTest::newRow("delete an unlisted plate") << 1 << listed("LA-Q777") << int(TelvarError::NotFound);
}

void tst_SimPlateLibs::cameraWrites()
{
    QFETCH(int, operation);
    QFETCH(TelvarVehiclePlateInfo, plate);
    QFETCH(int, result);
    // Writes need a camera that answers; the offline one would refuse them as unreachable.
    const int camera = m_online;
    const int before = count(m_admin, camera);
    TelvarVehiclePlateOperateRequestMessage req;
    TelvarVehiclePlateInfoList list;
    list.operation = operation;
    list.plates = {plate};
    req.setVPlateInfoList(list);
    req.deviceId = camera;
    TelvarVehiclePlateOperateResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), result);
    // A refusal changes nothing, an accepted add (operation 0) gives one plate more and an
    // accepted delete (operation 1) one less.
    const int change = result != 0 ? 0 : operation == 0 ? 1 : -1;
    QCOMPARE(count(m_admin, camera), before + change);
}

void tst_SimPlateLibs::cameraBatchesAllOrNothing_data()
{
    QTest::addColumn<std::vector<TelvarVehiclePlateInfo>>("plates");
    QTest::addColumn<int>("result");
    // The only accepted row comes first, because the rows on plates already listed need LB-1001
    // and LB-1002 on the camera.
    QTest::newRow("two new") << std::vector<TelvarVehiclePlateInfo>{listed("LB-1001"), listed("LB-1002", 0)} << 0;
    QTest::newRow("one plate twice, any case")
            << std::vector<TelvarVehiclePlateInfo>{listed("LB-2001"), listed(" lb-2001", 0)}
            << int(TelvarError::AlreadyExists);
    QTest::newRow("a refused one after a good one")
            << std::vector<TelvarVehiclePlateInfo>{listed("LB-3001"), listed("LB;3002")} << int(TelvarError::InvalidParam);
    QTest::newRow("one the camera lists, any case, after a new one")
            << std::vector<TelvarVehiclePlateInfo>{listed("LB-4001"), listed("lb-1001")} << int(TelvarError::AlreadyExists);
    // Both plates would be refused, for different reasons. The plates are judged in the order
    // given, so the listed one decides the code.
    QTest::newRow("listed before a refused one: the first refusal answers")
            << std::vector<TelvarVehiclePlateInfo>{listed("LB-1002"), listed("LB;4002")} << int(TelvarError::AlreadyExists);
    QTest::newRow("a day that does not exist")
            << std::vector<TelvarVehiclePlateInfo>{listed("LB-5001", 1, "2026-02-30 00:00:00")} << int(TelvarError::InvalidParam);
}

// A removal batch finds its plates by their keys, whatever their case, and
// removes all or none.
void tst_SimPlateLibs::cameraRemovalsAllOrNothing()
{
    const int camera = m_online;
    TelvarVehiclePlateOperateRequestMessage req;
    TelvarVehiclePlateInfoList list;
    // The operation is not set here: its default is an add. The second plate goes on the black
    // list, which matters for the removal below.
    list.plates = {listed("LC-1001"), listed("LC-1002", 0), listed("LC-1003")};
    req.setVPlateInfoList(list);
    req.deviceId = camera;
    TelvarVehiclePlateOperateResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    const int before = count(m_admin, camera);
    list.operation = 1;
    // The unlisted plate stands between two listed ones, so a removal that worked plate by plate
    // would already have taken the first when it failed.
    list.plates = {listed("lc-1001"), listed("LC-1999"), listed("LC-1003")};
    req.setVPlateInfoList(list);
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), int(TelvarError::NotFound));
    QCOMPARE(count(m_admin, camera), before);
    // LC-1002 was added to the black list but is named here with list 1. It is still found, so a
    // removal goes by the plate alone.
    list.plates = {listed(" lc-1001 "), listed("LC-1002"), listed("Lc-1003")};
    req.setVPlateInfoList(list);
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    QCOMPARE(count(m_admin, camera), before - 3);
}

// A batch of adds is stored whole or not at all: a plate named twice in it
// or a refused one leaves none of it on the camera.
void tst_SimPlateLibs::cameraBatchesAllOrNothing()
{
    QFETCH(std::vector<TelvarVehiclePlateInfo>, plates);
    QFETCH(int, result);
    const int camera = m_online;
    const int before = count(m_admin, camera);
    TelvarVehiclePlateOperateRequestMessage req;
    TelvarVehiclePlateInfoList list;
    list.operation = 0;
    list.plates = plates;
    req.setVPlateInfoList(list);
    req.deviceId = camera;
    TelvarVehiclePlateOperateResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), result);
    // An accepted batch adds all its plates; for a refused one the count must not move, even where
    // a good plate came first.
    QCOMPARE(count(m_admin, camera), before + (result == 0 ? int(plates.size()) : 0));
}

void tst_SimPlateLibs::cameraRights()
{
    const int camera = m_cameras.front();
    QVERIFY(count(m_admin, camera) > 0);
    // The auditor opens no plate library page.
    QCOMPARE(count(m_auditor, camera), int(TelvarError::NoRight));
    // The device exists but is of another type, which is told apart from the unknown id on the
    // next line.
    QCOMPARE(count(m_admin, m_notPlateCamera), int(TelvarError::Unsupported));
    QCOMPARE(count(m_admin, 999999), int(TelvarError::NotFound));
    if (m_unseenByGuard) {
        TelvarVehiclePlateOperateRequestMessage req;
        TelvarVehiclePlateInfoList list;
        list.plates = {listed("MO-Z100")};
        req.setVPlateInfoList(list);
        req.deviceId = m_unseenByGuard;
        TelvarVehiclePlateOperateResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(m_guard, req, resp), int(TelvarError::NoRight));
    }
    // A camera out of reach keeps its lists as they are; they are still read.
    {
        // Reading the offline camera's count must work, and it must not be 0, or the comparison
        // after the refused add would say little.
        const int held = count(m_admin, m_offline);
        QVERIFY(held > 0);
        TelvarVehiclePlateOperateRequestMessage req;
        TelvarVehiclePlateInfoList list;
        list.plates = {listed("MO-Z300")};
        req.setVPlateInfoList(list);
        req.deviceId = m_offline;
        TelvarVehiclePlateOperateResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), int(TelvarError::DeviceUnreachable));
        QCOMPARE(count(m_admin, m_offline), held);
    }
    // A batch is all or nothing: one bad plate keeps the good one out.
    const int before = count(m_admin, camera);
    TelvarVehiclePlateOperateRequestMessage req;
    TelvarVehiclePlateInfoList list;
    list.plates = {listed("MO-Z200"), listed("MO<Z201>")};
    req.setVPlateInfoList(list);
    req.deviceId = camera;
    TelvarVehiclePlateOperateResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), int(TelvarError::InvalidParam));
    QCOMPARE(count(m_admin, camera), before);
}

// The strategies a library delete asks about are the session user's own.
void tst_SimPlateLibs::foreignUserId()
{
    TelvarGetFaceCompareParamRequestMessage req;
    // The request names user 1 while the session is the guard's. Asking for another user's
    // strategies ends in NoRight, although the guard may view the library itself.
    req.user_id = 1;
    req.group_id = kResidents;
    req.strategy_type = 3;
    TelvarGetFaceCompareParamResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_guard, req, resp), int(TelvarError::NoRight));
}

// Supplies main, which runs the slots of the class. The moc include after it is needed because a
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_SimPlateLibs)
#include "tst_simplatelibs.moc"
