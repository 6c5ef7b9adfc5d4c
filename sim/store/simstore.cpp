#include "sim/store/simstore.h"
#include "sim/store/simstore_p.h"

#include "dm/telvardata.h"
#include "sim/store/simpasswordhash.h"
#include "sim/store/simrowkeys.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

struct Migration
{
    int version;
    std::vector<const char *> steps;
};

// Applied in order, each version in its own transaction. Never edit a step
// that has shipped: add a new version instead.
const std::vector<Migration> &migrations()
{
    static const std::vector<Migration> list = {
        {1,
         {"CREATE TABLE records (collection TEXT NOT NULL, id INTEGER NOT NULL,"
          " data BLOB NOT NULL, PRIMARY KEY (collection, id)) WITHOUT ROWID",
          "CREATE TABLE credentials (user_id INTEGER PRIMARY KEY, hash TEXT NOT NULL)",
          "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)"}},
    };
    return list;
}

QAtomicInt connectionCounter;

// The paged lists' keys (simrowkeys.h). Not a migration: the table holds
// nothing of its own, only what the rows give, and is made again from them
// whenever it does not match (SimStore::checkRowKeys), so a data folder of
// any version gains it and a backup of any version restores without it.
const char *const kRowKeysSchema[] = {
    "CREATE TABLE IF NOT EXISTS row_keys (collection TEXT NOT NULL, id INTEGER NOT NULL,"
    " time TEXT, type INTEGER, status INTEGER, channel TEXT, library INTEGER, other_library INTEGER,"
    " scope INTEGER, text TEXT, other_text TEXT, flag INTEGER, unique_tags TEXT,"
    " PRIMARY KEY (collection, id)) WITHOUT ROWID",
    // One index per filter, each ending in the list's order, so that a page
    // of a filtered list and its count read only that filter's range.
    // The time index carries the small keys too, so that a deep page of a
    // list filtered by them walks this index alone, never the rows. Like the
    // filters' indexes it holds the rows that have a time alone: the lists
    // of a collection whose rows all have one say so (Private::filterOf),
    // and rows without (a camera's plates) are listed by another key.
    "CREATE INDEX IF NOT EXISTS row_keys_time ON row_keys (collection, time, id, type, status, scope)"
    " WHERE time IS NOT NULL",
    // A filter's index holds only the rows that have its column (a filter
    // on a column is never met by a row without it): a collection pays for
    // the columns it uses, not for every index.
    "CREATE INDEX IF NOT EXISTS row_keys_type ON row_keys (collection, type, time, id) WHERE type IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS row_keys_status ON row_keys (collection, status, time, id) WHERE status IS NOT NULL",
    // The channel's index carries the type, so that a list by channel and
    // type (a camera's plate snapshots among its people and vehicles) walks
    // this index alone down to its deepest page.
    "CREATE INDEX IF NOT EXISTS row_keys_channel ON row_keys (collection, channel, time, id, type)"
    " WHERE channel IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS row_keys_library ON row_keys (collection, library, time, id)"
    " WHERE library IS NOT NULL",
    // The second library's index carries the channel and the scope, so that
    // a list by it (the snapshots of one analysis server) over the cameras
    // and devices a session sees reads this index alone.
    "CREATE INDEX IF NOT EXISTS row_keys_other_library ON row_keys (collection, other_library, time, id, channel,"
    " scope) WHERE other_library IS NOT NULL",
    // The scope's index carries the flag, so that a list by scope and flag
    // (a camera's plate lists) needs no other index and reads no row.
    "CREATE INDEX IF NOT EXISTS row_keys_scope ON row_keys (collection, scope, time, id, flag)"
    " WHERE scope IS NOT NULL",
    // Any number of tags a row: found by tag, dropped by row. The unique
    // keys' tags are not here but in their row's keys (unique_tags): they
    // are looked up in memory (Private::UniqueTags), so a row with no other
    // tag writes nothing here.
    "CREATE TABLE IF NOT EXISTS row_tags (collection TEXT NOT NULL, tag TEXT NOT NULL, id INTEGER NOT NULL,"
    " PRIMARY KEY (collection, tag, id)) WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS row_tags_id ON row_tags (collection, id)",
};

// A keys table of an older version (fewer columns, no tags beside it) is
// dropped and made again: the keys of every keyed collection are then made
// again from their rows.
const char *const kRowKeysLatest[] = {"SELECT flag, unique_tags FROM row_keys LIMIT 0",
                                      "SELECT tag FROM row_tags LIMIT 0"};

bool isUniqueTag(const QString &tag)
{
    return tag.startsWith(QChar(0x1f));
}

// The unique keys' tags of a row as its keys' unique_tags hold them, each
// as its length, a colon and the tag (a key's text may hold any character);
// empty (NULL) for none.
QString uniqueTagsText(const std::vector<QString> &tags)
{
    QString text;
    for (const QString &tag : tags) {
        if (isUniqueTag(tag))
            text += QString::number(tag.size()) + QLatin1Char(':') + tag;
    }
    return text;
}

template<class Visit>
void forEachUniqueTag(const QString &text, Visit visit)
{
    int at = 0;
    while (at < text.size()) {
        const int colon = text.indexOf(QLatin1Char(':'), at);
        bool ok = false;
        const int length = colon < 0 ? 0 : text.midRef(at, colon - at).toInt(&ok);
        if (!ok || length < 0 || colon + 1 + length > text.size())
            return; // not of this store's making: nothing more is read
        visit(text.mid(colon + 1, length));
        at = colon + 1 + length;
    }
}

// The form of the keys this store writes, beside each collection's keys
// version in its meta value: 2 since the unique keys' tags ride in their
// row's keys. A store whose keys are of another form, older or newer, makes
// them again from the rows.
constexpr int kRowKeysForm = 2;

QString rowKeysMetaKey(const QString &collection)
{
    return QStringLiteral("row_keys/") + collection;
}

QVariant optionalValue(const std::optional<qint64> &v)
{
    return v ? QVariant(*v) : QVariant(QVariant::LongLong);
}

QVariant textValue(const QString &v)
{
    return v.isEmpty() ? QVariant(QVariant::String) : QVariant(v);
}

// A query of one aggregate per tag over n of a collection's tags, and its
// binds: the collection, then tags[from] to tags[from + n - 1].
QString tagsGroupedQuery(const QString &aggregate, size_t n)
{
    QString sql = QStringLiteral("SELECT tag, ") + aggregate
            + QStringLiteral(" FROM row_tags WHERE collection = ? AND tag IN (?");
    sql.reserve(sql.size() + int(n) * 3);
    for (size_t i = 1; i < n; ++i)
        sql += QStringLiteral(", ?");
    sql += QStringLiteral(") GROUP BY tag");
    return sql;
}

QVariantList tagsGroupedBinds(const QString &collection, const std::vector<QString> &tags, size_t from, size_t n)
{
    QVariantList binds{collection};
    binds.reserve(int(n) + 1);
    for (size_t i = from; i < from + n; ++i)
        binds.push_back(tags[i]);
    return binds;
}

