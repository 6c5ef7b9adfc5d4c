// Organisation codes, paths and the import of paths, against the simulator.

#include "clientlib/device/sessiondevices.h"
#include "common/daxclientorgamanager.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxorga.h"
#include "sim/simfaults.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

namespace {

// Seeds of the empty store: the root, id 1, code "001", named "TK_Root" ("Root").
constexpr int kRootId = 1;

// Sets these four fields and leaves the others at their defaults. Seeds pass fixed ids so that
// children can name their parent beforehand, while requests to add pass telvar::kUnsetInt and
// leave the numbering to the server.
TelvarGroup group(int id, int parentId, const std::string &code, const std::string &name)
{
    TelvarGroup g;
    g.set_id(id);
    g.set_parent_id(parentId);
    g.set_group_code(code);
    g.set_group_name(name);
    return g;
}

// Pads to at least three digits: 7 gives "007" and 499 gives "499". The width is a minimum, so
// 1000 would give four digits; the loops that call this stop at 999.
QString suffix(int index)
{
    return QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0'));
}

} // namespace

// QtTest runs init() and cleanup() around each data row, so a row starts with its own simulator
// and store and sees nothing of what an earlier row added.
class tst_DaxClientOrgaManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void childCodes_data();
    void childCodes();
    void thousandthChildIsRefused();
    void fullPaths_data();
    void fullPaths();
    void importPaths_data();
    void importPaths();
    void addModifyDeleteKeepTheCacheInStep();
    void refusedRequestsLeaveTheCache_data();
    void refusedRequestsLeaveTheCache();
    void otherSessionsHearOfChanges();

private:
    // Stores the organisations, then signs in so the cache holds them.
    void seedAndSignIn(const std::vector<TelvarGroup> &groups, const QString &user = QStringLiteral("admin"));
    // Owned here and replaced per data row. refusedRequestsLeaveTheCache() swaps it once more, for
    // a fixture with the demo data.
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_DaxClientOrgaManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DaxClientOrgaManager::init()
{
    // Starts the simulator without signing in: the tests choose their seeds first, and the sign-in
    // has to come after them.
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_DaxClientOrgaManager::cleanup()
{
    m_fixture.reset();
}

// The order matters: rows put straight into the tables raise no change notice here, so they must
// be stored before the sign-in that fills the cache.
void tst_DaxClientOrgaManager::seedAndSignIn(const std::vector<TelvarGroup> &groups, const QString &user)
{
    bool stored = true;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.transaction([&] {
            auto &table = store.table<TelvarGroup>(simcollection::kGroup);
            // Copies each group because insert() may write to the row it is given, as it does with
            // a new id, and the caller's list is const. After a first failed insert the && skips
            // the remaining ones.
            for (TelvarGroup g : groups)
                stored = stored && table.insert(g) > 0;
        });
    });
    QVERIFY(stored);
    QVERIFY2(m_fixture->signIn(user), qPrintable(m_fixture->error()));
}

void tst_DaxClientOrgaManager::childCodes_data()
{
    QTest::addColumn<std::vector<TelvarGroup>>("groups");
    QTest::addColumn<QString>("expected");
    // A child's code is the parent's code followed by three digits, so the first child of "001" is
    // "001001".
    QTest::newRow("no children: first code") << std::vector<TelvarGroup>{} << "001001";
    // The rows fit a search that starts at the number of children plus one and wraps after 999.
    // Here two children start it at 003, which is taken, so 004 is the answer although 001 is
    // free.
    QTest::newRow("002 and 003 taken") << std::vector<TelvarGroup>{group(2, 1, "001002", "A"), group(3, 1, "001003", "B")}
                                       << "001004";
    QTest::newRow("only 001 taken") << std::vector<TelvarGroup>{group(2, 1, "001001", "A")} << "001002";
    // One child starts the search at 002, which is free. The result is neither the lowest free
    // code, 001, nor the one after the highest, 006.
    QTest::newRow("only 005 taken") << std::vector<TelvarGroup>{group(2, 1, "001005", "A")} << "001002";
    // The root has one direct child, A, so 002 is expected. The codes of A1 and A2 also begin with
    // "001" but belong to the level below and must not count.
    QTest::newRow("grandchildren do not take codes")
            << std::vector<TelvarGroup>{group(2, 1, "001001", "A"), group(3, 2, "001001002", "A1"),
                                        group(4, 2, "001001003", "A2")}
            << "001002";
    std::vector<TelvarGroup> allButFirst;
    // Ids and codes both run from 2 to 999, which avoids the root's id 1 and leaves 001 as the
    // single gap. With 998 children the search has to come round past 999 to find it.
    for (int i = 2; i <= 999; ++i)
        allButFirst.push_back(group(i, 1, "001" + suffix(i).toStdString(), "C" + std::to_string(i)));
    QTest::newRow("only 001 left") << allButFirst << "001001";
}

