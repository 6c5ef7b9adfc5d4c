#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

#include <optional>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <tuple>

namespace {

const QString kDevices = QStringLiteral("device");

TelvarDevice device(int id, const char *name)
{
    TelvarDevice d;
    d.id = id;
    d.device_name = name;
    return d;
}

// Runs SQL on the store's file through a connection of its own, as a second
// program (or a damaged disk) would.
void rawSql(const QString &dataDir, const QString &sql)
{
    const QString name = QStringLiteral("tst_simstore_raw");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(dataDir).filePath(SimStore::databaseFileName()));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    QSqlDatabase::removeDatabase(name);
}

int rawCount(const QString &dataDir, const QString &sql)
{
    const QString name = QStringLiteral("tst_simstore_raw");
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(dataDir).filePath(SimStore::databaseFileName()));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return n;
}

// Eight searches of the devices, one a type (0 to 3) and state (0 or 1),
// a row a page: each keeps its count (a person's newest reading, say).
std::vector<SimRowQuery> typeAndStateSearches()
{
    std::vector<SimRowQuery> searches;
    for (int type = 0; type < 4; ++type) {
        for (int state = 0; state < 2; ++state) {
            SimRowQuery q;
            q.collection = kDevices;
            q.types = std::vector<qint64>{type};
            q.statuses = std::vector<qint64>{state};
            q.pageSize = 1;
            searches.push_back(q);
        }
    }
    return searches;
}

} // namespace

// What an indexed query asks, with the same condition written out for
// checking the answer row by row.
struct KeyedCase
{
    SimRowQuery query;
    std::function<bool(const TelvarDevice &)> keeps;
};
Q_DECLARE_METATYPE(KeyedCase)

// The keys of the test's devices: the name sorts as time, the rest as named.
SimRowKeys deviceKeys(const TelvarDevice &d)
{
    SimRowKeys keys;
    keys.time = QString::fromStdString(d.device_name);
    keys.type = d.device_type_id;
    keys.status = d.device_state;
    keys.channel = QString::fromStdString(d.device_ip);
    keys.library = d.group_id;
    if (d.mdu_id > 0)
        keys.scope = d.mdu_id;
    keys.text = QString::fromStdString(d.device_model);
    return keys;
}

// Keys with tags: every device is found by its address and, once it has
// one, by its model; device 7 by no tag at all.
SimRowKeys taggedKeys(const TelvarDevice &d)
{
    SimRowKeys keys = deviceKeys(d);
    if (d.id != 7) {
        keys.tags.push_back(QStringLiteral("ip:") + QString::fromStdString(d.device_ip));
        if (!d.device_model.empty())
            keys.tags.push_back(QStringLiteral("model:") + QString::fromStdString(d.device_model));
    }
    return keys;
}

// The keys of a record type with unique keys, as SimRecords tags them: the
// unit separator, the key's index, the unit separator, its text.
QString uniqueTag(const std::string &name)
{
    return QStringLiteral("\x1f" "0\x1f") + QString::fromStdString(name);
}

SimRowKeys uniqueKeys(const TelvarDevice &d)
{
    SimRowKeys keys = deviceKeys(d);
    if (!d.device_name.empty())
        keys.tags.push_back(uniqueTag(d.device_name));
    keys.tags.push_back(QStringLiteral("ip:") + QString::fromStdString(d.device_ip));
    return keys;
}

struct PageCase
{
    int total;
    int pageNo;
    int pageSize;
    QVector<int> items;
    int pageCount;
    int reportedPageNo;
    int reportedPageSize;
};
Q_DECLARE_METATYPE(PageCase)

class tst_SimStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void insertAssignsIds_data();
    void insertAssignsIds();
    void updateAndRemove();
    void survivesReopen();
    void schemaMigratedOnce();
    void newerSchemaRefused();
    void metaSurvivesReopen();
    void passwords();
    void corruptRowSkipped();
    void tenThousandInOneTransaction();
    void storesInSeveralThreads();
    void paging_data();
    void paging();
    void indexedPages_data();
    void indexedPages();
    void indexedKeysFollowWrites();
    void keptCountsFollowTheirCollections();
    void keptCountsLookDeletedRowsUpOnce();
    void keptCountsAskARowInOneStatement_data();
    void keptCountsAskARowInOneStatement();
    void keptCountsFollowEachWrite_data();
    void keptCountsFollowEachWrite();
    void indexedCounts();
    void indexedKeysMadeAgain();
    void indexedFilterUsesAnIndex_data();
    void indexedFilterUsesAnIndex();
    void filterIndexesHoldOnlyTheirRows();
    void indexedTiesOldestFirst();
    void deepPagesHoldTheOffsetsRows_data();
    void deepPagesHoldTheOffsetsRows();
    void aTimeWrittenIntoATimelessListTakesItsPlace();
    void pageEdgesFollowWrites();
    void indexedCountsOfLongLists();
    void longListsKeepTheirCounts();
    void walkAboveAnIdEndsWhenAsked();
    void indexedTags();
    void uniqueTagsFollowEveryWrite();
    void olderKeysFormIsMadeAgain_data();
    void olderKeysFormIsMadeAgain();
    void rowsWithoutATimeAreListed();
    void batchInsertIsAllOrNothing_data();
    void batchInsertIsAllOrNothing();
    void batchKeysAreThoseOfSingleWrites();
    void batchRemoveIsAllOrNothing_data();
    void batchRemoveIsAllOrNothing();
    void batchUpdateIsAllOrNothing_data();
    void batchUpdateIsAllOrNothing();
    void updateWritesKeysOnlyWhenTheyChange_data();
    void updateWritesKeysOnlyWhenTheyChange();
    void refusedKeysLeaveTheRowAsStored_data();
    void refusedKeysLeaveTheRowAsStored();
    void numberKeysSortAsNumbers_data();
    void numberKeysSortAsNumbers();
    void plainTimesListAsTheirTexts_data();
    void plainTimesListAsTheirTexts();
    void olderTimeKeysBecomeNumbers();

private:
    bool reopen();
    // 300 devices in a keyed collection: names "t000".."t299" (time order is
    // id order), types 0-3, states 0-1, addresses ch0-ch4, groups 0-2,
    // scopes 1-7 (none for every tenth), models "Cam"/"Box".
    void fillKeyed(std::function<SimRowKeys(const TelvarDevice &)> keysOf = deviceKeys);
    // Devices "d1".."d<count>" with unique keys (uniqueKeys), addresses
    // 10.0.0.0-2, their tags looked up once so that lookups answer from
    // memory.
    void fillUnique(int count);
    // The devices as the store holds them: rows, keys and tags on disk, rows
    // in memory, rows their keys list.
    QVector<int> heldDevices();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SimStore> m_store;
};

void tst_SimStore::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_store.reset(new SimStore);
    QString error;
    QVERIFY2(m_store->open(m_dir->path(), &error), qPrintable(error));
}

void tst_SimStore::cleanup()
{
    m_store.reset();
    m_dir.reset();
}

bool tst_SimStore::reopen()
{
    m_store.reset(new SimStore);
    return m_store->open(m_dir->path());
}

void tst_SimStore::insertAssignsIds_data()
{
    QTest::addColumn<QVector<int>>("ids");
    QTest::addColumn<QVector<int>>("expected");

    const int unset = telvar::kUnsetInt;
    QTest::newRow("unset ids count from 1") << QVector<int>{unset, unset, unset} << QVector<int>{1, 2, 3};
    QTest::newRow("zero and negative ask for an id") << QVector<int>{0, -5} << QVector<int>{1, 2};
    QTest::newRow("next id follows the highest") << QVector<int>{7, unset} << QVector<int>{7, 8};
    QTest::newRow("a gap is not filled") << QVector<int>{1, 5, unset} << QVector<int>{1, 5, 6};
    QTest::newRow("an explicit id in use fails") << QVector<int>{3, 3, unset} << QVector<int>{3, -1, 4};
}

void tst_SimStore::insertAssignsIds()
{
    QFETCH(QVector<int>, ids);
    QFETCH(QVector<int>, expected);

    SimTable<TelvarDevice> &devices = m_store->table<TelvarDevice>(kDevices);
    for (int i = 0; i < ids.size(); ++i) {
        TelvarDevice d = device(ids[i], "cam");
        const int id = devices.insert(d);
        QCOMPARE(id, expected[i]);
        // The record carries its new id; a refused one keeps what it had.
        QCOMPARE(d.id, id > 0 ? id : ids[i]);
    }
    const int stored = int(std::count_if(expected.begin(), expected.end(), [](int id) { return id > 0; }));
    QCOMPARE(devices.count(), stored);

    QVERIFY(reopen());
    QCOMPARE(m_store->table<TelvarDevice>(kDevices).count(), stored);
}

void tst_SimStore::updateAndRemove()
{
    SimTable<TelvarDevice> &devices = m_store->table<TelvarDevice>(kDevices);
    TelvarDevice a = device(0, "Lobby");
    TelvarDevice b = device(0, "Gate");
    QCOMPARE(devices.insert(a), 1);
    QCOMPARE(devices.insert(b), 2);

    a.device_ip = "192.168.1.20";
    QVERIFY(devices.update(a));
    QCOMPARE(devices.find(1)->device_ip, std::string("192.168.1.20"));
    QCOMPARE(devices.find(2)->device_name, std::string("Gate"));

    QVERIFY(!devices.update(device(9, "nobody")));
    QCOMPARE(devices.count(), 2);

    QVERIFY(devices.remove(1));
    QVERIFY(!devices.find(1));
    QVERIFY(!devices.remove(1));
    QCOMPARE(devices.count(), 1);

    const auto gates = devices.select([](const TelvarDevice &d) { return d.device_name == "Gate"; });
    QCOMPARE(int(gates.size()), 1);
    QCOMPARE(gates.front().id, 2);
}

void tst_SimStore::survivesReopen()
{
    // Fields this side does not declare are kept too.
    QCborMap map = QCborValue::fromCbor(device(0, "Dock").toCbor()).toMap();
    map.insert(QStringLiteral("future_field"), 17);
    TelvarDevice withUnknown;
    QVERIFY(withUnknown.fromCbor(map.toCborValue().toCbor()));

    {
        SimTable<TelvarDevice> &devices = m_store->table<TelvarDevice>(kDevices);
        TelvarDevice a = device(0, "Lobby");
        TelvarDevice b = device(0, "Gate");
        TelvarDevice c = device(0, "Yard");
        QVERIFY(devices.insert(a) > 0 && devices.insert(b) > 0 && devices.insert(c) > 0);
        QVERIFY(devices.insert(withUnknown) > 0);
        b.device_state = 1;
        QVERIFY(devices.update(b));
        QVERIFY(devices.remove(a.id));
        // Another collection with the same ids stays apart.
        TelvarUser user;
        user.user_name = "admin";
        QCOMPARE(m_store->table<TelvarUser>(QStringLiteral("user")).insert(user), 1);
    }
    const std::vector<TelvarDevice> before = m_store->table<TelvarDevice>(kDevices).all();
    QCOMPARE(int(before.size()), 3);

    QVERIFY(reopen());
    const std::vector<TelvarDevice> after = m_store->table<TelvarDevice>(kDevices).all();
    QVERIFY(after == before);
    QCOMPARE(after.front().device_state, 1);
    QCOMPARE(after.back().unknownFields().value(QStringLiteral("future_field")).toInteger(), 17);
    QCOMPARE(m_store->table<TelvarUser>(QStringLiteral("user")).find(1)->user_name, std::string("admin"));
}

void tst_SimStore::schemaMigratedOnce()
{
    QCOMPARE(m_store->schemaVersion(), SimStore::latestSchemaVersion());
    const QString versions = QStringLiteral("SELECT COUNT(*) FROM schema_version");
    m_store->close();
    QCOMPARE(rawCount(m_dir->path(), versions), SimStore::latestSchemaVersion());

    // A migration run twice would fail on CREATE TABLE or add a version row.
    QVERIFY(reopen());
    QCOMPARE(m_store->schemaVersion(), SimStore::latestSchemaVersion());
    m_store->close();
    QCOMPARE(rawCount(m_dir->path(), versions), SimStore::latestSchemaVersion());
}

void tst_SimStore::newerSchemaRefused()
{
    m_store->close();
    rawSql(m_dir->path(), QStringLiteral("INSERT INTO schema_version VALUES (999, 'later')"));
    SimStore store;
    QString error;
    QVERIFY(!store.open(m_dir->path(), &error));
    QVERIFY2(error.contains(QLatin1String("999")), qPrintable(error));
    QVERIFY(!store.isOpen());
}