// Whether two rows' keys are the same: then an update writes neither keys
// nor tags again. Tags in any order.
bool sameKeys(const SimRowKeys &a, const SimRowKeys &b)
{
    if (a.time != b.time || a.type != b.type || a.status != b.status || a.channel != b.channel
        || a.library != b.library || a.otherLibrary != b.otherLibrary || a.scope != b.scope || a.text != b.text
        || a.otherText != b.otherText || a.flag != b.flag || a.tags.size() != b.tags.size())
        return false;
    if (a.tags == b.tags)
        return true;
    std::vector<QString> x = a.tags;
    std::vector<QString> y = b.tags;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

// The statements of a batch: each writes or deletes many rows at once.
enum class Batch { Records, Keys, Tags, DeleteRecords, DeleteKeys, DeleteTags };

// The collection is bound once a statement, as its first value (?1, which
// the items of an insert name again); then each item's values.
struct BatchShape
{
    const char *head;
    const char *item;
    const char *tail;
    int columns; // bound values an item takes
    int prefix;  // bound values before the first item (the collection)
};

const BatchShape &shapeOf(Batch kind)
{
    static const BatchShape shapes[] = {
        {"INSERT OR REPLACE INTO records (collection, id, data) VALUES ", "(?1, ?, ?)", "", 2, 1},
        {"INSERT OR REPLACE INTO row_keys (collection, id, time, type, status, channel, library, other_library,"
         " scope, text, other_text, flag, unique_tags) VALUES ",
         "(?1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", "", 12, 1},
        {"INSERT OR IGNORE INTO row_tags (collection, tag, id) VALUES ", "(?1, ?, ?)", "", 2, 1},
        {"DELETE FROM records WHERE collection = ?1 AND id IN (", "?", ")", 1, 1},
        {"DELETE FROM row_keys WHERE collection = ?1 AND id IN (", "?", ")", 1, 1},
        {"DELETE FROM row_tags WHERE collection = ?1 AND id IN (", "?", ")", 1, 1},
    };
    return shapes[int(kind)];
}

QString batchSql(Batch kind, int n)
{
    const BatchShape &shape = shapeOf(kind);
    QString sql = QLatin1String(shape.head);
    const QLatin1String item(shape.item);
    sql.reserve(sql.size() + n * (item.size() + 2) + 1);
    for (int i = 0; i < n; ++i) {
        if (i)
            sql += QLatin1String(", ");
        sql += item;
    }
    return sql + QLatin1String(shape.tail);
}

// A batch statement, prepared once on the connection's own SQLite handle and
// bound value by value: a batch binds thousands of values, and a value bound
// through QSqlQuery costs a placeholder name made and looked up each time.
class BatchStatement
{
public:
    BatchStatement(sqlite3 *db, const QString &sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~BatchStatement() { sqlite3_finalize(m_stmt); }
    BatchStatement(const BatchStatement &) = delete;
    BatchStatement &operator=(const BatchStatement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

    // Positions from 0, as QSqlQuery counts them.
    void bindValue(int pos, int value) { sqlite3_bind_int(m_stmt, pos + 1, value); }
    void bindValue(int pos, const QString &text)
    {
        sqlite3_bind_text16(m_stmt, pos + 1, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    void bindValue(int pos, const QByteArray &data)
    {
        if (data.isEmpty())
            sqlite3_bind_zeroblob(m_stmt, pos + 1, 0);
        else
            sqlite3_bind_blob(m_stmt, pos + 1, data.constData(), data.size(), SQLITE_TRANSIENT);
    }
    // An unset number or an empty text is NULL.
    void bindValue(int pos, const std::optional<qint64> &value)
    {
        if (value)
            sqlite3_bind_int64(m_stmt, pos + 1, *value);
        else
            sqlite3_bind_null(m_stmt, pos + 1);
    }
    // Text and data that outlive the statement's next run (not copied),
    // the text already in the database's encoding.
    void bindUtf8(int pos, const QByteArray &text)
    {
        sqlite3_bind_text(m_stmt, pos + 1, text.constData(), text.size(), SQLITE_STATIC);
    }
    void bindKept(int pos, const QByteArray &data)
    {
        if (data.isEmpty())
            sqlite3_bind_zeroblob(m_stmt, pos + 1, 0);
        else
            sqlite3_bind_blob(m_stmt, pos + 1, data.constData(), data.size(), SQLITE_STATIC);
    }
    void bindTextOrNull(int pos, const QString &text)
    {
        if (text.isEmpty())
            sqlite3_bind_null(m_stmt, pos + 1);
        else
            bindValue(pos, text);
    }

    // Runs the statement once with the values bound; ready for the next.
    bool exec()
    {
        const int done = sqlite3_step(m_stmt);
        if (done != SQLITE_DONE)
            m_lastError = error();
        sqlite3_reset(m_stmt);
        return done == SQLITE_DONE;
    }
    const QString &lastError() const { return m_lastError; }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_lastError;
};

} // namespace

namespace {
struct QStringHash
{
    size_t operator()(const QString &text) const { return qHash(text); }
};
} // namespace

class SimStore::Private
{
public:
    QString connectionName;
    QSqlDatabase db;
    QString dataDir;
    QThread *thread = nullptr;
    bool open = false;
    int schemaVersion = 0;
    int transactionDepth = 0;
    quint64 writes = 1;
    int passwordIterations = SimPasswordHash::kDefaultIterations;

    std::optional<QSqlQuery> putRow;
    std::optional<QSqlQuery> deleteRow;
    std::optional<QSqlQuery> readRows;
    std::optional<QSqlQuery> putKeys;
    std::optional<QSqlQuery> deleteKeys;
    std::optional<QSqlQuery> putTag;
    std::optional<QSqlQuery> deleteTags;
    std::optional<QSqlQuery> savepoint;
    std::optional<QSqlQuery> releaseSavepoint;
    std::optional<QSqlQuery> rollbackToSavepoint;
    // The connection's SQLite handle, for the batches' statements.
    sqlite3 *handle = nullptr;
    // The batches' statements by kind and number of items (a few sizes each).
    std::map<std::pair<int, int>, std::unique_ptr<BatchStatement>> batches;

    struct RowKeysOf
    {
        int version;
        std::function<SimRowKeys(const TelvarData &)> keysOf;
        // Whether row_tags may hold tags of the collection (tags of its
        // own: the unique keys' ride in the keys): a row without them then
        // drops none, at no cost to collections that have none.
        bool tagged = true;
        // Whether rows of the collection may lack a time: while none does,
        // its lists name "time IS NOT NULL" and so may walk the time index,
        // which holds only rows with one. Read when the table is loaded;
        // set by any write of keys without a time.
        bool untimed = true;
    };
    std::map<QString, RowKeysOf> rowKeys;
    // The unique-key tags (SimRecords' keys: tags that begin with the unit
    // separator) of the collections whose unique keys were looked up, held
    // in memory: a lookup by a unique key, which writes ask for every record
    // they store, needs no statement. Kept in step with each row's keys
    // written or dropped; read from the keys' unique_tags on first use.
    struct UniqueTags
    {
        std::unordered_map<QString, std::set<int>, QStringHash> ids;
        std::unordered_map<int, std::vector<QString>> ofRow;
    };
    std::unordered_map<QString, UniqueTags, QStringHash> uniqueTags;
    static bool isUniqueTag(const QString &tag) { return ::isUniqueTag(tag); }
    // The unique tags of a row whose keys were just written, into the
    // collection's tags in memory when they are held.
    void rememberUniqueTags(const QString &collection, int id, const std::vector<QString> &tags);
    UniqueTags *uniqueTagsOf(const QString &collection);
    void forgetUniqueTags(const QString &collection, int id);
    int tempLists = 0;
    // The counts of the lists asked since their collection's keys last
    // changed, by their conditions: paging through one search counts its
    // rows once, not on every page, while other collections are written.
    // The first and the last row of a page served, by its order's key: the
    // next page starts after its last row and the previous one ends before
    // its first, read from the index without walking the rows before them.
    struct PageEdges
    {
        QString firstTime;
        int firstId = 0;
        QString lastTime;
        int lastId = 0;
    };
    static constexpr int kMaxEdges = 64;
    struct KeptCount
    {
        int total = 0;
        QString collection;
        QString joined; // the joined collection, whose writes it follows too
        // By page, size and order (edgeKey); gone when the list changes.
        QHash<quint64, PageEdges> edges;
        // Whether one row is in the list: the list's conditions and the row's
        // key, prepared on first use. Empty when they cannot be asked of one
        // row (a tag's ids are read from memory into the conditions).
        QString holdsSql;
        QVariantList holdsBinds;
        std::shared_ptr<QSqlQuery> holds;
    };
    // Rows a write may hold for the counts to follow one by one; a larger
    // batch ends them.
    static constexpr size_t kFollowedRows = 16;
    // For each kept count of a collection, whether each row of a write was
    // in its list before the write.
    using HeldRows = std::vector<std::pair<QString, std::vector<bool>>>;
    // Whether the row is in the kept count's list; nullopt when asking failed.
    std::optional<bool> holds(KeptCount &kept, int id);
    // Before rows of collection are written or deleted: which kept counts
    // (of it, or joining it) hold the rows of their ids. Those that cannot
    // follow the write are forgotten.
    HeldRows countsHolding(const QString &collection, const std::vector<int> &ids);
    // After the write: each count moves by the rows that came in or left,
    // and a list any of them was in or came into loses its pages' edges.
    void followCounts(const QString &collection, const std::vector<int> &ids, const HeldRows &before);
    static quint64 edgeKey(int pageNo, int pageSize, bool oldestFirst, bool tiesOldestFirst)
    {
        return (quint64(quint32(pageNo)) << 32) | (quint64(quint32(pageSize) & 0x3fffffff) << 2)
               | (oldestFirst ? 2u : 0u) | (tiesOldestFirst ? 1u : 0u);
    }
    QHash<QString, KeptCount> counts;
    static constexpr int kMaxCounts = 64;
    // A write of collection's keys ends the counts that read them.
    void forgetCounts(const QString &collection)
    {
        for (auto it = counts.begin(); it != counts.end();) {
            if (it->collection == collection || it->joined == collection)
                it = counts.erase(it);
            else
                ++it;
        }
    }

    QHash<QString, QString> meta;
    // Found by name on every request (a handler asks for several): hashed.
    struct NameHash
    {
        size_t operator()(const QString &name) const { return qHash(name); }
    };
    std::unordered_map<QString, std::unique_ptr<SimTableBase>, NameHash> tables;
    // Answers to programming errors (see SimStore::table); they hold nothing.
    std::vector<std::unique_ptr<SimTableBase>> refusedTables;

    void assertThread() const
    {
        Q_ASSERT_X(QThread::currentThread() == thread, "SimStore",
                   "a store is used only by the thread that opened it");
    }

    bool exec(const QString &sql, QString *error)
    {
        QSqlQuery q(db);
        if (q.exec(sql))
            return true;
        if (error)
            *error = q.lastError().text();
        return false;
    }

    bool migrate(QString *error);
    bool prepare(std::optional<QSqlQuery> &query, const char *sql, QString *error);
    bool loadMeta(QString *error);
    bool writeKeys(const QString &collection, int id, const SimRowKeys &keys);
    bool dropTags(const QString &collection, int id);
    // Runs work as one write: on false, or when the write cannot be
    // committed, SQLite is left as before it. False then. Alone, the write
    // is a transaction of its own, rolled back on failure; within the
    // caller's transaction, undo (when given) writes back what work changed,
    // else a savepoint is rolled back to (which copies each page the write
    // touches: cheap for a batch, not for one row among thousands).
    bool atomically(const std::function<bool()> &work, const std::function<void()> &undo = nullptr);
    // Runs a batch statement over count items, as few statements as its
    // sizes allow; bind binds item's values from position pos on.
    bool runBatch(Batch kind, const QString &collection, size_t count,
                  const std::function<void(BatchStatement &, int pos, size_t item)> &bind);
    // The keys of rows (new ones, and updated ones whose keys changed:
    // replaced, their old tags dropped), with their tags.
    bool writeKeysBatch(const QString &collection, const std::vector<std::pair<int, SimRowKeys>> &keys,
                        const std::vector<int> &replaced);
    void finishStatements();
    // The row with (keyed) its keys and tags.
    bool dropRow(const QString &collection, int id, bool keyed);
    // " AND column IN (...)" for values; large lists go through a temporary
    // table of their own.
    QString intList(const QString &column, const std::vector<qint64> &values);
    QString textList(const QString &column, const std::vector<QString> &values, QVariantList &binds);
    QString fillTemp(const char *kind, const std::function<void(QSqlQuery &)> &insertAll);
    // The FROM and WHERE of a query on the keys, with its bound values.
    void filterOf(const SimRowQuery &query, QString &from, QString &where, QVariantList &binds);
    bool run(QSqlQuery &q, const QString &sql, const QVariantList &binds);
    // One page's ids (page.pageNo within page.pageCount) of the list whose
    // count is kept under countKey (none when empty); false when the query
    // failed.
    bool readPage(const SimRowQuery &query, const QString &from, const QString &where, const QVariantList &binds,
                  const QString &countKey, SimIdPage &page);
    void dropTemps();
};

std::optional<bool> SimStore::Private::holds(KeptCount &kept, int id)
{
    if (!kept.holds) {
        kept.holds = std::make_shared<QSqlQuery>(db);
        kept.holds->setForwardOnly(true);
        if (!kept.holds->prepare(kept.holdsSql))
            return std::nullopt;
    }
    QSqlQuery &q = *kept.holds;
    int i = 0;
    for (const QVariant &v : kept.holdsBinds)
        q.bindValue(i++, v);
    q.bindValue(i, id);
    if (!q.exec())
        return std::nullopt;
    const bool in = q.next();
    q.finish();
    return in;
}

SimStore::Private::HeldRows SimStore::Private::countsHolding(const QString &collection, const std::vector<int> &ids)
{
    HeldRows held;
    if (ids.size() > kFollowedRows) {
        forgetCounts(collection);
        return held;
    }
    for (auto it = counts.begin(); it != counts.end();) {
        // A joined collection's row joins the list's row of its id
        // (filterOf), so it is asked of by that id as well.
        const bool over = it->collection == collection || it->joined == collection;
        if (over && it->holdsSql.isEmpty()) {
            it = counts.erase(it);
            continue;
        }
        if (!over) {
            ++it;
            continue;
        }
        std::vector<bool> in;
        in.reserve(ids.size());
        for (const int id : ids) {
            const std::optional<bool> was = holds(*it, id);
            if (!was)
                break;
            in.push_back(*was);
        }
        if (in.size() < ids.size()) {
            it = counts.erase(it);
            continue;
        }
        held.emplace_back(it.key(), std::move(in));
        ++it;
    }
    return held;
}

void SimStore::Private::followCounts(const QString &collection, const std::vector<int> &ids, const HeldRows &before)
{
    Q_UNUSED(collection)
    for (const auto &[key, in] : before) {
        const auto it = counts.find(key);
        if (it == counts.end())
            continue;
        int moved = 0;
        bool touched = false;
        bool failed = false;
        for (size_t i = 0; i < ids.size() && !failed; ++i) {
            const std::optional<bool> now = holds(*it, ids[i]);
            if (!now) {
                failed = true;
                break;
            }
            moved += int(*now) - int(in[i]);
            touched = touched || *now || in[i];
        }
        if (failed) {
            counts.erase(it);
            continue;
        }
        it->total += moved;
        if (touched) // a row of the list came, went or moved: the pages after it shift
            it->edges.clear();
    }
}

bool SimStore::Private::writeKeys(const QString &collection, int id, const SimRowKeys &keys)
{
    const HeldRows held = countsHolding(collection, {id});
    QSqlQuery &q = *putKeys;
    q.bindValue(0, collection);
    q.bindValue(1, id);
    q.bindValue(2, textValue(keys.time));
    q.bindValue(3, optionalValue(keys.type));
    q.bindValue(4, optionalValue(keys.status));
    q.bindValue(5, textValue(keys.channel));
    q.bindValue(6, optionalValue(keys.library));
    q.bindValue(7, optionalValue(keys.otherLibrary));
    q.bindValue(8, optionalValue(keys.scope));
    q.bindValue(9, textValue(keys.text));
    q.bindValue(10, textValue(keys.otherText));
    q.bindValue(11, optionalValue(keys.flag));
    q.bindValue(12, textValue(uniqueTagsText(keys.tags)));
    if (!q.exec()) {
        qWarning() << "sim store: cannot write the keys of row" << id << "of" << collection << q.lastError().text();
        return false;
    }
    RowKeysOf &of = rowKeys[collection];
    if (keys.time.isEmpty() && !of.untimed) {
        // The collection's lists no longer leave out rows without a time.
        of.untimed = true;
        forgetCounts(collection);
    }
    followCounts(collection, {id}, held);
    // The row's unique tags were replaced with its keys.
    forgetUniqueTags(collection, id);
    if (of.tagged && !dropTags(collection, id))
        return false;
    QSqlQuery &t = *putTag;
    for (const QString &tag : keys.tags) {
        if (isUniqueTag(tag))
            continue;
        of.tagged = true;
        t.bindValue(0, collection);
        t.bindValue(1, tag);
        t.bindValue(2, id);
        if (!t.exec()) {
            qWarning() << "sim store: cannot write the tags of row" << id << "of" << collection << t.lastError().text();
            return false;
        }
    }
    rememberUniqueTags(collection, id, keys.tags);
    return true;
}

void SimStore::Private::rememberUniqueTags(const QString &collection, int id, const std::vector<QString> &tags)
{
    const auto mirror = uniqueTags.find(collection);
    if (mirror == uniqueTags.end())
        return;
    for (const QString &tag : tags) {
        if (isUniqueTag(tag) && mirror->second.ids[tag].insert(id).second)
            mirror->second.ofRow[id].push_back(tag);
    }
}

bool SimStore::Private::dropTags(const QString &collection, int id)
{
    QSqlQuery &q = *deleteTags;
    q.bindValue(0, collection);
    q.bindValue(1, id);
    if (q.exec())
        return true;
    qWarning() << "sim store: cannot drop the tags of row" << id << "of" << collection << q.lastError().text();
    return false;
}

bool SimStore::Private::atomically(const std::function<bool()> &work, const std::function<void()> &undo)
{
    if (transactionDepth == 0) {
        if (!db.transaction()) {
            qWarning() << "sim store: cannot begin a transaction:" << db.lastError().text();
            return work(); // each statement committed alone
        }
        ++transactionDepth;
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
            --transactionDepth;
            db.rollback();
            throw;
        }
        --transactionDepth;
        if (ok && db.commit())
            return true;
        if (ok)
            qCritical() << "sim store: commit failed:" << db.lastError().text();
        db.rollback();
        return false;
    }
    if (undo) {
        if (work())
            return true;
        undo();
        return false;
    }
    if (!savepoint->exec()) {
        qWarning() << "sim store: cannot make a savepoint:" << savepoint->lastError().text();
        return false;
    }
    bool ok = false;
    try {
        ok = work();
    } catch (...) {
        rollbackToSavepoint->exec();
        releaseSavepoint->exec();
        throw;
    }
    if (!ok && !rollbackToSavepoint->exec())
        qCritical() << "sim store: cannot undo a failed write:" << rollbackToSavepoint->lastError().text();
    if (!releaseSavepoint->exec()) {
        qCritical() << "sim store: cannot release a savepoint:" << releaseSavepoint->lastError().text();
        return false;
    }
    return ok;
}

bool SimStore::Private::runBatch(Batch kind, const QString &collection, size_t count,
                                 const std::function<void(BatchStatement &, int, size_t)> &bind)
{
    const BatchShape &shape = shapeOf(kind);
    if (!handle) {
        qWarning() << "sim store: no SQLite handle for a batch of" << collection;
        return false;
    }
    const QByteArray name = collection.toUtf8();
    size_t done = 0;
    while (done < count) {
        // Sizes 256, 64, 16, 4, 1, within the 999 values a statement may bind
        // in any SQLite.
        int n = 256;
        while (n > 1 && (size_t(n) > count - done || n * shape.columns + shape.prefix > 999))
            n /= 4;
        auto found = batches.find({int(kind), n});
        if (found == batches.end()) {
            auto statement = std::make_unique<BatchStatement>(handle, batchSql(kind, n));
            if (!statement->isValid()) {
                qWarning() << "sim store: cannot prepare a batch:" << statement->error();
                return false;
            }
            found = batches.emplace(std::make_pair(int(kind), n), std::move(statement)).first;
        }
        BatchStatement &q = *found->second;
        int pos = 0;
        if (shape.prefix)
            q.bindUtf8(pos++, name);
        for (int i = 0; i < n; ++i, pos += shape.columns)
            bind(q, pos, done + size_t(i));
        if (!q.exec()) {
            qWarning() << "sim store: a batch of" << collection << "failed:" << q.lastError();
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool SimStore::Private::writeKeysBatch(const QString &collection, const std::vector<std::pair<int, SimRowKeys>> &keys,
                                       const std::vector<int> &replaced)
{
    std::vector<int> ids;
    ids.reserve(keys.size());
    for (const auto &row : keys)
        ids.push_back(row.first);
    const HeldRows held = countsHolding(collection, ids);
    const bool written = runBatch(Batch::Keys, collection, keys.size(), [&](BatchStatement &q, int pos, size_t i) {
        const SimRowKeys &k = keys[i].second;
        q.bindValue(pos, keys[i].first);
        q.bindTextOrNull(pos + 1, k.time);
        q.bindValue(pos + 2, k.type);
        q.bindValue(pos + 3, k.status);
        q.bindTextOrNull(pos + 4, k.channel);
        q.bindValue(pos + 5, k.library);
        q.bindValue(pos + 6, k.otherLibrary);
        q.bindValue(pos + 7, k.scope);
        q.bindTextOrNull(pos + 8, k.text);
        q.bindTextOrNull(pos + 9, k.otherText);
        q.bindValue(pos + 10, k.flag);
        q.bindTextOrNull(pos + 11, uniqueTagsText(k.tags));
    });
    if (!written)
        return false;
    RowKeysOf &of = rowKeys[collection];
    if (!of.untimed
        && std::any_of(keys.begin(), keys.end(), [](const auto &row) { return row.second.time.isEmpty(); })) {
        of.untimed = true;
        forgetCounts(collection);
    }
    followCounts(collection, ids, held);
    if (of.tagged && !replaced.empty()
        && !runBatch(Batch::DeleteTags, collection, replaced.size(),
                     [&](BatchStatement &q, int pos, size_t i) { q.bindValue(pos, replaced[i]); }))
        return false;
    std::vector<std::pair<int, const QString *>> tags;
    for (const auto &[id, k] : keys) {
        for (const QString &tag : k.tags) {
            if (!isUniqueTag(tag))
                tags.emplace_back(id, &tag);
        }
    }
    if (tags.empty())
        return true;
    of.tagged = true;
    return runBatch(Batch::Tags, collection, tags.size(), [&](BatchStatement &q, int pos, size_t i) {
        q.bindValue(pos, *tags[i].second);
        q.bindValue(pos + 1, tags[i].first);
    });
}

void SimStore::Private::finishStatements()
{
    for (std::optional<QSqlQuery> *q : {&putRow, &deleteRow, &readRows, &putKeys, &deleteKeys, &putTag, &deleteTags,
                                        &savepoint, &releaseSavepoint, &rollbackToSavepoint}) {
        if (*q)
            (*q)->finish();
    }
    // The batches' statements are reset after each run: they hold nothing.
}

void SimStore::Private::forgetUniqueTags(const QString &collection, int id)
{
    const auto mirror = uniqueTags.find(collection);
    if (mirror == uniqueTags.end())
        return;
    const auto row = mirror->second.ofRow.find(id);
    if (row == mirror->second.ofRow.end())
        return;
    for (const QString &tag : row->second) {
        const auto it = mirror->second.ids.find(tag);
        if (it == mirror->second.ids.end())
            continue;
        it->second.erase(id);
        if (it->second.empty())
            mirror->second.ids.erase(it);
    }
    mirror->second.ofRow.erase(row);
}

SimStore::Private::UniqueTags *SimStore::Private::uniqueTagsOf(const QString &collection)
{
    const auto found = uniqueTags.find(collection);
    if (found != uniqueTags.end())
        return &found->second;
    // One walk of the collection's keys, once.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!run(q, QStringLiteral("SELECT id, unique_tags FROM row_keys WHERE collection = ? AND unique_tags IS NOT NULL"),
             {collection}))
        return nullptr;
    UniqueTags loaded;
    while (q.next()) {
        const int id = q.value(0).toInt();
        forEachUniqueTag(q.value(1).toString(), [&](const QString &tag) {
            if (loaded.ids[tag].insert(id).second)
                loaded.ofRow[id].push_back(tag);
        });
    }
    return &uniqueTags.emplace(collection, std::move(loaded)).first->second;
}

QString SimStore::Private::fillTemp(const char *kind, const std::function<void(QSqlQuery &)> &insertAll)
{
    // Temporary tables belong to this connection alone and never reach the file.
    const QString name = QStringLiteral("temp.q_%1_%2").arg(QLatin1String(kind)).arg(++tempLists);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TEMP TABLE %1 (v PRIMARY KEY) WITHOUT ROWID").arg(name.mid(5))))
        qWarning() << "sim store: cannot make a temporary list" << q.lastError().text();
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (v) VALUES (?)").arg(name));
    insertAll(q);
    return name;
}

QString SimStore::Private::intList(const QString &column, const std::vector<qint64> &values)
{
    if (values.empty())
        return QStringLiteral(" AND 0");
    constexpr size_t kInline = 256;
    if (values.size() <= kInline) {
        // Numbers of our own making, never text of a request: written inline.
        QString in;
        in.reserve(int(values.size()) * 8);
        for (const qint64 v : values) {
            if (!in.isEmpty())
                in += QLatin1Char(',');
            in += QString::number(v);
        }
        return QStringLiteral(" AND %1 IN (%2)").arg(column, in);
    }
    const QString table = fillTemp("int", [&](QSqlQuery &q) {
        for (const qint64 v : values) {
            q.bindValue(0, v);
            q.exec();
        }
    });
    return QStringLiteral(" AND %1 IN (SELECT v FROM %2)").arg(column, table);
}

QString SimStore::Private::textList(const QString &column, const std::vector<QString> &values, QVariantList &binds)
{
    if (values.empty())
        return QStringLiteral(" AND 0");
    constexpr size_t kInline = 256;
    if (values.size() <= kInline) {
        QString marks;
        for (const QString &v : values) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            binds << v;
        }
        return QStringLiteral(" AND %1 IN (%2)").arg(column, marks);
    }
    const QString table = fillTemp("text", [&](QSqlQuery &q) {
        for (const QString &v : values) {
            q.bindValue(0, v);
            q.exec();
        }
    });
    return QStringLiteral(" AND %1 IN (SELECT v FROM %2)").arg(column, table);
}

bool SimStore::Private::migrate(QString *error)
{
    if (!exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version"
                             " (version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)"),
              error)) {
        return false;
    }
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM schema_version"))
            || !q.next()) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        schemaVersion = q.value(0).toInt();
    }
    const int latest = migrations().back().version;
    if (schemaVersion > latest) {
        if (error) {
            *error = QStringLiteral("the database has schema version %1, newer than this "
                                    "simulator's %2")
                             .arg(schemaVersion)
                             .arg(latest);
        }
        return false;
    }
    for (const Migration &m : migrations()) {
        if (m.version <= schemaVersion)
            continue;
        if (!db.transaction()) {
            if (error)
                *error = db.lastError().text();
            return false;
        }
        QString why;
        bool ok = true;
        for (const char *step : m.steps) {
            if (!exec(QString::fromLatin1(step), &why)) {
                ok = false;
                break;
            }
        }
        if (ok) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO schema_version (version, applied_at) VALUES (?, ?)"));
            q.addBindValue(m.version);
            q.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
            ok = q.exec();
            if (!ok)
                why = q.lastError().text();
        }
        if (!ok || !db.commit()) {
            if (ok)
                why = db.lastError().text();
            db.rollback();
            if (error)
                *error = QStringLiteral("schema migration to version %1 failed: %2").arg(m.version).arg(why);
            return false;
        }
        schemaVersion = m.version;
    }
    return true;
}