void tst_DaxClientOrgaManager::childCodes()
{
    QFETCH(std::vector<TelvarGroup>, groups);
    QFETCH(QString, expected);
    seedAndSignIn(groups);
    DaxClientOrgaManager *manager = DaxClientOrgaManager::instance();
    // Asking for a code does not use it up: the child added below still gets the same one.
    const QString code = manager->makeChildOrgaCode(kRootId);
    QCOMPARE(code, expected);

    // The server keeps a free code it is offered, and the cache learns it.
    int newId = 0;
    // newId is filled from the server's answer. The lookups that follow go through the cache, so
    // they also prove that the new organisation was entered there.
    QVERIFY2(manager->addChildOrga(QStringLiteral("New"), kRootId, newId), qPrintable(manager->getLastErrorString()));
    const TelvarGroup *added = SessionDevices::getOrgaInfoById(newId);
    QVERIFY(added);
    QCOMPARE(QString::fromStdString(added->get_group_code()), expected);
    // Children made by addChildOrga() carry this note, and importPaths() expects the same one on
    // the organisations an import creates.
    QCOMPARE(added->get_note(), std::string("import auto add"));
}

void tst_DaxClientOrgaManager::thousandthChildIsRefused()
{
    std::vector<TelvarGroup> full;
    // Ids are one ahead of the code numbers because the root has id 1: code "001001" has id 2, and
    // "001499" has id 500. The deletion at the end relies on this shift.
    for (int i = 1; i <= 999; ++i)
        full.push_back(group(i + 1, kRootId, "001" + suffix(i).toStdString(), "C" + std::to_string(i)));
    seedAndSignIn(full);
    DaxClientOrgaManager *manager = DaxClientOrgaManager::instance();
    // An empty string is how makeChildOrgaCode() reports that no code is left below this parent.
    QVERIFY(manager->makeChildOrgaCode(kRootId).isEmpty());
    const size_t before = SessionDevices::getOrgaList().size();
    // Starts at a value that is no valid id, so the check after the refused call shows that the
    // output parameter was left alone.
    int newId = -1;
    QVERIFY(!manager->addChildOrga(QStringLiteral("One too many"), kRootId, newId));
    QCOMPARE(newId, -1);
    QCOMPARE(manager->getLastErrorCode(), int(TelvarError::InvalidParam));
    // The path's first part matches the root by its translated name, and the missing second part
    // cannot be created below a full parent. The import reports that as -4.
    QCOMPARE(manager->importAutoAddOrga(QStringLiteral("Root/One too many"), newId), -4);

    // The server refuses too, whatever code the client proposes.
    TelvarGroup fourDigits = group(telvar::kUnsetInt, kRootId, "0011000", "Four digits");
    QVERIFY(!manager->addOrga(fourDigits));
    QCOMPARE(manager->getLastErrorCode(), int(TelvarError::InvalidParam));
    QCOMPARE(SessionDevices::getOrgaList().size(), before);
    int stored = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        stored = store.table<TelvarGroup>(simcollection::kGroup).count();
    });
    // The 999 children and the root, so neither refused request left a row on the server.
    QCOMPARE(stored, 1000);

    // One code freed is one child more.
    QVERIFY(manager->deleteOrga(500));
    QCOMPARE(manager->makeChildOrgaCode(kRootId), QStringLiteral("001499"));
}

void tst_DaxClientOrgaManager::fullPaths_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("path");
    // The stored name is "TK_Root", but paths show the translated name, with no slash in front.
    QTest::newRow("root alone, translated") << kRootId << "Root";
    QTest::newRow("two levels down") << 3 << "Root/A/B";
    QTest::newRow("translated names on the way") << 5 << "Root/Administrator/C";
    // An id missing from the cache gives an empty path.
    QTest::newRow("unknown id") << 987 << "";
}

void tst_DaxClientOrgaManager::fullPaths()
{
    QFETCH(int, id);
    QFETCH(QString, path);
    // The parents are 3 to 2 to 1 and 5 to 4 to 1, and the codes nest the same way. Organisation 4
    // puts a translated name in the middle of a path, not just at its start.
    seedAndSignIn({group(2, 1, "001001", "A"), group(3, 2, "001001001", "B"),
                   group(4, 1, "001002", "TK_Administrator"), group(5, 4, "001002001", "C")});
    QCOMPARE(DaxClientOrgaManager::instance()->getOrgaFullPath(id), path);
}