void tst_SimStore::metaSurvivesReopen()
{
    QCOMPARE(m_store->meta(QStringLiteral("seeded")), QString());
    QVERIFY(m_store->setMeta(QStringLiteral("seeded"), QStringLiteral("demo")));
    QVERIFY(reopen());
    QCOMPARE(m_store->meta(QStringLiteral("seeded")), QStringLiteral("demo"));
}

void tst_SimStore::passwords()
{
    const QString password = QStringLiteral("correct horse 42");
    QVERIFY(m_store->setPassword(1, password));
    QVERIFY(m_store->checkPassword(1, password));
    QVERIFY(!m_store->checkPassword(1, QStringLiteral("correct horse 43")));
    QVERIFY(!m_store->checkPassword(2, password));

    QVERIFY(reopen());
    QVERIFY(m_store->checkPassword(1, password));
    QVERIFY(m_store->removePassword(1));
    QVERIFY(!m_store->checkPassword(1, password));
}

void tst_SimStore::corruptRowSkipped()
{
    SimTable<TelvarDevice> &devices = m_store->table<TelvarDevice>(kDevices);
    for (const char *name : {"a", "b", "c"}) {
        TelvarDevice d = device(0, name);
        QVERIFY(devices.insert(d) > 0);
    }
    m_store->close();
    rawSql(m_dir->path(), QStringLiteral("UPDATE records SET data = X'83010203' WHERE collection = 'device' AND id = 2"));

    QVERIFY(reopen());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("row 2 of collection \"device\".*skipped")));
    SimTable<TelvarDevice> &loaded = m_store->table<TelvarDevice>(kDevices);
    QCOMPARE(loaded.count(), 2);
    QVERIFY(!loaded.find(2));
    QCOMPARE(loaded.find(3)->device_name, std::string("c"));

    // The damaged row stays for inspection: a new record does not take its id.
    loaded.remove(3);
    TelvarDevice d = device(0, "new");
    QCOMPARE(loaded.insert(d), 3);
    QCOMPARE(rawCount(m_dir->path(), QStringLiteral("SELECT COUNT(*) FROM records WHERE id = 2")), 1);
}

void tst_SimStore::tenThousandInOneTransaction()
{
    QElapsedTimer timer;
    timer.start();
    SimTable<TelvarDevice> &devices = m_store->table<TelvarDevice>(kDevices);
    bool allStored = true;
    QVERIFY(m_store->transaction([&] {
        for (int i = 0; i < 10000; ++i) {
            TelvarDevice d = device(0, "camera");
            d.device_ip = "10.0.0.1";
            allStored = devices.insert(d) == i + 1 && allStored;
        }
    }));
    QVERIFY(allStored);
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));

    QVERIFY(reopen());
    QCOMPARE(m_store->table<TelvarDevice>(kDevices).count(), 10000);
}