bool SimStore::Private::prepare(std::optional<QSqlQuery> &query, const char *sql, QString *error)
{
    query.emplace(db);
    if (query->prepare(QString::fromLatin1(sql)))
        return true;
    if (error)
        *error = query->lastError().text();
    return false;
}

bool SimStore::Private::loadMeta(QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT key, value FROM meta"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    meta.clear();
    while (q.next())
        meta.insert(q.value(0).toString(), q.value(1).toString());
    return true;
}

SimStore::SimStore() : d(new Private) {}

SimStore::~SimStore()
{
    close();
}

QString SimStore::databaseFileName()
{
    return QStringLiteral("sim.sqlite");
}

int SimStore::latestSchemaVersion()
{
    return migrations().back().version;
}

bool SimStore::open(const QString &dataDir, QString *error)
{
    if (d->open || !d->connectionName.isEmpty()) {
        if (error)
            *error = QStringLiteral("the store is already open");
        return false;
    }
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("cannot open the store in %1: %2").arg(dataDir, why);
        close();
        return false;
    };
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fail(QStringLiteral("the Qt SQLite driver is not installed"));
    if (!QDir().mkpath(dataDir))
        return fail(QStringLiteral("cannot create the directory"));
    // Password hashes live here: the directory and the database (SQLite gives
    // its journal files the database's mode) are the owner's alone, also in a
    // directory an older version made.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile::setPermissions(dataDir, ownerOnly | QFileDevice::ExeOwner);
    {
        const QString dbPath = QDir(dataDir).filePath(databaseFileName());
        QFile db(dbPath);
        if (!db.exists() && db.open(QIODevice::WriteOnly))
            db.close();
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
            if (QFile::exists(dbPath + suffix))
                QFile::setPermissions(dbPath + suffix, ownerOnly);
        }
    }

    d->thread = QThread::currentThread();
    d->connectionName = QStringLiteral("kelvane-simstore-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    d->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connectionName);
    d->db.setDatabaseName(QDir(dataDir).filePath(databaseFileName()));
    if (!d->db.open())
        return fail(d->db.lastError().text());
    {
        const QVariant handle = d->db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            d->handle = *static_cast<sqlite3 *const *>(handle.constData());
    }

    QString why;
    // WAL with NORMAL sync: a write survives a crash of the simulator and costs
    // no fsync per statement, which keeps one-transaction-per-write affordable.
    if (!d->exec(QStringLiteral("PRAGMA journal_mode=WAL"), &why)
        || !d->exec(QStringLiteral("PRAGMA synchronous=NORMAL"), &why)
        // A batch's savepoint copies the pages it changes: in memory, not a
        // file that grows for the whole transaction.
        || !d->exec(QStringLiteral("PRAGMA temp_store=MEMORY"), &why) || !d->migrate(&why)
        || !d->prepare(d->putRow, "INSERT OR REPLACE INTO records (collection, id, data) VALUES (?, ?, ?)", &why)
        || !d->prepare(d->deleteRow, "DELETE FROM records WHERE collection = ? AND id = ?", &why)
        || !d->prepare(d->readRows, "SELECT id, data FROM records WHERE collection = ? ORDER BY id", &why)
        || ![&] {
               QSqlQuery probe(d->db);
               for (const char *latest : kRowKeysLatest) {
                   if (!probe.exec(QString::fromLatin1(latest))
                       && (!d->exec(QStringLiteral("DROP TABLE IF EXISTS row_keys"), &why)
                           || !d->exec(QStringLiteral("DROP TABLE IF EXISTS row_tags"), &why)))
                       return false;
               }
               // Filter and time indexes of every row (an older data folder)
               // are made again holding only the rows with their column, and
               // the scope's and channel's indexes of an older folder with
               // the flag and the type beside them.
               const std::pair<const char *, const char *> current[] = {
                       {"row_keys_time", "WHERE"},         {"row_keys_type", "WHERE"},
                       {"row_keys_status", "WHERE"},       {"row_keys_channel", "id, type)"},
                       {"row_keys_library", "WHERE"},      {"row_keys_scope", "flag)"}};
               for (const auto &[index, mark] : current) {
                   QSqlQuery old(d->db);
                   old.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"));
                   old.addBindValue(QLatin1String(index));
                   if (old.exec() && old.next() && !old.value(0).toString().contains(QLatin1String(mark))) {
                       old.finish();
                       if (!d->exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)), &why))
                           return false;
                   }
               }
               for (const char *step : kRowKeysSchema) {
                   if (!d->exec(QString::fromLatin1(step), &why))
                       return false;
               }
               return true;
           }()
        || !d->prepare(d->putKeys,
                       "INSERT OR REPLACE INTO row_keys (collection, id, time, type, status, channel, library,"
                       " other_library, scope, text, other_text, flag, unique_tags)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       &why)
        || !d->prepare(d->deleteKeys, "DELETE FROM row_keys WHERE collection = ? AND id = ?", &why)
        || !d->prepare(d->putTag, "INSERT OR IGNORE INTO row_tags (collection, tag, id) VALUES (?, ?, ?)", &why)
        || !d->prepare(d->deleteTags, "DELETE FROM row_tags WHERE collection = ? AND id = ?", &why)
        || !d->prepare(d->savepoint, "SAVEPOINT sim_write", &why)
        || !d->prepare(d->releaseSavepoint, "RELEASE sim_write", &why)
        || !d->prepare(d->rollbackToSavepoint, "ROLLBACK TO sim_write", &why)
        || !d->loadMeta(&why)) {
        return fail(why);
    }
    d->dataDir = dataDir;
    d->open = true;
    return true;
}

