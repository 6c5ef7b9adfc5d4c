#pragma once

// The simulator's persistent state: records by collection, password hashes and
// a few meta values, in SQLite at <dataDir>/sim.sqlite.
//
// Threads: a store, its tables and its SQL connection belong to the thread that
// called open() (Qt's SQL connections cannot cross threads). Several stores may
// live in one process, each in its own thread, each with its own connection.
//
// Collection names come from code, never from a request.
//
// This header is the store's interface. Its tables and transactions are
// SimTables (simtable.h), which a reader that needs nothing else includes
// instead; its workings (SQL, batches, keys' and tags' tables, statements)
// are in simstore.cpp and simstore_p.h.

#include "sim/store/simpage.h"
#include "sim/store/simtable.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The indexed columns and queries of paged lists (sim/store/simrowkeys.h),
// which only the collections whose lists page and their lists include.
struct SimIdPage;
struct SimRowCount;
struct SimRowGrouping;
struct SimRowKeys;
struct SimRowQuery;

class SimStore : public SimTables
{
public:
    SimStore();
    ~SimStore();
    SimStore(const SimStore &) = delete;
    SimStore &operator=(const SimStore &) = delete;

    // Creates dataDir and the database when missing and brings the schema up
    // to date. Fails for a database written by a newer schema.
    bool open(const QString &dataDir, QString *error = nullptr);
    // Drops every table: references from table() dangle afterwards.
    void close();
    bool isOpen() const;
    QString dataDir() const;

    static QString databaseFileName(); // relative to the data directory
    static int latestSchemaVersion();
    int schemaVersion() const;
    // How many row writes and deletes (and restores) this store has taken,
    // from 1: a reader that keeps it knows whether anything changed since.
    quint64 writeCount() const;
    // How many times a kept count has looked one written row up in its
    // list's conditions, and in how many statements (one a row for all the
    // counts of its collection): what a write of a keyed collection costs
    // beyond its own rows.
    quint64 keptCountLookups() const;
    // How many statements the lists of the keys have run (pages, counts,
    // ids by library): what a handler's reads cost, for tests.
    quint64 keyStatements() const;
    quint64 keptCountStatements() const;

    // table<T>(collection) and transaction(work): SimTables (simtable.h).

    // The indexed columns of a collection whose lists page (simrowkeys.h),
    // given before its table is first asked for (at start-up, before the
    // seed). From then on every write of a row writes its keys too. When the
    // table is loaded, keys written by another version (a different version
    // number) or missing (an older data folder, a restore) are made again
    // from the rows, once.
    template<class T>
    void setRowKeys(const QString &collection, int version, std::function<SimRowKeys(const T &)> keysOf);
    bool hasRowKeys(const QString &collection) const;
    // One page of ids and the count, from the keys' indexes; never reads the
    // records themselves. Empty (ok false) for a collection without keys.
    SimIdPage queryPage(const SimRowQuery &query);
    // The rows a query keeps (its page and order aside), counted by the
    // groups asked for, from the keys' indexes alone: the figures a
    // statistic reads from the same rows its list shows. Empty for a
    // collection without keys.
    std::vector<SimRowCount> countRows(const SimRowQuery &query, const SimRowGrouping &by);
    // Every row the query keeps (its page aside, no count), ordered by the
    // library key and within a library as the list orders them: the rows of
    // several libraries at once (the persons of a report's page) in one
    // statement. Empty without query.libraries.
    std::vector<int> idsByLibrary(const SimRowQuery &query);
    // The ids of the collection's rows that carry the tag (SimRowKeys::tags),
    // ascending; at most limit of them when limit > 0 (unique keys' from memory).
    std::vector<int> idsTagged(const QString &collection, const QString &tag, int limit = 0);
    // For each of the tags that a row of the collection carries, the lowest
    // id of such a row: a batch's unique keys looked up in memory, others in
    // a few queries of the tags' index rather than one each.
    std::map<QString, int> firstIdsTagged(const QString &collection, const std::vector<QString> &tags);
    // For each of the tags that rows of the collection carry, how many do:
    // counted in the tags' index alone, never reading a row or its keys.
    std::map<QString, qint64> countTagged(const QString &collection, const std::vector<QString> &tags);
    // The same page as records of the collection's table (copies of the
    // page's rows alone) with its counts. False when the store could not
    // answer (the page is then empty). Query is SimRowQuery: a template
    // parameter only so that the body is compiled where simrowkeys.h is read.
    template<class T, class Query = SimRowQuery>
    bool queryPage(const Query &query, SimPage<T> *page);
    // The page's rows alone: empty when the store could not answer.
    template<class T, class Query = SimRowQuery>
    std::vector<T> queryRows(const Query &query);