void tst_SimStore::storesInSeveralThreads()
{
    // Each simulator of a test process owns a store in its own thread.
    std::atomic<int> stored{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        const QString dir = m_dir->filePath(QStringLiteral("sim%1").arg(t));
        threads.emplace_back(QThread::create([dir, &stored] {
            SimStore store;
            if (!store.open(dir))
                return;
            SimTable<TelvarDevice> &devices = store.table<TelvarDevice>(kDevices);
            for (int i = 0; i < 200; ++i) {
                TelvarDevice d = device(0, "cam");
                if (devices.insert(d) > 0)
                    ++stored;
            }
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(10000));
    QCOMPARE(stored.load(), 4 * 200);
}

void tst_SimStore::paging_data()
{
    QTest::addColumn<PageCase>("c");
    //                                    total page size  items          count no  size
    QTest::newRow("empty list")       << PageCase{0, 1, 10, {}, 0, 1, 10};
    QTest::newRow("exact multiple")   << PageCase{20, 2, 10, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 2, 2, 10};
    QTest::newRow("one over")         << PageCase{21, 3, 10, {21}, 3, 3, 10};
    QTest::newRow("page past the end") << PageCase{21, 4, 10, {}, 3, 4, 10};
    QTest::newRow("page size 0: all") << PageCase{3, 1, 0, {1, 2, 3}, 1, 1, 3};
    QTest::newRow("page size 0, page 2") << PageCase{3, 2, 0, {}, 1, 2, 3};
    QTest::newRow("negative page size") << PageCase{2, 1, -1, {1, 2}, 1, 1, 2};
    QTest::newRow("page 0 means 1")   << PageCase{5, 0, 2, {1, 2}, 3, 1, 2};
}

void tst_SimStore::paging()
{
    QFETCH(PageCase, c);
    std::vector<int> all;
    for (int i = 1; i <= c.total; ++i)
        all.push_back(i);
    const SimPage<int> page = simPage(all, c.pageNo, c.pageSize);
    QCOMPARE(QVector<int>(page.items.begin(), page.items.end()), c.items);
    QCOMPARE(page.totalCount, c.total);
    QCOMPARE(page.pageCount, c.pageCount);
    QCOMPARE(page.pageNo, c.reportedPageNo);
    QCOMPARE(page.pageSize, c.reportedPageSize);
}

QTEST_GUILESS_MAIN(tst_SimStore)
void tst_SimStore::fillKeyed(std::function<SimRowKeys(const TelvarDevice &)> keysOf)
{
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, std::move(keysOf));
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    m_store->transaction([&] {
        for (int i = 0; i < 300; ++i) {
            TelvarDevice d;
            d.device_name = QStringLiteral("t%1").arg(i, 3, 10, QLatin1Char('0')).toStdString();
            d.device_type_id = i % 4;
            d.device_state = i % 2;
            d.device_ip = "ch" + std::to_string(i % 5);
            d.group_id = i % 3;
            d.mdu_id = i % 10 == 0 ? 0 : 1 + i % 7;
            d.device_model = i % 2 ? "Cam" : "Box";
            QVERIFY(devices.insert(d) > 0);
        }
    });
}

void tst_SimStore::indexedPages_data()
{
    QTest::addColumn<KeyedCase>("c");
    const auto q = [](auto set) {
        SimRowQuery query;
        query.collection = kDevices;
        set(query);
        return query;
    };
    const auto all = [](const TelvarDevice &) { return true; };
    QTest::newRow("everything, first page")
            << KeyedCase{q([](SimRowQuery &x) { x.pageSize = 10; }), all};
    QTest::newRow("everything in one page") << KeyedCase{q([](SimRowQuery &) {}), all};
    QTest::newRow("oldest first, third page")
            << KeyedCase{q([](SimRowQuery &x) { x.oldestFirst = true; x.pageNo = 3; x.pageSize = 7; }), all};
    QTest::newRow("past the end")
            << KeyedCase{q([](SimRowQuery &x) { x.pageNo = 40; x.pageSize = 10; }), all};
    QTest::newRow("two types")
            << KeyedCase{q([](SimRowQuery &x) { x.types = std::vector<qint64>{1, 2}; x.pageNo = 2; x.pageSize = 20; }),
                         [](const TelvarDevice &d) { return d.device_type_id == 1 || d.device_type_id == 2; }};
    QTest::newRow("no type asked keeps none")
            << KeyedCase{q([](SimRowQuery &x) { x.types = std::vector<qint64>{}; }),
                         [](const TelvarDevice &) { return false; }};
    QTest::newRow("status and not status")
            << KeyedCase{q([](SimRowQuery &x) { x.statuses = std::vector<qint64>{0}; x.statusNot = 1; x.pageSize = 30; }),
                         [](const TelvarDevice &d) { return d.device_state == 0; }};
    QTest::newRow("time range, inclusive")
            << KeyedCase{q([](SimRowQuery &x) { x.timeFrom = QStringLiteral("t100"); x.timeTo = QStringLiteral("t150"); x.pageSize = 25; }),
                         [](const TelvarDevice &d) { return d.device_name >= "t100" && d.device_name <= "t150"; }};
    QTest::newRow("channels and a library")
            << KeyedCase{q([](SimRowQuery &x) {
                             x.channels = std::vector<QString>{QStringLiteral("ch1"), QStringLiteral("ch3")};
                             x.libraries = std::vector<qint64>{2};
                         }),
                         [](const TelvarDevice &d) { return (d.device_ip == "ch1" || d.device_ip == "ch3") && d.group_id == 2; }};
    // Long lists go through temporary tables rather than the statement.
    QTest::newRow("a thousand channels") << KeyedCase{
            q([](SimRowQuery &x) {
                std::vector<QString> uids;
                for (int i = 0; i < 1000; ++i)
                    uids.push_back(i == 500 ? QStringLiteral("ch4") : QStringLiteral("other-%1").arg(i));
                x.channels = uids;
                x.pageSize = 15;
            }),
            [](const TelvarDevice &d) { return d.device_ip == "ch4"; }};
    QTest::newRow("a thousand scopes") << KeyedCase{
            q([](SimRowQuery &x) {
                std::vector<qint64> scopes;
                for (int i = 3; i < 1003; ++i)
                    scopes.push_back(i);
                x.scopes = scopes;
                x.pageNo = 2;
                x.pageSize = 40;
            }),
            [](const TelvarDevice &d) { return d.mdu_id >= 3; }};
    QTest::newRow("rows without a scope are not in any")
            << KeyedCase{q([](SimRowQuery &x) { x.scopes = std::vector<qint64>{1, 2, 3, 4, 5, 6, 7}; }),
                         [](const TelvarDevice &d) { return d.mdu_id > 0; }};
    QTest::newRow("text contains, any case")
            << KeyedCase{q([](SimRowQuery &x) { x.textContains = QStringLiteral("aM"); x.pageSize = 12; }),
                         [](const TelvarDevice &d) { return d.device_model == "Cam"; }};
    QTest::newRow("one id whose text does not match")
            << KeyedCase{q([](SimRowQuery &x) { x.textContains = QStringLiteral("cam"); x.id = 7; }),
                         [](const TelvarDevice &) { return false; }};
    QTest::newRow("text with a wildcard character is plain text")
            << KeyedCase{q([](SimRowQuery &x) { x.textContains = QStringLiteral("%"); }),
                         [](const TelvarDevice &) { return false; }};
}

void tst_SimStore::indexedPages()
{
    QFETCH(KeyedCase, c);
    fillKeyed();
    const SimIdPage page = m_store->queryPage(c.query);
    QVERIFY(page.ok);

    // The same list worked out row by row.
    std::vector<int> expected;
    m_store->table<TelvarDevice>(kDevices).forEach([&](const TelvarDevice &d) {
        if (c.keeps(d))
            expected.push_back(d.id);
    });
    if (!c.query.oldestFirst)
        std::reverse(expected.begin(), expected.end());
    const int size = c.query.pageSize > 0 ? c.query.pageSize : int(expected.size());
    QCOMPARE(page.totalCount, int(expected.size()));
    QCOMPARE(page.pageCount, expected.empty() ? 0 : (int(expected.size()) + size - 1) / size);
    QCOMPARE(page.pageSize, size);
    std::vector<int> wanted;
    for (int i = (c.query.pageNo - 1) * size; i < int(expected.size()) && i < c.query.pageNo * size; ++i)
        wanted.push_back(expected[size_t(i)]);
    QCOMPARE(page.ids, wanted);
}

void tst_SimStore::indexedKeysFollowWrites()
{
    fillKeyed();
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    SimRowQuery query;
    query.collection = kDevices;
    query.types = std::vector<qint64>{9};
    QCOMPARE(m_store->queryPage(query).totalCount, 0);

    TelvarDevice changed = *devices.find(5);
    changed.device_type_id = 9;
    QVERIFY(devices.update(changed));
    TelvarDevice added;
    added.device_name = "t999";
    added.device_type_id = 9;
    QVERIFY(devices.insert(added) > 0);
    SimIdPage page = m_store->queryPage(query);
    QCOMPARE(page.ids, (std::vector<int>{added.id, 5}));

    QVERIFY(devices.remove(5));
    page = m_store->queryPage(query);
    QCOMPARE(page.ids, std::vector<int>{added.id});
    QCOMPARE(page.totalCount, 1);
}

// A search's count is kept while it pages: a write of another collection
// keeps it, a write of its own collection's keys or of the collection it
// joins ends it. (A key row put behind the store's back shows which count
// was kept: the page finds it, a kept count does not.)
void tst_SimStore::keptCountsFollowTheirCollections()
{
    fillKeyed();
    const QString others = QStringLiteral("other_device");
    m_store->setRowKeys<TelvarDevice>(others, 1, deviceKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    auto &otherDevices = m_store->table<TelvarDevice>(others);
    const auto behindTheStore = [&](int id) {
        rawSql(m_dir->path(), QStringLiteral("INSERT INTO row_keys (collection, id, time, type, library)"
                                             " VALUES ('device', %1, 't900', 9, 1)")
                                      .arg(id));
    };
    TelvarDevice first;
    first.device_name = "t998";
    first.device_type_id = 9;
    QVERIFY(devices.insert(first) > 0);
    SimRowQuery plain;
    plain.collection = kDevices;
    plain.types = std::vector<qint64>{9};
    plain.pageSize = 50;
    SimRowQuery joined = plain;
    joined.joinCollection = others;
    joined.joinStatusNot = 7;
    QCOMPARE(m_store->queryPage(plain).totalCount, 1);
    QCOMPARE(m_store->queryPage(joined).totalCount, 1);

    behindTheStore(5001);
    TelvarDevice other;
    other.device_name = "t100";
    QVERIFY(otherDevices.insert(other) > 0);
    // The other collection's write: the plain count is kept (the page
    // still reads both rows); the joined one follows its row, which joins
    // no row of the list (the row behind the store stays uncounted).
    SimIdPage page = m_store->queryPage(plain);
    QCOMPARE(page.totalCount, 1);
    QCOMPARE(page.ids, (std::vector<int>{first.id, 5001}));
    QCOMPARE(m_store->queryPage(joined).totalCount, 1);
    // A device of the name, type and state in table (id 0: the next free).
    const auto put = [](SimTable<TelvarDevice> &table, const char *name, int type, int state = 0, int id = 0) {
        TelvarDevice d;
        if (id > 0)
            d.id = id;
        d.device_name = name;
        d.device_type_id = type;
        d.device_state = state;
        return table.insert(d);
    };
    // A joined row that takes the list's row out of the joined list.
    QCOMPARE(put(otherDevices, "t101", 0, 7, first.id), first.id);
    QCOMPARE(m_store->queryPage(joined).totalCount, 0);
    QVERIFY(otherDevices.remove(first.id));
    QCOMPARE(m_store->queryPage(joined).totalCount, 1);

    // Its own collection's writes move the kept count by the rows that come
    // into the list or leave it, without counting again (the row written
    // behind the store stays out of the count); a write outside the list
    // leaves it as it is.
    const int added = put(devices, "t999", 9);
    QVERIFY(added > 0);
    page = m_store->queryPage(plain);
    QCOMPARE(page.totalCount, 2);
    QCOMPARE(page.ids, (std::vector<int>{added, first.id, 5001}));
    QCOMPARE(m_store->queryPage(joined).totalCount, 2);
    QVERIFY(put(devices, "t997", 3) > 0);
    QCOMPARE(m_store->queryPage(plain).totalCount, 2);
    QVERIFY(devices.remove(added));
    QCOMPARE(m_store->queryPage(plain).totalCount, 1);
    // A batch too large to follow row by row counts again.
    std::vector<int> many;
    for (int id = 100; id < 140; ++id)
        many.push_back(id);
    QVERIFY(devices.removeAll(many));
    QCOMPARE(m_store->queryPage(plain).totalCount, 2);
}

// Many searches of one collection keep their counts (a person's newest
// reading each, say): a deleted row is looked up in each search's
// conditions once, before it goes, never again after it went, so a removal
// costs one lookup a kept search, alone, in a transaction or in a batch;
// and every count still follows it.
void tst_SimStore::keptCountsLookDeletedRowsUpOnce()
{
    fillKeyed();
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    // 300 devices spread over the eight searches, each device in exactly one.
    const std::vector<SimRowQuery> searches = typeAndStateSearches();
    const auto total = [&] {
        int sum = 0;
        for (const SimRowQuery &q : searches)
            sum += m_store->queryPage(q).totalCount;
        return sum;
    };
    QCOMPARE(total(), 300);
    const quint64 kept = quint64(searches.size());

    quint64 before = m_store->keptCountLookups();
    QVERIFY(devices.remove(1));
    QCOMPARE(m_store->keptCountLookups() - before, kept);
    QCOMPARE(total(), 299);

    before = m_store->keptCountLookups();
    QVERIFY(m_store->transaction([&] {
        for (int id = 2; id <= 4; ++id)
            QVERIFY(devices.remove(id));
    }));
    QCOMPARE(m_store->keptCountLookups() - before, 3 * kept);
    QCOMPARE(total(), 296);

    before = m_store->keptCountLookups();
    QVERIFY(devices.removeAll({5, 6}));
    QCOMPARE(m_store->keptCountLookups() - before, 2 * kept);
    QCOMPARE(total(), 294);
}

struct OneStatementCase
{
    // What the case writes to the 300 devices of fillKeyed.
    std::function<bool(SimTables &, SimTable<TelvarDevice> &)> write;
    // Rows looked up: a removed row before its removal, a written one
    // before and after.
    int rowsAsked = 0;
};
Q_DECLARE_METATYPE(OneStatementCase)

void tst_SimStore::keptCountsAskARowInOneStatement_data()
{
    QTest::addColumn<OneStatementCase>("c");
    const auto device = [](int type, int state, const char *name) {
        TelvarDevice d;
        d.device_name = name;
        d.device_type_id = type;
        d.device_state = state;
        return d;
    };
    // Ids from 1: device i of fillKeyed is id i + 1, of type i % 4 and state i % 2.
    QTest::newRow("removed") << OneStatementCase{
            [](SimTables &, SimTable<TelvarDevice> &devices) { return devices.remove(1); }, 1};
    QTest::newRow("three removed in a transaction") << OneStatementCase{
            [](SimTables &store, SimTable<TelvarDevice> &devices) {
                return store.transaction([&] {
                    for (int id = 2; id <= 4; ++id)
                        QVERIFY(devices.remove(id));
                });
            },
            3};
    QTest::newRow("a batch of two removed") << OneStatementCase{
            [](SimTables &, SimTable<TelvarDevice> &devices) { return devices.removeAll({5, 6}); }, 2};
    QTest::newRow("added") << OneStatementCase{
            [device](SimTables &, SimTable<TelvarDevice> &devices) {
                TelvarDevice d = device(2, 1, "t999");
                return devices.insert(d) > 0;
            },
            2};
    QTest::newRow("moved to another search") << OneStatementCase{
            [](SimTables &, SimTable<TelvarDevice> &devices) {
                TelvarDevice d = *devices.find(7);
                d.device_type_id = 3;
                d.device_state = 1 - d.device_state;
                return devices.update(d);
            },
            2};
    QTest::newRow("a batch of three added") << OneStatementCase{
            [device](SimTables &, SimTable<TelvarDevice> &devices) {
                std::vector<TelvarDevice> rows{device(0, 0, "t900"), device(1, 1, "t901"), device(1, 1, "t902")};
                return devices.insertAll(rows);
            },
            6};
}

// Many searches of one collection keep their counts (a person's newest
// reading each, say): a written row is asked of all of them in one
// statement, before the write and after it (a removed row before only),
// and every count still follows the write.
void tst_SimStore::keptCountsAskARowInOneStatement()
{
    QFETCH(OneStatementCase, c);
    fillKeyed();
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    const std::vector<SimRowQuery> searches = typeAndStateSearches();
    // Each search's count and first row, as the store answers and as the rows give them.
    const auto answered = [&] {
        std::vector<std::pair<int, int>> out;
        for (const SimRowQuery &q : searches) {
            const SimIdPage page = m_store->queryPage(q);
            out.emplace_back(page.totalCount, page.ids.empty() ? 0 : page.ids.front());
        }
        return out;
    };
    const auto expected = [&] {
        std::vector<std::pair<int, int>> out;
        for (const SimRowQuery &q : searches) {
            int count = 0;
            std::pair<std::string, int> newest;
            devices.forEach([&](const TelvarDevice &d) {
                if (d.device_type_id != q.types->front() || d.device_state != q.statuses->front())
                    return;
                ++count;
                newest = std::max(newest, std::make_pair(d.device_name, d.id));
            });
            out.emplace_back(count, newest.second);
        }
        return out;
    };
    QCOMPARE(answered(), expected());
    const quint64 statements = m_store->keptCountStatements();
    const quint64 lookups = m_store->keptCountLookups();
    QVERIFY(c.write(*m_store, devices));
    QCOMPARE(m_store->keptCountStatements() - statements, quint64(c.rowsAsked));
    QCOMPARE(m_store->keptCountLookups() - lookups, quint64(c.rowsAsked) * searches.size());
    QCOMPARE(answered(), expected());
}

struct FollowCase
{
    // What the case writes to the 300 devices of fillKeyed.
    std::function<bool(SimTable<TelvarDevice> &)> write;
    // The list asked: tags (the tags' ids are read from memory) or types.
    bool byTag = false;
};
Q_DECLARE_METATYPE(FollowCase)

void tst_SimStore::keptCountsFollowEachWrite_data()
{
    QTest::addColumn<FollowCase>("c");
    const auto added = [](int type, const char *name) {
        return [type, name](SimTable<TelvarDevice> &devices) {
            TelvarDevice d;
            d.device_name = name;
            d.device_type_id = type;
            d.device_ip = "ch1";
            return devices.insert(d) > 0;
        };
    };
    const auto retyped = [](int id, int type) {
        return [id, type](SimTable<TelvarDevice> &devices) {
            TelvarDevice d = *devices.find(id);
            d.device_type_id = type;
            return devices.update(d);
        };
    };
    const auto removed = [](std::vector<int> ids) {
        return [ids](SimTable<TelvarDevice> &devices) { return devices.removeAll(ids); };
    };
    const auto addedMany = [](int count) {
        return [count](SimTable<TelvarDevice> &devices) {
            std::vector<TelvarDevice> rows(static_cast<size_t>(count), TelvarDevice());
            for (int i = 0; i < count; ++i) {
                rows[size_t(i)].device_name = QStringLiteral("t5%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
                rows[size_t(i)].device_type_id = i % 4;
                rows[size_t(i)].device_ip = "ch1";
            }
            return devices.insertAll(rows);
        };
    };
    // Ids from 1: device i of fillKeyed is id i + 1, of type i % 4.
    QTest::newRow("added inside, newest") << FollowCase{added(2, "t999")};
    QTest::newRow("added inside, among the pages") << FollowCase{added(2, "t150x")};
    QTest::newRow("added outside") << FollowCase{added(1, "t150x")};
    QTest::newRow("moved into the list") << FollowCase{retyped(2, 2)};
    QTest::newRow("moved out of the list") << FollowCase{retyped(3, 0)};
    QTest::newRow("changed outside") << FollowCase{retyped(2, 3)};
    QTest::newRow("removed inside") << FollowCase{removed({3})};
    QTest::newRow("removed inside and outside") << FollowCase{removed({3, 4, 7, 11, 200})};
    QTest::newRow("removed outside") << FollowCase{removed({4})};
    QTest::newRow("a small batch added") << FollowCase{addedMany(9)};
    QTest::newRow("a batch too large to follow") << FollowCase{addedMany(40)};
    QTest::newRow("many removed") << FollowCase{removed({3, 7, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47, 51, 55, 59,
                                                           63, 67, 71, 75})};
    QTest::newRow("by tag, added inside") << FollowCase{added(2, "t999"), true};
}

// A kept count and the pages after a write hold the list as the rows give
// it, whatever the write did to the list.
void tst_SimStore::keptCountsFollowEachWrite()
{
    QFETCH(FollowCase, c);
    fillKeyed(c.byTag ? taggedKeys : deviceKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    SimRowQuery query;
    query.collection = kDevices;
    query.pageSize = 10;
    if (c.byTag)
        query.tags = std::vector<QString>{QStringLiteral("ip:ch1")};
    else
        query.types = std::vector<qint64>{2};
    const auto inList = [&](const TelvarDevice &d) {
        return c.byTag ? d.device_ip == "ch1" && d.id != 7 : d.device_type_id == 2;
    };
    const auto expected = [&] {
        std::vector<std::pair<std::string, int>> rows;
        devices.forEach([&](const TelvarDevice &d) {
            if (inList(d))
                rows.emplace_back(d.device_name, d.id);
        });
        std::sort(rows.begin(), rows.end(), std::greater<>());
        std::vector<int> ids;
        for (const auto &row : rows)
            ids.push_back(row.second);
        return ids;
    };
    const auto pageOf = [](const std::vector<int> &all, int pageNo) {
        const auto from = all.begin() + std::min<ptrdiff_t>(ptrdiff_t(all.size()), (pageNo - 1) * 10);
        return std::vector<int>(from, all.begin() + std::min<ptrdiff_t>(ptrdiff_t(all.size()), pageNo * 10));
    };
    // Counted, and the first pages' edges kept.
    for (int pageNo = 1; pageNo <= 3; ++pageNo) {
        query.pageNo = pageNo;
        QCOMPARE(m_store->queryPage(query).ids, pageOf(expected(), pageNo));
    }
    QVERIFY(c.write(devices));
    const std::vector<int> all = expected();
    for (const int pageNo : {2, 3, 4, 1}) {
        query.pageNo = pageNo;
        const SimIdPage page = m_store->queryPage(query);
        QCOMPARE(page.totalCount, int(all.size()));
        QVERIFY2(page.ids == pageOf(all, pageNo), qPrintable(QStringLiteral("page %1").arg(pageNo)));
    }
}

// Counts by groups of the keys, for the rows a filter keeps, are the counts
// worked out row by row; a collection without keys has none.
void tst_SimStore::indexedCounts()
{
    fillKeyed();
    SimRowQuery query;
    query.collection = kDevices;
    query.statuses = std::vector<qint64>{1};
    query.timeFrom = QStringLiteral("t050");
    SimRowGrouping by;
    by.timePrefix = 2; // "t0", "t1", "t2"
    by.type = true;
    by.scope = true;
    std::map<std::tuple<QString, qint64, qint64>, qint64> counted;
    for (const SimRowCount &c : m_store->countRows(query, by)) {
        QVERIFY(c.channel.isEmpty());
        QVERIFY(counted.emplace(std::make_tuple(c.time, c.type, c.scope), c.count).second);
    }
    std::map<std::tuple<QString, qint64, qint64>, qint64> expected;
    m_store->table<TelvarDevice>(kDevices).forEach([&](const TelvarDevice &d) {
        if (d.device_state == 1 && d.device_name >= "t050")
            ++expected[std::make_tuple(QString::fromStdString(d.device_name).left(2), qint64(d.device_type_id),
                                       qint64(d.mdu_id))];
    });
    QCOMPARE(counted, expected);

    SimRowGrouping byChannel;
    byChannel.channel = true;
    query.statuses.reset();
    query.timeFrom.clear();
    const auto channels = m_store->countRows(query, byChannel);
    QCOMPARE(int(channels.size()), 5);
    for (const SimRowCount &c : channels) {
        QVERIFY(c.time.isEmpty());
        QCOMPARE(c.count, 60);
    }

    query.collection = QStringLiteral("not_keyed");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no keys")));
    QVERIFY(m_store->countRows(query, by).empty());
}

void tst_SimStore::indexedKeysMadeAgain()
{
    fillKeyed();
    SimRowQuery query;
    query.collection = kDevices;
    query.statuses = std::vector<qint64>{1};
    query.pageSize = 10;
    const SimIdPage before = m_store->queryPage(query);
    QCOMPARE(before.totalCount, 150);

    // A data folder of a version without the keys, or whose keys were lost.
    m_store->close();
    rawSql(m_dir->path(), QStringLiteral("DELETE FROM row_keys WHERE id > 100"));
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, deviceKeys);
    QCOMPARE(m_store->table<TelvarDevice>(kDevices).count(), 300);
    const SimIdPage after = m_store->queryPage(query);
    QCOMPARE(after.totalCount, before.totalCount);
    QCOMPARE(after.ids, before.ids);

    // Keys of another version of the key function are made again too.
    m_store->close();
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 2, [](const TelvarDevice &d) {
        SimRowKeys keys = deviceKeys(d);
        keys.status = 1 - d.device_state;
        return keys;
    });
    QCOMPARE(m_store->table<TelvarDevice>(kDevices).count(), 300);
    const SimIdPage flipped = m_store->queryPage(query);
    QCOMPARE(flipped.totalCount, 150);
    QVERIFY(flipped.ids != before.ids);

    // A keys table of an older version, with fewer columns, is replaced:
    // the store opens and writes, and the keys are made again.
    m_store->close();
    rawSql(m_dir->path(), QStringLiteral("DROP TABLE row_keys"));
    rawSql(m_dir->path(), QStringLiteral("CREATE TABLE row_keys (collection TEXT NOT NULL, id INTEGER NOT NULL,"
                                         " time TEXT, type INTEGER, status INTEGER, channel TEXT, library INTEGER,"
                                         " other_library INTEGER, scope INTEGER, text TEXT,"
                                         " PRIMARY KEY (collection, id)) WITHOUT ROWID"));
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, deviceKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    TelvarDevice added;
    added.device_name = "t999";
    added.device_state = 1;
    QVERIFY(devices.insert(added) > 0);
    const SimIdPage again = m_store->queryPage(query);
    QCOMPARE(again.totalCount, before.totalCount + 1);
    QCOMPARE(again.ids.front(), added.id);
}

void tst_SimStore::indexedFilterUsesAnIndex_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("index");
    QTest::newRow("count by type") << "SELECT COUNT(*) FROM row_keys k WHERE k.collection = 'device' AND k.type IN (1, 2)"
                                   << "row_keys_type";
    // A camera's plate list: by scope and flag, in id order.
    QTest::newRow("count by scope and flag")
            << "SELECT COUNT(*) FROM row_keys k WHERE k.collection = 'device' AND k.scope IN (3) AND k.flag IN (1)"
            << "row_keys_scope";
    QTest::newRow("page by scope and flag")
            << "SELECT k.id FROM row_keys k WHERE k.collection = 'device' AND k.scope IN (3) AND k.flag IN (0)"
               " ORDER BY k.time ASC, k.id ASC LIMIT 100 OFFSET 9000"
            << "row_keys_scope";
    // A camera's plate snapshots among its other kinds: by channel and type,
    // newest first, as the store asks it.
    QTest::newRow("count by channel and type")
            << "SELECT COUNT(*) FROM row_keys k WHERE k.collection = 'device' AND k.time IS NOT NULL"
               " AND k.time >= 't000' AND k.time <= 't299' AND k.type IN (3) AND k.channel IN ('ch2')"
            << "row_keys_channel";
    QTest::newRow("page by channel and type")
            << "SELECT k.id FROM row_keys k WHERE k.collection = 'device' AND k.time IS NOT NULL"
               " AND k.time >= 't000' AND k.time <= 't299' AND k.type IN (3) AND k.channel IN ('ch2')"
               " ORDER BY k.time DESC, k.id DESC LIMIT 50 OFFSET 9000"
            << "row_keys_channel";
}

void tst_SimStore::indexedFilterUsesAnIndex()
{
    QFETCH(QString, sql);
    QFETCH(QString, index);
    fillKeyed();
    m_store->close();
    // The count and the page of a filtered list come from one index alone,
    // in the list's order: not from a walk over every row of the
    // collection, nor from the rows the index names.
    const QString name = QStringLiteral("tst_simstore_plan");
    QStringList plan;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(m_dir->path()).filePath(SimStore::databaseFileName()));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql));
        while (q.next())
            plan << q.value(3).toString();
    }
    QSqlDatabase::removeDatabase(name);
    const QString shown = plan.join(QLatin1String(" | "));
    QVERIFY2(plan.size() == 1 && shown.contains(QStringLiteral("USING COVERING INDEX ") + index), qPrintable(shown));
}

