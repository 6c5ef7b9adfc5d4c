/*
 * Adds and removes batches of keyed rows in a temporary SQLite table, all or nothing. Both
 * operations open a transaction, look each key up and then write by prepared statement; the first
 * unexpected lookup result or failed statement rolls everything back. The keys are derived from
 * consecutive numbers, so a batch added with some owner, first and count can be removed with the
 * same three values.
 */
#include "benchmarks/baselines/sqlitebatch.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QByteArray>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace bench::baseline {

namespace {
// Numbers the connections, so that several objects can be alive at once without sharing a name.
QAtomicInt g_connections;

QString keyOf(int n)
{
    // Pads the number with zeros to six digits: 42 gives bk-000042.
    return QStringLiteral("bk-%1").arg(n, 6, 10, QLatin1Char('0'));
}
} // namespace

class SqliteBatch::Private
{
public:
    QTemporaryDir dir;
    QString connection = QStringLiteral("baseline-batch-%1").arg(g_connections.fetchAndAddRelaxed(1));
    int recordBytes = 0;
    bool open = false;
};

SqliteBatch::SqliteBatch(int recordBytes) : d(new Private)
{
    d->recordBytes = recordBytes;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connection);
    db.setDatabaseName(d->dir.filePath(QStringLiteral("batch.sqlite")));
    if (!d->dir.isValid() || !db.open())
        return;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // The object counts as open only once both the table and its unique index exist. The index
    // serves the lookups and lets different owners hold the same key.
    d->open = q.exec(QStringLiteral("CREATE TABLE row (id INTEGER PRIMARY KEY, owner INTEGER, key TEXT, record BLOB)"))
              && q.exec(QStringLiteral("CREATE UNIQUE INDEX row_key ON row (owner, key)"));
}

SqliteBatch::~SqliteBatch()
{
    QSqlDatabase::database(d->connection, false).close();
    QSqlDatabase::removeDatabase(d->connection);
}

bool SqliteBatch::isOpen() const
{
    return d->open;
}

bool SqliteBatch::add(int owner, int first, int count)
{
    QSqlDatabase db = QSqlDatabase::database(d->connection, false);
    if (!db.isOpen() || !db.transaction())
        return false;
    QSqlQuery find(db);
    find.prepare(QStringLiteral("SELECT id FROM row WHERE owner = ? AND key = ?"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO row (owner, key, record) VALUES (?, ?, ?)"));
    const QByteArray record(d->recordBytes, 'r');
    // An empty range skips the loop and commits nothing, which counts as success.
    for (int n = first; n < first + count; ++n) {
        find.bindValue(0, owner);
        find.bindValue(1, keyOf(n));
        // A row found means that the key is taken. Rows inserted earlier in this batch are seen
        // too, since the same connection is used.
        if (!find.exec() || find.next()) {
            db.rollback();
            return false;
        }
        insert.bindValue(0, owner);
        insert.bindValue(1, keyOf(n));
        insert.bindValue(2, record);
        if (!insert.exec()) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

bool SqliteBatch::remove(int owner, int first, int count)
{
    QSqlDatabase db = QSqlDatabase::database(d->connection, false);
    if (!db.isOpen() || !db.transaction())
        return false;
    QSqlQuery find(db);
    find.prepare(QStringLiteral("SELECT id FROM row WHERE owner = ? AND key = ?"));
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM row WHERE id = ?"));
    for (int n = first; n < first + count; ++n) {
        find.bindValue(0, owner);
        find.bindValue(1, keyOf(n));
        // The reverse of the test in add: here a key without a row fails the batch, and the rows
        // already deleted come back.
        if (!find.exec() || !find.next()) {
            db.rollback();
            return false;
        }
        // The lookup yields the id, so the delete goes by primary key.
        remove.bindValue(0, find.value(0));
        if (!remove.exec()) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

} // namespace bench::baseline