void SimStore::close()
{
    if (d->connectionName.isEmpty())
        return;
    d->assertThread();
    d->tables.clear();
    d->refusedTables.clear();
    d->meta.clear();
    d->putRow.reset();
    d->deleteRow.reset();
    d->readRows.reset();
    d->putKeys.reset();
    d->deleteKeys.reset();
    d->putTag.reset();
    d->deleteTags.reset();
    d->savepoint.reset();
    d->releaseSavepoint.reset();
    d->rollbackToSavepoint.reset();
    d->batches.clear();
    d->handle = nullptr;
    d->rowKeys.clear();
    d->uniqueTags.clear();
    d->counts.clear();
    if (d->transactionDepth > 0) {
        qWarning() << "sim store: closed inside a transaction; committing";
        d->db.commit();
        d->transactionDepth = 0;
    }
    d->db.close();
    // Every handle on the connection must be gone before it is removed.
    d->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->connectionName);
    d->connectionName.clear();
    d->open = false;
    d->schemaVersion = 0;
    d->dataDir.clear();
    d->thread = nullptr;
}

bool SimStore::isOpen() const
{
    return d->open;
}

QString SimStore::dataDir() const
{
    return d->dataDir;
}

int SimStore::schemaVersion() const
{
    return d->schemaVersion;
}