// A filter's index holds the rows that have its column alone, also in a data
// folder whose index held every row: its lists answer as before.
void tst_SimStore::filterIndexesHoldOnlyTheirRows()
{
    fillKeyed();
    m_store->close();
    rawSql(m_dir->path(), QStringLiteral("DROP INDEX row_keys_scope"));
    rawSql(m_dir->path(), QStringLiteral("CREATE INDEX row_keys_scope ON row_keys (collection, scope, time, id)"));
    rawSql(m_dir->path(), QStringLiteral("DROP INDEX row_keys_channel"));
    rawSql(m_dir->path(), QStringLiteral("CREATE INDEX row_keys_channel ON row_keys (collection, channel, time, id)"
                                         " WHERE channel IS NOT NULL"));
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, deviceKeys);
    QCOMPARE(m_store->table<TelvarDevice>(kDevices).count(), 300);
    for (const char *index : {"row_keys_type", "row_keys_status", "row_keys_channel", "row_keys_library",
                              "row_keys_scope"}) {
        QCOMPARE(rawCount(m_dir->path(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"
                                                        " AND name = '%1' AND sql LIKE '%% IS NOT NULL'")
                                                 .arg(QLatin1String(index))),
                 1);
    }
    // The scope's and channel's indexes of an older folder gain the flag
    // and the type beside them.
    QCOMPARE(rawCount(m_dir->path(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"
                                                    " AND name = 'row_keys_scope' AND sql LIKE '%, flag)%'")),
             1);
    QCOMPARE(rawCount(m_dir->path(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"
                                                    " AND name = 'row_keys_channel' AND sql LIKE '%id, type)%'")),
             1);
    SimRowQuery byChannel;
    byChannel.collection = kDevices;
    byChannel.channels = std::vector<QString>{QStringLiteral("ch2")};
    byChannel.types = std::vector<qint64>{3};
    // i % 5 == 2 and i % 4 == 3: one device in twenty.
    QCOMPARE(m_store->queryPage(byChannel).totalCount, 15);
    // Every tenth device has no scope: in no page of a scope filter, in the
    // list without one.
    SimRowQuery query;
    query.collection = kDevices;
    query.scopes = std::vector<qint64>{1, 2, 3, 4, 5, 6, 7};
    QCOMPARE(m_store->queryPage(query).totalCount, 270);
    query.scopes = std::vector<qint64>{3};
    std::vector<int> three;
    for (int i = 299; i >= 0; --i) {
        if (i % 10 != 0 && 1 + i % 7 == 3)
            three.push_back(i + 1);
    }
    QCOMPARE(m_store->queryPage(query).ids, three);
    query.scopes.reset();
    QCOMPARE(m_store->queryPage(query).totalCount, 300);
    QCOMPARE(rawCount(m_dir->path(), QStringLiteral("SELECT COUNT(*) FROM row_keys INDEXED BY row_keys_scope"
                                                    " WHERE collection = 'device' AND scope IS NOT NULL")),
             270);
}

// Newest first, but rows of one time in the order they were written: what
// a stable sort by time gave the lists that now page in SQLite.
void tst_SimStore::indexedTiesOldestFirst()
{
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, deviceKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    for (int i = 0; i < 9; ++i) {
        TelvarDevice d;
        d.device_name = i < 3 ? "t1" : i < 6 ? "t3" : "t2";
        QVERIFY(devices.insert(d) > 0);
    }
    SimRowQuery query;
    query.collection = kDevices;
    query.tiesOldestFirst = true;
    QCOMPARE(m_store->queryPage(query).ids, (std::vector<int>{4, 5, 6, 7, 8, 9, 1, 2, 3}));
    query.pageNo = 2;
    query.pageSize = 4;
    QCOMPARE(m_store->queryPage(query).ids, (std::vector<int>{8, 9, 1, 2}));
    // The records of the page, with its counts.
    SimPage<TelvarDevice> page;
    QVERIFY(m_store->queryPage(query, &page));
    QCOMPARE(int(page.items.size()), 4);
    QCOMPARE(page.items.front().id, 8);
    QCOMPARE(page.items.front().device_name, std::string("t2"));
    QCOMPARE(page.totalCount, 9);
    QCOMPARE(page.pageCount, 3);
}

namespace {

// Every way the store reads a page of query (from the start, the far end, a
// neighbour's edge onwards and backwards, jumps) holds the rows of ids, the
// whole list in its order, that an offset from the start gives.
void expectEveryPagePath(SimStore &store, SimRowQuery query, const std::vector<int> &ids)
{
    const int pages = (int(ids.size()) + query.pageSize - 1) / query.pageSize;
    QVERIFY2(pages >= 4, qPrintable(QStringLiteral("%1 pages").arg(pages)));
    const auto expected = [&](int pageNo) {
        std::vector<int> page;
        for (int i = (pageNo - 1) * query.pageSize; i < pageNo * query.pageSize && i < int(ids.size()); ++i)
            page.push_back(ids[size_t(i)]);
        return page;
    };
    std::vector<int> order{1, pages / 2, pages};
    for (int p = 2; p <= 4; ++p)
        order.push_back(p); // onwards from the first
    for (int p = pages - 1; p >= pages - 3; --p)
        order.push_back(p); // backwards from the last
    order.push_back(pages / 2 + 1);
    order.push_back(pages / 3);
    order.push_back(pages);
    for (const int pageNo : order) {
        query.pageNo = pageNo;
        const SimIdPage page = store.queryPage(query);
        QVERIFY(page.ok);
        QCOMPARE(page.totalCount, int(ids.size()));
        QCOMPARE(page.pageCount, pages);
        QVERIFY2(page.ids == expected(pageNo), qPrintable(QStringLiteral("page %1 of %2").arg(pageNo).arg(pages)));
    }
}

// The ids of rows (time, id) in a list's order: newest first unless
// oldestFirst, the rows of one time by id as tiesOldestFirst says;
// earlier(a, b) orders two times.
template<class Time, class Earlier>
std::vector<int> idsInListOrder(std::vector<std::pair<Time, int>> rows, bool oldestFirst, bool tiesOldestFirst,
                                Earlier earlier)
{
    std::sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
        if (a.first != b.first)
            return oldestFirst ? earlier(a.first, b.first) : earlier(b.first, a.first);
        return oldestFirst || tiesOldestFirst ? a.second < b.second : a.second > b.second;
    });
    std::vector<int> ids;
    for (const auto &row : rows)
        ids.push_back(row.second);
    return ids;
}

} // namespace

