// The store: opening and migrating the database, its meta values,
// transactions, passwords and the tables by collection.

#include "sim/store/simstoredb_p.h"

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

} // namespace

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

bool SimStore::Private::convertTimeKeys(QString *error)
{
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT type FROM pragma_table_info('row_keys') WHERE name = 'time'")) || !q.next()
            || q.value(0).toString().compare(QLatin1String("TEXT"), Qt::CaseInsensitive) != 0)
            return true; // no keys yet, or their times are numbers already
    }
    // The keys of form 2 held every time as text, in a column that turns
    // numbers into text. The table is copied into one whose time takes
    // either, each plain time as timeNumber makes it, and the collections'
    // keys are then of form 3: read the same, not made again from the rows.
    const QString create = QString::fromLatin1(kRowKeysSchema[0])
                                   .replace(QStringLiteral("IF NOT EXISTS row_keys ("),
                                            QStringLiteral("row_keys_next ("));
    const QString digits = QStringLiteral("substr(time, 1, 4) || substr(time, 6, 2) || substr(time, 9, 2)"
                                          " || substr(time, 12, 2) || substr(time, 15, 2) || substr(time, 18, 2)");
    const QString d2 = QStringLiteral("[0-9][0-9]");
    const QString day = QStringLiteral("[0-9][0-9][0-9][0-9]-%1-%1").arg(d2);
    const QString number = QStringLiteral("CASE WHEN time GLOB '%1 %2:%2:%2' THEN CAST(%3 AS INTEGER) * 4 + 3"
                                          " WHEN time GLOB '%1 %2:%2' THEN CAST(%3 AS INTEGER) * 400 + 2"
                                          " WHEN time GLOB '%1 %2' THEN CAST(%3 AS INTEGER) * 40000 + 1"
                                          " WHEN time GLOB '%1' THEN CAST(%3 AS INTEGER) * 4000000"
                                          " ELSE time END")
                                   .arg(day, d2, digits);
    const QString columns = QStringLiteral("type, status, channel, library, other_library, scope, text, other_text,"
                                           " flag, unique_tags");
    const QStringList steps = {
            QStringLiteral("DROP TABLE IF EXISTS row_keys_next"),
            create,
            QStringLiteral("INSERT INTO row_keys_next (collection, id, time, %1) SELECT collection, id, %2, %1"
                           " FROM row_keys")
                    .arg(columns, number),
            QStringLiteral("DROP TABLE row_keys"),
            QStringLiteral("ALTER TABLE row_keys_next RENAME TO row_keys"),
            QStringLiteral("UPDATE meta SET value = substr(value, 1, length(value) - 1) || '%1'"
                           " WHERE substr(key, 1, 9) = 'row_keys/' AND value LIKE '%/2'")
                    .arg(kRowKeysForm),
    };
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    for (const QString &step : steps) {
        if (!exec(step, error)) {
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        if (error)
            *error = db.lastError().text();
        db.rollback();
        return false;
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
               if (!d->convertTimeKeys(&why))
                   return false;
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
    d->clearCounts();
    d->keptLists.clear(); // the temporary tables went with the connection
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

quint64 SimStore::keptCountLookups() const
{
    return d->lookups;
}

quint64 SimStore::keyStatements() const
{
    return d->keyStatements;
}

quint64 SimStore::keptCountStatements() const
{
    return d->lookupStatements;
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
        d->clearCounts();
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