quint64 SimStore::writeCount() const
{
    return d->writes;
}

bool SimTables::transaction(const std::function<void()> &work)
{
    SimStore::Private *const d = static_cast<SimStore *>(this)->d.get();
    if (!d->open) {
        qWarning() << "sim store: transaction on a closed store";
        return false;
    }
    d->assertThread();
    const bool outer = d->transactionDepth == 0;
    // Without a transaction the writes still happen, each committed alone.
    const bool began = outer && d->db.transaction();
    if (outer && !began)
        qWarning() << "sim store: cannot begin a transaction:" << d->db.lastError().text();
    ++d->transactionDepth;
    auto finish = [&]() {
        --d->transactionDepth;
        if (!began)
            return outer ? false : true;
        if (d->db.commit())
            return true;
        d->counts.clear();
        qCritical() << "sim store: commit failed, memory is ahead of the disk:"
                    << d->db.lastError().text();
        d->db.rollback();
        return false;
    };
    try {
        work();
    } catch (...) {
        finish(); // what was written before the throw is kept, as in memory
        throw;
    }
    return finish();
}

QString SimStore::meta(const QString &key) const
{
    return d->meta.value(key);
}

bool SimStore::setMeta(const QString &key, const QString &value)
{
    if (!d->open)
        return false;
    d->assertThread();
    QSqlQuery q(d->db);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)"));
    q.addBindValue(key);
    q.addBindValue(value);
    if (!q.exec()) {
        qWarning() << "sim store: cannot write meta" << key << q.lastError().text();
        return false;
    }
    d->meta.insert(key, value);
    return true;
}

bool SimStore::setPassword(int userId, const QString &password)
{
    return setPasswordHash(userId, SimPasswordHash::make(password, d->passwordIterations));
}

void SimStore::setPasswordIterations(int iterations)
{
    d->passwordIterations = qMax(1, iterations);
}

int SimStore::passwordIterations() const
{
    return d->passwordIterations;
}

bool SimStore::setPasswordHash(int userId, const QString &hash)
{
    if (!d->open)
        return false;
    d->assertThread();
    QSqlQuery q(d->db);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO credentials (user_id, hash) VALUES (?, ?)"));
    q.addBindValue(userId);
    q.addBindValue(hash);
    if (!q.exec()) {
        qWarning() << "sim store: cannot store the password of user" << userId << q.lastError().text();
        return false;
    }
    return true;
}

QString SimStore::passwordHash(int userId) const
{
    if (!d->open)
        return QString();
    d->assertThread();
    QSqlQuery q(d->db);
    q.prepare(QStringLiteral("SELECT hash FROM credentials WHERE user_id = ?"));
    q.addBindValue(userId);
    if (q.exec() && q.next())
        return q.value(0).toString();
    return QString();
}

bool SimStore::checkPassword(int userId, const QString &password) const
{
    const QString stored = passwordHash(userId);
    if (stored.isEmpty()) {
        // Same cost as a real check; the result is thrown away.
        SimPasswordHash::verify(password, SimPasswordHash::decoy(d->passwordIterations));
        return false;
    }
    return SimPasswordHash::verify(password, stored);
}

bool SimStore::removePassword(int userId)
{
    if (!d->open)
        return false;
    d->assertThread();
    QSqlQuery q(d->db);
    q.prepare(QStringLiteral("DELETE FROM credentials WHERE user_id = ?"));
    q.addBindValue(userId);
    return q.exec();
}

SimTableBase &SimTables::tableOf(const QString &collection, const void *typeKey, MakeTable make)
{
    SimStore &store = static_cast<SimStore &>(*this);
    SimStore::Private *const d = store.d.get();
    bool refused = false;
    if (!d->open) {
        qCritical() << "sim store: table" << collection << "asked before the store was opened";
        Q_ASSERT_X(false, "SimStore::table", "the store is not open");
        refused = true;
    } else {
        d->assertThread();
        const auto it = d->tables.find(collection);
        if (it != d->tables.end()) {
            if (it->second->typeKey() == typeKey)
                return *it->second;
            qCritical() << "sim store: collection" << collection << "asked with two record types";
            Q_ASSERT_X(false, "SimStore::table", "one collection, two record types");
            refused = true;
        }
    }
    if (refused) {
        for (const auto &t : d->refusedTables) {
            if (t->collection() == collection && t->typeKey() == typeKey)
                return *t;
        }
    }
    std::unique_ptr<SimTableBase> table = make(refused ? nullptr : &store, collection, typeKey);
    SimTableBase &ref = *table;
    if (refused)
        d->refusedTables.push_back(std::move(table));
    else
        d->tables.emplace(ref.collection(), std::move(table));
    return ref;
}

bool SimStoreRows::putRow(const QString &collection, int id, const QByteArray &cbor)
{
    if (!d->open)
        return false;
    d->assertThread();
    ++d->writes;
    QSqlQuery &q = *d->putRow;
    q.bindValue(0, collection);
    q.bindValue(1, id);
    q.bindValue(2, cbor);
    if (!q.exec()) {
        qWarning() << "sim store: cannot write row" << id << "of" << collection << q.lastError().text();
        return false;
    }
    return true;
}

bool SimStoreRows::deleteRow(const QString &collection, int id)
{
    if (!d->open)
        return false;
    d->assertThread();
    const bool keyed = d->rowKeys.count(collection) != 0;
    // Alone: the row with its keys and tags in one transaction, or nothing.
    if (keyed && d->transactionDepth == 0)
        return deleteRows(collection, {id});
    ++d->writes;
    return d->dropRow(collection, id, keyed);
}

bool SimStore::Private::dropRow(const QString &collection, int id, bool keyed)
{
    const HeldRows held = keyed ? countsHolding(collection, {id}) : HeldRows();
    QSqlQuery &q = *deleteRow;
    q.bindValue(0, collection);
    q.bindValue(1, id);
    if (!q.exec()) {
        qWarning() << "sim store: cannot delete row" << id << "of" << collection << q.lastError().text();
        return false;
    }
    if (!keyed)
        return true;
    // The row is gone: keys left behind name no row and are skipped by the
    // lists that read them (and made again at the next start).
    forgetUniqueTags(collection, id);
    QSqlQuery &k = *deleteKeys;
    k.bindValue(0, collection);
    k.bindValue(1, id);
    if (!k.exec()) {
        qWarning() << "sim store: cannot delete the keys of row" << id << "of" << collection << k.lastError().text();
        forgetCounts(collection);
    } else {
        followCounts(collection, {id}, held);
    }
    if (rowKeys[collection].tagged)
        dropTags(collection, id);
    return true;
}

bool SimStoreRows::deleteRows(const QString &collection, const std::vector<int> &ids)
{
    if (!d->open)
        return false;
    if (ids.empty())
        return true;
    d->assertThread();
    d->writes += ids.size();
    const auto keyed = d->rowKeys.find(collection);
    const auto bindId = [&](BatchStatement &q, int pos, size_t i) { q.bindValue(pos, ids[i]); };
    const SimStore::Private::HeldRows held =
            keyed == d->rowKeys.end() ? SimStore::Private::HeldRows() : d->countsHolding(collection, ids);
    const bool ok = d->atomically([&] {
        if (!d->runBatch(Batch::DeleteRecords, collection, ids.size(), bindId))
            return false;
        if (keyed == d->rowKeys.end())
            return true;
        return d->runBatch(Batch::DeleteKeys, collection, ids.size(), bindId)
               && (!keyed->second.tagged || d->runBatch(Batch::DeleteTags, collection, ids.size(), bindId));
    });
    if (!ok) {
        d->forgetCounts(collection);
        qWarning() << "sim store:" << ids.size() << "rows of" << collection << "not deleted";
        return false;
    }
    if (keyed != d->rowKeys.end()) {
        d->followCounts(collection, ids, held);
        for (const int id : ids)
            d->forgetUniqueTags(collection, id);
    }
    return true;
}