struct DeepCase
{
    bool oldestFirst = false;
    bool tiesOldestFirst = false;
    int pageSize = 10;
    std::optional<std::vector<qint64>> types;
    // Every n-th row has no time (0: none), which sorts below every time.
    int timelessEvery = 0;
};
Q_DECLARE_METATYPE(DeepCase)

void tst_SimStore::deepPagesHoldTheOffsetsRows_data()
{
    QTest::addColumn<DeepCase>("c");
    QTest::newRow("newest first") << DeepCase{};
    QTest::newRow("oldest first") << DeepCase{true, false, 7};
    QTest::newRow("newest first, ties oldest first") << DeepCase{false, true, 9};
    QTest::newRow("two types, a partial last page") << DeepCase{false, false, 8, std::vector<qint64>{1, 2}};
    QTest::newRow("pages of one row") << DeepCase{false, true, 1, std::vector<qint64>{3}};
    QTest::newRow("rows without a time, newest first") << DeepCase{false, false, 10, std::nullopt, 5};
    QTest::newRow("rows without a time, oldest first") << DeepCase{true, false, 6, std::nullopt, 3};
    // No row has a time (a face library's persons): the list is in id order.
    QTest::newRow("no row has a time, newest first") << DeepCase{false, false, 10, std::nullopt, 1};
    QTest::newRow("no row has a time, ties oldest first") << DeepCase{false, true, 9, std::nullopt, 1};
    QTest::newRow("no row has a time, oldest first, two types")
            << DeepCase{true, false, 7, std::vector<qint64>{1, 2}, 1};
}

// Pages read from the far end or after a neighbour's edge hold the rows an
// offset from the start gives: the first, a middle and the last page,
// onwards and backwards page by page, and jumps, over rows whose times tie
// in runs of seven (and rows with no time among them).
void tst_SimStore::deepPagesHoldTheOffsetsRows()
{
    QFETCH(DeepCase, c);
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, deviceKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    m_store->transaction([&] {
        for (int i = 0; i < 301; ++i) {
            TelvarDevice d;
            if (c.timelessEvery == 0 || i % c.timelessEvery != 0)
                d.device_name = QStringLiteral("t%1").arg((i * 13 % 301) / 7, 3, 10, QLatin1Char('0')).toStdString();
            d.device_type_id = i % 4;
            QVERIFY(devices.insert(d) > 0);
        }
    });
    // The whole list in its order, worked out from the rows.
    std::vector<std::pair<std::string, int>> rows;
    devices.forEach([&](const TelvarDevice &d) {
        if (!c.types || std::count(c.types->begin(), c.types->end(), d.device_type_id))
            rows.emplace_back(d.device_name, d.id);
    });
    const std::vector<int> ids = idsInListOrder(rows, c.oldestFirst, c.tiesOldestFirst, std::less<std::string>());
    SimRowQuery query;
    query.collection = kDevices;
    query.oldestFirst = c.oldestFirst;
    query.tiesOldestFirst = c.tiesOldestFirst;
    query.types = c.types;
    query.pageSize = c.pageSize;
    expectEveryPagePath(*m_store, query, ids);
}

// A list whose rows have no time is in id order until a row with a time
// comes: that one sorts above every row without (newest first) and below
// them oldest first, from the next page asked on.
void tst_SimStore::aTimeWrittenIntoATimelessListTakesItsPlace()
{
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, deviceKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    m_store->transaction([&] {
        for (int i = 0; i < 30; ++i) {
            TelvarDevice d; // no name, so no time
            d.device_type_id = i % 2;
            QVERIFY(devices.insert(d) > 0);
        }
    });
    SimRowQuery newest;
    newest.collection = kDevices;
    newest.pageSize = 4;
    SimRowQuery oldest = newest;
    oldest.oldestFirst = true;
    QCOMPARE(m_store->queryPage(newest).ids, (std::vector<int>{30, 29, 28, 27}));
    QCOMPARE(m_store->queryPage(oldest).ids, (std::vector<int>{1, 2, 3, 4}));
    TelvarDevice timed;
    timed.device_name = "t001";
    const int id = devices.insert(timed);
    QVERIFY(id > 0);
    QCOMPARE(m_store->queryPage(newest).ids, (std::vector<int>{id, 30, 29, 28}));
    oldest.pageNo = 8; // the last page
    QCOMPARE(m_store->queryPage(oldest).ids, (std::vector<int>{29, 30, id}));
}

// A write ends what was kept of the pages served: the next page after a
// row added or removed holds the rows of the list as it is now.
void tst_SimStore::pageEdgesFollowWrites()
{
    fillKeyed();
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    SimRowQuery query;
    query.collection = kDevices;
    query.pageSize = 10;
    query.pageNo = 1;
    QCOMPARE(m_store->queryPage(query).ids.back(), 291);
    // A row newer than all: every page moves by one.
    TelvarDevice added;
    added.device_name = "t999";
    QVERIFY(devices.insert(added) > 0);
    query.pageNo = 2;
    SimIdPage page = m_store->queryPage(query);
    QCOMPARE(page.ids.front(), 291);
    QCOMPARE(page.totalCount, 301);
    // Removed again, and the page after it asked: from the list as it is.
    QVERIFY(devices.remove(added.id));
    QVERIFY(devices.remove(280));
    query.pageNo = 3;
    page = m_store->queryPage(query);
    QCOMPARE(page.ids.front(), 279);
    QCOMPARE(page.ids.back(), 270);
}

// Long value lists go through temporary tables whose names come back from
// one query to the next: two lists of the same length, different values,
// are two counts.
// A list by a long list of values (the devices a session sees) keeps its
// count between its pages as any other does, and follows the writes: a row
// put behind the store's back is not counted on the next page, a row
// written through the store is.
void tst_SimStore::longListsKeepTheirCounts()
{
    fillKeyed();
    const auto scopes = [](qint64 first) {
        std::vector<qint64> seen;
        for (qint64 scope = first; scope < first + 300; ++scope)
            seen.push_back(scope);
        return seen;
    };
    SimRowQuery query;
    query.collection = kDevices;
    query.scopes = scopes(1); // scopes 1-7 among them: every device with one
    query.pageSize = 20;
    QCOMPARE(m_store->queryPage(query).totalCount, 270);
    rawSql(m_dir->path(), QStringLiteral("INSERT INTO row_keys (collection, id, time, scope)"
                                         " VALUES ('device', 5001, 't900', 3)"));
    query.pageNo = 2;
    QCOMPARE(m_store->queryPage(query).totalCount, 270);
    TelvarDevice added;
    added.device_name = "t950";
    added.mdu_id = 250;
    QVERIFY(m_store->table<TelvarDevice>(kDevices).insert(added) > 0);
    query.pageNo = 3;
    QCOMPARE(m_store->queryPage(query).totalCount, 271);
    // Another list of as many values is a count of its own.
    SimRowQuery others = query;
    others.scopes = scopes(7);
    QCOMPARE(m_store->queryPage(others).totalCount, 38 + 1); // the devices of scope 7, and the one of 250
}

// A reader of the rows added since it last looked (the linkage engine, a
// thousand alarms a tick) ends the walk when it has taken its share: the
// rows after it are not visited.
void tst_SimStore::walkAboveAnIdEndsWhenAsked()
{
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    m_store->transaction([&] {
        for (int i = 0; i < 50; ++i) {
            TelvarDevice d;
            QVERIFY(devices.insert(d) > 0);
        }
    });
    std::vector<int> visited;
    devices.forEachAbove(10, [&](const TelvarDevice &d) {
        visited.push_back(d.id);
        return visited.size() < 5;
    });
    QCOMPARE(visited, (std::vector<int>{11, 12, 13, 14, 15}));
    visited.clear();
    devices.forEachAbove(45, [&](const TelvarDevice &d) { visited.push_back(d.id); });
    QCOMPARE(visited, (std::vector<int>{46, 47, 48, 49, 50}));
}

void tst_SimStore::indexedCountsOfLongLists()
{
    fillKeyed();
    const auto channels = [](const QString &wanted) {
        std::vector<QString> uids;
        for (int i = 0; i < 300; ++i)
            uids.push_back(i == 7 ? wanted : QStringLiteral("other-%1").arg(i));
        return uids;
    };
    SimRowQuery query;
    query.collection = kDevices;
    query.channels = channels(QStringLiteral("ch1"));
    QCOMPARE(m_store->queryPage(query).totalCount, 60);
    query.channels = channels(QStringLiteral("nowhere"));
    QCOMPARE(m_store->queryPage(query).totalCount, 0);
    query.channels = channels(QStringLiteral("ch2"));
    query.types = std::vector<qint64>{2};
    QCOMPARE(m_store->queryPage(query).totalCount, 15);
}

// Rows are found by any of their tags, in the query's order and counts, and
// by one tag alone (idsTagged), and counted by tag (countTagged); the tags
// follow every write, and a data
// folder whose keys have no tags beside them gains them from the rows.
void tst_SimStore::indexedTags()
{
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, taggedKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    m_store->transaction([&] {
        for (int i = 1; i <= 40; ++i) {
            TelvarDevice d;
            d.device_name = QStringLiteral("t%1").arg(i, 3, 10, QLatin1Char('0')).toStdString();
            d.device_ip = "10.0.0." + std::to_string(i % 4);
            d.device_model = i % 5 == 0 ? "Dome" : "";
            QVERIFY(devices.insert(d) > 0);
        }
    });
    const auto expected = [&](const std::function<bool(const TelvarDevice &)> &keeps) {
        std::vector<int> ids;
        devices.forEach([&](const TelvarDevice &d) {
            if (d.id != 7 && keeps(d))
                ids.push_back(d.id);
        });
        return ids;
    };
    SimRowQuery query;
    query.collection = kDevices;
    query.oldestFirst = true;
    query.tags = std::vector<QString>{QStringLiteral("ip:10.0.0.3"), QStringLiteral("model:Dome")};
    SimIdPage page = m_store->queryPage(query);
    const std::vector<int> either = expected([](const TelvarDevice &d) {
        return d.device_ip == "10.0.0.3" || d.device_model == "Dome";
    });
    QCOMPARE(page.ids, either);
    QCOMPARE(page.totalCount, int(either.size()));
    query.statuses = std::vector<qint64>{1};
    QCOMPARE(m_store->queryPage(query).totalCount, 0);
    query.statuses.reset();
    query.tags = std::vector<QString>{};
    QCOMPARE(m_store->queryPage(query).totalCount, 0);

    const std::vector<int> domes = expected([](const TelvarDevice &d) { return d.device_model == "Dome"; });
    QCOMPARE(m_store->idsTagged(kDevices, QStringLiteral("model:Dome")), domes);
    QCOMPARE(m_store->idsTagged(kDevices, QStringLiteral("model:Dome"), 2),
             std::vector<int>(domes.begin(), domes.begin() + 2));
    QVERIFY(m_store->idsTagged(kDevices, QStringLiteral("ip:10.0.0.7")).empty());
    QVERIFY(m_store->idsTagged(QStringLiteral("not_keyed"), QStringLiteral("model:Dome")).empty());

    TelvarDevice changed = *devices.find(5);
    changed.device_model = "";
    changed.device_ip = "10.0.0.9";
    QVERIFY(devices.update(changed));
    QVERIFY(devices.remove(10));
    const std::vector<int> domesNow = expected([](const TelvarDevice &d) { return d.device_model == "Dome"; });
    QCOMPARE(m_store->idsTagged(kDevices, QStringLiteral("model:Dome")), domesNow);
    QCOMPARE(m_store->idsTagged(kDevices, QStringLiteral("ip:10.0.0.9")), std::vector<int>{5});
    QCOMPARE(m_store->idsTagged(kDevices, QStringLiteral("ip:10.0.0.1")),
             expected([](const TelvarDevice &d) { return d.device_ip == "10.0.0.1"; }));
    // Counted in the tags' index after the writes, also over more tags than
    // one statement binds; a tag no row carries is not listed.
    std::vector<QString> many;
    for (int i = 0; i < 600; ++i)
        many.push_back(QStringLiteral("ip:10.0.0.%1").arg(i));
    many.push_back(QStringLiteral("model:Dome"));
    std::map<QString, qint64> tagCounts;
    devices.forEach([&](const TelvarDevice &d) {
        if (d.id == 7)
            return;
        ++tagCounts[QStringLiteral("ip:") + QString::fromStdString(d.device_ip)];
        if (d.device_model == "Dome")
            ++tagCounts[QStringLiteral("model:Dome")];
    });
    QCOMPARE(int(tagCounts.size()), 6); // five addresses and the model
    QCOMPARE(m_store->countTagged(kDevices, many), tagCounts);

    // A data folder from before the tags: its keys table stays, the tags are
    // made from the rows.
    m_store->close();
    rawSql(m_dir->path(), QStringLiteral("DROP TABLE row_tags"));
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, taggedKeys);
    QCOMPARE(m_store->table<TelvarDevice>(kDevices).count(), 39);
    QCOMPARE(m_store->idsTagged(kDevices, QStringLiteral("model:Dome")), domesNow);
    QCOMPARE(rawCount(m_dir->path(), QStringLiteral("SELECT COUNT(*) FROM row_tags")), 39 - 1 + int(domesNow.size()));
}