void tst_DaxClientOrgaManager::importPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("created"); // paths new on the server, in order
    QTest::addColumn<QString>("resolvedPath");
    QTest::newRow("existing path resolves") << "Root/A/B" << 0 << QStringList() << "Root/A/B";
    QTest::newRow("root alone") << "Root" << 0 << QStringList() << "Root";
    QTest::newRow("last part missing") << "Root/A/New" << 0 << QStringList{"Root/A/New"} << "Root/A/New";
    // X has to be created first, since Y needs X's new id as its parent.
    QTest::newRow("two parts missing") << "Root/X/Y" << 0 << QStringList{"Root/X", "Root/X/Y"} << "Root/X/Y";
    // "a" is created beside the existing "A", so neither the path lookup nor the server's check
    // for duplicate sibling names may ignore case.
    QTest::newRow("names compare case-sensitively") << "Root/a" << 0 << QStringList{"Root/a"} << "Root/a";
    // An import never creates a root: a first part that differs from the existing root's name
    // gives -3.
    QTest::newRow("another root") << "Other/A" << -3 << QStringList() << "";
    // An empty part, in the middle or at the end, gives -1 and creates nothing, even where the
    // parts before it exist.
    QTest::newRow("two slashes in a row") << "Root//A" << -1 << QStringList() << "";
    QTest::newRow("trailing slash") << "Root/A/" << -1 << QStringList() << "";
}

void tst_DaxClientOrgaManager::importPaths()
{
    QFETCH(QString, path);
    QFETCH(int, result);
    QFETCH(QStringList, created);
    QFETCH(QString, resolvedPath);
    seedAndSignIn({group(2, 1, "001001", "A"), group(3, 2, "001001001", "B")});
    DaxClientOrgaManager *manager = DaxClientOrgaManager::instance();
    const size_t before = SessionDevices::getOrgaList().size();
    // A value no organisation has, so an id that a failed import leaves untouched can be told from
    // one it wrote.
    int id = -77;
    QCOMPARE(manager->importAutoAddOrga(path, id), result);
    // Checked for failures too: their created list is empty, so the cache must not have grown.
    QCOMPARE(SessionDevices::getOrgaList().size(), before + size_t(created.size()));
    if (result != 0) {
        QCOMPARE(id, -77);
        return;
    }
    QCOMPARE(manager->getOrgaFullPath(id), resolvedPath);
    // What the client created is what the server stored, codes included.
    std::vector<TelvarGroup> server;
    m_fixture->sim().runTables([&](SimTables &store) { server = store.table<TelvarGroup>(simcollection::kGroup).all(); });
    QCOMPARE(server.size(), before + size_t(created.size()));
    for (const TelvarGroup &g : server) {
        const TelvarGroup *cached = SessionDevices::getOrgaInfoById(g.get_id());
        QVERIFY(cached);
        QCOMPARE(cached->get_group_code(), g.get_group_code());
        // Ids 1 to 3 are the root and the two seeds; anything above was created by the import.
        if (g.get_id() > 3) {
            QVERIFY(created.contains(manager->getOrgaFullPath(g.get_id())));
            QCOMPARE(g.get_note(), std::string("import auto add"));
            const TelvarGroup *parent = SessionDevices::getOrgaInfoById(g.get_parent_id());
            // One level adds three digits: below "001001", with six characters, a child's code has
            // nine.
            QCOMPARE(g.get_group_code().size(), parent->get_group_code().size() + 3);
        }
    }
}

void tst_DaxClientOrgaManager::addModifyDeleteKeepTheCacheInStep()
{
    seedAndSignIn({});
    DaxClientOrgaManager *manager = DaxClientOrgaManager::instance();
    TelvarGroup org = group(telvar::kUnsetInt, kRootId, "001001", "Depot");
    QVERIFY(manager->addOrga(org));
    // addOrga() writes the server's id back into org, and the update and deletion below depend on
    // it.
    QVERIFY(org.get_id() > kRootId);
    QCOMPARE(org.get_group_code(), std::string("001001"));
    QCOMPARE(SessionDevices::getOrgaInfoById(org.get_id())->get_group_name(), std::string("Depot"));

    org.set_group_name("Depot North");
    QVERIFY(manager->updateOrga(org));
    QCOMPARE(SessionDevices::getOrgaInfoById(org.get_id())->get_group_name(), std::string("Depot North"));
    // The path is built from the cached names, so it must show the new name without another
    // sign-in.
    QCOMPARE(manager->getOrgaFullPath(org.get_id()), QStringLiteral("Root/Depot North"));

    QVERIFY(manager->deleteOrga(org.get_id()));
    QVERIFY(!SessionDevices::getOrgaInfoById(org.get_id()));
    // The cache was checked above; this looks at the server's table, so a deletion made on the
    // client alone would not pass.
    bool gone = false;
    m_fixture->sim().runTables([&](SimTables &store) {
        gone = !store.table<TelvarGroup>(simcollection::kGroup).find(org.get_id());
    });
    QVERIFY(gone);
}