bool SimStoreRows::putRow(const QString &collection, int id, const QByteArray &cbor, const TelvarData &record,
                      const TelvarData *previous)
{
    const auto keyed = d->rowKeys.find(collection);
    if (keyed == d->rowKeys.end())
        return putRow(collection, id, cbor);
    if (!d->open)
        return false;
    const SimRowKeys keys = keyed->second.keysOf(record);
    // The stored keys are those of the stored record: one statement, the row.
    if (previous && sameKeys(keys, keyed->second.keysOf(*previous)))
        return putRow(collection, id, cbor);
    // Both or neither: a row without its keys would be missing from its lists.
    const bool ok = d->atomically([&] { return putRow(collection, id, cbor) && d->writeKeys(collection, id, keys); },
                                  [&] {
                                      // What the row held before, written back.
                                      const bool undone = previous
                                              ? putRow(collection, id, previous->toCbor())
                                                        && d->writeKeys(collection, id, keyed->second.keysOf(*previous))
                                              : d->dropRow(collection, id, true);
                                      if (!undone)
                                          qCritical() << "sim store: row" << id << "of" << collection
                                                      << "half written; its keys are made again at the next start";
                                  });
    if (!ok) {
        // The tags held in memory may have followed the undone write.
        d->uniqueTags.erase(collection);
        d->forgetCounts(collection);
        qWarning() << "sim store: row" << id << "of" << collection << "not written with its keys";
    }
    return ok;
}

bool SimStoreRows::putRows(const QString &collection, const std::vector<SimRowWrite> &rows)
{
    if (!d->open)
        return false;
    if (rows.empty())
        return true;
    d->assertThread();
    d->writes += rows.size();
    const auto keyed = d->rowKeys.find(collection);
    // The keys of new rows, and of updated ones whose keys changed.
    std::vector<std::pair<int, SimRowKeys>> keys;
    std::vector<int> replaced;
    if (keyed != d->rowKeys.end()) {
        keys.reserve(rows.size());
        for (const SimRowWrite &row : rows) {
            SimRowKeys k = keyed->second.keysOf(*row.record);
            if (row.previous) {
                if (sameKeys(k, keyed->second.keysOf(*row.previous)))
                    continue;
                replaced.push_back(row.id);
            }
            keys.emplace_back(row.id, std::move(k));
        }
    }
    const bool ok = d->atomically([&] {
        return d->runBatch(Batch::Records, collection, rows.size(),
                           [&](BatchStatement &q, int pos, size_t i) {
                               q.bindValue(pos, rows[i].id);
                               q.bindKept(pos + 1, rows[i].cbor);
                           })
               && (keys.empty() || d->writeKeysBatch(collection, keys, replaced));
    });
    if (!ok) {
        d->forgetCounts(collection);
        qWarning() << "sim store:" << rows.size() << "rows of" << collection << "not written";
        return false;
    }
    // The tags held in memory follow once the rows are written.
    const auto mirror = d->uniqueTags.find(collection);
    if (mirror != d->uniqueTags.end()) {
        for (const int id : replaced)
            d->forgetUniqueTags(collection, id);
        for (const auto &[id, k] : keys) {
            for (const QString &tag : k.tags) {
                if (SimStore::Private::isUniqueTag(tag) && mirror->second.ids[tag].insert(id).second)
                    mirror->second.ofRow[id].push_back(tag);
            }
        }
    }
    return true;
}

void SimStore::setRowKeysErased(const QString &collection, int version,
                                std::function<SimRowKeys(const TelvarData &)> keysOf)
{
    Q_ASSERT_X(d->tables.count(collection) == 0, "SimStore::setRowKeys", "keys given after the table was loaded");
    d->rowKeys[collection] = {version, std::move(keysOf)};
}

bool SimStore::hasRowKeys(const QString &collection) const
{
    return d->rowKeys.count(collection) != 0;
}

void SimStoreRows::checkRowKeys(const QString &collection, int rows,
                            const std::function<void(const std::function<void(int, const TelvarData &)> &)> &visitAll)
{
    const auto keyed = d->rowKeys.find(collection);
    if (keyed == d->rowKeys.end() || !d->open)
        return;
    // The collection's keys version and the form the store writes keys in
    // (a store of another form makes them again, either way).
    const QString version = QStringLiteral("%1/%2").arg(keyed->second.version).arg(kRowKeysForm);
    int stored = -1;
    {
        QSqlQuery q(d->db);
        q.prepare(QStringLiteral("SELECT COUNT(*), COUNT(time) FROM row_keys WHERE collection = ?"));
        q.addBindValue(collection);
        if (q.exec() && q.next()) {
            stored = q.value(0).toInt();
            keyed->second.untimed = q.value(1).toInt() < stored;
        }
    }
    if (stored == rows && m_store.meta(rowKeysMetaKey(collection)) == version) {
        QSqlQuery q(d->db);
        q.prepare(QStringLiteral("SELECT 1 FROM row_tags WHERE collection = ? LIMIT 1"));
        q.addBindValue(collection);
        keyed->second.tagged = !q.exec() || q.next();
        return;
    }
    // A failure here leaves the keys incomplete; the count no longer matches,
    // so the next load tries again.
    d->forgetCounts(collection);
    transaction([&] {
        QSqlQuery q(d->db);
        q.prepare(QStringLiteral("DELETE FROM row_keys WHERE collection = ?"));
        q.addBindValue(collection);
        bool ok = q.exec();
        q.prepare(QStringLiteral("DELETE FROM row_tags WHERE collection = ?"));
        q.addBindValue(collection);
        ok = ok && q.exec();
        d->uniqueTags.erase(collection);
        keyed->second.tagged = false;
        keyed->second.untimed = false;
        visitAll([&](int id, const TelvarData &record) {
            ok = ok && d->writeKeys(collection, id, keyed->second.keysOf(record));
        });
        if (ok)
            m_store.setMeta(rowKeysMetaKey(collection), version);
    });
}

void SimStore::Private::filterOf(const SimRowQuery &query, QString &from, QString &where, QVariantList &binds)
{
    from = QStringLiteral("row_keys k");
    if (!query.joinCollection.isEmpty()) {
        from += QStringLiteral(" LEFT JOIN row_keys j ON j.collection = ? AND j.id = k.id");
        binds << query.joinCollection;
    }
    where = QStringLiteral("k.collection = ?");
    binds << query.collection;
    // True of every row of such a collection; it lets the time index, which
    // holds rows with a time alone, answer the list.
    const auto keyed = rowKeys.find(query.collection);
    if (keyed != rowKeys.end() && !keyed->second.untimed)
        where += QStringLiteral(" AND k.time IS NOT NULL");
    if (query.id) {
        where += QStringLiteral(" AND k.id = ?");
        binds << *query.id;
    }
    if (!query.timeFrom.isEmpty()) {
        where += QStringLiteral(" AND k.time >= ?");
        binds << query.timeFrom;
    }
    if (!query.timeTo.isEmpty()) {
        where += QStringLiteral(" AND k.time <= ?");
        binds << query.timeTo;
    }
    if (query.types)
        where += intList(QStringLiteral("k.type"), *query.types);
    if (query.statuses)
        where += intList(QStringLiteral("k.status"), *query.statuses);
    if (query.statusNot)
        where += QStringLiteral(" AND (k.status IS NULL OR k.status <> %1)").arg(*query.statusNot);
    if (query.channels)
        where += textList(QStringLiteral("k.channel"), *query.channels, binds);
    if (query.libraries)
        where += intList(QStringLiteral("k.library"), *query.libraries);
    if (query.otherLibraries)
        where += intList(QStringLiteral("k.other_library"), *query.otherLibraries);
    if (query.scopes)
        where += intList(QStringLiteral("k.scope"), *query.scopes);
    if (!query.textContains.isEmpty()) {
        where += QStringLiteral(" AND instr(lower(k.text), lower(?)) > 0");
        binds << query.textContains;
    }
    if (!query.otherTextContains.isEmpty()) {
        where += QStringLiteral(" AND instr(lower(k.other_text), lower(?)) > 0");
        binds << query.otherTextContains;
    }
    if (query.flags)
        where += intList(QStringLiteral("k.flag"), *query.flags);
    if (query.tags) {
        // The collection's own tags from their table, the unique keys' from
        // memory (they ride in the keys).
        std::vector<QString> own;
        std::vector<qint64> ids;
        for (const QString &tag : *query.tags) {
            if (!isUniqueTag(tag)) {
                own.push_back(tag);
                continue;
            }
            if (const UniqueTags *mirror = uniqueTagsOf(query.collection)) {
                const auto found = mirror->ids.find(tag);
                if (found != mirror->ids.end())
                    ids.insert(ids.end(), found->second.begin(), found->second.end());
            }
        }
        QString tagged;
        if (!own.empty() || ids.empty()) {
            tagged = QStringLiteral("k.id IN (SELECT t.id FROM row_tags t WHERE t.collection = ?");
            binds << query.collection;
            tagged += textList(QStringLiteral("t.tag"), own, binds) + QLatin1Char(')');
        }
        if (!ids.empty()) {
            // " AND k.id IN (...)" without its " AND ".
            const QString byId = intList(QStringLiteral("k.id"), ids).mid(5);
            tagged = tagged.isEmpty() ? byId : tagged + QStringLiteral(" OR ") + byId;
        }
        where += QStringLiteral(" AND (") + tagged + QLatin1Char(')');
    }
    if (!query.joinCollection.isEmpty()) {
        if (query.joinLibraries)
            where += intList(QStringLiteral("j.library"), *query.joinLibraries);
        if (query.joinOtherLibraries)
            where += intList(QStringLiteral("j.other_library"), *query.joinOtherLibraries);
        if (query.joinStatus)
            where += QStringLiteral(" AND j.status = %1").arg(*query.joinStatus);
        if (query.joinStatusNot)
            where += QStringLiteral(" AND (j.status IS NULL OR j.status <> %1)").arg(*query.joinStatusNot);
    }
}

bool SimStore::Private::run(QSqlQuery &q, const QString &sql, const QVariantList &binds)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        qWarning() << "sim store: cannot prepare a query on the keys:" << q.lastError().text();
        return false;
    }
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << "sim store: query on the keys failed:" << q.lastError().text();
        return false;
    }
    return true;
}

void SimStore::Private::dropTemps()
{
    if (tempLists == 0)
        return;
    QSqlQuery drop(db);
    for (int n = tempLists; n > 0; --n) {
        drop.exec(QStringLiteral("DROP TABLE IF EXISTS temp.q_int_%1").arg(n));
        drop.exec(QStringLiteral("DROP TABLE IF EXISTS temp.q_text_%1").arg(n));
    }
    tempLists = 0;
}