// Lookups by a unique key are answered from memory once a collection's keys
// were read: they follow inserts, key changes, removals and refused
// writes, and equal what a fresh read of the stored tags gives.
void tst_SimStore::uniqueTagsFollowEveryWrite()
{
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, uniqueKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    for (int i = 1; i <= 20; ++i) {
        TelvarDevice d;
        d.device_name = "d" + std::to_string(i);
        d.device_ip = "10.0.0." + std::to_string(i % 3);
        QVERIFY(devices.insert(d) > 0);
    }
    QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("d5")), std::vector<int>{5});
    // Written after the keys were read.
    TelvarDevice added;
    added.device_name = "d21";
    QCOMPARE(devices.insert(added), 21);
    QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("d21")), std::vector<int>{21});
    // A changed key leaves the old one free.
    TelvarDevice renamed = *devices.find(5);
    renamed.device_name = "e5";
    QVERIFY(devices.update(renamed));
    QVERIFY(m_store->idsTagged(kDevices, uniqueTag("d5")).empty());
    QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("e5")), std::vector<int>{5});
    QVERIFY(devices.remove(6));
    QVERIFY(m_store->idsTagged(kDevices, uniqueTag("d6")).empty());
    // Two rows under one key (the store does not judge uniqueness): both, in
    // id order; the first of them first.
    TelvarDevice twin = *devices.find(8);
    twin.device_name = "d9";
    QVERIFY(devices.update(twin));
    QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("d9")), (std::vector<int>{8, 9}));
    QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("d9"), 1), std::vector<int>{8});
    const std::map<QString, int> first =
            m_store->firstIdsTagged(kDevices, {uniqueTag("d9"), uniqueTag("e5"), uniqueTag("d6"), uniqueTag("d8")});
    QCOMPARE(first, (std::map<QString, int>{{uniqueTag("d9"), 8}, {uniqueTag("e5"), 5}}));
    // A write the store refuses changes nothing.
    TelvarDevice clash;
    clash.id = 3;
    clash.device_name = "x3";
    QCOMPARE(devices.insert(clash), -1);
    QVERIFY(m_store->idsTagged(kDevices, uniqueTag("x3")).empty());
    // Other tags are still looked up in the store.
    QCOMPARE(m_store->idsTagged(kDevices, QStringLiteral("ip:10.0.0.2")).size(), std::size_t(7));

    std::map<QString, std::vector<int>> before;
    for (int i = 1; i <= 21; ++i) {
        for (const std::string &name : {"d" + std::to_string(i), "e" + std::to_string(i)})
            before[uniqueTag(name)] = m_store->idsTagged(kDevices, uniqueTag(name));
    }
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, uniqueKeys);
    QCOMPARE(m_store->table<TelvarDevice>(kDevices).count(), 20);
    for (const auto &[tag, ids] : before)
        QCOMPARE(m_store->idsTagged(kDevices, tag), ids);
}

void tst_SimStore::olderKeysFormIsMadeAgain_data()
{
    QTest::addColumn<bool>("olderTable");
    // A folder of an older version: no column for the unique keys' tags.
    QTest::newRow("keys table of the older form") << true;
    // This version's table written by an older version since: the unique
    // keys' tags among the other tags, none beside the keys.
    QTest::newRow("keys written by an older version") << false;
}

// Keys of the older form are made again from the rows at the next start:
// every row is found by its unique key (lookups, a list's tags, counts),
// and no unique key's tag is left among the other tags.
void tst_SimStore::olderKeysFormIsMadeAgain()
{
    QFETCH(bool, olderTable);
    fillUnique(12);
    m_store->close();
    const QString path = m_dir->path();
    if (olderTable) {
        rawSql(path, QStringLiteral("DROP TABLE row_keys"));
        rawSql(path, QStringLiteral("CREATE TABLE row_keys (collection TEXT NOT NULL, id INTEGER NOT NULL,"
                                    " time TEXT, type INTEGER, status INTEGER, channel TEXT, library INTEGER,"
                                    " other_library INTEGER, scope INTEGER, text TEXT, other_text TEXT, flag INTEGER,"
                                    " PRIMARY KEY (collection, id)) WITHOUT ROWID"));
        rawSql(path, QStringLiteral("INSERT INTO row_keys (collection, id) SELECT collection, id FROM records"));
    } else {
        rawSql(path, QStringLiteral("UPDATE row_keys SET unique_tags = NULL"));
        rawSql(path, QStringLiteral("INSERT INTO row_tags (collection, tag, id) SELECT 'device',"
                                    " char(31) || '0' || char(31) || 'd' || id, id FROM records"));
    }
    rawSql(path, QStringLiteral("UPDATE meta SET value = '1' WHERE key = 'row_keys/device'"));
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, uniqueKeys);
    QCOMPARE(m_store->table<TelvarDevice>(kDevices).count(), 12);
    QCOMPARE(rawCount(path, QStringLiteral("SELECT COUNT(*) FROM row_tags WHERE tag < ' '")), 0);
    QCOMPARE(rawCount(path, QStringLiteral("SELECT COUNT(unique_tags) FROM row_keys")), 12);
    for (int id = 1; id <= 12; ++id)
        QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("d" + std::to_string(id))), std::vector<int>{id});
    SimRowQuery query;
    query.collection = kDevices;
    query.tags = std::vector<QString>{uniqueTag("d4"), uniqueTag("d9"), QStringLiteral("ip:10.0.0.0")};
    QCOMPARE(m_store->queryPage(query).ids, (std::vector<int>{9, 6, 4, 3, 12})); // by name, newest first
    QCOMPARE(m_store->countTagged(kDevices, {uniqueTag("d4"), uniqueTag("d13")}),
             (std::map<QString, qint64>{{uniqueTag("d4"), 1}}));
}

// A list reads the time index, which holds the rows that have a time alone,
// only while every row of its collection has one: a row written without a
// time, after the table was loaded or before, is listed and counted.
void tst_SimStore::rowsWithoutATimeAreListed()
{
    fillKeyed();
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, deviceKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    SimRowQuery all;
    all.collection = kDevices;
    all.pageSize = 10;
    QCOMPARE(m_store->queryPage(all).totalCount, 300);
    TelvarDevice untimed; // no name, so no time
    untimed.device_type_id = 1;
    const int id = devices.insert(untimed);
    QVERIFY(id > 0);
    const auto listed = [&] {
        QCOMPARE(m_store->queryPage(all).totalCount, 301);
        // Newest first: a row without a time comes after every time.
        SimRowQuery last = all;
        last.pageNo = 31;
        QCOMPARE(m_store->queryPage(last).ids, std::vector<int>{id});
        SimRowQuery byType = all;
        byType.types = std::vector<qint64>{1};
        QCOMPARE(m_store->queryPage(byType).totalCount, 76);
        qint64 counted = 0;
        for (const SimRowCount &c : m_store->countRows(all, SimRowGrouping()))
            counted += c.count;
        QCOMPARE(counted, qint64(301));
    };
    listed();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, deviceKeys);
    QCOMPARE(m_store->table<TelvarDevice>(kDevices).count(), 301);
    listed();
    QCOMPARE(rawCount(m_dir->path(), QStringLiteral("SELECT COUNT(*) FROM row_keys INDEXED BY row_keys_time"
                                                    " WHERE collection = 'device' AND time IS NOT NULL")),
             300);
}

void tst_SimStore::fillUnique(int count)
{
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, uniqueKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    m_store->transaction([&] {
        for (int i = 1; i <= count; ++i) {
            TelvarDevice d;
            d.device_name = "d" + std::to_string(i);
            d.device_ip = "10.0.0." + std::to_string(i % 3);
            QVERIFY(devices.insert(d) > 0);
        }
    });
    QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("d1")), std::vector<int>{1});
}

QVector<int> tst_SimStore::heldDevices()
{
    SimRowQuery all;
    all.collection = kDevices;
    const QString path = m_dir->path();
    return {rawCount(path, QStringLiteral("SELECT COUNT(*) FROM records WHERE collection = 'device'")),
            rawCount(path, QStringLiteral("SELECT COUNT(*) FROM row_keys WHERE collection = 'device'")),
            // The tags on disk: the row's own, and its unique keys' beside its keys.
            rawCount(path, QStringLiteral("SELECT COUNT(*) FROM row_tags WHERE collection = 'device'"))
                    + rawCount(path, QStringLiteral("SELECT COUNT(unique_tags) FROM row_keys WHERE collection = 'device'")),
            m_store->table<TelvarDevice>(kDevices).count(), m_store->queryPage(all).totalCount};
}

enum class BatchFault { None, StoredId, OneIdTwice, RefusedTag, UnknownId, RefusedDelete };
Q_DECLARE_METATYPE(BatchFault)

void tst_SimStore::batchInsertIsAllOrNothing_data()
{
    QTest::addColumn<BatchFault>("fault");
    QTest::newRow("an id the table holds") << BatchFault::StoredId;
    QTest::newRow("one id twice") << BatchFault::OneIdTwice;
    // Late in the batch, after several of its statements ran.
    QTest::newRow("a tag SQLite refuses") << BatchFault::RefusedTag;
}

