#pragma once

// The store's database: the connection, its statements and the keys'
// helpers, shared by the store's sources (simstore.cpp: opening, meta,
// transactions and passwords; simstorerows.cpp: rows, keys and tags;
// simstorequery.cpp: pages, counts and tags asked; simstorebackup.cpp:
// backups). Read by those alone.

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

namespace simstoredb {

inline QAtomicInt connectionCounter;

// The paged lists' keys (simrowkeys.h). Not a migration: the table holds
// nothing of its own, only what the rows give, and is made again from them
// whenever it does not match (SimStore::checkRowKeys), so a data folder of
// any version gains it and a backup of any version restores without it.
inline const char *const kRowKeysSchema[] = {
    // The time has no declared type: a plain time is kept as a number
    // (timeNumber), any other time as its text.
    "CREATE TABLE IF NOT EXISTS row_keys (collection TEXT NOT NULL, id INTEGER NOT NULL,"
    " time, type INTEGER, status INTEGER, channel TEXT, library INTEGER, other_library INTEGER,"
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
inline const char *const kRowKeysLatest[] = {"SELECT flag, unique_tags FROM row_keys LIMIT 0",
                                      "SELECT tag FROM row_tags LIMIT 0"};

inline bool isUniqueTag(const QString &tag)
{
    return tag.startsWith(QChar(0x1f));
}

// The unique keys' tags of a row as its keys' unique_tags hold them, each
// as its length, a colon and the tag (a key's text may hold any character);
// empty (NULL) for none.
inline QString uniqueTagsText(const std::vector<QString> &tags)
{
    QString text;
    for (const QString &tag : tags) {
        if (isUniqueTag(tag))
            text += QString::number(tag.size()) + QLatin1Char(':') + tag;
    }
    return text;
}

template<class Visit>
inline void forEachUniqueTag(const QString &text, Visit visit)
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
// row's keys, 3 since plain times are numbers (a store of form 2 has its
// times turned into numbers in place when it opens: convertTimeKeys). A
// store whose keys are of another form, older or newer, makes them again
// from the rows.
constexpr int kRowKeysForm = 3;

// A plain time, "yyyy-MM-dd", "yyyy-MM-dd hh", "yyyy-MM-dd hh:mm" or
// "yyyy-MM-dd hh:mm:ss", is kept in the keys as one number: its digits
// padded to the second (yyyyMMddhhmmss), times four, plus its form (0 a
// day, 1 an hour, 2 a minute, 3 a second). These numbers sort exactly as
// the texts do, whatever forms a collection mixes, and an index entry holds
// six bytes for the time where the text held nineteen. Any other time (a
// number key, a time and an id as one key) stays text, which SQLite sorts
// after every number.
constexpr char kTimeForm[] = "0000-00-00 00:00:00";
constexpr int kTimeFormLength = 19;

// How many leading characters of text follow the plain time's form.
inline int timeFormMatch(const QString &text)
{
    const int n = std::min(int(text.size()), kTimeFormLength);
    for (int i = 0; i < n; ++i) {
        const ushort c = text.at(i).unicode();
        if (kTimeForm[i] == '0' ? (c < '0' || c > '9') : c != ushort(kTimeForm[i]))
            return i;
    }
    return n;
}

inline bool isTimeFormLength(int n)
{
    return n == 10 || n == 13 || n == 16 || n == 19;
}

// The number of a plain time; nullopt for any other text.
inline std::optional<qint64> timeNumber(const QString &text)
{
    const int n = int(text.size());
    if (!isTimeFormLength(n) || timeFormMatch(text) < n)
        return std::nullopt;
    qint64 digits = 0;
    for (int i = 0; i < kTimeFormLength; ++i) {
        if (kTimeForm[i] == '0')
            digits = digits * 10 + (i < n ? text.at(i).unicode() - '0' : 0);
    }
    return digits * 4 + (n - 10) / 3;
}

// The text of a time's number.
inline QString timeText(qint64 number)
{
    QString text = QString::fromLatin1(kTimeForm);
    qint64 digits = number / 4;
    for (int i = kTimeFormLength - 1; i >= 0; --i) {
        if (kTimeForm[i] == '0') {
            text[i] = QChar(ushort('0' + digits % 10));
            digits /= 10;
        }
    }
    return text.left(10 + 3 * int(number % 4));
}

// A time as the keys hold it: its number, or the text itself; NULL for none.
inline QVariant timeValue(const QString &time)
{
    if (time.isEmpty())
        return QVariant(QVariant::String);
    if (const std::optional<qint64> number = timeNumber(time))
        return QVariant(*number);
    return QVariant(time);
}

// The number of the first plain time at or after bound (from) or of the last
// at or before it, in the texts' order: a list's bounds on a collection of
// numbered times. nullopt when no plain time is on that side of bound.
inline std::optional<qint64> timeBoundNumber(const QString &bound, bool from)
{
    if (const std::optional<qint64> exact = timeNumber(bound))
        return exact;
    const int matched = timeFormMatch(bound);
    if (!from && matched == kTimeFormLength)
        return timeNumber(bound.left(kTimeFormLength)); // a longer text just after a second
    // The nearest is bound's first j characters (those that follow the form),
    // one other character, then the least or the greatest of the form: try
    // each j, character and form length.
    std::optional<QString> best;
    const auto consider = [&](const QString &candidate) {
        if ((from ? candidate >= bound : candidate <= bound)
            && (!best || (from ? candidate < *best : candidate > *best)))
            best = candidate;
    };
    for (const int n : {10, 13, 16, 19}) {
        const int kept = std::min(matched, n);
        if (kept == n)
            consider(bound.left(n));
        for (int j = 0; j <= kept && j < n; ++j) {
            QString candidate = bound.left(j);
            candidate.reserve(n);
            for (int i = j; i < n; ++i)
                candidate += QLatin1Char(kTimeForm[i] == '0' ? (from ? '0' : '9') : kTimeForm[i]);
            if (kTimeForm[j] != '0') {
                consider(candidate);
                continue;
            }
            for (char c = '0'; c <= '9'; ++c) {
                candidate[j] = QLatin1Char(c);
                consider(candidate);
            }
        }
    }
    if (!best)
        return std::nullopt;
    return timeNumber(*best);
}

inline QString rowKeysMetaKey(const QString &collection)
{
    return QStringLiteral("row_keys/") + collection;
}

inline QVariant optionalValue(const std::optional<qint64> &v)
{
    return v ? QVariant(*v) : QVariant(QVariant::LongLong);
}

inline QVariant textValue(const QString &v)
{
    return v.isEmpty() ? QVariant(QVariant::String) : QVariant(v);
}

// A query of one aggregate per tag over n of a collection's tags, and its
// binds: the collection, then tags[from] to tags[from + n - 1].
inline QString tagsGroupedQuery(const QString &aggregate, size_t n)
{
    QString sql = QStringLiteral("SELECT tag, ") + aggregate
            + QStringLiteral(" FROM row_tags WHERE collection = ? AND tag IN (?");
    sql.reserve(sql.size() + int(n) * 3);
    for (size_t i = 1; i < n; ++i)
        sql += QStringLiteral(", ?");
    sql += QStringLiteral(") GROUP BY tag");
    return sql;
}

inline QVariantList tagsGroupedBinds(const QString &collection, const std::vector<QString> &tags, size_t from, size_t n)
{
    QVariantList binds{collection};
    binds.reserve(int(n) + 1);
    for (size_t i = from; i < from + n; ++i)
        binds.push_back(tags[i]);
    return binds;
}

// Whether two rows' keys are the same: then an update writes neither keys
// nor tags again. Tags in any order.
inline bool sameKeys(const SimRowKeys &a, const SimRowKeys &b)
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

inline const BatchShape &shapeOf(Batch kind)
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

inline QString batchSql(Batch kind, int n)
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
    // A time as the keys hold it (timeValue).
    void bindTime(int pos, const QString &time)
    {
        if (const std::optional<qint64> number = timeNumber(time))
            sqlite3_bind_int64(m_stmt, pos + 1, *number);
        else
            bindTextOrNull(pos, time);
    }
    void bindTextOrNull(int pos, const QString &text)
    {
        if (text.isEmpty())
            sqlite3_bind_null(m_stmt, pos + 1);
        else
            bindValue(pos, text);
    }

    // A value as QSqlQuery binds it: null, a number or a text (a blob for data).
    void bindVariant(int pos, const QVariant &value)
    {
        if (value.isNull()) {
            sqlite3_bind_null(m_stmt, pos + 1);
            return;
        }
        // SQLite keeps every integer alike, whatever its width.
        switch (value.userType()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            sqlite3_bind_int64(m_stmt, pos + 1, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(m_stmt, pos + 1, value.toDouble());
            break;
        case QMetaType::QByteArray:
            bindValue(pos, value.toByteArray());
            break;
        default:
            bindValue(pos, value.toString());
            break;
        }
    }

    // Runs a query that answers one row of integers: its first columns
    // values, nullopt when it failed or answered no row; ready for the next.
    std::optional<std::vector<int>> row(int columns)
    {
        std::optional<std::vector<int>> out;
        if (sqlite3_step(m_stmt) == SQLITE_ROW) {
            out.emplace(size_t(columns));
            for (int i = 0; i < columns; ++i)
                (*out)[size_t(i)] = sqlite3_column_int(m_stmt, i);
        } else {
            m_lastError = error();
        }
        sqlite3_reset(m_stmt);
        return out;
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


struct QStringHash
{
    size_t operator()(const QString &text) const { return qHash(text); }
};

} // namespace simstoredb

using namespace simstoredb;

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
        // Whether rows of the collection may have a time kept as a number,
        // and one kept as text (timeValue): a list's time bounds are
        // numbers when no time is text, texts when none is a number, and
        // both where a collection mixes them. Read when the table is
        // loaded; set by any write of such keys.
        bool numberTimes = true;
        bool textTimes = true;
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
    static bool isUniqueTag(const QString &tag) { return simstoredb::isUniqueTag(tag); }
    // The unique tags of a row whose keys were just written, into the
    // collection's tags in memory when they are held.
    void rememberUniqueTags(const QString &collection, int id, const std::vector<QString> &tags);
    UniqueTags *uniqueTagsOf(const QString &collection);
    void forgetUniqueTags(const QString &collection, int id);
    // Temporary value lists made inside a transaction, dropped after their query.
    int tempLists = 0;
    // The long value lists of queries asked outside a transaction (a
    // session's devices), as temporary tables by their values: the next
    // page of a search names the same table, so its count is kept and
    // follows the writes like any other. At most kMaxKeptLists at once.
    std::unordered_map<QString, QString, QStringHash> keptLists;
    int keptListNames = 0;
    static constexpr size_t kMaxKeptLists = 32;
    // The counts of the lists asked since their collection's keys last
    // changed, by their conditions: paging through one search counts its
    // rows once, not on every page, while other collections are written.
    // The first and the last row of a page served, by its order's key: the
    // next page starts after its last row and the previous one ends before
    // its first, read from the index without walking the rows before them.
    struct PageEdges
    {
        QVariant firstTime; // as the keys hold it (timeValue)
        int firstId = 0;
        QVariant lastTime;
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
    // Whether each row of ids is in each kept count's list (counts by their
    // keys): for each key a flag a row, or nullopt for a count that could
    // not be asked, which the caller forgets. Several counts are asked in
    // one statement a row: the demo's health pages keep dozens of counts
    // over one collection, and a statement each cost a removed row dozens.
    std::vector<std::optional<std::vector<bool>>> holdRows(const std::vector<QString> &keys,
                                                           const std::vector<int> &ids);
    // The statement that asks a row of every count of keys at once, made on
    // first use: each count's conditions as one EXISTS, its values, then the
    // row's id. Null when it cannot be prepared.
    struct HoldsStatement
    {
        std::vector<QString> keys;
        std::unique_ptr<BatchStatement> statement;
        QVariantList binds;           // every value, the ids' places null (bound when made)
        std::vector<int> idPositions; // where the row's id goes
    };
    HoldsStatement *holdsStatement(const std::vector<QString> &keys);
    std::vector<HoldsStatement> holdsStatements;
    static constexpr size_t kMaxHoldsStatements = 8;
    // Before rows of collection are written or deleted: which kept counts
    // (of it, or joining it) hold the rows of their ids. Those that cannot
    // follow the write are forgotten.
    HeldRows countsHolding(const QString &collection, const std::vector<int> &ids);
    // After the write: each count moves by the rows that came in or left,
    // and a list any of them was in or came into loses its pages' edges.
    // After: each count moved by the rows that came or went (deleted: the
    // rows are gone from their own collection's lists without asking).
    void followCounts(const QString &collection, const std::vector<int> &ids, const HeldRows &before,
                      bool deleted = false);
    // Rows looked up in a kept count's conditions (holds), and the
    // statements that asked them, for tests.
    quint64 lookups = 0;
    // Statements the keys' lists have run (run): pages, counts, ids.
    quint64 keyStatements = 0;
    quint64 lookupStatements = 0;
    static quint64 edgeKey(int pageNo, int pageSize, bool oldestFirst, bool tiesOldestFirst)
    {
        return (quint64(quint32(pageNo)) << 32) | (quint64(quint32(pageSize) & 0x3fffffff) << 2)
               | (oldestFirst ? 2u : 0u) | (tiesOldestFirst ? 1u : 0u);
    }
    QHash<QString, KeptCount> counts;
    static constexpr int kMaxCounts = 64;
    // Every kept count gone, with the statements that asked them.
    void clearCounts()
    {
        counts.clear();
        holdsStatements.clear();
    }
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
    // Notes the kinds of times written into collection's keys.
    void noteTimes(const QString &collection, bool number, bool text);
    // The times of a keys table of form 2 (texts) made numbers, in place.
    bool convertTimeKeys(QString *error);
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
    // The temporary table of a long value list (values: the list as text),
    // filled by insertAll when new.
    QString fillTemp(const char *kind, const QString &values, const std::function<void(QSqlQuery &)> &insertAll);
    // The kept value lists' tables dropped, with the counts that name them.
    void dropKeptLists();
    // " AND ..." of a query's time bounds over times kept as numbers, as
    // texts, or both; its values appended to binds.
    QString timeBounds(const SimRowQuery &query, bool numbers, bool texts, QVariantList &binds);
    // The FROM and WHERE of a query on the keys, with its bound values.
    void filterOf(const SimRowQuery &query, QString &from, QString &where, QVariantList &binds);
    // filterOf of a query on a collection with keys on the store's thread;
    // false (logged as what) when the store is closed or the collection has none.
    bool keyedFilter(const SimRowQuery &query, const char *what, QString &from, QString &where, QVariantList &binds);
    bool run(QSqlQuery &q, const QString &sql, const QVariantList &binds);
    // One page's ids (page.pageNo within page.pageCount) of the list whose
    // count is kept under countKey (none when empty); false when the query
    // failed.
    bool readPage(const SimRowQuery &query, const QString &from, const QString &where, const QVariantList &binds,
                  const QString &countKey, SimIdPage &page);
    void dropTemps();
};