bool SimStore::Private::readPage(const SimRowQuery &query, const QString &from, const QString &where,
                                 const QVariantList &binds, const QString &countKey, SimIdPage &page)
{
    // The list's order, newest first unless asked otherwise: a row's place
    // is its (time, id), so a page may be read from either end and hold
    // exactly the rows an offset from the start gives; from a neighbour's
    // edge only in a collection whose rows all have a time (a comparison
    // with no time has no answer).
    const bool timeDown = !query.oldestFirst;
    const bool idDown = !(query.oldestFirst || query.tiesOldestFirst);
    const qint64 offset = qint64(page.pageNo - 1) * page.pageSize;
    const int rows = int(std::min<qint64>(page.pageSize, page.totalCount - offset));
    const auto keyed = rowKeys.find(query.collection);
    const bool ordered = keyed != rowKeys.end() && !keyed->second.untimed;
    KeptCount *kept = nullptr;
    if (ordered && !countKey.isEmpty()) {
        const auto found = counts.find(countKey);
        if (found != counts.end())
            kept = &found.value();
    }
    const auto edgesOf = [&](int pageNo) -> const PageEdges * {
        if (!kept)
            return nullptr;
        const auto found =
                kept->edges.constFind(edgeKey(pageNo, page.pageSize, query.oldestFirst, query.tiesOldestFirst));
        return found == kept->edges.constEnd() ? nullptr : &found.value();
    };
    // Rows after (time, id) in the order of (down, idsDown): the time's
    // bound is the index's range, the rows of the edge's own time the only
    // ones tested one by one.
    QString keyset;
    QVariantList keysetBinds;
    const auto after = [&](bool down, bool idsDown, const QString &time, int id) {
        keyset = QStringLiteral(" AND k.time %1 ? AND (k.time %2 ? OR k.id %3 ?)")
                         .arg(QLatin1String(down ? "<=" : ">="), QLatin1String(down ? "<" : ">"),
                              QLatin1String(idsDown ? "<" : ">"));
        keysetBinds << time << time << id;
    };
    bool reversed = false;
    qint64 skip = offset;
    const PageEdges *previous = ordered ? edgesOf(page.pageNo - 1) : nullptr;
    const PageEdges *next = ordered && !previous ? edgesOf(page.pageNo + 1) : nullptr;
    if (previous) {
        after(timeDown, idDown, previous->lastTime, previous->lastId);
        skip = 0;
    } else if (next) {
        reversed = true;
        after(!timeDown, !idDown, next->firstTime, next->firstId);
        skip = 0;
    } else if (page.totalCount - offset - rows < offset) {
        // Nearer the end: counted from there, the rows read backwards (the
        // order reversed whole, rows without a time included, is the same
        // list from its other end).
        reversed = true;
        skip = page.totalCount - offset - rows;
    }
    // A page read forwards or before its neighbour is a whole page at most;
    // one counted from the end holds what the count leaves for it.
    const int limit = reversed && !next ? rows : page.pageSize;
    const bool down = reversed ? !timeDown : timeDown;
    const bool idsDown = reversed ? !idDown : idDown;
    const QString sql = QStringLiteral("SELECT k.id, k.time FROM %1 WHERE %2%3 ORDER BY k.time %4, k.id %5 LIMIT %6"
                                       " OFFSET %7")
                                .arg(from, where, keyset, QLatin1String(down ? "DESC" : "ASC"),
                                     QLatin1String(idsDown ? "DESC" : "ASC"))
                                .arg(limit)
                                .arg(skip);
    QSqlQuery q(db);
    if (!run(q, sql, binds + keysetBinds))
        return false;
    std::vector<QString> times;
    page.ids.reserve(size_t(limit));
    while (q.next()) {
        page.ids.push_back(q.value(0).toInt());
        if (kept)
            times.push_back(q.value(1).toString());
    }
    if (reversed) {
        std::reverse(page.ids.begin(), page.ids.end());
        std::reverse(times.begin(), times.end());
    }
    if (kept && !page.ids.empty()) {
        if (kept->edges.size() >= kMaxEdges)
            kept->edges.clear();
        kept->edges.insert(edgeKey(page.pageNo, page.pageSize, query.oldestFirst, query.tiesOldestFirst),
                           PageEdges{times.front(), page.ids.front(), times.back(), page.ids.back()});
    }
    return true;
}

SimIdPage SimStore::queryPage(const SimRowQuery &query)
{
    SimIdPage page;
    page.pageNo = qMax(query.pageNo, 1);
    if (!d->open || !d->rowKeys.count(query.collection)) {
        qWarning() << "sim store: paged query on" << query.collection << "which has no keys";
        page.ok = false;
        return page;
    }
    d->assertThread();
    QVariantList binds;
    QString from;
    QString where;
    d->filterOf(query, from, where, binds);
    const auto run = [&](QSqlQuery &q, const QString &sql) { return d->run(q, sql, binds); };
    // Conditions naming a temporary list are not kept: its name is reused.
    // Nor are those counted inside a transaction, which may yet roll back.
    QString countKey;
    if (d->tempLists == 0 && d->transactionDepth == 0) {
        countKey = from + QLatin1Char('\x1f') + where;
        for (const QVariant &v : binds)
            countKey += QLatin1Char('\x1f') + QString::number(v.type()) + QLatin1Char(':') + v.toString();
    }
    const auto known = countKey.isEmpty() ? d->counts.constEnd() : d->counts.constFind(countKey);
    if (known != d->counts.constEnd()) {
        page.totalCount = known->total;
    } else {
        QSqlQuery q(d->db);
        if (!run(q, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(from, where)) || !q.next()) {
            page.ok = false;
        } else {
            page.totalCount = q.value(0).toInt();
            if (!countKey.isEmpty()) {
                if (d->counts.size() >= Private::kMaxCounts)
                    d->counts.clear();
                Private::KeptCount kept{page.totalCount, query.collection, query.joinCollection, {}, {}, {}, {}};
                // A tag's ids are read from memory into the conditions: a
                // row written later would not be among them.
                if (!query.tags) {
                    kept.holdsSql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND k.id = ? LIMIT 1").arg(from, where);
                    kept.holdsBinds = binds;
                }
                d->counts.insert(countKey, kept);
            }
        }
    }
    page.pageSize = query.pageSize > 0 ? query.pageSize : page.totalCount;
    if (page.ok && page.totalCount > 0) {
        page.pageCount = int((qint64(page.totalCount) + page.pageSize - 1) / page.pageSize);
        if (page.pageNo <= page.pageCount)
            page.ok = d->readPage(query, from, where, binds, countKey, page);
    }
    d->dropTemps();
    return page;
}

