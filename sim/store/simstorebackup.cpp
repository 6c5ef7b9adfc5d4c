// The store's backups: chosen collections copied into a file of their
// own, read back, and restored over the store.

#include "sim/store/simstoredb_p.h"

namespace {

// A connection of its own to a backup file, gone with the object. Queries on
// it must end before it does.
class BackupConnection
{
public:
    // The counter puts a new number in each connection's name, because Qt's registry is keyed by
    // name and adding a name again would replace the connection already there.
    BackupConnection(const QString &file, bool readOnly)
        : m_name(QStringLiteral("kelvane-simbackup-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(file);
        // Options count only when the connection opens, so they are set before open(). Read-only
        // also means a missing file fails to open instead of being created empty.
        if (readOnly)
            m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_open = m_db.open();
    }
    ~BackupConnection()
    {
        m_db.close();
        // Qt wants no QSqlDatabase left on a connection when it is removed, so the member lets go
        // of it before removeDatabase runs.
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

// Returning false lets a caller report and give up in one expression. A null error drops the text.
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

// Values bind by position, in list order, all as text. Each call prepares anew, so one query
// object can serve a chain of calls; joined with &&, the chain stops at the first failure and
// error keeps that one's text.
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

// Copies the whole database first, then trims the copy, so the live store is only read. An empty
// collections list keeps everything, credentials included; a named list leaves the credentials
// out.
bool SimStore::backupTo(const QString &file, const QStringList &collections, QString *error)
{
    if (!d->open)
        return fail(error, QStringLiteral("the store is not open"));
    d->assertThread();
    // SQLite refuses VACUUM while a transaction is open on the connection.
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
        // This block closes the connection before the file may be removed below, since some
        // platforms cannot delete an open file.
        BackupConnection copy(file, false);
        ok = copy.isOpen();
        if (!ok) {
            fail(error, copy.db().lastError().text());
        } else {
            QSqlQuery q(copy.db());
            // One plain file, without a write-ahead log beside it.
            ok = execBound(q, QStringLiteral("PRAGMA journal_mode=DELETE"), {}, error);
            if (ok && !collections.isEmpty()) {
                // Deleted rows would leave their bytes in the file's free pages; the closing
                // VACUUM rewrites the file without them, which also makes it smaller.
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

// Reads the file without changing it and stops at the first check that fails. meta may be null;
// otherwise it is touched only once all the checks have passed.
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
    // SQLite opens a file without reading it, so a file that is no database usually fails here. A
    // sound one answers the single row "ok"; otherwise the rows describe problems.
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
    // An empty schema_version table gives version 0 here, not NULL.
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM schema_version")) || !q.next())
        return fail(error, QStringLiteral("no schema version"));
    const int version = q.value(0).toInt();
    // Older and newer versions are both refused: a restore copies rows as they are and migrates
    // nothing.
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

// Memory is reset before the rows change, so after a failure it is merely read again. The order is
// fixed: attach, transaction, copy, commit or roll back, detach, then drop the loaded tables.
bool SimStore::restoreFrom(const QString &file, const QStringList &collections, QString *error)
{
    if (!inspectBackup(file, nullptr, error))
        return false;
    d->assertThread();
    if (d->transactionDepth > 0)
        return fail(error, QStringLiteral("a restore cannot run inside a transaction"));
    ++d->writes;
    // The restored tags are read again on their next lookup, and whether
    // rows lack a time, and how their times are held, when their tables
    // load; no list keeps its count.
    d->uniqueTags.clear();
    d->clearCounts();
    for (auto &keyed : d->rowKeys) {
        // True is the cautious value, meaning "may have": until the table loads, nothing relies on
        // every row having a time or on times being of one kind.
        keyed.second.untimed = true;
        keyed.second.numberTimes = true;
        keyed.second.textTimes = true;
    }
    // Statements still holding a read would keep the attach from going away.
    d->finishStatements();
    {
        // SQLite cannot attach inside a transaction, so this precedes it. The path is bound, so
        // quotes in it need no escaping.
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
            // The same marks serve four statements, each binding the names afresh: two collections
            // give "?, ?". A named collection that the backup lacks ends up empty, as its rows are
            // deleted and none come in.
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
        // Resets the last statement, so that it is not still active when the transaction ends.
        q.finish();
        // A failed commit can leave the transaction open, so it is rolled back as well.
        if (ok && !d->db.commit()) {
            ok = fail(error, d->db.lastError().text());
            d->db.rollback();
        } else if (!ok) {
            d->db.rollback();
        }
    }
    {
        // Runs after a failed copy too: a leftover restore_src would make the next restore's
        // attach fail. It must follow the transaction's end, as SQLite does not detach within one.
        QSqlQuery detach(d->db);
        if (!detach.exec(QStringLiteral("DETACH DATABASE restore_src")))
            qWarning() << "sim store: cannot detach the backup:" << detach.lastError().text();
    }
    // The rollback left the rows as they were, so the tables already loaded still match them and
    // stay.
    if (!ok)
        return false;
    // The tables are read again from the restored rows on their next use.
    d->clearCounts();
    // The map owns its tables, so this destroys them: a pointer or reference to one taken before
    // the restore must not be used after it.
    d->tables.clear();
    d->refusedTables.clear();
    QString why;
    // The rows are committed by now, so a failure here is logged and the restore still counts as
    // done.
    if (!d->loadMeta(&why))
        qWarning() << "sim store: cannot read the restored meta values:" << why;
    return true;
}