void tst_DaxClientOrgaManager::refusedRequestsLeaveTheCache_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("user");
    // Names the request the simulator is to fail. Where it is empty, the server's own rules must
    // refuse the operation.
    QTest::addColumn<QByteArray>("faultOn");
    // The code the manager must report; in the rows with a fault it is also the code injected.
    QTest::addColumn<int>("code");
    QTest::newRow("add: server error") << "add" << "admin" << QByteArray("TelvarAddOrgaRequestMessage") << -1;
    QTest::newRow("modify: server error") << "modify" << "admin" << QByteArray("TelvarModifyOrgaRequestMessage") << -1;
    QTest::newRow("delete: server error") << "delete" << "admin" << QByteArray("TelvarDelOrgaRequestMessage") << -1;
    QTest::newRow("delete: organisation still holds one") << "delete parent" << "admin" << QByteArray() << -1;
    QTest::newRow("delete: the root") << "delete root" << "admin" << QByteArray() << -12;
    QTest::newRow("add: duplicate sibling name") << "add twin" << "admin" << QByteArray() << -16;
    QTest::newRow("add: operator without the right") << "add" << "operator" << QByteArray() << -12;
}

void tst_DaxClientOrgaManager::refusedRequestsLeaveTheCache()
{
    QFETCH(QString, operation);
    QFETCH(QString, user);
    QFETCH(QByteArray, faultOn);
    QFETCH(int, code);
    // Replaces the empty store from init() with the demo data. The new fixture is constructed
    // before reset() destroys the old one, and it is started after that.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn(user));
    if (!faultOn.isEmpty())
        m_fixture->sim().injectFault({faultOn, SimFault::ErrorCode, code, 1});
    // A copy of the whole list, so that the comparison at the end has something the operation
    // cannot have changed.
    const std::vector<TelvarGroup> before = SessionDevices::getOrgaList();
    DaxClientOrgaManager *manager = DaxClientOrgaManager::instance();
    // Demo: region 2 "Harbour District" holds sites 5 and 6.
    bool ok = true;
    if (operation == QLatin1String("add")) {
        TelvarGroup org = group(telvar::kUnsetInt, 2, "", "Quay");
        ok = manager->addOrga(org);
        // A refused add must not write an id into the caller's organisation.
        QCOMPARE(org.get_id(), int(telvar::kUnsetInt));
    } else if (operation == QLatin1String("add twin")) {
        TelvarGroup org = group(telvar::kUnsetInt, 2, "", "Harbour Gate");
        ok = manager->addOrga(org);
    } else if (operation == QLatin1String("modify")) {
        // Copies the cached entry before renaming it. Changing the cache's own object would spoil
        // the comparison with the earlier list.
        TelvarGroup org = *SessionDevices::getOrgaInfoById(5);
        org.set_group_name("Renamed");
        ok = manager->updateOrga(org);
    } else if (operation == QLatin1String("delete")) {
        ok = manager->deleteOrga(5);
    } else if (operation == QLatin1String("delete parent")) {
        ok = manager->deleteOrga(2);
    } else {
        ok = manager->deleteOrga(kRootId);
    }
    QVERIFY(!ok);
    QCOMPARE(manager->getLastErrorCode(), code);
    QVERIFY(!manager->getLastErrorString().isEmpty());
    // Compares the entries in order, so a changed name or position is noticed as well as a changed
    // count.
    QCOMPARE(SessionDevices::getOrgaList(), before);
}

void tst_DaxClientOrgaManager::otherSessionsHearOfChanges()
{
    seedAndSignIn({});
    // A second session of the same administrator, through the SDK alone.
    const int other = m_fixture->login(QStringLiteral("admin"));
    QVERIFY(other >= 1);
    // The spy has to exist before the request is sent, or the signal could come before anyone
    // counts it.
    QSignalSpy changed(SessionDevices::notices(), &SessionDeviceNotices::signalOrgaInfoChanged);
    TelvarAddOrgaRequestMessage request;
    request.setOrga(group(telvar::kUnsetInt, kRootId, "", "Remote"));
    TelvarAddOrgaResponseMessage response;
    // This call bypasses the manager and uses the other session, so the cache can learn of
    // "Remote" only from the server's notice.
    QCOMPARE(DAX_AddOrga(other, request, response), 0);
    // The answer to the request and the notice arrive separately, so the new entry may not be
    // cached yet when the call returns.
    QVERIFY(KelvaneTest::waitUntil([&] { return SessionDevices::getOrgaInfoById(response.get_id()); }));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(1).value<TelvarOperatorType>(), TelvarOperatorAdd);
}

QTEST_MAIN(tst_DaxClientOrgaManager)
#include "tst_daxclientorgamanager.moc"