std::vector<SimRowCount> SimStore::countRows(const SimRowQuery &query, const SimRowGrouping &by)
{
    std::vector<SimRowCount> out;
    if (!d->open || !d->rowKeys.count(query.collection)) {
        qWarning() << "sim store: counts of" << query.collection << "which has no keys";
        return out;
    }
    d->assertThread();
    QVariantList binds;
    QString from;
    QString where;
    d->filterOf(query, from, where, binds);
    // Grouped in SQLite over the indexed keys: the rows are never read.
    const int prefix = qBound(0, by.timePrefix, 19);
    QStringList columns;
    QStringList groups;
    const auto column = [&](bool grouped, const QString &expression, const QString &none) {
        columns << (grouped ? expression : none);
        if (grouped)
            groups << expression;
    };
    column(prefix > 0, QStringLiteral("substr(k.time, 1, %1)").arg(prefix), QStringLiteral("''"));
    column(by.type, QStringLiteral("k.type"), QStringLiteral("0"));
    column(by.scope, QStringLiteral("k.scope"), QStringLiteral("0"));
    column(by.channel, QStringLiteral("k.channel"), QStringLiteral("''"));
    column(by.flag, QStringLiteral("k.flag"), QStringLiteral("0"));
    column(by.status, QStringLiteral("k.status"), QStringLiteral("0"));
    column(by.library, QStringLiteral("k.library"), QStringLiteral("0"));
    QString sql = QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %3")
                          .arg(columns.join(QStringLiteral(", ")), from, where);
    if (!groups.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
    QSqlQuery q(d->db);
    if (d->run(q, sql, binds)) {
        while (q.next()) {
            SimRowCount c;
            c.time = q.value(0).toString();
            c.type = q.value(1).toLongLong();
            c.scope = q.value(2).toLongLong();
            c.channel = q.value(3).toString();
            c.flag = q.value(4).toLongLong();
            c.status = q.value(5).toLongLong();
            c.library = q.value(6).toLongLong();
            c.count = q.value(7).toLongLong();
            if (c.count > 0) // the one row of a count without groups may be empty
                out.push_back(std::move(c));
        }
    }
    q.finish();
    d->dropTemps();
    return out;
}

std::vector<int> SimStore::idsTagged(const QString &collection, const QString &tag, int limit)
{
    std::vector<int> ids;
    if (!d->open)
        return ids;
    d->assertThread();
    if (Private::isUniqueTag(tag)) {
        if (const Private::UniqueTags *mirror = d->uniqueTagsOf(collection)) {
            const auto found = mirror->ids.find(tag);
            if (found != mirror->ids.end()) {
                for (const int id : found->second) {
                    if (limit > 0 && int(ids.size()) >= limit)
                        break;
                    ids.push_back(id);
                }
            }
            return ids;
        }
    }
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    QString sql = QStringLiteral("SELECT id FROM row_tags WHERE collection = ? AND tag = ? ORDER BY id");
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    if (!d->run(q, sql, {collection, tag}))
        return ids;
    while (q.next())
        ids.push_back(q.value(0).toInt());
    return ids;
}

std::map<QString, int> SimStore::firstIdsTagged(const QString &collection, const std::vector<QString> &tags)
{
    std::map<QString, int> found;
    if (!d->open || tags.empty())
        return found;
    d->assertThread();
    if (std::all_of(tags.begin(), tags.end(), Private::isUniqueTag)) {
        if (const Private::UniqueTags *mirror = d->uniqueTagsOf(collection)) {
            for (const QString &tag : tags) {
                const auto it = mirror->ids.find(tag);
                if (it != mirror->ids.end() && !it->second.empty())
                    found.emplace(tag, *it->second.begin());
            }
            return found;
        }
    }
    // Within SQLite's bound on a statement's parameters.
    constexpr size_t kChunk = 500;
    for (size_t from = 0; from < tags.size(); from += kChunk) {
        const size_t n = std::min(kChunk, tags.size() - from);
        const QString sql = tagsGroupedQuery(QStringLiteral("MIN(id)"), n);
        const QVariantList binds = tagsGroupedBinds(collection, tags, from, n);
        QSqlQuery q(d->db);
        q.setForwardOnly(true);
        if (!d->run(q, sql, binds))
            return found;
        while (q.next())
            found.emplace(q.value(0).toString(), q.value(1).toInt());
    }
    return found;
}

std::map<QString, qint64> SimStore::countTagged(const QString &collection, const std::vector<QString> &tags)
{
    std::map<QString, qint64> counts;
    if (!d->open || tags.empty())
        return counts;
    d->assertThread();
    // The unique keys' from memory, the others from their index.
    std::vector<QString> own;
    own.reserve(tags.size());
    for (const QString &tag : tags) {
        if (!Private::isUniqueTag(tag)) {
            own.push_back(tag);
        } else if (const Private::UniqueTags *mirror = d->uniqueTagsOf(collection)) {
            const auto it = mirror->ids.find(tag);
            if (it != mirror->ids.end() && !it->second.empty())
                counts[tag] = qint64(it->second.size());
        }
    }
    // Within SQLite's bound on a statement's parameters.
    constexpr size_t kChunk = 500;
    for (size_t from = 0; from < own.size(); from += kChunk) {
        const size_t n = std::min(kChunk, own.size() - from);
        const QString sql = tagsGroupedQuery(QStringLiteral("COUNT(*)"), n);
        const QVariantList binds = tagsGroupedBinds(collection, own, from, n);
        QSqlQuery q(d->db);
        q.setForwardOnly(true);
        if (!d->run(q, sql, binds))
            return counts;
        while (q.next())
            counts[q.value(0).toString()] += q.value(1).toLongLong();
    }
    return counts;
}

void SimStoreRows::readRows(const QString &collection, const std::function<void(int, const QByteArray &)> &visit)
{
    if (!d->open)
        return;
    d->assertThread();
    QSqlQuery &q = *d->readRows;
    q.bindValue(0, collection);
    if (!q.exec()) {
        qWarning() << "sim store: cannot read" << collection << q.lastError().text();
        return;
    }
    while (q.next())
        visit(q.value(0).toInt(), q.value(1).toByteArray());
    q.finish(); // ends the read so the next write is not held back by it
}

namespace {

// A connection of its own to a backup file, gone with the object. Queries on
// it must end before it does.
class BackupConnection
{
public:
    BackupConnection(const QString &file, bool readOnly)
        : m_name(QStringLiteral("kelvane-simbackup-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(file);
        if (readOnly)
            m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_open = m_db.open();
    }
    ~BackupConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    QSqlDatabase &db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
};

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// "?, ?, ?" for n values.
QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

bool execBound(QSqlQuery &q, const QString &sql, const QStringList &values, QString *error)
{
    if (!q.prepare(sql))
        return fail(error, q.lastError().text());
    for (const QString &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return fail(error, q.lastError().text());
    return true;
}

} // namespace

bool SimStore::backupTo(const QString &file, const QStringList &collections, QString *error)
{
    if (!d->open)
        return fail(error, QStringLiteral("the store is not open"));
    d->assertThread();
    if (d->transactionDepth > 0)
        return fail(error, QStringLiteral("a backup cannot run inside a transaction"));
    if (QFileInfo::exists(file))
        return fail(error, QStringLiteral("the backup file exists already"));
    {
        QSqlQuery q(d->db);
        if (!execBound(q, QStringLiteral("VACUUM INTO ?"), {file}, error))
            return false;
    }
    bool ok = true;
    {
        BackupConnection copy(file, false);
        ok = copy.isOpen();
        if (!ok) {
            fail(error, copy.db().lastError().text());
        } else {
            QSqlQuery q(copy.db());
            // One plain file, without a write-ahead log beside it.
            ok = execBound(q, QStringLiteral("PRAGMA journal_mode=DELETE"), {}, error);
            if (ok && !collections.isEmpty()) {
                ok = execBound(q, QStringLiteral("DELETE FROM credentials"), {}, error)
                     && execBound(q,
                                  QStringLiteral("DELETE FROM records WHERE collection NOT IN (%1)")
                                          .arg(placeholders(collections.size())),
                                  collections, error)
                     && execBound(q, QStringLiteral("VACUUM"), {}, error);
            }
        }
    }
    if (!ok)
        QFile::remove(file);
    return ok;
}

bool SimStore::inspectBackup(const QString &file, QHash<QString, QString> *meta, QString *error) const
{
    if (!d->open)
        return fail(error, QStringLiteral("the store is not open"));
    if (!QFileInfo(file).isFile())
        return fail(error, QStringLiteral("no such file"));
    BackupConnection backup(file, true);
    if (!backup.isOpen())
        return fail(error, QStringLiteral("not a database"));
    QSqlQuery q(backup.db());
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next()
        || q.value(0).toString() != QLatin1String("ok"))
        return fail(error, QStringLiteral("the database is damaged"));
    // Only the store's own tables: no views or triggers that a restore's
    // reads could run.
    if (!q.exec(QStringLiteral("SELECT type, name FROM sqlite_master")))
        return fail(error, QStringLiteral("not a database"));
    QStringList tables;
    while (q.next()) {
        const QString type = q.value(0).toString();
        if (type == QLatin1String("view") || type == QLatin1String("trigger"))
            return fail(error, QStringLiteral("the database holds views or triggers"));
        if (type == QLatin1String("table"))
            tables << q.value(1).toString();
    }
    for (const char *name : {"records", "credentials", "meta", "schema_version"}) {
        if (!tables.contains(QLatin1String(name)))
            return fail(error, QStringLiteral("the database has no table %1").arg(QLatin1String(name)));
    }
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM schema_version")) || !q.next())
        return fail(error, QStringLiteral("no schema version"));
    const int version = q.value(0).toInt();
    if (version != d->schemaVersion)
        return fail(error, QStringLiteral("schema version %1, this store has %2").arg(version).arg(d->schemaVersion));
    if (meta) {
        meta->clear();
        if (!q.exec(QStringLiteral("SELECT key, value FROM meta")))
            return fail(error, q.lastError().text());
        while (q.next())
            meta->insert(q.value(0).toString(), q.value(1).toString());
    }
    return true;
}

bool SimStore::restoreFrom(const QString &file, const QStringList &collections, QString *error)
{
    if (!inspectBackup(file, nullptr, error))
        return false;
    d->assertThread();
    if (d->transactionDepth > 0)
        return fail(error, QStringLiteral("a restore cannot run inside a transaction"));
    ++d->writes;
    // The restored tags are read again on their next lookup, and whether
    // rows lack a time when their tables load; no list keeps its count.
    d->uniqueTags.clear();
    d->counts.clear();
    for (auto &keyed : d->rowKeys)
        keyed.second.untimed = true;
    // Statements still holding a read would keep the attach from going away.
    d->finishStatements();
    {
        QSqlQuery attach(d->db);
        if (!execBound(attach, QStringLiteral("ATTACH DATABASE ? AS restore_src"), {file}, error))
            return false;
    }
    bool ok = d->db.transaction();
    if (!ok)
        fail(error, d->db.lastError().text());
    if (ok) {
        QSqlQuery q(d->db);
        if (collections.isEmpty()) {
            ok = execBound(q, QStringLiteral("DELETE FROM row_keys"), {}, error)
                 && execBound(q, QStringLiteral("DELETE FROM row_tags"), {}, error)
                 && execBound(q, QStringLiteral("DELETE FROM records"), {}, error)
                 && execBound(q, QStringLiteral("INSERT INTO records (collection, id, data)"
                                                " SELECT collection, id, data FROM restore_src.records"), {}, error)
                 && execBound(q, QStringLiteral("DELETE FROM credentials"), {}, error)
                 && execBound(q, QStringLiteral("INSERT INTO credentials (user_id, hash)"
                                                " SELECT user_id, hash FROM restore_src.credentials"), {}, error)
                 && execBound(q, QStringLiteral("DELETE FROM meta"), {}, error)
                 && execBound(q, QStringLiteral("INSERT INTO meta (key, value)"
                                                " SELECT key, value FROM restore_src.meta"), {}, error);
        } else {
            const QString in = placeholders(collections.size());
            // Their keys are made again from the restored rows when their tables load.
            ok = execBound(q, QStringLiteral("DELETE FROM row_keys WHERE collection IN (%1)").arg(in), collections,
                           error)
                 && execBound(q, QStringLiteral("DELETE FROM row_tags WHERE collection IN (%1)").arg(in),
                              collections, error)
                 && execBound(q, QStringLiteral("DELETE FROM records WHERE collection IN (%1)").arg(in), collections,
                              error)
                 && execBound(q, QStringLiteral("INSERT INTO records (collection, id, data)"
                                                " SELECT collection, id, data FROM restore_src.records"
                                                " WHERE collection IN (%1)").arg(in),
                              collections, error);
        }
        q.finish();
        if (ok && !d->db.commit()) {
            ok = fail(error, d->db.lastError().text());
            d->db.rollback();
        } else if (!ok) {
            d->db.rollback();
        }
    }
    {
        QSqlQuery detach(d->db);
        if (!detach.exec(QStringLiteral("DETACH DATABASE restore_src")))
            qWarning() << "sim store: cannot detach the backup:" << detach.lastError().text();
    }
    if (!ok)
        return false;
    // The tables are read again from the restored rows on their next use.
    d->counts.clear();
    d->tables.clear();
    d->refusedTables.clear();
    QString why;
    if (!d->loadMeta(&why))
        qWarning() << "sim store: cannot read the restored meta values:" << why;
    return true;
}