// A batch of 300 rows that cannot be written whole leaves nothing of
// itself: no row, key or tag on disk or in memory, no id taken; written
// again without the fault, every row is stored with its keys.
void tst_SimStore::batchInsertIsAllOrNothing()
{
    QFETCH(BatchFault, fault);
    fillUnique(10);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    const QVector<int> before = heldDevices();
    QCOMPARE(before, (QVector<int>{10, 10, 20, 10, 10}));
    const auto batchOf = [](BatchFault with) {
        std::vector<TelvarDevice> batch;
        for (int i = 0; i < 300; ++i) {
            TelvarDevice d;
            d.device_name = "b" + std::to_string(i);
            d.device_ip = "10.1.0." + std::to_string(i % 5);
            batch.push_back(d);
        }
        if (with == BatchFault::StoredId)
            batch[200].id = 3;
        if (with == BatchFault::OneIdTwice)
            batch[100].id = batch[250].id = 5000;
        if (with == BatchFault::RefusedTag)
            batch[290].device_ip = "refused";
        return batch;
    };
    if (fault == BatchFault::RefusedTag)
        rawSql(m_dir->path(), QStringLiteral("CREATE TRIGGER refuse_tag BEFORE INSERT ON row_tags"
                                             " WHEN NEW.tag = 'ip:refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    std::vector<TelvarDevice> batch = batchOf(fault);
    const quint64 writes = m_store->writeCount();
    QVERIFY(!devices.insertAll(batch));
    const std::vector<TelvarDevice> given = batchOf(fault);
    for (size_t i = 0; i < batch.size(); ++i)
        QCOMPARE(batch[i].id, given[i].id);
    QCOMPARE(heldDevices(), before);
    std::vector<QString> tags;
    for (const TelvarDevice &d : batch)
        tags.push_back(uniqueTag(d.device_name));
    QVERIFY(m_store->firstIdsTagged(kDevices, tags).empty());
    QVERIFY(m_store->idsTagged(kDevices, QStringLiteral("ip:10.1.0.1")).empty());
    QVERIFY(devices.find(11) == nullptr);

    if (fault == BatchFault::RefusedTag)
        rawSql(m_dir->path(), QStringLiteral("DROP TRIGGER refuse_tag"));
    batch = batchOf(BatchFault::None);
    QVERIFY(devices.insertAll(batch));
    QVERIFY(m_store->writeCount() > writes);
    QCOMPARE(heldDevices(), (QVector<int>{310, 310, 620, 310, 310}));
    std::map<QString, int> expected;
    for (size_t i = 0; i < batch.size(); ++i) {
        QCOMPARE(batch[i].id, 11 + int(i));
        expected.emplace(tags[i], batch[i].id);
    }
    QCOMPARE(m_store->firstIdsTagged(kDevices, tags), expected);
    QCOMPARE(m_store->idsTagged(kDevices, QStringLiteral("ip:10.1.0.1")).size(), std::size_t(60));
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, uniqueKeys);
    QCOMPARE(heldDevices(), (QVector<int>{310, 310, 620, 310, 310}));
    QCOMPARE(m_store->firstIdsTagged(kDevices, tags), expected);
    QCOMPARE(m_store->table<TelvarDevice>(kDevices).find(300)->device_name, std::string("b289"));
}

// A batch binds its values itself: the keys and tags it writes are, column
// by column and type by type, those one insert at a time writes, unset
// columns NULL and texts of any script whole.
void tst_SimStore::batchKeysAreThoseOfSingleWrites()
{
    const QString single = QStringLiteral("device_single");
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, taggedKeys);
    m_store->setRowKeys<TelvarDevice>(single, 1, taggedKeys);
    std::vector<TelvarDevice> batch;
    for (int i = 0; i < 300; ++i) {
        TelvarDevice d;
        d.id = i + 1;
        d.device_name = (i % 3 == 0 ? QStringLiteral("北门摄像机 %1 🚗") : QStringLiteral("gate %1")).arg(i).toStdString();
        d.device_type_id = i % 4;
        d.device_state = i % 2;
        d.device_ip = i % 5 == 0 ? "" : "10.1.0." + std::to_string(i % 7);
        d.group_id = i % 3;
        d.mdu_id = i % 10 == 0 ? 0 : 1 + i % 7;
        d.device_model = i % 4 == 0 ? "" : i % 4 == 1 ? "Cam" : "Ünïcode-Ψ";
        batch.push_back(d);
    }
    auto &one = m_store->table<TelvarDevice>(single);
    for (TelvarDevice d : batch)
        QVERIFY(one.insert(d) > 0);
    QVERIFY(m_store->table<TelvarDevice>(kDevices).insertAll(batch));
    m_store->close();

    const auto rows = [this](const QString &sql, const QString &collection) {
        const QString name = QStringLiteral("tst_simstore_keys");
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QDir(m_dir->path()).filePath(SimStore::databaseFileName()));
            if (!db.open())
                return out;
            QSqlQuery q(db);
            q.prepare(sql);
            q.addBindValue(collection);
            if (!q.exec())
                return out;
            while (q.next()) {
                QStringList columns;
                for (int c = 0; c < q.record().count(); ++c)
                    columns << q.value(c).toString();
                out << columns.join(QLatin1Char('|'));
            }
        }
        QSqlDatabase::removeDatabase(name);
        return out;
    };
    const QString keys = QStringLiteral(
            "SELECT id, time, typeof(time), type, typeof(type), status, channel, typeof(channel), library,"
            " other_library, typeof(other_library), scope, typeof(scope), text, typeof(text), other_text,"
            " typeof(other_text), flag, typeof(flag), unique_tags, typeof(unique_tags) FROM row_keys"
            " WHERE collection = ? ORDER BY id");
    const QString tags = QStringLiteral("SELECT id, tag FROM row_tags WHERE collection = ? ORDER BY id, tag");
    const QStringList singleKeys = rows(keys, single);
    QCOMPARE(singleKeys.size(), 300);
    QVERIFY(singleKeys.join(QLatin1Char('\n')).contains(QStringLiteral("北门摄像机 0 🚗|text|")));
    QVERIFY(singleKeys.join(QLatin1Char('\n')).contains(QStringLiteral("|null|")));
    QCOMPARE(rows(keys, kDevices), singleKeys);
    const QStringList singleTags = rows(tags, single);
    QVERIFY(singleTags.size() > 300);
    QCOMPARE(rows(tags, kDevices), singleTags);
}

void tst_SimStore::batchRemoveIsAllOrNothing_data()
{
    QTest::addColumn<BatchFault>("fault");
    QTest::newRow("an unknown id") << BatchFault::UnknownId;
    QTest::newRow("a tag SQLite keeps") << BatchFault::RefusedDelete;
}

// Removing rows that cannot all go removes none (rows, keys, tags, on disk
// and in memory); without the fault they go with their keys and tags.
void tst_SimStore::batchRemoveIsAllOrNothing()
{
    QFETCH(BatchFault, fault);
    fillUnique(20);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    const QVector<int> before = heldDevices();
    std::vector<int> ids{2, 5, 15, 18, 5};
    if (fault == BatchFault::UnknownId)
        ids.push_back(99);
    else
        rawSql(m_dir->path(), QStringLiteral("CREATE TRIGGER keep_tag BEFORE DELETE ON row_keys WHEN OLD.unique_tags ="
                                             " '6:' || char(31) || '0' || char(31) || 'd18'"
                                             " BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    QVERIFY(!devices.removeAll(ids));
    QCOMPARE(heldDevices(), before);
    for (const int id : {2, 5, 15, 18}) {
        QVERIFY(devices.find(id));
        QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("d" + std::to_string(id))), std::vector<int>{id});
    }
    if (fault == BatchFault::RefusedDelete)
        rawSql(m_dir->path(), QStringLiteral("DROP TRIGGER keep_tag"));
    QVERIFY(devices.removeAll({2, 5, 15, 18, 5}));
    QCOMPARE(heldDevices(), (QVector<int>{16, 16, 32, 16, 16}));
    const std::vector<QString> gone{uniqueTag("d2"), uniqueTag("d5"), uniqueTag("d15"), uniqueTag("d18")};
    QVERIFY(m_store->firstIdsTagged(kDevices, gone).empty());
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, uniqueKeys);
    QCOMPARE(heldDevices(), (QVector<int>{16, 16, 32, 16, 16}));
    QVERIFY(m_store->firstIdsTagged(kDevices, gone).empty());
    QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("d3")), std::vector<int>{3});
}

void tst_SimStore::batchUpdateIsAllOrNothing_data()
{
    QTest::addColumn<BatchFault>("fault");
    QTest::newRow("an unknown id") << BatchFault::UnknownId;
    QTest::newRow("one id twice") << BatchFault::OneIdTwice;
    QTest::newRow("a tag SQLite refuses") << BatchFault::RefusedTag;
}

// Updating rows that cannot all be written changes none (rows, keys, tags,
// on disk and in memory); without the fault a changed name moves its tag and
// the rows read back as written after reopening.
void tst_SimStore::batchUpdateIsAllOrNothing()
{
    QFETCH(BatchFault, fault);
    fillUnique(20);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    const QVector<int> before = heldDevices();
    const auto batchOf = [&](BatchFault with) {
        std::vector<TelvarDevice> batch;
        for (const int id : {3, 7, 12, 19}) {
            TelvarDevice d = *devices.find(id);
            d.device_name = "u" + std::to_string(id);
            batch.push_back(d);
        }
        if (with == BatchFault::UnknownId)
            batch[2].id = 99;
        if (with == BatchFault::OneIdTwice)
            batch[3].id = batch[0].id;
        return batch;
    };
    if (fault == BatchFault::RefusedTag)
        rawSql(m_dir->path(), QStringLiteral("CREATE TRIGGER refuse_tag BEFORE INSERT ON row_keys"
                                             " WHEN NEW.unique_tags = '6:' || char(31) || '0' || char(31) || 'u19'"
                                             " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QVERIFY(!devices.updateAll(batchOf(fault)));
    QCOMPARE(heldDevices(), before);
    for (const int id : {3, 7, 12, 19}) {
        QCOMPARE(devices.find(id)->device_name, "d" + std::to_string(id));
        QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("d" + std::to_string(id))), std::vector<int>{id});
        QVERIFY(m_store->idsTagged(kDevices, uniqueTag("u" + std::to_string(id))).empty());
    }
    if (fault == BatchFault::RefusedTag)
        rawSql(m_dir->path(), QStringLiteral("DROP TRIGGER refuse_tag"));
    QVERIFY(devices.updateAll(batchOf(BatchFault::None)));
    QCOMPARE(heldDevices(), before);
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, uniqueKeys);
    QCOMPARE(heldDevices(), before);
    for (const int id : {3, 7, 12, 19}) {
        QCOMPARE(m_store->table<TelvarDevice>(kDevices).find(id)->device_name, "u" + std::to_string(id));
        QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("u" + std::to_string(id))), std::vector<int>{id});
        QVERIFY(m_store->idsTagged(kDevices, uniqueTag("d" + std::to_string(id))).empty());
    }
}

void tst_SimStore::updateWritesKeysOnlyWhenTheyChange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("keyWrites");
    QTest::newRow("a field no key holds") << "uid" << 0;
    QTest::newRow("a unique key") << "name" << 1;
    QTest::newRow("a tag and a column") << "ip" << 1;
    QTest::newRow("a column alone") << "type" << 1;
}

// An update whose keys did not change writes the row alone: its keys and
// tags stay findable, also after reopening. A changed key moves: the row is
// found by the new one only.
void tst_SimStore::updateWritesKeysOnlyWhenTheyChange()
{
    QFETCH(QString, field);
    QFETCH(int, keyWrites);
    fillUnique(12);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    rawSql(m_dir->path(), QStringLiteral("CREATE TABLE key_writes (id INTEGER)"));
    rawSql(m_dir->path(), QStringLiteral("CREATE TRIGGER count_key_writes AFTER INSERT ON row_keys"
                                         " BEGIN INSERT INTO key_writes VALUES (NEW.id); END"));
    TelvarDevice changed = *devices.find(3);
    changed.device_uid = "uid-3";
    if (field == QLatin1String("name"))
        changed.device_name = "n3";
    if (field == QLatin1String("ip"))
        changed.device_ip = "10.9.9.9";
    if (field == QLatin1String("type"))
        changed.device_type_id = 7;
    const quint64 writes = m_store->writeCount();
    QVERIFY(devices.update(changed));
    QCOMPARE(m_store->writeCount(), writes + 1);
    QCOMPARE(rawCount(m_dir->path(), QStringLiteral("SELECT COUNT(*) FROM key_writes")), keyWrites);

    const auto findsTheRow = [&] {
        QCOMPARE(m_store->table<TelvarDevice>(kDevices).find(3)->device_uid, std::string("uid-3"));
        QCOMPARE(m_store->idsTagged(kDevices, uniqueTag(changed.device_name)), std::vector<int>{3});
        if (field == QLatin1String("name"))
            QVERIFY(m_store->idsTagged(kDevices, uniqueTag("d3")).empty());
        const std::vector<int> sameAddress = m_store->idsTagged(kDevices, QStringLiteral("ip:") + QString::fromStdString(changed.device_ip));
        QVERIFY(std::count(sameAddress.begin(), sameAddress.end(), 3) == 1);
        const std::vector<int> oldAddress = m_store->idsTagged(kDevices, QStringLiteral("ip:10.0.0.0"));
        QCOMPARE(std::count(oldAddress.begin(), oldAddress.end(), 3), field == QLatin1String("ip") ? 0 : 1);
        SimRowQuery query;
        query.collection = kDevices;
        query.channels = std::vector<QString>{QString::fromStdString(changed.device_ip)};
        query.types = std::vector<qint64>{changed.device_type_id};
        query.timeFrom = query.timeTo = QString::fromStdString(changed.device_name);
        QCOMPARE(m_store->queryPage(query).ids, std::vector<int>{3});
        query.timeFrom = query.timeTo = QStringLiteral("d3");
        QCOMPARE(m_store->queryPage(query).totalCount, field == QLatin1String("name") ? 0 : 1);
    };
    findsTheRow();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, uniqueKeys);
    findsTheRow();
}

void tst_SimStore::refusedKeysLeaveTheRowAsStored_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::newRow("alone") << false;
    QTest::newRow("within a transaction") << true;
}