    // Empty for a key never set.
    QString meta(const QString &key) const;
    bool setMeta(const QString &key, const QString &value);

    // Stores a salted hash (SimPasswordHash), never the password, of
    // passwordIterations() rounds.
    bool setPassword(int userId, const QString &password);
    // The rounds of the hashes made from now on (default
    // SimPasswordHash::kDefaultIterations). Stored hashes keep their own
    // count; those below it are replaced at the next good login.
    void setPasswordIterations(int iterations);
    int passwordIterations() const;
    // False for a wrong password and for a user without one; both take the
    // same time, so timing does not tell which user ids exist.
    bool checkPassword(int userId, const QString &password) const;
    bool removePassword(int userId);
    // The stored hash text (empty for a user without one), and storing one
    // made elsewhere: checks that run on a worker thread (sim/simpassword.h).
    QString passwordHash(int userId) const;
    bool setPasswordHash(int userId, const QString &hash);

    // Backups: a copy of the database as one SQLite file. collections empty:
    // everything (records, password hashes, meta); otherwise only the records
    // of those collections. The copy is consistent (taken in one statement)
    // and the file must not exist yet.
    bool backupTo(const QString &file, const QStringList &collections, QString *error = nullptr);
    // Checks a backup file without changing anything: an intact SQLite
    // database with this store's tables and schema version. *meta receives
    // its meta values.
    bool inspectBackup(const QString &file, QHash<QString, QString> *meta, QString *error = nullptr) const;
    // Replaces the records of the collections (empty: every record, the
    // password hashes and the meta values) with the backup's, in one
    // transaction: on any failure the store is left as it was. Tables handed
    // out before dangle afterwards (as after close()), and are read again on
    // their next use.
    bool restoreFrom(const QString &file, const QStringList &collections, QString *error = nullptr);

private:
    // The tables reach their rows through SimStoreRows (simstore_p.h, read
    // by the store's own sources alone); what the SQL, the batches, the keys
    // and the tags need lives in Private (simstore.cpp).
    friend class SimTables;
    friend class SimStoreRows;

    void setRowKeysErased(const QString &collection, int version,
                          std::function<SimRowKeys(const TelvarData &)> keysOf);

    class Private;
    std::unique_ptr<Private> d;
};

template<class T>
void SimStore::setRowKeys(const QString &collection, int version, std::function<SimRowKeys(const T &)> keysOf)
{
    setRowKeysErased(collection, version, [keysOf = std::move(keysOf)](const TelvarData &record) {
        return keysOf(static_cast<const T &>(record));
    });
}

template<class T, class Query>
bool SimStore::queryPage(const Query &query, SimPage<T> *page)
{
    static_assert(std::is_same<Query, SimRowQuery>::value, "a page is asked for with a SimRowQuery");
    const auto ids = queryPage(query);
    *page = SimPage<T>();
    page->pageNo = ids.pageNo;
    page->pageSize = ids.pageSize;
    page->pageCount = ids.pageCount;
    page->totalCount = ids.totalCount;
    const SimTable<T> &rows = table<T>(query.collection);
    page->items.reserve(ids.ids.size());
    for (const int id : ids.ids) {
        if (const T *row = rows.find(id))
            page->items.push_back(*row);
    }
    return ids.ok;
}

template<class T, class Query>
std::vector<T> SimStore::queryRows(const Query &query)
{
    SimPage<T> page;
    queryPage(query, &page);
    return std::move(page.items);
}