// A row whose keys cannot be written is not written either: on disk and in
// memory it stays as stored, with its old keys; the transaction's other
// writes are kept.
void tst_SimStore::refusedKeysLeaveTheRowAsStored()
{
    QFETCH(bool, inTransaction);
    fillUnique(6);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    rawSql(m_dir->path(), QStringLiteral("CREATE TRIGGER refuse_tag BEFORE INSERT ON row_tags"
                                         " WHEN NEW.tag = 'ip:refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    TelvarDevice refused = *devices.find(3);
    refused.device_uid = "uid-3";
    refused.device_ip = "refused";
    TelvarDevice kept = *devices.find(4);
    kept.device_uid = "uid-4";
    bool updated = true;
    if (inTransaction) {
        QVERIFY(m_store->transaction([&] {
            QVERIFY(devices.update(kept));
            updated = devices.update(refused);
        }));
    } else {
        updated = devices.update(refused);
    }
    QVERIFY(!updated);
    const auto asStored = [&] {
        const TelvarDevice *three = m_store->table<TelvarDevice>(kDevices).find(3);
        QVERIFY(three);
        QCOMPARE(three->device_uid, std::string());
        QCOMPARE(three->device_ip, std::string("10.0.0.0"));
        QCOMPARE(m_store->table<TelvarDevice>(kDevices).find(4)->device_uid,
                 std::string(inTransaction ? "uid-4" : ""));
        QCOMPARE(m_store->idsTagged(kDevices, uniqueTag("d3")), std::vector<int>{3});
        QCOMPARE(m_store->idsTagged(kDevices, QStringLiteral("ip:10.0.0.0")), (std::vector<int>{3, 6}));
        QVERIFY(m_store->idsTagged(kDevices, QStringLiteral("ip:refused")).empty());
    };
    asStored();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(heldDevices(), (QVector<int>{6, 6, 12, 6, 6}));
    QVERIFY(reopen());
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, uniqueKeys);
    asStored();
}

void tst_SimStore::numberKeysSortAsNumbers_data()
{
    QTest::addColumn<qint64>("lower");
    QTest::addColumn<qint64>("higher");
    QTest::newRow("seconds") << qint64(9) << qint64(10);
    QTest::newRow("this century") << qint64(1700000000) << qint64(1800000000);
    QTest::newRow("zero and one") << qint64(0) << qint64(1);
    QTest::newRow("negative and zero") << qint64(-1) << qint64(0);
    QTest::newRow("two negatives") << qint64(-100) << qint64(-99);
    QTest::newRow("the extremes") << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max();
}

void tst_SimStore::numberKeysSortAsNumbers()
{
    QFETCH(qint64, lower);
    QFETCH(qint64, higher);
    QVERIFY(simNumberKey(lower) < simNumberKey(higher));
    QCOMPARE(simNumberKey(lower).size(), simNumberKey(higher).size());
}

#include "tst_simstore.moc"

struct TimeCase
{
    // The rows' times, the i-th row taking times[(i * 13 % 301) % size]:
    // runs of equal times, written out of order.
    QStringList times;
    QString from;
    QString to;
    bool oldestFirst = false;
    bool tiesOldestFirst = false;
    int pageSize = 10;
};
Q_DECLARE_METATYPE(TimeCase)

namespace {

// Every second from first on, count of them, as "yyyy-MM-dd hh:mm:ss".
QStringList seconds(const char *first, int count, int step = 1)
{
    QStringList times;
    const QDateTime start = QDateTime::fromString(QLatin1String(first), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (int i = 0; i < count; ++i)
        times << start.addSecs(qint64(i) * step).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return times;
}

// A time of the plain forms the store keeps as numbers.
bool isPlainTime(const QString &time)
{
    static const QRegularExpression plain(
            QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}(:[0-9]{2}(:[0-9]{2})?)?)?$"));
    return plain.match(time).hasMatch();
}

} // namespace

void tst_SimStore::plainTimesListAsTheirTexts_data()
{
    QTest::addColumn<TimeCase>("c");
    const QStringList midnight = seconds("2026-12-31 23:59:50", 20);
    QTest::newRow("ties within a second, across midnight") << TimeCase{midnight};
    QTest::newRow("ties oldest first") << TimeCase{midnight, {}, {}, false, true, 7};
    QTest::newRow("oldest first") << TimeCase{midnight, {}, {}, true, false, 9};
    QTest::newRow("bounds of seconds") << TimeCase{midnight, "2026-12-31 23:59:55", "2027-01-01 00:00:04"};
    // Hours over the turn of a month and a year: a day's bound holds the
    // day's rows from it, and no row of the day to it ("2027-01-01 00:00:00"
    // sorts after "2027-01-01").
    const QStringList hours = seconds("2026-11-29 00:00:00", 24 * 5, 3600) + seconds("2026-12-29 00:00:00", 24 * 5, 3600);
    QTest::newRow("bounds of days") << TimeCase{hours, "2026-11-30", "2027-01-01"};
    QTest::newRow("bounds of hours and minutes") << TimeCase{hours, "2026-11-30 13", "2026-12-31 22:30", true};
    QTest::newRow("bounds past a second")
            << TimeCase{hours, "2026-11-30 13:00:00~", "2026-12-31 22:00:00\x01~", false, true};
    QTest::newRow("bounds between the forms") << TimeCase{hours, "2026-12", "2026-12-31 1", false, false, 8};
    // Days, hours, minutes and seconds in one collection.
    QStringList forms;
    for (const char *day : {"2026-12-30", "2026-12-31", "2027-01-01"}) {
        forms << QLatin1String(day);
        for (const char *hour : {" 00", " 09", " 23"}) {
            forms << QLatin1String(day) + QLatin1String(hour);
            forms << QLatin1String(day) + QLatin1String(hour) + QLatin1String(":00");
            forms << QLatin1String(day) + QLatin1String(hour) + QLatin1String(":00:00");
            forms << QLatin1String(day) + QLatin1String(hour) + QLatin1String(":59:59");
        }
    }
    QTest::newRow("forms mixed") << TimeCase{forms};
    QTest::newRow("forms mixed, bounds of hours") << TimeCase{forms, "2026-12-31 00", "2026-12-31 23", true, false, 7};
    // Times of other forms sort after the plain ones, among themselves as
    // texts, and are kept by the bounds as texts are.
    QTest::newRow("other forms among plain times")
            << TimeCase{forms + QStringList{"2026-12-31T12:00:00", "2026-12-31 00 and more", "2026-12-31 9", "later"},
                        "2026-12-31",
                        "2026-12-31U"};
}

// Plain times, kept as numbers, list in their texts' order and within
// bounds of any form as their texts compare, through every page path, and
// count by a prefix of their texts.
void tst_SimStore::plainTimesListAsTheirTexts()
{
    QFETCH(TimeCase, c);
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, deviceKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    m_store->transaction([&] {
        for (int i = 0; i < 301; ++i) {
            TelvarDevice d;
            d.device_name = c.times.at((i * 13 % 301) % c.times.size()).toStdString();
            QVERIFY(devices.insert(d) > 0);
        }
    });
    // The list worked out from the texts: plain times before the others.
    std::vector<std::pair<QString, int>> rows;
    devices.forEach([&](const TelvarDevice &d) {
        const QString time = QString::fromStdString(d.device_name);
        if ((c.from.isEmpty() || time >= c.from) && (c.to.isEmpty() || time <= c.to))
            rows.emplace_back(time, d.id);
    });
    const auto before = [](const QString &a, const QString &b) {
        const bool plainA = isPlainTime(a);
        const bool plainB = isPlainTime(b);
        return plainA != plainB ? plainA : a < b;
    };
    const std::vector<int> ids = idsInListOrder(rows, c.oldestFirst, c.tiesOldestFirst, before);
    SimRowQuery query;
    query.collection = kDevices;
    query.timeFrom = c.from;
    query.timeTo = c.to;
    query.oldestFirst = c.oldestFirst;
    query.tiesOldestFirst = c.tiesOldestFirst;
    query.pageSize = c.pageSize;
    expectEveryPagePath(*m_store, query, ids);
    if (QTest::currentTestFailed())
        return;
    for (const int prefix : {7, 10, 12, 13, 16, 19}) {
        std::map<QString, qint64> expected;
        for (const auto &row : rows)
            ++expected[row.first.left(prefix)];
        SimRowGrouping by;
        by.timePrefix = prefix;
        std::map<QString, qint64> counted;
        for (const SimRowCount &count : m_store->countRows(query, by))
            counted[count.time] += count.count;
        QVERIFY2(counted == expected, qPrintable(QStringLiteral("by the first %1 characters").arg(prefix)));
    }
}

// The keys of a data folder that held every time as text have their plain
// times made numbers when the store opens, in place: every page of its
// lists reads as before, and rows written since take their places among them.
void tst_SimStore::olderTimeKeysBecomeNumbers()
{
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, deviceKeys);
    auto &devices = m_store->table<TelvarDevice>(kDevices);
    const QStringList times = seconds("2026-12-31 23:58:00", 40, 3) + QStringList{"2026-12-31", "2027-01-01 00"};
    m_store->transaction([&] {
        for (int i = 0; i < 301; ++i) {
            TelvarDevice d;
            d.device_name = times.at((i * 13 % 301) % times.size()).toStdString();
            d.device_type_id = i % 3;
            QVERIFY(devices.insert(d) > 0);
        }
    });
    // What the older version answered: its keys as text, read back through
    // every page path of a few lists.
    std::vector<SimRowQuery> lists(4);
    for (SimRowQuery &query : lists) {
        query.collection = kDevices;
        query.pageSize = 7;
    }
    lists[1].timeFrom = QStringLiteral("2026-12-31 23:59:00");
    lists[1].timeTo = QStringLiteral("2027-01-01");
    lists[2].types = std::vector<qint64>{1};
    lists[2].tiesOldestFirst = true;
    lists[3].oldestFirst = true;
    lists[3].timeTo = QStringLiteral("2027-01-01 00:00:30");
    const auto allPages = [&](SimRowQuery query) {
        query.pageSize = 1000;
        return m_store->queryPage(query).ids;
    };
    std::vector<std::vector<int>> read;
    for (const SimRowQuery &query : lists)
        read.push_back(allPages(query));
    QString texts = QStringLiteral("CASE id");
    devices.forEach([&](const TelvarDevice &d) {
        texts += QStringLiteral(" WHEN %1 THEN '%2'").arg(d.id).arg(QString::fromStdString(d.device_name));
    });
    texts += QStringLiteral(" END");
    m_store->close();
    const QString path = m_dir->path();
    rawSql(path, QStringLiteral("CREATE TABLE older_keys (collection TEXT NOT NULL, id INTEGER NOT NULL, time TEXT,"
                                " type INTEGER, status INTEGER, channel TEXT, library INTEGER, other_library INTEGER,"
                                " scope INTEGER, text TEXT, other_text TEXT, flag INTEGER, unique_tags TEXT,"
                                " PRIMARY KEY (collection, id)) WITHOUT ROWID"));
    rawSql(path, QStringLiteral("INSERT INTO older_keys SELECT * FROM row_keys"));
    rawSql(path, QStringLiteral("DROP TABLE row_keys"));
    rawSql(path, QStringLiteral("ALTER TABLE older_keys RENAME TO row_keys"));
    rawSql(path, QStringLiteral("CREATE INDEX row_keys_time ON row_keys (collection, time, id, type, status, scope)"
                                " WHERE time IS NOT NULL"));
    rawSql(path, QStringLiteral("UPDATE meta SET value = '1/2' WHERE key = 'row_keys/device'"));
    // The older version kept every time as its text.
    rawSql(path, QStringLiteral("UPDATE row_keys SET time = ") + texts);
    QCOMPARE(rawCount(path, QStringLiteral("SELECT COUNT(*) FROM row_keys WHERE typeof(time) = 'text'")), 301);
    QVERIFY(reopen());
    QCOMPARE(rawCount(path, QStringLiteral("SELECT COUNT(*) FROM row_keys WHERE typeof(time) = 'integer'")), 301);
    m_store->setRowKeys<TelvarDevice>(kDevices, 1, deviceKeys);
    QCOMPARE(m_store->table<TelvarDevice>(kDevices).count(), 301);
    QCOMPARE(m_store->meta(QStringLiteral("row_keys/device")), QStringLiteral("1/3"));
    for (size_t i = 0; i < lists.size(); ++i) {
        expectEveryPagePath(*m_store, lists[i], read[i]);
        if (QTest::currentTestFailed())
            return;
    }
    // A row written now, of a time among the older rows': in its place.
    TelvarDevice added;
    added.device_name = "2026-12-31 23:59:00";
    added.device_type_id = 1;
    auto &reread = m_store->table<TelvarDevice>(kDevices);
    QVERIFY(reread.insert(added) > 0);
    const std::vector<int> ids = allPages(lists[0]);
    const auto at = std::find(ids.begin(), ids.end(), added.id);
    QVERIFY(at != ids.end() && at != ids.begin() && at + 1 != ids.end());
    QCOMPARE(reread.find(*(at - 1))->device_name, std::string("2026-12-31 23:59:03"));
    QCOMPARE(reread.find(*(at + 1))->device_name, std::string("2026-12-31 23:59:00"));
}
